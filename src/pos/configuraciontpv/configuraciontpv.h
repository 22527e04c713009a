#pragma once

#include "platform/db/basedatos.h"
#include "pos/ventatpv/ventatpv.h"

#include <QString>
#include <QVariant>

// One point-of-sale print set.
struct ImpresionTpv
{
    QString Serie;
    qint32 ImpresionesEnOriginal = 0;
    qint32 ImpresionesEnCopia = 0;
    qint32 FormatoOriginal = 0;
    qint32 FormatoCopia = 0;
    QString ImprimirEnZonas;
    QString PreguntarPorImprimir;
    qint32 RMS = 0; // blank lines at the top
    qint32 RMI = 0; // blank lines at the bottom
    QString AbrirCajon;
    QString ImpresoraOriginal;
    QString ImpresoraCopia;
    QString Encabezado[10]; // lines 1 to 9; index 0 stays empty
    QString Pie[10];
};

// The logged user's terminal settings (table `configurar`). Numbers are 32-bit:
// a customer number above 32767 is a valid setting.
struct ConfiguracionTpv
{
    qint32 PantallaPorDefaultEnTpv = 0;
    qint32 PantallaDeCobroEnTpv = 0;
    qint32 ClientePorDefaultEnTpv = 0;
    qint32 AgenteAUtilizarParaEsteUsuario = 0;
    QString MostrarVentasDelDiaEnTpv;
    QString PermitirCorteDeCaja;
    QString PermitirModificarPrecioEnTpv;
    QString PermitirModificarDescuentoEnTpv;
    QString GuardarPrecioModificadoEnProductos;
    QString EntrarDirectamenteATpv;
    ImpresionTpv Actual;     // the set being printed
    ImpresionTpv Ticket;     // kind "T"
    ImpresionTpv Nota;       // kind "N"
    ImpresionTpv Cotizacion; // kind "C"
    QString TiposPermitidos; // "T,N,C" or the letters of the sets with a series
};

// The point of sale's own records of the session, held together. Only windows
// and the program's session load read or write them.
struct SesionTpv
{
    ConfiguracionTpv configuracionTpv;
    VentaTpv ventaTpv;
};

SesionTpv &sesionTpv();

// Fills `t` with the user's terminal settings (the `configurar` row of
// `usuario`). A user without a row gets sale screen 2, payment screen 1,
// customer 1, agent 1, the day's sales not shown, prices and discounts that
// may be changed and prices saved back, no direct entry, the cash cut as it
// was, the delivery-note default series (`serieRemisiones`) in the three print
// sets and the point-of-sale series, and every kind allowed ("T,N,C"). A failure is
// shown through MostrarError and ends the load at that column: the fields read
// before keep their new values, the rest their earlier ones. Answers whether it
// finished.
bool CargarConfiguracionTpv(const BaseDatos &bd, const QString &usuario, const QString &serieRemisiones,
                            ConfiguracionTpv &t);

// Whether the settings let the user type the price of a sale line: the setting
// is exactly "S".
bool PrecioEditableEnTpv(const ConfiguracionTpv &t);

// A number setting: ValorNumerico of the value rounded to a whole number, a
// half to the even one. A number outside the 32-bit range throws ErrorVeltrano.
qint32 EnteroConfiguracion(const QVariant &valor);
