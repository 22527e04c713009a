/*
 * Holds the database side of tenders: reading and storing them, keeping supplier bids, and
 * building the cheapest-bid comparison. Both tender saves check the lines first, then open a unit
 * of work, verify the header inside it, write, and confirm last; a return before the confirmation
 * leaves nothing stored. Lines are rewritten as a whole and read back in stored order, so the
 * order of the list passed in is the order shown later. Bids are tied to lines by tender and
 * product code, not by line, and the comparison joins them on the code.
 */
#include "licitaciones.h"

#include "common/documentos/largostexto.h"
#include "common/documentos/numeracion.h"
#include "common/texto/texto.h"
#include "platform/error.h"
#include "platform/redondeo.h"
#include "purchasing/comun/pasosguardado.h"

namespace {

void insertarPartidasLicitacion(const BaseDatos &bd, const QString &clave, const QList<PartidaLicitacion> &partidas)
{
    // Rows go in one by one in list order, because LeerLicitacion sorts by registro to give the
    // lines back in that order. The description is not written; it is looked up in the catalog on
    // each read.
    for (const PartidaLicitacion &p : partidas)
        bd.ejecutar(QStringLiteral("insert into [licitaciones detalles] (licitacion, codigo, unidad, cantidad) "
                                   "values (?, ?, ?, ?)"),
                    {clave, ValorGuardado(p.Codigo), ValorGuardado(p.Unidad), p.Cantidad});
}

// The database keeps no tender line without its unit: such a line is
// refused by name before anything is written, as is a text longer than its
// column or a quantity beyond its bound.
QString faltaUnidadLicitacion(const QList<PartidaLicitacion> &partidas)
{
    for (int i = 0; i < partidas.size(); ++i) {
        const PartidaLicitacion &p = partidas.at(i);
        if (p.Unidad.trimmed().isEmpty())
            return QStringLiteral("Se requiere la unidad de la partida %1 (código ").arg(i + 1) + p.Codigo
                   + QLatin1Char(')');
        if (const auto m = RechazoDePartida(QStringLiteral("licitaciones detalles"), i + 1,
                                            {{"codigo", p.Codigo}, {"unidad", p.Unidad}}, p.Cantidad, 0))
            return *m;
    }
    return {};
}

} // namespace

QString ClaveLicitacion(qint32 folio, const QString &serie)
{
    // Folio 12 of series A gives "12-A".
    return QString::number(folio) + QLatin1Char('-') + serie;
}

qint32 SiguienteFolioLicitacion(const BaseDatos &bd, const QString &serie)
{
    return SiguienteNumero(bd, QStringLiteral("folio"), QStringLiteral("licitaciones"), QStringLiteral("serie"),
                           ValorGuardado(serie));
}

Licitacion LeerLicitacion(const BaseDatos &bd, const QString &clave)
{
    // The braces end the header's query before the one for the lines starts. A key that is not
    // found returns the initial values, whose folio is 0.
    Licitacion l;
    {
        Consulta c(bd, QStringLiteral("select serie, folio, fecha, status, [motivo de baja] from licitaciones "
                                      "where licitacion = ?"));
        if (!c.primeraFila({clave}))
            return l;
        l.Existe = true;
        l.Clave = clave;
        l.Serie = LimpiarTexto(c.valor(0));
        l.Folio = qint32(ValorNumerico(c.valor(1)));
        l.Fecha = c.valor(2).toDate();
        l.Status = LimpiarTexto(c.valor(3));
        l.MotivoBaja = LimpiarTexto(c.valor(4));
    }
    // An outer join: a line whose product was deleted from the catalog since
    // stays on the tender (without its description) rather than vanishing
    // from the window and then from the next save.
    Consulta c(bd, QStringLiteral("select d.codigo, p.producto, d.unidad, d.cantidad "
                                  "from [licitaciones detalles] d left join productos p on p.codigo = d.codigo "
                                  "where d.licitacion = ? order by d.registro"));
    c << clave;
    c.ejecutar();
    while (c.siguiente())
        l.Partidas.append(
            {LimpiarTexto(c.valor(0)), LimpiarTexto(c.valor(1)), LimpiarTexto(c.valor(2)), ValorNumerico(c.valor(3))});
    return l;
}

