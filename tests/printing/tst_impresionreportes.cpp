// Whole print-outs of the report engine as a user gets them: the long date of
// the page codes through the program's formatter, and layouts that use every
// kind of band and control written to PDF, their text read back with
// pdftotext and compared with golden texts written by hand; their pages are
// rendered with pdftoppm into the captures folder to be looked at
// (VELTRANO_CAPTURAS=<dir>).
#include "common/rejilla/operacionesgrid.h"
#include "platform/report/disenoreporte.h"
#include "platform/report/paginacionreporte.h"
#include "platform/report/pintorreporte.h"

#include "dorados.h"
#include "registropruebas.h"

#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A fixed moment keeps the %D in the page foot constant: a clock reading would change the printed
// date daily and break the comparison with the golden text.
const QDateTime kMomento(QDate(2026, 12, 17), QTime(15, 4, 9));

// VELTRANO_DIR_PRUEBAS has to be a string literal supplied by the build, since it is joined to the
// rest of the path at compile time.
QString dirDorados()
{
    return QStringLiteral(VELTRANO_DIR_PRUEBAS "/data/reporte");
}

// Sets only type, name and frame; whatever a caller does not assign afterwards keeps the default
// of ControlReporte.
ControlReporte control(TipoControlReporte tipo, const QString &nombre, int izquierda, int arriba, int ancho, int alto)
{
    ControlReporte c;
    c.tipo = tipo;
    c.nombre = nombre;
    c.izquierda = izquierda;
    c.arriba = arriba;
    c.ancho = ancho;
    c.alto = alto;
    return c;
}

ControlReporte etiqueta(const QString &nombre, const QString &texto, int izquierda, int arriba, int ancho,
                        int alto = 240)
{
    ControlReporte c = control(TipoControlReporte::Etiqueta, nombre, izquierda, arriba, ancho, alto);
    c.texto = texto;
    return c;
}

// The name doubles as the column to read, so it must match a column of filasFactura() exactly. An
// empty chapter is used for the document's own columns, "n2" for those of its lines.
ControlReporte campo(const QString &nombre, int izquierda, int arriba, int ancho, const QString &capitulo = {})
{
    ControlReporte c = control(TipoControlReporte::Campo, nombre, izquierda, arriba, ancho, 240);
    c.campo = nombre;
    c.capitulo = capitulo;
    return c;
}

// Here the control's name and its column differ: "de" is the column worked on, which lets suma and
// cuenta both use importe. The top is fixed at 0.
ControlReporte funcion(const QString &nombre, const QString &de, FuncionReporte f, int izquierda, int ancho)
{
    ControlReporte c = control(TipoControlReporte::Funcion, nombre, izquierda, 0, ancho, 240);
    c.campo = de;
    c.funcion = f;
    c.alineacion = AlineacionReporte::Derecha;
    return c;
}

SeccionReporte seccion(const QString &nombre, int alto, QList<ControlReporte> controles)
{
    SeccionReporte s;
    s.nombre = nombre;
    s.alto = alto;
    s.controles = std::move(controles);
    return s;
}

// A logo drawn in code: a dark square with a light diagonal band, 120 by 80
// dots with no resolution of its own.
QImage logotipo()
{
    QImage imagen(120, 80, QImage::Format_RGB32);
    imagen.fill(QColor(30, 60, 120));
    // The painter is ended explicitly before the image is touched again or returned, because an
    // image should not be changed or copied while a painter is active on it.
    QPainter p(&imagen);
    p.setPen(QPen(QColor(230, 200, 60), 12));
    p.drawLine(0, 80, 120, 0);
    p.end();
    imagen.setDotsPerMeterX(0);
    imagen.setDotsPerMeterY(0);
    return imagen;
}

// The background of every page: a pale grey band across the middle.
QImage fondoCopia()
{
    QImage imagen(85, 110, QImage::Format_RGB32);
    imagen.fill(Qt::white);
    QPainter p(&imagen);
    // Rows 50 to 59 of 110, so the band lies around the middle row.
    p.fillRect(0, 50, 85, 10, QColor(225, 225, 225));
    p.end();
    return imagen;
}

