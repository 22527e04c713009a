/*
 * Turns a search key and the answer typed for it into the next statement the lookup pop-up lists.
 * The title is reduced to a group, and that one group gives both the prompt label and the
 * statement, so a key without a label has no statement either. The condition helpers return SQL
 * text and append its value to the list they are given, which keeps each "?" paired with a bound
 * value. Nothing is kept between calls and no query is run here.
 */
#include "lists/ayudas/busquedasayuda.h"

#include "common/texto/texto.h"

#include <cmath>

namespace {

enum class GrupoBusqueda {
    Ninguno,
    Clientes,
    Proveedores,
    Agentes,
    Productos,
    ProductosTpv,
    ProductosAlmacenes,
    Remisiones,
};

// The whole title must match, accents included: "Remisión a editar" is found once upper-cased,
// while "REMISION A EDITAR" falls through to Ninguno.
GrupoBusqueda grupoDeTitulo(const QString &titulo)
{
    const QString t = titulo.toUpper();
    if (t == QLatin1String("CLIENTES"))
        return GrupoBusqueda::Clientes;
    if (t == QLatin1String("PROVEEDORES"))
        return GrupoBusqueda::Proveedores;
    if (t == QLatin1String("AGENTES"))
        return GrupoBusqueda::Agentes;
    if (t == QLatin1String("PRODUCTOS"))
        return GrupoBusqueda::Productos;
    if (t == QLatin1String("PRODUCTOS TPV"))
        return GrupoBusqueda::ProductosTpv;
    if (t == QLatin1String("PRODUCTOS ALMACENES"))
        return GrupoBusqueda::ProductosAlmacenes;
    if (t == QStringLiteral("REMISIÓN A EDITAR") || t == QStringLiteral("REMISIÓN A IMPRIMIR")
        || t == QStringLiteral("REMISIÓN A IMPRIMIR EN ZONAS"))
        return GrupoBusqueda::Remisiones;
    return GrupoBusqueda::Ninguno;
}

// The prompt labels of F2, F3 and F4; null where the title has no search.
struct EtiquetasBusqueda
{
    const char *f2 = nullptr;
    const char *f3 = nullptr;
    const char *f4 = nullptr;
};

EtiquetasBusqueda etiquetasDeGrupo(GrupoBusqueda grupo)
{
    switch (grupo) {
    case GrupoBusqueda::Clientes:
        return {"Numero de cliente a buscar", "Rfc del cliente a buscar", "Nombre del cliente a buscar"};
    case GrupoBusqueda::Proveedores:
        return {"Numero de proveedor a buscar", "Rfc del proveedor a buscar", "Nombre del proveedor a buscar"};
    case GrupoBusqueda::Agentes:
        return {"Numero de agente a buscar", nullptr, "Nombre del agente a buscar"};
    case GrupoBusqueda::Productos:
        return {"Código a buscar", "Marca a buscar", "Nombre del Producto a buscar"};
    case GrupoBusqueda::ProductosTpv:
        return {"Código a buscar", "Marca a buscar", "Nombre del producto a buscar"};
    case GrupoBusqueda::ProductosAlmacenes:
        return {"Código a buscar", nullptr, "Nombre del producto a buscar"};
    case GrupoBusqueda::Remisiones:
        return {"Remisión a buscar", nullptr, "Nombre de referencia a buscar"};
    case GrupoBusqueda::Ninguno:
        break;
    }
    // Empty braces leave the three labels null, which callers see as no search.
    return {};
}

// `columna` equal to the answer read as a number. The columns searched so hold
// whole numbers: an answer with decimals, or beyond their range, names none
// (and is not sent, as the server would refuse it for a whole-number column).
QString igualANumero(const QString &columna, const QString &respuesta, QVariantList &valores)
{
    const double n = ValorNumerico(respuesta);
    // For 12.5 the floor is 12, so the two differ and the condition becomes "1 = 0": the list
    // comes up empty instead of failing. 2147483647 still passes and 2147483648 does not. This
    // path binds nothing, in step with a condition that has no "?".
    if (n != std::floor(n) || std::fabs(n) > 2147483647.0)
        return QStringLiteral("1 = 0");
    valores << qint64(n);
    return columna + QStringLiteral(" = ?");
}

QString condicionContiene(const QString &columna, const QString &respuesta, QVariantList &valores)
{
    valores << PatronContiene(respuesta);
    return columna + ComparacionContiene();
}

// The product searches' condition: F2 the code, F3 the brand, F4 the name.
QString condicionProducto(int tecla, const QString &respuesta, QVariantList &valores)
{
    // Any key other than 2 or 3 is taken as the name search, so callers must have ruled out other
    // keys first.
    return tecla == 2   ? condicionContiene(QStringLiteral("codigo"), respuesta, valores)
           : tecla == 3 ? igualANumero(QStringLiteral("marca"), respuesta, valores)
                        : condicionContiene(QStringLiteral("producto"), respuesta, valores);
}

QString conDonde(const QString &condicion)
{
    // An empty condition adds no "where" at all, which is how "*" reaches the full list.
    return condicion.isEmpty() ? QString() : QStringLiteral(" where ") + condicion;
}

} // namespace

QString EtiquetaBusquedaAyuda(const QString &titulo, int tecla)
{
    const EtiquetasBusqueda e = etiquetasDeGrupo(grupoDeTitulo(titulo));
    const char *etiqueta = tecla == 2 ? e.f2 : tecla == 3 ? e.f3 : tecla == 4 ? e.f4 : nullptr;
    // The labels hold accented letters such as the one in "Código", so the bytes are read as
    // UTF-8.
    return etiqueta ? QString::fromUtf8(etiqueta) : QString();
}

