// The layouts written as tables, laid out over rows held in memory: the
// shared frame (company label, title growing or cut, headings, page footer,
// widths), the group and report sums, a parent's balance added once per
// group, the totals line, and the bucket headings handed over by the run.
#include "platform/error.h"
#include "platform/grid/serviciosrejilla.h"
#include "platform/report/paginacionreporte.h"
#include "printing/marco/inicioreporte.h"
#include "printing/marco/tablareporte.h"
#include "reports/cartera/layoutscartera.h"
#include "reports/cobranza/layoutscobranza.h"
#include "reports/compras/layoutscompras.h"
#include "reports/corte/layoutscorte.h"
#include "reports/inventario/layoutsinventario.h"
#include "reports/notascliente/reportenotascliente.h"
#include "reports/pedidos/reportepedidos.h"
#include "reports/productos/layoutsvendidas.h"
#include "reports/remisiones/layoutsremisiones.h"
#include "reports/ventas/layoutsventas.h"

#include <QFontMetricsF>

#include "registropruebas.h"

#include <QtTest>

namespace {

// One fixed print time goes into both PaginarReporte calls, so the laid-out pages do not change
// with the clock.
const QDateTime kMomento(QDate(2026, 12, 17), QTime(9, 30, 5));

// The projection, overdue and aging layouts and the invoices handed to an
// agent are the portfolio's, the other collections layouts cobranza's.
const QStringList kDeCartera{QStringLiteral("PrnCxC7"),         QStringLiteral("PrnProyeccion1"),
                             QStringLiteral("PrnProyeccion2"),  QStringLiteral("PrnVencimiento1"),
                             QStringLiteral("PrnVencimiento2"), QStringLiteral("PrnAntiguedad1"),
                             QStringLiteral("PrnAntiguedad2")};

// Picks the portfolio or the collections list by kDeCartera, then matches the exact name. The
// result refers into that list, so both table functions must hand out lists that outlive this
// call.
const TablaReporte &tablaDe(const QString &nombre)
{
    for (const TablaReporte &t : kDeCartera.contains(nombre) ? TablasCartera() : TablasCobranza()) {
        if (t.nombre == nombre)
            return t;
    }
    // qFatal ends the whole run, so a mistyped name stops here and no value has to be returned
    // after the loop.
    qFatal("sin tabla %s", qPrintable(nombre));
}

// Splits the names by the same list as tablaDe, so a layout moved between the two families needs
// only its entry in kDeCartera changed here.
const DefinicionReporte &layoutDe(const QString &nombre)
{
    return kDeCartera.contains(nombre) ? LayoutCartera(nombre) : LayoutCobranza(nombre);
}

// Gathers the texts of one band page by page, in the order the page holds them; the tests rely on
// that order when they index the result. Elements of other kinds are left out so they do not upset
// the counts. The pointers lead into `doc`, which must therefore outlive the list and not be a
// temporary.
QList<const ElementoPagina *> deBanda(const DocumentoReporte &doc, BandaReporte banda)
{
    QList<const ElementoPagina *> r;
    for (const PaginaReporte &p : doc.paginas) {
        for (const ElementoPagina &e : p.elementos) {
            if (e.banda == banda && e.tipo == TipoElementoPagina::Texto)
                r << &e;
        }
    }
    return r;
}

// Takes the full text of each element, not its printed lines, so a wrapped or cut text still
// compares as one string.
QStringList textos(const QList<const ElementoPagina *> &elementos)
{
    QStringList r;
    for (const ElementoPagina *e : elementos)
        r << e->texto;
    return r;
}

// Customers with their balance and their payment lines, as the collections
// command by customer gives them.
FilasReporte cobranzaPorCliente(int lineasPorCliente = 0)
{
    // The balance sits on the customer's row and not on the payment lines. That lets the sums test
    // tell a balance added once per customer from one added once per line.
    FilasReporte padre({QStringLiteral("cliente"), QStringLiteral("nombre"), QStringLiteral("saldo")});
    padre.agregar({1, QStringLiteral("ANA  ( 1 )"), 500.0});
    padre.agregar({2, QStringLiteral("LUIS  ( 2 )"), 300.0});
    // Each row added below gives its values by position, so a column inserted here needs a value
    // at the same place in every agregar call on these children.
    const QStringList columnas{QStringLiteral("Pago"),    QStringLiteral("Fecha"),  QStringLiteral("Numero"),
                               QStringLiteral("Factura"), QStringLiteral("Agente"), QStringLiteral("abono"),
                               QStringLiteral("Metodo"),  QStringLiteral("Banco"),  QStringLiteral("Anotacion")};
    std::vector<FilasReporte> hijos;
    FilasReporte ana(columnas);
    // One payment, P-1, spread over two invoices: 100.00 and 50.00 make ANA's group sum of 150.00.
    ana.agregar({QStringLiteral("P-1"), QDate(2026, 12, 1), 1, QStringLiteral("A-1"), 3, 100.0,
                 QStringLiteral("EFECTIVO"), QStringLiteral("BANORTE"), QString()});
    ana.agregar({QStringLiteral("P-1"), QDate(2026, 12, 1), 1, QStringLiteral("A-2"), 3, 50.0,
                 QStringLiteral("EFECTIVO"), QStringLiteral("BANORTE"), QString()});
    // Extra lines of 1.00 each, for invoices A-10 onwards, serve only to fill pages. They also
    // raise ANA's sum, so the sums test keeps the default of none.
    for (int i = 0; i < lineasPorCliente; ++i)
        ana.agregar({QStringLiteral("P-9"), QDate(2026, 12, 2), 1, QStringLiteral("A-%1").arg(10 + i), 3, 1.0,
                     QStringLiteral("EFECTIVO"), QStringLiteral("BANORTE"), QString()});
    FilasReporte luis(columnas);
    // LUIS has a single line of 25.00, which brings the payments of the whole report to 150.00 +
    // 25.00 = 175.00.
    luis.agregar({QStringLiteral("P-2"), QDate(2026, 12, 31), 2, QStringLiteral("A-3"), 4, 25.0,
                  QStringLiteral("CHEQUE"), QStringLiteral("HSBC"), QStringLiteral("PAGO PARCIAL")});
    hijos.push_back(ana);
    hijos.push_back(luis);
    // The child sets stand in the order of the parent rows, ANA first and LUIS second. Swapping
    // the two push_back calls would put the payments under the wrong customer.
    padre.fijarHijos(std::move(hijos));
    return padre;
}

// Takes a table the whole way to pages: table to design, labels into the design, then pagination
// over the rows. Texts have to be set before PaginarReporte, because the document it returns is
// what the tests read.
DocumentoReporte armar(const QString &nombre, const FilasReporte &filas, const QString &titulo = QStringLiteral("T"),
                       const QHash<QString, QString> &etiquetas = {})
{
    const TablaReporte &t = tablaDe(nombre);
    DisenoReporte d = DisenoDeTabla(t);
    FijarEtiquetasReporte(d, QStringLiteral("COMERCIAL DEL BAJIO SA DE CV"), TextoEmitio("CAJA1", "ADMINISTRADOR"),
                          true, titulo);
    // The shared labels fill the title only where its control is called Titulo1. A table that
    // names its title otherwise gets the text by that name here.
    if (t.nombreTitulo != QLatin1String("Titulo1"))
        d.fijarTexto(t.nombreTitulo, titulo);
    // The keys are control names, such as Sdo1 for a bucket heading, and the values replace the
    // text of those controls.
    for (auto i = etiquetas.cbegin(); i != etiquetas.cend(); ++i)
        d.fijarTexto(i.key(), i.value());
    return PaginarReporte(d, filas, kMomento);
}

// A layout of any report family by its name; the order and credit-note
// layouts by their entry.
DisenoReporte disenoDe(const QString &nombre)
{
    // The last digit of the name, counted from one, becomes an index counted from zero:
    // PrnPedidos2 asks for entry 1. Only one digit is read, so a tenth layout would need another
    // rule.
    if (nombre.startsWith(QLatin1String("PrnPedidos")))
        return LayoutPedidos(nombre.right(1).toInt() - 1).diseno();
    if (nombre.startsWith(QLatin1String("PrnNotasCliente")))
        return LayoutNotasCliente(nombre.right(1).toInt() - 1).diseno();
    // Each lookup is wrapped in a function so that it runs inside the try below; called directly
    // in this list, the first unknown name would throw before the loop began.
    const QList<std::function<DisenoReporte()>> familias{
        [&] { return LayoutCobranza(nombre).diseno(); },   [&] { return LayoutCompras(nombre).diseno(); },
        [&] { return LayoutCorteDe(nombre).diseno(); },    [&] { return LayoutInventario(nombre).diseno(); },
        [&] { return LayoutRemisiones(nombre).diseno(); }, [&] { return LayoutVentas(nombre).diseno(); },
        [&] { return LayoutCartera(nombre).diseno(); },    [&] { return LayoutVendidas(nombre).diseno(); }};
    // A family that does not know the name is expected to throw ErrorVeltrano, and the next one is
    // tried. The first that answers wins, so the order matters if two families ever share a name.
    // Any other exception passes through and fails the test.
    for (const auto &f : familias) {
        try {
            return f();
        } catch (const ErrorVeltrano &) {
        }
    }
    // Reached when every family has refused the name; the run ends here instead of going on with
    // an empty design.
    qFatal("sin layout %s", qPrintable(nombre));
}

// The painter's measure of a text in that face and size.
QFontMetricsF medidaDe(const QString &fuente, double puntos, bool negrita, bool cursiva)
{
    // The face goes through FamiliaFuenteReporte, so the measure uses the family the reports map
    // that name to and not the raw name.
    QFont letra(FamiliaFuenteReporte(fuente));
    // Layout units are twentieths of a point, so the pixel size is the points times 20: 9.75
    // points give 195 and 12 give 240. The widths measured this way can then be compared directly
    // with a control's width. Callers must pass a resolved size, never zero.
    letra.setPixelSize(int(std::lround(puntos * 20)));
    letra.setBold(negrita);
    letra.setItalic(cursiva);
    return QFontMetricsF(letra);
}

// What the engine prints of `valor` in the control `c` of the layout `d`:
// the control alone in a detail band over one row, laid out as the layout's
// own rows are (a figure made smaller to fit, a growing text on its lines).
ElementoPagina impresoEn(const DisenoReporte &d, ControlReporte c, const QVariant &valor)
{
    // Works on a copy of the whole design, not a blank one, so that the control still inherits the
    // layout's font, size and page widths.
    DisenoReporte solo = d;
    // With the other bands empty and the groups gone, the one control is all there is to print,
    // and nothing asks the single-column row for fields it lacks.
    solo.encabezadoReporte = solo.encabezadoPagina = solo.piePagina = solo.pieReporte = SeccionReporte();
    solo.grupos.clear();
    // A sum control is turned into a plain field so that it prints the given value as it stands.
    // `c` is a copy, so the caller's control keeps its kind.
    c.tipo = TipoControlReporte::Campo;
    c.arriba = 0;
    // The row built below has one column and no child rows, so the control's ties to a chapter or
    // to a calculation are dropped and the value comes from its field alone.
    c.capitulo.clear();
    c.calcular = {};
    // A column a layout hides for one choice prints for the others.
    c.visible = true;
    // The band is exactly as tall as the control moved to its top, whatever its place in the
    // original section.
    solo.detalle.alto = c.alto;
    solo.detalle.controles = {c};
    // The only column bears the control's own field name, which is how the value reaches it.
    FilasReporte filas({c.campo});
    filas.agregar({valor});
    const DocumentoReporte doc = PaginarReporte(solo, filas, kMomento);
    const QList<const ElementoPagina *> impresos = deBanda(doc, BandaReporte::Detalle);
    // Exactly one text must come out. None would leave first() reading an empty list, and more
    // than one would mean the control was not alone.
    if (impresos.size() != 1)
        qFatal("%s no se imprimió", qPrintable(c.campo));
    // Returned by value, since the document that owns the element ends with this function.
    return *impresos.first();
}

// A name of that many characters, in words as names are written.
QString nombreLargo(int caracteres)
{
    // The phrase is 34 characters long with its last space, and one more repeat than the division
    // gives always leaves enough to cut. For 150: 5 repeats, 170 characters, cut to 150. For 255:
    // 8 repeats, 272 characters, cut to 255; that cut ends in a space, which trimmed() removes,
    // leaving 254.
    return QStringLiteral("COMERCIALIZADORA INTERNACIONAL DE ")
        .repeated(caracteres / 34 + 1)
        .left(caracteres)
        .trimmed();
}

} // namespace

