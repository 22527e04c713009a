#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class VentanaLista;

// The product price window ("Productos  PRECIOS"), opened by the product list
// in its price mode: the net price, VAT rate, cost and price without VAT of
// one product, with the profit and VAT amount beside them. It writes those
// four columns of the product's row and refreshes the list's row; the level
// prices and margins are never touched. It applies the edit window's module
// right and the list's change password, and its cost box is locked unless
// the user may change costs or is an administrator.
class FrmProductosP : public QDialog
{
    Q_OBJECT
public:
    explicit FrmProductosP(QWidget *padre = nullptr);
    ~FrmProductosP() override;

    QLineEdit *Datos(int indice) const { return m_datos[indice]; }
    QPushButton *Guardar;
    QPushButton *Salir;

    // The price without VAT, profit and VAT amount from the net price (with a
    // net price of 0, the Venta shown stays).
    void RecalcularPrecios();
    // Leaving the Venta box: with a net price of 0 the net price follows it;
    // otherwise the Venta goes back to the one the net price gives.
    void PrecioDesdeVenta();
    // The save behind Guardar; answers whether the row was written.
    bool GuardarPrecios();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void CargarRegistro();
    void formatear();

    QLineEdit *m_datos[6];
    QString m_codigo;
    VentanaLista *m_lista = nullptr;
};
