/*
 * Builds the SQL, titles and grouped rows behind the inventory reports on cost, movements and
 * obsolete stock. A statement travels as text together with its values, which must stand in the
 * order of the question marks, so both are extended side by side. The optional filters are tails
 * that start with "and" and follow a fixed condition; the finished report text passes through
 * bd.traducir before it is returned. Grouped prints carry their grouping columns last, where
 * PorMarcas and FilasMovimientos expect them.
 */
#include "sentenciasinventario.h"

#include "common/texto/formato.h"
#include "lists/ayudas/ayuda.h"
#include "platform/error.h"
#include "printing/marco/inicioreporte.h"
#include "reports/ventana/condicionreporte.h"

#include <QHash>

namespace {

// Ends in "where ", so each use has to add a condition. The inner joins drop products whose brand
// or line has no row in its catalogue.
const QString kProductosConCatalogos = QStringLiteral(
    " from productos r inner join marcas m on r.marca = m.numero inner join lineas l on r.linea = l.numero where ");
const QString kColumnasProducto = QStringLiteral(
    "select r.Codigo, r.Producto, r.Unidad, r.Impuesto, r.Ubicacion, r.Marca, m.Nombre as [Nombre de Marca], "
    "r.Linea, l.Nombre as [Nombre de Linea]");
// As a subquery, a missing line gives a null name instead of dropping the product, and limit 1
// keeps it to one value if a number is repeated.
const QString kNombreLinea = QStringLiteral("(select l.nombre from lineas l where l.numero = r.linea limit 1)");

// The number becomes part of the column's name and is not a bound value, so it must be that of an
// existing column.
QString almacen(int n)
{
    return QStringLiteral("r.almacen%1").arg(n);
}

// The whole days from a date column to the bound day.
QString dias(const BaseDatos &bd, const QString &columna)
{
    // The text holds one question mark for the later day, so a statement binds that day once for
    // each use. The column's time of day is cut off first: a purchase on 1 March at 18:00 is 9
    // days old on 10 March, not 8.
    return bd.sql(QStringLiteral("cast(julianday(?) - julianday(date(%1)) as integer)").arg(columna),
                  QStringLiteral("(cast(? as date) - cast(%1 as date))").arg(columna));
}

QString fechaTitulo(const QDate &dia)
{
    return FormatoFecha(QDateTime(dia, QTime()), QStringLiteral("dd mmm yyyy"));
}

QString fechaCorta(const QDate &dia)
{
    return dia.toString(QStringLiteral("dd/MM/yyyy"));
}

// The stock and its condition of a printed cost choice.
struct ExistenciaCosto
{
    QString existen;
    QString condicion;
};
ExistenciaCosto existenciaCosto(const BaseDatos &bd, int indice)
{
    switch (indice) {
    case CostoTotal:
    case RelacionExistencias:
        // The sum has no parentheses of its own, so whoever multiplies it must add them. A
        // negative stock counts against the other store: 3 and -5 are not listed.
        return {QStringLiteral("r.almacen1+r.almacen2"), QStringLiteral("r.almacen1+r.almacen2>0")};
    case CostoAlmacen2:
        // Rounded first, so a remainder such as 0.004 does not count as stock in this store.
        return {almacen(2), bd.redondeo(almacen(2), 2) + QStringLiteral(">0")};
    default:
        return {almacen(indice), almacen(indice) + QStringLiteral(">0")};
    }
}

// A day before every stored date. A last purchase "before a day" is read as
// between this and that day: the file kind's planner takes a range bounded
// on both sides as narrow and reads it by the purchase-day index, where a
// bound on one side alone makes it walk every product by code.
const QDate kAntesDeTodo(1, 1, 1);

// The brand's number and name after a print's columns, for its groups.
const QString kGrupoMarca = QStringLiteral(", m.Numero, m.Nombre");

} // namespace

// ---------------------------------------------------------------- cost

const QStringList &ElementosCosto()
{
    // The position is the index the cost functions take. Positions 1 to 3 are at the same time
    // store numbers, used as such in column names and titles, so the order cannot change freely.
    static const QStringList e{
        QStringLiteral("COSTO TOTAL"),    QStringLiteral("COSTO ALMACEN1"),          QStringLiteral("COSTO ALMACEN2"),
        QStringLiteral("COSTO ALMACEN3"), QStringLiteral("RELACION DE EXISTENCIAS"), QStringLiteral("CONTEO CICLICO")};
    return e;
}

