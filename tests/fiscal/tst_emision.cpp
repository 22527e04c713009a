// The issue routines through a scripted request on both database kinds: the
// nine chains, the line step, the series, certificate and receiver messages,
// and what an issue reads again from the database each time.
#include "escenariofiscal.h"

#include "fiscal/emision/despachoemision.h"
#include "fiscal/emision/rutinasemision.h"
#include "fiscal/instalarfiscal.h"
#include "platform/ui/interfazguion.h"

#include "baseprueba.h"
#include "registropruebas.h"

#include <QtTest>

namespace {

// Every request that solicitud() builds carries this fixed moment, so the date of an issue does
// not change from run to run.
const QDateTime kFechaEmision(QDate(2019, 6, 1), QTime(12, 0, 0));

// The routine a row runs, by document kind and scheme ("REMISION": the point
// of sale).
ResultadoEmision emitir(const ContextoEmision &ctx, SolicitudFalsa &s, const QString &esquema,
                        const QString &texto = {})
{
    // The point of sale is called directly, and texto is not handed on to it; the other schemes go
    // through the dispatch by name.
    if (esquema == QLatin1String("REMISION"))
        return EmitirIngresoREMISION(ctx, s);
    // The dispatch returns an empty optional for a scheme it does not know. qFatal ends the
    // program there, so a misspelt row cannot reach the dereference below.
    const std::optional<ResultadoEmision> r = EmitirPorEsquema(esquema, ctx, s, texto);
    if (!r)
        qFatal("esquema sin rutina: %s", qPrintable(esquema));
    return *r;
}

} // namespace

// Qt Test runs init() and cleanup() around each data row, so every row starts from a newly seeded
// database and can update or delete rows without disturbing the next one. Most tests build a
// request with solicitud(), spoil one thing in the request, the database or the scenario, issue it
// through emitir(), and compare the message; an empty expected message means the issue must be
// accepted.
class TstEmision : public QObject
{
    Q_OBJECT

    std::unique_ptr<BasePrueba> m_base;
    // Built on the database that m_base owns, so it is declared after it: members are destroyed in
    // reverse order, and the scenario goes first.
    std::unique_ptr<EscenarioFiscal> m_esc;

    // Series 1 to 4 of invoices and credit notes: CFDI, CFD, CBB, NOTA, with
    // the tax authority's test certificate; customer 1 complete.
    void sembrar()
    {
        // The position in this list gives the series number, i + 1, and numeroDe() repeats the
        // same list. The two must change together, or requests would name a series of another
        // scheme.
        const QStringList esquemas{"CFDI", "CFD", "CBB", "NOTA"};
        // The loop counter doubles as the document number stored in the tables: 0 for invoices, 1
        // for credit notes. Series 1 therefore exists twice, once for each kind.
        for (int nota = 0; nota < 2; ++nota) {
            for (int i = 0; i < esquemas.size(); ++i) {
                const QString &es = esquemas[i];
                // The prefix matches both CFD and CFDI. CBB and NOTA get an empty certificate and
                // key, though the password argument is passed for them too.
                const bool conCertificado = es.startsWith(QLatin1String("CFD"));
                m_esc->serie(nota, i + 1, QStringLiteral("A"), es, conCertificado ? CertificadoSat() : QByteArray(),
                             conCertificado ? LlaveSat() : QByteArray(), ContrasenaSat());
                // CBB series also need a row in their own table, here number 3 with document 0 and
                // then 1.
                if (es == QLatin1String("CBB"))
                    m_base->bd().ejecutar(QStringLiteral("insert into cbb (numero, documento) values (?, ?)"),
                                          {i + 1, nota});
            }
        }
        m_esc->cliente(1);
    }

    // An unlisted scheme gives indexOf -1 and so series 0, which is what a REMISION request
    // carries. The comparison is case-sensitive.
    static int numeroDe(const QString &esquema)
    {
        return QStringList{"CFDI", "CFD", "CBB", "NOTA"}.indexOf(esquema) + 1;
    }

    // Returns a request meant to be accepted as it stands; each test then alters only what its
    // case is about.
    SolicitudFalsa solicitud(bool nota, const QString &esquema)
    {
        SolicitudFalsa s = nota ? EscenarioFiscal::nota(kFechaEmision) : EscenarioFiscal::factura(kFechaEmision);
        s.v.numeroSerie = numeroDe(esquema);
        // The point of sale reuses the invoice request with another document kind and a term of
        // 30, the same term the credit case sets for the invoice schemes.
        if (esquema == QLatin1String("REMISION")) {
            s.v.documento = DocumentoEmision::Remision;
            s.v.plazo = QStringLiteral("30");
        }
        return s;
    }

private Q_SLOTS:
    // Runs once for the whole class, so a test that removes the registered routines has to install
    // them again itself.
    void initTestCase() { InstalarFiscal(); }

    void init()
    {
        InterfazGuion::instalar();
        m_base = std::make_unique<BasePrueba>();
        m_esc = std::make_unique<EscenarioFiscal>(m_base->bd());
        sembrar();
    }
    void cleanup()
    {
        // The scenario goes before the database it was built on.
        m_esc.reset();
        m_base.reset();
    }

