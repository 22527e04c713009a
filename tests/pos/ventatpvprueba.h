#pragma once

// What the tests of the point of sale's saves share: products whose stock a
// stock adjustment explains (so the full rebuild gives the same stock), a
// stored delivery note whose stock is taken out, a sale's lines typed into a
// screen's grid, and the stock rebuild compared with what the saves left.
#include "filaprueba.h"

#include "common/documentos/detallesdocumento.h"
#include "common/sesion/entorno.h"
#include "inventory/instalarinventario.h"
#include "platform/db/basedatos.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "pos/configuraciontpv/configuraciontpv.h"
#include "pos/guardadoventa/operacionesventa.h"
#include "pos/ventatpv/frmtpv.h"
#include "pos/ventatpv/manejadorestpv.h"
#include "pos/ventatpv/variantetpv.h"

#include <QDateTime>
#include <QtTest>

// The point of sale as the saves' tests meet it: the stock rebuild and the
// saves' steps installed, the ticket print replaced by `imprimir`, terminal
// settings of series "A" and customer 1 whose prices and discounts may be
// typed, user CAJERO at `equipo` in store `tienda`, the company not saving
// without stock, the clock on 5 March 2026 at 15:04:09 and the lowest draw.
inline void SesionTpvPrueba(const std::function<bool(const SolicitudTicket &)> &imprimir, int tienda,
                            const QString &equipo)
{
    InstalarInventario();
    InstalarGuardadoVenta();
    manejadoresTpv().impresiones.insert(kImprimirTicket, imprimir);
    sesionTpv() = SesionTpv{};
    ConfiguracionTpv &t = sesionTpv().configuracionTpv;
    t.Actual.Serie = QStringLiteral("A");
    t.ClientePorDefaultEnTpv = 1;
    t.PermitirModificarPrecioEnTpv = QStringLiteral("S");
    t.PermitirModificarDescuentoEnTpv = QStringLiteral("S");
    t.GuardarPrecioModificadoEnProductos = QStringLiteral("N");
    Entorno &e = entorno();
    e.sesion.Usuario = QStringLiteral("CAJERO");
    e.sesion.Equipo = equipo;
    e.sesion.Tienda = tienda;
    e.permisosUsuario.Remisiones = QStringLiteral("SSS");
    e.empresa.Guardar_Sin_Existencias = false;
    fuentesExternas().sorteo = [](int minimo, int) { return minimo; };
    fuentesExternas().reloj = [] { return QDateTime(QDate(2026, 3, 5), QTime(15, 4, 9)); };
}

// What SesionTpvPrueba changed, back as a new run has it.
inline void TerminarSesionTpvPrueba()
{
    manejadoresTpv() = ManejadoresTpv{};
    fuentesExternas() = FuentesExternas{};
    sesionTpv() = SesionTpv{};
}

inline double ExistenciaPrueba(const BaseDatos &bd, const QString &codigo, int almacen = 1)
{
    return ValorDe(bd, QStringLiteral("select almacen%1 from productos where codigo = ?").arg(almacen), {codigo})
        .toDouble();
}

// Product `codigo` at `precio` with 16 % tax (`venta` without it), cost 10,
// brand 1, `existencias` in `almacen` entered by a stock adjustment.
inline void ProductoTpvPrueba(const BaseDatos &bd, const QString &codigo, double precio, double existencias,
                              int almacen = 1, const QVariantMap &mas = {})
{
    QVariantMap v{{"codigo", codigo},
                  {"producto", QString(QStringLiteral("PRODUCTO ") + codigo)},
                  {"unidad", QStringLiteral("PZA")},
                  {"precio", precio},
                  {"venta", precio / 1.16},
                  {"impuesto", 16},
                  {"costo", 10},
                  {"marca", 1},
                  {"almacen1", 0},
                  {"almacen2", 0},
                  {"almacen3", 0},
                  {"almacen4", 0},
                  {"almacen5", 0}};
    v.insert(QStringLiteral("almacen%1").arg(almacen), existencias);
    for (auto it = mas.cbegin(); it != mas.cend(); ++it)
        v.insert(it.key(), it.value());
    InsertarFilaValida(bd, QStringLiteral("productos"), v);
    if (existencias != 0)
        InsertarFilaValida(bd, QStringLiteral("ajustes de inventario detalles"),
                           {{"ajuste", QStringLiteral("1-AJ")},
                            {"codigo", codigo},
                            {"almacen", almacen},
                            {"entradas", existencias > 0 ? existencias : 0},
                            {"salidas", existencias < 0 ? -existencias : 0}});
}

