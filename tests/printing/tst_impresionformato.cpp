// Printing a document with its designed format, end to end on a fake PDF
// printer: the document's key and its series, the format's loading and its
// refusals, the sections placed by number, the labels' properties and page
// codes, the kinds of object passed over, and the failures that print
// nothing.
#include "platform/manejadores/fuentesexternas.h"
#include "platform/printers/impresoras.h"
#include "printing/formatos/impresion/imprimirformato.h"

#include "dorados.h"
#include "filaprueba.h"
#include "registropruebas.h"
#include "relojfijo.h"
#include "sembradoformato.h"
#include "sesionprueba.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kEquipoImpresion = QStringLiteral("EQUIPO1");
const QString kSentenciaRemisiones = QStringLiteral(
    "select remision, obs from remisiones|select remision, item, descripcion from [remisiones detalles]");

void agregarRemision(const BaseDatos &bd, const QString &clave, int lineas)
{
    InsertarFilaValida(bd, QStringLiteral("remisiones"),
                       {{"remision", clave}, {"obs", QString(QStringLiteral("ENTREGA ") + clave)}});
    for (int i = 1; i <= lineas; ++i)
        InsertarFilaValida(bd, QStringLiteral("remisiones detalles"),
                           {{"remision", clave}, {"item", i}, {"descripcion", QStringLiteral("LINEA %1").arg(i)}});
}

} // namespace

class TstImpresionFormato : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::shared_ptr<ImpresorasFalsas> m_impresoras;

    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &guion() { return m_sesion->ui(); }
    QString pdf() const { return m_dir->filePath(QStringLiteral("carta.pdf")); }
    QString textoPdf() const
    {
        return CorrerPrograma(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf(), QStringLiteral("-")});
    }
    bool imprimir(int tipo, const QString &clave)
    {
        return ImprimirFormato(EntornoFormato{bd(), kEquipoImpresion}, tipo, clave);
    }
    // A format of the key printed straight to the PDF printer: a label in the
    // document's header and one per line.
    void formatoSencillo(const QString &clave)
    {
        SembrarReporte(bd(), clave, kSentenciaRemisiones);
        SembrarSecciones(bd(), clave, {0, 0, 600, 400, 0, 0, 0});
        SembrarEtiqueta(bd(), clave, 2, 1, QStringLiteral("FORMATO ") + clave, 0, 0);
        SembrarEtiqueta(bd(), clave, 3, 1, QStringLiteral("RENGLON"), 0, 0);
        SembrarImpresora(bd(), clave, kEquipoImpresion, QStringLiteral("PDF Carta"), QStringLiteral("No"),
                         QStringLiteral("No"));
    }

private Q_SLOTS:
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        m_dir = std::make_unique<QTemporaryDir>();
        m_impresoras = std::make_shared<ImpresorasFalsas>(
            QList<ImpresoraFalsa>{{QStringLiteral("PDF Carta"), QSize(12240, 15840), pdf()},
                                  {QStringLiteral("Angosta"), QSize(11519, 15840), QString()}},
            QStringLiteral("PDF Carta"));
        fuentesExternas().impresoras = m_impresoras;
    }
    void cleanup()
    {
        fuentesExternas().impresoras = nullptr;
        m_impresoras.reset();
        m_sesion.reset();
        m_dir.reset();
    }

    void claves_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("formato");
        QTest::newRow("folio y serie") << "15-A"
                                       << "Remisiones-A";
        QTest::newRow("serie con guion") << "15-A-B"
                                         << "Remisiones-A-B";
        QTest::newRow("serie vacia") << "15-"
                                     << "Remisiones-";
        QTest::newRow("apostrofo en el folio") << "1'5-A"
                                               << "Remisiones-A";
    }
    void claves()
    {
        QFETCH(QString, clave);
        QFETCH(QString, formato);
        formatoSencillo(formato);
        agregarRemision(bd(), clave, 3);
        agregarRemision(bd(), QStringLiteral("16-A"), 5); // another document never prints
        QVERIFY(imprimir(6, clave));
        QCOMPARE(guion().textos(), QStringList());
        const QString texto = textoPdf();
        QVERIFY2(texto.contains(QStringLiteral("FORMATO ") + formato), qPrintable(texto));
        QCOMPARE(texto.count(QStringLiteral("RENGLON")), 3);
    }

    void sinSerie()
    {
        formatoSencillo(QStringLiteral("Remisiones-A"));
        QVERIFY(!imprimir(6, QStringLiteral("15")));
        QCOMPARE(guion().textos(), QStringList{"Se requiere una serie para mostrar este diseño reporte"});
        QCOMPARE(guion().ultimo().icono, Icono::Exclamacion);
        QVERIFY(guion().cursores().isEmpty());
        QVERIFY(!QFile::exists(pdf()));
    }
};

VELTRANO_PRUEBA(TstImpresionFormato)
#include "tst_impresionformato.moc"
