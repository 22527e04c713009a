#pragma once

#include "facturaprueba.h"
#include "filaprueba.h"

#include "common/documentos/detallesdocumento.h"
#include "platform/manejadores/manejadores.h"
#include "sales/remisiones/datosremision.h"

#include <QDate>
#include <QVariantMap>

// Rows the delivery-note tests share: a note's values, products with stock
// that a stock adjustment explains (so the full rebuild gives the same stock),
// customer orders with their lines and a stored note.

inline PartidaRemision PartidaRemisionPrueba(int item, const QString &codigo, double cantidad,
                                             const QString &pedido = QString())
{
    PartidaRemision p;
    p.Item = item;
    p.Codigo = codigo;
    p.Descripcion = QStringLiteral("PRODUCTO ") + codigo;
    p.Unidad = QStringLiteral("PZA");
    p.Cantidad = cantidad;
    p.Precio = 100;
    p.Dcto = 10;
    p.Impuesto = 16;
    p.Costo = 50;
    p.Com = 5;
    p.Pedido = pedido;
    return p;
}

inline DatosRemision DatosRemisionPrueba(const QDate &fecha)
{
    DatosRemision d;
    d.Serie = QStringLiteral("R");
    d.Folio = 1;
    d.Cliente = 7;
    d.Agente = 0;
    d.Plazo = 15;
    d.Pedido = QStringLiteral("PED-LIBRE");
    d.Obs = QStringLiteral("ENTREGA EN BODEGA");
    d.OrdenDeCompra = QStringLiteral("OC-1");
    d.SolicitadoPor = QStringLiteral("JUAN");
    d.Referencia = QStringLiteral("REF");
    d.EnviarA = QStringLiteral("CALLE 1");
    d.Metodo = 2;
    d.MetodoDePago = QStringLiteral("EFECTIVO");
    d.NumCtaPago = QStringLiteral("1234");
    d.CondicionesDePago = QStringLiteral("CREDITO");
    d.Fecha = fecha;
    d.Status = QStringLiteral("POR FACTURAR");
    d.Tipo = QStringLiteral("DIRECTA");
    d.ImpuestoRemision = 16;
    d.Partidas = {PartidaRemisionPrueba(1, QStringLiteral("P1"), 2)};
    return d;
}

// A product whose stock in `almacen` is `existencias`, entered by a stock
// adjustment so that the rebuild of its stock gives the same.
inline void ProductoConExistencias(const BaseDatos &bd, const QString &codigo, double existencias, int almacen = 1)
{
    QVariantMap mas{{"almacen1", 0}, {"almacen2", 0}, {"almacen3", 0}, {"almacen4", 0}, {"almacen5", 0}};
    mas.insert(QStringLiteral("almacen%1").arg(almacen), existencias);
    ProductoPrueba(bd, codigo, mas);
    if (existencias != 0)
        InsertarFilaValida(bd, QStringLiteral("ajustes de inventario detalles"),
                           {{"ajuste", QStringLiteral("1-AJ")},
                            {"codigo", codigo},
                            {"almacen", almacen},
                            {"entradas", existencias > 0 ? existencias : 0},
                            {"salidas", existencias < 0 ? -existencias : 0}});
}

// A customer order with its lines (code, quantity still to deliver): the
// ordered quantity is what is still to deliver.
inline void PedidoPrueba(const BaseDatos &bd, const QString &pedido, int cliente,
                         const QList<std::pair<QString, double>> &lineas,
                         const QString &status = QStringLiteral("POR SURTIR"))
{
    InsertarFilaValida(bd, QStringLiteral("pedidos"),
                       {{"pedido", pedido},
                        {"serie", QStringLiteral("P")},
                        {"folio", pedido.section(QLatin1Char('-'), 0, 0).toInt()},
                        {"cliente", cliente},
                        {"status", status},
                        {"fecha", QDate(2026, 3, 1)},
                        {"total", 0}});
    int item = 0;
    for (const auto &[codigo, cantidad] : lineas)
        InsertarFilaValida(bd, QStringLiteral("pedidos detalles"),
                           {{"pedido", pedido},
                            {"cliente", cliente},
                            {"item", ++item},
                            {"codigo", codigo},
                            {"descripcion", QString(QStringLiteral("PRODUCTO ") + codigo)},
                            {"unidad", QStringLiteral("PZA")},
                            {"cantidad", cantidad},
                            {"surtir", cantidad},
                            {"precio", 80},
                            {"dcto", 5},
                            {"impuesto", 16},
                            {"com", 3}});
}

// Whether the stock of `codigos` in the five warehouses is what the full
// rebuild from the movements gives (the rebuild runs and is undone).
inline bool ExistenciasComoReconstruccion(const BaseDatos &bd, const QStringList &codigos)
{
    const QString sql = QStringLiteral("select almacen1, almacen2, almacen3, almacen4, almacen5 from productos "
                                       "where codigo = ?");
    const auto leer = [&] {
        QList<double> r;
        for (const QString &c : codigos) {
            Consulta q(bd, sql);
            q.enlazar({c}).ejecutar();
            if (!q.siguiente())
                return QList<double>{};
            for (int a = 0; a < 5; ++a)
                r << q.valor(a).toDouble();
        }
        return r;
    };
    const QList<double> antes = leer();
    UnidadDeTrabajo t(bd);
    ListaCodigos lista;
    lista.codigos = codigos;
    RecalcularExistencias(bd, lista);
    const QList<double> despues = leer();
    if (antes.isEmpty() || despues.size() != antes.size())
        return false;
    for (qsizetype i = 0; i < antes.size(); ++i)
        if (qAbs(antes.at(i) - despues.at(i)) > 1e-9)
            return false;
    return true;
}
