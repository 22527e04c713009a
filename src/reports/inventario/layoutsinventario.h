#pragma once

#include "platform/report/disenoreporte.h"
#include "platform/report/filasreporte.h"
#include "printing/marco/definicionreporte.h"

#include <QString>

// The stock reports' layouts (PrnInventario1 to 4, PrnObsoletos1 and 2) and
// the product and tender print-outs (PrnProductos0 and 1, PrnLicitacion1),
// each a table on the layout builder with only its own rules in code.

// The layout of that name; throws ErrorVeltrano for a name it has not.
DefinicionReporte LayoutInventario(const QString &nombre);

// The value column of the product list print-out, by the title's words
// (case counts): "Costo", "Precio", "Venta" or "Existen", the first rule that
// matches; empty when none does.
struct ColumnaValorProductos
{
    QString control;
    QString caption;
};
ColumnaValorProductos ValorPorTitulo(const QString &titulo);

// The tender print-out from the rows handed over (the suppliers, and the
// cheapest line of each tender line under its supplier): its bands, each
// supplier on a page of its own, the title under each name.
DisenoReporte DisenoLicitacion(const QString &titulo, const QString &emitio);
FilasReporte FilasLicitacion(const QList<QVariantMap> &padre, const QList<QVariantMap> &registro);
