#pragma once

#include <QString>

// Chooses the printer in use: the printer named exactly so (any letter case),
// else the first printer, in the system's order (NombresImpresoras), whose
// name contains the given text (both compared upper-cased). An empty name answers true and changes nothing; no
// such printer answers false and changes nothing.
bool SeleccionarImpresora(const QString &nombreImpresora);
// The printer in use: the name last chosen, or empty for the system's default
// printer. Print code reads it when it sets up its QPrinter.
QString ImpresoraEnUso();
void FijarImpresoraEnUso(const QString &nombre);
