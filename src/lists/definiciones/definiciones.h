#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class BaseDatos;
class ErrorVeltrano;

// The definition of a list window, stored per list and per user in the table
// `tablas`: the list's query, its column text, the statement it runs, the
// toolbar rights, the operation passwords, the sort order and a few settings
// of the grid's look. The row whose user is "ADMINISTRADOR" is the list's
// default row; any other row belongs to one user and starts as a copy of it.
//
// Column text (`Cadena`): one line per field of the query's result, in the
// fields' order, each ended by the single character 13 (no line feed); a last
// line without it is incomplete and not used. A line is eight items separated
// by "|": name, ADO type, caption alignment, alignment, width in twips,
// format, hidden (not 0 hides), filter (the filter dialog's condition for the
// column; empty: not filtered).
//
// Texts are read with Null as the empty text and without leading and trailing
// blanks; numbers by putting "0" before their text, so that Null reads as 0.
// A number that is not a whole number from 0 to 32767 cannot be read
// ("No coinciden los tipos" 13, "Desbordamiento" 6): a user's row holding one
// no longer fits and is discarded by the cross-check; a definition read with
// one (the default row's, above all) takes it as 0 and says so in `Aviso`,
// so that a list never stays locked behind a value it cannot read.

// The user whose row is the list's default row.
inline const QString kUsuarioPredeterminado = QStringLiteral("ADMINISTRADOR");

struct DefinicionLista
{
    QString Sentencia; // the list's query
    QString Cadena;    // the column text
    QString Busqueda;  // the statement the list runs (empty: the whole table)
    QString Permisos;  // toolbar rights, one character "1"/"0" per button
    QString Seguridad; // operation passwords, one line per toolbar button
    QString Ordenar;   // sort keys: "[campo] asc", joined by ","
    int Extender = 0;  // 1: the last column reaches the grid's right edge
    int Renglon = 0;   // 1: whole rows are selected
    int Altura = 0;    // data row height in twips; 0: the grid's default
    int Posicion = 0;  // column the cursor goes to after loading (1 = first)
    // Not stored: why the stored row could not be read whole (a number out of
    // the reader's range, taken as 0 here); empty when it could.
    QString Aviso;
};

// The rights and passwords of a user row that was discarded (by the
// cross-check or by the recovery of a failed load), kept by the caller
// between the discard and the read that rebuilds the row, so that the rebuilt
// row keeps them. They serve only the rebuilt row of the same list and user,
// and only once.
struct DefinicionRecordada
{
    QString Tabla;
    QString Usuario;
    QString Permisos;
    QString Seguridad;
    bool pendiente = false; // a discarded row not yet rebuilt
};

// The definition of list `tabla` (the window's caption) for `usuario`: the
// user's row laid over the default row, each added when missing. A missing
// default row is built from the table named as the caption (LeerDefinicion
// answers std::nullopt, writing nothing, when there is no such table: the
// caller then shows TextoTablaInexistente through AvisarTablaInexistente and
// gives up the list). quitarFiltro (the list asked to reset its filter)
// empties the filter item of every line of the user's column text, makes
// `Busqueda` the query and `Posicion` 1, and writes that back into the row.
// `recordada`, when given, is what a discard remembered for the rebuild of
// the user's row; it is used up by that rebuild.
//
// A row holding a number that cannot be read is taken with that number as 0
// and the reason in `Aviso` (TextoDefinicionIlegible), for the caller to show.
//
// Every write lands in its own unit of work. Nothing is trapped: a database
// failure (among them the unique key refusing a row that another workstation
// has just added) throws ErrorVeltrano to the caller.
std::optional<DefinicionLista> LeerDefinicion(const BaseDatos &bd, const QString &tabla, const QString &usuario,
                                              bool quitarFiltro, DefinicionRecordada *recordada = nullptr);
// The second half of LeerDefinicion: the user's row laid over `predeterminada`
// (the default row's values), added as a copy of them when missing.
DefinicionLista LeerDefinicionUsuario(const BaseDatos &bd, const QString &tabla, const QString &usuario,
                                      bool quitarFiltro, const DefinicionLista &predeterminada,
                                      DefinicionRecordada *recordada = nullptr);

// The message of a definition read with a number that could not be read.
QString TextoDefinicionIlegible(const QString &tabla, const QString &error);

// "NO EXISTE LA TABLA:  [" + caption + "]", the message of a list without a
// default row whose caption is no table.
QString TextoTablaInexistente(const QString &tabla);
// Shows that message: critical, titled "Veltrano".
void AvisarTablaInexistente(const QString &tabla);

