#pragma once

#include "datoscotizacion.h"
#include "disenocotizacion.h"

#include "lists/cajastexto/cajastexto.h"

#include <QList>

#include <optional>

class BaseDatos;
class Rejilla;

// Reading a stored quotation or order, each step apart so that the window
// shows a failing step and goes on with the next. Keys are bound values; the
// two reads are compiled once per connection, since a window opens document
// after document with them.

// The header row of the document `clave` of the window's kind into a value
// record (Partidas empty); nothing when no row has that key. A quotation's
// status reads "BAJA" when stored so and "ALTA" otherwise; an order's is the
// stored one, cleaned. A failed read throws ErrorVeltrano.
std::optional<DatosCotizacion> LeerEncabezadoCotizacion(const BaseDatos &bd, const DisenoCotizacion &diseno,
                                                        const QString &clave);

// The header with the customer and the agent it names, read in the same
// statement so that the window's boxes need no lookups of their own (a round
// trip each on the server). A record is absent when the stored number is null.
struct EncabezadoLeido
{
    DatosCotizacion datos;
    std::optional<RegistroLeido> cliente;
    std::optional<RegistroLeido> agente;
};
std::optional<EncabezadoLeido> LeerEncabezadoConCatalogos(const BaseDatos &bd, const DisenoCotizacion &diseno,
                                                          const QString &clave);

// The lines of the document in Item order. An order's line whose product was
// deleted is read all the same (the edit save replaces every line and must
// not drop it). A failed read throws ErrorVeltrano.
QList<PartidaCotizacion> LeerPartidasCotizacion(const BaseDatos &bd, const DisenoCotizacion &diseno,
                                                const QString &clave);

// Writes the lines into the grid, one row per line from row 1 (the grid then
// has their count plus the header row; no lines leave the grid as it was).
// An order's line still to deliver (Surtir above 0) is painted red.
void LlenarPartidas(Rejilla &grid, const DisenoCotizacion &diseno, const QList<PartidaCotizacion> &partidas);
