#include "sentenciasborrado.h"

#include "common/borrar/reglasborrado.h"
#include "common/documentos/detallesdocumento.h"
#include "common/documentos/estatus.h"
#include "common/documentos/listaclaves.h"
#include "common/documentos/saldos.h"
#include "common/documentos/totales.h"
#include "platform/db/sentenciasql.h"
#include "platform/error.h"

namespace {

// A document's tables: the side and detail tables deleted before its header,
// in that order, all by the key column.
struct TablasDocumento
{
    QString tipo;
    QString tabla;
    QString clave;
    QStringList anteriores;
};

const QList<TablasDocumento> &tablasDocumentos()
{
    static const QList<TablasDocumento> tablas = {
        {QStringLiteral("ORDENESCOMPRA"),
         QStringLiteral("ordenes de compra"),
         QStringLiteral("orden"),
         {QStringLiteral("ordenes de compra detalles")}},
        {QStringLiteral("COMPRAS"),
         QStringLiteral("compras"),
         QStringLiteral("compra"),
         {QStringLiteral("compras detalles")}},
        {QStringLiteral("CONTRARECIBOS"),
         QStringLiteral("contrarecibos"),
         QStringLiteral("contrarecibo"),
         {QStringLiteral("contrarecibos detalles")}},
        {QStringLiteral("COTIZACIONES"),
         QStringLiteral("cotizaciones"),
         QStringLiteral("cotizacion"),
         {QStringLiteral("cotizaciones detalles")}},
        {QStringLiteral("PEDIDOS"),
         QStringLiteral("pedidos"),
         QStringLiteral("pedido"),
         {QStringLiteral("pedidos detalles")}},
        {QStringLiteral("REMISIONES"),
         QStringLiteral("remisiones"),
         QStringLiteral("remision"),
         {QStringLiteral("remisiones detalles")}},
        {QStringLiteral("FACTURAS"),
         QStringLiteral("facturas"),
         QStringLiteral("factura"),
         {QStringLiteral("facturas resumen"), QStringLiteral("facturas detalles")}},
        {QStringLiteral("PRODUCCION"),
         QStringLiteral("produccion"),
         QStringLiteral("produccion"),
         {QStringLiteral("produccion detalles")}},
        {QStringLiteral("TRASPASOS"),
         QStringLiteral("traspasos"),
         QStringLiteral("traspaso"),
         {QStringLiteral("traspasos detalles")}},
        {QStringLiteral("CXC"), QStringLiteral("cxc"), QStringLiteral("pago"), {QStringLiteral("cxc detalles")}},
        {QStringLiteral("CXP"), QStringLiteral("cxp"), QStringLiteral("pago"), {QStringLiteral("cxp detalles")}},
        {QStringLiteral("NOTASCLIENTE"),
         QStringLiteral("notas cliente"),
         QStringLiteral("nota"),
         {QStringLiteral("notas cliente resumen"), QStringLiteral("notas cliente detalles")}},
        {QStringLiteral("NOTASPROVEEDOR"),
         QStringLiteral("notas proveedor"),
         QStringLiteral("nota"),
         {QStringLiteral("notas proveedor detalles")}},
        {QStringLiteral("AJUSTES"),
         QStringLiteral("ajustes de inventario"),
         QStringLiteral("ajuste"),
         {QStringLiteral("ajustes de inventario detalles")}},
        {QStringLiteral("CLIENTES"), QStringLiteral("clientes"), QStringLiteral("numero"), {}},
        {QStringLiteral("AGENTES"), QStringLiteral("agentes"), QStringLiteral("numero"), {}},
        {QStringLiteral("PROVEEDORES"), QStringLiteral("proveedores"), QStringLiteral("numero"), {}},
        {QStringLiteral("MARCAS"), QStringLiteral("marcas"), QStringLiteral("numero"), {}},
        {QStringLiteral("LINEAS"), QStringLiteral("lineas"), QStringLiteral("numero"), {}},
        {QStringLiteral("BANCOS"), QStringLiteral("bancos"), QStringLiteral("numero"), {}},
        {QStringLiteral("PRODUCTOS"), QStringLiteral("productos"), QStringLiteral("codigo"), {}},
        {QStringLiteral("FOLIOSFACTURAS"), QStringLiteral("folios facturas"), QStringLiteral("numero"), {}},
        {QStringLiteral("FOLIOSNOTAS"), QStringLiteral("folios notas"), QStringLiteral("numero"), {}},
        {QStringLiteral("USUARIOS"), QStringLiteral("usuarios"), QStringLiteral("usuario"), {}},
    };
    return tablas;
}

const TablasDocumento &tablasDe(const QString &tipo)
{
    for (const TablasDocumento &t : tablasDocumentos()) {
        if (t.tipo == tipo)
            return t;
    }
    throw ErrorVeltrano(QStringLiteral("No se borran registros de ") + tipo);
}

void borrarPor(const BaseDatos &bd, const QString &tabla, const QString &columna, const QVariant &clave)
{
    bd.ejecutar(QStringLiteral("delete from %1 where %2 = ?").arg(NombreSql(tabla), NombreSql(columna)), {clave});
}

// What a pass gathers before its deletes, for the recomputations after them.
struct Recolectado
{
    ListaCodigos codigos;
    QString relacionados; // key list of the documents its lines name
};

} // namespace

