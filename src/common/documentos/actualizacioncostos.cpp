#include "actualizacioncostos.h"

#include "platform/error.h"

#include <QHash>

#include <optional>

namespace {

// A level's price from its margin; no value for an empty margin.
std::optional<double> precioNivel(const Empresa &empresa, double costo, const QVariant &utilidad)
{
    if (utilidad.isNull())
        return std::nullopt;
    const double u = utilidad.toDouble();
    if (empresa.Aplicar_Utilidad_Financiera) {
        if (100 - u == 0)
            throw ErrorVeltrano(QStringLiteral("División por cero"), 11);
        return costo / ((100 - u) / 100);
    }
    return (1 + u / 100) * costo;
}

void actualizar(const BaseDatos &bd, const Empresa &empresa, const QString &codigo, double costo)
{
    Consulta c(bd, QStringLiteral("select costo, impuesto, utilidad1, utilidad2, utilidad3, utilidad4, "
                                  "utilidad5 from productos where codigo = ? %1")
                       .arg(bd.bloqueoDeFilas()));
    if (!c.primeraFila({codigo}) || costo <= 0)
        return;
    if (!empresa.EnCompras_Modificar_Al_Ultimo_Costo
        && !(empresa.EnCompras_Modificar_Al_Costo_Mas_Alto && costo > c.valor(0).toDouble()))
        return;
    if (!empresa.Aplicar_Utilidad_Financiera && !empresa.Aplicar_Utilidad_Aritmetica)
        return;

    // A margin of 100 throws here, before anything is written: the caller's
    // save rolls back and its window shows the error once the lock is gone.
    std::optional<double> niveles[5];
    for (int i = 0; i < 5; ++i)
        niveles[i] = precioNivel(empresa, costo, c.valor(2 + i));
    const double impuesto = c.valor(1).toDouble();

    QStringList columnas{QStringLiteral("costo = ?")};
    QVariantList valores{costo};
    if (niveles[0]) {
        columnas << QStringLiteral("venta = ?") << QStringLiteral("precio = ?");
        valores << *niveles[0] << (1 + impuesto / 100) * *niveles[0];
    }
    for (int i = 0; i < 5; ++i) {
        if (niveles[i]) {
            columnas << QStringLiteral("precio%1 = ?").arg(i + 1);
            valores << *niveles[i];
        }
    }
    valores << codigo;
    bd.ejecutar(QStringLiteral("update productos set %1 where codigo = ?").arg(columnas.join(QLatin1String(", "))),
                valores);
}

// What one product ends with after a document's lines, as the line-by-line
// routine leaves it: its cost read and followed line after line, and the
// levels of the last cost that got in.
struct ProductoCosto
{
    QString codigo; // as stored, to write it back
    double costo = 0;
    double impuesto = 0;
    QVariant utilidades[5];
    bool cambia = false;
    std::optional<double> niveles[5];
};

// Bound codes per statement: well under either kind's limit of bound values.
constexpr int kTanda = 400;

// The products the lines name, locked on the server kind; keyed by the code
// folded to one case, as the company database compares codes.
QHash<QString, ProductoCosto> leerProductos(const BaseDatos &bd, const QStringList &codigos)
{
    QHash<QString, ProductoCosto> r;
    for (qsizetype inicio = 0; inicio < codigos.size(); inicio += kTanda) {
        const QStringList tanda = codigos.mid(inicio, kTanda);
        QStringList marcas(tanda.size(), QStringLiteral("?"));
        // Ordered, so that two saves lock shared products in the same order.
        Consulta c(bd,
                   QStringLiteral("select codigo, costo, impuesto, utilidad1, utilidad2, utilidad3, utilidad4, "
                                  "utilidad5 from productos where codigo in (%1) order by codigo %2")
                       .arg(marcas.join(QLatin1String(", ")), bd.bloqueoDeFilas()),
                   // Read whole before anything else runs: on the file kind
                   // straight through SQLite's own calls.
                   bd.esServidor() ? Lectura::Completa : Lectura::Perezosa);
        for (const QString &codigo : tanda)
            c << codigo;
        c.ejecutar();
        while (c.siguiente()) {
            ProductoCosto p;
            p.codigo = c.valor(0).toString();
            p.costo = c.valor(1).toDouble();
            p.impuesto = c.valor(2).toDouble();
            for (int i = 0; i < 5; ++i)
                p.utilidades[i] = c.valor(3 + i);
            r.insert(p.codigo.toCaseFolded(), p);
        }
    }
    return r;
}

// The values a changed product's row is written with: its code, its new
// cost, venta and precio (Null: kept) and the five levels (Null: kept).
QVariantList valoresProducto(const ProductoCosto &p)
{
    const QVariant vacio{QMetaType(QMetaType::Double)};
    QVariantList valores{p.codigo, p.costo};
    if (p.niveles[0])
        valores << *p.niveles[0] << (1 + p.impuesto / 100) * *p.niveles[0];
    else
        valores << vacio << vacio;
    for (const std::optional<double> &n : p.niveles)
        valores << (n ? QVariant(*n) : vacio);
    return valores;
}

// One statement per batch of products: each row's new cost and levels, an
// empty level keeping the stored price (level 1 also its venta and precio).
void escribirProductos(const BaseDatos &bd, const QList<QVariantList> &productos)
{
    const QString fila = bd.sql(QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?)"), FilaCostosYPrecios());
    for (qsizetype inicio = 0; inicio < productos.size(); inicio += kTanda) {
        const QList<QVariantList> tanda = productos.mid(inicio, kTanda);
        QVariantList valores;
        valores.reserve(tanda.size() * 9);
        for (const QVariantList &p : tanda)
            valores << p;
        QStringList filas(tanda.size(), fila);
        bd.ejecutar(QStringLiteral("update productos set costo = v.column2, "
                                   "venta = coalesce(v.column3, productos.venta), "
                                   "precio = coalesce(v.column4, productos.precio), "
                                   "precio1 = coalesce(v.column5, productos.precio1), "
                                   "precio2 = coalesce(v.column6, productos.precio2), "
                                   "precio3 = coalesce(v.column7, productos.precio3), "
                                   "precio4 = coalesce(v.column8, productos.precio4), "
                                   "precio5 = coalesce(v.column9, productos.precio5) "
                                   "from (values %1) as v where productos.codigo = v.column1")
                        .arg(filas.join(QLatin1String(", "))),
                    valores);
    }
}

} // namespace

