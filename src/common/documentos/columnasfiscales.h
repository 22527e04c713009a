#pragma once

#include "common/sesion/comprobante.h"
#include "common/sesion/empresa.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

// The header columns every issued sales document stores beside its own: the
// electronic record as the issue left it and the issuer's data, in the
// tables' order. The amounts travel as numbers, the rest as texts.
using ColumnasDocumento = QList<std::pair<QString, QVariant>>;

ColumnasDocumento ColumnasComprobante(const Comprobante &c);
ColumnasDocumento ColumnasEmisor(const Empresa &em);
