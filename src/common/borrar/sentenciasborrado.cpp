/*
 * Deletes one record with its dependent rows in a single unit of work, and clears list definitions
 * left behind by deleted users. BorrarRegistro looks up the kind's tables, lets the deletion rule
 * decide, and collects the linked document keys and the partner. It then reverses the stock,
 * deletes from the dependent rows up to the header, and recomputes balances and statuses from what
 * is left. Nothing lasts unless the unit is confirmed at the end.
 */
#include "sentenciasborrado.h"

#include "common/bajas/movimientosexistencias.h"
#include "common/bajas/registros.h"
#include "common/borrar/reglasborrado.h"
#include "common/documentos/estatus.h"
#include "common/documentos/listaclaves.h"
#include "common/documentos/saldos.h"
#include "common/documentos/totales.h"
#include "platform/db/sentenciasql.h"
#include "platform/error.h"

namespace {

// Turns the lookup's null result for an unknown or non-deletable kind into an ErrorVeltrano, so
// callers can use the reference without a check.
const TipoRegistro &tipoDeBorrado(const QString &tipo)
{
    if (const TipoRegistro *t = BuscarTipoRegistro(tipo, OperacionRegistro::Borrado))
        return *t;
    throw ErrorVeltrano(QStringLiteral("No se borran registros de ") + tipo);
}

// Table and column names cannot be bound as values, so they go through NombreSql into the text,
// while the key is bound.
void borrarPor(const BaseDatos &bd, const QString &tabla, const QString &columna, const QVariant &clave)
{
    bd.ejecutar(QStringLiteral("delete from %1 where %2 = ?").arg(NombreSql(tabla), NombreSql(columna)), {clave});
}

// What a pass gathers before its deletes, for the recomputations after them.
struct Recolectado
{
    QString relacionados; // key list of the documents its lines name
};

} // namespace

std::optional<RechazoBorrado> BorrarRegistro(const BaseDatos &bd, const QString &tipo, const QVariant &clave,
                                             const CondicionesBorrado &condiciones)
{
    const TipoRegistro &t = tipoDeBorrado(tipo);
    const QString key = clave.toString();
    const QString propia = ListaClaves({key});

    UnidadDeTrabajo unidad(bd);
    const RevisionBorrado revision = RevisarBorrado(bd, tipo, clave, condiciones);
    if (revision.rechazo)
        return revision.rechazo;
    // Partner 0 counts as no partner: a rule answering 0 gives an empty list, one answering 25
    // gives {25}.
    const QList<int> socios = revision.socio && *revision.socio != 0 ? QList<int>{*revision.socio} : QList<int>{};
    Recolectado r;
    r.relacionados = DocumentosVinculados(bd, t, key);
    // The stock the document's save moved goes back by the same rule while
    // its lines are there; the other documents' stock stays as it is.
    MoverExistenciasDocumento(bd, tipo, key, -1);

    // Both kinds of series share these side tables, so the number alone is ambiguous: deleting
    // invoice series 3 removes the rows with numero 3 and documento 0, and leaves those of note
    // series 3, which carry documento 1.
    if (tipo == QLatin1String("FOLIOSFACTURAS") || tipo == QLatin1String("FOLIOSNOTAS")) {
        const int documento = tipo == QLatin1String("FOLIOSFACTURAS") ? 0 : 1;
        for (const char *lado : {"cbb", "certificados"})
            bd.ejecutar(QStringLiteral("delete from %1 where numero = ? and documento = ?")
                            .arg(NombreSql(QString::fromLatin1(lado))),
                        {clave, documento});
    }
    // The totals and the lines go before the header.
    for (const QString &anterior : {t.resumen, t.detalles})
        if (!anterior.isEmpty())
            borrarPor(bd, anterior, t.columna, clave);
    borrarPor(bd, t.tabla, t.columna, clave);

    // Purchases and invoices pass their own key for balances and the linked keys for statuses;
    // payments and notes pass the linked keys for balances. Other kinds recompute nothing here.
    if (tipo == QLatin1String("COMPRAS")) {
        RecalcularSaldosCompras(bd, propia, socios);
        RecalcularStatusOrdenesCompra(bd, r.relacionados);
    } else if (tipo == QLatin1String("REMISIONES")) {
        RecalcularStatusPedidos(bd, r.relacionados);
    } else if (tipo == QLatin1String("FACTURAS")) {
        RecalcularSaldosFacturas(bd, propia, socios);
        RecalcularStatusRemisiones(bd, r.relacionados);
    } else if (tipo == QLatin1String("CXC")) {
        RecalcularSaldosFacturas(bd, r.relacionados, socios);
    } else if (tipo == QLatin1String("CXP")) {
        RecalcularSaldosCompras(bd, r.relacionados, socios);
    } else if (tipo == QLatin1String("NOTASCLIENTE")) {
        RecalcularSaldosFacturas(bd, r.relacionados, socios);
    } else if (tipo == QLatin1String("NOTASPROVEEDOR")) {
        RecalcularSaldosCompras(bd, r.relacionados, socios);
    }
    unidad.confirmar();
    return std::nullopt;
}

bool DepurarUsuarios(const BaseDatos &bd)
{
    UnidadDeTrabajo t(bd);
    // The delete below touches only tablas, so this count still holds when it is returned.
    const bool quedan = bd.escalar(QStringLiteral("select count(*) from usuarios")).toInt() > 0;
    bd.ejecutar(QStringLiteral("delete from tablas where usuario <> 'ADMINISTRADOR' "
                               "and not exists (select 1 from usuarios u where u.usuario = tablas.usuario)"));
    t.confirmar();
    return quedan;
}