    // Every routine: the first refusal wins and is shown once in a box; an
    // accepted issue shows nothing.
    void cadenas_data()
    {
        // "caso" selects the change that cadenas() makes to the request, and "mensaje" is the
        // single refusal expected. The loops give 2 kinds x 4 schemes x 5 cases = 40 rows, and the
        // seven rows after them cover what differs between routines.
        QTest::addColumn<bool>("nota");
        QTest::addColumn<QString>("esquema");
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensaje");
        const QStringList todos{"CFDI", "CFD", "CBB", "NOTA"};
        for (int nota = 0; nota < 2; ++nota) {
            for (const QString &es : todos) {
                const QString n = (nota ? QStringLiteral("egreso-") : QStringLiteral("ingreso-")) + es;
                QTest::newRow(qPrintable(n + "-aceptado")) << bool(nota) << es << ""
                                                           << "";
                // This case spoils the status, the form of payment and the lines together, so the
                // expected message shows that the status is looked at first.
                QTest::newRow(qPrintable(n + "-baja-antes-que-todo"))
                    << bool(nota) << es << "baja"
                    << (nota ? "Esta nota de crédito se encuentra de baja" : "Esta factura se encuentra de baja");
                QTest::newRow(qPrintable(n + "-forma-antes-que-lineas"))
                    << bool(nota) << es << "forma"
                    << "Se requiere la entrada de una forma de pago";
                QTest::newRow(qPrintable(n + "-sin-lineas"))
                    << bool(nota) << es << "lineas"
                    << "Se requiere al menos la entrada de un código y descripción";
                // The request also carries a balance of 999999, so a credit check placed ahead of
                // the customer check would show up as a different message.
                QTest::newRow(qPrintable(n + "-cliente-antes-que-credito")) << bool(nota) << es << "cliente"
                                                                            << "Se requiere la entrada de un cliente";
            }
        }
        QTest::newRow("remision-aceptada") << false << "REMISION"
                                           << ""
                                           << "";
        QTest::newRow("remision-sin-cliente") << false << "REMISION"
                                              << "cliente"
                                              << "Se requiere la entrada de un cliente";
        QTest::newRow("remision-credito") << false << "REMISION"
                                          << "credito"
                                          << "Límite de crédito excedido ! ! !";
        QTest::newRow("nota-credito-excedido") << false << "NOTA"
                                               << "credito"
                                               << "Límite de crédito excedido ! ! !";
        QTest::newRow("cbb-credito-excedido") << false << "CBB"
                                              << "credito"
                                              << "Límite de crédito excedido ! ! !";
        // CFD and CFDI invoices run no credit check.
        QTest::newRow("cfdi-sin-revision-de-credito") << false << "CFDI"
                                                      << "credito"
                                                      << "";
        // An accepted CFD invoice whose customer addendum is QUALITAS yields no XML, seal or
        // original string, unlike the plain accepted CFD row.
        QTest::newRow("cfd-aseguradora-sin-xml") << false << "CFD"
                                                 << "qualitas"
                                                 << "";
    }
    void cadenas()
    {
        QFETCH(bool, nota);
        QFETCH(QString, esquema);
        QFETCH(QString, caso);
        QFETCH(QString, mensaje);
        SolicitudFalsa s = solicitud(nota, esquema);
        // Lines and form of payment are emptied as well, giving the later checks something to
        // refuse if the order of the chain changed.
        if (caso == QLatin1String("baja")) {
            s.v.status = QStringLiteral("BAJA");
            s.v.formaDePago.clear();
            s.v.lineas.clear();
        } else if (caso == QLatin1String("forma")) {
            s.v.formaDePago.clear();
            s.v.lineas.clear();
        } else if (caso == QLatin1String("lineas")) {
            // The list is not empty, but its only line has a blank code cell, which must count as
            // having no lines. Customer 77 is not one that sembrar() adds, so the lines must be
            // refused before the customer.
            s.v.lineas = {QStringList{"1", ""}};
            s.v.lineas.first()[1].clear();
            s.v.cliente = QStringLiteral("77");
        } else if (caso == QLatin1String("cliente")) {
            s.v.cliente = QStringLiteral("77");
            s.v.saldo = QStringLiteral("999999");
        } else if (caso == QLatin1String("credito")) {
            // The request's balance is one cent above the credit of 1000 and is written with a
            // thousands separator, so the text must be read as 1000.01 and not cut at the comma.
            m_base->bd().ejecutar(QStringLiteral("update clientes set credito = 1000, saldo = 2000 where numero = 1"));
            s.v.plazo = QStringLiteral("30");
            s.v.saldo = QStringLiteral("1,000.01");
        } else if (caso == QLatin1String("qualitas")) {
            s.v.addendaCliente = QStringLiteral("QUALITAS");
        }
        // Keeps a reference to the scripted interface, whose list of shown boxes is counted after
        // the result is reported.
        InterfazGuion &ui = InterfazGuion::instalar();
        const ResultadoEmision r = emitir(m_esc->contexto(), s, esquema, {});
        QCOMPARE(r.mensaje, mensaje);
        QCOMPARE(r.aceptado, mensaje.isEmpty());
        // The interval follows the outcome: 0 for an accepted issue, 250 for a refused one.
        QCOMPARE(r.intervalo(), mensaje.isEmpty() ? 0 : 250);
        // The box comes from this call and not from the routine, which only returns the message.
        // Counting after it shows that a refusal is not also shown by the routine itself.
        InformarEmision(r);
        QCOMPARE(ui.mostrados().size(), mensaje.isEmpty() ? 0 : 1);
        if (!mensaje.isEmpty()) {
            QCOMPARE(ui.ultimo().texto, mensaje);
            QCOMPARE(ui.ultimo().icono, Icono::Exclamacion);
            QVERIFY(r.xml.isEmpty());
        }
        // Only the CFD and CFDI schemes produce XML, and only when accepted. An accepted CBB, NOTA
        // or REMISION must leave both the XML and its file name empty.
        const bool conXml = mensaje.isEmpty() && esquema.startsWith(QLatin1String("CFD"))
                            && caso != QLatin1String("qualitas");
        QCOMPARE(!r.xml.isEmpty(), conXml);
        QCOMPARE(!r.archivoXml.isEmpty(), conXml);
        if (caso == QLatin1String("qualitas"))
            QVERIFY(r.comprobante.Sello.isEmpty() && r.comprobante.CadenaOriginal.isEmpty());
    }

