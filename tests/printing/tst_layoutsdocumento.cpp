// The frame of the single-document layouts and the four sales layouts on both
// kinds of database: the company heading in its two modes, the logo, the
// start-up's steps and failures, each layout binding the columns of its
// command over seeded documents, the missing header, the lines' order, a
// document of two pages, the preview and the handlers by name, and each
// layout to PDF against its golden words (tests/data/layoutsdocumento/LEEME.md).
#include "common/sesion/empresa.h"
#include "common/sesion/entorno.h"
#include "common/sesion/sesion.h"
#include "platform/db/comandojerarquico.h"
#include "platform/error.h"
#include "platform/manejadores/manejadores.h"
#include "platform/report/paginacionreporte.h"
#include "platform/report/pintorreporte.h"
#include "printing/documentos/layoutdocumento.h"
#include "printing/documentos/marcodocumento.h"
#include "printing/instalarimpresion.h"
#include "printing/marco/frmvistareporte.h"

#include "capturas.h"
#include "dorados.h"
#include "filaprueba.h"
#include "registropruebas.h"
#include "sesionprueba.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The printing time handed to every layout built through ArmarLayoutDocumento here. Being fixed,
// it keeps the printed date and time the same on each run; 15:04:09 is printed as 03:04:09 p. m.
const QDateTime kMomentoLayouts(QDate(2026, 12, 17), QTime(15, 4, 9));

// VELTRANO_DIR_PRUEBAS has to be a string literal, since the compiler joins it to the literal next
// to it.
QString dirDoradosLayouts()
{
    return QStringLiteral(VELTRANO_DIR_PRUEBAS "/data/layoutsdocumento");
}

// The company the headings are checked against. The town of the address (MORELIA) and the place of
// issue (URUAPAN) differ, so a test can tell which of the two a box took.
Empresa empresaLayouts(bool encabezados)
{
    Empresa e;
    e.Empresa = QStringLiteral("COMERCIAL VELTRANO");
    e.Calle = QStringLiteral("AV. CAMELINAS");
    e.NoExterior = QStringLiteral("100");
    e.Municipio = QStringLiteral("MORELIA");
    e.Estado = QStringLiteral("MICHOACAN");
    e.Pais = QStringLiteral("MEXICO");
    e.CodigoPostal = QStringLiteral("58000");
    e.Email = QStringLiteral("ventas@veltrano.mx");
    e.ExpedidoEnLocalidad = QStringLiteral("URUAPAN");
    // This flag alone chooses between the two heading modes; the rest of the company is the same
    // in both.
    e.ImprimirEncabezados = encabezados;
    return e;
}

// A logo drawn the same on every run, as PNG bytes.
QByteArray logoLayouts()
{
    QImage imagen(120, 100, QImage::Format_RGB32);
    imagen.fill(Qt::white);
    QPainter p(&imagen);
    p.fillRect(10, 10, 100, 80, Qt::black);
    // The painter must be finished before the image is encoded below, so that everything drawn is
    // in it and no painter is still active on it.
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagen.save(&buffer, "PNG");
    return bytes;
}

// The catalogs the documents point to: customer 15, agent 3, a brand and a
// product line, product P100 with both and P200 with neither.
void catalogosLayouts(const BaseDatos &bd)
{
    InsertarFilaValida(bd, QStringLiteral("clientes"),
                       {{"numero", 15}, {"nombre", QStringLiteral("ABARROTES LA ESPERANZA")}});
    InsertarFilaValida(bd, QStringLiteral("agentes"), {{"numero", 3}, {"nombre", QStringLiteral("JUAN PEREZ")}});
    InsertarFilaValida(bd, QStringLiteral("marcas"), {{"numero", 1}, {"nombre", QStringLiteral("ACME")}});
    InsertarFilaValida(bd, QStringLiteral("lineas"), {{"numero", 2}, {"nombre", QStringLiteral("PINTURA")}});
    InsertarFilaValida(bd, QStringLiteral("productos"),
                       {{"codigo", QStringLiteral("P100")},
                        {"producto", QStringLiteral("MARTILLO")},
                        {"marca", 1},
                        {"linea", 2},
                        {"ubicacion", QStringLiteral("A-01")}});
    InsertarFilaValida(bd, QStringLiteral("productos"),
                       {{"codigo", QStringLiteral("P200")},
                        {"producto", QStringLiteral("CLAVO")},
                        {"marca", 98},
                        {"linea", 99},
                        {"ubicacion", QStringLiteral("")}});
}

// The table and key column of a sales layout's document.
struct TablaVentas
{
    QString tabla, columna;
};

// Both quotation layouts share one table. A name that is neither a quotation nor PrnVerPedidos1
// falls through to the delivery notes, so a layout of another kind needs its own case here. The
// lines live in the table of the same name followed by " detalles".
TablaVentas tablaDeLayout(const QString &layout)
{
    if (layout.startsWith(QLatin1String("PrnVerCotizaciones")))
        return {QStringLiteral("cotizaciones"), QStringLiteral("cotizacion")};
    if (layout == QLatin1String("PrnVerPedidos1"))
        return {QStringLiteral("pedidos"), QStringLiteral("pedido")};
    return {QStringLiteral("remisiones"), QStringLiteral("remision")};
}

// A stored status each document kind allows.
QString estadoLayouts(const QString &layout)
{
    // The cases follow those of tablaDeLayout and must be kept in step with them.
    if (layout.startsWith(QLatin1String("PrnVerCotizaciones")))
        return QStringLiteral("ALTA");
    return layout == QLatin1String("PrnVerPedidos1") ? QStringLiteral("POR SURTIR") : QStringLiteral("POR FACTURAR");
}