QString FilaCostosYPrecios()
{
    return QStringLiteral("(cast(? as citext), cast(? as double precision), cast(? as double precision), "
                          "cast(? as double precision), cast(? as double precision), cast(? as double precision), "
                          "cast(? as double precision), cast(? as double precision), cast(? as double precision))");
}

QList<QVariantList> CostosYPreciosDocumento(const BaseDatos &bd, const Empresa &empresa,
                                            const QList<CostoPartida> &partidas)
{
    if (!empresa.EnCompras_Modificar_Costos_y_Precios)
        return {};
    if (!empresa.EnCompras_Modificar_Al_Ultimo_Costo && !empresa.EnCompras_Modificar_Al_Costo_Mas_Alto)
        return {};
    if (!empresa.Aplicar_Utilidad_Financiera && !empresa.Aplicar_Utilidad_Aritmetica)
        return {};
    QStringList codigos;
    for (const CostoPartida &p : partidas)
        if (p.costo > 0)
            codigos << p.codigo;
    codigos.removeDuplicates();
    if (codigos.isEmpty())
        return {};
    QHash<QString, ProductoCosto> productos = leerProductos(bd, codigos);
    QList<const ProductoCosto *> cambiados;
    for (const CostoPartida &l : partidas) {
        if (l.costo <= 0)
            continue;
        const auto it = productos.find(l.codigo.toCaseFolded());
        if (it == productos.end())
            continue;
        ProductoCosto &p = *it;
        if (!empresa.EnCompras_Modificar_Al_Ultimo_Costo && !(l.costo > p.costo))
            continue;
        // A margin of 100 throws before anything is written, as line by line.
        for (int i = 0; i < 5; ++i)
            p.niveles[i] = precioNivel(empresa, l.costo, p.utilidades[i]);
        p.costo = l.costo;
        if (!p.cambia)
            cambiados << &p;
        p.cambia = true;
    }
    QList<QVariantList> r;
    r.reserve(cambiados.size());
    for (const ProductoCosto *p : cambiados)
        r << valoresProducto(*p);
    return r;
}

void ActualizarCostosYPreciosDocumento(const BaseDatos &bd, const Empresa &empresa, const QList<CostoPartida> &partidas)
{
    UnidadDeTrabajo unidad(bd);
    const QList<QVariantList> cambiados = CostosYPreciosDocumento(bd, empresa, partidas);
    if (!cambiados.isEmpty())
        escribirProductos(bd, cambiados);
    unidad.confirmar();
}

void ActualizarCostoYPrecios(const BaseDatos &bd, const Empresa &empresa, const QString &codigo, double costo)
{
    if (!empresa.EnCompras_Modificar_Costos_y_Precios)
        return;
    // Joins the caller's unit; left unconfirmed only by a failure, which then
    // fails the caller's save as well.
    UnidadDeTrabajo unidad(bd);
    actualizar(bd, empresa, codigo, costo);
    unidad.confirmar();
}
