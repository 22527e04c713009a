#include "marcafacturas.h"

#include "common/sesion/errores.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"

#include <QDateTime>

namespace {

const QColor kRojoFactura(255, 0, 0);
const QColor kBlancoFactura(255, 255, 255);
const QColor kAmarilloFactura(255, 255, 0);
const QColor kNegroFactura(0, 0, 0);

QDate fechaDeFactura(const QVariant &valor)
{
    QDate d;
    switch (valor.typeId()) {
    case QMetaType::QDate:
        d = valor.toDate();
        break;
    case QMetaType::QDateTime:
        d = valor.toDateTime().date();
        break;
    default: {
        const QString texto = valor.toString().trimmed();
        d = QDate::fromString(texto.left(10), Qt::ISODate);
        if (!d.isValid())
            d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
        break;
    }
    }
    if (valor.isNull() || !d.isValid())
        throw ErrorVeltrano(QStringLiteral("No coinciden los tipos"), 13);
    return d;
}

} // namespace

MarcaFactura MarcaDeFactura(const QVariant &fecha, const QString &esquema, const QString &uuid, const QString &status,
                            const QDate &hoy)
{
    const qint64 dias = fechaDeFactura(fecha).daysTo(hoy);
    if (status == QLatin1String("BAJA") || !uuid.isEmpty() || esquema != QLatin1String("CFDI"))
        return MarcaFactura::Ninguna;
    return dias > 0 ? MarcaFactura::Vencida : MarcaFactura::DelDia;
}

MarcaFacturas::MarcaFacturas(Rejilla &grid, QObject *padre)
    : QObject(padre)
    , m_grid(grid)
{}

void MarcaFacturas::aplicar(int fecha, int esquema, int uuid, int status, const QDate &hoy)
{
    detener();
    m_fecha = fecha;
    m_esquema = esquema;
    m_uuid = uuid;
    m_status = status;
    m_hoy = hoy;
    m_activa = true;
    ModeloRejilla *modelo = m_grid.modelo();
    m_insertadas = connect(modelo, &QAbstractItemModel::rowsInserted, this,
                           [this](const QModelIndex &, int primera, int ultima) {
                               const int fijas = m_grid.filasFijas();
                               try {
                                   marcarFilas(primera + fijas, ultima + fijas);
                               } catch (const std::exception &error) {
                                   // Inside the grid's own read nothing can
                                   // catch: the rule stops and says why once
                                   // the read is over.
                                   detener();
                                   const ErrorVeltrano copia(QString::fromUtf8(error.what()));
                                   const auto *propio = dynamic_cast<const ErrorVeltrano *>(&error);
                                   QMetaObject::invokeMethod(
                                       this, [e = propio ? *propio : copia] { MostrarError(e); }, Qt::QueuedConnection);
                               }
                           });
    m_reinicio = connect(modelo, &QAbstractItemModel::modelAboutToBeReset, this, &MarcaFacturas::detener);
    try {
        marcarFilas(m_grid.filasFijas(), m_grid.filas() - 1);
    } catch (...) {
        detener();
        throw;
    }
}

void MarcaFacturas::detener()
{
    disconnect(m_insertadas);
    disconnect(m_reinicio);
    m_activa = false;
}

void MarcaFacturas::marcarFilas(int desde, int hasta)
{
    const ModeloRejilla &modelo = *m_grid.modelo();
    const int ultima = m_grid.columnas() - 1;
    if (ultima < 1)
        return;
    const Rejilla::CambiosAgrupados cambios(m_grid);
    for (int f = desde; f <= hasta; ++f) {
        // Only the rows of the read: a row the window added holds no invoice
        // as the list read it.
        if (modelo.fila(f).origen < 0)
            continue;
        const QString status = m_status > 0 ? m_grid.texto(f, m_status) : QString();
        const MarcaFactura marca = MarcaDeFactura(modelo.valor(f, m_fecha), m_grid.texto(f, m_esquema),
                                                  m_grid.texto(f, m_uuid), status, m_hoy);
        if (marca == MarcaFactura::Ninguna)
            continue;
        const bool vencida = marca == MarcaFactura::Vencida;
        m_grid.fijarColorFondo(f, 1, f, ultima, vencida ? kRojoFactura : kAmarilloFactura);
        m_grid.fijarColorTexto(f, 1, f, ultima, vencida ? kBlancoFactura : kNegroFactura);
    }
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
