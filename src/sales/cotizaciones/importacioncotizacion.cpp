/*
 * Copies the stored lines of a quotation into an order's grid in two phases. The whole result is
 * first held as texts, nine to a line, and only then is the grid grown, cleared and written. The
 * position in the select is the link between both phases: value i of a line goes to the column in
 * place i of the table of targets.
 */
#include "importacioncotizacion.h"

#include "common/texto/formato.h"
#include "platform/db/basedatos.h"
#include "platform/grid/rejilla.h"

#include <QList>

#include <array>

int ImportarCotizacionEnRejilla(const BaseDatos &bd, Rejilla &grid, const DisenoCotizacion &diseno,
                                const QString &cotizacion, int fila)
{
    // The stored values as they are, read whole before the grid changes.
    Consulta c(bd, bd.traducir(QStringLiteral("select codigo, descripcion, unidad, cantidad, precio, dcto, impuesto, "
                                              "com, costo from [cotizaciones detalles] where cotizacion = ? "
                                              "order by item")));
    c << cotizacion;
    c.ejecutar();
    QList<std::array<QString, 9>> lineas;
    while (c.siguiente()) {
        std::array<QString, 9> l;
        for (int i = 0; i < 3; ++i)
            l[i] = c.valor(i).toString();
        // Code, description and unit are kept as they are; from position 3 on the values are
        // numbers and take the grid's number text.
        for (int i = 3; i < 9; ++i)
            l[i] = TextoDeValor(c.valor(i));
        lineas << l;
    }
    if (lineas.isEmpty())
        return 0;
    const int primera = qMax(fila, grid.filasFijas());
    const int filasAntes = grid.filas();
    // Five lines from row 3 need 8 rows, so a grid of 6 grows by rows 6 and 7, and just those get
    // their number in column 0.
    if (primera + lineas.size() > filasAntes) {
        grid.fijarFilas(primera + int(lineas.size()));
        for (int f = filasAntes; f < grid.filas(); ++f)
            grid.fijarTexto(f, 0, QString::number(f));
    }
    // The cost goes with its line, as it would have entering the code: the
    // order's profit and commission stand on it.
    const int columnas[9] = {
        1, 2, 3, diseno.cantidad(), diseno.precio(), diseno.dcto(), diseno.impuesto(), diseno.com(), diseno.costo()};
    int f = primera;
    for (const std::array<QString, 9> &l : lineas) {
        grid.fijarTexto(f, 1, f, grid.columnas() - 1, QString());
        for (int i = 0; i < 9; ++i)
            grid.fijarTexto(f, columnas[i], l[i]);
        if (diseno.surtir() >= 0)
            grid.fijarTexto(f, diseno.surtir(), l[3]);
        ++f;
    }
    return int(lineas.size());
}
