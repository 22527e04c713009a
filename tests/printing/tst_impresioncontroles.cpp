// A document printed with a format holding every kind of design object, end
// to end on a fake PDF printer: a dollar invoice and a delivery note, their
// header fields through their formats and in words, a logo from the images
// folder, a box, rules, the lines in figures and in words, and the totals of
// the lines, against their hand-written text.
#include "platform/manejadores/fuentesexternas.h"
#include "platform/printers/impresoras.h"
#include "printing/formatos/impresion/imprimirformato.h"

#include "dorados.h"
#include "filaprueba.h"
#include "registropruebas.h"
#include "relojfijo.h"
#include "sembradoformato.h"
#include "sesionprueba.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kEquipoControles = QStringLiteral("EQUIPO1");

// A design object of any kind ("Dato", "Imagen", "Shape", "Línea",
// "Función") as the designer writes one, with `cambios` over a label's.
void sembrarObjeto(const BaseDatos &bd, const QString &clave, int seccion, int numero, const QString &palabra,
                   int izquierda, int arriba, QVariantMap cambios)
{
    cambios.insert(QStringLiteral("control"), QString(palabra + QString::number(numero)));
    SembrarEtiqueta(bd, clave, seccion, numero, QString(), izquierda, arriba, cambios);
}

// The every-kind format of a kind whose key column is `columna`: a logo, a
// title, a box round the printing date and a rule; the folio, the date, the
// currency and the total in words; each line's description, quantity and
// amount in figures and in words; the footer's total, count, largest amount
// and average quantity; a function in the lines, which the designer leaves
// out, and so printing too.
void formatoCompleto(const BaseDatos &bd, const QString &clave, const QString &sentencia, const QString &columna)
{
    SembrarReporte(bd, clave, sentencia);
    SembrarSecciones(bd, clave, {1300, 0, 1000, 300, 900, 0, 400});
    sembrarObjeto(
        bd, clave, 0, 1, QStringLiteral("Imagen"), 0, 0,
        {{"height", 750}, {"width", 1440}, {"picture", "logo.bmp"}, {"sizemode", 2}, {"picturealignment", 8}});
    SembrarEtiqueta(bd, clave, 0, 1, QStringLiteral("DOCUMENTO DE PRUEBA"), 1600, 0,
                    {{"width", 5000}, {"height", 400}, {"fontsize", 14}, {"fontbold", 1}});
    sembrarObjeto(bd, clave, 0, 1, QStringLiteral("Shape"), 7000, 400,
                  {{"height", 600}, {"width", 3800}, {"shape", 4}, {"borderstyle", 1}, {"bordercolor", 0x800000}});
    SembrarEtiqueta(bd, clave, 0, 2, QStringLiteral("Impreso %d"), 7200, 550, {{"width", 3400}});
    sembrarObjeto(bd, clave, 0, 1, QStringLiteral("Línea"), 0, 1200,
                  {{"height", 0}, {"width", 10800}, {"borderstyle", 1}});

    SembrarEtiqueta(bd, clave, 2, 1, QStringLiteral("Folio:"), 0, 0, {{"width", 1000}});
    sembrarObjeto(bd, clave, 2, 1, QStringLiteral("Dato"), 1100, 0,
                  {{"datafield", QString(columna.at(0).toUpper() + columna.mid(1))}, {"width", 2000}});
    sembrarObjeto(bd, clave, 2, 2, QStringLiteral("Dato"), 3200, 0,
                  {{"datafield", "FECHA"}, {"dataformat", "DD/MMM/YYYY"}, {"width", 2000}});
    sembrarObjeto(bd, clave, 2, 3, QStringLiteral("Dato"), 5400, 0, {{"datafield", "moneda"}, {"width", 2000}});
    sembrarObjeto(bd, clave, 2, 4, QStringLiteral("Dato"), 0, 400,
                  {{"datafield", "total"}, {"dataformat", "Tol"}, {"width", 10800}});
    sembrarObjeto(bd, clave, 2, 1, QStringLiteral("Línea"), 0, 800,
                  {{"height", 0}, {"width", 10800}, {"borderstyle", 1}});

    sembrarObjeto(bd, clave, 3, 1, QStringLiteral("Dato"), 0, 0, {{"datafield", "descripcion"}, {"width", 2500}});
    sembrarObjeto(bd, clave, 3, 2, QStringLiteral("Dato"), 2600, 0,
                  {{"datafield", "cantidad"}, {"dataformat", "#,##0.00"}, {"width", 1200}, {"alignment", 1}});
    sembrarObjeto(bd, clave, 3, 3, QStringLiteral("Dato"), 3900, 0,
                  {{"datafield", "importe"}, {"dataformat", "#,##0.00"}, {"width", 1400}, {"alignment", 1}});
    sembrarObjeto(bd, clave, 3, 4, QStringLiteral("Dato"), 5500, 0,
                  {{"datafield", "importe"}, {"dataformat", "tol"}, {"width", 5300}});
    sembrarObjeto(bd, clave, 3, 1, QStringLiteral("Función"), 0, 0, {{"datafield", "importe"}});

    sembrarObjeto(bd, clave, 4, 1, QStringLiteral("Línea"), 3900, 0,
                  {{"height", 0}, {"width", 1400}, {"borderstyle", 1}});
    SembrarEtiqueta(bd, clave, 4, 1, QStringLiteral("Total:"), 2600, 100, {{"width", 1200}});
    sembrarObjeto(
        bd, clave, 4, 1, QStringLiteral("Función"), 3900, 100,
        {{"datafield", "importe"}, {"functiontype", 0}, {"dataformat", "#,##0.00"}, {"width", 1400}, {"alignment", 1}});
    SembrarEtiqueta(bd, clave, 4, 2, QStringLiteral("Partidas:"), 2600, 450, {{"width", 1200}});
    sembrarObjeto(bd, clave, 4, 2, QStringLiteral("Función"), 3900, 450,
                  {{"datafield", "importe"}, {"functiontype", 4}, {"width", 1400}, {"alignment", 1}});
    SembrarEtiqueta(bd, clave, 4, 3, QStringLiteral("Mayor:"), 6000, 100, {{"width", 1200}});
    sembrarObjeto(bd, clave, 4, 3, QStringLiteral("Función"), 7300, 100,
                  {{"datafield", "importe"}, {"functiontype", 3}, {"dataformat", "Tol"}, {"width", 1400}});
    SembrarEtiqueta(bd, clave, 4, 4, QStringLiteral("Promedio:"), 6000, 450, {{"width", 1200}});
    sembrarObjeto(bd, clave, 4, 4, QStringLiteral("Función"), 7300, 450,
                  {{"datafield", "cantidad"}, {"functiontype", 1}, {"dataformat", "0.00"}, {"width", 1400}});

    SembrarEtiqueta(bd, clave, 6, 1, QStringLiteral("FIN"), 0, 0);
    SembrarImpresora(bd, clave, kEquipoControles, QStringLiteral("PDF Carta"), QStringLiteral("No"),
                     QStringLiteral("No"));
}

} // namespace

