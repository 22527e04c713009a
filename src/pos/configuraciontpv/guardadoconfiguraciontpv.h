#pragma once

#include "platform/db/basedatos.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <array>
#include <functional>
#include <optional>

class Rejilla;

// The terminal settings window's rules and its save, apart from the window:
// what each grid column takes, what a user's row shows, whose rows a save
// writes and the save itself.

// The print-set grid: rows 1 to 3 hold the Ticket, Nota and Cotizacion sets;
// columns 1 to 12 the set's fields, 13 to 21 its header lines 1 to 9, 22 to
// 30 its footer lines 1 to 9.
inline constexpr int kFilasConfiguracionTpv = 4;
inline constexpr int kColumnasConfiguracionTpv = 31;

// What an edit of a grid column leaves in its cell.
enum class ReglaColumnaTpv {
    Serie,           // cleaned and upper-cased
    NumeroConSerie,  // the shortest text of its number; empty in a set without a series
    BanderaConSerie, // cleaned and upper-cased; empty in a set without a series
    SinCambio,       // as typed
};

struct ColumnaConfiguracionTpv
{
    QString titulo; // heading lines joined by CR LF
    int largo = 0;  // the editor's most characters
    ReglaColumnaTpv regla = ReglaColumnaTpv::SinCambio;
    int ancho = 0; // twips
};

// Columns 1 to 30 (index 0 is the row captions' column).
const ColumnaConfiguracionTpv &ColumnaConfiguracionTpvDe(int columna);
// The row captions: "TICKET", "NOTA", "COTIZACION" for rows 1 to 3.
QString TituloFilaConfiguracionTpv(int fila);

// The text a cell keeps after an edit (or a paste): `texto` cut to the
// column's length and passed through its rule; `serie` is column 1 of the
// cell's row.
QString TextoEditadoConfiguracionTpv(int columna, const QString &texto, const QString &serie);

// The shortest decimal text of ValorNumerico of a value ("3", "0", "2.5").
QString TextoNumeroTpv(const QVariant &valor);
// What the window says beside "Pantalla de cobro" when its number names no
// payment screen (1 to 3), which makes every sale save as soon as it is
// charged, as a cash ticket; empty for a payment screen.
QString AvisoPantallaDeCobroTpv(const QString &texto);

// The texts of the window: the ten boxes and the grid's cells
// (celdas[fila][columna], rows 1 to 3 and columns 1 to 30 used).
struct TextosConfiguracionTpv
{
    std::array<QString, 10> datos;
    std::array<std::array<QString, kColumnasConfiguracionTpv>, kFilasConfiguracionTpv> celdas;
};

// The ten boxes of a user without a row: the screens the session load gives
// such a user (2 and 1), customer and agent 1, the day's sales and direct
// entry "N", every other flag "S". The grid keeps what it shows.
std::array<QString, 10> DatosSinFilaConfiguracionTpv();

// The `configurar` row of a user (the first one, when there are several), as
// its columns by lower-case name; none when the user has no row. Throws
// ErrorVeltrano when the read fails.
std::optional<QVariantMap> LeerFilaConfigurar(const BaseDatos &bd, const QString &usuario);

// Shows a user's row in the texts: the four number boxes as numbers (empty
// shows "0"), the flags cleaned; in each set the texts cleaned, the numbers as
// numbers, the lines as stored (null shows empty); then every set without a
// series is emptied whole. A column missing from the row throws ErrorVeltrano
// after every other text was shown; its text stays as it was.
void MostrarFilaConfigurar(const QVariantMap &fila, TextosConfiguracionTpv &textos);

// The users of `usuarios` in name order, each once, "ADMINISTRADOR" last
// (whether or not the table holds it). Throws ErrorVeltrano when the read fails.
QStringList UsuariosConfiguracionTpv(const BaseDatos &bd);

// Whose rows a save writes, in list order and each once: with "ADMINISTRADOR"
// shown only its row; otherwise the shown user's and the marked ones'.
QStringList UsuariosAGuardarTpv(const QString &mostrado, const QStringList &lista, const QList<bool> &marcados);

// Writes the texts into the `configurar` row of each user, all in one unit
// of work: every row or none. A user's row is updated when it exists and added
// otherwise, under a lock on that user, so that two workstations saving at
// once never add two rows for one user. The numbers are whole numbers
// (ValorNumerico rounded, a half to the even one); a number the column cannot
// hold throws. Throws ErrorVeltrano; nothing is written then.
void GuardarConfiguracionTpv(const BaseDatos &bd, const QStringList &usuarios, const TextosConfiguracionTpv &textos);

// ---- shared by the point of sale's settings saves

// Inside a unit of work: holds the row of `tabla` whose `columna` is `valor`
// until the unit ends, on the server kind as the numbering does (a second
// workstation waits for it); the file kind's unit holds the whole file.
void BloquearFilaTpv(const BaseDatos &bd, const QString &tabla, const QString &columna, const QString &valor);

// Inside a unit of work: updates the rows of `tabla` whose `columnaClave`
// equals `clave`, or adds one when there is none, with the values by column
// name. Two workstations writing one key at once never add two rows: the
// row's update locks it, and a missing row is added under BloquearFilaTpv on
// the key.
void EscribirFilaTpv(const BaseDatos &bd, const QString &tabla, const QString &columnaClave, const QVariant &clave,
                     const QList<std::pair<QString, QVariant>> &valores);

// A whole number for a 16-bit column: ValorNumerico rounded, a half to the
// even one; outside -32768 to 32767 throws ErrorVeltrano (overflow).
qint16 EnteroCortoTpv(const QVariant &valor);

// A text that is stored as the empty text, never as a null.
QString TextoNoNulo(const QString &texto);

// A paste into a grid: the tab-separated lines of `texto` written from the
// current cell on (never into the fixed rows or columns; what falls beyond the
// grid is left out), each cell as `regla` gives it for its row and column.
void PegarEnRejillaTpv(Rejilla &grid, const QString &texto,
                       const std::function<QString(int fila, int columna, const QString &texto)> &regla);
