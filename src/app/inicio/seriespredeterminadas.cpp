/*
 * Works out which series new documents use by default, from one query on `series` and one on each
 * of the two folio tables. The record arrives by value and is overwritten piece by piece, so a
 * folio number that is not found keeps its incoming value. The queries share one try block: the
 * first failure skips the rest and travels back inside the answer, where the caller has to look
 * for it.
 */
#include "seriespredeterminadas.h"

#include "common/documentos/numeracion.h"
#include "platform/db/basedatos.h"

namespace {

// The default row of a number-series table: the active rows from the highest
// number down; the first marked "+" wins, else the highest. Answers false when
// no row qualifies.
bool serieDeFolios(const BaseDatos &bd, const QString &tabla, const SentenciaSql &filtro, qint32 &numero)
{
    // A table name cannot be bound as a parameter, so it is joined into the text. The filter's
    // text follows a complete condition and must therefore be empty or start with its own "and".
    Consulta c(bd, QStringLiteral("select numero, predeterminar from ") + tabla
                       + QStringLiteral(" where status = 'ALTA'") + filtro.texto
                       + QStringLiteral(" order by numero desc"));
    if (!c.primeraFila(filtro.valores))
        return false;
    // The fallback when no row is marked: numbers 7, 5 and 3 give 7, but with "+" on 5 and 3 they
    // give 5.
    numero = c.valor(0).toInt();
    // primeraFila already stands on the first row, so it is examined before advancing; a plain
    // while would miss its mark.
    do {
        if (c.valor(1).toString() == QLatin1String("+")) {
            numero = c.valor(0).toInt();
            break;
        }
    } while (c.siguiente());
    return true;
}

} // namespace

SeriesLeidas LeerSeriesPredeterminadas(const BaseDatos &bd, const PermisosUsuario &permisos,
                                       SeriesPredeterminadas series)
{
    SeriesLeidas leidas;
    SeriesPredeterminadas &s = leidas.series;
    s = std::move(series);
    struct Clase
    {
        const char *documento;
        QString *campo;
    };
    // The pointers lead into `leidas.series`, so writing through them fills the answer itself.
    const Clase clases[] = {
        {"ordenescompra", &s.OrdenesCompra},
        {"compras", &s.Compras},
        {"licitaciones", &s.Licitaciones},
        {"contrarecibos", &s.ContraRecibos},
        {"cotizaciones", &s.Cotizaciones},
        {"pedidos", &s.Pedidos},
        {"remisiones", &s.Remisiones},
        {"produccion", &s.Produccion},
        {"traspasos", &s.Traspasos},
        {"ncp", &s.Ncp},
        {"ajustes", &s.Ajustes},
    };
    // Reset before the try, so a kind without a row, or a failed query, leaves "A" and not the
    // incoming series.
    for (const Clase &k : clases)
        *k.campo = QStringLiteral("A");

    try {
        Consulta consulta(bd, QStringLiteral("select documento, serie from series"));
        consulta.ejecutar();
        while (consulta.siguiente()) {
            // Lower-cased to match the names above, so "Compras" finds "compras"; a kind not
            // listed is ignored.
            const QString documento = consulta.valor(0).toString().toLower();
            for (const Clase &k : clases) {
                if (documento == QLatin1String(k.documento)) {
                    *k.campo = consulta.valor(1).toString().toUpper();
                    break;
                }
            }
        }

        qint32 numero = 0;
        if (serieDeFolios(bd, QStringLiteral("[folios facturas]"), FiltroSeriesUsuario(permisos), numero))
            s.FoliosFacturas = numero;
        // The user's series restriction is about invoices only.
        if (serieDeFolios(bd, QStringLiteral("[folios notas]"), SentenciaSql{}, numero))
            s.FoliosNotas = numero;
    } catch (const std::exception &) {
        leidas.fallo = std::current_exception();
    }
    return leidas;
}
