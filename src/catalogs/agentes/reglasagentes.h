#pragma once

#include <QString>
#include <QStringList>

// The rules of the agent windows that need no screen.

// The store an agent is stored with: the number typed when it lies from 1 to
// 5, otherwise 1.
int TiendaAgente(const QString &texto);

// The columns of the four commission tiers in box order (Datos(12) to
// Datos(23): first day, last day and percentage of each tier), and the texts
// a tier box shows when its column holds no value.
const QStringList &ColumnasTramos();
const QStringList &TramosDeDiseno();
