// A program killed between a save's commit and the rename of the sealed file
// it wrote aside leaves the committed document without its file and the file
// written aside. The next session's check (and the one after a failed
// placing) gives the document its file, stating the stored seal, and leaves no
// file written aside, for invoices and credit notes alike, on both kinds.
#include "../fiscal/escenariofiscal.h"
#include "facturaconlineas.h"
#include "notaprueba.h"
#include "sesionprueba.h"

#include "common/documentos/saldos.h"
#include "fiscal/emision/despachoemision.h"
#include "fiscal/instalarfiscal.h"
#include "fiscal/regeneracion/archivospendientes.h"
#include "platform/xml/documentoxml.h"

#include "registropruebas.h"

#include <QtTest>

#include <memory>

namespace {

// What a kill at the rename leaves: the save's own file written aside stays
// where the save wrote it, and the file is never put in place.
void matarAntesDeColocar(const ResultadoEmision &emision)
{
    QVERIFY(emision.preparado);
    emision.preparado->colocado = true;
}

} // namespace

class TstArchivosPendientes : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    std::unique_ptr<EscenarioFiscal> m_esc;
    const BaseDatos &bd() const { return m_sesion->bd(); }
    const QString &carpeta() const { return m_esc->c.Xml; }
    ContextoRegeneracion regeneracion() const { return {bd(), m_esc->c}; }

    QStringList aparte() const
    {
        QStringList r;
        for (const QString &n : QDir(carpeta()).entryList(QDir::Files | QDir::Hidden))
            if (EsArchivoAparte(n))
                r << n;
        return r;
    }

    // The file of `clave` states the seal stored in `tabla`.
    void verificarArchivo(const QString &tabla, const QString &columna, const QString &clave)
    {
        const QString sello =
            ValorDe(bd(), QStringLiteral("select sello from %1 where %2 = ?").arg(tabla, columna), {clave}).toString();
        QVERIFY(!sello.isEmpty());
        QFile f(carpeta() + QLatin1Char('/') + clave + QStringLiteral(".xml"));
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(clave));
        const DocumentoXml d = DocumentoXml::leer(f.readAll());
        QCOMPARE(d.raiz().atributo(QStringLiteral("sello")), sello);
    }

    ContextoGuardadoNota contextoNota() const
    {
        ContextoGuardadoNota c;
        c.bd = bd();
        c.sesion.Usuario = QStringLiteral("CAJERO");
        c.sesion.Equipo = QStringLiteral("CAJA1");
        c.sesion.Tienda = 1;
        c.empresa = m_esc->e;
        c.empresa.Impuesto = 16;
        c.carpetas = m_esc->c;
        return c;
    }

    ContextoGuardadoFactura contextoFactura() const { return ContextoFacturaFiscal(bd(), *m_esc); }

    // A CFDI credit note of invoice 20-A saved as the window saves it, the
    // program killed before its file was put in place.
    QString notaSinArchivo(const QDateTime &fecha, const QString &letras = QStringLiteral("NC"))
    {
        NotaSinVentana n;
        n.d = DatosNotaPrueba(fecha);
        n.d.Serie = letras;
        n.d.Cliente = 1;
        n.d.LugarExpedicion = QStringLiteral("GUADALAJARA, JALISCO");
        n.d.Descripcion = QStringLiteral("DEVOLUCION DE MERCANCIA");
        n.d.Partidas = {
            PartidaNotaPrueba(1, QStringLiteral("20-A"), QStringLiteral("P1"), 1, 100, QStringLiteral("1"))};
        const ResultadoGuardadoNota r = GuardarNotaCliente(contextoNota(), n, true);
        if (!r.guardado || !r.emision)
            qFatal("nota no guardada: %s", r.emision   ? qPrintable(r.emision->mensaje)
                                           : r.rechazo ? qPrintable(r.rechazo->mensaje)
                                                       : "");
        matarAntesDeColocar(*r.emision);
        return r.clave;
    }

    // The same for a CFDI invoice.
    QString facturaSinArchivo(const QDateTime &fecha)
    {
        FacturaConLineas f;
        f.d = DatosFacturaPrueba(fecha);
        f.d.Cliente = 1;
        f.d.LugarExpedicion = QStringLiteral("GUADALAJARA, JALISCO");
        const ResultadoGuardadoFactura r = GuardarFactura(contextoFactura(), f, true);
        if (!r.guardado || !r.emision)
            qFatal("factura no guardada: %s", r.emision ? qPrintable(r.emision->mensaje) : "");
        matarAntesDeColocar(*r.emision);
        return r.clave;
    }

