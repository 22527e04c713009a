#pragma once

#include <QDialog>

class CajaMultilinea;
class QLabel;
class QPushButton;

// What the reason and description dialogs share: a modal dialog named
// `nombre` with the caption `titulo` and no help button, whose one text box
// goes over "&Aceptar" and "&Cancelar" (Cancelar rejects, Esc in the box goes
// to it), Tab running box, Aceptar, Cancelar; Esc anywhere else goes back to
// the box and never closes the dialog.
class DialogoCaja : public QDialog
{
    Q_OBJECT
public:
    QPushButton *Aceptar;
    QPushButton *Cancelar;

protected:
    DialogoCaja(const QString &nombre, const QString &titulo, QWidget *padre);

    // Lays out the box with `arriba` over it and `izquierda` at the left of
    // the buttons (either may be null).
    void colocarCaja(CajaMultilinea *caja, QLabel *arriba, QLabel *izquierda);

    void keyPressEvent(QKeyEvent *evento) override;

private:
    CajaMultilinea *m_caja = nullptr;
};
