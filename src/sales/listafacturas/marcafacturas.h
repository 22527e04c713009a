#pragma once

#include "lists/ventanalista/marcafilas.h"

#include <QDate>
#include <QString>
#include <QVariant>

class VentanaLista;

// The colours of an unstamped CFDI invoice row: none, red with white text
// (dated before today) or yellow with black text (today or later).
enum class MarcaFactura { Ninguna, Vencida, DelDia };

// The rule for one row: a cancelled ("BAJA") invoice, one with a UUID, or
// one whose scheme is not exactly "CFDI" gets nothing; otherwise the days
// from its date to `hoy` choose the colour. A date that is no date throws
// ErrorVeltrano ("No coinciden los tipos").
MarcaFactura MarcaDeFactura(const QVariant &fecha, const QString &esquema, const QString &uuid, const QString &status,
                            const QDate &hoy);

// The unstamped-invoice colours over the shared follower of the grid's read
// (MarcaFilas): the columns are grid columns, `status` 0 when the list has
// none. A row whose date is no date stops the rule with ErrorVeltrano.
class MarcaFacturas : public MarcaFilas
{
public:
    using MarcaFilas::aplicar;
    using MarcaFilas::MarcaFilas;
    void aplicar(int fecha, int esquema, int uuid, int status, const QDate &hoy);
};

// Finds the list's fields fecha, esquema, uuid and status and applies the
// rule to the list's grid; a list without fecha, esquema or uuid is left
// alone. A failure is shown through MostrarError.
void MarcarFacturasSinTimbrar(VentanaLista &lista, MarcaFacturas &marca, const QDate &hoy);
