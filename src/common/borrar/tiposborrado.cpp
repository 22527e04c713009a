/*
 * Holds the fixed table of record kinds that list windows can delete, and the lookups over it. A
 * window's name becomes a kind through TipoDeVentana, and BuscarTipoBorrado finds that kind's
 * entry, with its key column, rights member and key type. The kind strings are upper case because
 * TipoDeVentana produces them so and the search compares exactly.
 */
#include "tiposborrado.h"

const QList<TipoBorrado> &TiposBorrado()
{
    using P = PermisosUsuario;
    // Built on the first call and kept until the program ends, so pointers into it stay valid.
    // Entries without a fourth value keep numerico false, which makes their key a text. USUARIOS
    // has a null rights pointer, so test it before applying it to a PermisosUsuario.
    static const QList<TipoBorrado> tipos = {
        {QStringLiteral("ORDENESCOMPRA"), QStringLiteral("orden"), &P::OrdenesCompra},
        {QStringLiteral("COMPRAS"), QStringLiteral("compra"), &P::Compras},
        {QStringLiteral("CONTRARECIBOS"), QStringLiteral("contrarecibo"), &P::ContraRecibos},
        {QStringLiteral("COTIZACIONES"), QStringLiteral("cotizacion"), &P::Cotizaciones},
        {QStringLiteral("PEDIDOS"), QStringLiteral("pedido"), &P::Pedidos},
        {QStringLiteral("REMISIONES"), QStringLiteral("remision"), &P::Remisiones},
        {QStringLiteral("FACTURAS"), QStringLiteral("factura"), &P::Facturas},
        {QStringLiteral("PRODUCCION"), QStringLiteral("produccion"), &P::Produccion},
        {QStringLiteral("TRASPASOS"), QStringLiteral("traspaso"), &P::Traspasos},
        {QStringLiteral("CXC"), QStringLiteral("pago"), &P::CxC},
        {QStringLiteral("CXP"), QStringLiteral("pago"), &P::CxP},
        {QStringLiteral("NOTASCLIENTE"), QStringLiteral("nota"), &P::NotasCliente},
        {QStringLiteral("NOTASPROVEEDOR"), QStringLiteral("nota"), &P::NotasProveedor},
        {QStringLiteral("AJUSTES"), QStringLiteral("ajuste"), &P::Ajustes},
        {QStringLiteral("CLIENTES"), QStringLiteral("numero"), &P::Clientes, true},
        {QStringLiteral("AGENTES"), QStringLiteral("numero"), &P::Agentes, true},
        {QStringLiteral("PROVEEDORES"), QStringLiteral("numero"), &P::Proveedores, true},
        {QStringLiteral("MARCAS"), QStringLiteral("numero"), &P::Marcas, true},
        {QStringLiteral("LINEAS"), QStringLiteral("numero"), &P::Lineas, true},
        {QStringLiteral("PRODUCTOS"), QStringLiteral("codigo"), &P::Productos},
        {QStringLiteral("FOLIOSFACTURAS"), QStringLiteral("numero"), &P::FoliosFacturas, true},
        {QStringLiteral("FOLIOSNOTAS"), QStringLiteral("numero"), &P::FoliosNotas, true},
        {QStringLiteral("BANCOS"), QStringLiteral("numero"), &P::Bancos, true},
        {QStringLiteral("USUARIOS"), QStringLiteral("usuario"), nullptr},
    };
    return tipos;
}

const TipoBorrado *BuscarTipoBorrado(const QString &tipo)
{
    // Iterates by reference, so the address returned is that of the static entry and not of a loop
    // copy.
    for (const TipoBorrado &t : TiposBorrado()) {
        if (t.tipo == tipo)
            return &t;
    }
    return nullptr;
}

// "FrmNotasCliente" gives "NOTASCLIENTE". A name of three letters or fewer gives an empty text,
// which matches no kind.
QString TipoDeVentana(const QString &nombreVentana)
{
    return nombreVentana.mid(3).toUpper();
}