private Q_SLOTS:
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        m_esc = std::make_unique<EscenarioFiscal>(bd());
        m_esc->seriesSatYCliente();
        // The scenario's two tables share the letters A; here each document
        // kind has its own, as the series windows now require.
        bd().ejecutar(QStringLiteral("update [folios notas] set serie = 'NC'"));
        OlvidarEmisiones();
        InstalarFiscal();
        for (const char *p : {"P1", "P2"})
            ProductoPrueba(bd(), QString::fromLatin1(p), {{"almacen1", 10}});
        FacturaGuardadaPrueba(bd(), 20, {{"cliente", 1}});
        RecalcularSaldosFacturas(bd(), QStringLiteral("'20-A'"));
    }
    void cleanup()
    {
        OlvidarEmisiones();
        m_esc.reset();
        m_sesion.reset();
    }

    // Killed at the rename, then started again: each document has its file,
    // stating its stored seal, and nothing written aside is left.
    void muertoAlRenombrar_data()
    {
        QTest::addColumn<bool>("esNota");
        QTest::newRow("nota") << true;
        QTest::newRow("factura") << false;
    }
    void muertoAlRenombrar()
    {
        QFETCH(bool, esNota);
        const QDateTime fecha(QDate(2019, 6, 1), QTime(12, 0, 0));
        const QString clave = esNota ? notaSinArchivo(fecha) : facturaSinArchivo(fecha);
        const QString archivo = carpeta() + QLatin1Char('/') + clave + QStringLiteral(".xml");
        QVERIFY(!QFile::exists(archivo));
        QCOMPARE(aparte().size(), 1);
        // Marked as the program's own whatever six signs it drew: a copy named
        // like a word ("1-A.xml.tibqij") would otherwise be taken for a file
        // someone named and stay for good.
        QVERIFY(aparte().constFirst().startsWith(clave + QStringLiteral(".xml.~tmp-")));

        const RevisionArchivosXml r = RevisarArchivosXml(regeneracion());
        QVERIFY(!r.fallido);
        QCOMPARE(r.temporales, 1);
        QCOMPARE(r.reconstruidos, 1);
        if (esNota)
            verificarArchivo(QStringLiteral("[notas cliente]"), QStringLiteral("nota"), clave);
        else
            verificarArchivo(QStringLiteral("facturas"), QStringLiteral("factura"), clave);
        QCOMPARE(aparte(), QStringList());
        // A second check finds everything in place and writes nothing.
        const RevisionArchivosXml otra = RevisarArchivosXml(regeneracion());
        QCOMPARE(otra.reconstruidos, 0);
        QCOMPARE(otra.temporales, 0);
    }

    // A copy written aside in each form the check meets (the program's mark
    // with six signs of one case, of both cases or with digits; an older
    // version's unmarked copy): removed, its document's file rebuilt.
    void temporalDeCadaForma_data()
    {
        QTest::addColumn<bool>("esNota");
        QTest::addColumn<QString>("sufijo");
        for (const bool esNota : {false, true}) {
            const char *tipo = esNota ? "nota" : "factura";
            QTest::addRow("%s, marca y minusculas", tipo) << esNota << QStringLiteral(".~tmp-tibqij");
            QTest::addRow("%s, marca y mayusculas", tipo) << esNota << QStringLiteral(".~tmp-IIDFWN");
            QTest::addRow("%s, marca con cifras", tipo) << esNota << QStringLiteral(".~tmp-x8Qk2z");
            QTest::addRow("%s, sin marca", tipo) << esNota << QStringLiteral(".Zq3xW7");
        }
    }
    void temporalDeCadaForma()
    {
        QFETCH(bool, esNota);
        QFETCH(QString, sufijo);
        const QDateTime fecha(QDate(2019, 6, 1), QTime(12, 0, 0));
        const QString clave = esNota ? notaSinArchivo(fecha) : facturaSinArchivo(fecha);
        QCOMPARE(aparte().size(), 1);
        const QString forma = clave + QStringLiteral(".xml") + sufijo;
        QVERIFY(
            QFile::rename(carpeta() + QLatin1Char('/') + aparte().constFirst(), carpeta() + QLatin1Char('/') + forma));
        QCOMPARE(aparte(), QStringList{forma});

        const RevisionArchivosXml r = RevisarArchivosXml(regeneracion());
        QVERIFY(!r.fallido);
        QCOMPARE(r.temporales, 1);
        QCOMPARE(r.reconstruidos, 1);
        QVERIFY(!QFile::exists(carpeta() + QLatin1Char('/') + forma));
        if (esNota)
            verificarArchivo(QStringLiteral("[notas cliente]"), QStringLiteral("nota"), clave);
        else
            verificarArchivo(QStringLiteral("facturas"), QStringLiteral("factura"), clave);
    }

    // An older company whose invoice and credit-note series share letters:
    // the check names them, in a box, at every start, and writes none of
    // their documents' files (invoice 1-A and credit note 1-A are one file,
    // each writing would take the other's place).
    void seriesQueCompartenLetras()
    {
        const QDateTime fecha(QDate(2019, 6, 1), QTime(12, 0, 0));
        bd().ejecutar(QStringLiteral("update [folios notas] set serie = 'A' where numero = 1"));
        const QString nota = notaSinArchivo(fecha.addSecs(30), QStringLiteral("A"));
        const QString factura = facturaSinArchivo(fecha.addSecs(60));
        QVERIFY(nota.endsWith(QStringLiteral("-A")));
        QVERIFY(factura.endsWith(QStringLiteral("-A")));
        for (const QString &n : aparte())
            QVERIFY(QFile::remove(carpeta() + QLatin1Char('/') + n));
        const QString aviso = QStringLiteral(
            "La serie con las letras A está registrada en Folios Facturas (1, 2) y en Folios Notas (1): sus facturas y "
            "sus notas de crédito del mismo folio comparten su archivo XML.\r\rDé de baja una de las dos series y "
            "registre otra con letras distintas.");
        for (int arranque = 0; arranque < 2; ++arranque) {
            m_sesion->ui().limpiar();
            const RevisionArchivosXml r = RevisarArchivosXml(regeneracion());
            QVERIFY(!r.fallido);
            QCOMPARE(m_sesion->ui().textos(), QStringList{aviso});
            QCOMPARE(r.compartidas.size(), 1);
            QCOMPARE(r.reconstruidos, 0);
            QVERIFY(!QFile::exists(carpeta() + QLatin1Char('/') + nota + QStringLiteral(".xml")));
            QVERIFY(!QFile::exists(carpeta() + QLatin1Char('/') + factura + QStringLiteral(".xml")));
        }
    }

    // Without any file written aside, the latest documents are still checked:
    // a file lost or left empty with the power is written again. A file
    // written aside by a save that never committed goes; nothing else of the
    // folder does.
    void recientesYHuerfanos()
    {
        const QDateTime fecha(QDate(2019, 6, 1), QTime(12, 0, 0));
        const QString nota = notaSinArchivo(fecha);
        const QString factura = facturaSinArchivo(fecha.addSecs(60));
        for (const QString &n : aparte())
            QVERIFY(QFile::remove(carpeta() + QLatin1Char('/') + n));
        QFile vacio(carpeta() + QLatin1Char('/') + factura + QStringLiteral(".xml"));
        QVERIFY(vacio.open(QIODevice::WriteOnly));
        vacio.close();
        const QStringList ajenos{QStringLiteral("99-A.xml.Zq3xW7"), QStringLiteral("99-A.pdf.a1B2c3"),
                                 QStringLiteral("98-A.xml.~tmp-backup"), QStringLiteral("copia.xml.backup"),
                                 QStringLiteral("notas.txt")};
        for (const QString &n : ajenos) {
            QFile f(carpeta() + QLatin1Char('/') + n);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("<x/>");
        }

        const RevisionArchivosXml r = RevisarArchivosXml(regeneracion());
        QVERIFY(!r.fallido);
        QCOMPARE(r.reconstruidos, 2);
        QCOMPARE(r.temporales, 3);
        verificarArchivo(QStringLiteral("[notas cliente]"), QStringLiteral("nota"), nota);
        verificarArchivo(QStringLiteral("facturas"), QStringLiteral("factura"), factura);
        QVERIFY(!QFile::exists(carpeta() + QStringLiteral("/99-A.xml")));
        QCOMPARE(aparte(), QStringList());
        QVERIFY(QFile::exists(carpeta() + QStringLiteral("/copia.xml.backup")));
        QVERIFY(QFile::exists(carpeta() + QStringLiteral("/notas.txt")));
    }
};

VELTRANO_PRUEBA(TstArchivosPendientes)
#include "tst_archivospendientes.moc"
