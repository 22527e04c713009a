/*
 * Builds where clauses with their bound values for searches in a list window. The searches pass a
 * function that makes the condition from the user's answer to a shared form of BuscarEnLista. One
 * kind compares a column of the list itself; the other keeps the documents that have a matching
 * detail line, through CondicionConLineas.
 */
#include "busquedalista.h"

#include "common/texto/texto.h"
#include "lists/ayudas/ayuda.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/db/basedatos.h"
#include "platform/db/sentenciasql.h"

#include <QHash>

bool BuscarEnLista(VentanaLista &lista, const QString &columna, const QString &pregunta, BusquedaLista como,
                   bool periodo)
{
    // This picks the overload that takes a function, so it is no recursion. The function refers to
    // this call's arguments and is valid only while the call lasts.
    return BuscarEnLista(
        lista, columna, pregunta,
        [&](const QString &respuesta) {
            // The answer travels as a bound value, never inside the statement.
            if (como == BusquedaLista::ContieneTexto)
                return CondicionBusqueda{QStringLiteral("where t.") + NombreSql(columna) + ComparacionContiene(),
                                         {PatronContiene(respuesta)}};
            // A number loses its decimals and must match exactly; a text may stand anywhere in the
            // column, so "ana" is sought as "%ana%".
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

bool BuscarNumeroDocumento(VentanaLista &lista, const QString &columna)
{
    static const QHash<QString, QString> preguntas{
        {QStringLiteral("folio"), QStringLiteral("Número de Folio a Buscar")},
        {QStringLiteral("cliente"), QStringLiteral("Número del Cliente a Buscar")},
        {QStringLiteral("agente"), QStringLiteral("Número del Agente a Buscar")},
        {QStringLiteral("proveedor"), QStringLiteral("Número del Proveedor a Buscar")},
        {QStringLiteral("banco"), QStringLiteral("Número de Banco a Buscar")},
    };
    // A column that is not in the table gives an empty question.
    return BuscarEnLista(lista, columna, preguntas.value(columna), BusquedaLista::Numero, true);
}

// The result refers to the list's table as t and to the detail table as d, so condicionLinea has
// to use d. Its placeholders stay in the text, and the caller binds their values.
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
    BuscarEnLista(
        lista, clave, porCodigo ? QStringLiteral("Código a Buscar") : QStringLiteral("Descripción a Buscar"),
        [&](const QString &respuesta) {
            // A code has to match whole, a description only in part. Either way one value is
            // bound.
            const QString donde = CondicionConLineas(
                bd, clave, lineas,
                porCodigo ? QStringLiteral("d.codigo = ?") : QStringLiteral("d.descripcion") + ComparacionContiene());
            return CondicionBusqueda{donde, {porCodigo ? respuesta : PatronContiene(respuesta)}};
        },
        true);
}
