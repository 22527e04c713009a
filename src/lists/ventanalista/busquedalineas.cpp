#include "busquedalineas.h"

#include "common/sesion/errores.h"
#include "common/texto/texto.h"
#include "lists/ayudas/ayuda.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/ui/interfazusuario.h"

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

bool BuscarEnLineas(VentanaLista &lista, const LineasDocumento &lineas, bool porCodigo, bool servidor)
{
    return BuscarEnLista(
        lista, lineas.clave, porCodigo ? QStringLiteral("Código a Buscar") : QStringLiteral("Descripción a Buscar"),
        [&](const QString &respuesta) {
            // The server plans a list's read for its first rows, and for "in"
            // that means walking every line in document order: there the
            // matching keys are gathered first, in one pass over the lines (by
            // the code's index for F6), and the documents are then found by
            // their key's index, the gathered keys taken as a set of their
            // own (held as an array against each row, every key was compared
            // with every row read).
            const QString seleccion = QStringLiteral("select d.") + lineas.clave + QStringLiteral(" from ")
                                      + lineas.tabla + QStringLiteral(" d where d.")
                                      + (porCodigo ? QStringLiteral("codigo = ?")
                                                   : QStringLiteral("descripcion") + ComparacionContiene());
            const QString donde = QStringLiteral("where t.") + lineas.clave
                                  + (servidor ? QString(QStringLiteral(" in (select unnest(array(") + seleccion
                                                        + QStringLiteral(")))"))
                                              : QString(QStringLiteral(" in (") + seleccion + QLatin1Char(')')));
            return CondicionBusqueda{donde, {porCodigo ? respuesta : PatronContiene(respuesta)}};
        },
        true);
}
