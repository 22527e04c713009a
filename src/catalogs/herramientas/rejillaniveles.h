#pragma once

#include <QString>

class Rejilla;

// The small grid of the five price levels that the price picker and the quick
// add show: a caption row, a narrow fixed first column, and two number
// columns with the captions given, one row per level.
void DisenarRejillaNiveles(Rejilla &grid, const QString &titulo1, const QString &titulo2);
