// Documents the tax authority's schemas would refuse are refused by the issue
// itself: each cause caught early with its own message where it has one, the
// rest by validating the built document against its schema, named by field
// and line. A refused document is neither sealed nor written.
#include "escenariofiscal.h"

#include "fiscal/emision/despachoemision.h"
#include "fiscal/instalarfiscal.h"

#include "baseprueba.h"
#include "registropruebas.h"

#include <QDir>
#include <QtTest>

namespace {

// A fixed date keeps the requests the same on each run, whatever the clock says.
const QDateTime kFechaRechazos(QDate(2019, 6, 1), QTime(9, 30, 15));

using Ajuste = std::function<void(ValoresSolicitud &, const BaseDatos &, QString &texto)>;

// The cell of a line by its meaning, in the invoice's or the credit note's
// column.
QString &celda(ValoresSolicitud &v, const char *que)
{
    // The note's cells lie two columns to the right of the invoice's: codigo is 3 instead of 1,
    // descuento 10 instead of 8. One adjustment can therefore serve both kinds of document.
    const bool nota = v.documento == DocumentoEmision::NotaCredito;
    const QString q = QLatin1String(que);
    // A name that matches no branch falls back to column 0, so a new cell name needs its own
    // branch here.
    int columna = 0;
    if (q == QLatin1String("codigo"))
        columna = nota ? 3 : 1;
    else if (q == QLatin1String("descripcion"))
        columna = nota ? 4 : 2;
    else if (q == QLatin1String("unidad"))
        columna = nota ? 5 : 3;
    else if (q == QLatin1String("descuento"))
        columna = nota ? 10 : 8;
    // The result refers to the cell inside the request, so assigning to it changes the document
    // about to be issued. The request must already have a line, since first() requires a list that
    // is not empty.
    return v.lineas.first()[columna];
}

} // namespace

// Needed so that a std::function can travel as a test data column through addColumn and QFETCH.
Q_DECLARE_METATYPE(Ajuste)

class TstRechazosEsquema : public QObject
{
    Q_OBJECT

    std::unique_ptr<BasePrueba> m_base;
    // Declared after the database it is built on, so that it is also destroyed first.
    std::unique_ptr<EscenarioFiscal> m_esc;

private Q_SLOTS:
    void initTestCase() { InstalarFiscal(); }

    // Runs before each data row, so the updates one row makes to customers or series never reach
    // the next.
    void init()
    {
        m_base = std::make_unique<BasePrueba>();
        m_esc = std::make_unique<EscenarioFiscal>(m_base->bd());
        m_esc->seriesSatYCliente();
    }
    void cleanup()
    {
        // The scenario goes first because it was built on the base's connection.
        m_esc.reset();
        m_base.reset();
    }