bool PuedeGuardarLicitacion(const QString &status, const QString &folio)
{
    // The folio test matters for a tender that was not found: its initial status is already
    // "ALTA", and only its folio of 0 keeps it from being saved.
    return status == kAltaLicitacion && ValorNumerico(folio) > 0;
}

ResultadoLicitacion GuardarLicitacionNueva(const BaseDatos &bd, const DatosLicitacion &datos)
{
    ResultadoLicitacion r;
    // The key comes from the folio the window holds, not from the number read below, so the user
    // never gets a tender stored under a folio other than the one shown.
    r.Clave = ClaveLicitacion(datos.Folio, datos.Serie);
    // The assignment inside the condition keeps the message in the result and tests it at once; no
    // unit has been opened yet at this point.
    if (!(r.Rechazo = faltaUnidadLicitacion(datos.Partidas)).isEmpty())
        return r;
    UnidadDeTrabajo unidad(bd);
    // The series' number inside the unit makes the saves of one series take
    // turns, so the check below and the insert cannot interleave with
    // another workstation's.
    r.SiguienteFolio = SiguienteFolioLicitacion(bd, datos.Serie);
    // Suppose two windows both opened with folio 15 of series A. The first save stores 15-A; the
    // second counts one row here, stores nothing, and is answered with 16 in SiguienteFolio.
    if (bd.escalar(QStringLiteral("select count(*) from licitaciones where licitacion = ?"), {r.Clave}).toInt() > 0) {
        r.Rechazo = QStringLiteral("La licitación ") + r.Clave
                    + QStringLiteral(" ya fue registrada en otro equipo; se propone el folio siguiente: ")
                    + QString::number(r.SiguienteFolio);
        return r;
    }
    // The status is always "ALTA" for a new tender, and periodo is the year of its date, not of
    // the day it is saved.
    bd.ejecutar(QStringLiteral("insert into licitaciones (licitacion, serie, folio, fecha, status, periodo, equipo, "
                               "usuario, [motivo de baja]) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {r.Clave, ValorGuardado(datos.Serie), datos.Folio, datos.Fecha, kAltaLicitacion.toString(),
                 datos.Fecha.year(), ValorGuardado(datos.Equipo), ValorGuardado(datos.Usuario), QStringLiteral("")});
    insertarPartidasLicitacion(bd, r.Clave, datos.Partidas);
    // Header and lines become permanent together here. Guardada is set only afterwards, so an
    // exception in the confirmation cannot leave a result that claims success.
    unidad.confirmar();
    r.Guardada = true;
    return r;
}

ResultadoLicitacion GuardarCambiosLicitacion(const BaseDatos &bd, const QString &clave, const DatosLicitacion &datos)
{
    ResultadoLicitacion r;
    r.Clave = clave;
    if (!(r.Rechazo = faltaUnidadLicitacion(datos.Partidas)).isEmpty())
        return r;
    UnidadDeTrabajo unidad(bd);
    // The status is read again inside the unit, because it may have changed since the window
    // loaded the tender. When it is no longer "ALTA", the message is left in r.Rechazo and the
    // return comes before any write.
    if (!ReleerEditable(
            bd, QStringLiteral("licitaciones"), QStringLiteral("licitacion"), clave, {"status"},
            QStringLiteral("la licitación"), [](const QString &status) { return status == kAltaLicitacion; },
            r.Rechazo))
        return r;
    // Periodo is rewritten with the date so that the two stay in step when the date moves to
    // another year.
    bd.ejecutar(QStringLiteral("update licitaciones set fecha = ?, periodo = ?, equipo = ?, usuario = ? "
                               "where licitacion = ?"),
                {datos.Fecha, datos.Fecha.year(), ValorGuardado(datos.Equipo), ValorGuardado(datos.Usuario), clave});
    // The lines are replaced as a whole, so removed, added and reordered ones need no comparison
    // with the old. The delete must share the unit with the inserts, or a failure between them
    // would leave the tender without lines. The bids table is not written here: a line that keeps
    // its code keeps its prices.
    bd.ejecutar(QStringLiteral("delete from [licitaciones detalles] where licitacion = ?"), {clave});
    insertarPartidasLicitacion(bd, clave, datos.Partidas);
    unidad.confirmar();
    r.Guardada = true;
    return r;
}

