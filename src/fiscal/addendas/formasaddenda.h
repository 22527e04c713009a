#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

// The value forms the customers' addenda write, shared by their builders.
namespace FormaAddenda {

// The value as text; empty for an empty (Null) column.
QString texto(const QVariant &v);
// No decimals, halves away from zero (2.5 pairs are 3).
QString entero(const QVariant &v);
// Two decimals with a point, no thousands separator, halves away from zero.
QString importe(const QVariant &v);
// "dd/mm/yyyy" whatever the workstation's regional settings.
QString fechaCorta(const QVariant &v);

} // namespace FormaAddenda