// Qt Test calls the private slots one by one, and a slot with a `_data` partner once for each row
// of it. The slots share no state: each builds its own rows and document, so they can be run
// singly or in any order.
class TstTablaReporte : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The status column of every layout that prints one holds its documents'
    // longest statuses whole, and every date column its longest date of the
    // year, in the face and size the painter uses: the painter cuts a text
    // wider than its box. Every amount holds the longest the layout prints
    // (the engine makes a figure smaller until it fits), and every name
    // column that grows holds its longest stored name on its lines; a name
    // column of fixed height is cut at its width by design.
    void columnasCompletas_data()
    {
        // The names and types here must match the QFETCH lines of the test, and every row must
        // stream its values in this order: layout, statuses, then names with their lengths.
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<QVariantMap>("nombres");
        const QStringList altaBaja{"ALTA", "BAJA"};
        const QStringList facturas{"POR COBRAR", "LIQUIDADO", "BAJA"};
        const QStringList remisiones{"POR FACTURAR", "BAJA"};
        const QStringList pedidos{"POR SURTIR", "SURTIDO", "BACKORDER", "BAJA"};
        const QStringList compras{"POR PAGAR", "LIQUIDADA", "BAJA"};
        // Every kind of stock movement: adjustments and credit notes,
        // purchases, delivery notes, transfers.
        const QStringList movimientos{"ALTA", "BAJA", "POR PAGAR", "LIQUIDADA", "POR FACTURAR", "APLICADO"};
        // Each layout is paired with the statuses its documents can show. The layout's name also
        // serves as the row's name, so a failure says which layout it was.
        const QList<std::pair<const char *, QStringList>> filas{{"PrnCxC5", altaBaja},
                                                                {"PrnCxP3", altaBaja},
                                                                {"PrnNotasProveedor1", altaBaja},
                                                                {"PrnNotasProveedor2", altaBaja},
                                                                {"PrnNotasCliente1", altaBaja},
                                                                {"PrnNotasCliente2", altaBaja},
                                                                {"PrnCompras1", compras},
                                                                {"PrnCompras2", compras},
                                                                {"PrnCompras3", compras},
                                                                {"PrnOrdenesCompra1", pedidos},
                                                                {"PrnOrdenesCompra2", pedidos},
                                                                {"PrnPedidos1", pedidos},
                                                                {"PrnPedidos2", pedidos},
                                                                {"PrnDocumentos04", remisiones},
                                                                {"PrnRemisiones1", remisiones},
                                                                {"PrnRemisiones2", remisiones},
                                                                {"PrnRemisiones4", remisiones},
                                                                {"PrnAgentes5", remisiones},
                                                                {"PrnAgentes7", remisiones},
                                                                {"PrnFacturas1", facturas},
                                                                {"PrnFacturas2", facturas},
                                                                {"PrnFacturas4", facturas},
                                                                {"PrnAgentes1", facturas},
                                                                {"PrnAgentes3", facturas},
                                                                {"PrnInventario3", movimientos},
                                                                {"PrnProductos1", altaBaja}};
        // The growing name columns by the stored length of what they show:
        // customers' names, credit notes' remarks and lines' descriptions.
        const QHash<QString, QVariantMap> nombres{
            {QStringLiteral("PrnCxC7"), {{QStringLiteral("Nombre"), 150}}},
            {QStringLiteral("PrnNotasCliente1"), {{QStringLiteral("Obs"), 255}}},
            {QStringLiteral("PrnNotasCliente2"), {{QStringLiteral("Descripcion"), 255}}}};
        // A layout without an entry in `nombres` gets an empty map, and the test then expects to
        // meet no growing name column in it.
        for (const auto &[layout, textos] : filas)
            QTest::newRow(layout) << QString::fromLatin1(layout) << textos << nombres.value(QLatin1String(layout));
        // Their dates only.
        for (const char *layout :
             {"PrnCxC1",         "PrnCxC2",         "PrnCxC3",        "PrnCxC4",          "PrnCxC6",
              "PrnCxC7",         "PrnCxP1",         "PrnCxP2",        "PrnContraRecibo1", "PrnContraRecibo2",
              "PrnVencimiento1", "PrnVencimiento2", "PrnProyeccion1", "PrnProyeccion2",   "PrnAntiguedad2",
              "PrnFacturas3",    "PrnFacturas6",    "PrnAgentes2",    "PrnRemisiones3",   "PrnRemisiones6",
              "PrnAgentes6",     "PrnInventario4",  "PrnObsoletos1",  "PrnObsoletos2",    "PrnVendidas4"})
            QTest::newRow(layout) << QString::fromLatin1(layout) << QStringList{}
                                  << nombres.value(QLatin1String(layout));
        // Their amounts only.
        for (const char *layout :
             {"PrnDocumentos05", "PrnDocumentos06", "PrnDocumentos07", "PrnDocumentos08", "PrnFacturas7",
              "PrnFacturas8", "PrnFacturas9", "PrnInventario1", "PrnInventario2", "PrnProyeccion3", "PrnProyeccion4",
              "PrnVencimiento3", "PrnVencimiento4", "PrnVentasMarcas1"})
            QTest::newRow(layout) << QString::fromLatin1(layout) << QStringList{}
                                  << nombres.value(QLatin1String(layout));
    }
    // Walks every control of one layout and applies up to three checks: amounts and growing names
    // are measured as the engine prints them, statuses and dates at the size the layout declares.
    // The counters at the end make sure that the expected columns were really met.
    void columnasCompletas()
    {
        QFETCH(QString, layout);
        QFETCH(QStringList, textos);
        QFETCH(QVariantMap, nombres);
        const DisenoReporte d = disenoDe(layout);
        // Above a year's sales of the largest company measured, and negative.
        const double importeMayor = -999999999.99;
        // The 28th of every month, at the day's last second.
        QList<QVariant> fechas;
        // All twelve months are tried because a format that writes the month's name has a
        // different width for each. Day 28 exists in every month and, like the hour, takes two
        // digits.
        for (int mes = 1; mes <= 12; ++mes)
            fechas << QVariant(QDateTime(QDate(2026, mes, 28), QTime(23, 59, 59)));
        // Counts the status columns met, so that a layout listed with statuses cannot pass for
        // want of a column to measure.
        int vistos = 0;
        int nombresVistos = 0;
        // All the sections are walked, not just the detail, so the group and report sums are
        // measured as well.
        for (const SeccionReporte *s : d.secciones()) {
            for (const ControlReporte &c : s->controles) {
                // Each arg() fills the lowest marker left, so the calls supply %1 to %5 in turn
                // although %4 stands second in the text. The message reads: text, measured width
                // in brackets, column width, layout, field.
                const auto mensaje = [&](const QString &t, double ancho) {
                    return QStringLiteral("%1 (%4) en %2 de %3 %5")
                        .arg(t)
                        .arg(c.ancho)
                        .arg(layout)
                        .arg(ancho)
                        .arg(c.campo);
                };
                // Sums carry the money format as well as fields, and both must hold the largest
                // amount.
                if ((c.tipo == TipoControlReporte::Campo || c.tipo == TipoControlReporte::Funcion)
                    && c.formato == kFormatoImporte) {
                    const ElementoPagina e = impresoEn(d, c, importeMayor);
                    // One line with all its digits shows that the figure was neither wrapped nor
                    // cut on its way to fitting.
                    QCOMPARE(e.lineas, QStringList{QStringLiteral("-999,999,999.99")});
                    // The width is taken at the printed size, which may be smaller than the
                    // declared one. An empty face on the element stands for the layout's own.
                    const double ancho = medidaDe(e.fuente.isEmpty() ? d.fuente : e.fuente, e.puntos, e.negrita,
                                                  e.cursiva)
                                             .horizontalAdvance(e.lineas.first());
                    QVERIFY2(ancho <= c.ancho, qPrintable(mensaje(e.texto, ancho)));
                }
                // The field name has to match the key exactly, case included, unlike the status
                // and date columns further down.
                if (c.tipo == TipoControlReporte::Campo && nombres.contains(c.campo)) {
                    ++nombresVistos;
                    const QString nombre = nombreLargo(nombres.value(c.campo).toInt());
                    const ElementoPagina e = impresoEn(d, c, nombre);
                    const QFontMetricsF medida = medidaDe(e.fuente.isEmpty() ? d.fuente : e.fuente, e.puntos, e.negrita,
                                                          e.cursiva);
                    // Every line is measured, not just the first, since words of different length
                    // break the lines at different widths.
                    for (const QString &linea : e.lineas)
                        QVERIFY2(medida.horizontalAdvance(linea) <= c.ancho,
                                 qPrintable(mensaje(linea, medida.horizontalAdvance(linea))));
                    // A break between words can drop the space there, so spaces are taken out of
                    // both sides before comparing. What is left must be equal letter by letter:
                    // nothing lost, repeated or reordered.
                    QCOMPARE(e.lineas.join(QString()).remove(QLatin1Char(' ')),
                             QString(nombre).remove(QLatin1Char(' ')));
                    // The box must have grown with the text; with three lines it has to be at
                    // least three line spacings tall.
                    QVERIFY(e.rect.height() >= e.lineas.size() * e.interlineado);
                }
                // Sums end here: the checks that follow concern statuses and dates, which only
                // plain fields carry.
                if (c.tipo != TipoControlReporte::Campo)
                    continue;
                const bool status = c.campo.compare(QLatin1String("Status"), Qt::CaseInsensitive) == 0;
                // "Fecha" may stand anywhere in the field's name, while "Vence" has to be the
                // whole of it.
                const bool fecha = c.campo.contains(QLatin1String("Fecha"), Qt::CaseInsensitive)
                                   || c.campo.compare(QLatin1String("Vence"), Qt::CaseInsensitive) == 0;
                // A date column without a format is passed over, because there is no format to
                // give the sample dates their printed form.
                if (!status && !(fecha && !c.formato.isEmpty()))
                    continue;
                QStringList largos = status ? textos : QStringList{};
                // The sample dates go through the column's own format, so a short and a long date
                // style are each measured as written.
                if (fecha)
                    for (const QVariant &f : std::as_const(fechas))
                        largos << FormatearValorRejilla(f, c.formato);
                vistos += status ? 1 : 0;
                // Nothing is laid out for these columns, so the fallbacks are applied by hand: an
                // empty face or a size not above zero means the layout's own.
                const QFontMetricsF medida = medidaDe(c.fuente.isEmpty() ? d.fuente : c.fuente,
                                                      c.puntos > 0 ? c.puntos : d.puntos, c.negrita, c.cursiva);
                for (const QString &t : std::as_const(largos))
                    QVERIFY2(medida.horizontalAdvance(t) <= c.ancho,
                             qPrintable(mensaje(t, medida.horizontalAdvance(t))));
            }
        }
        // Rows listed for dates or amounts alone bring no statuses, and for them this holds at
        // once.
        QVERIFY(textos.isEmpty() || vistos > 0);
        // The number of name columns met must equal the number listed. A renamed field fails here,
        // and so does one printed by two controls.
        QCOMPARE(nombresVistos, int(nombres.size()));
    }

    void anchosYEmpresa()
    {
        QStringList nombres;
        for (const TablaReporte &t : TablasCobranza()) {
            // Each layout written once: none of the portfolio's again here.
            QVERIFY2(!kDeCartera.contains(t.nombre), qPrintable(t.nombre));
            nombres << t.nombre;
        }
        // A collections table added or removed changes this number, which must be updated with it.
        QCOMPARE(nombres.size(), 6);
        nombres << kDeCartera;
        // The six collections tables and the seven of the portfolio pass through the same checks,
        // thirteen in all.
        for (const QString &nombre : std::as_const(nombres)) {
            const TablaReporte &t = tablaDe(nombre);
            const DisenoReporte d = DisenoDeTabla(t);
            // The printable band is 14400 units wide on a landscape sheet and 10800 on the other
            // orientation.
            QCOMPARE(d.ancho, t.orientacion == OrientacionReporte::Horizontal ? 14400 : 10800);
            // Band and side margins together must fill the sheet exactly, so changing a margin
            // means changing the width or the other margin as well.
            QCOMPARE(d.ancho + d.margenIzquierdo + d.margenDerecho, AnchoPapel(t.orientacion));
            // Every column inside the band.
            for (const ColumnaReporte &c : t.columnas)
                QVERIFY2(c.izquierda + c.ancho <= d.ancho, qPrintable(t.nombre + QLatin1Char(' ') + c.encabezado));
            const ControlReporte &empresa = const_cast<DisenoReporte &>(d).control(QStringLiteral("EMPRESA"));
            QCOMPARE(empresa.puntos, 12.0);
            QVERIFY(empresa.negrita);
            // The name's prefix decides, not the family: PrnCxC7 belongs to the portfolio and
            // still prints the legal name, while the other portfolio layouts print the commercial
            // one.
            QCOMPARE(layoutDe(t.nombre).empresa, t.nombre.startsWith(QLatin1String("PrnCxC"))
                                                     ? NombreEmpresaReporte::Legal
                                                     : NombreEmpresaReporte::Comercial);
        }
    }

    void marcoComun()
    {
        const DocumentoReporte doc = armar(QStringLiteral("PrnCxC1"), cobranzaPorCliente());
        // The two customers with three lines fit on one page, and the "Pagina 1 / 1" below depends
        // on it.
        QCOMPARE(doc.paginas.size(), 1);
        const PaginaReporte &p = doc.paginas.first();
        // deControl finds an element by the name of its control, buscar by its printed text; the
        // headings further down are looked up by text.
        QCOMPARE(p.deControl(QStringLiteral("EMPRESA"))->texto, QStringLiteral("COMERCIAL DEL BAJIO SA DE CV"));
        QCOMPARE(p.deControl(QStringLiteral("Emitio"))->texto, QStringLiteral("CAJA1\\ADMINISTRADOR"));
        QCOMPARE(p.deControl(QStringLiteral("Pagina"))->texto, QStringLiteral("Pagina 1 / 1"));
        QCOMPARE(p.deControl(QStringLiteral("Titulo1"))->puntos, 9.75);
        // The whole band is compared, in order, so an extra text fails too. It also shows that the
        // company, the issuer and the page number are not printed in this band.
        QCOMPARE(textos(deBanda(doc, BandaReporte::EncabezadoPagina)),
                 (QStringList{QStringLiteral("T"), QStringLiteral("Factura"), QStringLiteral("Fecha"),
                              QStringLiteral("Agte"), QStringLiteral("Abono $"), QStringLiteral("Método de Pago"),
                              QStringLiteral("Banco"), QStringLiteral("Anotación"), QStringLiteral("Saldo $")}));
        // Money headings follow their right-aligned column.
        QCOMPARE(p.buscar(QStringLiteral("Abono $"))->alineacion, AlineacionReporte::Derecha);
        QCOMPARE(p.buscar(QStringLiteral("Fecha"))->alineacion, AlineacionReporte::Centro);
    }

    // Checks three levels over the same rows: the balance in each group's header, the payments in
    // its footer, and both totals at the end of the report.
    void sumasDeGrupoYDeReporte()
    {
        const DocumentoReporte doc = armar(QStringLiteral("PrnCxC1"), cobranzaPorCliente());
        const QList<const ElementoPagina *> encabezados = deBanda(doc, BandaReporte::EncabezadoGrupo);
        // Name and balance come from the customer's row, and the balance 500.0 is printed with two
        // decimals.
        QCOMPARE(textos(encabezados), (QStringList{QStringLiteral("ANA  ( 1 )"), QStringLiteral("500.00"),
                                                   QStringLiteral("LUIS  ( 2 )"), QStringLiteral("300.00")}));
        for (const ElementoPagina *e : encabezados)
            QVERIFY(e->negrita);
        const QList<const ElementoPagina *> pies = deBanda(doc, BandaReporte::PieGrupo);
        // ANA's footer adds 100.00 and 50.00; LUIS has only his 25.00.
        QCOMPARE(textos(pies), (QStringList{QStringLiteral("150.00"), QStringLiteral("25.00")}));
        for (const ElementoPagina *e : pies)
            QVERIFY(e->cursiva && !e->negrita);
        // The report footer: the lines' amounts, and each customer's balance
        // once however many lines it has.
        const QList<const ElementoPagina *> totales = deBanda(doc, BandaReporte::PieReporte);
        // The balances give 500 + 300 = 800. Added once per payment line they would give 500 + 500
        // + 300 = 1300, which is the mistake this guards against. The label comes last in the list
        // although it prints on the left, hence the indexes 0, 1 and 2 below.
        QCOMPARE(textos(totales),
                 (QStringList{QStringLiteral("175.00"), QStringLiteral("800.00"), QStringLiteral("TOTALES :")}));
        for (const ElementoPagina *e : totales)
            QVERIFY(e->negrita);
        // "TOTALES :" right-aligned just left of the first sum.
        QCOMPARE(totales.at(2)->alineacion, AlineacionReporte::Derecha);
        // In whole units a rectangle's right() is its last unit inside, left + width - 1, so one
        // is added to reach the edge where the next box begins.
        QCOMPARE(totales.at(2)->rect.right() + 1, totales.at(0)->rect.left());
        // The amounts under their headings.
        const PaginaReporte &p = doc.paginas.first();
        QCOMPARE(totales.at(0)->rect.left(), p.buscar(QStringLiteral("Abono $"))->rect.left());
        QCOMPARE(totales.at(1)->rect.left(), p.buscar(QStringLiteral("Saldo $"))->rect.left());
    }

    void paginasVarias()
    {
        // With 120 extra lines ANA has 122, enough to carry her group over a page break.
        const DocumentoReporte doc = armar(QStringLiteral("PrnCxC1"), cobranzaPorCliente(120));
        // With a single page, first and last would be the same and the checks in the loop would
        // prove nothing about repetition.
        QVERIFY(doc.paginas.size() >= 2);
        const int n = int(doc.paginas.size());
        for (int i = 0; i < n; ++i) {
            const PaginaReporte &p = doc.paginas.at(i);
            // The first page already shows the final count, which is known only once all the rows
            // have been laid out.
            QCOMPARE(p.deControl(QStringLiteral("Pagina"))->texto, QStringLiteral("Pagina %1 / %2").arg(i + 1).arg(n));
            QVERIFY(p.deControl(QStringLiteral("Titulo1")));
            QVERIFY(p.buscar(QStringLiteral("Método de Pago")));
            // The company only on the first page, the totals only on the last.
            QCOMPARE(p.deControl(QStringLiteral("EMPRESA")) != nullptr, i == 0);
            // Comparing the two conditions checks both ways at once: the totals are present on the
            // last page and absent from every other.
            QCOMPARE(p.deControl(QStringLiteral("Totales")) != nullptr, i == n - 1);
        }
    }

    void tituloCreceOSeCorta_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("crece");
        QTest::newRow("cobranza") << "PrnCxC1" << true;
        QTest::newRow("antiguedad") << "PrnAntiguedad1" << true;
        QTest::newRow("proyeccion") << "PrnProyeccion1" << false;
        QTest::newRow("vencimiento") << "PrnVencimiento1" << false;
    }
    void tituloCreceOSeCorta()
    {
        QFETCH(QString, layout);
        QFETCH(bool, crece);
        // Six times 46 characters make 276, too long for one line of any of these layouts.
        const QString largo = QStringLiteral("RELACION DE COBRANZA POR CLIENTES DE LA FECHA ").repeated(6);
        // The customer's name is given under two column names so that the same flat rows serve the
        // three portfolio layouts.
        FilasReporte filas({QStringLiteral("Cliente"), QStringLiteral("Nombre"), QStringLiteral("Nombre Del Cliente")});
        filas.agregar({1, QStringLiteral("ANA"), QStringLiteral("ANA")});
        // PrnCxC1 groups payments under customers and needs rows with children; the others take
        // the flat rows.
        const DocumentoReporte doc = armar(layout, layout == QLatin1String("PrnCxC1") ? cobranzaPorCliente() : filas,
                                           largo);
        const TablaReporte &t = tablaDe(layout);
        const ElementoPagina *titulo = doc.paginas.first().deControl(t.nombreTitulo);
        // A failed QVERIFY leaves the test at once, so the pointer is not used when the title is
        // not found.
        QVERIFY(titulo);
        // The element keeps the full title even where the print is cut. The difference shows only
        // in its lines: more than one if the title grows, a single one if it does not.
        QCOMPARE(titulo->texto, largo);
        QCOMPARE(titulo->lineas.size() > 1, crece);
    }

    void encabezadosDeTramos_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::newRow("proyeccion resumen") << "PrnProyeccion1";
        QTest::newRow("vencimiento resumen") << "PrnVencimiento1";
    }
    void encabezadosDeTramos()
    {
        QFETCH(QString, layout);
        // The amount columns are left out of the rows because only the headings are looked at.
        FilasReporte filas({QStringLiteral("Cliente"), QStringLiteral("Nombre")});
        filas.agregar({1, QStringLiteral("ANA")});
        const DocumentoReporte doc = armar(
            layout, filas, QStringLiteral("T"),
            EtiquetasTramos(QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("60")));
        const PaginaReporte &p = doc.paginas.first();
        // Three limits give four headings: one up to each limit, and a last one that takes the
        // third again for whatever lies beyond it, so 60 yields both " a 60 Días" and " + 60
        // Días". The leading space is part of the text.
        QCOMPARE(p.deControl(QStringLiteral("Sdo1"))->texto, QStringLiteral(" a 10 Días"));
        QCOMPARE(p.deControl(QStringLiteral("Sdo2"))->texto, QStringLiteral(" a 20 Días"));
        QCOMPARE(p.deControl(QStringLiteral("Sdo3"))->texto, QStringLiteral(" a 60 Días"));
        QCOMPARE(p.deControl(QStringLiteral("Sdo4"))->texto, QStringLiteral(" + 60 Días"));
    }
};

VELTRANO_PRUEBA(TstTablaReporte)
#include "tst_tablareporte.moc"
