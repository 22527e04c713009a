/*
 * Writes tab-separated text into a detail grid and then has each pasted line entered again from
 * its code. PegarTextoEnPartidas only stores raw cell text; RevisarPegadoPartidas then goes over
 * those lines and hands each usable code, with its quantity, to the caller's `capturar`.
 */
#include "pegadopartidas.h"

#include "common/rejilla/operacionesgrid.h"
#include "common/texto/texto.h"
#include "platform/grid/rejilla.h"

#include <QRegularExpression>

QString CodigoDeCeldaPartida(const QString &texto)
{
    return LimpiarTexto(texto).trimmed().toUpper();
}

bool EsEncabezadoDePartidas(const QString &codigo)
{
    return codigo.contains(QStringLiteral("CÓDIGO")) || codigo.contains(QStringLiteral("CODIGO"))
           || codigo.contains(QStringLiteral("<F1>"));
}

int PegarTextoEnPartidas(Rejilla &grid, const QString &texto)
{
    const int f0 = qMax(grid.filasFijas(), grid.fila());
    const int c0 = qMax(1, grid.columna());
    // CR LF comes first in the pattern so that it counts as one break, not two.
    QStringList lineas = texto.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // Text ending in a line break leaves an empty last element, which would otherwise blank a cell
    // in one more row.
    if (!lineas.isEmpty() && lineas.constLast().isEmpty())
        lineas.removeLast();
    const Rejilla::CambiosAgrupados cambios(grid);
    int escritas = 0;
    for (int i = 0; i < lineas.size() && f0 + i < grid.filas(); ++i, ++escritas) {
        const QStringList celdas = lineas.at(i).split(QLatin1Char('\t'));
        for (int j = 0; j < celdas.size() && c0 + j < grid.columnas(); ++j)
            grid.fijarTexto(f0 + i, c0 + j, celdas.at(j));
    }
    return escritas;
}

void RevisarPegadoPartidas(Rejilla &grid, qint16 tipo, int primera, int lineas, int columnaCantidad,
                           const std::function<void(const QString &codigo, int fila, double cantidad)> &capturar)
{
    if (primera < grid.filasFijas() || primera >= grid.filas())
        return;
    int hasta = lineas < 0 ? grid.filas() : primera + lineas;
    if (lineas != 0 && EsEncabezadoDePartidas(CodigoDeCeldaPartida(grid.texto(primera, 1)))) {
        EliminarPartida(grid, tipo);
        // With the header gone the lines below move up, so 7 becomes 6 and the line after the
        // paste stays untouched.
        if (lineas > 0)
            --hasta;
    }
    for (int f = primera; f < hasta && f < grid.filas(); ++f) {
        const QString codigo = CodigoDeCeldaPartida(grid.texto(f, 1));
        if (!codigo.isEmpty() && codigo.size() <= 20 && !EsEncabezadoDePartidas(codigo))
            capturar(codigo, f, ValorNumerico(grid.texto(f, columnaCantidad)));
        else
            LimpiarFila(grid, f);
    }
}
