#pragma once

#include "platform/db/basedatos.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The delivery notes waiting for an invoice, the choice of one customer's
// notes and what their transfer writes into the invoice add window.

// One row of the pending list.
struct RemisionPendiente
{
    QString Remision;
    QDate Fecha;
    qint32 Cliente = 0;
    QString Nombre;
    double Total = 0;
    int Plazo = 0;
    QString Tipo;
    bool Facturar = false; // ticked
};

// The notes of the store that wait for an invoice ("POR FACTURAR", not a
// quotation), newest first. Throws on a failed read.
QList<RemisionPendiente> CargarRemisionesPendientes(const BaseDatos &bd, int tienda);

// Ticks the notes of one customer and unticks every other.
void MarcarRemisionesCliente(QList<RemisionPendiente> &lista, qint32 cliente);

// The recount of the ticks: whether they may be accepted, their sum (the
// notes' totals to 2 decimals), and the row where a second customer showed
// (-1 none), at which the recount stopped without a sum.
struct SeleccionRemisiones
{
    bool aceptar = false;
    double total = 0;
    int otroCliente = -1;
};
SeleccionRemisiones RecalcularSeleccion(const QList<RemisionPendiente> &lista);
inline constexpr QStringView kClienteUnico{u"Se debe asignar solamente un cliente único para su facturación"};
inline constexpr QStringView kSinRemisiones{u"No existen registros por facturar"};

// What the transfer writes into the invoice: the header of the given note
// (when found) and the lines of the listed notes, by note key and item, each
// with its unit cost and commission percentage, as the note stored them.
struct LineaRemision
{
    QString Codigo, Descripcion, Unidad;
    double Cantidad = 0, Precio = 0, Dcto = 0, Impuesto = 0, Costo = 0, Com = 0;
    QString Remision;
};
struct TraspasoRemisiones
{
    bool encabezado = false;
    qint32 Cliente = 0, Agente = 0, Plazo = 0, Metodo = 0;
    QString Pedido, OrdenDeCompra, SolicitadoPor, Referencia, EnviarA, NumCtaPago, CondicionesDePago, Tipo;
    QList<LineaRemision> lineas;
};
TraspasoRemisiones LeerTraspasoRemisiones(const BaseDatos &bd, const QString &remisionEncabezado,
                                          const QStringList &remisiones);
