#pragma once

#include <QDate>
#include <QDialog>

class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class Rejilla;

// "Compras  ETIQUETAS": bar-code labels for one product of a purchase, one
// label per filled "Metros" row, each a print job of its own. It opens on the
// code, description and date of the purchase line current in the edit window;
// nothing is stored.
class FrmComprasE : public QDialog
{
    Q_OBJECT
public:
    FrmComprasE(const QString &codigo, const QString &producto, const QDate &fecha, QWidget *padre = nullptr);

    QFrame *Frame1 = nullptr;
    QLineEdit *Codigo = nullptr;
    QLabel *Producto = nullptr;
    QDateEdit *Fecha = nullptr;
    Rejilla *Fg1 = nullptr;
    QPushButton *Aceptar = nullptr, *Cancelar = nullptr;

    // The filled rows' quantities in order, as they print ("0.00").
    QStringList Cantidades() const;
    // Prints the labels and closes; a refusal or a failing print is shown
    // and the window stays as it was.
    void Imprimir();

private:
    void siguienteCelda();
};

// The labels window over the purchase edit window `padre`: its grid's current
// line and its date.
QDialog *AbrirEtiquetasCompra(QWidget *padre);
