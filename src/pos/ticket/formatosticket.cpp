/*
 * Turns a stored delivery note into ticket text and sends it to a printer. One query returns a row
 * per line with the header repeated in each, the layout builds a list of text lines from those
 * rows, and the result goes out as a raw text job. The layout is 40 columns wide, and field widths
 * are chosen to add up to that. Line order and zone separators depend on each other: the rows must
 * be read sorted by zone when the layout separates zones. Failures are shown through the given
 * interface and not thrown.
 */
#include "formatosticket.h"

#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "platform/db/basedatos.h"
#include "platform/error.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/printers/impresoras.h"
#include "platform/ui/interfazusuario.h"
#include "renglonticket.h"

namespace {

const QString kBlanco = QStringLiteral(" ");
const QString kGuiones(40, QLatin1Char('-'));
const QString kSeparadorZona = QStringLiteral("           . . . . . . . . . .          ");

QString derecha(const QVariant &v, int ancho)
{
    return FormatearAnchoFijo(v, ancho, 1, kBlanco, QString(), QStringLiteral("Double"));
}

QString izquierda(const QVariant &v, int ancho)
{
    return FormatearAnchoFijo(v, ancho, 0, kBlanco, QString(), QStringLiteral("String"));
}

// The amounts the layout prints per line: before tax in 1, 2 and 5, with tax
// in 3 and 4.
bool conImpuesto(int formato)
{
    return formato == 3 || formato == 4;
}

// `impuesto` is a percentage: a price of 50 at 16 gives 50 * 1.16 = 58.
double precioConImpuesto(const FilaTicket &f)
{
    return f.precio * (1 + f.impuesto / 100);
}

// A line's amounts keep every digit: one that does not fit its field takes
// the columns from the description or the blanks of its line, never from
// the paper's edge.
void agregarPartida(int formato, const FilaTicket &f, QStringList &l)
{
    const double st = conImpuesto(formato) ? f.totalPartida : f.subtotalPartida;
    switch (formato) {
    case 1:
    case 5:
        // Widths add up to the paper: 6 + 1 + 16 + 1 + 6 + 1 + 9 = 40. Changing one means changing
        // another, and the column titles in RenglonesTicket with it.
        l << RenglonTicket({Entera(derecha(f.cantidad, 6)), Hueco(1), Texto(f.descripcion, 16), Hueco(1),
                            Entera(derecha(f.precio, 6)), Hueco(1), Entera(derecha(st, 9))});
        if (formato == 5)
            l << QStringLiteral("   ") + f.codigo.left(37);
        break;
    case 2:
    case 3:
        // "@@@@@@@@@@@@@": right-aligned in 13, a longer code whole.
        l << RenglonTicket({Entera(f.codigo.rightJustified(13, QLatin1Char(' '))), Hueco(1), Texto(f.descripcion, 26)});
        // Again 40 columns: 9 + 5 + 9 + 8 + 9. Formats 2 and 3 differ only in whether price and
        // amount carry the tax.
        l << RenglonTicket({Entera(derecha(f.cantidad, 9)), Hueco(5),
                            Entera(derecha(formato == 3 ? precioConImpuesto(f) : f.precio, 9)), Hueco(8),
                            Entera(derecha(st, 9))});
        break;
    case 4:
        l << f.descripcion.left(40);
        // 9 + 1 + 5 + 1 + 9 + 6 + 9 = 40; the code has just 5 columns here, and the description
        // has a line of its own above.
        l << RenglonTicket({Entera(derecha(f.cantidad, 9)), Hueco(1), Texto(f.codigo, 5), Hueco(1),
                            Entera(derecha(precioConImpuesto(f), 9)), Hueco(6), Entera(derecha(st, 9))});
        break;
    default:
        break;
    }
}

QStringList lineaTotal(const char *etiqueta, double importe)
{
    // Each label passed in is 12 characters, so 19 + 12 + 9 = 40 and the amounts line up under
    // those of the lines.
    return RenglonTicket({Hueco(19, 0), Entera(QLatin1String(etiqueta)), Entera(derecha(importe, 9))});
}

QString lineaHora(const QDateTime &ahora)
{
    return QString(32, QLatin1Char(' '))
           + FormatearAnchoFijo(ahora, 8, 0, kBlanco, QStringLiteral("hh:mm:ss"), QStringLiteral("Date"));
}

} // namespace

