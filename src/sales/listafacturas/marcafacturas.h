#pragma once

#include <QDate>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QVariant>

class Rejilla;
class VentanaLista;

// The colours of an unstamped CFDI invoice row: none, red with white text
// (dated before today) or yellow with black text (today or later).
enum class MarcaFactura { Ninguna, Vencida, DelDia };

// The rule for one row: a cancelled ("BAJA") invoice, one with a UUID, or
// one whose scheme is not exactly "CFDI" gets nothing; otherwise the days
// from its date to `hoy` choose the colour. A date that is no date throws
// ErrorVeltrano ("No coinciden los tipos").
MarcaFactura MarcaDeFactura(const QVariant &fecha, const QString &esquema, const QString &uuid, const QString &status,
                            const QDate &hoy);

// The marking of a bound invoice grid as a rule the grid's rows meet as they
// are read: the rows read so far are painted at once, and each batch read
// later as the user scrolls is painted as it arrives, so a capped list is
// never read whole to colour it. The rule ends when the grid is bound again
// (a reload, a search, a sort): only a new marking paints the new rows.
// Rows added or rewritten by the window (ActualizarFila) are not the read's
// and are never painted. Colours are only ever added.
class MarcaFacturas : public QObject
{
public:
    explicit MarcaFacturas(Rejilla &grid, QObject *padre = nullptr);

    // Paints the rows read so far and follows the read. The columns are grid
    // columns; `status` 0 when the list has none. Throws (the rows painted so
    // far keep their colours, and the rule stops) on a row whose date is no
    // date.
    void aplicar(int fecha, int esquema, int uuid, int status, const QDate &hoy);
    void detener();
    bool activa() const { return m_activa; }

private:
    void marcarFilas(int desde, int hasta);

    Rejilla &m_grid;
    bool m_activa = false;
    int m_fecha = 0, m_esquema = 0, m_uuid = 0, m_status = 0;
    QDate m_hoy;
    QMetaObject::Connection m_insertadas;
    QMetaObject::Connection m_reinicio;
};

// Finds the list's fields fecha, esquema, uuid and status and applies the
// rule to the list's grid; a list without fecha, esquema or uuid is left
// alone. A failure is shown through MostrarError.
void MarcarFacturasSinTimbrar(VentanaLista &lista, MarcaFacturas &marca, const QDate &hoy);