    // A failure inside a step (here a series without its folio range) ends the
    // routine with its description, which blinks without a box.
    void caminoDeError()
    {
        // A null first folio makes the step fail, as opposed to a rule of the chain refusing the
        // request.
        m_base->bd().ejecutar(QStringLiteral("update [folios facturas] set folioinicial = null where numero = 1"));
        SolicitudFalsa s = solicitud(false, QStringLiteral("CFDI"));
        InterfazGuion &ui = InterfazGuion::instalar();
        const ResultadoEmision r = emitir(m_esc->contexto(), s, QStringLiteral("CFDI"));
        QVERIFY(!r.aceptado);
        QVERIFY(!r.mensaje.isEmpty());
        // This flag separates the two kinds of rejection: here it is false and InformarEmision()
        // opens no box, while a refusal by a check has one.
        QVERIFY(!r.caja);
        InformarEmision(r);
        QVERIFY(ui.mostrados().isEmpty());
    }

    void despacho()
    {
        SolicitudFalsa s = solicitud(false, QStringLiteral("CFDI"));
        // An unknown scheme gives an empty optional, which callers must tell apart from a refused
        // result.
        QVERIFY(!EmitirPorEsquema(QStringLiteral("OTRO"), m_esc->contexto(), s, {}));
        // Scheme names match whatever their case.
        QVERIFY(EmitirPorEsquema(QStringLiteral("cfdi"), m_esc->contexto(), s, {})->aceptado);
        // With the registered routines forgotten, a known scheme still returns a result, but a
        // refused one that asks for a box. The search for "CBB" is case-sensitive while the call
        // passes "Cbb", so the message must carry the upper-case name.
        OlvidarEmisiones();
        const std::optional<ResultadoEmision> r = EmitirPorEsquema(QStringLiteral("Cbb"), m_esc->contexto(), s, {});
        // Installed again before the checks, because a failing QVERIFY returns at once and would
        // leave the tests that follow without routines.
        InstalarFiscal();
        QVERIFY(r && !r->aceptado && r->caja);
        QVERIFY(r->mensaje.contains(QLatin1String("CBB")));
    }

