#include "marcaremisiones.h"

#include "common/sesion/errores.h"
#include "lists/ventanalista/marcafilas.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"

#include <QDateTime>

namespace {

const ColoresFila kAtrasada{QColor(255, 0, 0), QColor(255, 255, 255)};
const ColoresFila kReciente{QColor(255, 255, 0), QColor(0, 0, 0)};

} // namespace

MarcaRemision MarcaDeRemision(const QVariant &fecha, const QString &status, const QDate &hoy)
{
    const qint64 dias = FechaDeCelda(fecha).daysTo(hoy);
    if (status != QLatin1String("POR FACTURAR"))
        return MarcaRemision::Ninguna;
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
    if (fecha <= 0 || status <= 0) {
        marca.detener();
        return;
    }
    ConManejoDeErrores([&] {
        marca.aplicar([=](const Rejilla &grid, int f) -> std::optional<ColoresFila> {
            switch (MarcaDeRemision(grid.modelo()->valor(f, fecha), grid.texto(f, status), hoy)) {
            case MarcaRemision::Atrasada:
                return kAtrasada;
            case MarcaRemision::Reciente:
                return kReciente;
            case MarcaRemision::Ninguna:
                break;
            }
            return std::nullopt;
        });
    });
}
