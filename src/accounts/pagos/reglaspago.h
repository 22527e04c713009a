#pragma once

#include "ladopago.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

struct Sesion;

// One open document of the entry grid, or one paid document of the edit
// grid: what the grid shows and the payment typed against it.
struct DocumentoPago
{
    int Item = 0;            // its row number in the grid
    QString Documento;       // the invoice or purchase key
    QString FacturaRemision; // purchases: the supplier's invoice "/" delivery note
    QDate Fecha;
    int Plazo = 0;
    double Total = 0;
    double Abonos = 0;
    double Descuentos = 0;
    double Abono = 0;        // the payment applied to it
    double SaldoDespues = 0; // its balance after this payment
    double Saldo = 0;        // its balance before this payment
    QString Fila;            // on the server the row id the grid's read found it at
};

// The payment typed in a grid cell: the number read from the text ("1,500.25"
// reads 1500.25, text without digits 0), rounded to cents by the program's
// one rounding, so that the lines stored and the header's total agree.
double AbonoTecleado(const QString &texto);

// The rules of the payment column over every row, in order: a payment of 0 or
// less, or above the document's balance, becomes 0 and leaves the balance as
// it was; any other is kept (to cents) and the balance after it is the
// balance less the payment to 2 decimals. Answers the sum of the payments to
// 2 decimals, the total the window shows and the save stores.
double RecalcularAbonos(QList<DocumentoPago> &documentos);

// A payment as its entry or edit window holds it.
struct DatosPago
{
    LadoPago lado = LadoPago::Clientes;
    QString Serie = kSeriePagos;
    qint32 Folio = 0;
    qint32 Socio = 0;  // customer or supplier
    qint32 Metodo = 0; // customers only
    qint32 Banco = 0;
    // Suppliers only: the numbers and whether each box still holds the
    // number proposed from the bank (then the save proposes it again under
    // the bank's lock).
    qint32 Transferencia = 0;
    qint32 Cheque = 0;
    bool TransferenciaPropuesta = false;
    bool ChequePropuesto = false;
    QString Beneficiario;
    QString Anotacion;
    QDate Fecha;
    QString Status = QStringLiteral("ALTA");
    QList<DocumentoPago> Documentos;
};

// Where a refused check leaves the user.
enum class FocoPago { Queda, Rejilla, Folio, Socio, Metodo, Banco, Beneficiario, Anotacion, Periodo };

struct RechazoPago
{
    QString mensaje;
    FocoPago foco = FocoPago::Queda;
};

// The checks of the entry window before the save, in their order: the add
// right of the side's rights letters, folio, customer or supplier, method
// (customers), bank, payee (suppliers), annotation, total. The list's
// password rule comes after them, in the window.
std::optional<RechazoPago> ValidarPago(const DatosPago &d, double total, const QString &permisos);

// The checks of the edit window, in their order: the edit right, folio,
// customer or supplier, method (customers), bank, payee and annotation
// (suppliers: then the total, which may not be 0), the month lock. The month
// lock, for a user neither administrator nor manager, wants the stored date as
// loaded and the window's date both in the month of `hoy` (the database's).
std::optional<RechazoPago> ValidarCambiosPago(const DatosPago &d, double total, const QString &permisos,
                                              const QDate &fechaCargada, const QDate &hoy, const Sesion &sesion);

// Whether the edit window's Guardar is enabled: a payment "ALTA" with a
// folio; a supplier payment also with a supplier and a bank.
bool PuedeGuardar(const DatosPago &d);

// The settle window's period: "aaaa" a year, "mmaaaa" a month of a year;
// any other length gives year 0. Month 0 is the whole year.
struct PeriodoSaldar
{
    int anio = 0;
    int mes = 0;
};
PeriodoSaldar LeerPeriodoSaldar(const QString &texto);

// The settle window's inputs, for its checks.
struct EntradaSaldar
{
    LadoPago lado = LadoPago::Clientes;
    qint32 Folio = 0;
    qint32 Metodo = 0;
    qint32 Banco = 0;
    QString Periodo;
    QString Anotacion;
    double Total = 0;
    int Filas = 0; // data rows left in the grid
};

// The checks of the settle run, in their order: folio, method (customers),
// bank, period, annotation, a total other than 0 over rows still listed.
std::optional<RechazoPago> ValidarSaldar(const EntradaSaldar &e);
