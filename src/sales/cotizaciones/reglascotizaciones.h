#pragma once

#include "disenocotizacion.h"

#include <QString>

#include <optional>

class BaseDatos;
class QColor;
class Rejilla;

// The value rules of the quotation and order windows: the line chain over the
// grid and its sums, the balance with the document, the enabling of Guardar,
// the credit warning with its blinking, and the two discount buttons.

// The sums of the coded lines, unrounded sums of the rounded line values.
struct SumasCotizacion
{
    double importe = 0, descuento = 0, subtotal = 0, iva = 0, total = 0, costo = 0, comision = 0, utilidad = 0;
};

// Every row with a code goes through the line chain of the stored totals
// (CalcularPartida): its fourteen rounded values written back as plain
// decimal text, its text colour set (black; blue kept where the window keeps
// a searched code; red when the quantity is above 0 and the profit is not),
// and its amounts summed. The order add window also writes the quantity into
// "Por Surtir". Rows without a code are left untouched.
SumasCotizacion CalcularPartidasCotizacion(Rejilla &grid, const DisenoCotizacion &diseno);

// Whether `texto` is the very text TextoDeNumero writes for `valor`, the value
// ValorNumerico reads from it: a plain figure ("-" first at most, no blank, no
// leading zero, no trailing decimal zero, not "-0") of at most 15 significant
// digits, a whole number or a fraction from 0.0001 up. Such a text is the only
// one of at most 15 digits that reads back as that double, which is the one
// TextoDeNumero writes. Any other text answers false, also when TextoDeNumero
// would give it back.
bool EsTextoDeNumero(const QString &texto, double valor);

// TextoDeNumero's text for a line's value. A whole number from 0 to 1023 (the
// usual quantities, rates, commissions and many costs) shares one text made
// once: the grid's cells then hold copies of it instead of allocating their
// own, which an opened order of hundreds of lines does thousands of times.
QString TextoDePartida(double valor);

// Row `fila`'s text from column 1 to `ultima` shown in `color`. A cell that
// already shows it is left alone: a new line's cells show the grid's black
// without a colour of their own, and keep following the grid's.
void ColorearFilaCotizacion(Rejilla &grid, int fila, int ultima, const QColor &color);

// The customer's balance with this document: the stored balance plus the
// document's total when customer, term and credit limit are all other than 0
// (every window adds the whole total: a customer's stored balance holds its
// invoices only).
double SaldoConDocumento(qint32 cliente, qint32 plazo, double saldo, double credito, double total);

// Guardar is enabled while the status is one the window may save and the
// folio and the customer are above 0.
bool PuedeGuardarCotizacion(const DisenoCotizacion &diseno, const QString &status, const QString &folio,
                            const QString &cliente);

// No warning is due (true) unless the balance shown passes the credit limit
// while the customer, the term and the limit are all other than 0.
bool CreditoSuficiente(const QString &saldoMostrado, qint32 cliente, qint32 plazo, double credito);

// The blinking credit warning, a state the save reads: stopped (interval 0,
// the label hidden), waiting (500 ms until the first tick) and blinking
// (2500 ms shown, 250 ms hidden). A failed check starts the wait again from
// any state; a passed one stops it. The window's timer calls tic().
class AvisoCredito
{
public:
    int intervalo() const { return m_intervalo; }
    bool visible() const { return m_visible; }
    bool activo() const { return m_intervalo > 0; } // the orders refuse to save
    // The result of a credit check: false starts the wait, true stops.
    void verificar(bool creditoSuficiente);
    void tic();

private:
    int m_intervalo = 0;
    bool m_visible = false;
};
inline constexpr int kEsperaAviso = 500;

// "&Descuento >>": the answer of the input box. An empty or cancelled answer
// changes nothing; a percentage outside 0 to 100 is refused with `rechazo`.
struct RespuestaDescuento
{
    bool cambia = false;
    double porcentaje = 0;
    QString rechazo;
};
RespuestaDescuento LeerRespuestaDescuento(const QString &respuesta);
inline constexpr QStringView kPreguntaDescuento{u"Aplicar descuento %"};
inline constexpr QStringView kDescuentoFueraDeRango{u"El porcentaje de descuento debe estar entre 0 y 100"};

// Writes the discount into every coded row.
void AplicarDescuentoATodas(Rejilla &grid, const DisenoCotizacion &diseno, double porcentaje);

// "%": the first coded row whose discount lies outside 0 to 100, which
// refuses the whole operation before any change.
std::optional<int> FilaConDescuentoInvalido(const Rejilla &grid, const DisenoCotizacion &diseno);
inline constexpr QStringView kPreguntaDescuentoPrecio{u"Aplicar descuento en precios de venta de la columna Dcto %"};
inline constexpr QStringView kConfirmaDescuentoPrecio{
    u"Seguro aplicar descuento en precios de venta de la columna Dcto %"};
// The refusal naming the row.
QString TextoDescuentoInvalido(int fila);
// Each coded row whose code is a product's main code gets the price
// Venta - (Dcto x Venta) / 100, unrounded, and the discount "0"; other rows
// keep theirs. The prices are read first: a failed read throws before any
// cell changes.
void AplicarDescuentoEnPrecio(const BaseDatos &bd, Rejilla &grid, const DisenoCotizacion &diseno);

// The status-bar text of a grid's selection: empty for one row; otherwise the
// row count, ",  Suma = " and the sum of the first selected column.
QString TextoSumaSeleccion(const Rejilla &grid);