class TstImpresionControles : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::shared_ptr<ImpresorasFalsas> m_impresoras;

    const BaseDatos &bd() const { return m_sesion->bd(); }
    QString pdf() const { return m_dir->filePath(QStringLiteral("carta.pdf")); }
    QString imagenes() const { return m_dir->filePath(QStringLiteral("Imagenes")); }
    bool imprimir(int tipo, const QString &clave)
    {
        return ImprimirFormato(EntornoFormato{bd(), kEquipoControles, imagenes()}, tipo, clave);
    }
    // The PDF's pictures, as pdfimages lists them (their lines after the heading).
    int imagenesPdf() const
    {
        const QString lista = CorrerPrograma(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf()});
        return int(lista.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size()) - 2;
    }
    // The print of the format of `clave`: its one message is the function in
    // the lines, left out as the designer leaves it out.
    void comparar(const QString &clave, const QString &dorado, const QString &nombre)
    {
        QCOMPARE(m_sesion->ui().textos(),
                 QStringList{QStringLiteral("El formato ") + clave
                             + QStringLiteral(" se imprime sin lo que no se pudo leer de él:\n\nSección 3 - "
                                              "Función1: las funciones sólo van en las secciones 4 y 6")});
        CompararLineasDoradas(pdf(), QStringLiteral(VELTRANO_DIR_PRUEBAS "/data/impresioncontroles/") + dorado);
        QCOMPARE(imagenesPdf(), 1);
        DejarPaginasParaMirar(pdf(), nombre + (bd().esServidor() ? QStringLiteral("-sql") : QStringLiteral("-access")));
    }

