#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class FrmProductos;

// "Cambiar Código": asks for the change of a product's code. The current
// code comes from the product list's current row as stored (so a code with
// an apostrophe can still be renamed); the new code is cleaned as any box.
// "Cambiar" checks the request (ValidarCambioCodigo), stores it in the
// company row and hands it to the code change run ("MDIInicioCambiar");
// after a finished run the list's row shows the new code. A refusal writes
// nothing and leaves the window open with both codes.
class FrmProductosG : public QDialog
{
    Q_OBJECT
public:
    // `padre` is the product list the window was opened from.
    explicit FrmProductosG(QWidget *padre = nullptr);

    QLineEdit *Datos(int indice) const { return indice == 0 ? m_actual : m_nuevo; }
    QPushButton *Aceptar;
    QPushButton *Salir;

    // The checks before the request is stored, in order; false after the
    // message of the first that fails. Errors travel as ErrorVeltrano.
    bool ValidarCambioCodigo();
    // The click of "Cambiar".
    void Cambiar();

private:
    void actualizarAceptar();

    FrmProductos *m_lista;
    QLineEdit *m_actual;
    QLineEdit *m_nuevo;
};
