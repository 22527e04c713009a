#pragma once

#include "datoscotizacion.h"
#include "disenocotizacion.h"
#include "reglascotizaciones.h"

#include "lists/ventanadocumento/ventanadocumento.h"

#include <QString>

class QComboBox;
class QDateEdit;
class QTimer;
struct RechazoCotizacion;

// The quotation and order windows, one form told its kind and mode by its
// DisenoCotizacion: "Cotizaciones  ALTAS" and "Pedidos  ALTAS" open a new
// document on the default series with its next folio; "Cotizaciones
// CAMBIOS" and "Pedidos  CAMBIOS" open the document whose key the list put in
// RegistroActual.Cotizacion or RegistroActual.Pedido, read-only where it may
// no longer change. The rules are routines of this folder; the window fills
// its widgets from them and hands its values out as a DatosCotizacion.
class FrmCotizacion : public VentanaDocumento
{
    Q_OBJECT
public:
    FrmCotizacion(VentanaCotizacion ventana, QWidget *padre = nullptr);

    const DisenoCotizacion &diseno() const { return m_diseno; }

    // ---- controls, by the names the rest of the program uses (Datos 0 to 4,
    // Notas 5 and 6, Nombre, the grid and the totals are the base's)
    QLabel *Serie = nullptr, *Status = nullptr, *Tienda = nullptr, *Msg1 = nullptr;
    QComboBox *Tipo = nullptr;
    QDateEdit *Fecha = nullptr;
    QGroupBox *Frame2 = nullptr, *Frame3 = nullptr;
    QLineEdit *Credito = nullptr, *Saldo = nullptr, *Utilidad = nullptr, *Costo = nullptr, *Comision = nullptr;
    QLabel *EtiquetaComision = nullptr;
    QPushButton *AplicarDescuento = nullptr, *AplicarDescuentoEnPrecio = nullptr, *AplicarCotizacion = nullptr;

    // The values the window holds, for the save.
    DatosCotizacion LeerDatos() const;

    // ---- routines of the window
    void NuevoDocumento();
    void CargarDocumento();
    bool PuedeGuardar() const;
    void actualizarGuardar() override;
    void CalcularTotales() override;
    bool VerificarCredito();
    const AvisoCredito &aviso() const { return m_aviso; }
    int intervalo() const { return m_aviso.intervalo(); }
    // One tick of the blinking label's timer.
    void tic();
    // Values an edit window keeps from the opening.
    double TotalOriginal = 0;
    int TiendaDocumento = 0;

    void salirDeCaja(int indice) override;
    // F1 (or a double click) in a box of Datos.
    void ayudaDeCaja(int indice) override;

    // ---- product entry and prices
    void CapturarCodigo(const QString &codigo, int fila, double cantidad);
    void BuscarProducto(const QString &opcion);
    void ElegirPrecio();
    void aplicarDescuento();
    void aplicarDescuentoEnPrecio();

    // ---- the grid
    void RevisarPartidas(const QString &texto);
    void PegarPartidas(const QString &texto) override { RevisarPartidas(texto); }
    bool teclaRejilla(int clave, Qt::KeyboardModifiers modificadores) override;
    void terminarEdicion(int fila, int columna) override;

    void guardar();
    // The checks of a save in this window's order; each refusal has shown
    // its message and placed the focus when it answers false.
    bool ValidarDocumento();
    // The save behind Guardar: the checks, the add or edit save in one unit
    // of work, the list's row, and the window closes; a failure is shown
    // after the rollback and the window keeps what was typed.
    void GuardarDocumento();
    // "&Cotizaciones >>" of a new order: the customer's active quotations
    // offered, the chosen one's lines copied from the current row down.
    void aplicarCotizacion();
    void ImportarCotizacion(const QString &cotizacion);

protected:
    int longitudEdicion(int columna) const override;
    void sumarSeleccion() override;
    void buscarProductoDelMenu() override { BuscarProducto(QStringLiteral("P")); }
    // A double click is a lookup only.
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    bool dobleClicEnCaja(int indice) override;

private:
    void construir();
    void fijarOrdenTabulacion();
    void mostrarAviso();
    void aplicarRechazo(const RechazoCotizacion &rechazo);

    const DisenoCotizacion &m_diseno;
    QTimer *m_timer = nullptr;
    AvisoCredito m_aviso;
    QDate m_fechaCargada; // the stored date as the opening read it
};

// The four windows by their names.
class FrmCotizacionesA : public FrmCotizacion
{
    Q_OBJECT
public:
    explicit FrmCotizacionesA(QWidget *padre = nullptr)
        : FrmCotizacion(VentanaCotizacion::CotizacionesA, padre)
    {}
};

class FrmCotizacionesC : public FrmCotizacion
{
    Q_OBJECT
public:
    explicit FrmCotizacionesC(QWidget *padre = nullptr)
        : FrmCotizacion(VentanaCotizacion::CotizacionesC, padre)
    {}
};

class FrmPedidosA : public FrmCotizacion
{
    Q_OBJECT
public:
    explicit FrmPedidosA(QWidget *padre = nullptr)
        : FrmCotizacion(VentanaCotizacion::PedidosA, padre)
    {}
};

class FrmPedidosC : public FrmCotizacion
{
    Q_OBJECT
public:
    explicit FrmPedidosC(QWidget *padre = nullptr)
        : FrmCotizacion(VentanaCotizacion::PedidosC, padre)
    {}
};
