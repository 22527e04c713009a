#pragma once

#include "platform/ui/dialogos.h"
#include "pos/cobro/reglascobro.h"

#include <QMap>

#include <optional>

class FrmTpv;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// What the three payment dialogs of a sale ("Punto de Venta  GUARDAR")
// share: the kind box Datos(0) beside the offered kinds Como, the boxes of
// the control array Datos in tab order, the buttons Guardar and Salir, the
// keys (Enter and Down forward, Up back, Esc to Salir and from the buttons
// back to the kind box) and the kind step, which gives the calling sale
// screen the series of the kind chosen and its next key. A dialog talks back
// through the exchange record VentaTpv; Salir and the close box leave it
// unconfirmed.
class FrmTpvGuardar : public DialogoSinEscape
{
    Q_OBJECT
public:
    QLineEdit *Datos(int indice) const { return m_datos.value(indice); }
    QLabel *Como = nullptr;
    QPushButton *Guardar = nullptr;
    QPushButton *Salir = nullptr;

    // The calling sale screen.
    FrmTpv &llamador() const { return m_llamador; }
    // Guardar: the dialog's checks in order, and on success its values into
    // VentaTpv, confirmed, and the dialog closed.
    virtual void guardar() = 0;

protected:
    FrmTpvGuardar(FrmTpv &llamador, const QString &nombre, QWidget *padre);

    // A box of the array on its own row: its caption, the box and, to its
    // right, `extra` (a name label, a unit). `largo` 0: no limit.
    QLineEdit *nuevaCaja(int indice, const QString &titulo, int largo, const QString &tag = QString(),
                         QWidget *extra = nullptr);
    // The sale not confirmed yet, the buttons' row, the tab order of the
    // boxes by index, the focus on the kind box; the subclass calls it once
    // its boxes are made.
    void terminar();
    // A refusal of a check: its warning box, the focus in its box. Answers
    // whether there was one.
    bool rechazar(const std::optional<RechazoCobro> &rechazo);
    // A box's leave treatment run by the dialog itself (cleaned, formatted,
    // its catalog name looked up).
    void desenfocar(int indice);
    // The kind name of the kind box's letter (accepted dialogs only).
    QString tipoElegido() const;
    // The end of a save that passed its checks: the chosen kind into the
    // sale, the sale confirmed, the window accepted.
    void confirmar();

    // A box of the array lost the focus (after its own leave treatment).
    virtual void alSalirDeCaja(int indice);
    // A double click on a box of the array.
    virtual void dobleClic(int indice);

    bool eventFilter(QObject *objeto, QEvent *evento) override;

    QGridLayout *m_cajas = nullptr;
    QVBoxLayout *m_capa = nullptr;

private:
    void pasoDeTipo();

    FrmTpv &m_llamador;
    QMap<int, QLineEdit *> m_datos;
};