private Q_SLOTS:
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        m_dir = std::make_unique<QTemporaryDir>();
        m_impresoras = std::make_shared<ImpresorasFalsas>(
            QList<ImpresoraFalsa>{{QStringLiteral("PDF Carta"), QSize(12240, 15840), pdf(), {}}},
            QStringLiteral("PDF Carta"));
        fuentesExternas().impresoras = m_impresoras;
        // The logo: a blue disc on yellow, twice as wide as it is high.
        QVERIFY(QDir().mkpath(imagenes()));
        QImage logo(200, 100, QImage::Format_RGB32);
        logo.fill(QColor(255, 220, 0));
        QPainter p(&logo);
        p.setBrush(QColor(0, 60, 200));
        p.drawEllipse(QRect(55, 5, 90, 90));
        p.end();
        QVERIFY(logo.save(imagenes() + QStringLiteral("/logo.bmp"), "BMP"));
    }
    void cleanup()
    {
        fuentesExternas().impresoras = nullptr;
        m_impresoras.reset();
        m_sesion.reset();
        m_dir.reset();
    }

    // Header words in the invoice's dollars, the lines' words in pesos.
    void facturaEnDolares()
    {
        const RelojFijo reloj(QDate(2026, 3, 2));
        const QString clave = QStringLiteral("Facturas-A");
        formatoCompleto(bd(), clave,
                        QStringLiteral("select factura, fecha, moneda, total from facturas|"
                                       "select factura, descripcion, cantidad, importe from [facturas detalles]"),
                        QStringLiteral("factura"));
        InsertarFilaValida(bd(), QStringLiteral("facturas"),
                           {{"factura", "15-A"}, {"fecha", QDate(2026, 2, 27)}, {"moneda", "USD"}, {"total", 250.0}});
        InsertarFilaValida(
            bd(), QStringLiteral("facturas detalles"),
            {{"factura", "15-A"}, {"descripcion", "ARTICULO UNO"}, {"cantidad", 2.0}, {"importe", 200.5}});
        InsertarFilaValida(
            bd(), QStringLiteral("facturas detalles"),
            {{"factura", "15-A"}, {"descripcion", "ARTICULO DOS"}, {"cantidad", 1.0}, {"importe", 49.5}});
        QVERIFY(imprimir(7, QStringLiteral("15-A")));
        comparar(clave, QStringLiteral("factura.txt"), QStringLiteral("controles-factura"));
    }

    // A delivery note has no currency: its header's words are pesos and a
    // field of a column its statement lacks reads "No Enlazado".
    void remision()
    {
        const RelojFijo reloj(QDate(2026, 3, 2));
        const QString clave = QStringLiteral("Remisiones-A");
        formatoCompleto(bd(), clave,
                        QStringLiteral("select remision, fecha, total from remisiones|"
                                       "select remision, descripcion, cantidad, importe from [remisiones detalles]"),
                        QStringLiteral("remision"));
        InsertarFilaValida(bd(), QStringLiteral("remisiones"),
                           {{"remision", "15-A"}, {"fecha", QDate(2026, 2, 27)}, {"total", 1250.56}});
        InsertarFilaValida(
            bd(), QStringLiteral("remisiones detalles"),
            {{"remision", "15-A"}, {"descripcion", "CAJA GRANDE"}, {"cantidad", 3.0}, {"importe", 1234.56}});
        InsertarFilaValida(bd(), QStringLiteral("remisiones detalles"),
                           {{"remision", "15-A"}, {"descripcion", "CAJA CHICA"}, {"cantidad", 1.0}, {"importe", 16.0}});
        QVERIFY(imprimir(6, QStringLiteral("15-A")));
        comparar(clave, QStringLiteral("remision.txt"), QStringLiteral("controles-remision"));
    }
};

VELTRANO_PRUEBA(TstImpresionControles)
#include "tst_impresioncontroles.moc"
