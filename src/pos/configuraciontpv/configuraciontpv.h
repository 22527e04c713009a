#pragma once

#include <QVariant>

// Fills entorno().configuracionTpv with the logged user's terminal settings
// (the `configurar` row of Sesion.Usuario). A user without a row gets sale
// screen 2, payment screen 1, customer 1, prices that may be changed and are
// saved back, no direct entry, the delivery-note default series in the three
// print sets and the point-of-sale series, and every kind allowed ("T,N,C");
// so the default series must be loaded before. A failure is shown through
// MostrarError and ends the load at that column: the fields read before keep
// their new values, the rest their earlier ones. Answers whether it finished.
bool CargarConfiguracionTpv();

// A number setting: ValorNumerico of the value rounded to a whole number, a
// half to the even one. A number outside the 32-bit range throws ErrorVeltrano.
qint32 EnteroConfiguracion(const QVariant &valor);