// ---- bids

ProveedorLicitacion BuscarProveedorLicitacion(const BaseDatos &bd, qint32 numero)
{
    ProveedorLicitacion p;
    Consulta c(bd, QStringLiteral("select numero, nombre, clave from proveedores where numero = ?"));
    // No row leaves Existe false and the number at 0, which the bid window turns into 0 in its
    // supplier box.
    if (!c.primeraFila({numero}))
        return p;
    p.Existe = true;
    p.Numero = qint32(ValorNumerico(c.valor(0)));
    p.Nombre = LimpiarTexto(c.valor(1));
    p.Clave = LimpiarTexto(c.valor(2));
    return p;
}

PrecioProveedor LeerPrecioProveedor(const BaseDatos &bd, const QString &licitacion, qint32 proveedor,
                                    const QString &codigo)
{
    PrecioProveedor p;
    Consulta c(bd, QStringLiteral("select precio, promocion from [licitaciones precios] "
                                  "where licitacion = ? and proveedor = ? and codigo = ?"));
    if (c.primeraFila({licitacion, proveedor, codigo})) {
        p.Precio = ValorNumerico(c.valor(0));
        p.Promocion = LimpiarTexto(c.valor(1));
    }
    return p;
}

QHash<QString, PrecioProveedor> LeerPreciosProveedor(const BaseDatos &bd, const QString &licitacion, qint32 proveedor)
{
    QHash<QString, PrecioProveedor> precios;
    Consulta c(bd, QStringLiteral("select codigo, precio, promocion from [licitaciones precios] "
                                  "where licitacion = ? and proveedor = ?"));
    c << licitacion << proveedor;
    c.ejecutar();
    while (c.siguiente()) {
        const QString codigo = LimpiarTexto(c.valor(0));
        // The row read first for a code is kept and later ones are ignored. Codes are cleaned
        // before the test, so two that differ only in what the cleaning removes count as one.
        if (!precios.contains(codigo))
            precios.insert(codigo, {ValorNumerico(c.valor(1)), LimpiarTexto(c.valor(2))});
    }
    return precios;
}

void GuardarPreciosProveedor(const BaseDatos &bd, const QString &licitacion, qint32 proveedor,
                             const QList<LineaPrecio> &lineas)
{
    UnidadDeTrabajo unidad(bd);
    // Only this supplier's rows on this tender are deleted, so the bids of the others stay.
    // Deleting first also makes a price lowered to 0 disappear, since the loop below adds no row
    // for it.
    bd.ejecutar(QStringLiteral("delete from [licitaciones precios] where licitacion = ? and proveedor = ?"),
                {licitacion, proveedor});
    // A price of 0 means no bid: stored as a row, it would win the comparison as the lowest price.
    // The cut at 100 characters equals the length the promotion cell accepts.
    for (const LineaPrecio &l : lineas)
        if (!l.Codigo.isEmpty() && l.Precio > 0)
            bd.ejecutar(QStringLiteral("insert into [licitaciones precios] (licitacion, proveedor, codigo, precio, "
                                       "promocion) values (?, ?, ?, ?, ?)"),
                        {licitacion, proveedor, l.Codigo, l.Precio, ValorGuardado(l.Promocion.left(100))});
    unidad.confirmar();
}

TotalLineaPrecio CalcularLineaPrecio(double cantidad, double precio)
{
    // Multiplying before rounding keeps the decimals of the price: 10 at 1.234 gives 12.34, while
    // the rounded price 1.23 would give 12.30.
    const double total = cantidad * precio;
    return {Round(cantidad, 2), Round(precio, 2), Round(total, 2)};
}

// ---- the comparison