// Gives only the tail of a condition, to be put after an existing one; statements without a
// condition of their own write 1 = 1 for that reason.
SentenciaInventario FiltroProductos(const FiltrosCosto &f)
{
    CondicionReporte c;
    c.agregarNumero(QStringLiteral("r.marca = ?"), f.marca);
    c.agregarNumero(QStringLiteral("r.linea = ?"), f.linea);
    if (!f.ubicacion.isEmpty()) {
        if (f.igual)
            c.agregar(QStringLiteral("r.ubicacion = ?"), f.ubicacion);
        else
            c.agregar(QStringLiteral("r.ubicacion") + ComparacionContiene(), PatronContiene(f.ubicacion));
    }
    return {c.texto, c.valores};
}

SentenciaInventario SentenciaRejillaCosto(const BaseDatos &bd, int indice, const FiltrosCosto &filtros)
{
    const SentenciaInventario f = FiltroProductos(filtros);
    SentenciaInventario s;
    s.valores = f.valores;
    const QString orden = QStringLiteral(" order by r.marca, r.linea");
    switch (indice) {
    // The test on the two stores is kept in parentheses because the filters follow with "and";
    // without them a product with stock in store 1 would pass whatever its brand or line.
    case CostoTotal:
    case RelacionExistencias:
        // The total is written out: neither kind reads an alias of the same
        // select list.
        s.sql = kColumnasProducto
                + QStringLiteral(", r.almacen1, r.almacen2, r.Costo as [Costo Unitario], r.Costo*r.almacen1 as "
                                 "[Costo Almacen1], r.Costo*r.almacen2 as [Costo Almacen2], "
                                 "(r.Costo*r.almacen1)+(r.Costo*r.almacen2) as [Costo Total $]")
                + kProductosConCatalogos + QStringLiteral("(r.almacen1 > 0 or r.almacen2 > 0)") + f.sql + orden;
        break;
    case CostoAlmacen1:
    case CostoAlmacen2:
    case CostoAlmacen3: {
        const QString a = almacen(indice);
        s.sql = kColumnasProducto + QStringLiteral(", ") + a + QStringLiteral(", r.Costo as [Costo Unitario], r.Costo*")
                + a + QStringLiteral(" as [Costo Total $]") + kProductosConCatalogos + a + QStringLiteral(" > 0")
                + f.sql + orden;
        break;
    }
    // The count takes its store from the filters, not from the index, and sets no condition on
    // stock, so products at zero are listed too.
    case ConteoCiclico:
        s.sql = kColumnasProducto + QStringLiteral(", r.[Fecha Ultima Compra], r.[Fecha Ultima Venta], ")
                + almacen(filtros.almacen) + kProductosConCatalogos + QStringLiteral("1 = 1") + f.sql
                + QStringLiteral(" order by r.ubicacion, r.codigo");
        break;
    default:
        throw ErrorVeltrano(QStringLiteral("No existe la opción de reporte %1").arg(indice));
    }
    s.sql = bd.traducir(s.sql);
    return s;
}

// One reading for both the grid and the print of the cyclic count. The left join also keeps
// products whose line has no row, which the print lists and the grid leaves out; EnRejilla is 1
// for the rows that belong in the grid. It must stay the last column, with the stock just before
// it, because RepartirConteo finds both by position.
SentenciaInventario SentenciaCompartidaConteo(const BaseDatos &bd, const FiltrosCosto &filtros)
{
    const SentenciaInventario f = FiltroProductos(filtros);
    return {bd.traducir(kColumnasProducto + QStringLiteral(", r.[Fecha Ultima Compra], r.[Fecha Ultima Venta], ")
                        + almacen(filtros.almacen)
                        + QStringLiteral(", case when l.numero is null then 0 else 1 end as EnRejilla from productos r "
                                         "inner join marcas m on r.marca = m.numero left join lineas l on r.linea = "
                                         "l.numero where 1 = 1")
                        + f.sql + QStringLiteral(" order by r.ubicacion, r.codigo")),
            f.valores};
}

