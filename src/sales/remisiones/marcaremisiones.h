#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

class MarcaFilas;
class VentanaLista;

// The colours of a delivery-note row by the age of a note still to be
// invoiced: none, red with white text (older than four days) or yellow with
// black text (three days old or less, or dated later than today).
enum class MarcaRemision { Ninguna, Atrasada, Reciente };

// The rule for one row: only the status "POR FACTURAR", exactly, is coloured,
// by the calendar days from its date to `hoy`; a note four days old is left
// alone, as are cancelled ones and those an invoice took (their status holds
// the invoice's key). A date that is no date throws ErrorVeltrano ("No
// coinciden los tipos"), whatever the status.
MarcaRemision MarcaDeRemision(const QVariant &fecha, const QString &status, const QDate &hoy);

// Finds the list's fields fecha and status and has `marca` paint the rows
// by the rule as the grid reads them; a list without either field is left
// alone. A failure is shown through MostrarError; the rows painted before it
// keep their colours.
void MarcarRemisionesPorFacturar(VentanaLista &lista, MarcaFilas &marca, const QDate &hoy);
