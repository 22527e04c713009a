#pragma once

#include "catalogs/productos/kardexproducto.h"
#include "common/sesion/basetemporal.h"
#include "lists/ventanalista/arrastrepanel.h"

#include <QColor>
#include <QFrame>
#include <QList>
#include <QPointF>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class Rejilla;

// What the stock-history print-out reads: the panel's work database (its
// file, held while this lives) and the warehouse shown. The product list
// fills it before it opens "PrnProductos0", whose argument is the file.
struct ImpresionKardex
{
    BaseTemporal trabajo;
    QString Almacen; // "ALMACEN1" to "ALMACEN5"
};
ImpresionKardex &KardexPendiente();

// What a build takes of the session: the company database, the slot of the
// most recent work database and the highlight colour.
struct EntornoKardex
{
    BaseDatos base;
    BaseTemporal *guardada = nullptr;
    QColor colorFoco;
};

// The floating stock-history panel over the product list (Frame2): the
// product, the warehouse list, the movements grid Fg2 newest first with the
// balance after each, the totals, copy, print and close. Each build makes a
// work database of its own and keeps it until the next build, so another
// run's work database never takes the history from the grid or the print.
class PanelKardex : public QFrame
{
    Q_OBJECT
public:
    // `codigoActual` answers the code of the list's current row, `entorno`
    // the session's part of each build.
    PanelKardex(std::function<QString()> codigoActual, std::function<EntornoKardex()> entorno, QWidget *padre);

    QLineEdit *Codigo;
    QLabel *Producto;
    QToolButton *Cerrar;
    Rejilla *Fg2;
    QLabel *Label3;
    QComboBox *Almacen;
    QLabel *Label1;
    QLabel *Entradas;
    QLabel *Label2;
    QLabel *Salidas;
    QLabel *Label5;
    QLabel *Existencias;
    QToolButton *CopiarFg2;
    QToolButton *Image1;

    // A new work database with its empty `kardex` table; false (the error
    // shown) when it cannot be made, the panel keeping what it showed.
    bool CrearTablaKardex();
    // Builds the history of the list's current product in the chosen
    // warehouse and shows it. A failing source is shown; the rows built
    // until then stay.
    void LlenarPanelKardex();
    // CrearTablaKardex and, when it succeeds, LlenarPanelKardex.
    void Construir();
    // Opens the document of Fg2's current row read-only through its viewer.
    void AbrirDocumentoKardex();
    void CerrarPanel();
    void Copiar();
    void Imprimir();

    // The warehouse number of the list (1 to 5).
    int numeroAlmacen() const;
    // The work database of the last build.
    const BaseTemporal &trabajo() const { return m_trabajo; }
    const ProductoKardex &producto() const { return m_producto; }
    ArrastrePanel &arrastre() { return m_arrastre; }

protected:
    void mousePressEvent(QMouseEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;
    void dragEnterEvent(QDragEnterEvent *evento) override;
    void dropEvent(QDropEvent *evento) override;

private:
    void mostrarMovimientos(const QList<MovimientoKardex> &filas, const QColor &colorFoco);

    std::function<QString()> m_codigoActual;
    std::function<EntornoKardex()> m_entorno;
    BaseTemporal m_trabajo;
    ProductoKardex m_producto;
    ArrastrePanel m_arrastre;
};