    // The line step of the CFD and CFDI routines and what it leaves in the record.
    void lineas_data()
    {
        QTest::addColumn<bool>("nota");
        QTest::addColumn<QString>("esquema");
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("fila-2-sin-unidad") << false << "CFDI"
                                           << "fila2"
                                           << "Se requiere una descripción para la fila: 2";
        QTest::newRow("nota-sin-codigo") << true << "CFDI"
                                         << "nota-fila1"
                                         << "Se requiere una descripción para la fila: 1";
        // The description is " ' " as typed, which is not blank. Only after the apostrophe and the
        // spaces are removed is it empty, so the check must run on the cleaned text.
        QTest::newRow("descripcion-vacia-tras-limpiar") << false << "CFD"
                                                        << "apostrofo"
                                                        << "Se requiere una descripción para la fila: 1";
        // A summary text does not stand in for the lines: at least one line with a code is still
        // required.
        QTest::newRow("sin-lineas-con-descripcion") << false << "CFDI"
                                                    << "vacia-texto"
                                                    << "Se requiere al menos la entrada de un código y descripción";
        QTest::newRow("concepto-unico-factura") << false << "CFDI"
                                                << "unico"
                                                << "";
        QTest::newRow("concepto-unico-nota") << true << "CFD"
                                             << "unico"
                                             << "";
        QTest::newRow("tasas-y-retenciones") << false << "CFDI"
                                             << "tasas"
                                             << "";
        QTest::newRow("moneda-mxn-reescribe") << false << "CFDI"
                                              << "mxn"
                                              << "";
        QTest::newRow("moneda-usd-conserva") << false << "CFDI"
                                             << "usd"
                                             << "";
    }
    void lineas()
    {
        QFETCH(bool, nota);
        QFETCH(QString, esquema);
        QFETCH(QString, caso);
        QFETCH(QString, mensaje);
        SolicitudFalsa s = solicitud(nota, esquema);
        QString texto;
        if (caso == QLatin1String("fila2")) {
            // The second line lacks its unit, yet the refusal uses the description wording. The
            // row number in the message counts from 1, so this line is 2.
            s.v.lineas.append(LineaFactura("B", "OTRO", "", 1, 1));
        } else if (caso == QLatin1String("nota-fila1")) {
            s.v.lineas.first()[3].clear();
        } else if (caso == QLatin1String("apostrofo")) {
            s.v.lineas.first()[2] = QStringLiteral(" ' ");
        } else if (caso == QLatin1String("vacia-texto")) {
            s.v.lineas.first()[1].clear();
            texto = QStringLiteral("RESUMEN");
        } else if (caso == QLatin1String("unico")) {
            // A second line is added so that the single concept has something to merge; its shape
            // depends on the document, since credit note lines take one more leading value.
            s.v.lineas.append(nota ? LineaNota("5-A", "X", "Y", "Z", 1, 10) : LineaFactura("X", "Y", "Z", 2, 10));
            // The padding and the apostrophes must be gone from the concept's description, which
            // is compared below with the bare text.
            texto = QStringLiteral("  SERVICIO DE 'MANTENIMIENTO'  ");
        } else if (caso == QLatin1String("tasas")) {
            // The only line with an amount comes first with rate 0, and the two lines at 16 are
            // worth nothing. The record must still end with a rate of 16, not the rate of the
            // first line.
            s.v.lineas = {LineaFactura("A", "A", "PZA", 1, 1000, 0), LineaFactura("B", "B", "PZA", 1, 0, 16),
                          LineaFactura("C", "C", "PZA", 1, 0, 16)};
            // Tax and total cells are set by hand, so the first line carries 160 and 1160 although
            // it was built with rate 0.
            s.v.lineas[0][11] = QStringLiteral("160");
            s.v.lineas[0][12] = QStringLiteral("1160");
            s.v.retencionIsr = QStringLiteral("100");
            s.v.retencionIva = QStringLiteral("106.67");
            // A null retention must be read as 0 and not cause a failure.
            s.v.retencionCed = QString();
        } else if (caso == QLatin1String("mxn")) {
            // The request's currency is left as the scenario sets it, and only the exchange rate
            // is changed, to a value that must not survive.
            s.v.tipoCambio = QStringLiteral("13.2500");
        } else if (caso == QLatin1String("usd")) {
            s.v.moneda = QStringLiteral("USD");
            s.v.tipoCambio = QStringLiteral("17.8");
        }
        const ResultadoEmision r = emitir(m_esc->contexto(), s, esquema, texto);
        QCOMPARE(r.mensaje, mensaje);
        // A refused row ends here; what follows reads a record that only an accepted issue has
        // filled.
        if (!mensaje.isEmpty())
            return;
        const Comprobante &c = r.comprobante;
        QCOMPARE(c.AlgoritmoHash, QStringLiteral("sha-1"));
        // With a summary text the lines collapse into one concept of quantity 1, whose unit value
        // must equal its amount. For the invoice the amount is 45, of which the added line's 2 x
        // 10 makes 20. Code and unit become fixed words that differ by document kind.
        if (caso == QLatin1String("unico")) {
            QCOMPARE(c.Conceptos.size(), 1);
            const Concepto &k = c.Conceptos.first();
            QCOMPARE(k.NoIdentificacion, nota ? QStringLiteral("NOTA") : QStringLiteral("CORTE"));
            QCOMPARE(k.Unidad, nota ? QStringLiteral("NA") : QStringLiteral("CORTE"));
            QCOMPARE(k.Descripcion, QStringLiteral("SERVICIO DE MANTENIMIENTO"));
            QCOMPARE(k.Cantidad, 1.0);
            QCOMPARE(k.Importe, nota ? 15.0 : 45.0);
            QCOMPARE(k.ValorUnitario, k.Importe);
        } else if (caso == QLatin1String("tasas")) {
            QCOMPARE(c.TasaIva, 16.0);
            QCOMPARE(c.RetencionIsr, 100.0);
            QCOMPARE(c.RetencionIva, 106.67);
            QCOMPARE(c.RetencionCed, 0.0);
            // 1000 plus 160 of tax is 1160; less the retentions of 100 and 106.67 it leaves
            // 953.33.
            QCOMPARE(c.Total, QStringLiteral("953.33"));
            QCOMPARE(c.Conceptos.size(), 3);
        } else if (caso == QLatin1String("mxn")) {
            // The routine writes the rate back into the request as well as into the record, so the
            // caller's 13.2500 is replaced in both.
            QCOMPARE(s.v.tipoCambio, QStringLiteral("1.0000"));
            QCOMPARE(c.TipoCambio, QStringLiteral("1.0000"));
        } else if (caso == QLatin1String("usd")) {
            // For USD the request keeps the text as typed, while the record holds the same rate
            // with four decimals.
            QCOMPARE(s.v.tipoCambio, QStringLiteral("17.8"));
            QCOMPARE(c.TipoCambio, QStringLiteral("17.8000"));
        }
    }

