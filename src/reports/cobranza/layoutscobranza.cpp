/*
 * Describes the printed collections reports as tables of positioned columns and group headings,
 * and hands them out as ready layouts by name. The private builder fills a list of six tables; the
 * list is reached through a reference, and the name lookup works on the definitions derived from
 * it. Nothing is read from a database here: a column is tied to its data by its field name, so
 * those names have to agree with the columns selected in sentenciascxc.cpp and with the fields of
 * the commissions work table.
 */
#include "layoutscobranza.h"

#include "reports/cartera/layoutscartera.h"
#include "reports/productos/columnastabla.h"

namespace {

// The totals a column asks for: kG puts its sum in the group footer and in the report footer, kR
// in the report footer alone.
constexpr unsigned kG = kPieGrupoYReporte;
constexpr unsigned kR = kPieReporte;

// Takes the column by value, so the caller's column stays as it was and the marked copy goes into
// the table. It serves long texts, the notes and the status.
ColumnaReporte creciente(ColumnaReporte c)
{
    c.crece = true;
    return c;
}

// Every collections layout prints the legal name and lets a long title run
// onto more lines.
TablaReporte tabla(const QString &nombre, OrientacionReporte orientacion)
{
    return TablaDe(nombre, orientacion, NombreEmpresaReporte::Legal, QStringLiteral("Cobranza"));
}

// A column is given by caption, field, left edge and width. The next edge is usually the sum plus
// a gap of 60: in PrnCxC1 the invoice takes 0 to 1500, the date starts at 1560 and the agent at
// 1560 + 900 + 60 = 2520. The vertical tables end at 10800 and the horizontal ones at 14400 or
// before, so widening one column means moving those to its right.
QList<TablaReporte> crearTablas()
{
    using O = OrientacionReporte;
    const QString F = QStringLiteral("Factura");
    const QString fecha = QStringLiteral("Fecha");
    QList<TablaReporte> r;

    // Collections by customer: the balance of each customer in its heading,
    // added up once per customer in the report footer.
    TablaReporte c1 = tabla(QStringLiteral("PrnCxC1"), O::Vertical);
    // The balance has an empty line field, which lets it share the strip from 9500 to 10800 with
    // the note column, which starts at 7560 and is 3240 wide. Its total reads Saldo, a column of
    // the customer's group and not of the payment lines; summed by line, a customer with three
    // payments would count three times.
    ColumnaReporte saldo = ColumnaImporte(QStringLiteral("Saldo $"), QString(), 9500, 1300, kR);
    saldo.campoPie = QStringLiteral("Saldo");
    c1.columnas = {ColumnaTabla(F, F, 0, 1500),
                   ColumnaTabla(fecha, fecha, 1560, 900, kCen, kFormatoFechaCorta),
                   ColumnaTabla(QStringLiteral("Agte"), QStringLiteral("Agente"), 2520, 500, kCen),
                   ColumnaImporte(QStringLiteral("Abono $"), QStringLiteral("Abono"), 3080, 1300, kG),
                   ColumnaTabla(QStringLiteral("Método de Pago"), QStringLiteral("Metodo"), 4440, 1500, kCen),
                   ColumnaTabla(QStringLiteral("Banco"), QStringLiteral("Banco"), 6000, 1500, kCen),
                   creciente(ColumnaTabla(QStringLiteral("Anotación"), QStringLiteral("Anotacion"), 7560, 3240)),
                   saldo};
    // The balance in the heading has the same edge and width, 9500 and 1300, as the total in the
    // report footer, so both stand in one column.
    c1.grupos = {GrupoConEncabezado({CampoTabla(QStringLiteral("Nombre"), 0, 20, 7000),
                                     CampoTabla(QStringLiteral("Saldo"), 9500, 20, 1300, kDer, kFormatoImporte)})};
    r << c1;

    // By agent the heading already names the agent, so the lines carry the customer in place of
    // the agent's number.
    TablaReporte c2 = tabla(QStringLiteral("PrnCxC2"), O::Vertical);
    c2.columnas = {ColumnaTabla(F, F, 0, 1500),
                   ColumnaTabla(fecha, fecha, 1560, 900, kCen, kFormatoFechaCorta),
                   ColumnaTabla(QStringLiteral("Cliente"), QStringLiteral("Cliente"), 2520, 3400),
                   ColumnaImporte(QStringLiteral("Abono $"), QStringLiteral("Abono"), 6000, 1300, kG),
                   ColumnaTabla(QStringLiteral("Método de Pago"), QStringLiteral("Metodo"), 7360, 1700, kCen),
                   ColumnaTabla(QStringLiteral("Banco"), QStringLiteral("Banco"), 9100, 1700, kCen)};
    c2.grupos = {GrupoPorCampo(QStringLiteral("Nombre"), 7000)};
    r << c2;

    // By method and by bank: the same columns, the method and the bank
    // trading places.
    for (const bool porMetodo : {true, false}) {
        TablaReporte t = tabla(porMetodo ? QStringLiteral("PrnCxC3") : QStringLiteral("PrnCxC4"), O::Vertical);
        t.columnas = {
            ColumnaTabla(F, F, 0, 1500),
            ColumnaTabla(fecha, fecha, 1560, 900, kCen, kFormatoFechaCorta),
            ColumnaTabla(QStringLiteral("Agte"), QStringLiteral("Agente"), 2520, 500, kCen),
            ColumnaTabla(QStringLiteral("Cliente"), QStringLiteral("Cliente"), 3080, 3000),
            porMetodo ? ColumnaTabla(QStringLiteral("Banco"), QStringLiteral("Banco"), 6140, 1500, kCen)
                      : ColumnaTabla(QStringLiteral("Método de Pago"), QStringLiteral("Metodo"), 6140, 1500, kCen),
            ColumnaImporte(QStringLiteral("Abono $"), QStringLiteral("Abono"), 7700, 1300, kG),
            creciente(ColumnaTabla(QStringLiteral("Anotación"), QStringLiteral("Anotacion"), 9060, 1740, kDer))};
        // This is the field the parent select of ComandoCxC names "metodo" or "banco": the
        // catalogue name followed by its number in parentheses.
        t.grupos = {GrupoPorCampo(porMetodo ? QStringLiteral("Metodo") : QStringLiteral("Banco"), 7000)};
        r << t;
    }

    // The payment list has one row per payment and no groups, hence kR for the amount: there is no
    // group footer to fill.
    TablaReporte c5 = tabla(QStringLiteral("PrnCxC5"), O::Horizontal);
    c5.columnas = {ColumnaTabla(QStringLiteral("Pago"), QStringLiteral("Pago"), 0, 1500),
                   ColumnaTabla(fecha, fecha, 1560, 1000, kCen, kFormatoFechaCorta),
                   ColumnaTabla(QStringLiteral("Cliente"), QStringLiteral("Cliente"), 2620, 3600),
                   ColumnaTabla(QStringLiteral("Método de Pago"), QStringLiteral("Metodo"), 6280, 1800, kCen),
                   ColumnaTabla(QStringLiteral("Banco"), QStringLiteral("Banco"), 8140, 1800, kCen),
                   ColumnaImporte(QStringLiteral("Abono $"), QStringLiteral("Abono"), 10000, 1300, kR),
                   creciente(ColumnaTabla(QStringLiteral("Anotación"), QStringLiteral("Anotacion"), 11360, 2000, kDer)),
                   creciente(ColumnaTabla(QStringLiteral("Status"), QStringLiteral("Status"), 13420, 980, kCen))};
    r << c5;

    // The commissions read the work table's fields, so "Comision %" and "Comision $" are field
    // names there, without the accent of the captions. The invoice total carries no footer flag
    // because the invoice repeats on each of its payment lines: one of 1000 paid in two parts
    // would add up to 2000.
    TablaReporte c6 = tabla(QStringLiteral("PrnCxC6"), O::Horizontal);
    c6.columnas = {
        ColumnaTabla(F, F, 0, 1300),
        ColumnaTabla(QStringLiteral("F. Factura"), fecha, 1360, 900, kCen, kFormatoFechaCorta),
        ColumnaTabla(QStringLiteral("Cliente"), QStringLiteral("NombreCliente"), 2320, 3000),
        ColumnaImporte(QStringLiteral("Total $"), QStringLiteral("Total"), 5380, 1200),
        ColumnaTabla(QStringLiteral("F. Abono"), QStringLiteral("FechaAbono"), 6640, 900, kCen, kFormatoFechaCorta),
        ColumnaTabla(QStringLiteral("Método de Pago"), QStringLiteral("Pago"), 7600, 1500, kDer),
        ColumnaImporte(QStringLiteral("Abono $"), QStringLiteral("Abono"), 9160, 1200, kG),
        ColumnaImporte(QStringLiteral("Comisión %"), QStringLiteral("Comision %"), 10420, 900),
        ColumnaImporte(QStringLiteral("Comisión $"), QStringLiteral("Comision $"), 11380, 1200, kG),
        ColumnaTabla(QStringLiteral("Dias"), QStringLiteral("Dias"), 12640, 700, kCen),
        ColumnaTabla(QStringLiteral("R"), QStringLiteral("Rango"), 13400, 400, kCen)};
    c6.grupos = {GrupoPorCampo(QStringLiteral("NombreAgente"), 7000)};
    c6.textoTotales = QStringLiteral("TOTALES");
    c6.reglaBajoTotales = false;
    r << c6;
    return r;
}

} // namespace

// The builder is passed as a template argument and callers get a reference, so they share one list
// and must not expect a copy of their own.
const QList<TablaReporte> &TablasCobranza()
{
    return TablasUnaVez<crearTablas>();
}

// The definitions are derived from the tables above, so a table added to crearTablas can be found
// here without further registration. Case is ignored: "prncxc1" finds PrnCxC1.
const DefinicionReporte &LayoutCobranza(const QString &nombre)
{
    return LayoutUnaVez<DefinicionesDeTablas<TablasCobranza>, Qt::CaseInsensitive>(nombre);
}

// The headings belong to the portfolio's layouts, so the portfolio's own function builds the
// captions; the three limits are passed on in the order received.
QHash<QString, QString> EtiquetasTramos(const QString &dias1, const QString &dias2, const QString &dias3)
{
    return EtiquetasRangos(dias1, dias2, dias3);
}
