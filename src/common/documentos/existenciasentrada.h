#pragma once

#include <QList>
#include <QString>

#include <optional>

class BaseDatos;

// The negative-stock check of a document before it is saved, changed,
// cancelled or deleted. Per product code, the product's stock in one
// warehouse column plus the document's net movement there must stay at zero
// or more: what the document's stored lines moved is taken back first (when
// `anteriores`: an edit, a cancel, a delete), then what its new lines move is
// added. A document that puts goods in (a purchase) counts its new lines
// positive and its stored ones negative; one that takes goods out (a
// delivery note) the other way round.
//
// Codes are cleaned (LimpiarTexto) and grouped without regard to letter case,
// so that one product typed in either case, on several lines, or both stored
// and new, moves one stock; the first spelling met names it (the stored lines
// come first). A line whose code is empty takes no part; one whose code holds
// only blanks takes part with the empty code, which no product has. Sums are
// compared at 8 decimals, as quantities are kept: 0.3 taken out of 0.1 + 0.2
// leaves 0.
//
// Answers the refusal's message (a critical box titled "Veltrano") or nothing
// when the document may go on:
// - at once nothing when `guardarSinExistencias` (Empresa.Guardar_Sin_Existencias);
// - "Se requiere conocer el número de almacen" for a warehouse outside 1 to 5,
//   before any statement;
// - for the first failing code in code order, "No existe en productos el
//   código " and the code, or MensajeExistenciasNegativas.
// Nothing is written. The stock is read with the products' rows locked
// (BaseDatos::bloqueoDeFilas): called inside the caller's unit of work, the
// products stay as read until the save ends, so a second workstation saving
// the same products waits and then reads what this save left. A failed read
// throws ErrorVeltrano.
//
// `tabla` and `columna` name the document's table and the key column of its
// detail table "[<tabla> detalles]" ("compras", "compra"): fixed by the
// calling code, never typed; the key and the codes are bound values.
struct LineaExistencia
{
    QString codigo;
    double cantidad = 0;
};

enum class SentidoExistencias { Entrada, Salida };

std::optional<QString> ChecarExistenciasDocumento(const BaseDatos &bd, SentidoExistencias sentido, const QString &tabla,
                                                  const QString &columna, const QString &clave, int almacen,
                                                  bool anteriores, const QList<LineaExistencia> &lineas,
                                                  bool guardarSinExistencias);

// The entry side, its warehouse named as the callers build it: "ALMACEN"
// and the store number ("ALMACEN1" to "ALMACEN5").
std::optional<QString> ChecarExistenciasEntrada(const BaseDatos &bd, const QString &tabla, const QString &columna,
                                                const QString &clave, const QString &almacen, bool anteriores,
                                                const QList<LineaExistencia> &lineas, bool guardarSinExistencias);

// The refusal of a warehouse the check cannot name.
QString MensajeSinAlmacen();

// The core of the stock checks: each product's net movement in one of the
// five warehouse columns (`almacen`, 1 to 5), added to the product's stock
// there, must leave it at zero or more (compared at 8 decimals). Answers the
// first movement's refusal, in list order: "No existe en productos el código "
// and the code, or MensajeExistenciasNegativas. It only reads, the products'
// rows locked as above.
struct NetoExistencia
{
    QString codigo;
    int almacen = 0;
    double cantidad = 0;
};

std::optional<QString> ChecarNetosExistencias(const BaseDatos &bd, const QList<NetoExistencia> &netos);

// The message of a stock that would fall below zero, as the checks write it:
// the column upper-cased, the code, two line breaks and the stock as plain
// decimal text (minus two and a half is "-2.5").
QString MensajeExistenciasNegativas(const QString &almacen, const QString &codigo, double existencias);

// The stock column a movement names: "ALMACEN3" gives 3; 0 for "GASTOS" or
// any text that names none of the five warehouses.
int NumeroAlmacen(const QString &movimiento);