void BorrarRegistro(const BaseDatos &bd, const QString &tipo, const QVariant &clave, qint32 socio)
{
    const TablasDocumento &t = tablasDe(tipo);
    const QString key = clave.toString();
    const QString propia = ListaClaves({key});
    const QList<int> socios = socio != 0 ? QList<int>{socio} : QList<int>{};
    auto codigos = [&] { return CodigosDelDocumento(bd, t.tabla, t.clave, key); };
    auto relacionados = [&](const QString &vinculo) {
        return DocumentosRelacionados(bd, t.tabla, t.clave, key, vinculo);
    };

    UnidadDeTrabajo unidad(bd);
    Recolectado r;
    if (tipo == QLatin1String("COMPRAS")) {
        r.codigos = codigos();
        r.relacionados = relacionados(QStringLiteral("orden"));
    } else if (tipo == QLatin1String("REMISIONES")) {
        r.codigos = codigos();
        r.relacionados = relacionados(QStringLiteral("pedido"));
    } else if (tipo == QLatin1String("FACTURAS")) {
        r.relacionados = relacionados(QStringLiteral("remision"));
    } else if (tipo == QLatin1String("PRODUCCION")) {
        r.codigos = codigos();
        // The finished product's stock is rebuilt with its components'.
        if (const auto producto = CodigoProduccion(bd, key); producto && !r.codigos.codigos.contains(*producto))
            r.codigos.codigos << *producto;
    } else if (tipo == QLatin1String("TRASPASOS") || tipo == QLatin1String("AJUSTES")) {
        r.codigos = codigos();
    } else if (tipo == QLatin1String("CXC")) {
        r.relacionados = relacionados(QStringLiteral("factura"));
    } else if (tipo == QLatin1String("CXP")) {
        r.relacionados = relacionados(QStringLiteral("compra"));
    } else if (tipo == QLatin1String("NOTASCLIENTE")) {
        r.relacionados = relacionados(QStringLiteral("factura"));
        r.codigos = codigos();
    } else if (tipo == QLatin1String("NOTASPROVEEDOR")) {
        r.relacionados = relacionados(QStringLiteral("compra"));
        r.codigos = codigos();
    }

    if (tipo == QLatin1String("FOLIOSFACTURAS") || tipo == QLatin1String("FOLIOSNOTAS")) {
        const int documento = tipo == QLatin1String("FOLIOSFACTURAS") ? 0 : 1;
        for (const char *lado : {"cbb", "certificados"})
            bd.ejecutar(QStringLiteral("delete from %1 where numero = ? and documento = ?")
                            .arg(NombreSql(QString::fromLatin1(lado))),
                        {clave, documento});
    }
    for (const QString &anterior : t.anteriores)
        borrarPor(bd, anterior, t.clave, clave);
    borrarPor(bd, t.tabla, t.clave, clave);

    if (tipo == QLatin1String("COMPRAS")) {
        RecalcularSaldosCompras(bd, propia, socios);
        RecalcularStatusOrdenesCompra(bd, r.relacionados);
        RecalcularExistencias(bd, r.codigos);
    } else if (tipo == QLatin1String("REMISIONES")) {
        RecalcularExistencias(bd, r.codigos);
        RecalcularStatusPedidos(bd, r.relacionados);
    } else if (tipo == QLatin1String("FACTURAS")) {
        RecalcularSaldosFacturas(bd, propia, socios);
        RecalcularStatusRemisiones(bd, r.relacionados);
    } else if (tipo == QLatin1String("PRODUCCION")) {
        RecalcularExistencias(bd, r.codigos, 1);
    } else if (tipo == QLatin1String("TRASPASOS") || tipo == QLatin1String("AJUSTES")) {
        RecalcularExistencias(bd, r.codigos);
    } else if (tipo == QLatin1String("CXC")) {
        RecalcularSaldosFacturas(bd, r.relacionados, socios);
    } else if (tipo == QLatin1String("CXP")) {
        RecalcularSaldosCompras(bd, r.relacionados, socios);
    } else if (tipo == QLatin1String("NOTASCLIENTE")) {
        RecalcularSaldosFacturas(bd, r.relacionados, socios);
        RecalcularExistencias(bd, r.codigos);
    } else if (tipo == QLatin1String("NOTASPROVEEDOR")) {
        RecalcularSaldosCompras(bd, r.relacionados, socios);
        RecalcularExistencias(bd, r.codigos);
    }
    unidad.confirmar();
}

bool DepurarUsuarios(const BaseDatos &bd)
{
    UnidadDeTrabajo t(bd);
    const bool quedan = bd.escalar(QStringLiteral("select count(*) from usuarios")).toInt() > 0;
    bd.ejecutar(QStringLiteral("delete from tablas where usuario <> 'ADMINISTRADOR' "
                               "and not exists (select 1 from usuarios u where u.usuario = tablas.usuario)"));
    t.confirmar();
    return quedan;
}
