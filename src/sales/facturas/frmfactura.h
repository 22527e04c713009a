#pragma once

#include "datosfactura.h"
#include "guardadofactura.h"

#include "ventanaventa.h"

#include <QDateTime>
#include <QList>
#include <QString>

class CampoFecha;
class QComboBox;

// The invoice window, one form in two modes: the add window ("Facturas
// ALTAS") opens on the default series with its next folio and an editable
// grid; the edit window ("Facturas  CAMBIOS") loads the invoice whose key is
// in RegistroActual.Factura and stays read-only where the invoice may no
// longer change. The rules are routines of this folder; the window fills its
// widgets from them and hands its values out as a DatosFactura.
class FrmFactura
    : public VentanaVenta
    , public SolicitudEnCajas<FrmFactura, SolicitudFactura>
{
    Q_OBJECT
public:
    FrmFactura(Modo modo, QWidget *padre = nullptr);

    // ---- controls, by the names the rest of the program uses (Datos, Notas
    // 6, 7, 8, 23, Nombre, the grid, the totals, Msg1, Moneda, Label7,
    // Frame0 and the customer's figures in Frame4 are the bases')
    QLabel *Serie = nullptr, *Esquema = nullptr, *Ingreso = nullptr, *Status = nullptr, *Depto = nullptr,
           *Tienda = nullptr;
    QComboBox *Tipo = nullptr;
    CampoFecha *Fecha = nullptr;
    QGroupBox *Frame2 = nullptr, *Frame3 = nullptr;
    QPushButton *Puntos = nullptr, *Remisiones = nullptr, *Addenda = nullptr;

    // The values the window holds, for the saves and the issue request.
    DatosFactura LeerDatos() const;

    // ---- the issue request and the save
    ValoresSolicitud valores() const override;
    DatosFactura datos() const override { return LeerDatos(); }
    // Guardar: the checks in their order, then the save with the issue.
    bool ValidarFactura();
    void GuardarFactura();
    // Leaving the folio box of the add window: the folio within the range of
    // the series, else its first folio.
    void AjustarFolioAlRango(qint32 folio);

    // ---- routines of the window
    void CalcularTotales() override;
    void MostrarRetenciones();
    void ElegirSerieFactura();
    void AsignarProducto(const QString &codigo, int fila, double cantidad);
    void ElegirProducto(const QString &opcion);
    void EditarDescripcion(bool encabezado);
    void PegarPartidas(const QString &texto) override;
    bool PuedeGuardar() const;
    void actualizarGuardar() override;
    void salirDeCaja(int indice) override;
    void ayudaDeCaja(int indice) override;
    void preguntarRetencion(int indice);
    void elegirMoneda();
    void elegirTallas();
    void abrirRemisiones();
    void abrirAddenda();
    bool teclaRejilla(int clave, Qt::KeyboardModifiers modificadores) override;
    void terminarEdicion(int fila, int columna) override;

    // Values the edit window keeps from the load.
    qint32 ClienteAnterior = 0;
    double TotalAnterior = 0;
    QDateTime FechaAnterior;

protected:
    int longitudEdicion(int columna) const override;
    bool finDeRenglon(int columna) const override;
    void buscarProductoDelMenu() override { ElegirProducto(QStringLiteral("P")); }
    bool teclaEnCaja(int indice, QKeyEvent &tecla) override;

private:
    void construir();
    void construirPaginas(QWidget *arriba);
    void fijarOrdenTabulacion();
    void IniciarFactura();
    void CargarFactura();
    void LeerSerieFactura();
    bool libre() const;
};
