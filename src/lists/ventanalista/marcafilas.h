#pragma once

#include <QColor>
#include <QDate>
#include <QMetaObject>
#include <QObject>

#include <functional>
#include <initializer_list>
#include <optional>

class QVariant;
class Rejilla;

// The colours one row of a list takes: background and text.
struct ColoresFila
{
    QColor fondo;
    QColor texto;
};

// The two marks the lists paint a row with by its status or age: white on
// red (overdue, to be filled) and black on yellow (recent, partly filled).
inline const ColoresFila kFilaRoja{QColor(255, 0, 0), QColor(255, 255, 255)};
inline const ColoresFila kFilaAmarilla{QColor(255, 255, 0), QColor(0, 0, 0)};

// The day a row's date cell holds (a date, a date and time, or their text as
// the file kind gives it back: ISO, or "dd/MM/yyyy"), for the rules that
// colour by age. Throws ErrorVeltrano ("No coinciden los tipos") for an empty
// cell or one that reads as no date.
QDate FechaDeCelda(const QVariant &valor);

// The rule for one grid row (an index in the grid, fixed rows counted): the
// colours it takes, or none. It may throw ErrorVeltrano for a row it cannot
// read; the marking then stops.
using ReglaColorFila = std::function<std::optional<ColoresFila>(const Rejilla &grid, int fila)>;

// The marking of a bound list grid as a rule the grid's rows meet as they
// are read: the rows read so far are painted at once, and each batch read
// later as the user scrolls is painted as it arrives, so a capped list is
// never read whole to colour it. The rule ends when the grid is bound again
// (a reload, a search, a sort): only a new marking paints the new rows.
// Rows added or rewritten by the window (ActualizarFila) are not the read's
// and are never painted. Colours are only ever added, from column 1 to the
// last.
class MarcaFilas : public QObject
{
public:
    explicit MarcaFilas(Rejilla &grid, QObject *padre = nullptr);

    // Paints the rows read so far and follows the read. Throws (the rows
    // painted so far keep their colours, and the rule stops) when the rule
    // throws on a row read so far; one thrown on a later batch is shown
    // through MostrarError once that read is over.
    void aplicar(ReglaColorFila regla);
    // The same for a rule that reads the grid columns `columnas`: the marking
    // stops instead when one of them is not in the list (0 or less), and a
    // failure is shown through MostrarError.
    void aplicarConColumnas(std::initializer_list<int> columnas, ReglaColorFila regla);
    void detener();
    bool activa() const { return m_activa; }

protected:
    Rejilla &grid() const { return m_grid; }

private:
    void marcarFilas(int desde, int hasta);

    Rejilla &m_grid;
    ReglaColorFila m_regla;
    bool m_activa = false;
    QMetaObject::Connection m_insertadas;
    QMetaObject::Connection m_reinicio;
};
