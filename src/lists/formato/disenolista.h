#pragma once

#include "lists/definiciones/definiciones.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class BaseDatos;

// The rules of the list designer (MDIInicioFormato), apart from its window:
// the query test and the column rows it gives, the texts of a definition
// turned into the designer's panels and back, and the save of a definition to
// several users at once. The window holds the state; these take what they
// need and answer their results.

// One row of the column grid: the field's name and the other seven items of
// its line of the column text, as texts.
struct ColumnaDiseno : ColumnaCadena
{
    QString Campo;
};

// The query without its order clause: the text before the first " order by"
// (any letter case), blanks trimmed at both ends. The sort belongs in the
// order panel.
QString SqlSinOrden(const QString &sql);

// The fields of a query as rows with their type's default settings. The
// query is first checked to be one statement that only reads
// (BaseDatos::comprobarLectura), then run as written for one row at most.
// Throws ErrorVeltrano when it is refused or fails.
QList<ColumnaDiseno> ColumnasDeSentencia(const BaseDatos &bd, const QString &sql);

// Settings carried over a new test of the query: every row whose field
// `anteriores` also holds (same name) takes that row's items 3 to 8.
void ConservarAjustes(QList<ColumnaDiseno> &columnas, const QList<ColumnaDiseno> &anteriores);

// The refusal of a query that lacks a column the list needs: `requerido1`
// with ADO type 202 (the key of a document list), then `requerido2` with type
// 2 or 3 (its period); empty names require nothing. The message to show, or
// an empty text when both are there.
QString FaltaRequerida(const QList<ColumnaDiseno> &columnas, const QString &requerido1, const QString &requerido2);

// Items 2 to 8 of each row's stored line of `cadena` written over the row,
// when the text holds a complete line for its field.
void AplicarCadenaColumnas(QList<ColumnaDiseno> &columnas, const QString &cadena);

// The column text of the rows: items 1 to 7 and an empty filter, each line
// ended by character 13.
QString CadenaColumnas(const QList<ColumnaDiseno> &columnas);

// ---- toolbar rights

// The marks of `botones` buttons from a stored `Permisos`: character p "0"
// marks button p (refused); characters beyond the last button are ignored.
QList<bool> MarcasDePermisos(const QString &permisos, int botones);
// "0" for a marked button, "1" for any other, in button order.
QString CadenaPermisos(const QList<bool> &marcados);

// ---- operation passwords

// Check box states of the security grid, as the stored text writes them.
inline constexpr int kSinCasilla = 0;
inline constexpr int kCasillaMarcada = 1;
inline constexpr int kCasillaDesmarcada = 2;

// One operation row of the security grid. A password is the item as stored
// (a hash, or an older writer's clear text) until one is typed in the panel;
// typed marks the one typed since the definition was loaded, the only kind
// that may be shown in clear.
struct ContrasenaDiseno
{
    QString Valor;
    bool Tecleada = false;
};

struct OperacionSeguridad
{
    ContrasenaDiseno Usuario;
    int SolicitarUsuario = kSinCasilla; // kSinCasilla for a button that takes no password
    ContrasenaDiseno Gerente;
    int SolicitarGerente = kSinCasilla;

    bool conCasillas() const { return SolicitarUsuario != kSinCasilla && SolicitarGerente != kSinCasilla; }
};

// A stored `Seguridad` over the rows: line n to row n (0-based n - 1), only on
// rows with check boxes; every typed mark cleared. A flag other than 1 or 2
// reads as 2. A line with more than four items throws ErrorVeltrano.
void CargarSeguridad(QList<OperacionSeguridad> &filas, const QString &seguridad);

// The `Seguridad` text of the rows, one line per row: a password typed in the
// panel, or a clear one from an older writer, stored as the salted hash of its
// capitals (the prompt compares capitals); a stored hash as it is; no
// password empty.
QString CadenaSeguridad(const QList<OperacionSeguridad> &filas);

// What a password cell shows: nothing when empty, the password in clear only
// when typed here and `mostrar` asks for it, else the mask.
QString ContrasenaMostrada(const ContrasenaDiseno &contrasena, bool mostrar);
inline const QString kMascaraContrasena = QStringLiteral("++++++++++");

// ---- sort order

struct NivelOrden
{
    QString Campo; // empty: no key at this level
    bool Descendente = false;
};
using OrdenDiseno = std::array<NivelOrden, 3>;

// The levels of a stored `Ordenar` ("[fecha] desc,[numero] asc"): field names
// in lower case; a key without a blank gives its level no field.
OrdenDiseno LeerOrden(const QString &ordenar);
// The `Ordenar` text of the levels: from level 1 on, as long as each names a
// field of `campos` (any letter case); empty when level 1 names none.
QString CadenaOrdenar(const OrdenDiseno &orden, const QStringList &campos);

// ---- saving

// What a save writes. Columns of a switch that is off are left as they were.
struct DisenoGuardado
{
    QString Sentencia;
    QString Cadena;
    QString Permisos;
    QString Seguridad;
    QString Ordenar;
    int Extender = 0;
    int Renglon = 0;
    int Altura = 0;
    bool AplicarSql = true;
    bool AplicarPermisos = true;
    bool AplicarSeguridad = true;
    bool AplicarOrdenar = true;
};

// The largest number a list's definition holds: its reader takes whole
// numbers from 0 to this one.
inline constexpr int kMaximoDefinicion = 32767;

// The row height box's text as a whole number (a half to the even one) that
// the list reads back: from 0 to kMaximoDefinicion; throws ErrorVeltrano for
// a text that is no number or out of that range.
int AlturaRenglon(const QString &texto);

// Refuses (ErrorVeltrano, with a Spanish message naming the value) a
// definition with a number the list could not read back: the row height,
// the two flags, and with the query the alignments and width of each
// column's line.
void ComprobarNumerosDiseno(const DisenoGuardado &d);

// The users a save writes: the default row alone when the chosen user is
// "ADMINISTRADOR"; otherwise every entry of the user list that is selected or
// equals the chosen user, in list order.
struct EntradaUsuario
{
    QString Usuario;
    bool Seleccionado = false;
};
QStringList UsuariosDestino(const QString &elegido, const QList<EntradaUsuario> &lista);

// Writes the definition of list `tabla` for every user of `usuarios` (a row
// added where there is none) in one unit of work: all rows land, or none
// changes. `Busqueda` takes the query (a saved filter is dropped) and
// `Posicion` becomes 1. A number out of the reader's range is refused first
// (ComprobarNumerosDiseno), nothing written. Throws ErrorVeltrano.
void GuardarDiseno(const BaseDatos &bd, const QString &tabla, const QStringList &usuarios, const DisenoGuardado &d);

// ---- users

// The users whose definition the designer edits: "ADMINISTRADOR" first, then
// every other user of `usuarios` in name order.
QStringList UsuariosDisenador(const BaseDatos &bd);
// The stored password of a user (a hash; empty when null); std::nullopt when
// there is no such user.
std::optional<QString> ContrasenaAlmacenada(const BaseDatos &bd, const QString &usuario);
