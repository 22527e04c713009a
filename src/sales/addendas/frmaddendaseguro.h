#pragma once

#include "sales/addendas/addendasseguros.h"

#include <QDialog>
#include <QMap>

class QLineEdit;
class QPushButton;
class QTabBar;
class QVBoxLayout;

// What the insurers' capture windows (Quálitas, Inbursa) share: the boxes by
// their Datos index with their casing, cleaning and keys, the tab strip, the
// buttons Guardar and Salir, a refusal shown on its page and box, and the
// save that closes the window.
class FrmAddendaSeguro : public QDialog
{
    Q_OBJECT
public:
    QLineEdit *Datos(int indice) const { return m_datos.value(indice); }
    QTabBar *TabStrip1 = nullptr;
    QPushButton *Guardar = nullptr, *Salir = nullptr;

    // The boxes' texts as the checks and the save take them.
    DatosAddendaSeguro LeerCajas() const;
    // Guardar: the checks, then the save; the window closes once saved.
    void GuardarAddenda();

protected:
    explicit FrmAddendaSeguro(QWidget *padre);

    // The window's name and title, and its column of a fixed size.
    QVBoxLayout *columnaDeVentana(const QString &nombre, const QString &titulo);
    // A box of the window: its typing limit, alignment and hint; e-mail-like
    // boxes are always lower-cased, the others upper-cased under the
    // company setting; a number format tag ("1", "2") or none.
    QLineEdit *nuevaCaja(QWidget *pagina, int indice, int limite, Qt::Alignment alineacion,
                         const QString &ayuda = QString(), bool minusculas = false, const QString &tag = QString());
    // The boxes filled from `d`; a stored value longer than the typing
    // limit is shown whole.
    void mostrarCajas(const DatosAddendaSeguro &d);
    // A refusal: its page shown first, the warning, the focus on its box.
    bool aceptarRechazo(const std::optional<RechazoAddenda> &rechazo);
    // The page of the tab strip's position (1 on) shown and enabled, the
    // others hidden and disabled.
    virtual void mostrarPagina(int pagina) { Q_UNUSED(pagina); }

    virtual std::optional<RechazoAddenda> validar(const DatosAddendaSeguro &d) const = 0;
    virtual void guardar(const DatosAddendaSeguro &d) const = 0;
    virtual void completarDatos(DatosAddendaSeguro &d) const { Q_UNUSED(d); }

    void keyPressEvent(QKeyEvent *evento) override;
    // The buttons' row at the bottom.
    QWidget *botones(QWidget *padre);

private:
    QMap<int, QLineEdit *> m_datos;
};
