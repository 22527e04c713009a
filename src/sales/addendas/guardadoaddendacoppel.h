#pragma once

#include "platform/db/basedatos.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The values of Coppel's addenda of one invoice as the capture window holds
// them: its boxes' texts, the invoice window's amounts as that window shows
// them ("1,160.00"), and the grid's rows.
struct LineaAddendaCoppel
{
    int item = 0; // the grid's row number
    QString estiloCoppel, talla, estiloEmpresa;
    // Columns 4 to 11 as the grid shows them: pairs, price, price with
    // discount, prepack, discount percentage, discount amount, line total,
    // line total with discount.
    QStringList numeros;
};

struct DatosAddendaCoppel
{
    QString factura;
    QString pedido, referencia, proveedor, tipoProveedor, nombreBodega, direccion, ciudad, codigoPostal, numeroBodega,
        cantidadLotes;
    QString importe, descuento, subTotal, iva, total;
    QDate fechaFactura, fechaPedido;
    QList<LineaAddendaCoppel> lineas;
};

// Saves the addenda in one unit of work: the invoice's row locked, so that
// two workstations saving one invoice's addenda take turns; the header
// updated, or added when there is none; the lines replaced by the grid's rows
// whose "Estilo Coppel" is not empty, their item the row number. Amounts are
// read as numbers (1,234.50 is 1234.5) and the order date is stored as a date.
void GuardarAddendaCoppel(const BaseDatos &bd, const DatosAddendaCoppel &d);
