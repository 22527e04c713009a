#pragma once

#include "designer/objetos/objetosdisenador.h"

#include "printing/formatos/documentoformato.h"
#include "printing/formatos/reglasformato.h"

#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

// The rules of the format designer's property box that need no window: the
// rows each item shows, the editor and commit class of every row, the
// stepping of a listed value, the clamps of an apply, the place of a dropped
// box, the names of column types and document relations, and the copy of a
// chosen picture.

// The rows of the report and of a section, as each kind's rows: category,
// caption and record column.
const QList<FilaPropiedad> &FilasPropiedadesReporte();
const QList<FilaPropiedad> &FilasPropiedadesSeccion();
// The rows of the item a selection word names ("Reporte", "Sección" or an
// object kind); none for any other word.
QList<FilaPropiedad> FilasDeSeleccion(const QString &tipoSeleccionado);

// The grid rows after the grouping: for grid row k (from 1) the record
// column it shows, 0 for a heading row; entry 0 is the header row.
QList<int> ColumnasDeFilas(const QList<FilaPropiedad> &filas);

// How a value cell is edited.
enum class ClaseEditor { Ninguno, Texto, Lista, Boton };
// How an ended edit of the row reaches the record: stored as it stands, the
// record's value put back (display only), read and clamped by the apply, or
// set by the row's button alone.
enum class ClaseConfirmacion { Ninguna, Guardada, Restaurada, Aplicada, Boton };

struct EditorPropiedad
{
    ClaseEditor clase = ClaseEditor::Ninguno;
    // The list's entries separated by "|" (Lista); "..." for a button.
    QString lista;
    // The most characters a typed value may have; 0 for no limit.
    int limite = 0;
    ClaseConfirmacion confirmacion = ClaseConfirmacion::Ninguna;
};

// The editor of grid row `fila` for the selection word; Ninguno for a
// heading row, a row the item lacks or another word.
EditorPropiedad EditorDePropiedad(const QString &tipoSeleccionado, int fila);

// The entry after `actual` in the list (entries separated by "|"), the first
// after the last; none when `actual` is no entry's text.
std::optional<QString> SiguienteEntrada(const QString &lista, const QString &actual);

// The stored texts are bounded by their columns; the statement and the
// positions by the reader's own bounds (kCaracteresSentencia,
// kPosicionMaxima), so that the designer never writes what the reader
// cannot take back.
inline constexpr int kMaximoTitulo = 255;
inline constexpr int kMaximoFormato = 50;
inline constexpr int kMaximoDato = 64;
inline constexpr int kMaximoImagen = 255;
inline constexpr int kMaximoImpresora = 255;

// A number of the property grid: the tolerant reading, made whole with a
// half to the even neighbour, then kept from 0 to kPosicionMaxima.
int PosicionDeTexto(const QString &texto);

// Where an object ends up in a section `anchoSeccion` wide when the grid
// asks for `nueva` and the pane stands at `presente`: the left edge rule on
// the present width, the width rule on the present left (35 twips kept free
// at the right), then AjustarASeccion so that the Left is never negative
// nor the Width below zero.
Geometria GeometriaAplicada(const Geometria &nueva, const Geometria &presente, int anchoSeccion);

// The report values an apply stores: the margins at 0 or more, a width
// outside 1 to 31999 as 10800 with side margins of 720, the serie in
// capitals, the rows at 0 or more.
struct ValoresReporte
{
    int inferior = 0, izquierdo = 0, derecho = 0, superior = 0;
    int ancho = 0;
    QString serie;
    int renglones = 0;
};
ValoresReporte AjustarReporte(const QString &inferior, const QString &izquierdo, const QString &derecho,
                              const QString &superior, const QString &ancho, const QString &serie,
                              const QString &renglones);

// The four corrections of a dropped property box (twips of the designer's
// client area): at least 1440 twips inside the left and right edges, the
// bottom edge 2880 twips below the top, the top 1440 above the bottom.
QPoint CorregirLugarCaja(QPoint lugar, QSize caja, QSize cliente);

// The type name of an ADO field type code; empty for a code outside the
// table.
QString NombreTipoCampo(int tipo);

// The field both statements must name, by document kind ("Facturas"); "?"
// for another kind.
QString CampoRelacion(const QString &documento);

// Puts the picture file `ruta` into the images folder under its own name
// and answers the name to store, or none when it is not there afterwards.
// A file chosen inside the folder is taken as it is; a file of that name
// already in the folder that differs is replaced only when `reemplazar`
// answers true; the copy is written whole.
std::optional<QString> CopiarImagen(const QString &ruta, const QString &carpetaImagenes,
                                    const std::function<bool(const QString &nombre)> &reemplazar);