// A document of customer 15 and agent 3 with `lineas` lines, the first of
// P100 and the others of P200, items stored in the order given.
void documentoLayouts(const BaseDatos &bd, const QString &layout, const QString &clave, QList<int> items,
                      const QVariantMap &cambios = {})
{
    const TablaVentas t = tablaDeLayout(layout);
    // The amounts are fixed and are not worked out from the lines: 1234.50 plus 197.52 gives
    // 1432.02, while item 1 alone amounts to 3000.00. A total box that shows 1,432.02 therefore
    // took it from the header row.
    QVariantMap v{{t.columna, clave},
                  {"cliente", 15},
                  {"agente", 3},
                  {"plazo", 30},
                  {"referencia", QStringLiteral("REF 77")},
                  {"obs", QStringLiteral("ENTREGAR EN BODEGA")},
                  {"fecha", QDate(2026, 12, 17)},
                  {"status", estadoLayouts(layout)},
                  {"tipo", QStringLiteral("CONTADO")},
                  {"usuario", QStringLiteral("ADMINISTRADOR")},
                  {"descuento", 10.0},
                  {"subtotal", 1234.5},
                  {"iva", 197.52},
                  {"total", 1432.02}};
    // The order reference is a column given only to delivery notes. It is set before the caller's
    // changes are applied, so that camposVacios can blank it.
    if (t.tabla == QLatin1String("remisiones"))
        v.insert(QStringLiteral("pedido"), QStringLiteral("9-P"));
    // Applied last, because insert replaces the value of a key already there: {"agente", 44} takes
    // the place of agent 3, and an unknown key would be added as one more column.
    for (auto it = cambios.begin(); it != cambios.end(); ++it)
        v.insert(it.key(), it.value());
    InsertarFilaValida(bd, t.tabla, v);
    for (int item : items) {
        // P100 goes to item number 1, wherever it stands in the list. With {3, 1, 4, 2} the second
        // row stored is the hammer, and with {5} there is no P100 line at all. The other items
        // have quantity n at 10.00, so item 4 amounts to 40.00.
        const bool primero = item == 1;
        InsertarFilaValida(
            bd, t.tabla + QStringLiteral(" detalles"),
            {{t.columna, clave},
             {"item", item},
             {"codigo", primero ? QStringLiteral("P100") : QStringLiteral("P200")},
             {"descripcion", primero ? QStringLiteral("MARTILLO DE UÑA") : QStringLiteral("CLAVO %1").arg(item)},
             {"cantidad", primero ? 2.5 : double(item)},
             {"precio", primero ? 1200.0 : 10.0},
             {"importe", primero ? 3000.0 : 10.0 * item}});
    }
}

// Item numbers from 1 to cuantos, in order; zero gives an empty list and so a document without
// lines.
QList<int> itemsLayouts(int cuantos)
{
    QList<int> r;
    for (int i = 1; i <= cuantos; ++i)
        r << i;
    return r;
}

// The element a control printed on a page, counting pages from 0. Null means the control did not
// print there, which is different from an element whose text is empty; the tests rely on that
// difference.
const ElementoPagina *elementoLayouts(const DocumentoReporte &d, int pagina, const QString &control)
{
    return d.paginas.value(pagina).deControl(control);
}

// How many times the control prints over the whole document.
int vecesLayouts(const DocumentoReporte &d, const QString &control)
{
    int n = 0;
    for (const PaginaReporte &p : d.paginas) {
        // Names are compared without regard to case. An element with empty text counts too, as it
        // was still laid out.
        for (const ElementoPagina &e : p.elementos)
            n += e.control.compare(control, Qt::CaseInsensitive) == 0 ? 1 : 0;
    }
    return n;
}

} // namespace

// Each test stores its documents in the session's database, builds the pages through armar or the
// program's own entry points, and reads the elements by control name. Messages do not appear on
// screen: the session's scripted interface records them, and the tests count and read them through
// ui().
class TstLayoutsDocumento : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    std::unique_ptr<QTemporaryDir> m_dir;
    // The environment is given the address of this member, so the start-up can write to it;
    // logotipo() reads back the logo path left here.
    Carpetas m_carpetas;

    // Usable only between init and cleanup, as the session that owns the database is created and
    // destroyed there.
    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    // The heading is off unless asked for. The last value is the user text that the start-up puts
    // in Emitio, in place of the designed "E.R.:".
    EntornoLayoutDocumento entornoLayouts(bool encabezados = false)
    {
        return {bd(), empresaLayouts(encabezados), &m_carpetas, QStringLiteral("CAJA1\\ADMINISTRADOR")};
    }

    // Gives a reference and so has no way to say "not found": a wrong name stops the whole run
    // with qFatal instead of failing one test. Tests that alter a layout take a copy of it first.
    static const LayoutDocumento &layout(const QString &nombre)
    {
        const LayoutDocumento *l = BuscarLayoutDocumento(nombre);
        if (!l)
            qFatal("No existe el layout %s", qPrintable(nombre));
        return *l;
    }

    // Builds the pages without opening a preview, at the fixed time. The environment is a local
    // made for this call, but the folders it points to are the member's, so what the start-up
    // writes there remains after it.
    std::optional<DocumentoReporte> armar(const QString &nombre, const QString &clave, bool encabezados = false)
    {
        EntornoLayoutDocumento e = entornoLayouts(encabezados);
        return ArmarLayoutDocumento(layout(nombre), clave, e, kMomentoLayouts);
    }

    // The logo is read from the database, while the rest of the company comes in the environment's
    // Empresa; a test that wants the picture has to store it here as well as turn the heading on.
    void guardarLogo(const QVariant &bytes)
    {
        InsertarFilaValida(bd(), QStringLiteral("empresa"), {{"numero", 1}, {"logotipo", bytes}});
    }

    // The preview is modeless and the opening call hands back no pointer to it, so it is looked
    // for among the application's widgets. A preview already closed but not yet destroyed carries
    // the hidden attribute and is passed over; null means none is showing.
    static FrmVistaReporte *abierta(const QString &nombre)
    {
        for (QWidget *w : QApplication::allWidgets()) {
            auto *v = qobject_cast<FrmVistaReporte *>(w);
            if (v && v->nombre() == nombre && !v->testAttribute(Qt::WA_WState_Hidden))
                return v;
        }
        return nullptr;
    }

    static void cerrarVistas()
    {
        for (QWidget *w : QApplication::allWidgets()) {
            if (auto *v = qobject_cast<FrmVistaReporte *>(w))
                v->close();
        }
        // Lets the events posted by the closing run before the caller goes on.
        QApplication::processEvents();
    }