// The cross-check of the user's row before a list loads: the row stays when
// its query runs and its column text names the query's fields, in order and
// with the same letter case; otherwise (also when its query or column text is
// empty, or when there is no row) it is discarded with
// BorrarDefinicionUsuario, so that the next read rebuilds it from the default
// row. The check's own failures discard the row only when they say the row no
// longer fits (DefinicionNoEncaja; a row that cannot be read is one): a
// passing failure (a busy or lost database) keeps it, and the check then
// answers true. Never a message. Answers whether the row is kept.
//
// The default row is never discarded: for "ADMINISTRADOR" the check only
// answers (the list designer is where a default row is rewritten), since the
// default row of a list whose caption is no table cannot be rebuilt.
//
// The query runs as its user wrote it (the list designer lets users write
// it), wrapped to give one row at most. Call it outside a unit of work: on
// the server kind a failed statement spoils the open transaction.
bool ValidarDefinicionUsuario(const BaseDatos &bd, const QString &tabla, const QString &usuario,
                              DefinicionRecordada &recordada);

// What a list's load runs before it opens the rows: ValidarDefinicionUsuario
// and then LeerDefinicion, with both rows of the list read by one statement.
// The check runs only for a user other than the default one, for whom it
// would only answer.
//
// A load that opens the user's query itself (or the query wrapped so that
// its fields stay the same) learns its fields from the rows it opens, and
// need not run the query once more to check them: when comprobarAlAbrir
// answers true for the user's row as read (with its query and column text),
// the check is left to the caller (porComprobar). The caller then checks the
// fields it opened with CadenaNombraCampos; when they do not fit, or the
// query fails to open and ValidarDefinicionUsuario then discards the row, it
// loads again from the rebuilt row.
struct DefinicionCargada
{
    std::optional<DefinicionLista> definicion;
    bool porComprobar = false;
};
DefinicionCargada LeerDefinicionValidada(const BaseDatos &bd, const QString &tabla, const QString &usuario,
                                         bool quitarFiltro, DefinicionRecordada &recordada,
                                         const std::function<bool(const DefinicionLista &)> &comprobarAlAbrir = {});

// Whether a failure of a list's statement says that the definition no longer
// fits the database (a syntax error, a field or table that is gone, a value
// of the wrong type, a statement that does more than read), as opposed to a
// passing failure (a lost connection, a lock or busy wait, a full disk, a
// time limit, a right refused), after which the definition is as good as it
// was.
bool DefinicionNoEncaja(const ErrorVeltrano &error, const BaseDatos &bd);

// Whether a column text names these fields, in order and with the same letter
// case (only its complete lines count).
bool CadenaNombraCampos(const QString &cadena, const QStringList &campos);

// Deletes the user's row of the list, if any, after remembering its rights
// and passwords in `recordada` for the rebuild of that row (without a row,
// `recordada` stays as it was). Never deletes the default row: for
// "ADMINISTRADOR" it does nothing. A failure throws ErrorVeltrano.
void BorrarDefinicionUsuario(const BaseDatos &bd, const QString &tabla, const QString &usuario,
                             DefinicionRecordada &recordada);

// The default column text of a query: one default line per field of its
// result, in order. The query is only described (wrapped to give no row), so
// a huge table costs nothing. A failure throws ErrorVeltrano.
QString CadenaPredeterminada(const BaseDatos &bd, const QString &sentencia);

// How a field is first shown, by its ADO type and defined size.
struct FormatoColumna
{
    int AlineacionTitulo = 4; // grid alignment codes: 1 left, 4 centre, 7 right
    int Alineacion = 4;
    int Ancho = 1230; // twips
    QString Formato;
};
FormatoColumna FormatoPredeterminado(int tipo, qint32 tamano);

// Items 2 to 8 of the line of one field, as texts.
struct ColumnaCadena
{
    QString Tipo;
    QString AlineacionTitulo;
    QString Alineacion;
    QString Ancho;
    QString Formato;
    QString Oculta;
    QString Filtro;
};

// The items of field `nombre`'s line in a column text: the line whose first
// item is the name, without regard to letter case, at the start of the text
// or right after a character 13. std::nullopt when there is no such line or
// the text ends before its eighth item does.
std::optional<ColumnaCadena> BuscarColumnaCadena(const QString &nombre, const QString &cadena);

// The column text with the filter item of every line emptied; an incomplete
// last line is dropped.
QString QuitarFiltrosCadena(const QString &cadena);
