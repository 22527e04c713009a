#include "busquedalista.h"

#include "common/sesion/errores.h"
#include "common/texto/texto.h"
#include "lists/ayudas/ayuda.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/db/basedatos.h"
#include "platform/db/sentenciasql.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/interfazusuario.h"

#include <QColor>

bool BuscarEnLista(VentanaLista &lista, const QString &columna, const QString &pregunta, BusquedaLista como,
                   bool periodo)
{
    return BuscarEnLista(
        lista, columna, pregunta,
        [&](const QString &respuesta) {
            // The answer travels as a bound value, never inside the statement.
            if (como == BusquedaLista::ContieneTexto)
                return CondicionBusqueda{QStringLiteral("where t.") + NombreSql(columna) + ComparacionContiene(),
                                         {PatronContiene(respuesta)}};
            const CondicionLista condicion = como == BusquedaLista::Numero
                                                 ? CondicionLista{columna, QStringLiteral("="),
                                                                  qint64(ValorNumerico(respuesta))}
                                                 : CondicionLista{
                                                     columna, QStringLiteral("like"),
                                                     QString(QLatin1Char('%') + respuesta + QLatin1Char('%'))};
            return CondicionBusqueda{TextoCondicion(condicion), {condicion.valor}};
        },
        periodo);
}

bool BuscarEnLista(VentanaLista &lista, const QString &columna, const QString &pregunta,
                   const std::function<CondicionBusqueda(const QString &respuesta)> &condicion, bool periodo)
{
    bool cargada = false;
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
            cargada = true;
        } else if (!respuesta.isEmpty()) {
            CondicionBusqueda c;
            if (ConManejoDeErrores([&] { c = condicion(respuesta); })) {
                CargarLista(lista, false, c.donde, c.valores);
                cargada = true;
            }
        }
    }
    MostrarFilas(lista);
    return cargada;
}

QString CondicionConLineas(const BaseDatos &bd, const QString &clave, const QString &detalles,
                           const QString &condicionLinea)
{
    const QString lineas = QStringLiteral("select d.%1 from %2 d where %3")
                               .arg(NombreSql(clave), NombreSql(detalles), condicionLinea);
    // The keys gathered once are then a set of their own: the server finds
    // each document by its key's index. Compared as "= any" of the array,
    // each row read was held against every key (a text compared without
    // letter case costs much), or the keys were sorted that way first.
    return bd.esServidor() ? QStringLiteral("where t.%1 in (select unnest(array(%2)))").arg(NombreSql(clave), lineas)
                           : QStringLiteral("where t.%1 in (%2)").arg(NombreSql(clave), lineas);
}

void BuscarPorLineas(const BaseDatos &bd, VentanaLista &lista, const QString &clave, const QString &lineas,
                     bool porCodigo)
{
    if (IndiceColumna(lista, clave) <= 0) {
        MsgBox(QStringLiteral("No se encuentra la columna [") + clave + QLatin1Char(']'), Botones::Aceptar,
               Icono::Critico);
        MostrarFilas(lista);
        return;
    }
    Ayuda &ayuda = AyudaPrograma();
    const QString respuesta = LimpiarTexto(
        ui().entrada(QStringLiteral("Veltrano"),
                     porCodigo ? QStringLiteral("Código a Buscar") : QStringLiteral("Descripción a Buscar"),
                     ayuda.TextoBuscado)
            .trimmed(),
        false);
    ayuda.TextoBuscado = respuesta;
    if (respuesta == QLatin1String("*")) {
        CargarLista(lista, true, QStringLiteral("*"));
    } else if (!respuesta.isEmpty()) {
        const QString donde = CondicionConLineas(bd, clave, lineas,
                                                 porCodigo ? QStringLiteral("d.codigo = ?")
                                                           : QStringLiteral("d.descripcion") + ComparacionContiene());
        CargarLista(lista, false, donde, {porCodigo ? respuesta : PatronContiene(respuesta)});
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
