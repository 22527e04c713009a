#pragma once

#include "common/sesion/permisos.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class BaseDatos;

// The rules of the rights editor: the copies of the main window's four menu
// arrays with their items at the same indices, the menu string they give,
// the normal forms of its boxes, and the reading and writing of a user's
// rights columns.

// One menu copy: its caption and its items' captions in order ("-" a
// separator, which has a position but no check mark).
struct MenuPermisos
{
    QString titulo;
    QStringList items;
};
// "&Registros", "&Catálogos", "R&eportes", "&Utilerias".
const std::array<MenuPermisos, 4> &MenusPermisos();

// The check marks of the four menu copies, one per item.
using MarcasMenus = std::array<QList<bool>, 4>;

// The marks a stored menu string gives: an item is ticked exactly when its
// character of its block of 50 is "1"; separators are never ticked.
MarcasMenus MarcasDeCadena(const QString &permisosMenu);
// The menu string the editor writes: per menu one character per item ("1"
// ticked, "0" otherwise and at separators) filled with "0" to 50; exactly 200
// characters.
QString CadenaDeMarcas(const MarcasMenus &marcas);

// A module box as it is left: three letters, each "S" where the text has an
// "S" at that place and "N" otherwise.
QString NormalizarModulo(const QString &texto);
// A one-letter right as it is left: "S" when the text starts with "S", else
// "N".
QString NormalizarBandera(const QString &texto);

// Every user name, in name order. Throws ErrorVeltrano on a failing query.
QStringList NombresUsuarios(const BaseDatos &bd);

// The stored rights of a user, each column cleaned; none when the user has no
// row. Throws ErrorVeltrano when the row or a column cannot be read.
std::optional<PermisosUsuario> LeerPermisosDeUsuario(const BaseDatos &bd, const QString &usuario);

// Writes the same rights (menu string included, each text as given) into
// the rows of every user named, in one unit of work; a name without a row is
// skipped. Answers how many rows were written. Throws ErrorVeltrano on a
// failing statement, and nothing is written then.
int GuardarPermisos(const BaseDatos &bd, const QStringList &usuarios, const PermisosUsuario &permisos);