// Splits the rows of SentenciaCompartidaConteo. Of its 13 columns, counted from 0, 12 is
// EnRejilla, 11 the stock and 6 the brand's name; a change to kColumnasProducto that moves the
// brand's name has to be followed here.
FilasConteo RepartirConteo(const FilasReporte &leidas)
{
    QStringList columnas = leidas.columnas();
    const int enRejilla = int(columnas.size()) - 1;
    // The print's layout names the brand's name and the stock its own way.
    QStringList impresas = columnas;
    impresas[6] = QStringLiteral("NombreMarca");
    impresas[enRejilla - 1] = QStringLiteral("Existen");
    auto rejilla = std::make_shared<FilasReporte>(columnas);
    auto impresion = std::make_shared<FilasReporte>(impresas);
    for (int i = 0; i < leidas.filas(); ++i) {
        const QVariantList &fila = leidas.fila(i);
        if (fila.at(enRejilla).toInt() != 0)
            rejilla->agregar(fila);
        impresion->agregar(fila);
    }
    return {rejilla, columnas.mid(0, enRejilla), impresion};
}

SentenciaInventario SentenciaImpresionCosto(const BaseDatos &bd, int indice, const FiltrosCosto &filtros)
{
    const SentenciaInventario f = FiltroProductos(filtros);
    // The count is settled before the range check below, which would refuse an index outside the
    // cost choices. lineas is not joined, so a product whose line has no row is printed too.
    if (indice == ConteoCiclico)
        return {bd.traducir(QStringLiteral("select r.codigo, r.producto, r.ubicacion, r.unidad, m.nombre as "
                                           "nombremarca, r.[fecha ultima compra], r.[fecha ultima venta], ")
                            + almacen(filtros.almacen)
                            + QStringLiteral(" as existen from productos r inner join marcas m on r.marca = "
                                             "m.numero where 1 = 1")
                            + f.sql + QStringLiteral(" order by r.ubicacion")),
                f.valores};
    if (indice < CostoTotal || indice > RelacionExistencias)
        throw ErrorVeltrano(QStringLiteral("No existe la opción de reporte %1").arg(indice));
    // RelacionExistencias uses only the condition from here, as it prints the two stores side by
    // side instead of their sum.
    const ExistenciaCosto e = existenciaCosto(bd, indice);
    // Only the columns the layouts print; a product of a brand that has no
    // row heads no group.
    const QString columnas = indice == RelacionExistencias
                                 ? QString(QStringLiteral("r.Unidad, ") + kNombreLinea
                                           + QStringLiteral(" as NombreLinea, r.Ubicacion, r.Venta, r.Almacen1, "
                                                            "r.Almacen2"))
                                 : QString(QStringLiteral("r.Unidad, r.Ubicacion, ") + e.existen
                                           + QStringLiteral(" as Existen, r.Costo, (") + e.existen
                                           + QStringLiteral(")*r.costo as Total"));
    return {bd.traducir(QStringLiteral("select r.Codigo, r.Producto, ") + columnas + kGrupoMarca
                        + QStringLiteral(" from productos r inner join marcas m on m.numero = r.marca where ")
                        + e.condicion + f.sql + QStringLiteral(" order by r.codigo")),
            f.valores};
}

// The count is printed as a flat list; the other choices are grouped, and brands without a listed
// product are left out.
FilasReporte FilasCosto(const BaseDatos &bd, int indice, const FiltrosCosto &filtros)
{
    const SentenciaInventario s = SentenciaImpresionCosto(bd, indice, filtros);
    if (indice == ConteoCiclico)
        return LeerFilasPlanas(bd, s.sql, s.valores);
    return PorMarcas(bd, LeerFilasPlanas(bd, s.sql, s.valores), true);
}

// The parameter almacen hides the function of that name here; it is the store of the count, while
// the cost titles take theirs from the index. RelacionExistencias falls to the default and gets an
// empty title.
QString TituloCosto(int indice, int almacen, const QDate &hoy)
{
    const QString dia = fechaTitulo(hoy);
    switch (indice) {
    case CostoTotal:
        return QStringLiteral("COSTO DEL INVENTARIO DE ALMACEN1 Y ALMACEN2 AL DIA DE ") + dia;
    case CostoAlmacen1:
    case CostoAlmacen2:
    case CostoAlmacen3:
        return QStringLiteral("COSTO DEL INVENTARIO DE ALMACEN%1 AL DIA DE ").arg(indice) + dia;
    case ConteoCiclico:
        return QStringLiteral("CONTEO CICLICO DE ALMACEN%1 AL DIA DE: ").arg(almacen) + dia;
    default:
        return QString();
    }
}