// The join to the lines is an inner one, so a note without lines returns nothing and no ticket is
// printed. By zone, a product that is gone or has no zone sorts as '' and so falls in one group
// with the blank zones.
QList<FilaTicket> LeerFilasTicket(const BaseDatos &bd, const QString &remision, bool porZonas)
{
    // Outer joins: a note whose customer, agent or a line's product is gone
    // still prints every line and adds up to its total.
    const QString sql =
        QStringLiteral("select r.fecha, r.folio, r.referencia, r.descuento, r.subtotal, r.iva, r.total, r.usuario, "
                       "d.codigo, d.cantidad, d.descripcion, d.precio, d.impuesto, d.subtotal, d.total, "
                       "l.nombre, p.zona, a.nombre "
                       "from remisiones r inner join [remisiones detalles] d on r.remision = d.remision "
                       "left join clientes l on l.numero = r.cliente "
                       "left join productos p on p.codigo = d.codigo "
                       "left join agentes a on a.numero = r.agente "
                       "where r.remision = ? order by ")
        + (porZonas ? QStringLiteral("coalesce(p.zona, ''), d.item") : QStringLiteral("d.item"));
    Consulta c(bd, bd.traducir(sql));
    c << remision;
    c.ejecutar();
    QList<FilaTicket> filas;
    while (c.siguiente()) {
        // Values are read by position because names such as subtotal, total and nombre occur twice
        // in the select: 0 to 7 are the header, 8 to 14 the line, 15 to 17 the joined names and
        // zone. A column added in the middle shifts all those after it.
        FilaTicket f;
        f.fecha = c.valor(0);
        f.folio = c.valor(1);
        f.referencia = c.valor(2).toString();
        f.descuento = c.valor(3).toDouble();
        f.subtotal = c.valor(4).toDouble();
        f.iva = c.valor(5).toDouble();
        f.total = c.valor(6).toDouble();
        f.usuario = c.valor(7).toString();
        f.codigo = c.valor(8).toString();
        f.cantidad = c.valor(9).toDouble();
        f.descripcion = c.valor(10).toString();
        f.precio = c.valor(11).toDouble();
        f.impuesto = c.valor(12).toDouble();
        f.subtotalPartida = c.valor(13).toDouble();
        f.totalPartida = c.valor(14).toDouble();
        f.nombre = c.valor(15).toString();
        f.zona = c.valor(16).toString();
        f.vendedor = c.valor(17).toString();
        filas << f;
    }
    return filas;
}

// A single "." asks for a blank line, while an empty text gives no line at all, so unused header
// and footer entries take no paper. Longer texts are cut at 40.
QStringList LineaCentrada(const QString &texto)
{
    if (texto == QLatin1String("."))
        return {kBlanco};
    if (texto.isEmpty())
        return {};
    const QString t = texto.left(40);
    const int libres = 40 - int(t.size());
    // Half the spare columns, an exact half to the even number.
    int mitad = libres / 2;
    // With 37 characters 3 columns are spare: 1.5 becomes 2. With 35 there are 5: 2.5 stays at 2.
    if (libres % 2 != 0 && mitad % 2 != 0)
        ++mitad;
    return {QString(mitad, QLatin1Char(' ')) + t};
}