    // The series, certificate and key steps' messages.
    void mensajesSerie_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("sin-serie") << "sin-serie"
                                   << "Se requiere el registro de una serie de ingreso en: Folios Facturas";
        // A series without its certificate row is reported exactly like a series that does not
        // exist, so the message alone does not tell which of the two rows is absent.
        QTest::newRow("sin-fila-certificados") << "sin-certificados"
                                               << "Se requiere el registro de una serie de ingreso en: Folios Facturas";
        QTest::newRow("certificados-de-notas") << "documento-1"
                                               << "Se requiere el registro de una serie de ingreso en: Folios Facturas";
        QTest::newRow("esquema-en-minusculas") << "minusculas"
                                               << "";
        // A series marked BAJA is still accepted: its status does not stop an issue.
        QTest::newRow("serie-de-baja") << "serie-baja"
                                       << "";
        QTest::newRow("certificado-nulo") << "cer-nulo"
                                          << "Se requiere un archivo certificado";
        QTest::newRow("llave-nula") << "key-nula"
                                    << "Se requiere un archivo llave";
        QTest::newRow("rfc-empresa-vacio") << "rfc-vacio"
                                           << "El RFC de la empresa no es válido: Sin RFC";
        QTest::newRow("nombre-empresa-vacio") << "nombre-vacio"
                                              << "El nombre de la empresa no es válido";
        QTest::newRow("fuera-de-rango") << "rango"
                                        << "Este número de factura esta fuera del rango de los folios digitales";
        QTest::newRow("folio-1-toma-el-inicial") << "folio-1"
                                                 << "";
        // The upper end of the folio range is inclusive, so the last folio must still be issued.
        QTest::newRow("limite-final") << "folio-final"
                                      << "";
        QTest::newRow("sin-regimen") << "regimen"
                                     << "Se requiere el registro de un régimen fiscal";
        // The expected text stops before the folder, which is only known at run time; the test
        // appends it.
        QTest::newRow("falta-esquema") << "archivo"
                                       << "Se requiere el archivo: detallista.xsd en: ";
        QTest::newRow("sin-carpeta-cer") << "carpeta-cer"
                                         << "No se generó correctamente el archivo certificado";
    }
    void mensajesSerie()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensaje);
        const BaseDatos &bd = m_base->bd();
        SolicitudFalsa s = solicitud(false, QStringLiteral("CFDI"));
        if (caso == QLatin1String("sin-serie")) {
            s.v.numeroSerie = 9;
        } else if (caso == QLatin1String("sin-certificados")) {
            // No document is given, so the certificate rows of both invoice and credit note series
            // 1 are deleted.
            bd.ejecutar(QStringLiteral("delete from certificados where numero = 1"));
        } else if (caso == QLatin1String("documento-1")) {
            bd.ejecutar(QStringLiteral("delete from certificados where numero = 1 and documento = 0"));
            // Makes sure that the credit note certificate with the same number is still there. The
            // refusal then shows that the lookup uses the document as well as the number.
            QVERIFY(bd.escalar(QStringLiteral("select count(*) from certificados where numero = 1 and documento = 1"))
                        .toInt()
                    == 1);
        } else if (caso == QLatin1String("minusculas")) {
            bd.ejecutar(QStringLiteral("update [folios facturas] set esquema = 'cfdi' where numero = 1"));
        } else if (caso == QLatin1String("serie-baja")) {
            bd.ejecutar(QStringLiteral("update [folios facturas] set status = 'BAJA' where numero = 1"));
        } else if (caso == QLatin1String("cer-nulo")) {
            bd.ejecutar(
                QStringLiteral("update certificados set certificado = null where numero = 1 and documento = 0"));
        } else if (caso == QLatin1String("key-nula")) {
            bd.ejecutar(QStringLiteral("update certificados set llave = null where numero = 1 and documento = 0"));
        } else if (caso == QLatin1String("rfc-vacio")) {
            // The company's data is changed in the scenario, not in a table; contexto() is called
            // afterwards, when the issue is made.
            m_esc->e.Rfc.clear();
        } else if (caso == QLatin1String("nombre-vacio")) {
            m_esc->e.Nombre.clear();
        } else if (caso == QLatin1String("rango") || caso == QLatin1String("folio-1")) {
            // Both cases move the range to 101-200. The folio the request already has falls
            // outside it and is refused, whereas folio 1 is the exception that takes the first
            // folio of the range.
            bd.ejecutar(QStringLiteral("update [folios facturas] set folioinicial = 101, foliofinal = 200 "
                                       "where numero = 1"));
            if (caso == QLatin1String("folio-1"))
                s.v.folio = QStringLiteral("1");
        } else if (caso == QLatin1String("folio-final")) {
            s.v.folio = QStringLiteral("1000");
        } else if (caso == QLatin1String("regimen")) {
            bd.ejecutar(QStringLiteral("update [folios facturas] set regimenfiscal = '' where numero = 1"));
        } else if (caso == QLatin1String("archivo")) {
            // Called before the folder is read, so that the removals and the expected message use
            // the folder it leaves in the configuration.
            m_esc->esquemasPropios();
            QFile::remove(m_esc->c.EsquemasCFDi + QStringLiteral("/detallista.xsd"));
            // Two files are removed but only detallista.xsd is named in the message, so the check
            // stops at the first one it does not find.
            QFile::remove(m_esc->c.EsquemasCFDi + QStringLiteral("/ecb.xsd"));
            mensaje += m_esc->c.EsquemasCFDi;
        } else if (caso == QLatin1String("carpeta-cer")) {
            // Without the folder the certificate file cannot be written, which has its own
            // message.
            QDir(m_esc->c.Cer).removeRecursively();
        }
        const ResultadoEmision r = emitir(m_esc->contexto(), s, QStringLiteral("CFDI"));
        QCOMPARE(r.mensaje, mensaje);
        // The folio taken must reach three places: the request, the record and the file name,
        // which is made of folio and series as in 101-A.xml.
        if (caso == QLatin1String("folio-1")) {
            QCOMPARE(s.v.folio, QStringLiteral("101"));
            QCOMPARE(r.comprobante.Folio, QStringLiteral("101"));
            QVERIFY(r.archivoXml.endsWith(QLatin1String("/101-A.xml")));
        }
        // These checks also cover the accepted oddities, such as the scheme in lower case and the
        // series marked BAJA: each must still load the certificate number, the version and the
        // password.
        if (mensaje.isEmpty()) {
            QCOMPARE(r.comprobante.NoCertificado, QStringLiteral("30001000000300023708"));
            QCOMPARE(r.comprobante.Version, QStringLiteral("3.2"));
            QCOMPARE(r.comprobante.Password, ContrasenaSat());
        }
    }

    // The receiver check's messages and the reset of a missing customer.
    void mensajesReceptor_data()
    {
        // Each row names one column of the customers table and the value written to it; the rest
        // of customer 1 stays complete, so the message can only come from that column.
        QTest::addColumn<QString>("columna");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("rfc-vacio") << "rfc"
                                   << ""
                                   << "El RFC de este cliente no es válido: Sin RFC";
        QTest::newRow("rfc-corto") << "rfc"
                                   << "ABC"
                                   << "El RFC de este cliente no es válido: ABC";
        // The date part of the RFC reads 011301, year 01, month 13, day 01. The length is right
        // and only the month is impossible.
        QTest::newRow("rfc-mes") << "rfc"
                                 << "XAXX011301000"
                                 << "El RFC de este cliente no es válido: XAXX011301000";
        QTest::newRow("sin-calle") << "calle"
                                   << ""
                                   << "Se requiere la entrada de una nombre de Calle";
        QTest::newRow("sin-exterior") << "noexterior"
                                      << ""
                                      << "Se requiere la entrada de un No. Exterior";
        QTest::newRow("sin-colonia") << "colonia"
                                     << ""
                                     << "Se requiere la entrada de una Colonia";
        QTest::newRow("sin-municipio") << "municipio"
                                       << ""
                                       << "Se requiere la entrada de un Municipio";
        QTest::newRow("sin-estado") << "estado"
                                    << ""
                                    << "Se requiere la entrada de un Estado";
        QTest::newRow("sin-pais") << "pais"
                                  << ""
                                  << "Se requiere la entrada de un País";
        QTest::newRow("cp-4") << "codigopostal"
                              << "4510"
                              << "Se requiere la entrada de un Código Postal";
        // Five letters pass where four digits are refused: the length of the postal code is
        // checked, not that it is numeric.
        QTest::newRow("cp-letras") << "codigopostal"
                                   << "ABCDE"
                                   << "";
        // The interior number is optional, unlike the exterior one.
        QTest::newRow("sin-interior") << "nointerior"
                                      << ""
                                      << "";
    }
    void mensajesReceptor()
    {
        QFETCH(QString, columna);
        QFETCH(QString, valor);
        QFETCH(QString, mensaje);
        // A column name cannot be a bound parameter, so it is placed in the text from the fixed
        // rows above, while the value is bound.
        m_base->bd().ejecutar(QStringLiteral("update clientes set %1 = ? where numero = 1").arg(columna), {valor});
        // NOTA goes through the same receiver check without needing a certificate or key.
        SolicitudFalsa s = solicitud(false, QStringLiteral("NOTA"));
        InterfazGuion &ui = InterfazGuion::instalar();
        const ResultadoEmision r = emitir(m_esc->contexto(), s, QStringLiteral("NOTA"));
        QCOMPARE(r.mensaje, mensaje);
        // The receiver is filled in even when the check refuses it, since the customer was found;
        // clienteInexistente() covers the opposite.
        QVERIFY(r.receptor);
        InformarEmision(r);
        // Only the row with the impossible month has 13 characters. It shows two boxes: the
        // warning about the month during the check, then the refusal from InformarEmision().
        if (columna == QLatin1String("rfc") && valor.size() == 13) {
            QCOMPARE(ui.mostrados().size(), 2);
            QCOMPARE(ui.mostrados().first().texto, QStringLiteral("El mes no corresponde al RFC"));
        }
    }

    // An unknown customer is refused and also resets the request: the customer becomes 0, and
    // agent and term return to the values of agenteCliente and plazoCliente, here 7 and 15.
    void clienteInexistente()
    {
        SolicitudFalsa s = solicitud(false, QStringLiteral("NOTA"));
        s.v.cliente = QStringLiteral("55");
        s.v.agenteCliente = 7;
        s.v.plazoCliente = 15;
        const ResultadoEmision r = emitir(m_esc->contexto(), s, QStringLiteral("NOTA"));
        QCOMPARE(r.mensaje, QStringLiteral("Se requiere la entrada de un cliente"));
        QCOMPARE(s.v.cliente, QStringLiteral("0"));
        QCOMPARE(s.v.nombreCliente, QStringLiteral("F1"));
        QCOMPARE(s.v.agente, QStringLiteral("7"));
        QCOMPARE(s.v.plazo, QStringLiteral("15"));
        QVERIFY(r.clienteInexistente);
        QVERIFY(!r.receptor);
        // Updating the current customer from such a result clears the balance and the credit, 5
        // and 9 here, but leaves the RFC as it was.
        ClienteActual actual;
        actual.Saldo = 5;
        actual.Credito = 9;
        actual.Rfc = QStringLiteral("XAXX010101000");
        ActualizarClienteActual(r, actual);
        QCOMPARE(actual.Saldo, 0.0);
        QCOMPARE(actual.Credito, 0.0);
        QCOMPARE(actual.Rfc, QStringLiteral("XAXX010101000"));

        // A credit note has no agent or term box to reset.
        SolicitudFalsa n = solicitud(true, QStringLiteral("NOTA"));
        // The same unknown customer on a credit note: the customer is still reset to 0, but agent
        // 3 must stay.
        n.v.cliente = QStringLiteral("55");
        n.v.agente = QStringLiteral("3");
        n.v.plazoCliente = 15;
        emitir(m_esc->contexto(), n, QStringLiteral("NOTA"));
        QCOMPARE(n.v.agente, QStringLiteral("3"));
        QCOMPARE(n.v.cliente, QStringLiteral("0"));
    }

    // Every issue reads the customer again: completing the street in the
    // catalog lets the next attempt pass.
    void clienteReleido()
    {
        m_base->bd().ejecutar(QStringLiteral("update clientes set calle = '' where numero = 1"));
        // The same request object serves both attempts, so only the change in the table can
        // explain the different outcome.
        SolicitudFalsa s = solicitud(false, QStringLiteral("CFDI"));
        QCOMPARE(emitir(m_esc->contexto(), s, QStringLiteral("CFDI")).mensaje,
                 QStringLiteral("Se requiere la entrada de una nombre de Calle"));
        m_base->bd().ejecutar(QStringLiteral("update clientes set calle = 'MORELOS', saldo = 12.5 where numero = 1"));
        const ResultadoEmision r = emitir(m_esc->contexto(), s, QStringLiteral("CFDI"));
        QVERIFY2(r.aceptado, qPrintable(r.mensaje));
        // The new street must reach the receiver of the result, and further down the XML too, so
        // neither is built from the earlier reading.
        QCOMPARE(r.receptor->Calle, QStringLiteral("MORELOS"));
        QCOMPARE(r.receptor->Saldo, 12.5);
        ClienteActual actual;
        ActualizarClienteActual(r, actual);
        QCOMPARE(actual.Saldo, 12.5);
        QCOMPARE(actual.Rfc, QStringLiteral("XAXX010101000"));
        QVERIFY(r.xml.contains("calle=\"MORELOS\""));
    }

    // The series row is kept between issues only while it stands as read: a
    // change made on this connection or on another one, to the series or to
    // its certificate, or made and then rolled back, is seen by the next issue.
    void serieCambiadaSeVe_data()
    {
        QTest::addColumn<QString>("como");
        QTest::newRow("esta conexión") << "esta";
        QTest::newRow("otra conexión") << "otra";
        QTest::newRow("cambio deshecho") << "deshecho";
        QTest::newRow("certificado en otra conexión") << "certificado";
    }
    void serieCambiadaSeVe()
    {
        QFETCH(QString, como);
        const BaseDatos &bd = m_base->bd();
        SolicitudFalsa s = solicitud(false, QStringLiteral("CFDI"));
        // Folio 50 is accepted with the range as seeded and falls outside once the last folio is
        // lowered to 10, so the message tells which version of the series was used.
        s.v.folio = QStringLiteral("50");
        // Returns an empty text on acceptance and the refusal otherwise, so that a failing
        // comparison prints the actual message.
        const auto aceptada = [&] {
            const ResultadoEmision r = emitir(m_esc->contexto(), s, QStringLiteral("CFDI"));
            return r.aceptado ? QString() : r.mensaje;
        };
        // Issued twice before any change, so that the second run can use the kept row. The change
        // that follows then has to displace a row already in use.
        QCOMPARE(aceptada(), QString());
        QCOMPARE(aceptada(), QString());
        const QString cambio = QStringLiteral("update [folios facturas] set foliofinal = 10 where numero = 1");
        const QString fuera = QStringLiteral("Este número de factura esta fuera del rango de los folios digitales");
        if (como == QLatin1String("esta")) {
            bd.ejecutar(cambio);
            QCOMPARE(aceptada(), fuera);
        } else if (como == QLatin1String("otra")) {
            // A second connection to the same database makes the change, so nothing done on the
            // first connection can announce it.
            const BaseDatos otra = BaseDatos::abrir(bd.destino());
            otra.ejecutar(cambio);
            QCOMPARE(aceptada(), fuera);
        } else if (como == QLatin1String("certificado")) {
            const BaseDatos otra = BaseDatos::abrir(bd.destino());
            // Only the certificate row changes and the series row stays as it was, so watching the
            // series alone would not be enough.
            otra.ejecutar(QStringLiteral("update certificados set password = ? where numero = 1 and documento = 0"),
                          {ProtegerSecreto(QStringLiteral("otra"))});
            QCOMPARE(aceptada(), QStringLiteral("La contraseña de la llave privada no es válida"));
        } else {
            {
                // The unit of work is never committed, so leaving the block undoes the change. The
                // issue inside must see the last folio 10, and the one after the block must not
                // keep that row and has to accept folio 50 again.
                UnidadDeTrabajo u(bd);
                bd.ejecutar(cambio);
                QCOMPARE(aceptada(), fuera);
            }
            QCOMPARE(aceptada(), QString());
        }
    }

    // The key's password is stored protected and read through the secrets
    // layer; the record holds it in the clear only in memory.
    void contrasenaProtegida()
    {
        const QString guardada = m_base->bd()
                                     .escalar(QStringLiteral("select password from certificados "
                                                             "where numero = 1 and documento = 0"))
                                     .toString();
        QVERIFY(EsSecretoProtegido(guardada));
        // Looking for the password inside the stored text also catches a value that is marked as
        // protected but still contains it in the clear.
        QVERIFY(!guardada.contains(ContrasenaSat()));
        SolicitudFalsa s = solicitud(false, QStringLiteral("CFDI"));
        const ResultadoEmision r = emitir(m_esc->contexto(), s, QStringLiteral("CFDI"));
        QVERIFY2(r.aceptado, qPrintable(r.mensaje));
        QCOMPARE(r.comprobante.Password, ContrasenaSat());
        QVERIFY(!r.xml.contains(ContrasenaSat().toUtf8()));

        // The stored value is validly protected but is not the key's password. The refusal
        // therefore shows that the key is really opened with what was read.
        m_base->bd().ejecutar(QStringLiteral("update certificados set password = ? where numero = 1"),
                              {ProtegerSecreto(QStringLiteral("otra"))});
        QCOMPARE(emitir(m_esc->contexto(), s, QStringLiteral("CFDI")).mensaje,
                 QStringLiteral("La contraseña de la llave privada no es válida"));
    }

    // The files in the certificate folder follow the stored bytes.
    void archivosReescritos()
    {
        // The file names are made of the series number and the document, so serie1-0 belongs to
        // invoice series 1.
        const QString cer = m_esc->c.Cer + QStringLiteral("/serie1-0.cer");
        const QString key = m_esc->c.Cer + QStringLiteral("/serie1-0.key");
        // Both files are filled with other content first. Code that kept files already present
        // would pass a check for existence but not the byte comparison below.
        EscribirArchivoPrueba(cer, "otro certificado");
        EscribirArchivoPrueba(key, "otra llave");
        SolicitudFalsa s = solicitud(false, QStringLiteral("CFDI"));
        const ResultadoEmision r = emitir(m_esc->contexto(), s, QStringLiteral("CFDI"));
        QVERIFY2(r.aceptado, qPrintable(r.mensaje));
        QFile fc(cer), fk(key);
        QVERIFY(fc.open(QIODevice::ReadOnly) && fk.open(QIODevice::ReadOnly));
        QCOMPARE(fc.readAll(), CertificadoSat());
        QCOMPARE(fk.readAll(), LlaveSat());
        QCOMPARE(r.comprobante.ArchivoCertificado, cer);
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the generated
// .moc has to be included at the end, after the class.
VELTRANO_PRUEBA(TstEmision)
#include "tst_emision.moc"