    void rechazos_data()
    {
        QTest::addColumn<QString>("esquema");
        QTest::addColumn<Ajuste>("ajuste");
        QTest::addColumn<QString>("mensaje"); // exact, or its beginning when it ends in "..."

        // Shared by the line cases: celda() always spoils the first line, hence row 1 in the text.
        const QString fila = QStringLiteral("Se requiere una descripción para la fila: 1");
        // Builds an adjustment that spoils customer 1 in the database instead of the request. The
        // column name is put into the statement because SQL cannot bind identifiers; the value is
        // bound. Captures are copies, since the adjustment runs long after this call has returned.
        auto cliente = [](const char *columna, const QString &valor) {
            return Ajuste([=](ValoresSolicitud &, const BaseDatos &bd, QString &) {
                bd.ejecutar(QStringLiteral("update clientes set %1 = ? where numero = 1").arg(QLatin1String(columna)),
                            {valor});
            });
        };
        struct Caso
        {
            const char *nombre;
            QString esquema;
            Ajuste ajuste;
            QString mensaje;
        };
        // A message is compared in one of three ways, by its ending: plain text must match
        // exactly, three dots mark a prefix, and a colon with a blank is completed below with the
        // name of the series table.
        const QList<Caso> casos{
            {"codigo-solo-saltos", "CFDI",
             [](ValoresSolicitud &v, const BaseDatos &, QString &) { celda(v, "codigo") = QStringLiteral("\r\n"); },
             fila},
            {"descripcion-tabulador", "CFDI",
             [](ValoresSolicitud &v, const BaseDatos &, QString &) { celda(v, "descripcion") = QStringLiteral("\t"); },
             fila},
            {"unidad-saltos-sueltos", "CFD",
             [](ValoresSolicitud &v, const BaseDatos &, QString &) { celda(v, "unidad") = QStringLiteral("\n\r "); },
             fila},
            {"resumen-solo-saltos", "CFDI",
             [](ValoresSolicitud &, const BaseDatos &, QString &texto) { texto = QStringLiteral("\r\n\t\r\n"); },
             QStringLiteral("Se requiere una descripción para el documento")},
            {"resumen-solo-saltos-cfd", "CFD",
             [](ValoresSolicitud &, const BaseDatos &, QString &texto) { texto = QStringLiteral("\r\n"); },
             QStringLiteral("Se requiere una descripción para el documento")},
            {"nombre-cliente-blanco", "CFDI", cliente("nombre", QStringLiteral("  \t ")),
             QStringLiteral("Se requiere la entrada de un nombre de cliente")},
            {"cuenta-corta", "CFDI",
             [](ValoresSolicitud &v, const BaseDatos &, QString &) { v.cuenta = QStringLiteral("123"); },
             QStringLiteral("Se requieren al menos 4 dígitos de la cuenta de pago")},
            {"cuenta-corta-con-blancos", "CFD",
             [](ValoresSolicitud &v, const BaseDatos &, QString &) { v.cuenta = QStringLiteral(" 12  "); },
             QStringLiteral("Se requieren al menos 4 dígitos de la cuenta de pago")},
            {"motivo-descuento-blanco", "CFDI",
             [](ValoresSolicitud &v, const BaseDatos &, QString &) {
                 // The discount of 1 goes together with the blank reason, so that the document
                 // really has a discount to explain.
                 celda(v, "descuento") = QStringLiteral("1");
                 v.motivoDescuento = QStringLiteral("   ");
             },
             QStringLiteral("Se requiere la entrada de un motivo de descuento")},
            {"rfc-minusculas", "CFDI", cliente("rfc", QStringLiteral("xaxx010101000")),
             QStringLiteral("El RFC de este cliente no es válido: xaxx010101000")},
            {"rfc-caracter-ajeno", "CFD", cliente("rfc", QStringLiteral("XA.X010101000")),
             QStringLiteral("El RFC de este cliente no es válido: XA.X010101000")},
            {"lugar-vacio", "CFDI",
             [](ValoresSolicitud &v, const BaseDatos &, QString &) { v.lugarExpedicion.clear(); },
             QStringLiteral("Se requiere la entrada de un lugar de expedición")},
            {"lugar-blanco", "CFD",
             [](ValoresSolicitud &v, const BaseDatos &, QString &) { v.lugarExpedicion = QStringLiteral(" \r\n"); },
             QStringLiteral("Se requiere la entrada de un lugar de expedición")},
            {"cfd-sin-aprobacion", "CFD",
             [](ValoresSolicitud &, const BaseDatos &bd, QString &) {
                 // Both series tables are changed because the same adjustment serves the invoice
                 // row and the note row. Number 2 is the series rechazos() picks for CFD.
                 bd.ejecutar(QStringLiteral("update [folios facturas] set noaprobacion = '' where numero = 2"));
                 bd.ejecutar(QStringLiteral("update [folios notas] set noaprobacion = '' where numero = 2"));
             },
             QStringLiteral("Se requiere el número y año de aprobación de la serie en: ")},
            {"cfd-sin-ano-aprobacion", "CFD",
             [](ValoresSolicitud &, const BaseDatos &bd, QString &) {
                 // Here the approval number stays and only the year is missing, to show that
                 // either gap alone is refused.
                 bd.ejecutar(QStringLiteral("update [folios facturas] set anoaprobacion = null where numero = 2"));
                 bd.ejecutar(QStringLiteral("update [folios notas] set anoaprobacion = null where numero = 2"));
             },
             QStringLiteral("Se requiere el número y año de aprobación de la serie en: ")},
            // Caught by the schema alone: the field and its line named.
            {"esquema-metodo-de-pago-blanco", "CFDI",
             [](ValoresSolicitud &v, const BaseDatos &, QString &) { v.nombreMetodo = QStringLiteral(" \t"); },
             QStringLiteral("El documento no cumple el esquema cfdv32.xsd en el campo metodoDePago de Comprobante, "
                            "línea 2 del XML: ...")},
            {"esquema-calle-blanca", "CFD", cliente("calle", QStringLiteral("\t")),
             QStringLiteral("El documento no cumple el esquema cfdv22.xsd en el campo calle de Domicilio, línea ...")},
            {"esquema-condiciones-blancas", "CFDI",
             [](ValoresSolicitud &v, const BaseDatos &, QString &) { v.condiciones = QStringLiteral("\t"); },
             QStringLiteral("El documento no cumple el esquema cfdv32.xsd en el campo condicionesDePago de "
                            "Comprobante, línea 2 del XML: ...")},
        };
        // Each case yields two rows, such as lugar-vacio-factura and lugar-vacio-nota; the suffix
        // matters, because rechazos() reads the kind of document from it. A message ending in a
        // colon and a blank gets Folios Notas or Folios Facturas appended to match.
        for (const Caso &c : casos)
            for (const char *documento : {"factura", "nota"})
                QTest::newRow(qPrintable(QLatin1String(c.nombre) + QLatin1Char('-') + QLatin1String(documento)))
                    << c.esquema << c.ajuste
                    << (c.mensaje.endsWith(QLatin1String(": "))
                            ? c.mensaje
                                  + (QLatin1String(documento) == "nota" ? QStringLiteral("Folios Notas")
                                                                        : QStringLiteral("Folios Facturas"))
                            : c.mensaje);
        // Added outside the table because it has no row for the note.
        QTest::newRow("retencion-negativa-factura")
            << "CFDI"
            << Ajuste([](ValoresSolicitud &v, const BaseDatos &, QString &) { v.retencionIva = QStringLiteral("-1"); })
            << "Se requiere una retención mayor o igual a cero";
    }
    // Applies one fault, then issues the same request twice, first with the document made in place
    // and then aside, expecting an identical refusal from both passes.
    void rechazos()
    {
        QFETCH(QString, esquema);
        QFETCH(Ajuste, ajuste);
        QFETCH(QString, mensaje);
        // The kind of document is not a data column: it comes from the end of the row's tag, so
        // renaming tags can silently turn a note into an invoice.
        const bool nota = QString::fromLatin1(QTest::currentDataTag()).endsWith(QLatin1String("-nota"));
        SolicitudFalsa s = nota ? EscenarioFiscal::nota(kFechaRechazos) : EscenarioFiscal::factura(kFechaRechazos);
        // Series 1 is used for CFDI and 2 for CFD; the approval cases update number 2 and depend
        // on this choice.
        s.v.numeroSerie = esquema == QLatin1String("CFDI") ? 1 : 2;
        QString texto;
        // Applied once, before the loop: its changes to the request, the text and the database
        // hold for both passes.
        ajuste(s.v, m_base->bd(), texto);
        // Also as a save asks for it, the document made aside and completed
        // after the save's lines: the same refusal.
        for (const bool aparte : {false, true}) {
            // A new context for each pass, so nothing set in the first one is carried into the
            // second.
            ContextoEmision ctx = m_esc->contexto();
            ctx.documentoAparte = aparte;
            std::optional<ResultadoEmision> r = EmitirPorEsquema(esquema, ctx, s, texto);
            QVERIFY(r);
            // Must come before the checks: a document made aside may only show its refusal once it
            // is completed.
            CompletarEmision(*r);
            QVERIFY(!r->aceptado);
            // chopped(3) drops the three dots, so a message ending in "línea ..." is compared up
            // to the blank after "línea" and the line number may vary.
            if (mensaje.endsWith(QLatin1String("...")))
                QVERIFY2(r->mensaje.startsWith(mensaje.chopped(3)), qPrintable(r->mensaje));
            else
                QCOMPARE(r->mensaje, mensaje);
            QVERIFY(r->caja);
            // Nothing sealed, nothing to write, nothing written.
            QVERIFY(r->xml.isEmpty());
            QVERIFY(r->archivoXml.isEmpty());
            // Neither a document still being made nor a finished one may remain, or a caller could
            // go on to write it.
            QVERIFY(!r->documentoPendiente.valid() && !r->documento);
            // Nothing was issued successfully in this row, so a file found here could only come
            // from the refused document.
            QVERIFY(QDir(m_esc->c.Xml).entryList(QDir::Files).isEmpty());
        }
    }