// An invoice-like layout: documents (n1), their lines (n2); every band,
// every kind of control.
DisenoReporte disenoFactura()
{
    // Frames are laid out against this width of 10800: the company label (2100 + 8700) and the
    // title box (7800 + 3000) both end exactly at the right edge.
    DisenoReporte d;
    d.nombre = QStringLiteral("PrnPrueba");
    d.ancho = 10800;
    d.fondo = fondoCopia();
    // The frame is 2:1 while the picture is 3:2, so the two shapes differ and the fit mode and
    // left alignment matter to the result.
    ControlReporte logo = control(TipoControlReporte::Imagen, QStringLiteral("Image1"), 0, 0, 2000, 1000);
    logo.imagen = logotipo();
    logo.alineacionImagen = AlineacionImagen::Izquierda;
    logo.modoImagen = ModoImagen::Ajustar;
    // The text holds a line break, hence a height of 480, twice the usual 240.
    ControlReporte empresa = etiqueta(QStringLiteral("l0"), QStringLiteral("LA ESPERANZA\r\nMORELIA, MICH."), 2100, 0,
                                      8700, 480);
    empresa.alineacion = AlineacionReporte::Derecha;
    empresa.negrita = true;
    // The box spans 1100 to 1700 and encloses the title (1150 to 1390) and the folio (1400 to
    // 1640); move the three together.
    ControlReporte marco = control(TipoControlReporte::Caja, QStringLiteral("marco"), 7800, 1100, 3000, 600);
    marco.forma = FormaReporte::RectanguloRedondeado;
    ControlReporte titulo = etiqueta(QStringLiteral("titulo"), QStringLiteral("FACTURA"), 7800, 1150, 3000);
    titulo.alineacion = AlineacionReporte::Centro;
    titulo.fuente = QStringLiteral("Times New Roman");
    titulo.puntos = 12;
    ControlReporte folio = campo(QStringLiteral("folio"), 7800, 1400, 3000);
    folio.alineacion = AlineacionReporte::Centro;
    // The first document's client name is long, which is what gives the growing field something to
    // do; the second one's is short.
    ControlReporte cliente = campo(QStringLiteral("cliente"), 0, 1150, 7000);
    cliente.crecer = true;
    cliente.cursiva = true;
    d.encabezadoReporte = seccion(QStringLiteral("Sección4"), 0, {});
    d.encabezadoPagina = seccion(QStringLiteral("Sección2"), 300,
                                 {etiqueta(QStringLiteral("enc"), QStringLiteral("Cant.   Artículo"), 0, 0, 6000)});
    // The hidden band still holds a label, so printing it by mistake would add its words to the
    // page text.
    d.encabezadoPagina.visible = false;

    ControlReporte regla = control(TipoControlReporte::Linea, QStringLiteral("regla"), 0, 1800, 10800, 0);
    regla.color = QColor(128, 128, 128);
    GrupoReporte documento;
    // Must be the same chapter name that filasFactura() passes to fijarCapitulo() and that the
    // detail fields carry.
    documento.capitulo = QStringLiteral("n2");
    documento.encabezado = seccion(QStringLiteral("Sección6"), 1900,
                                   {logo, empresa, marco, titulo, folio, cliente, regla});
    ControlReporte letra = campo(QStringLiteral("total"), 0, 300, 7000);
    // Turns the raw number into a phrase with two decimals and no thousands separator: 1250.5
    // becomes "SON: 1250.50 PESOS".
    letra.alFormatear = [](const QVariant &v) {
        return QVariant(QStringLiteral("SON: ") + QString::number(v.toDouble(), 'f', 2) + QStringLiteral(" PESOS"));
    };
    ControlReporte sello = control(TipoControlReporte::Caja, QStringLiteral("sello"), 9600, 300, 600, 600);
    sello.forma = FormaReporte::Circulo;
    sello.fondoOpaco = true;
    sello.colorFondo = QColor(200, 40, 40);
    ControlReporte tacha = control(TipoControlReporte::Linea, QStringLiteral("tacha"), 8400, 300, 1000, 600);
    tacha.inclinacion = InclinacionLinea::Ascendente;
    // The first document's lines add up to 90.5 + 1000 + 160 = 1250.5, equal to its total column.
    // Left and width repeat those of importe in the detail, so the sum stands under the amounts.
    ControlReporte suma = funcion(QStringLiteral("suma"), QStringLiteral("importe"), FuncionReporte::Suma, 5000, 2000);
    suma.formato = QStringLiteral("#,##0.00");
    ControlReporte cuenta = funcion(QStringLiteral("cuenta"), QStringLiteral("importe"), FuncionReporte::CuentaFilas,
                                    7100, 1000);
    ControlReporte aviso = etiqueta(QStringLiteral("aviso"), QStringLiteral("Pagado en una sola exhibición"), 0, 600,
                                    4000);
    aviso.fondoOpaco = true;
    aviso.colorFondo = QColor(230, 230, 250);
    aviso.borde = true;
    aviso.alineacionVertical = AlineacionVerticalReporte::Centro;
    // Replaces the default height of 240, leaving spare room for the vertical centring; 600 + 400
    // also reaches exactly the band's height of 1000.
    aviso.alto = 400;
    documento.pie = seccion(QStringLiteral("Sección7"), 1000, {suma, cuenta, letra, sello, tacha, aviso});
    documento.pie.mantenerJunta = true;
    // The break after the foot makes the next document start on a new page.
    documento.pie.salto = SaltoPagina::Despues;
    d.grupos = {documento};

    ControlReporte cantidad = campo(QStringLiteral("cantidad"), 0, 0, 800, QStringLiteral("n2"));
    cantidad.alineacion = AlineacionReporte::Derecha;
    ControlReporte descripcion = campo(QStringLiteral("descripcion"), 1000, 0, 4000, QStringLiteral("n2"));
    descripcion.crecer = true;
    ControlReporte importe = campo(QStringLiteral("importe"), 5000, 0, 2000, QStringLiteral("n2"));
    importe.formato = QStringLiteral("#,##0.00");
    importe.alineacion = AlineacionReporte::Derecha;
    d.detalle = seccion(QStringLiteral("Sección1"), 260, {cantidad, descripcion, importe});
    // The page label is centred on the width: 4943 plus half of 915 is about 5400, half of 10800.
    d.piePagina = seccion(QStringLiteral("Sección3"), 480,
                          {etiqueta(QStringLiteral("pag"), QStringLiteral("Pag. %p/%P"), 4943, 0, 915),
                           etiqueta(QStringLiteral("fecha"), QStringLiteral("%D"), 0, 240, 6000)});
    // Index 0 is the page label, so it has to stay first in the list above.
    d.piePagina.controles[0].alineacion = AlineacionReporte::Centro;
    d.pieReporte = seccion(QStringLiteral("Sección5"), 400,
                           {etiqueta(QStringLiteral("fin"), QStringLiteral("Lugar de pago: MORELIA"), 0, 0, 6000)});
    return d;
}

