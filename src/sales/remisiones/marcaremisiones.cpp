/*
 * Picks the colour of a delivery-note row from its status and its age in calendar days, and hands
 * that rule to MarcaFilas as a callback answering the row's colours or nothing.
 */
#include "marcaremisiones.h"

#include "lists/ventanalista/marcafilas.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"

#include <QDateTime>

MarcaRemision MarcaDeRemision(const QVariant &fecha, const QString &status, const QDate &hoy)
{
    const qint64 dias = FechaDeCelda(fecha).daysTo(hoy);
    if (status != QLatin1String("POR FACTURAR"))
        return MarcaRemision::Ninguna;
    // With hoy on the 10th, a note of the 5th is 5 days old and red, one of the 6th stays plain
    // and one of the 7th is yellow.
    if (dias > 4)
        return MarcaRemision::Atrasada;
    if (dias <= 3)
        return MarcaRemision::Reciente;
    return MarcaRemision::Ninguna;
}

void MarcarRemisionesPorFacturar(VentanaLista &lista, MarcaFilas &marca, const QDate &hoy)
{
    const int fecha = IndiceColumna(lista, QStringLiteral("fecha"));
    const int status = IndiceColumna(lista, QStringLiteral("status"));
    marca.aplicarConColumnas({fecha, status}, [=](const Rejilla &grid, int f) -> std::optional<ColoresFila> {
        switch (MarcaDeRemision(grid.modelo()->valor(f, fecha), grid.texto(f, status), hoy)) {
        case MarcaRemision::Atrasada:
            return kFilaRoja;
        case MarcaRemision::Reciente:
            return kFilaAmarilla;
        case MarcaRemision::Ninguna:
            break;
        }
        return std::nullopt;
    });
}
