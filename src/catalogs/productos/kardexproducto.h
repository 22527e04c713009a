#pragma once

#include "platform/db/basedatos.h"

#include <QDateTime>
#include <QList>
#include <QString>

// A product's stock history in one warehouse: every movement the documents
// record, written into the work table `kardex` of a throw-away database and
// read back newest first with the balance after each movement.

// The product whose history is built: its code, unit and description, its
// brand's and line's names; all empty for a code no product has.
struct ProductoKardex
{
    QString Codigo;
    QString Unidad;
    QString Producto;
    QString Marca;
    QString Linea;
};

// One row of the history as the panel shows it.
struct MovimientoKardex
{
    QString Movimiento;
    QString Numero;
    QDateTime Fecha;
    double Entradas = 0;
    double Salidas = 0;
    QString Status;
    double Existencias = 0; // the balance after this movement
};

// Makes the empty work table `kardex` (with its index "Fecha") in `trabajo`.
void CrearTablaKardex(const BaseDatos &trabajo);

// The product row of `codigo`, with its brand's and line's names.
ProductoKardex LeerDatosProducto(const BaseDatos &bd, const QString &codigo);

// Appends the movements of `codigo` in warehouse `almacen` (1 to 5) read
// from the company database `bd`, source by source, each source landing
// whole. A failing source throws ErrorVeltrano; the sources before it stay
// in the table.
void GenerarKardex(const BaseDatos &bd, const BaseDatos &trabajo, const ProductoKardex &producto, const QString &codigo,
                   int almacen);

// The history newest first (by date, then kind, then the order of insertion),
// each row with the balance after it, counted from the oldest.
QList<MovimientoKardex> LeerKardex(const BaseDatos &trabajo);
