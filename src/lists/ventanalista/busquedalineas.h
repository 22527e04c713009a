#pragma once

#include <QString>
#include <QVariantList>

#include <functional>

class VentanaLista;

// A search's condition on the list's rows ("where t....", the list's
// statement taken as the derived table t) and the values bound in order to
// its "?" marks.
struct CondicionBusqueda
{
    QString donde;
    QVariantList valores;
};
// The prompt of a list's search (F2 to F7): the column must be in the list,
// else a critical message names it; the answer, proposed from the last search
// of any list and cleaned, is kept as the last search; "*" lists every row
// and clears the saved filter (within the working year for a list of
// documents, `periodo`); an empty answer leaves the list; any other reloads
// it with the condition the list makes from the answer, which replaces the
// saved filter over every year. The row count is shown in every case.
// Answers whether the list was loaded again.
bool BuscarEnLista(VentanaLista &lista, const QString &columna, const QString &pregunta,
                   const std::function<CondicionBusqueda(const QString &respuesta)> &condicion, bool periodo = false);

// The document whose lines a list's F6 and F7 search: the key column the
// list and its lines share ("factura", "compra") and the lines' table
// ("[facturas detalles]").
struct LineasDocumento
{
    QString clave;
    QString tabla;
};

// The search of a document list by its lines (F6 by the product code, F7
// by the description). The list must have the key column, else a critical
// message names it. The answer, proposed from the last search of any list
// and cleaned, is kept as the last search; "*" reloads the working year
// without the saved filter; an empty answer leaves the list; any other
// reloads it, of every year, with the documents that have a line whose code
// equals the answer, or whose description holds it ("%" and "_" taken as
// themselves), each once, the answer bound. `servidor`: the company database
// is the server kind. The row count is shown in every case. Answers whether
// the list was loaded again.
bool BuscarEnLineas(VentanaLista &lista, const LineasDocumento &lineas, bool porCodigo, bool servidor);
