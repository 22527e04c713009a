/*
 * Paints list rows by a rule that gives each row its colours or none. aplicar paints the rows
 * already loaded and then listens to the model, so later batches are painted on arrival, until a
 * model reset or detener ends it. The two connections and m_activa change together.
 */
#include "marcafilas.h"

#include "common/sesion/errores.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"

#include <QDateTime>

QDate FechaDeCelda(const QVariant &valor)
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
        // Only ten characters are read, so an ISO text with a time after its date,
        // "yyyy-MM-ddThh:mm", still gives the day.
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

MarcaFilas::MarcaFilas(Rejilla &grid, QObject *padre)
    : QObject(padre)
    , m_grid(grid)
{}

void MarcaFilas::aplicar(ReglaColorFila regla)
{
    // Drops the connections of an earlier rule first, or each new batch would be painted twice.
    detener();
    m_regla = std::move(regla);
    m_activa = true;
    ModeloRejilla *modelo = m_grid.modelo();
    m_insertadas = connect(modelo, &QAbstractItemModel::rowsInserted, this,
                           [this](const QModelIndex &, int primera, int ultima) {
                               // The model's signal leaves the fixed rows out and marcarFilas
                               // counts them: with one fixed row, inserted rows 0 to 49 are
                               // painted as 1 to 50.
                               const int fijas = m_grid.filasFijas();
                               try {
                                   marcarFilas(primera + fijas, ultima + fijas);
                               } catch (const std::exception &error) {
                                   // Inside the grid's own read nothing can
                                   // catch: the rule stops and says why once
                                   // the read is over.
                                   detener();
                                   // The caught error ends with this block, so the queued call
                                   // carries its own copy: the ErrorVeltrano itself, or one made
                                   // from the text of any other exception.
                                   const ErrorVeltrano copia(QString::fromUtf8(error.what()));
                                   const auto *propio = dynamic_cast<const ErrorVeltrano *>(&error);
                                   QMetaObject::invokeMethod(
                                       this, [e = propio ? *propio : copia] { MostrarError(e); }, Qt::QueuedConnection);
                               }
                           });
    m_reinicio = connect(modelo, &QAbstractItemModel::modelAboutToBeReset, this, &MarcaFilas::detener);
    try {
        marcarFilas(m_grid.filasFijas(), m_grid.filas() - 1);
    } catch (...) {
        detener();
        throw;
    }
}

void MarcaFilas::aplicarConColumnas(std::initializer_list<int> columnas, ReglaColorFila regla)
{
    for (int columna : columnas)
        if (columna <= 0) {
            // A missing column also ends a rule already running, rather than leaving the old one
            // to paint.
            detener();
            return;
        }
    ConManejoDeErrores([&] { aplicar(std::move(regla)); });
}

void MarcaFilas::detener()
{
    disconnect(m_insertadas);
    disconnect(m_reinicio);
    m_activa = false;
}

void MarcaFilas::marcarFilas(int desde, int hasta)
{
    const ModeloRejilla &modelo = *m_grid.modelo();
    const int ultima = m_grid.columnas() - 1;
    if (ultima < 1 || !m_regla)
        return;
    const Rejilla::CambiosAgrupados cambios(m_grid);
    for (int f = desde; f <= hasta; ++f) {
        // Only the rows of the read: a row the window added holds no record
        // as the list read it.
        if (modelo.fila(f).origen < 0)
            continue;
        const std::optional<ColoresFila> colores = m_regla(m_grid, f);
        if (!colores)
            continue;
        m_grid.fijarColorFondo(f, 1, f, ultima, colores->fondo);
        m_grid.fijarColorTexto(f, 1, f, ultima, colores->texto);
    }
}
