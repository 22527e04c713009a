#pragma once

// Rows the payment tests stand on: customers, suppliers, banks, open
// invoices and purchases, written straight into the test's database.
#include "filaprueba.h"

#include "accounts/pagos/guardadopago.h"
#include "common/documentos/mantenimientosaldos.h"

#include <QtTest>

inline void ClientePago(const BaseDatos &bd, int numero, const QString &nombre = QString(), int metodo = 1)
{
    InsertarFilaValida(bd, QStringLiteral("clientes"),
                       {{"numero", numero},
                        {"nombre", nombre.isEmpty() ? QStringLiteral("CLIENTE %1").arg(numero) : nombre},
                        {"metodo", metodo},
                        {"saldo", 0}});
}

inline void ProveedorPago(const BaseDatos &bd, int numero, const QString &nombre = QString())
{
    InsertarFilaValida(bd, QStringLiteral("proveedores"),
                       {{"numero", numero},
                        {"nombre", nombre.isEmpty() ? QStringLiteral("PROVEEDOR %1").arg(numero) : nombre},
                        {"saldo", 0}});
}

inline void BancoPago(const BaseDatos &bd, int numero)
{
    InsertarFilaValida(bd, QStringLiteral("bancos"),
                       {{"numero", numero}, {"nombre", QStringLiteral("BANCO %1").arg(numero)}, {"cuenta", "0001"}});
}

// An open document of `total` with no payment yet; its key "<folio>-A". A
// small balance is given as the document's total (a negative one stands for
// an invoice overpaid, as its balance reads).
inline void DocumentoPrueba(const BaseDatos &bd, LadoPago lado, int folio, int socio, double total,
                            const QDate &fecha = QDate(2026, 3, 1))
{
    const TablasPago &t = Tablas(lado);
    QVariantMap v{{t.clave, QStringLiteral("%1-A").arg(folio)},
                  {"serie", "A"},
                  {"folio", folio},
                  {t.socio, socio},
                  {"fecha", fecha},
                  {"plazo", 15},
                  {"total", total},
                  {"abonos", 0},
                  {"descuentos", 0},
                  {"saldo", total},
                  {"status", t.abierto},
                  {"periodo", fecha.year()}};
    if (lado == LadoPago::Clientes)
        v.insert(QStringLiteral("depto"), QStringLiteral("PRODUCTOS"));
    else {
        v.insert(QStringLiteral("factura"), QStringLiteral("F-%1").arg(folio));
        v.insert(QStringLiteral("remision"), QStringLiteral("R-%1").arg(folio));
        v.insert(QStringLiteral("movimiento"), QStringLiteral("ALMACEN1"));
        v.insert(QStringLiteral("tipo"), QStringLiteral("DIRECTA"));
    }
    InsertarFilaValida(bd, t.documentos, v);
}

// A payment ready to save: the partner's open documents with `abonos`
// typed against them in order (0 leaves a row unpaid).
inline DatosPago PagoPrueba(const BaseDatos &bd, LadoPago lado, int socio, const QList<double> &abonos)
{
    DatosPago d;
    d.lado = lado;
    d.Socio = socio;
    d.Metodo = lado == LadoPago::Clientes ? 1 : 0;
    d.Banco = 3;
    d.Beneficiario = QStringLiteral("PROVEEDOR");
    d.Anotacion = QStringLiteral("PAGO");
    d.Fecha = QDate::currentDate();
    d.Documentos = LeerDocumentosAbiertos(bd, lado, socio);
    for (int i = 0; i < abonos.size() && i < d.Documentos.size(); ++i)
        d.Documentos[i].Abono = abonos.at(i);
    RecalcularAbonos(d.Documentos);
    return d;
}

inline ContextoPago ContextoPrueba(const BaseDatos &bd)
{
    ContextoPago c;
    c.bd = bd;
    c.sesion.Usuario = QStringLiteral("CAJERO");
    c.sesion.Equipo = QStringLiteral("CAJA1");
    return c;
}

// Every balance and status the balance services keep, as text, to compare
// what the saves left with what the whole maintenance run makes.
inline QString EstadoSaldos(const BaseDatos &bd)
{
    QStringList filas;
    for (const char *sql : {"select factura, abonos, saldo, status from facturas order by factura",
                            "select compra, abonos, saldo, status from compras order by compra",
                            "select numero, saldo from clientes order by numero",
                            "select numero, saldo from proveedores order by numero"}) {
        Consulta c(bd, QString::fromLatin1(sql));
        c.ejecutar();
        while (c.siguiente()) {
            QStringList campos;
            for (int i = 0; i < c.columnas(); ++i)
                campos << c.valor(i).toString();
            filas << campos.join(QLatin1Char('|'));
        }
    }
    return filas.join(QLatin1Char('\n'));
}

// The balances as the saves left them equal those of the maintenance run.
inline void VerificarContraMantenimiento(const BaseDatos &bd)
{
    const QString antes = EstadoSaldos(bd);
    QCOMPARE(EjecutarMantenimientoSaldos(bd, {}), 0);
    QCOMPARE(antes, EstadoSaldos(bd));
}
