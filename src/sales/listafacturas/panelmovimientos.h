#pragma once

#include "catalogs/productos/panelkardex.h"
#include "sales/listafacturas/accionesfacturas.h"

#include <QFrame>
#include <QString>

#include <functional>

class QToolButton;
class Rejilla;
class BaseDatos;
struct RegistroActual;
struct Sesion;

// The statement of the movements that lower an invoice's balance: one row
// per payment line naming the invoice (its amount applied), and one row per
// credit note naming it (the note's whole total). Two payment lines of one
// amount are two rows. The key is bound twice, once per branch.
QString SentenciaMovimientosFactura();

// The payment voucher's rows of payment `pago`, read with the key bound.
ComprobantePago LeerComprobantePago(const BaseDatos &bd, const QString &pago);

// What the panel takes of the session: the company database, and the
// records it writes while a movement is opened for reading.
struct EntornoMovimientos
{
    BaseDatos *base = nullptr;
    Sesion *sesion = nullptr;
    RegistroActual *registro = nullptr;
};

// The floating panel of an invoice's payments and credit notes over the
// invoice list (Frame2): the movements grid Fg2, copy (Image1), print
// (Image2) and close. Hidden until the list shows it; hidden, it is not
// filled.
class PanelMovimientos : public QFrame
{
    Q_OBJECT
public:
    PanelMovimientos(std::function<EntornoMovimientos()> entorno, QWidget *padre);

    Rejilla *Fg2;
    QToolButton *Image1;
    QToolButton *Image2;
    QToolButton *Cerrar;

    // Fills the grid with the movements of invoice `clave`; a failure is shown
    // and leaves the rest undone.
    void MostrarMovimientos(const QString &clave);
    // Opens the current movement's edit window for reading: the save is off
    // while it shows, and on again on every way out.
    void AbrirMovimiento();
    // The voucher of the current payment, or the preview of the current
    // credit note.
    void ImprimirMovimiento();
    void Copiar();
    // Hidden, with the grid cut to its caption row.
    void CerrarPanel();

    ArrastrePanel &arrastre() { return m_arrastre; }

protected:
    void mousePressEvent(QMouseEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;
    void dragEnterEvent(QDragEnterEvent *evento) override;
    void dropEvent(QDropEvent *evento) override;

private:
    void prepararColumnas();

    std::function<EntornoMovimientos()> m_entorno;
    ArrastrePanel m_arrastre;
};