QStringList RenglonesTicket(int formato, const QList<FilaTicket> &filas, const QString &remision, bool copia,
                            bool reimpresion, const ImpresionTpv &impresion, const QDateTime &ahora)
{
    // The header is taken from the first row, so an empty list must leave here; the format check
    // also keeps the switches below to 1 to 5.
    if (filas.isEmpty() || formato < 1 || formato > 5)
        return {};
    const FilaTicket &h = filas.first();
    QStringList l;
    l << kBlanco;
    for (int i = 0; i < impresion.RMS; ++i)
        l << kBlanco;
    for (int i = 1; i <= 9; ++i)
        l << LineaCentrada(impresion.Encabezado[i]);
    if (copia)
        l << kBlanco << QStringLiteral("**************** COPIA *****************") << kBlanco;
    if (reimpresion)
        l << kBlanco << QStringLiteral("************** REIMPRESION *************") << kBlanco;
    // Format 5 prints the whole key where the others print the folio number. The line is 7 + 23 +
    // 1 + 9 = 40 wide.
    const QVariant folio = formato == 5 ? QVariant(remision) : h.folio;
    l << QStringLiteral("FOLIO: ") + izquierda(folio, 23) + kBlanco
             + FormatearAnchoFijo(h.fecha, 9, 0, kBlanco, QString(), QStringLiteral("Date"));
    // Format 5 has its time here, under the folio; the others print it after the total.
    if (formato == 5)
        l << lineaHora(ahora);
    l << kBlanco << h.nombre.left(40) << kBlanco;
    if (!h.referencia.isEmpty())
        l << h.referencia.left(40) << kBlanco;
    l << QStringLiteral("LE ATENDIO: ") + h.usuario.left(28);
    if (formato == 4)
        l << QStringLiteral("VENDEDOR: ") + h.vendedor.left(30);
    l << kGuiones;
    switch (formato) {
    case 1:
    case 5:
        l << QStringLiteral(" Cant.    Producto      Precio Importe $");
        break;
    case 2:
    case 3:
        l << QStringLiteral("Codigo        Producto                  ")
          << QStringLiteral(" Cantidad        Precio        Importe $");
        break;
    default:
        l << QStringLiteral("Producto                                ")
          << QStringLiteral(" Cantidad  Codigo       Precio Importe $");
        break;
    }
    l << kGuiones;
    const bool porZonas = impresion.ImprimirEnZonas == QLatin1String("S");
    // Starting from the first row's zone avoids a separator above the first line. Zones A, A, B
    // give one separator, before B; unsorted rows would give one at every change.
    QString zona = h.zona;
    for (const FilaTicket &f : filas) {
        if (porZonas && f.zona != zona) {
            zona = f.zona;
            l << kSeparadorZona;
        }
        agregarPartida(formato, f, l);
    }
    l << QString(31, QLatin1Char(' ')) + QStringLiteral("---------");
    if (formato != 5)
        l << lineaTotal("DESCUENTO $ ", h.descuento);
    if (formato != 4 && formato != 5)
        l << kBlanco;
    // Formats 3 and 4 already show tax inside each line, so they go straight to the total; the
    // others need subtotal and tax to explain it.
    if (!conImpuesto(formato))
        l << lineaTotal(" SUBTOTAL $ ", h.subtotal) << lineaTotal("   IVA    $ ", h.iva);
    l << lineaTotal("  TOTAL   $ ", h.total);
    l << kBlanco;
    if (formato != 5)
        l << lineaHora(ahora) << kBlanco;
    for (int i = 1; i <= 9; ++i)
        l << LineaCentrada(impresion.Pie[i]);
    for (int i = 0; i < impresion.RMI; ++i)
        l << kBlanco;
    return l;
}

// The same "S" setting picks the row order here and the separators in the layout, so the two
// agree. The clock is read here and passed in, which leaves RenglonesTicket dependent on its
// arguments alone.
void ImprimirTicketFormato(const BaseDatos &bd, int formato, const QString &remision, bool copia, bool reimpresion,
                           const ImpresionTpv &impresion, const QString &impresora, InterfazUsuario &ui)
{
    try {
        const QList<FilaTicket> filas = LeerFilasTicket(bd, remision, impresion.ImprimirEnZonas == QLatin1String("S"));
        if (filas.isEmpty())
            return;
        TrabajoTexto t;
        t.titulo = QStringLiteral("Ticket ") + remision;
        t.negrita = true;
        t.lineas = RenglonesTicket(formato, filas, remision, copia, reimpresion, impresion, Ahora());
        ImprimirTextoCrudo(impresora, t);
    } catch (const ErrorVeltrano &e) {
        ui.mensaje(e.descripcion(), Botones::Aceptar, Icono::Critico);
    } catch (const std::exception &e) {
        ui.mensaje(QString::fromUtf8(e.what()), Botones::Aceptar, Icono::Critico);
    }
}
