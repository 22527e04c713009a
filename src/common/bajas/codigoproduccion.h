#pragma once

#include <QString>

#include <optional>

class BaseDatos;

// The finished product of a production order (`codigo` of its `produccion`
// row), which a stock rebuild after the order was cancelled or deleted must
// take in with the codes of its lines; absent when the order's row is missing.
// A failure throws ErrorVeltrano.
std::optional<QString> CodigoProduccion(const BaseDatos &bd, const QString &produccion);