QString LayoutCosto(int indice)
{
    if (indice == RelacionExistencias)
        return QStringLiteral("PrnInventario1");
    if (indice == ConteoCiclico)
        return QStringLiteral("PrnInventario4");
    return QStringLiteral("PrnInventario2");
}

// ---------------------------------------------------------------- movements

const QList<MovimientoInventario> &MovimientosInventario()
{
    // The position is the kind's number, both in the ticks of the filters and in the cases of
    // ramaMovimiento, so the three must change together. The second text is written into the SQL
    // between quotes and must hold no apostrophe.
    static const QList<MovimientoInventario> m{
        {QStringLiteral("Ajustes al Inventario"), QStringLiteral("AJUSTES")},
        {QStringLiteral("Compras"), QStringLiteral("COMPRAS")},
        {QStringLiteral("Remisiones"), QStringLiteral("REMISIONES")},
        {QStringLiteral("Traspasos entre Almacenes"), QStringLiteral("TRASPASO R-S/O")},
        {QStringLiteral("Traspasos de Almacen a Foraneos"), QStringLiteral("TRASPASO R-F")},
        {QStringLiteral("Traspasos de Foraneos a Almacen"), QStringLiteral("TRASPASO F-R")},
        {QStringLiteral("Notas de Credito"), QStringLiteral("NOTAS CLIENTE")}};
    return m;
}

namespace {

// One kind's tables, its columns after the brand and code, and its own condition.
struct RamaMovimiento
{
    // clave names a column that both tables have: it joins them and is shown as Folio.
    QString encabezado, detalles, clave;
    QString cantidades; // Entradas, Salidas, Precio, Descuento, SubTotal
    QString condicion;
};

RamaMovimiento ramaMovimiento(int tipo)
{
    // Each kind must give the same five columns in this order, since the selects are joined by
    // union all.
    const QString entrada = QStringLiteral("d.Cantidad as Entradas, 0 as Salidas, d.Precio, d.Descuento, d.SubTotal");
    const QString salida = QStringLiteral("0 as Entradas, d.Cantidad as Salidas, d.Precio, d.Descuento, d.SubTotal");
    // The sides a transfer stores: "ALMACEN1" to "ALMACEN5", or "FORANEO".
    const QString deAlmacen = QStringLiteral(" and a.de like 'ALMACEN%'");
    const QString aAlmacen = QStringLiteral(" and a.a like 'ALMACEN%'");
    const QString t = QStringLiteral("traspasos"), td = QStringLiteral("[traspasos detalles]"),
                  tc = QStringLiteral("traspaso");
    switch (tipo) {
    // An adjustment may hold both sides, so its subtotal is the net one: 2 in and 5 out at a cost
    // of 10 give -30.
    case 0:
        return {QStringLiteral("[ajustes de inventario]"), QStringLiteral("[ajustes de inventario detalles]"),
                QStringLiteral("ajuste"),
                QStringLiteral("d.Entradas, d.Salidas, d.Costo as Precio, 0 as Descuento, "
                               "(d.Entradas - d.Salidas) * d.Costo as SubTotal"),
                QString()};
    case 1:
        return {QStringLiteral("compras"), QStringLiteral("[compras detalles]"), QStringLiteral("compra"), entrada, {}};
    case 2:
        return {QStringLiteral("remisiones"),
                QStringLiteral("[remisiones detalles]"),
                QStringLiteral("remision"),
                salida,
                {}};
    case 3:
        // The three kinds of transfer read the same tables and differ by their two sides. One
        // between stores is listed once, as an output.
        return {t, td, tc, salida, deAlmacen + aAlmacen};
    case 4:
        return {t, td, tc, salida, deAlmacen + QStringLiteral(" and a.a = 'FORANEO'")};
    case 5:
        return {t, td, tc, entrada, QStringLiteral(" and a.de = 'FORANEO'") + aAlmacen};
    default:
        return {QStringLiteral("[notas cliente]"),
                QStringLiteral("[notas cliente detalles]"),
                QStringLiteral("nota"),
                entrada,
                {}};
    }
}

} // namespace

