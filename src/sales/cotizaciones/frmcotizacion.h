#pragma once

#include "datoscotizacion.h"
#include "disenocotizacion.h"
#include "reglascotizaciones.h"

#include <QDialog>
#include <QMap>
#include <QString>

#include <array>
#include <functional>

class CajaMultilinea;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;
class Rejilla;

// The quotation and order windows, one form told its kind and mode by its
// DisenoCotizacion: "Cotizaciones  ALTAS" and "Pedidos  ALTAS" open a new
// document on the default series with its next folio; "Cotizaciones
// CAMBIOS" and "Pedidos  CAMBIOS" open the document whose key the list put in
// RegistroActual.Cotizacion or RegistroActual.Pedido, read-only where it may
// no longer change. The rules are routines of this folder; the window fills
// its widgets from them and hands its values out as a DatosCotizacion.
class FrmCotizacion : public QDialog
{
    Q_OBJECT
public:
    FrmCotizacion(VentanaCotizacion ventana, QWidget *padre = nullptr);
    ~FrmCotizacion() override;

    const DisenoCotizacion &diseno() const { return m_diseno; }

    // ---- controls, by the names the rest of the program uses
    QLineEdit *Datos(int indice) const { return m_datos.value(indice); }      // 0 to 4
    CajaMultilinea *Notas(int indice) const { return m_notas.value(indice); } // 5, 6
    QString textoDatos(int indice) const;
    void fijarDatos(int indice, const QString &texto);
    QLabel *Nombre(int indice) const { return m_nombres.value(indice); }
    QLabel *Serie = nullptr, *Status = nullptr, *Tienda = nullptr, *Msg1 = nullptr;
    QComboBox *Tipo = nullptr;
    QDateEdit *Fecha = nullptr;
    QGroupBox *Frame1 = nullptr, *Frame2 = nullptr, *Frame3 = nullptr;
    QLineEdit *Importe = nullptr, *Descuento = nullptr, *SubTotal = nullptr, *Iva = nullptr, *Total = nullptr,
              *Credito = nullptr, *Saldo = nullptr, *Utilidad = nullptr, *Costo = nullptr, *Comision = nullptr;
    QLabel *EtiquetaComision = nullptr;
    QPushButton *Guardar = nullptr, *Salir = nullptr, *AplicarDescuento = nullptr, *AplicarDescuentoEnPrecio = nullptr,
                *AplicarCotizacion = nullptr;
    Rejilla *Fg1 = nullptr;

    // The values the window holds, for the save.
    DatosCotizacion LeerDatos() const;

    // ---- routines of the window
    void NuevoDocumento();
    void CargarDocumento();
    bool PuedeGuardar() const;
    void actualizarGuardar();
    void CalcularTotales();
    bool VerificarCredito();
    const AvisoCredito &aviso() const { return m_aviso; }
    int intervalo() const { return m_aviso.intervalo(); }
    // One tick of the blinking label's timer.
    void tic();
    // Values an edit window keeps from the opening.
    double TotalOriginal = 0;
    int TiendaDocumento = 0;
    // A step of the opening failed: the document stays read-only, so that a
    // half-read document is never saved over the stored one.
    bool cargaIncompleta() const { return m_cargaIncompleta; }

    // A box is left: its cleaning, format and lookup, then its own step.
    void salirDeCaja(int indice);
    // F1 (or a double click) in a box of Datos.
    void ayudaDeCaja(int indice);

    // ---- product entry and prices
    void CapturarCodigo(const QString &codigo, int fila, double cantidad);
    void BuscarProducto(const QString &opcion);
    void ElegirPrecio();
    void aplicarDescuento();
    void aplicarDescuentoEnPrecio();

    // ---- the grid
    void EditarDescripcion();
    void RevisarPartidas(const QString &texto);
    bool teclaRejilla(int clave, Qt::KeyboardModifiers modificadores);
    void terminarEdicion(int fila, int columna);
    void menuMovimientos(const QPoint &posicionGlobal);
    // The items chosen in the menu: Copiar (slot 0), Pegar (1), Insertar
    // (3), Eliminar (4), Productos (6).
    void atenderMenuMovimientos(const std::array<bool, 9> &elegidos);
    void celdaCambiada();

    void guardar();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void construir();
    void construirRejilla();
    QLineEdit *nuevaCaja(int indice, int longitud, const QString &tag = QString());
    CajaMultilinea *nuevaNota(int indice, int longitud);
    QLabel *nuevoNombre(int indice);
    QLineEdit *nuevoTotal(const QString &nombre);
    void fijarOrdenTabulacion();
    void siguienteCelda();
    void sumarSeleccion();
    void colocarBotonDescripcion();
    bool rejillaEditable() const;
    void mostrarAviso();
    bool paso(const std::function<void()> &accion);

    const DisenoCotizacion &m_diseno;
    QMap<int, QLineEdit *> m_datos;
    QMap<int, CajaMultilinea *> m_notas;
    QMap<int, QLabel *> m_nombres;
    QTimer *m_timer = nullptr;
    AvisoCredito m_aviso;
    QToolButton *m_botonDescripcion = nullptr;
    bool m_cargaIncompleta = false;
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