ComparativoLicitacion ConstruirComparativo(const BaseDatos &bd, const QString &clave, const QString &titulo)
{
    ComparativoLicitacion r;
    r.Licitacion = clave;
    r.Titulo = titulo;
    // The unit spans emptying, filling and reading the work table, because its rows carry no
    // tender key: another comparison mixed in could not be told apart.
    UnidadDeTrabajo unidad(bd);
    // The work table is one for every workstation: it stays this unit's
    // until the rows are read back (the file kind's unit already holds the
    // whole file).
    if (bd.esServidor())
        bd.ejecutar(QStringLiteral("lock table [licitaciones precios b] in exclusive mode"));
    // This comes after the lock and clears the rows that the previous comparison left confirmed.
    bd.ejecutar(QStringLiteral("delete from [licitaciones precios b]"));
    // Per line the lowest price bid on its code; of equal prices the lowest
    // supplier number, so that the choice never depends on the read order.
    bd.ejecutar(QStringLiteral("insert into [licitaciones precios b] (proveedor, codigo, cantidad, precio, total) "
                               "select m.proveedor, d.codigo, d.cantidad, m.precio, m.precio * d.cantidad "
                               "from [licitaciones detalles] d join ("
                               "select proveedor, codigo, precio, row_number() over "
                               "(partition by codigo order by precio, proveedor) as n "
                               "from [licitaciones precios] where licitacion = ?) m "
                               "on m.codigo = d.codigo and m.n = 1 "
                               "where d.licitacion = ? order by d.registro"),
                {clave, clave});
    {
        // The distinct gives a supplier one row however many codes it priced. Suppliers who won no
        // line are listed too, as the rows come from the bids and not from the work table.
        Consulta c(bd, QStringLiteral("select distinct p.proveedor, v.nombre from [licitaciones precios] p "
                                      "join proveedores v on v.numero = p.proveedor where p.licitacion = ? "
                                      "order by p.proveedor"));
        c << clave;
        c.ejecutar();
        while (c.siguiente())
            r.padre.append({{QStringLiteral("proveedor"), qint32(ValorNumerico(c.valor(0)))},
                            {QStringLiteral("nombre"), LimpiarTexto(c.valor(1))}});
    }
    {
        // With bids on one code of 12.50 from supplier 7 and 11.90 from 9 and 4, the row here
        // names 4; for a quantity of 10 its total is 119.00. Lines without a bid were dropped by
        // the inner join when the table was filled. The left join keeps a line whose product left
        // the catalog, with description and unit empty.
        Consulta c(bd, QStringLiteral("select b.codigo, b.proveedor, b.cantidad, b.precio, b.total, p.producto, "
                                      "p.unidad from [licitaciones precios b] b "
                                      "left join productos p on p.codigo = b.codigo order by b.")
                           + bd.idFila());
        c.ejecutar();
        while (c.siguiente())
            r.registro.append({{QStringLiteral("codigo"), LimpiarTexto(c.valor(0))},
                               {QStringLiteral("proveedor"), qint32(ValorNumerico(c.valor(1)))},
                               {QStringLiteral("cantidad"), ValorNumerico(c.valor(2))},
                               {QStringLiteral("precio"), ValorNumerico(c.valor(3))},
                               {QStringLiteral("total"), ValorNumerico(c.valor(4))},
                               {QStringLiteral("producto"), LimpiarTexto(c.valor(5))},
                               {QStringLiteral("unidad"), LimpiarTexto(c.valor(6))}});
    }
    // Confirming ends the hold on the work table, so it must follow the last read.
    unidad.confirmar();
    return r;
}

ComparativoLicitacion &ComparativoLicitacionPendiente()
{
    // One instance lives for the whole run and is returned by reference, so the list can assign to
    // it and the print can read it. The next comparison overwrites it.
    static ComparativoLicitacion comparativo;
    return comparativo;
}

std::optional<ProductoLicitacion> LeerProductoLicitacion(const BaseDatos &bd, const QString &codigo)
{
    Consulta c(bd, QStringLiteral("select codigo, producto, unidad from productos where codigo = ?"));
    // An empty optional tells a code without a product apart from a product whose description or
    // unit is empty.
    if (!c.primeraFila({codigo}))
        return std::nullopt;
    return ProductoLicitacion{LimpiarTexto(c.valor(0)), LimpiarTexto(c.valor(1)), LimpiarTexto(c.valor(2))};
}