// Joins one select per ticked kind. The grid's and the print's texts are built in the same pass
// with the same conditions, so they select the same rows.
ConsultaMovimientosInventario ConsultaMovimientos(const BaseDatos &bd, const FiltrosMovimientos &f)
{
    CondicionReporte periodo = CondicionPeriodo(QStringLiteral("a.fecha"), f.desde, f.hasta);
    periodo.agregarNumero(QStringLiteral("m.numero = ?"), f.marca);
    periodo.agregarTexto(QStringLiteral("d.codigo = ?"), f.codigo);
    const QString filtro = QStringLiteral(" and ") + periodo.texto;
    const QVariantList &valores = periodo.valores;
    ConsultaMovimientosInventario c;
    QStringList detalle, compartida;
    const QList<MovimientoInventario> &tipos = MovimientosInventario();
    for (int i = 0; i < tipos.size(); ++i) {
        if (!f.tipos.value(i, false))
            continue;
        const RamaMovimiento r = ramaMovimiento(i);
        const QString nombre = QLatin1Char('\'') + tipos.at(i).movimiento + QLatin1Char('\'');
        const QString tablas = QStringLiteral(" from ") + r.encabezado + QStringLiteral(" a inner join ") + r.detalles
                               + QStringLiteral(" d on a.") + r.clave + QStringLiteral(" = d.") + r.clave
                               + QStringLiteral(" inner join productos r on d.codigo = r.codigo inner join marcas m on "
                                                "r.marca = m.numero where 1 = 1")
                               + r.condicion + filtro;
        const QString columnas = QStringLiteral("select ") + nombre + QStringLiteral(" as Movimiento, a.") + r.clave
                                 + QStringLiteral(" as Folio, a.Fecha, m.Nombre as Marca, d.Codigo, d.Descripcion, ")
                                 + r.cantidades + QStringLiteral(", a.Status");
        detalle << columnas + tablas;
        // The kind once more last: the print's group.
        compartida << columnas + QStringLiteral(", ") + nombre + QStringLiteral(" as Movimiento") + tablas;
        // Each branch repeats the same question marks, so the values are added once per branch:
        // three ticked kinds bind them three times.
        c.detalle.valores += valores;
    }
    // With no kind ticked there is nothing to run, and the caller gets empty texts.
    if (detalle.isEmpty())
        return {};
    // union all keeps equal rows, such as a code entered twice alike in one document, which union
    // would merge.
    c.detalle.sql = bd.traducir(detalle.join(QStringLiteral(" union all ")));
    c.compartida = {bd.traducir(compartida.join(QStringLiteral(" union all "))), c.detalle.valores};
    return c;
}

FilasReporte FilasMovimientos(const BaseDatos &bd, const FilasReporte &compartidas)
{
    // Groups by the last column, the kind that ConsultaMovimientos repeats there for this purpose.
    return AgruparFilasReporte(compartidas, int(compartidas.columnas().size()) - 1, bd.esServidor());
}

// ---------------------------------------------------------------- obsolete

QDate RestarMeses(const QDate &fecha, int meses)
{
    // QDate::addMonths keeps the day within the month; here it runs on.
    int total = fecha.year() * 12 + (fecha.month() - 1) - meses;
    const int ano = total / 12;
    const int mes = total % 12 + 1;
    // Adding the days to the first of the month lets them spill over: 31 March 2024 less one month
    // is 1 February plus 30 days, so 2 March.
    return QDate(ano, mes, 1).addDays(fecha.day() - 1);
}

QList<CategoriaObsoletos> LeerCategoriasObsoletos(const BaseDatos &bd)
{
    // The order matters beyond display: RangoCategoria chains the windows in it.
    Consulta c(bd, QStringLiteral("select categoria, mes from obsoletos order by categoria"));
    c.ejecutar();
    QList<CategoriaObsoletos> r;
    while (c.siguiente())
        r.append({c.valor(0).toString(), c.valor(1).toInt()});
    return r;
}