// Values go in by position, in the order of the column names given to the constructor.
FilasReporte filasFactura()
{
    FilasReporte docs({QStringLiteral("folio"), QStringLiteral("cliente"), QStringLiteral("total")});
    docs.agregar({QStringLiteral("A-101"),
                  QStringLiteral("COMERCIALIZADORA DEL CENTRO DE MICHOACAN, SOCIEDAD ANONIMA DE CAPITAL VARIABLE"),
                  1250.5});
    docs.agregar({QStringLiteral("A-102"), QStringLiteral("JUAN PEREZ"), 80.0});
    // One set of lines per document, matched by position: lineas[0] belongs to A-101 and lineas[1]
    // to A-102. A further document needs this count raised too.
    std::vector<FilasReporte> lineas(
        2, FilasReporte({QStringLiteral("cantidad"), QStringLiteral("descripcion"), QStringLiteral("importe")}));
    lineas[0].agregar({2, QStringLiteral("ACEITE VEGETAL 1 L"), 90.5});
    // A description too long for a short column, to exercise the growing detail field beside
    // one-line neighbours.
    lineas[0].agregar(
        {10, QStringLiteral("ARROZ SUPER EXTRA EN BOLSA DE UN KILOGRAMO, CAJA CON VEINTE PIEZAS"), 1000.0});
    lineas[0].agregar({4, QStringLiteral("AZUCAR"), 160.0});
    lineas[1].agregar({1, QStringLiteral("FRIJOL"), 80.0});
    docs.fijarCapitulo(QStringLiteral("n2"), std::move(lineas));
    return docs;
}

} // namespace

