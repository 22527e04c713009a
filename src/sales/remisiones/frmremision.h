#pragma once

#include "datosremision.h"
#include "guardadoremision.h"

#include "sales/facturas/ventanaventa.h"

#include <QDateTime>
#include <QString>

class CampoFecha;
class QComboBox;

// The delivery-note window, one form in two modes: the add window
// ("Remisiones  ALTAS") opens on the default series with its next folio and
// an editable grid; the edit window ("Remisiones  CAMBIOS") loads the note
// whose key is in RegistroActual.Remision and stays read-only where the note
// may no longer change. The rules are routines of this folder; the window
// fills its widgets from them and hands its values out as a DatosRemision.
class FrmRemision : public VentanaVenta
{
    Q_OBJECT
public:
    FrmRemision(Modo modo, QWidget *padre = nullptr);

    // ---- controls, by the names the rest of the program uses (Datos, Notas
    // 5, 6, 23, Nombre, the grid, the totals, Msg1 and the customer's
    // figures in Frame4 are the bases')
    QLabel *Serie = nullptr, *Status = nullptr, *Tienda = nullptr;
    QComboBox *Tipo = nullptr;
    CampoFecha *Fecha = nullptr;
    QGroupBox *Frame2 = nullptr;
    QLabel *EtiquetaComision = nullptr;
    QPushButton *AplicarDescuento = nullptr, *AplicarUtilidadxPartida = nullptr, *AplicarDescuentoEnPrecio = nullptr,
                *AplicarPedido = nullptr;

    // The values the window holds, for the checks and the saves.
    DatosRemision LeerDatos() const;
    // The store whose stock the lines show and the save moves: the user's in
    // the add window, the note's in the edit window.
    int tiendaNota() const;

    // Guardar: the checks in their order, then the save.
    bool ValidarRemision();
    void GuardarRemision();

    // ---- routines of the window
    void CalcularTotales() override;
    bool PuedeGuardar() const;
    void actualizarGuardar() override;
    void LlenarPartida(const QString &codigo, int fila, double cantidad);
    void ChecarExistenciaPartida(int fila);
    void MostrarAyudaPartida(const QString &opcion);
    void ElegirPrecio();
    void PegarPartidas(const QString &texto) override;
    void aplicarPedido();
    void aplicarDescuento();
    void aplicarUtilidad();
    void aplicarDescuentoEnPrecio();
    void salirDeCaja(int indice) override;
    void ayudaDeCaja(int indice) override;
    bool teclaRejilla(int clave, Qt::KeyboardModifiers modificadores) override;
    void terminarEdicion(int fila, int columna) override;
    void aplicarRechazo(const RechazoRemision &rechazo);

    // The date the edit window loaded (the month lock compares it).
    QDateTime FechaAnterior;

protected:
    int longitudEdicion(int columna) const override;
    void buscarProductoDelMenu() override { MostrarAyudaPartida(QStringLiteral("P")); }
    bool teclaEnCaja(int indice, QKeyEvent &tecla) override;
    bool dobleClicEnCaja(int indice) override;

private:
    void construir();
    void construirPaginas(QWidget *arriba);
    void fijarOrdenTabulacion();
    void IniciarRemision();
    void CargarRemision();
};