// Each window ends the day before the previous one starts. With today 15 June 2024, A of 6 months
// and B of 12, A runs from 15 December 2023 to 15 June 2024 and B from 14 December 2022 to 14
// December 2023. The name has to match exactly, and one that is not there gives nullopt.
std::optional<VentanaObsoletos> RangoCategoria(const QList<CategoriaObsoletos> &categorias, const QString &categoria,
                                               const QDate &hoy)
{
    QDate superior = hoy;
    for (const CategoriaObsoletos &c : categorias) {
        const VentanaObsoletos v{RestarMeses(superior, c.mes), superior};
        if (c.categoria == categoria)
            return v;
        superior = v.inicio.addDays(-1);
    }
    return std::nullopt;
}

QString TituloCategoria(const QString &categoria, const VentanaObsoletos &v)
{
    return QStringLiteral("OBSOLETOS DE PRODUCTOS DE LA CATEGORIA '*") + categoria + QStringLiteral("*' DE LA FECHA ")
           + fechaCorta(v.fin) + QStringLiteral(" A LA FECHA ") + fechaCorta(v.inicio);
}

QString TituloUnAno(const QDate &limite)
{
    return QStringLiteral("OBSOLETOS DE PRODUCTOS DE HACE UN AÑO A LA FECHA ") + fechaCorta(limite);
}

SentenciaInventario SentenciaObsoletos(const BaseDatos &bd, const std::optional<VentanaObsoletos> &ventana,
                                       const QDate &limite, const QDate &hoy, bool conMarca)
{
    SentenciaInventario s;
    // The day for the Dias column is bound first because its question mark stands in the select
    // list, ahead of the conditions.
    s.valores << hoy;
    QString condicion;
    if (ventana) {
        condicion = QStringLiteral(" and r.[fecha ultima compra] >= ? and r.[fecha ultima compra] < ?");
        // The upper bound is the day after the window's end and is itself excluded, so a purchase
        // late on the last day still counts.
        s.valores << ventana->inicio << ventana->fin.addDays(1);
    } else {
        condicion = QStringLiteral(" and r.[fecha ultima compra] >= ? and r.[fecha ultima compra] < ?");
        // A product with no last purchase date is not listed, since a comparison with null is not
        // true.
        s.valores << kAntesDeTodo << limite.addDays(1);
    }
    s.sql = bd.traducir(
        QStringLiteral("select r.Codigo, r.Producto, r.Marca, m.nombre as [Nombre de Marca], r.Linea, ") + kNombreLinea
        + QStringLiteral(" as [Nombre de Línea], r.Unidad, r.Ubicacion, r.[Fecha Ultima Compra], ")
        + dias(bd, QStringLiteral("r.[fecha ultima compra]"))
        + QStringLiteral(" as Dias, r.almacen1, r.Costo, r.almacen1*r.costo as [Costo Total]")
        + (conMarca ? kGrupoMarca : QString())
        + QStringLiteral(" from productos r inner join marcas m on r.marca = m.numero where r.almacen1 > 0") + condicion
        + QStringLiteral(" order by r.codigo"));
    return s;
}

// Expects the brand's number and name as the last two columns. The result has one row per brand,
// with its products as child rows; soloConFilas decides whether brands without products are left
// out or appear with an empty child.
FilasReporte PorMarcas(const BaseDatos &bd, const FilasReporte &filas, bool soloConFilas)
{
    const int deGrupo = int(filas.columnas().size()) - 2;
    const FilasReporte conFilas = AgruparFilasReporte(filas, deGrupo, bd.esServidor());
    if (soloConFilas)
        return conFilas;
    // Every brand of the catalogue in number order, each with its rows.
    QHash<QString, int> porNumero;
    for (int i = 0; i < conFilas.filas(); ++i)
        porNumero.insert(TextoDeValor(conFilas.fila(i).first()), i);
    const FilasReporte marcas = LeerFilasPlanas(bd,
                                                QStringLiteral("select numero, nombre from marcas order by numero"));
    FilasReporte r(conFilas.columnas());
    std::vector<FilasReporte> hijos;
    hijos.reserve(std::size_t(marcas.filas()));
    // Each brand adds one row and one child in the same pass, so the two lists stay in step for
    // fijarHijos.
    for (int i = 0; i < marcas.filas(); ++i) {
        r.agregar(marcas.fila(i));
        const auto it = porNumero.constFind(TextoDeValor(marcas.fila(i).first()));
        // A brand without a number gets an empty child even if its text matches a key. The empty
        // child still has the product columns.
        hijos.push_back(it == porNumero.constEnd() || marcas.fila(i).first().isNull()
                            ? FilasReporte(filas.columnas().mid(0, deGrupo))
                            : conFilas.hijos(*it));
    }
    r.fijarHijos(std::move(hijos));
    return r;
}

