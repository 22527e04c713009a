#pragma once

#include <QString>

// The product list's print-out: a parent set of brands and a child set of
// their products, each a statement of its own, related by the child's
// `marca` to the parent's `numero`, and the title whose words choose the
// value column. The reports read it from ReporteProductosPendiente() when
// "PrnProductos1" is opened.
struct ReporteProductos
{
    QString Padre; // numero, nombremarca
    QString Hijo;  // every product column, existencias, nombrelinea
    QString CampoHijo = QStringLiteral("marca");
    QString CampoPadre = QStringLiteral("numero");
    QString NombreHijo = QStringLiteral("registro");
    QString Titulo;
};

// The statements under the user's saved filter `filtro` (a condition on the
// products under the alias t, may be empty) and order `orden` (may be
// empty), with the stock of the store's warehouse; both go in as the list
// framework stored them.
ReporteProductos SentenciasReporteProductos(const QString &filtro, const QString &orden, int tienda);
// The title of print variant 1 ("Venta"), 2 ("Precio PV"), 3 ("Costo") or 4
// ("Existencias"); empty for any other.
QString TituloReporteProductos(int variante, int tienda);

// The last print-out the product list handed over.
ReporteProductos &ReporteProductosPendiente();