// One stored line: code, quantity, price without tax, discount, tax rate,
// customer order.
struct LineaNotaPrueba
{
    QString codigo;
    double cantidad = 1, precio = 100, dcto = 0, impuesto = 16;
    QString pedido;
};

// A stored delivery note of customer 9, stored by user OTRO at CAJA9 in store
// `tienda`, its quantities taken out of that store's column.
inline void NotaGuardadaPrueba(const BaseDatos &bd, const QString &clave, const QString &status,
                               const QList<LineaNotaPrueba> &lineas, int tienda = 1)
{
    InsertarFilaValida(bd, QStringLiteral("remisiones"),
                       {{"remision", clave},
                        {"serie", clave.section(QLatin1Char('-'), 1)},
                        {"folio", clave.section(QLatin1Char('-'), 0, 0).toInt()},
                        {"cliente", 9},
                        {"agente", 3},
                        {"referencia", QStringLiteral("MESA 4")},
                        {"obs", QStringLiteral("SIN BOLSA")},
                        {"status", status},
                        {"tipo", QStringLiteral("NOTA")},
                        {"tienda", tienda},
                        {"usuario", QStringLiteral("OTRO")},
                        {"equipo", QStringLiteral("CAJA9")},
                        {"fecha", QDate(2026, 2, 10)},
                        {"hora", QDateTime(QDate(2026, 2, 10), QTime(11, 30, 15))}});
    int item = 0;
    for (const LineaNotaPrueba &l : lineas) {
        InsertarFilaValida(bd, QStringLiteral("remisiones detalles"),
                           {{"remision", clave},
                            {"cliente", 9},
                            {"item", ++item},
                            {"codigo", l.codigo},
                            {"descripcion", QString(QStringLiteral("PRODUCTO ") + l.codigo)},
                            {"unidad", QStringLiteral("PZA")},
                            {"cantidad", l.cantidad},
                            {"precio", l.precio},
                            {"dcto", l.dcto},
                            {"impuesto", l.impuesto},
                            {"costo", 10},
                            {"com", 0},
                            {"pedido", l.pedido},
                            {"almacen", tienda}});
        bd.ejecutar(QStringLiteral("update productos set almacen%1 = almacen%1 - ? where codigo = ?").arg(tienda),
                    {l.cantidad, l.codigo});
    }
}

// A sale line typed into row `f` of a screen's grid: its code, quantity,
// price (as the screen shows it), discount (FrmTpv1), rate and cost 10.
// An empty quantity leaves its cell empty.
inline void LineaEnPantalla(FrmTpv &v, int f, const QString &codigo, const QString &cantidad, double precio,
                            double impuesto = 16, double dcto = 0)
{
    const VarianteTpv &x = v.variante();
    Rejilla &g = *v.Fg1;
    g.fijarTexto(f, x.colCodigo, codigo);
    g.fijarTexto(f, x.colProducto, QStringLiteral("PRODUCTO ") + codigo);
    g.fijarTexto(f, x.colUnidad, QStringLiteral("PZA"));
    g.fijarTexto(f, x.colCantidad, cantidad);
    g.fijarTexto(f, x.colPrecio, QString::number(precio));
    if (x.colDcto)
        g.fijarTexto(f, x.colDcto, QString::number(dcto));
    g.fijarTexto(f, x.colImpuesto, QString::number(impuesto));
    g.fijarTexto(f, x.colCosto, QStringLiteral("10"));
}

// The stock of the codes in the five columns equals what the full rebuild
// makes of their movements.
inline void CompararConReconstruccionPrueba(const BaseDatos &bd, const QStringList &codigos)
{
    QList<double> antes;
    for (const QString &c : codigos)
        for (int a = 1; a <= 5; ++a)
            antes << ExistenciaPrueba(bd, c, a);
    ListaCodigos lista;
    lista.codigos = codigos;
    RecalcularExistencias(bd, lista);
    int i = 0;
    for (const QString &c : codigos)
        for (int a = 1; a <= 5; ++a) {
            const double despues = ExistenciaPrueba(bd, c, a);
            QVERIFY2(qFuzzyCompare(1 + despues, 1 + antes.at(i)),
                     qPrintable(QStringLiteral("%1 almacen%2: %3 / %4").arg(c).arg(a).arg(antes.at(i)).arg(despues)));
            ++i;
        }
}
