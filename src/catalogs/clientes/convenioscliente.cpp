/*
 * Reads and replaces a customer's agreements: levels and discounts by brand, and fixed prices by
 * product. Both saves delete the customer's rows and insert the given ones, so the list passed in
 * must be the complete set, and an empty list removes all of them. Texts from the grids are turned
 * into numbers here, just before they are stored.
 */
#include "convenioscliente.h"

#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "platform/db/basedatos.h"

// The left join keeps brands without an agreement, with null level and discount. Grouping by brand
// guarantees one row per brand even if the customer has several; the highest level and the highest
// discount may then come from different rows.
QList<FilaUtilidadMarca> LeerUtilidadesCliente(const BaseDatos &bd, qint32 cliente)
{
    // One statement over the whole brand catalog: the customer's levels and
    // discounts are read once and joined, never looked up brand by brand.
    Consulta c(bd, QStringLiteral("select m.numero, m.nombre, m.utilidad1, m.utilidad2, m.utilidad3, m.utilidad4, "
                                  "m.utilidad5, u.nivel, u.descuento from marcas m left join "
                                  "(select marca, max(utilidad) as nivel, max(dcto) as descuento "
                                  "from [clientes utilidades] where cliente = ? group by marca) u "
                                  "on u.marca = m.numero order by m.numero"));
    c << cliente;
    c.ejecutar();
    QList<FilaUtilidadMarca> filas;
    while (c.siguiente()) {
        FilaUtilidadMarca f;
        f.marca = c.valor(0).toString();
        f.nombre = c.valor(1).toString();
        for (int i = 2; i <= 6; ++i)
            f.utilidades << c.valor(i);
        f.nivel = c.valor(7);
        f.descuento = c.valor(8);
        filas << f;
    }
    return filas;
}

QList<PrecioProducto> LeerPreciosCliente(const BaseDatos &bd, qint32 cliente)
{
    // The inner join leaves out prices whose code matches no product.
    Consulta c(bd, QStringLiteral("select p.codigo, p.producto, pp.precio from [productos precios] pp "
                                  "inner join productos p on p.codigo = pp.codigo where pp.cliente = ? "
                                  "order by p.marca, p.codigo"));
    c << cliente;
    c.ejecutar();
    QList<PrecioProducto> filas;
    while (c.siguiente())
        filas << PrecioProducto{c.valor(0).toString(), c.valor(1).toString(), ValorNumerico(c.valor(2))};
    return filas;
}

// With level "3" an edit is kept as a number; with level "0" or an empty one the result is empty.
// When the level cell itself is edited, both arguments are the same text, so a "7" erases itself.
QString TextoTrasEditarUtilidad(const QString &nivel, const QString &editado)
{
    const double n = ValorNumerico(nivel);
    if (n > 0 && n < 6)
        return TextoDeNumero(ValorNumerico(editado));
    return QString();
}

void GuardarUtilidadesCliente(const BaseDatos &bd, qint32 cliente, const QList<UtilidadMarca> &filas)
{
    bd.ejecutar(QStringLiteral("delete from [clientes utilidades] where cliente = ?"), {cliente});
    for (const UtilidadMarca &f : filas) {
        const double nivel = ValorNumerico(f.nivel);
        // The range is tested before the cut to a whole number: 2.5 is stored as 2, while 0.9 and
        // 5.5 are skipped.
        if (nivel < 1 || nivel > 5)
            continue;
        bd.ejecutar(QStringLiteral("insert into [clientes utilidades] (cliente, marca, utilidad, dcto) "
                                   "values (?, ?, ?, ?)"),
                    {cliente, qint64(ValorNumerico(f.marca)), qint64(nivel), ValorNumerico(f.descuento)});
    }
}

void GuardarPreciosCliente(const BaseDatos &bd, qint32 cliente, const QList<PrecioFijo> &filas)
{
    bd.ejecutar(QStringLiteral("delete from [productos precios] where cliente = ?"), {cliente});
    for (const PrecioFijo &f : filas) {
        const QString codigo = LimpiarTexto(f.codigo);
        if (codigo.isEmpty())
            continue;
        Registro r(bd, QStringLiteral("productos precios"));
        // Comes before the assignments below, so that their values are the ones that remain.
        InicializarRegistro(r);
        r.fijar(QStringLiteral("cliente"), cliente);
        r.fijar(QStringLiteral("codigo"), codigo);
        r.fijar(QStringLiteral("precio"), ValorNumerico(f.precio));
        r.fijar(QStringLiteral("item"), f.item);
        r.insertar();
    }
}
