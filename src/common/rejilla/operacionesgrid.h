#pragma once

#include <QColor>
#include <QString>

class BaseDatos;
class Rejilla;

// The shared operations on the grids of the windows: the list and report
// grids (filled from a query or bound to one) and the detail grids of the
// documents (row 0 the captions, column 0 the row numbers, one line per row).

// Gives every grid the program's number and date formats and its error
// handler (part of InstalarComun; callable again by tests that replaced them).
void InstalarServiciosRejilla();

// The random pastel of alternate rows and profit columns: red, green and blue
// each 230 plus a whole number from 1 to 25.
QColor ColorPastelAleatorio();

// ---- context menus (calling order on a right click: LimpiarOpcionesMenu on
// the session's Dialogo, UbicarCeldaDelMouse, then the window's menu)
struct Dialogo;
void LimpiarOpcionesMenu(Dialogo &dialogo);
// Moves the current cell under the mouse, unless the mouse is on a fixed row
// or inside the selection (so the menu acts on the whole selection).
void UbicarCeldaDelMouse(Rejilla &grid);

// ---- list and report grids
// "Quitar": removes the selected rows from the view (never from the database).
void QuitarFilas(Rejilla &grid);
// Ctrl+C and "Copiar": the selection (completo false) or the whole grid
// (completo true) to the clipboard: cells by tab, rows by CR, led by the
// captions of the copied columns.
void CopiarAlPortapapeles(Rejilla &grid, bool completo);
// The text CopiarAlPortapapeles puts on the clipboard.
QString TextoParaPortapapeles(const Rejilla &grid, bool completo);
// Every CR and every LF becomes one blank.
QString QuitarSaltosDeLinea(const QString &texto);
// The sort key of report and lookup grids: by the current column, in one
// direction shared by every grid for the whole run that flips at each call,
// the first being descending.
void OrdenarPorColumna(Rejilla &grid);
bool OrdenPorColumnaDescendente(); // the direction of the last sort
// The user's saved filter condition (on the alias t, with its leading blank)
// and order of a list; both empty when there is none. A failure is shown and
// leaves both unchanged.
void LeerFiltroYOrden(const BaseDatos &bd, const QString &usuario, const QString &tabla, QString &busqueda,
                      QString &orden);

// ---- detail grids (failures reach the caller)
// Insert key in column 1: an empty line at the current one, or after the last.
// Both repaint the grid with ConfigurarPartidas (precioTpvEditable as there).
void InsertarPartida(Rejilla &grid, qint16 tipo, bool precioTpvEditable = false);
// Delete key in column 1: removes the current line, never the last one left.
void EliminarPartida(Rejilla &grid, qint16 tipo, bool precioTpvEditable = false);
// Empties the current cell when its column may be typed into.
void LimpiarCelda(Rejilla &grid);
// Empties the texts of columns 1 on of a row.
void LimpiarFila(Rejilla &grid, int fila);
// Marks in blue the lines whose code (column 1) is the searched one, puts the
// cursor on the first and tells how many there are when more than one.
void BuscarCodigoEnPartidas(Rejilla &grid, const QString &codigo);
// The first value above 0 of a column over the lines; otherwise the last
// line's value, or 0 without lines.
double PrimerValorPositivo(const Rejilla &grid, int columna);