class TstImpresionReportes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the other tests and skips them if it fails. The services go in
    // first because dates and amounts are formatted through them; absent fonts stop the run, since
    // other fonts would change text widths and so the wrapping.
    void initTestCase()
    {
        InstalarServiciosRejilla();
        const QStringList faltan = FuentesReporteFaltantes();
        if (!faltan.isEmpty())
            QFAIL(qPrintable(QStringLiteral("Faltan las fuentes %1: instale fonts-liberation (scripts/install-deps)")
                                 .arg(faltan.join(QStringLiteral(", ")))));
    }

    void fechaLarga_data()
    {
        QTest::addColumn<QDate>("fecha");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("jueves") << QDate(2026, 12, 17) << "jueves, 17 de diciembre de 2026";
        // A one-digit day is expected without a leading zero.
        QTest::newRow("un digito") << QDate(2027, 1, 3) << "domingo, 3 de enero de 2027";
    }
    void fechaLarga()
    {
        QFETCH(QDate, fecha);
        QFETCH(QString, esperado);
        // The pattern has no page codes, so the 1, 1 are mere fillers.
        QCOMPARE(ResolverCodigosPagina(QStringLiteral("%D"), 1, 1, QDateTime(fecha, QTime(8, 0))), esperado);
    }

    void pdfDorado()
    {
        // The folder and the PDF in it are deleted when the test returns, so both readers must run
        // before that.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("factura.pdf"));
        GuardarReportePdf(PaginarReporte(disenoFactura(), filasFactura(), kMomento), pdf, QStringLiteral("Facturas"));

        // Done before the checks, which leave the function on failure, so the pages can be looked
        // at when the comparison fails.
        DejarPaginasParaMirar(pdf, QStringLiteral("factura"));

        // The words of each page, as the golden file has them (pages apart by
        // a form feed); the order within a page is the reader's guess, so it
        // is left out.
        QFile esperado(dirDorados() + QStringLiteral("/factura.txt"));
        QVERIFY(esperado.open(QIODevice::ReadOnly));
        // The final "-" makes pdftotext write to standard output instead of a file.
        const QString texto = CorrerPrograma(QStringLiteral("pdftotext"),
                                             {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // Both texts pass through here, so spacing and line breaks do not count, while words,
        // their repeats and their page do. For example, "Total  80.00\nFRIJOL\f" gives the single
        // page "80.00 FRIJOL Total". Pieces without words are dropped, such as the empty one after
        // the last form feed.
        const auto normalizar = [](const QString &t) {
            QStringList paginas;
            for (const QString &p : t.split(QLatin1Char('\f'))) {
                QStringList palabras = p.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
                palabras.sort();
                if (!palabras.isEmpty())
                    paginas << palabras.join(QLatin1Char(' '));
            }
            return paginas;
        };
        QCOMPARE(normalizar(texto), normalizar(QString::fromUtf8(esperado.readAll())));
    }
};

VELTRANO_PRUEBA(TstImpresionReportes)
#include "tst_impresionreportes.moc"