std::optional<SentenciaSql> SentenciaBusquedaAyuda(const QString &titulo, int tecla, const QString &respuesta,
                                                   const EntornoAyuda &contexto)
{
    // This check also guards the switch below: past it, the key is one the group has a label for.
    if (EtiquetaBusquedaAyuda(titulo, tecla).isEmpty() || respuesta.isEmpty())
        return std::nullopt;
    const bool todos = respuesta == QLatin1String("*");
    const GrupoBusqueda grupo = grupoDeTitulo(titulo);
    // A brand that reads as 0 or less names none: the list stays.
    if (tecla == 3 && !todos && (grupo == GrupoBusqueda::Productos || grupo == GrupoBusqueda::ProductosTpv)
        && ValorNumerico(respuesta) <= 0)
        return std::nullopt;
    SentenciaSql s;
    // Stays empty for "*" unless a case sets its own limit on the rows.
    QString donde;
    switch (grupo) {
    case GrupoBusqueda::Clientes:
    case GrupoBusqueda::Proveedores: {
        if (!todos)
            donde = tecla == 2 ? igualANumero(QStringLiteral("numero"), respuesta, s.valores)
                               : condicionContiene(tecla == 3 ? QStringLiteral("rfc") : QStringLiteral("nombre"),
                                                   respuesta, s.valores);
        const bool clientes = grupo == GrupoBusqueda::Clientes;
        s.texto = QStringLiteral("select numero, nombre, rfc, tipo, saldo from ")
                  + (clientes ? QStringLiteral("clientes") : QStringLiteral("proveedores")) + conDonde(donde)
                  + QStringLiteral(" order by numero");
        break;
    }
    case GrupoBusqueda::Agentes:
        if (!todos)
            donde = tecla == 2 ? igualANumero(QStringLiteral("numero"), respuesta, s.valores)
                               : condicionContiene(QStringLiteral("nombre"), respuesta, s.valores);
        s.texto = QStringLiteral("select numero, nombre, rfc from agentes") + conDonde(donde)
                  + QStringLiteral(" order by numero");
        break;
    case GrupoBusqueda::Productos: {
        if (!todos)
            donde = condicionProducto(tecla, respuesta, s.valores);
        // Searching by code keeps the pt, producto order even when codes are consecutive; only F3
        // and F4 change to brand order.
        const bool porMarca = tecla != 2 && contexto.ConsecutivoEnCodigo;
        s.texto = QStringLiteral("select codigo, marca, producto, unidad, almacen1, almacen2, pt, costo, venta "
                                 "from productos")
                  + conDonde(donde)
                  + (porMarca ? QStringLiteral(" order by marca, codigo") : QStringLiteral(" order by pt, producto"));
        break;
    }
    case GrupoBusqueda::ProductosTpv: {
        // With a large catalog, "*" under F3 is cut down to brand 1, while "*" under F2 or F4 adds
        // no condition.
        if (!todos)
            donde = condicionProducto(tecla, respuesta, s.valores);
        else if (tecla == 3 && contexto.MuchosProductos)
            donde = QStringLiteral("marca = 1");
        // The store becomes part of a column name, which cannot be bound, so it is held to 1 to 5:
        // store 3 reads almacen3, store 7 falls back to almacen1.
        const int tienda = (contexto.Tienda >= 1 && contexto.Tienda <= 5) ? contexto.Tienda : 1;
        const bool porMarca = tecla == 2 || contexto.ConsecutivoEnCodigo;
        // The pop-up lays its columns out by position, so the seventh must remain precio whichever
        // way it is obtained: read from the table for F3, worked out from venta and impuesto for
        // F2 and F4.
        s.texto = QStringLiteral("select codigo, marca, producto, impuesto, ubicacion, almacen")
                  + QString::number(tienda)
                  + (tecla == 3 ? QStringLiteral(", precio") : QStringLiteral(", venta*(1+impuesto/100) as precio"))
                  + QStringLiteral(" from productos") + conDonde(donde)
                  + (porMarca ? QStringLiteral(" order by marca,codigo") : QStringLiteral(" order by producto"))
                  + QStringLiteral(" limit 32767");
        break;
    }
    case GrupoBusqueda::ProductosAlmacenes:
        // The join already opens the "where", so the search condition is added with "and" instead
        // of through conDonde. A product whose brand has no row in marcas is not listed.
        s.texto = QStringLiteral("select r.codigo, m.nombre, r.producto, r.almacen1, r.almacen2, r.almacen3, "
                                 "r.almacen4, r.almacen5 from productos r, marcas m where r.marca=m.numero");
        if (!todos)
            s.texto += QStringLiteral(" and ")
                       + condicionContiene(tecla == 2 ? QStringLiteral("r.codigo") : QStringLiteral("r.producto"),
                                           respuesta, s.valores);
        s.texto += QStringLiteral(" order by r.marca, r.codigo");
        break;
    case GrupoBusqueda::Remisiones:
        // F3 has no label in this group, so a key other than 2 can only be F4.
        if (!todos)
            donde = condicionContiene(tecla == 2 ? QStringLiteral("remision") : QStringLiteral("referencia"), respuesta,
                                      s.valores);
        // The limit applies after the condition, so a search can reach a note that the "*" list
        // leaves out beyond its first 10000 rows.
        s.texto = QStringLiteral("select remision, fecha, total, referencia, tipo, usuario, status from remisiones")
                  + conDonde(donde) + QStringLiteral(" order by hora desc limit 10000");
        break;
    case GrupoBusqueda::Ninguno:
        return std::nullopt;
    }
    return s;
}
