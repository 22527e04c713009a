#pragma once

#include "common/documentos/numeracion.h"
#include "common/sesion/permisos.h"
#include "platform/db/basedatos.h"

#include <QString>

#include <optional>

// The value rules of the invoice windows: series and folio at opening, the
// enabling of Guardar, the payment conditions, the account digits, the
// retention prompt, the credit warning and the blinking of the message label.

// The statuses and origins an invoice window shows.
inline constexpr QStringView kPorCobrar{u"POR COBRAR"};
inline constexpr QStringView kDeptoLibre{u"LIBRE"};
inline constexpr QStringView kDeptoProductos{u"PRODUCTOS"};
inline constexpr QStringView kLimiteCredito{u"Límite de crédito excedido ! ! !"};

// The series letters and scheme of an active invoice series within the
// user's allowed series; nothing when there is no such row. Throws on a
// failed read.
struct SerieFactura
{
    QString Serie;
    QString Esquema;
};
std::optional<SerieFactura> LeerSerieFactura(const BaseDatos &bd, qint32 ingreso, const PermisosUsuario &permisos);

// The next folio of the invoices of a series (1 when it has none). Throws on a
// failed read.
qint32 SiguienteFolioFactura(const BaseDatos &bd, const QString &serie);

// Guardar is enabled while the status is "POR COBRAR", the folio and the
// customer are above 0 and (edit window) the invoice carries no fiscal folio.
bool PuedeGuardarFactura(const QString &status, const QString &folio, const QString &cliente,
                         const QString &uuid = QString());

// "CONTADO" for a term of 0 days, "CREDITO" otherwise.
QString CondicionesPorPlazo(const QString &plazo);

// The account digits as kept on leaving their box: three characters or fewer
// are cleared.
QString CuentaPagoAlSalir(const QString &texto);

// A prompt's answer read as a percentage: its number when it lies within 0
// to 100; nothing when the answer is empty (blanks count as empty) or, with
// `rechazo` set to `fueraDeRango`, when it lies outside.
std::optional<double> PorcentajeRespondido(const QString &respuesta, QStringView fueraDeRango, QString &rechazo);

// The retention prompt's answer applied to the subtotal. A cancelled or empty
// answer changes nothing; a percentage outside 0 to 100 is refused with
// `rechazo`; otherwise the amount as plain text with all its decimals.
struct RespuestaRetencion
{
    bool cambia = false;
    QString importe;
    QString rechazo;
};
RespuestaRetencion AplicarRetencion(const QString &respuesta, double subtotal);
inline constexpr QStringView kPreguntaRetencion{u"Aplicar al subtotal una retención del  %"};
inline constexpr QStringView kRetencionFueraDeRango{u"El porcentaje de retención debe estar entre 0 y 100"};

// The customer's projected balance: the balance plus the invoice total when
// the customer, the term and the credit limit are all other than 0, the
// balance alone otherwise.
double SaldoProyectado(qint32 cliente, qint32 plazo, double saldo, double credito, double total);
// No warning is due (true) unless the balance as the box shows it, less the
// loaded total in the edit window, passes the limit while the customer, the
// term and the limit are all other than 0.
bool VerificarCredito(const QString &saldoMostrado, double totalAnterior, qint32 cliente, qint32 plazo, double credito);

// One tick of the blinking label: the next interval and whether the label
// shows. 250 becomes 2500 shown; any other non-zero value becomes 250
// hidden; 0 stays 0 hidden.
struct PasoParpadeo
{
    int intervalo = 0;
    bool visible = false;
};
PasoParpadeo SiguientePaso(int intervalo);
