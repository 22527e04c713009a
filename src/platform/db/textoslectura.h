#pragma once

#include <QStringList>
#include <QVariantList>

class BaseDatos;

// The first column of every row that `sql` gives with `valores` bound, as
// texts in the read's order (a null as an empty text): the codes, names or
// keys of a one-column select.
QStringList TextosDeLectura(const BaseDatos &bd, const QString &sql, const QVariantList &valores = {});
