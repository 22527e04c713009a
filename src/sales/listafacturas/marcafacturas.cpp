/*
 * Decides which unstamped rows are coloured and hands that decision to the grid follower as a
 * function called per row. The free function finds the columns by name, the method wraps them in
 * the row rule, and MarcaDeFactura judges a single row.
 */
#include "marcafacturas.h"

#include "common/sesion/errores.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"

MarcaFactura MarcaDeFactura(const QVariant &fecha, const QString &esquema, const QString &uuid, const QString &status,
                            const QDate &hoy)
{
    // The date is converted before the other tests, so a bad one throws even on a stamped row.
    // With hoy the 10th, the 9th gives 1 and is Vencida; the 10th gives 0 and the 11th gives -1,
    // both DelDia.
    const qint64 dias = FechaDeCelda(fecha).daysTo(hoy);
    if (status == QLatin1String("BAJA") || !uuid.isEmpty() || esquema != QLatin1String("CFDI"))
        return MarcaFactura::Ninguna;
    return dias > 0 ? MarcaFactura::Vencida : MarcaFactura::DelDia;
}

void MarcaFacturas::aplicar(int fecha, int esquema, int uuid, int status, const QDate &hoy)
{
    // Captures by value, hoy included, so the rule can outlive this call.
    aplicar([=](const Rejilla &grid, int f) -> std::optional<ColoresFila> {
        const QString estado = status > 0 ? grid.texto(f, status) : QString();
        const MarcaFactura marca = MarcaDeFactura(grid.modelo()->valor(f, fecha), grid.texto(f, esquema),
                                                  grid.texto(f, uuid), estado, hoy);
        if (marca == MarcaFactura::Ninguna)
            return std::nullopt;
        if (marca == MarcaFactura::Vencida)
            return kFilaRoja;
        return kFilaAmarilla;
    });
}

void MarcarFacturasSinTimbrar(VentanaLista &lista, MarcaFacturas &marca, const QDate &hoy)
{
    const int fecha = IndiceColumna(lista, QStringLiteral("fecha"));
    const int esquema = IndiceColumna(lista, QStringLiteral("esquema"));
    const int uuid = IndiceColumna(lista, QStringLiteral("uuid"));
    const int status = IndiceColumna(lista, QStringLiteral("status"));
    if (fecha <= 0 || esquema <= 0 || uuid <= 0) {
        marca.detener();
        return;
    }
    ConManejoDeErrores([&] { marca.aplicar(fecha, esquema, uuid, status, hoy); });
}
