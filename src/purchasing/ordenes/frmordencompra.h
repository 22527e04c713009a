#pragma once

#include "datosorden.h"
#include "guardadoorden.h"

#include "lists/ventanadocumento/ventanadocumento.h"

class QComboBox;
class QDateEdit;

// The purchase-order window, one form in two modes: the add window ("Ordenes
// de Compra  ALTAS") opens on the default order series with its next folio
// and an editable grid; the edit window ("Ordenes de Compra  CAMBIOS") loads
// the order whose key is in RegistroActual.Orden and can be changed only
// while "POR SURTIR" or "BACKORDER". The rules are routines of this folder;
// the window fills its widgets from them and hands its values out as a
// DatosOrden.
class FrmOrdenCompra : public VentanaDocumento
{
    Q_OBJECT
public:
    FrmOrdenCompra(Modo modo, QWidget *padre = nullptr);

    // ---- controls, by the names the rest of the program uses (Datos, the
    // grid and the totals are the base's)
    QLabel *Nombre2 = nullptr, *Serie = nullptr, *Status = nullptr;
    QComboBox *Tipo = nullptr;
    QDateEdit *Fecha = nullptr;

    DatosOrden LeerDatos() const;

    // ---- routines of the window
    void PrepararAlta();
    void CargarOrden();
    void CalcularTotales() override;
    void BuscarProducto(const QString &codigo, int fila, double cantidad);
    void ElegirProducto();
    void PegarPartidas(const QString &texto) override;
    bool PuedeGuardar() const;
    bool ValidarOrden();
    void GuardarOrden();
    void salirDeCaja(int indice) override;
    void ayudaDeCaja(int indice) override;
    void terminarEdicion(int fila, int columna) override;

protected:
    bool puedeGuardarDocumento() const override { return PuedeGuardar(); }
    int longitudEdicion(int columna) const override;
    void buscarProductoDelMenu() override { ElegirProducto(); }

private:
    void construir();
    void aplicarRechazo(const RechazoOrden &rechazo);

    QDate m_fechaCargada; // the stored date, for the month lock
};

using FrmOrdenesCompraA = DocumentoEnModo<FrmOrdenCompra, VentanaDocumento::Modo::Alta>;
using FrmOrdenesCompraC = DocumentoEnModo<FrmOrdenCompra, VentanaDocumento::Modo::Cambio>;