    // The same documents without the fault are issued: the table refuses the
    // fault, not the document.
    void sinFallaSeEmite_data()
    {
        // Four rows, from CFDI-factura to CFD-nota: the same pairs of scheme and document that the
        // table of faults uses.
        QTest::addColumn<QString>("esquema");
        QTest::addColumn<bool>("nota");
        for (const char *esquema : {"CFDI", "CFD"})
            for (int nota = 0; nota < 2; ++nota)
                QTest::newRow(
                    qPrintable(QLatin1String(esquema) + (nota ? QStringLiteral("-nota") : QStringLiteral("-factura"))))
                    << QString::fromLatin1(esquema) << bool(nota);
    }
    void sinFallaSeEmite()
    {
        QFETCH(QString, esquema);
        QFETCH(bool, nota);
        SolicitudFalsa s = nota ? EscenarioFiscal::nota(kFechaRechazos) : EscenarioFiscal::factura(kFechaRechazos);
        s.v.numeroSerie = esquema == QLatin1String("CFDI") ? 1 : 2;
        // Four digits are exactly the minimum, one more than the 123 refused in cuenta-corta.
        s.v.cuenta = QStringLiteral("1234");
        s.v.motivoDescuento = QStringLiteral("PRONTO PAGO");
        // Issued with the scenario's context unchanged and without a completing step, so the XML
        // is expected directly in the result.
        const std::optional<ResultadoEmision> r = EmitirPorEsquema(esquema, m_esc->contexto(), s, {});
        QVERIFY(r);
        QVERIFY2(r->aceptado, qPrintable(r->mensaje));
        QVERIFY(!r->xml.isEmpty());
    }
};

VELTRANO_PRUEBA(TstRechazosEsquema)
#include "tst_rechazosesquema.moc"
