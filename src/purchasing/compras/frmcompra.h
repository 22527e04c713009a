#pragma once

#include "datoscompra.h"
#include "guardadocompra.h"

#include "lists/ventanadocumento/ventanadocumento.h"

class QComboBox;
class QDateEdit;

// What the purchase list hands to the add window: "ALMACEN" (goods into the
// user's store warehouse) or "GASTOS" (an expense without stock).
struct EleccionCompra
{
    QString AlmacenElegido = QStringLiteral("ALMACEN");
};
EleccionCompra &eleccionCompra();

// The editable list of purchase kinds ("Tipo") of the purchase and order
// windows: LPA, POL, MAN, ... GARANTIA.
QComboBox *nuevoTipoCompra(QWidget *padre);

// The purchase window, one form in two modes: the add window ("Compras
// ALTAS") opens on the default purchase series with its next folio and an
// editable grid; the edit window ("Compras  CAMBIOS") loads the purchase whose
// key is in RegistroActual.Compra and can be changed only while "POR PAGAR".
// A viewer (`soloLectura`, the stock history's) shows the edit window without
// Guardar. The rules are routines of this folder; the window fills its widgets
// from them and hands its values out as a DatosCompra.
class FrmCompra : public VentanaDocumento
{
    Q_OBJECT
public:
    FrmCompra(Modo modo, QWidget *padre = nullptr, bool soloLectura = false);

    // ---- controls, by the names the rest of the program uses (Datos, the
    // grid and the totals are the base's)
    QLabel *Nombre2 = nullptr, *Serie = nullptr, *Status = nullptr, *Movimiento = nullptr, *Label0 = nullptr,
           *Tienda = nullptr;
    QComboBox *Tipo = nullptr;
    QDateEdit *Fecha = nullptr;
    QPushButton *Ordenes = nullptr, *Facturas = nullptr, *Etiquetas = nullptr;

    // The supplier as loaded (edit window), whose balance a change recomputes.
    qint32 ProveedorAnterior = 0;

    DatosCompra LeerDatos() const;

    // ---- routines of the window
    void CalcularTotales() override;
    void BuscarProducto(const QString &codigo, int fila, double cantidad);
    void ElegirProducto();
    void PegarPartidas(const QString &texto) override;
    bool PuedeGuardar() const;
    bool ValidarCompra();
    void GuardarCompra();
    void salirDeCaja(int indice) override;
    void ayudaDeCaja(int indice) override;
    void terminarEdicion(int fila, int columna) override;

    // ---- imports of the add window: the open lines of one of the
    // supplier's purchase orders, and a supplier's CFD/CFDI file
    void MostrarOrdenesCompra();
    void CargarPartidasOrden(const QString &orden);
    // Facturas: the open dialog, then ImportarFacturaXml of the chosen file.
    void ElegirFacturaXml();
    // The file read and checked whole, then the grid, the invoice box and the
    // totals; a refused file is shown and changes nothing. Answers whether it
    // was imported.
    bool ImportarFacturaXml(const QString &ruta);

protected:
    bool puedeGuardarDocumento() const override { return PuedeGuardar(); }
    int longitudEdicion(int columna) const override;
    void buscarProductoDelMenu() override { ElegirProducto(); }

private:
    void construir();
    void PrepararCompra();
    void CargarCompra();
    void aplicarRechazo(const RechazoCompra &rechazo);
    bool gastos() const;

    QDate m_fechaCargada; // the stored date, for the month lock
};

// "Compras  ALTAS" and "Compras  CAMBIOS" (the latter with its read-only
// switch after the parent).
using FrmComprasA = DocumentoEnModo<FrmCompra, VentanaDocumento::Modo::Alta>;
using FrmComprasC = DocumentoEnModo<FrmCompra, VentanaDocumento::Modo::Cambio>;
