#pragma once

#include "platform/ui/interfazusuario.h"

#include <QList>
#include <QMetaType>

// The answers a test scripts for a run of questions, as a table column.
Q_DECLARE_METATYPE(QList<Respuesta>)
