#pragma once

#include <QString>

// An amount of money in Spanish words for print-outs, e.g. 1234.56 "MXN" gives
// "(Mil Doscientos Treinta y Cuatro Pesos 56/100 M.N.)". The amount is first
// rounded to cents. The currency word is " Dólares " for "USD", " Euros " for
// "EUR" and " Pesos " for any other code; the tail after "/100 " is "M.N." for
// "MXN" or an empty code and the code itself otherwise (codes compared
// exactly, case included). It reads no setting: the result depends only on
// its arguments.
//
// Whole parts up to 999,999,999,999 are written as the printed documents have
// always written them (VeintiUn Mil, Un Millon, DieciSeis). Beyond that the
// part above the twelve digits is written the same way followed by
// "Billones " ("Un Billon " for one), and a negative amount is written as its
// absolute value preceded by "Menos ".
QString ImporteConLetra(double importe, const QString &moneda);