private Q_SLOTS:
    // QtTest calls this before every test and every data row, so each row starts with a new
    // session, a new folder and freshly seeded catalogs. The session must come first, as the
    // catalogs are stored in its database.
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        m_dir = std::make_unique<QTemporaryDir>();
        // Cleared for each row because logotipo() changes Tmp and the start-up fills in Logotipo;
        // a path left from the row before would upset the check on it.
        m_carpetas = Carpetas{};
        m_carpetas.Tmp = m_dir->filePath(QStringLiteral("Tmp"));
        // The logo is extracted into this folder, which has to exist; logotipo() makes the
        // extraction fail by naming one that does not.
        QDir().mkpath(m_carpetas.Tmp);
        catalogosLayouts(bd());
    }
    void cleanup()
    {
        // Runs even when a test stopped at a failed check. The previews are closed while the
        // session still exists, and none is left for the next test's abierta() to find.
        cerrarVistas();
        m_sesion.reset();
        m_dir.reset();
    }

    // The frame as designed: the page, the seven bands in their order and
    // heights, and the common controls at their places.
    void marco()
    {
        // Only the design is read here: no document is stored and the start-up has not run, so the
        // captions are those the layout is designed with.
        const DisenoReporte d = DisenoLayoutDocumento(layout(QStringLiteral("PrnVerCotizaciones1")));
        QCOMPARE(d.orientacion, OrientacionReporte::Vertical);
        QCOMPARE(d.ancho, 10800);
        QCOMPARE(d.margenIzquierdo, 720);
        QCOMPARE(d.margenDerecho, 720);
        QCOMPARE(d.margenSuperior, 720);
        QCOMPARE(d.margenInferior, 720);
        QStringList nombres;
        QList<int> altos;
        // Names and heights are gathered in step, so position n of one list belongs to position n
        // of the other. Sección2, of height 1110, is the page header whose room encabezados() adds
        // to or leaves out of its sums.
        for (const SeccionReporte *s : d.secciones()) {
            nombres << s->nombre;
            altos << s->alto;
        }
        QCOMPARE(nombres,
                 (QStringList{"Sección4", "Sección2", "Sección6", "Sección1", "Sección7", "Sección3", "Sección5"}));
        QCOMPARE(altos, (QList<int>{0, 1110, 2250, 250, 1755, 215, 0}));
        // The group footer is kept whole; dosPaginas() checks the effect, with the whole totals
        // block on one page.
        QVERIFY(d.grupos.at(0).pie.mantenerJunta);
        QCOMPARE(d.grupos.at(0).capitulo, QStringLiteral("n2"));
        // Gives a control's box as left, top, width and height, measured from its own band and not
        // from the page. FechaHora runs from 8100 for 2700 and so ends at 10800, exactly the width
        // of the layout.
        const auto caja = [&](const char *control) {
            const ControlReporte &c = const_cast<DisenoReporte &>(d).control(QString::fromUtf8(control));
            return QRect(c.izquierda, c.arriba, c.ancho, c.alto);
        };
        QCOMPARE(caja("Image1"), QRect(0, 0, 1050, 1035));
        QCOMPARE(caja("de"), QRect(1200, 15, 9480, 210));
        QCOMPARE(caja("dd"), QRect(1200, 315, 9480, 630));
        QCOMPARE(caja("Empresa"), QRect(0, 0, 7710, 225));
        QCOMPARE(caja("Agencia"), QRect(0, 250, 7710, 200));
        QCOMPARE(caja("Titulo"), QRect(7755, 150, 3030, 240));
        QCOMPARE(caja("Emitio"), QRect(0, 0, 4000, 210));
        QCOMPARE(caja("Pagina"), QRect(4943, 0, 915, 210));
        QCOMPARE(caja("FechaHora"), QRect(8100, 0, 2700, 210));
        // A copy that is not const, because control() and texto() are called on it.
        DisenoReporte m = d;
        QCOMPARE(m.control(QStringLiteral("Image1")).modoImagen, ModoImagen::Estirar);
        QCOMPARE(m.control(QStringLiteral("Línea1")).color, QColor(128, 128, 128));
        // The designed texts. The start-up replaces Emitio with the user, and laying out the pages
        // fills the marks of the other two: "Pag. %p/%P" becomes "Pag. 1/2" and "%d %T" the date
        // and time of printing.
        QCOMPARE(m.texto(QStringLiteral("Emitio")), QStringLiteral("E.R.:"));
        QCOMPARE(m.texto(QStringLiteral("Pagina")), QStringLiteral("Pag. %p/%P"));
        QCOMPARE(m.texto(QStringLiteral("FechaHora")), QStringLiteral("%d %T"));
        QCOMPARE(m.texto(QStringLiteral("Titulo")), QStringLiteral("C O T I Z A C I O N"));
        QCOMPARE(m.control(QStringLiteral("Titulo")).fuente, QStringLiteral("MS Sans Serif"));
        QVERIFY(m.control(QStringLiteral("Titulo")).negrita);
        // Each control of the detail band must read from the lines' chapter, the same one the
        // group is on, and not from the header row.
        for (const ControlReporte &c : d.detalle.controles)
            QCOMPARE(c.capitulo, QStringLiteral("n2"));
    }

    // Heading on: the trade name and three address lines at the top of every
    // page, the labels of the header block hidden. Off: no page header and
    // no room for it; the trade name and the place of issue once, at the top
    // of the header block.
    void encabezados_data()
    {
        QTest::addColumn<bool>("encabezados");
        QTest::addColumn<QString>("correo");
        QTest::newRow("encendido") << true << QStringLiteral("ventas@veltrano.mx");
        // Without an e-mail the third address line is empty, yet the line break before it stays:
        // the expected text still ends in \r.
        QTest::newRow("encendido sin correo") << true << QString();
        QTest::newRow("apagado") << false << QStringLiteral("ventas@veltrano.mx");
    }
    void encabezados()
    {
        QFETCH(bool, encabezados);
        QFETCH(QString, correo);
        // Seventy lines fill two pages with the heading on as well as off, so both modes can be
        // checked on a second page.
        documentoLayouts(bd(), QStringLiteral("PrnVerPedidos1"), QStringLiteral("1-A"), itemsLayouts(70));
        EntornoLayoutDocumento e = entornoLayouts(encabezados);
        // Set on the environment after it is made, since empresaLayouts always gives the company
        // an address.
        e.empresa.Email = correo;
        const std::optional<DocumentoReporte> d = ArmarLayoutDocumento(layout(QStringLiteral("PrnVerPedidos1")),
                                                                       QStringLiteral("1-A"), e, kMomentoLayouts);
        QVERIFY(d);
        QCOMPARE(d->paginas.size(), 2);
        QCOMPARE(ui().mostrados().size(), 0);
        if (encabezados) {
            for (int p = 0; p < 2; ++p) {
                QCOMPARE(elementoLayouts(*d, p, QStringLiteral("de"))->texto, QStringLiteral("COMERCIAL VELTRANO"));
                QCOMPARE(elementoLayouts(*d, p, QStringLiteral("dd"))->texto,
                         QStringLiteral("AV. CAMELINAS 100\rMORELIA MICHOACAN, MEXICO CP: 58000\r") + correo);
            }
            QCOMPARE(vecesLayouts(*d, QStringLiteral("Empresa")), 0);
            QCOMPARE(vecesLayouts(*d, QStringLiteral("Agencia")), 0);
            // The top margin, the page header and the box's place in its band: 720 + 1110 + 150 =
            // 1980.
            QCOMPARE(elementoLayouts(*d, 0, QStringLiteral("Titulo"))->rect.top(), 720 + 1110 + 150);
        } else {
            QCOMPARE(vecesLayouts(*d, QStringLiteral("de")), 0);
            QCOMPARE(vecesLayouts(*d, QStringLiteral("dd")), 0);
            QCOMPARE(vecesLayouts(*d, QStringLiteral("Image1")), 0);
            QCOMPARE(vecesLayouts(*d, QStringLiteral("Empresa")), 1);
            QCOMPARE(elementoLayouts(*d, 0, QStringLiteral("Empresa"))->texto, QStringLiteral("COMERCIAL VELTRANO"));
            QCOMPARE(elementoLayouts(*d, 0, QStringLiteral("Agencia"))->texto, QStringLiteral("URUAPAN"));
            // With no page header the 1110 drops out and the title rises to 720 + 150 = 870.
            QCOMPARE(elementoLayouts(*d, 0, QStringLiteral("Titulo"))->rect.top(), 720 + 150);
            // The second page's first line right under the top margin.
            QCOMPARE(d->paginas.at(1).elementos.first().rect.top(), 720);
        }
    }

    // The logo, heading on: the company's logo stretched into Image1; none
    // without a logo; the extraction failing says so and leaves the picture
    // empty, and the start-up goes on. Heading off never extracts it.
    void logotipo_data()
    {
        // The first three columns set up the case and the last one is the result. A picture is
        // expected in one combination only: heading on, a logo stored and the extraction working.
        QTest::addColumn<bool>("encabezados");
        QTest::addColumn<bool>("conLogo");
        QTest::addColumn<bool>("falla");
        QTest::addColumn<bool>("imagen");
        QTest::newRow("logotipo") << true << true << false << true;
        QTest::newRow("sin logotipo") << true << false << false << false;
        QTest::newRow("la extraccion falla") << true << true << true << false;
        QTest::newRow("encabezados apagados") << false << true << false << false;
    }
    void logotipo()
    {
        QFETCH(bool, encabezados);
        QFETCH(bool, conLogo);
        QFETCH(bool, falla);
        QFETCH(bool, imagen);
        // The absence of a logo is stored as a null of type byte array, not as an empty array of
        // bytes.
        guardarLogo(conLogo ? QVariant(logoLayouts()) : QVariant(QMetaType(QMetaType::QByteArray)));
        // This folder is never created, so the logo's file cannot be written and the extraction
        // fails. It has to be set before the environment is used below.
        if (falla)
            m_carpetas.Tmp = m_dir->filePath(QStringLiteral("no/existe"));
        documentoLayouts(bd(), QStringLiteral("PrnVerRemisiones1"), QStringLiteral("1-A"), {1});
        const LayoutDocumento &l = layout(QStringLiteral("PrnVerRemisiones1"));
        EntornoLayoutDocumento e = entornoLayouts(encabezados);
        DisenoReporte d = DisenoLayoutDocumento(l);
        // The start-up is run by itself on a design of the test's own, without rows, so that what
        // it sets can be read before any page is laid out.
        IniciarLayoutDocumento(d, FilasReporte(), l, e);
        QCOMPARE(!d.control(QStringLiteral("Image1")).imagen.isNull(), imagen);
        QCOMPARE(d.control(QStringLiteral("Image1")).modoImagen, ModoImagen::Estirar);
        // Emitio is set after the picture, so finding the user here in the failing row shows that
        // the start-up went on.
        QCOMPARE(d.texto(QStringLiteral("Emitio")), QStringLiteral("CAJA1\\ADMINISTRADOR"));
        // The logo path is filled in whenever the heading is on, even when there is no logo or it
        // could not be written. An empty path thus means only that the extraction was not tried.
        QCOMPARE(m_carpetas.Logotipo.isEmpty(), !encabezados);
        if (falla) {
            QCOMPARE(ui().mostrados().size(), 1);
            QCOMPARE(ui().ultimo().icono, Icono::Critico);
            QVERIFY(ui().ultimo().texto.contains(QStringLiteral("No se pudo escribir el archivo")));
        } else {
            QCOMPARE(ui().mostrados().size(), 0);
        }
        // Only the row that expects a picture goes on to the pages. Image1 stands at 0, 0 in the
        // page header, so on the page it begins at the margins, 720 and 720. The 120 by 100 logo
        // is stretched over the full 1050 by 1035, and the picture's own rectangle is measured
        // from the box.
        if (imagen) {
            const std::optional<DocumentoReporte> doc = armar(QStringLiteral("PrnVerRemisiones1"),
                                                              QStringLiteral("1-A"), true);
            QVERIFY(doc);
            const ElementoPagina *e1 = elementoLayouts(*doc, 0, QStringLiteral("Image1"));
            QVERIFY(e1 && !e1->imagen.isNull());
            QCOMPARE(e1->rect, QRect(720, 720, 1050, 1035));
            QCOMPARE(e1->rectImagen, QRect(0, 0, 1050, 1035));
        }
    }

    // A failing step is shown and ends the start-up there: what it set stays
    // (the heading), what follows it (Emitio) keeps its design, and the
    // pages are still laid out.
    void pasoQueFalla()
    {
        documentoLayouts(bd(), QStringLiteral("PrnVerCotizaciones1"), QStringLiteral("1-A"), {1});
        // A copy, so that the step replaced below does not reach the family's own layout, which
        // the other tests use.
        LayoutDocumento l = layout(QStringLiteral("PrnVerCotizaciones1"));
        // This step runs after the heading is set and before Emitio is, which is why the two
        // checks at the end tell how far the start-up got.
        l.adiciones = [](DisenoReporte &, const FilasReporte &, const Empresa &) {
            throw ErrorVeltrano(QStringLiteral("Falla de prueba"), 91);
        };
        EntornoLayoutDocumento e = entornoLayouts(false);
        const std::optional<DocumentoReporte> d = ArmarLayoutDocumento(l, QStringLiteral("1-A"), e, kMomentoLayouts);
        QVERIFY(d);
        QCOMPARE(ui().mostrados().size(), 1);
        QVERIFY(ui().ultimo().texto.contains(QStringLiteral("Falla de prueba")));
        QCOMPARE(elementoLayouts(*d, 0, QStringLiteral("Empresa"))->texto, QStringLiteral("COMERCIAL VELTRANO"));
        QCOMPARE(elementoLayouts(*d, 0, QStringLiteral("Emitio"))->texto, QStringLiteral("E.R.:"));
    }

    // Every named column of each layout's command lands in its box, and
    // only the boxes the layout has print.
    void columnas_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QVariantMap>("esperado");
        QTest::addColumn<QStringList>("ausentes");
        // The texts the four layouts share, as printed and not as stored: 1234.5 becomes
        // "1,234.50". The customer's text ends in a space after the bracket, and the comparison is
        // exact. Titulo is only a placeholder, replaced in each row.
        const QVariantMap comunes{{"Titulo", ""},
                                  {"NombreCliente", "ABARROTES LA ESPERANZA ( 15 ) "},
                                  {"Fecha", "17 dic 2026"},
                                  {"Referencia", "REF 77"},
                                  {"Obs", "ENTREGAR EN BODEGA"},
                                  {"Tipo", "CONTADO"},
                                  {"Descuento", "10.00"},
                                  {"SubTotal", "1,234.50"},
                                  {"Iva", "197.52"},
                                  {"Total", "1,432.02"},
                                  {"Usuario", "ADMINISTRADOR"},
                                  {"Cantidad", "2.50"},
                                  {"Descripcion", "MARTILLO DE UÑA"},
                                  {"Marca", "ACME"},
                                  {"Linea", "PINTURA"},
                                  {"Ubicacion", "A-01"},
                                  {"Precio", "1,200.00"},
                                  {"Importe", "3,000.00"}};
        // Starts from a copy of the shared texts and lets the row's own replace or add to them, so
        // the shared map is the same for each row.
        const auto con = [&](const QVariantMap &mas) {
            QVariantMap r = comunes;
            for (auto it = mas.begin(); it != mas.end(); ++it)
                r.insert(it.key(), it.value());
            return r;
        };
        QTest::newRow("PrnVerCotizaciones1")
            << QStringLiteral("PrnVerCotizaciones1")
            << con({{"Titulo", "C O T I Z A C I O N"},
                    {"eFolio", "Cotización:"},
                    {"Folio", "1-A"},
                    {"NombreAgente", "JUAN PEREZ"},
                    {"Plazo", "30"},
                    {"eFirma1", "Realizó Cotización"}})
            << QStringList{"Codigo", "hCodigo", "Pedido", "ePedido", "eFirma2", "Firma2"};
        QTest::newRow("PrnVerCotizaciones2") << QStringLiteral("PrnVerCotizaciones2")
                                             << con({{"Titulo", "C O T I Z A C I O N"},
                                                     {"eFolio", "Cotización:"},
                                                     {"Folio", "1-A"},
                                                     {"NombreAgente", "JUAN PEREZ"},
                                                     {"Plazo", "30"},
                                                     {"Codigo", "P100"},
                                                     {"eFirma1", "Realizó Cotización"}})
                                             << QStringList{"Pedido", "ePedido", "eFirma2", "Firma2"};
        QTest::newRow("PrnVerPedidos1") << QStringLiteral("PrnVerPedidos1")
                                        << con({{"Titulo", "P E D I D O"},
                                                {"eFolio", "Pedido:"},
                                                {"Folio", "1-A"},
                                                {"Codigo", "P100"},
                                                {"eFirma1", "Solicitó Mercancia"},
                                                {"eFirma2", "Recibió Mercancia"}})
                                        << QStringList{"NombreAgente", "eAgente", "Plazo",  "ePlazo",
                                                       "eDias",        "Pedido",  "ePedido"};
        QTest::newRow("PrnVerRemisiones1") << QStringLiteral("PrnVerRemisiones1")
                                           << con({{"Titulo", "R E M I S I O N"},
                                                   {"eFolio", "Remisión:"},
                                                   {"Folio", "1-A"},
                                                   {"NombreAgente", "JUAN PEREZ"},
                                                   {"Plazo", "30"},
                                                   {"Pedido", "9-P"},
                                                   {"Codigo", "P100"},
                                                   {"eFirma1", "Entregó Mercancia"},
                                                   {"eFirma2", "Recibió Mercancia"}})
                                           << QStringList{};
    }
    void columnas()
    {
        QFETCH(QString, nombre);
        QFETCH(QVariantMap, esperado);
        QFETCH(QStringList, ausentes);
        // The texts expected are those of item 1, whose controls are the first of their names on
        // the page. Item 2, of P200, is there for the check on missing brands at the end.
        documentoLayouts(bd(), nombre, QStringLiteral("1-A"), {1, 2});
        const std::optional<DocumentoReporte> d = armar(nombre, QStringLiteral("1-A"));
        QVERIFY(d);
        QCOMPARE(ui().mostrados().size(), 0);
        QCOMPARE(d->paginas.size(), 1);
        // The status differs by document kind, so it is taken from the same function that chose
        // the one stored.
        esperado.insert(QStringLiteral("Status"), estadoLayouts(nombre));
        for (auto it = esperado.begin(); it != esperado.end(); ++it) {
            // The element is checked before its text, so a control that did not print fails under
            // its own name instead of through a null pointer.
            const ElementoPagina *e = elementoLayouts(*d, 0, it.key());
            QVERIFY2(e, qPrintable(it.key()));
            QCOMPARE(e->texto, it.value().toString());
        }
        for (const QString &a : ausentes)
            QVERIFY2(!elementoLayouts(*d, 0, a), qPrintable(a));
        // The product without brand, line or location prints the rest of its line.
        QStringList marcas, descripciones;
        // An empty brand must still give an element. Were the box skipped, the list would hold
        // only "ACME" and the comparison would fail.
        for (const ElementoPagina &e : d->paginas.at(0).elementos) {
            if (e.control == QLatin1String("Marca"))
                marcas << e.texto;
            if (e.control == QLatin1String("Descripcion"))
                descripciones << e.texto;
        }
        QCOMPARE(marcas, (QStringList{"ACME", ""}));
        QCOMPARE(descripciones, (QStringList{"MARTILLO DE UÑA", "CLAVO 2"}));
    }

    // The quotation and order commands: the header and its lines as two
    // statements with the key bound, one form for both kinds. An agent that
    // is gone leaves the agent's name empty; a line whose product is gone
    // keeps its place with no brand, line or location; a key holding a quote
    // is only a value; another document's lines stay out.
    void filasDelComando_data()
    {
        // conAgente tells whether the command has an agent's name column at all: the order's
        // command does not, which is not the same as having it empty.
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("conAgente");
        QTest::newRow("PrnVerCotizaciones1") << QStringLiteral("PrnVerCotizaciones1") << true;
        QTest::newRow("PrnVerCotizaciones2") << QStringLiteral("PrnVerCotizaciones2") << true;
        QTest::newRow("PrnVerPedidos1") << QStringLiteral("PrnVerPedidos1") << false;
    }
    void filasDelComando()
    {
        QFETCH(QString, nombre);
        QFETCH(bool, conAgente);
        const QString clave = QStringLiteral("1'-A");
        // Stored out of order and with agent 44, who is not in the catalog. The row must come back
        // all the same, only without the agent's name.
        documentoLayouts(bd(), nombre, clave, {3, 1, 2}, {{"agente", 44}});
        documentoLayouts(bd(), nombre, QStringLiteral("2-A"), {1});
        const TablaVentas t = tablaDeLayout(nombre);
        bd().ejecutar(QStringLiteral("update [%1 detalles] set codigo = 'SIN-PRODUCTO' where %2 = ? and item = 3")
                          .arg(t.tabla, t.columna),
                      {clave});
        const ComandoJerarquico c = layout(nombre).comando(clave);
        QCOMPARE(c.formaAccess, c.formaSqlServer);
        QCOMPARE(c.capitulos.size(), 1);
        QCOMPARE(c.capitulos.at(0).formaAccess, c.capitulos.at(0).formaSqlServer);
        // The key must travel among the values alone. Were it written into the text, its quote
        // would end the string early; the lines' statement gets the same bound value.
        QVERIFY(!c.formaAccess.contains(QLatin1String("1'-A")));
        QCOMPARE(c.valores, QVariantList{clave});
        QCOMPARE(c.capitulos.at(0).valores, QVariantList{clave});
        const ConjuntoJerarquico r = LeerComandoJerarquico(bd(), c);
        QCOMPARE(int(r.filas.size()), 1);
        // Reads a cell by column name. A column that is not there gives a visible text instead of
        // an empty value, so a missing nombreagente cannot pass for an agent without a name.
        const auto valor = [](const ConjuntoJerarquico &conjunto, int fila, const QString &columna) {
            const int i = int(conjunto.columnas.indexOf(columna));
            return i < 0 ? QVariant(QStringLiteral("<sin columna>")) : conjunto.filas.at(fila).at(i);
        };
        QCOMPARE(valor(r, 0, t.columna).toString(), clave);
        QCOMPARE(valor(r, 0, QStringLiteral("nombrecliente")).toString(),
                 QStringLiteral("ABARROTES LA ESPERANZA ( 15 ) "));
        QCOMPARE(r.columnas.contains(QStringLiteral("nombreagente")), conAgente);
        if (conAgente)
            QVERIFY(valor(r, 0, QStringLiteral("nombreagente")).toString().isEmpty());
        QCOMPARE(r.capitulos.size(), 1);
        // Chapter 0 holds the lines, and its child 0 the set that belongs to the first, and here
        // only, header row.
        const ConjuntoJerarquico &lineas = r.capitulos.at(0).hijos.at(0);
        QStringList filas;
        for (int f = 0; f < int(lineas.filas.size()); ++f)
            filas << QStringLiteral("%1|%2|%3|%4|%5")
                         .arg(valor(lineas, f, QStringLiteral("item")).toInt())
                         .arg(valor(lineas, f, QStringLiteral("codigo")).toString(),
                              valor(lineas, f, QStringLiteral("marca")).toString(),
                              valor(lineas, f, QStringLiteral("linea")).toString(),
                              valor(lineas, f, QStringLiteral("ubicacion")).toString());
        QCOMPARE(filas, (QStringList{"1|P100|ACME|PINTURA|A-01", "2|P200|||", "3|SIN-PRODUCTO|||"}));
    }

    // Without an agent the agent box is empty; a delivery note without an
    // order reference prints an empty box after "Pedido:"; a cancelled
    // document prints its stored status.
    void camposVacios()
    {
        // Agent 44 is not in the catalog, and the order reference is blanked over the default one
        // that documentoLayouts gives a delivery note.
        documentoLayouts(bd(), QStringLiteral("PrnVerRemisiones1"), QStringLiteral("1-A"), {1},
                         {{"agente", 44}, {"pedido", QString()}, {"status", QStringLiteral("BAJA")}});
        const std::optional<DocumentoReporte> d = armar(QStringLiteral("PrnVerRemisiones1"), QStringLiteral("1-A"));
        QVERIFY(d);
        QCOMPARE(elementoLayouts(*d, 0, QStringLiteral("eAgente"))->texto, QStringLiteral("Agente:"));
        // The box is still laid out, with empty text beside its label; a box left out would have
        // no element to read.
        QCOMPARE(elementoLayouts(*d, 0, QStringLiteral("NombreAgente"))->texto, QString());
        QCOMPARE(elementoLayouts(*d, 0, QStringLiteral("Pedido"))->texto, QString());
        QCOMPARE(elementoLayouts(*d, 0, QStringLiteral("Status"))->texto, QStringLiteral("BAJA"));
    }

    // A long observation grows downwards and pushes the column headings
    // down, except in the quotation with codes, whose box cuts it at its
    // height.
    void observacionLarga_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("crece");
        QTest::newRow("PrnVerCotizaciones1") << QStringLiteral("PrnVerCotizaciones1") << true;
        QTest::newRow("PrnVerCotizaciones2") << QStringLiteral("PrnVerCotizaciones2") << false;
        QTest::newRow("PrnVerPedidos1") << QStringLiteral("PrnVerPedidos1") << true;
        QTest::newRow("PrnVerRemisiones1") << QStringLiteral("PrnVerRemisiones1") << true;
    }
    void observacionLarga()
    {
        QFETCH(QString, nombre);
        QFETCH(bool, crece);
        // Seven times 32 characters, less the final space, makes 223, too long for a single line
        // of the box.
        const QString larga = QStringLiteral("ENTREGAR EN LA BODEGA DEL FONDO ").repeated(7).trimmed();
        documentoLayouts(bd(), nombre, QStringLiteral("1-A"), {1});
        documentoLayouts(bd(), nombre, QStringLiteral("2-A"), {1}, {{"obs", larga}});
        // The same layout is built with the short observation and with the long one, and the two
        // are compared, so the test holds no fixed heights.
        const std::optional<DocumentoReporte> corta = armar(nombre, QStringLiteral("1-A"));
        const std::optional<DocumentoReporte> d = armar(nombre, QStringLiteral("2-A"));
        QVERIFY(corta && d);
        const ElementoPagina *obs = elementoLayouts(*d, 0, QStringLiteral("Obs"));
        const int alto = elementoLayouts(*corta, 0, QStringLiteral("Obs"))->rect.height();
        // Compared with the expected answer, so it checks both ways: for PrnVerCotizaciones2
        // neither the box nor the headings below it may move.
        QCOMPARE(obs->rect.height() > alto, crece);
        const int antes = elementoLayouts(*corta, 0, QStringLiteral("hCantidad"))->rect.top();
        const int despues = elementoLayouts(*d, 0, QStringLiteral("hCantidad"))->rect.top();
        QCOMPARE(despues > antes, crece);
    }

    // A document whose customer is gone, a key that is not there, and a
    // command the database refuses: the no-rows message (after the error
    // for the refused one), and no preview.
    void sinEncabezado_data()
    {
        // The number of messages tells the cases apart: a query without rows gives only the
        // notice, while a refused one gives the database's error and then the notice.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<int>("mensajes");
        QTest::newRow("cliente inexistente") << QStringLiteral("cliente") << 1;
        QTest::newRow("clave inexistente") << QStringLiteral("clave") << 1;
        QTest::newRow("comando rechazado") << QStringLiteral("rechazo") << 2;
    }
    void sinEncabezado()
    {
        QFETCH(QString, caso);
        QFETCH(int, mensajes);
        // Customer 999 is not in the catalog. The document and its line are stored, but the
        // command yields no header row, and that counts as no document.
        documentoLayouts(bd(), QStringLiteral("PrnVerCotizaciones1"), QStringLiteral("1-A"), {1},
                         {{"cliente", caso == QLatin1String("cliente") ? 999 : 15}});
        LayoutDocumento l = layout(QStringLiteral("PrnVerCotizaciones1"));
        // Replaces the command, in this test's copy of the layout, with one over a table that does
        // not exist. It is still well formed and has its value bound, so the refusal comes from
        // the database.
        if (caso == QLatin1String("rechazo"))
            l.comando = [](const QString &clave) {
                return ComandoJerarquico(QStringLiteral("select * from no_existe where clave = ?"), {clave});
            };
        EntornoLayoutDocumento e = entornoLayouts();
        const QString clave = caso == QLatin1String("clave") ? QStringLiteral("2-A") : QStringLiteral("1-A");
        QVERIFY(!AbrirLayoutDocumento(l, clave, e));
        QVERIFY(!abierta(QStringLiteral("PrnVerCotizaciones1")));
        QCOMPARE(ui().mostrados().size(), mensajes);
        QCOMPARE(ui().ultimo().texto, QStringLiteral("No existen registros en la base de datos"));
        QCOMPARE(ui().ultimo().icono, Icono::Exclamacion);
        QCOMPARE(ui().ultimo().titulo, QStringLiteral("Veltrano"));
        // With two messages the error has to be the first one, as the notice was already checked
        // to be the last.
        if (mensajes == 2)
            QCOMPARE(ui().mostrados().first().icono, Icono::Critico);
    }

    // The lines print in their order, whatever order they were stored in;
    // the key travels bound (an apostrophe is part of it).
    void ordenDeLineas()
    {
        const QString clave = QStringLiteral("1-O'A");
        documentoLayouts(bd(), QStringLiteral("PrnVerCotizaciones2"), clave, {3, 1, 4, 2});
        // A line of another document: if the command did not filter by key, "CLAVO 5" would show
        // up in the list below.
        documentoLayouts(bd(), QStringLiteral("PrnVerCotizaciones2"), QStringLiteral("2-A"), {5});
        const std::optional<DocumentoReporte> d = armar(QStringLiteral("PrnVerCotizaciones2"), clave);
        QVERIFY(d);
        QStringList descripciones;
        // The elements are taken in the order the page holds them, which is the order the lines
        // were printed in.
        for (const ElementoPagina &e : d->paginas.at(0).elementos) {
            if (e.control == QLatin1String("Descripcion"))
                descripciones << e.texto;
        }
        QCOMPARE(descripciones, (QStringList{"MARTILLO DE UÑA", "CLAVO 2", "CLAVO 3", "CLAVO 4"}));
        QCOMPARE(elementoLayouts(*d, 0, QStringLiteral("Folio"))->texto, clave);
    }

    // Two pages: the page header and footer on both, the header block on
    // the first only, the totals block once, whole, after the last line.
    void dosPaginas()
    {
        // Sixty lines with the heading on make two pages, with enough room on the second for the
        // whole totals block.
        documentoLayouts(bd(), QStringLiteral("PrnVerRemisiones1"), QStringLiteral("1-A"), itemsLayouts(60));
        const std::optional<DocumentoReporte> d = armar(QStringLiteral("PrnVerRemisiones1"), QStringLiteral("1-A"),
                                                        true);
        QVERIFY(d);
        QCOMPARE(d->paginas.size(), 2);
        QCOMPARE(elementoLayouts(*d, 0, QStringLiteral("Pagina"))->texto, QStringLiteral("Pag. 1/2"));
        QCOMPARE(elementoLayouts(*d, 1, QStringLiteral("Pagina"))->texto, QStringLiteral("Pag. 2/2"));
        QCOMPARE(elementoLayouts(*d, 1, QStringLiteral("FechaHora"))->texto,
                 QStringLiteral("17/12/2026 03:04:09 p. m."));
        for (int p = 0; p < 2; ++p) {
            QVERIFY(elementoLayouts(*d, p, QStringLiteral("de")));
            QCOMPARE(elementoLayouts(*d, p, QStringLiteral("Emitio"))->texto, QStringLiteral("CAJA1\\ADMINISTRADOR"));
        }
        QCOMPARE(vecesLayouts(*d, QStringLiteral("Titulo")), 1);
        QVERIFY(elementoLayouts(*d, 0, QStringLiteral("Titulo")));
        // Printing once in the document and being found on the second page together mean that no
        // part of the block stayed behind on the first.
        for (const char *c : {"Línea2", "MarcoTotales", "Descuento", "Total", "eFirma1", "eFirma2", "Usuario"}) {
            QCOMPARE(vecesLayouts(*d, QString::fromUtf8(c)), 1);
            QVERIFY2(elementoLayouts(*d, 1, QString::fromUtf8(c)), c);
        }
        QCOMPARE(vecesLayouts(*d, QStringLiteral("Descripcion")), 60);
        // The totals below the last line and above the page footer.
        int ultimaLinea = 0;
        // The lowest edge of the lines on the second page, found over all of them so as not to
        // depend on the order of the elements.
        for (const ElementoPagina &e : d->paginas.at(1).elementos) {
            if (e.control == QLatin1String("Descripcion"))
                ultimaLinea = std::max(ultimaLinea, e.rect.bottom());
        }
        QVERIFY(elementoLayouts(*d, 1, QStringLiteral("Línea2"))->rect.top() > ultimaLinea);
        // Usuario belongs to the totals block and Emitio to the page footer, so the block must end
        // before the footer begins.
        QVERIFY(elementoLayouts(*d, 1, QStringLiteral("Usuario"))->rect.bottom()
                < elementoLayouts(*d, 1, QStringLiteral("Emitio"))->rect.top());
    }

    // Each layout under its name, as the program installs them: the handler
    // opens the document it is handed, with the session's company and user,
    // in a maximised, modeless preview captioned as the layout says.
    void manejadoresPorNombre_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("caption");
        QTest::newRow("PrnVerCotizaciones1") << QStringLiteral("PrnVerCotizaciones1") << QStringLiteral("Cotizaciones");
        QTest::newRow("PrnVerCotizaciones2") << QStringLiteral("PrnVerCotizaciones2") << QStringLiteral("Cotizaciones");
        QTest::newRow("PrnVerPedidos1") << QStringLiteral("PrnVerPedidos1") << QStringLiteral("Pedidos");
        QTest::newRow("PrnVerRemisiones1") << QStringLiteral("PrnVerRemisiones1") << QStringLiteral("Remisiones");
    }
    void manejadoresPorNombre()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, caption);
        // Registers the handlers; without it the lookup by name further down would have nothing to
        // call.
        InstalarImpresion();
        // The handler receives only the document's key. Company, folders and user come from this
        // shared environment, so they have to be set before the call. CAJA2 and VENTAS differ from
        // the user the other tests pass, so Emitio shows that the session's was used.
        Entorno &sesion = entorno();
        sesion.empresa = empresaLayouts(true);
        sesion.carpetas = m_carpetas;
        sesion.sesion.Equipo = QStringLiteral("CAJA2");
        sesion.sesion.Usuario = QStringLiteral("VENTAS");
        guardarLogo(logoLayouts());
        documentoLayouts(bd(), nombre, QStringLiteral("7-B"), {1});
        // Goes by the layout's name, as the program does, and must report that a handler took the
        // call.
        QVERIFY(LlamarManejador(manejadores().reportes, nombre, QStringLiteral("7-B")));
        FrmVistaReporte *vista = abierta(nombre);
        QVERIFY(vista);
        QCOMPARE(vista->windowTitle(), caption);
        QVERIFY(vista->isMaximized());
        QCOMPARE(vista->windowModality(), Qt::NonModal);
        const PaginaReporte &pagina = vista->documento().paginas.at(0);
        QCOMPARE(pagina.deControl(QStringLiteral("Folio"))->texto, QStringLiteral("7-B"));
        QCOMPARE(pagina.deControl(QStringLiteral("de"))->texto, QStringLiteral("COMERCIAL VELTRANO"));
        QCOMPARE(pagina.deControl(QStringLiteral("Emitio"))->texto, QStringLiteral("CAJA2\\VENTAS"));
        // The picture shows that the handler also extracted the logo, into the folder given
        // through the shared environment.
        QVERIFY(!pagina.deControl(QStringLiteral("Image1"))->imagen.isNull());
        QCOMPARE(ui().mostrados().size(), 0);
    }

    // Each layout to PDF over the same document (the delivery note over two
    // pages): its words line by line as the golden text gives them, and its
    // pages as pictures within a tolerance.
    void pdfDorados_data()
    {
        // Fifty-five lines take the delivery note to a second page; the others have three.
        // PrnVerCotizaciones2 is the one row with the heading off, so that mode has a golden text
        // too.
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<int>("lineas");
        QTest::addColumn<bool>("encabezados");
        QTest::newRow("PrnVerCotizaciones1") << QStringLiteral("PrnVerCotizaciones1") << 3 << true;
        QTest::newRow("PrnVerCotizaciones2") << QStringLiteral("PrnVerCotizaciones2") << 3 << false;
        QTest::newRow("PrnVerPedidos1") << QStringLiteral("PrnVerPedidos1") << 3 << true;
        QTest::newRow("PrnVerRemisiones1") << QStringLiteral("PrnVerRemisiones1") << 55 << true;
    }
    void pdfDorados()
    {
        QFETCH(QString, nombre);
        QFETCH(int, lineas);
        QFETCH(bool, encabezados);
        guardarLogo(logoLayouts());
        documentoLayouts(bd(), nombre, QStringLiteral("1-A"), itemsLayouts(lineas));
        const std::optional<DocumentoReporte> d = armar(nombre, QStringLiteral("1-A"), encabezados);
        QVERIFY(d);
        // Removed with its contents when the slot ends, so the PDF must be compared before then.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("layout.pdf"));
        GuardarReportePdf(*d, pdf, layout(nombre).caption);
        // The golden text is found by the layout's name, so a new row needs a file of that name in
        // the folder.
        CompararLineasDoradas(pdf, dirDoradosLayouts() + QLatin1Char('/') + nombre + QStringLiteral(".txt"));
        DejarPaginasParaMirar(pdf, nombre);
    }

    // Compares nothing with a golden text: it opens the delivery note in its preview and saves a
    // picture of the window to be looked at.
    void imagenesParaMirar()
    {
        SOLO_IMAGENES_PARA_MIRAR();
        guardarLogo(logoLayouts());
        documentoLayouts(bd(), QStringLiteral("PrnVerRemisiones1"), QStringLiteral("1-A"), itemsLayouts(55));
        EntornoLayoutDocumento e = entornoLayouts(true);
        QVERIFY(AbrirLayoutDocumento(layout(QStringLiteral("PrnVerRemisiones1")), QStringLiteral("1-A"), e));
        FrmVistaReporte *vista = abierta(QStringLiteral("PrnVerRemisiones1"));
        QVERIFY(vista);
        // The preview opens maximised, so it is put back to normal first for the size set next to
        // take effect.
        vista->showNormal();
        vista->resize(1024, 768);
        // Lets the window lay itself out at the new size before it is captured.
        QApplication::processEvents();
        vista->grab().save(CarpetaCapturas() + QStringLiteral("/vistaprevia_remision.png"));
    }
};

VELTRANO_PRUEBA(TstLayoutsDocumento)
#include "tst_layoutsdocumento.moc"
