#pragma once

#include "sales/addendas/frmaddendaseguro.h"

#include <QList>

class QComboBox;
class QLabel;

// "Datos Addenda Quálitas": the policy, vehicle, contact and office data
// that the insurer Quálitas asks with the invoice in RegistroActual.Factura.
// A first capture proposes the supplier's data of the latest one and the
// vehicle of the work order in RegistroActual.Orden.
class FrmAddendaQualitas : public FrmAddendaSeguro
{
    Q_OBJECT
public:
    explicit FrmAddendaQualitas(QWidget *padre = nullptr);

    QComboBox *Combo1 = nullptr, *Combo2 = nullptr;
    QLabel *Label1 = nullptr, *Image1 = nullptr;
    QList<QWidget *> Frame; // Frame[1] to Frame[4], the pages; Frame[0] null

    void CargarAddendaQualitas();
    void mostrarPagina(int pagina) override;

protected:
    std::optional<RechazoAddenda> validar(const DatosAddendaSeguro &d) const override;
    void guardar(const DatosAddendaSeguro &d) const override;
    void completarDatos(DatosAddendaSeguro &d) const override;

private:
    void mostrar(const DatosAddendaSeguro &d);
};
