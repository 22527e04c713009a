#pragma once

#include "pos/configuraciontpv/configuraciontpv.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QVariant>

class BaseDatos;
class InterfazUsuario;

// One line of a point-of-sale delivery note as the ticket layouts read it,
// with its header, customer, product and agent values beside it.
struct FilaTicket
{
    // header (remisiones)
    QVariant fecha;
    QVariant folio;
    QString referencia;
    double descuento = 0;
    double subtotal = 0;
    double iva = 0;
    double total = 0;
    QString usuario;
    // line
    QString codigo;
    double cantidad = 0;
    QString descripcion;
    double precio = 0;
    double impuesto = 0; // the line's VAT rate in percent
    double subtotalPartida = 0;
    double totalPartida = 0;
    // customer, product and agent; empty when their row is gone
    QString nombre;
    QString zona;
    QString vendedor;
};

// The rows of a delivery note in line-number order, or by product zone (then
// line number) when `porZonas`. A line whose product, or a note whose
// customer or agent, is gone still comes, with those values empty. No rows
// when the note has none.
QList<FilaTicket> LeerFilasTicket(const BaseDatos &bd, const QString &remision, bool porZonas);

// The text of one ticket in layout 1 to 5: forty-column lines, a blank line
// being a single space. `ahora` fills the time line. No lines without rows or
// for another layout number.
QStringList RenglonesTicket(int formato, const QList<FilaTicket> &filas, const QString &remision, bool copia,
                            bool reimpresion, const ImpresionTpv &impresion, const QDateTime &ahora);

// A header or footer text as the ticket centres it: "." a blank line, an
// empty text no line, any other its first 40 characters behind half the
// spare columns (a half rounded to the even number).
QStringList LineaCentrada(const QString &texto);

// Prints one ticket of the note in layout 1 to 5 on `impresora` (a printer
// name or a path) as one job, the clock through Ahora(). A failure shows its
// description alone in a critical box titled "Veltrano" and ends the piece.
void ImprimirTicketFormato(const BaseDatos &bd, int formato, const QString &remision, bool copia, bool reimpresion,
                           const ImpresionTpv &impresion, const QString &impresora, InterfazUsuario &ui);
