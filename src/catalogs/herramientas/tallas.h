#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

class BaseDatos;

// The split of an invoice line's pairs over a range of sizes, each whole size
// followed by its half size, exchanged with the sizes dialog.
struct TallasElegidas
{
    QString Codigo;
    qint16 Ti = 0, Tf = 0;
    QString Ent, Med; // pairs per whole (half) size, joined by ","
    qint16 Cantidad = 0;
    bool Aceptado = false;
};
TallasElegidas &tallasElegidas();

// The range of the product's latest invoice line with sizes (first or last
// size above 0), whole numbers; none when it has no such line.
std::optional<std::pair<int, int>> UltimoRangoTallas(const BaseDatos &bd, const QString &codigo);

// A list of pairs as stored: the numbers joined by ",", an empty one as 0,
// cut to its first 255 characters.
QString ListaTallas(const QStringList &cantidades);
