#include "aplicarbajas.h"

#include "common/bajas/movimientosexistencias.h"
#include "common/bajas/registros.h"
#include "common/documentos/estatus.h"
#include "common/documentos/listaclaves.h"
#include "common/documentos/saldos.h"
#include "common/documentos/totales.h"
#include "platform/db/basedatos.h"
#include "platform/db/sentenciasql.h"

#include <QDateTime>

namespace {

// What a document's cancel writes besides the header's status and reason: the
// columns its detail statement sets on every line, and the further columns of
// its header. Fixed text of this file; the key and the reason are bound.
struct SentenciasBaja
{
    const char *tipo;
    const char *lineas; // null: the lines are left as they are
    const char *encabezado;
};

// A line without quantity has every amount of the totals chain at zero: the
// cancel writes them with the quantity, so the recomputation that follows finds
// the lines as it would leave them and writes each line no second time.
#define CORTA "importe = 0, descuento = 0, subtotal = 0, iva = 0, total = 0"
#define COMPLETA CORTA ", costototal = 0, comision = 0, utilidad = 0"

constexpr SentenciasBaja kSentencias[] = {
    {"ORDENESCOMPRA", "cantidad = 0, surtir = 0, " CORTA, ""},
    {"COMPRAS", "cantidad = 0, orden = '', " CORTA, ""},
    {"CONTRARECIBOS", "compra = 'BAJA', remision = '', factura = '', total = 0", ", facturas = 0, total = 0"},
    {"COTIZACIONES", "cantidad = 0, " COMPLETA, ""},
    // An order's pending quantities stay as they were.
    {"PEDIDOS", "cantidad = 0, " CORTA, ""},
    {"REMISIONES", "cantidad = 0, pedido = '', " COMPLETA, ""},
    {"FACTURAS", "cantidad = 0, remision = '', " COMPLETA, ""},
    {"PRODUCCION", "consumo = 0", ", cantidad = 0, costo = 0"},
    {"TRASPASOS", "cantidad = 0, " COMPLETA, ""},
    {"CXC", "abono = 0", ", abono = 0"},
    {"CXP", "abono = 0", ", abono = 0"},
    // "BAJA" in a credit note's link matches no document key.
    {"NOTASCLIENTE", "cantidad = 0, factura = 'BAJA', " CORTA, ""},
    {"NOTASPROVEEDOR", "cantidad = 0, compra = 'BAJA', " CORTA, ""},
    {"LICITACIONES", nullptr, ""},
    // An adjustment's total is the header's own figure, not recomputed.
    {"AJUSTES", "entradas = 0, salidas = 0, [real] = 0", ", total = 0"},
};

#undef CORTA
#undef COMPLETA

const SentenciasBaja *sentenciasDe(const QString &tipo)
{
    for (const SentenciasBaja &s : kSentencias)
        if (tipo == QLatin1String(s.tipo))
            return &s;
    return nullptr;
}

// The lists a document's recomputations need, read before its lines change:
// the detail statement clears the links they are read from.
struct Reunidos
{
    QString relacionados; // key list of the linked documents
};

Reunidos reunir(const BaseDatos &bd, const TipoRegistro &tipo, const QString &clave)
{
    return {DocumentosVinculados(bd, tipo, clave)};
}

// The recomputations after a document's statements, in their order. The
// partner's balance is recomputed only for the partner the check found: no
// number never stands for every partner here.
void recalcular(const BaseDatos &bd, const QString &tipo, const QString &clave, const Reunidos &r,
                const std::optional<int> &socio, const DatosBaja &datos)
{
    const QString propia = ListaClaves({clave});
    auto saldoCliente = [&] {
        if (socio)
            RecalcularSaldoCliente(bd, *socio);
    };
    auto saldoProveedor = [&] {
        if (socio)
            RecalcularSaldoProveedor(bd, *socio);
    };
    if (tipo == QLatin1String("ORDENESCOMPRA")) {
        RecalcularTotalesOrdenCompra(bd, clave);
    } else if (tipo == QLatin1String("COMPRAS")) {
        RecalcularTotalesCompra(bd, QStringLiteral("compras"), QStringLiteral("compra"), clave, 0);
        RecalcularSaldosCompras(bd, propia);
        saldoProveedor();
        RecalcularStatusOrdenesCompra(bd, r.relacionados);
    } else if (tipo == QLatin1String("COTIZACIONES")) {
        RecalcularTotalesCotizacion(bd, QStringLiteral("cotizaciones"), QStringLiteral("cotizacion"), clave);
    } else if (tipo == QLatin1String("PEDIDOS")) {
        RecalcularTotalesPedido(bd, clave);
    } else if (tipo == QLatin1String("REMISIONES")) {
        RecalcularTotalesRemision(bd, QStringLiteral("remisiones"), QStringLiteral("remision"), clave);
        RecalcularStatusPedidos(bd, r.relacionados);
    } else if (tipo == QLatin1String("FACTURAS")) {
        RecalcularTotalesFactura(bd, QStringLiteral("facturas"), QStringLiteral("factura"), clave, 0, 0, 0, QString(),
                                 QDateTime(), datos.impuesto, datos.tienda);
        RecalcularSaldosFacturas(bd, propia);
        saldoCliente();
        RecalcularStatusRemisiones(bd, r.relacionados);
    } else if (tipo == QLatin1String("TRASPASOS")) {
        RecalcularTotalesTraspaso(bd, QStringLiteral("traspasos"), QStringLiteral("traspaso"), clave);
    } else if (tipo == QLatin1String("CXC")) {
        RecalcularSaldosFacturas(bd, r.relacionados);
        saldoCliente();
    } else if (tipo == QLatin1String("CXP")) {
        RecalcularSaldosCompras(bd, r.relacionados);
        saldoProveedor();
    } else if (tipo == QLatin1String("NOTASCLIENTE")) {
        RecalcularTotalesNotaCliente(bd, QStringLiteral("notas cliente"), QStringLiteral("nota"), clave, QDateTime(),
                                     QString(), datos.impuesto, datos.tienda);
        RecalcularSaldosFacturas(bd, r.relacionados);
        saldoCliente();
    } else if (tipo == QLatin1String("NOTASPROVEEDOR")) {
        RecalcularTotalesNotaProveedor(bd, QStringLiteral("notas proveedor"), QStringLiteral("nota"), clave, 0);
        RecalcularSaldosCompras(bd, r.relacionados);
        saldoProveedor();
    }
}

void darDeBajaDocumento(const BaseDatos &bd, const TipoRegistro &tipo, const SentenciasBaja &s, const QString &clave,
                        const QString &motivo)
{
    const QString columna = NombreSql(tipo.columna);
    if (s.lineas)
        bd.ejecutar(QStringLiteral("update %1 set %2 where %3 = ?")
                        .arg(NombreSql(tipo.detalles), QString::fromLatin1(s.lineas), columna),
                    {clave});
    bd.ejecutar(QStringLiteral("update %1 set status = 'BAJA', [motivo de baja] = ?%2 where %3 = ?")
                    .arg(NombreSql(tipo.tabla), QString::fromLatin1(s.encabezado), columna),
                {motivo, clave});
}

} // namespace

