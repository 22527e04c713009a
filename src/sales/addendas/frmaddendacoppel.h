#pragma once

#include "sales/addendas/guardadoaddendacoppel.h"

#include <QDialog>
#include <QMap>

class FrmFactura;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class Rejilla;

// "Datos Addenda Coppel": the addenda that Coppel asks of the invoice in
// RegistroActual.Factura, opened by the invoice edit window whose amounts
// and date it stores with it. Guardar checks the header, saves both tables
// and puts the addenda into the invoice's XML file.
class FrmAddendaCoppel : public QDialog
{
    Q_OBJECT
public:
    explicit FrmAddendaCoppel(FrmFactura *factura, QWidget *padre = nullptr);

    QLineEdit *Datos(int indice) const { return m_datos.value(indice); }
    QLabel *Label(int indice) const { return m_etiquetas.value(indice); }
    QDateEdit *FechaPedido = nullptr;
    Rejilla *Fg1 = nullptr;
    QPushButton *Guardar = nullptr, *Salir = nullptr;

    void CargarAddendaCoppel();
    // The window's values as the save takes them.
    DatosAddendaCoppel LeerDatos() const;
    bool ValidarAddendaCoppel();
    void GuardarAddendaCoppel();
    // The grid's key table; true when the key was used.
    bool teclaRejilla(int clave, Qt::KeyboardModifiers modificadores);
    void terminarEdicion(int fila, int columna);
    void siguienteCelda();

protected:
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void construirRejilla();
    void fijarCaja(int indice, const QString &texto);

    FrmFactura *m_factura;
    QMap<int, QLineEdit *> m_datos;
    QMap<int, QLabel *> m_etiquetas;
};
