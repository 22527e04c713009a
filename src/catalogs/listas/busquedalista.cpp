#include "busquedalista.h"

#include "common/texto/texto.h"
#include "lists/ayudas/ayuda.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/interfazusuario.h"

#include <QColor>

void BuscarEnLista(VentanaLista &lista, const QString &columna, const QString &pregunta, BusquedaLista como,
                   bool periodo)
{
    if (IndiceColumna(lista, columna) <= 0) {
        MsgBox(QStringLiteral("No se encuentra la columna [") + columna + QLatin1Char(']'), Botones::Aceptar,
               Icono::Critico);
    } else {
        Ayuda &ayuda = AyudaPrograma();
        const QString respuesta = LimpiarTexto(
            ui().entrada(QStringLiteral("Veltrano"), pregunta, ayuda.TextoBuscado).trimmed(), false);
        ayuda.TextoBuscado = respuesta;
        if (respuesta == QLatin1String("*")) {
            CargarLista(lista, periodo, QStringLiteral("*"));
        } else if (!respuesta.isEmpty()) {
            // The answer travels as a bound value, never inside the statement.
            const CondicionLista condicion = como == BusquedaLista::Numero
                                                 ? CondicionLista{columna, QStringLiteral("="),
                                                                  qint64(ValorNumerico(respuesta))}
                                                 : CondicionLista{
                                                     columna, QStringLiteral("like"),
                                                     QString(QLatin1Char('%') + respuesta + QLatin1Char('%'))};
            CargarLista(lista, false, condicion);
        }
    }
    MostrarFilas(lista);
}

void MarcarFilaLista(Rejilla &grid, int anterior, int nueva)
{
    static const QColor borde(0, 0, 125);
    if (grid.filas() <= grid.filasFijas() || grid.columnas() <= 2)
        return;
    const int ultima = grid.columnas() - 1;
    if (anterior >= grid.filasFijas() && anterior < grid.filas())
        grid.fijarBorde(anterior, 1, anterior, ultima, borde, 0, 0, 0, 0, 0, 0);
    if (nueva >= grid.filasFijas() && nueva < grid.filas())
        grid.fijarBorde(nueva, 1, nueva, ultima, borde, 1, 1, 1, 1, 0, 1);
}