// ---------------------------------------------------------------- by purchase type

const QStringList &TiposCompraObsoletos()
{
    // The text is compared as it stands with the purchase's type, so it must be spelled as stored.
    // The empty entry stands for purchases without a type.
    static const QStringList t{QString(),
                               QStringLiteral("LPA"),
                               QStringLiteral("POL"),
                               QStringLiteral("MAN"),
                               QStringLiteral("ESPECIAL"),
                               QStringLiteral("OPROV"),
                               QStringLiteral("CLIENTE"),
                               QStringLiteral("DIRECTA"),
                               QStringLiteral("CAMPAÑA"),
                               QStringLiteral("TALLER"),
                               QStringLiteral("COLISION"),
                               QStringLiteral("GARANTIA"),
                               QStringLiteral("TALLER")};
    return t;
}

SentenciaInventario SentenciaObsoletosLpa(const BaseDatos &bd, const FiltrosObsoletosLpa &f, const QDate &hoy,
                                          bool conMarca)
{
    const QString compra = dias(bd, QStringLiteral("r.[fecha ultima compra]"));
    const QString venta = dias(bd, QStringLiteral("r.[fecha ultima venta]"));
    SentenciaInventario s;
    // The days as dates: a date more than n days before today is one before
    // today less n, which the products' own columns answer; the purchases
    // of the type are looked up only for the products that remain, once
    // each, so a product bought twice is listed once.
    s.sql = QStringLiteral("select r.Codigo, r.Producto, r.Marca, m.nombre as [Nombre de Marca], r.Linea, ")
            + kNombreLinea + QStringLiteral(" as [Nombre de Linea], r.Unidad, r.Ubicacion, r.[Fecha Ultima Compra], ")
            + compra + QStringLiteral(" as [Dias Ultima Compra], r.[Fecha Ultima Venta], ") + venta
            + QStringLiteral(" as [Dias Ultima Venta], r.almacen1, r.Costo, r.almacen1*r.costo as [Costo Total]")
            + (conMarca ? kGrupoMarca : QString())
            + QStringLiteral(
                " from productos r inner join marcas m on r.marca = m.numero where r.almacen1 > 0 and "
                "r.[fecha ultima venta] < ? and r.[fecha ultima compra] >= ? and r.[fecha ultima compra] < "
                "? and exists (select 1 from "
                "[compras detalles] d inner join compras c on c.compra = d.compra where d.codigo = "
                "r.codigo and ")
            // The type compared as its column compares, which the server
            // estimates from the column's own figures: it took an expression
            // over it as rare and read every purchase of a common type.
            + (f.tipo.isEmpty() ? QStringLiteral("(c.tipo is null or c.tipo = ''))") : QStringLiteral("c.tipo = ?)"));
    // The order is the two day columns, the sale's bound, the purchase's two bounds, then the type
    // and the product filters. With today 30 June 2024 and 365 days, the last sale must be before
    // 1 July 2023, so exactly 365 days is not enough and 366 is. Products with no sale date are
    // not listed.
    s.valores << hoy << hoy << hoy.addDays(-f.diasVenta) << kAntesDeTodo << hoy.addDays(-f.diasCompra);
    // An empty type has no question mark in the text, and binding one would shift the filters
    // after it.
    if (!f.tipo.isEmpty())
        s.valores << f.tipo;
    CondicionReporte c;
    c.agregarNumero(QStringLiteral("r.marca = ?"), f.marca);
    c.agregarNumero(QStringLiteral("r.linea = ?"), f.linea);
    // The least cost is compared with the unit cost, not with Costo Total; at 0 or below the
    // filter is left out.
    if (f.costo > 0)
        c.agregar(QStringLiteral("r.costo >= ?"), f.costo);
    s.valores += c.valores;
    s.sql = bd.traducir(s.sql + c.texto + QStringLiteral(" order by r.codigo"));
    return s;
}
