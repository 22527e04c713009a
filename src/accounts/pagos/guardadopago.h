#pragma once

#include "reglaspago.h"

#include "common/sesion/sesion.h"
#include "platform/db/basedatos.h"

#include <QStringList>

#include <functional>
#include <optional>

// The reads and saves of the payment windows. The windows hand over values
// and show what comes back; nothing here shows a box, since every save runs
// inside one unit of work.

// What a save works with besides the window's values.
struct ContextoPago
{
    BaseDatos bd;
    Sesion sesion;
};

// The open documents of a customer (invoices "POR COBRAR") or supplier
// (purchases "POR PAGAR"), oldest first, numbered from 1, with no payment
// typed: the entry grid's working copy, read by one statement. Throws
// ErrorVeltrano on a failed read.
QList<DocumentoPago> LeerDocumentosAbiertos(const BaseDatos &bd, LadoPago lado, qint32 socio);

// The folio the next payment of a series would take (a preview outside a
// unit of work).
qint32 SiguienteFolioPago(const BaseDatos &bd, LadoPago lado, const QString &serie);
// The next transfer or cheque number of a bank: the highest stored for it,
// cancelled payments included, plus one; 1 when it has none.
qint32 SiguienteTransferencia(const BaseDatos &bd, qint32 banco);
qint32 SiguienteCheque(const BaseDatos &bd, qint32 banco);

struct ResultadoPago
{
    bool guardado = false;
    QString clave;
    qint32 Folio = 0;
    // The numbers stored (a proposal taken again at the save may differ
    // from the one the window showed).
    qint32 Transferencia = 0;
    qint32 Cheque = 0;
    // A refusal of the save itself (a document paid or changed elsewhere, a
    // number another payment carries), shown by the window like a check's.
    std::optional<RechazoPago> rechazo;
};

// The entry save, one unit of work: the folio of series "A" under the
// series' lock; for a supplier payment the bank's transfer and cheque numbers
// (a box still holding its proposal proposed again under the bank's lock, a
// number typed by hand refused when another payment of the bank not
// cancelled carries it); each paid document locked and re-read, refused when
// it is no longer open, no longer the partner's or its balance is below the
// payment; the header with the total to cents; one line per document paid
// (above 0) with its grid row number; the documents' and the partner's
// balances. A refusal or a failure leaves nothing.
ResultadoPago GuardarPago(const ContextoPago &ctx, const DatosPago &d);

// A stored payment as the edit window shows it.
struct PagoCargado
{
    bool encontrado = false;
    DatosPago datos;
    QString StatusGuardado; // as stored (Null as empty)
    QString MotivoBaja;
};

// Reads the payment of `clave`: the header and its lines, each with the
// paid document's current values, in line order. Not found: the defaults.
PagoCargado CargarPago(const BaseDatos &bd, LadoPago lado, const QString &clave);

// The edit save, one unit of work: the stored header re-read and locked (a
// payment deleted or cancelled since it was loaded is refused); the changeable
// header columns rewritten, `Abono` the sum of the stored lines to cents; a
// supplier's hand-typed numbers checked as at the entry; the balances of the
// documents the lines pay and of the partner. The lines are never written.
ResultadoPago GuardarCambiosPago(const ContextoPago &ctx, const QString &clave, const DatosPago &d);

// ---- settling small balances

// One open document the settle window lists.
struct FilaSaldar
{
    qint32 Socio = 0;
    QString Nombre;
    QString Documento;
    QString Detalle; // invoices: the department; purchases: invoice "/" delivery note
    QDate Fecha;
    double Total = 0;
    double Saldo = 0;
};

// The open documents of the period (all customers or suppliers, or the one
// given), whose balance lies within the bounds when either is not 0, ordered
// by partner and date. A period that names no month of a year lists nothing.
QList<FilaSaldar> LeerPorSaldar(const BaseDatos &bd, LadoPago lado, qint32 socio, const PeriodoSaldar &periodo,
                                double inferior, double superior);

struct DatosSaldar
{
    LadoPago lado = LadoPago::Clientes;
    qint32 Metodo = 0;
    qint32 Banco = 0;
    QString Anotacion;
    QDate Fecha;
    QList<FilaSaldar> Filas; // in grid order: each partner's rows together
};

struct ResultadoSaldar
{
    QStringList pagos;    // the keys written, in order
    QStringList omitidos; // documents left out: changed elsewhere since listed
};

// The settle run: one payment of series "SIS" per run of rows of one partner,
// each its own unit of work: its folio, its documents locked and re-read (one
// no longer open, or whose balance is not the one listed, is left out; a group
// left empty writes nothing), the header with the exact sum of its lines, a
// line per document paying the listed balance with its sign, the balances.
// `escrito` hears each payment once it is stored (key, folio, partner). A
// failure throws ErrorVeltrano and keeps, whole, the payments before it.
ResultadoSaldar Saldar(const ContextoPago &ctx, const DatosSaldar &d,
                       const std::function<void(const QString &clave, qint32 folio, qint32 socio)> &escrito = {});

// The message naming the documents a run left out.
QString MensajeOmitidos(LadoPago lado, const QStringList &omitidos);
