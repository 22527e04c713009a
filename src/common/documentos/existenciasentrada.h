#pragma once

#include <QList>
#include <QString>

#include <optional>

class BaseDatos;

// The negative-stock check of a document that puts goods into a warehouse
// (a purchase): for each product code, the product's stock in the column
// `almacen` ("ALMACEN1" to "ALMACEN5"), less what the stored lines of the
// document put in (when `anteriores`: an edit takes them out before it puts
// the new ones in), plus the lines about to be saved, must stay at zero or
// more. Codes are gathered without regard to letter case, as the lines of one
// product typed in either case move one stock. It only reads.
//
// The first code that fails answers its message (shown with the critical
// icon, titled "Veltrano"): "No existe en productos el código " and the code,
// or "No se permiten existencias negativas para ALMACENn del código ..." with
// the stock it would be left with. Nothing when every code passes, at once
// when `guardarSinExistencias` (Empresa.Guardar_Sin_Existencias). A column
// outside the five, or a failed read, throws ErrorVeltrano.
struct LineaExistencia
{
    QString codigo;
    double cantidad = 0;
};

std::optional<QString> ChecarExistenciasEntrada(const BaseDatos &bd, const QString &tabla, const QString &columna,
                                                const QString &clave, const QString &almacen, bool anteriores,
                                                const QList<LineaExistencia> &lineas, bool guardarSinExistencias);

// The core of the stock checks: each product's net movement in one of the
// five warehouse columns (`almacen`, 1 to 5), added to the product's stock
// there, must leave it at zero or more (compared at 8 decimals). Answers the
// first movement's refusal, in list order: "No existe en productos el código "
// and the code, or MensajeExistenciasNegativas. It only reads.
struct NetoExistencia
{
    QString codigo;
    int almacen = 0;
    double cantidad = 0;
};

std::optional<QString> ChecarNetosExistencias(const BaseDatos &bd, const QList<NetoExistencia> &netos);

// The message of a stock that would fall below zero, as the checks write it:
// the column upper-cased, the code, two line breaks and the stock as plain
// decimal text.
QString MensajeExistenciasNegativas(const QString &almacen, const QString &codigo, double existencias);

// The stock column a movement names: "ALMACEN3" gives 3; 0 for "GASTOS" or
// any text that names none of the five warehouses.
int NumeroAlmacen(const QString &movimiento);