ResultadoBaja AplicarBajas(const BaseDatos &bd, const TipoRegistro &tipo, const QVariant &clave, const DatosBaja &datos)
{
    UnidadDeTrabajo unidad(bd);
    // Again inside the unit: a document another workstation saved since the
    // questions were asked still stops the cancel before anything is written.
    ChequeoBaja chequeo = ChecarBaja(bd, tipo.tipo, clave, datos.opciones);
    if (chequeo.rechazada())
        return {chequeo.rechazo};
    if (!tipo.documento) {
        bd.ejecutar(QStringLiteral("update %1 set status = 'BAJA' where %2 = ?")
                        .arg(NombreSql(tipo.tabla), NombreSql(tipo.columna)),
                    {clave});
        unidad.confirmar();
        return {};
    }
    const SentenciasBaja *s = sentenciasDe(tipo.tipo);
    if (!s)
        return {};
    const QString k = clave.toString();
    const Reunidos reunidos = reunir(bd, tipo, k);
    // The stock the document's save put in or took out goes back by the same
    // rule while its lines still hold it; the other documents' stock stays as
    // it is, and a cancel costs the same in a young company and an old one.
    MoverExistenciasDocumento(bd, tipo.tipo, k, -1);
    darDeBajaDocumento(bd, tipo, *s, k, datos.motivo);
    recalcular(bd, tipo.tipo, k, reunidos, chequeo.socio, datos);
    unidad.confirmar();
    return {};
}
