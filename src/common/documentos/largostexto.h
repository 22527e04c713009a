#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>

// The text columns of the company database hold at most the characters the
// schema gives them, and the database refuses a longer text with its own
// English words. A save looks at the texts it is about to write first and
// refuses the first that does not fit, naming its field in Spanish.

struct TextoLargo
{
    QString columna; // the column whose text does not fit
    QString mensaje; // "El campo Condiciones de Pago admite hasta 50 caracteres"
};

// The first text value among `columnas` (column name and value, as a save
// writes them into `tabla`) with more characters than its column holds; no
// value when every text fits. Columns the schema does not give a size (memo
// columns) and values that are no text are not looked at.
std::optional<TextoLargo> TextoMasLargoQueSuColumna(const QString &tabla,
                                                    const QList<std::pair<QString, QVariant>> &columnas);

// The same for one line of a document: the message names the grid row
// `fila` (" en la fila 2").
std::optional<TextoLargo> TextoMasLargoEnFila(const QString &tabla, int fila,
                                              const QList<std::pair<QString, QVariant>> &columnas);

// The refusal of one line as a save is about to write it into the detail
// table `tabla`: its first text longer than its column, then the first of
// its figures that is no value of its field (what slipped past a window's
// checks is refused, never stored as another number); none when the line
// can be stored as it is.
std::optional<QString> RechazoDePartida(const QString &tabla, int fila,
                                        const QList<std::pair<QString, QVariant>> &textos, double cantidad,
                                        double precio, double dcto = 0);
