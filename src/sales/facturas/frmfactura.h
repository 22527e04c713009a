#pragma once

#include "datosfactura.h"
#include "guardadofactura.h"

#include <QDialog>
#include <QList>
#include <QMap>
#include <QString>

#include <array>
#include <utility>

class CajaMultilinea;
class CampoFecha;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTimer;
class QToolButton;
class Rejilla;

// The invoice window, one form in two modes: the add window ("Facturas
// ALTAS") opens on the default series with its next folio and an editable
// grid; the edit window ("Facturas  CAMBIOS") loads the invoice whose key is
// in RegistroActual.Factura and stays read-only where the invoice may no
// longer change. The rules are routines of this folder; the window fills its
// widgets from them and hands its values out as a DatosFactura.
class FrmFactura
    : public QDialog
    , public SolicitudFactura
{
    Q_OBJECT
public:
    enum class Modo { Alta, Cambio };
    FrmFactura(Modo modo, QWidget *padre = nullptr);
    ~FrmFactura() override;

    Modo modo() const { return m_modo; }

    // ---- controls, by the names the rest of the program uses
    QLineEdit *Datos(int indice) const { return m_datos.value(indice); }
    CajaMultilinea *Notas(int indice) const { return m_notas.value(indice); } // 6, 7, 8, 23
    QString textoDatos(int indice) const;
    void fijarDatos(int indice, const QString &texto);
    QLabel *Nombre(int indice) const { return m_nombres.value(indice); }
    QLabel *Serie = nullptr, *Esquema = nullptr, *Ingreso = nullptr, *Status = nullptr, *Depto = nullptr,
           *Tienda = nullptr, *Msg1 = nullptr;
    QComboBox *Tipo = nullptr, *FormaDePago = nullptr, *Moneda = nullptr;
    CampoFecha *Fecha = nullptr;
    QTabBar *TabStrip1 = nullptr;
    QList<QWidget *> Frame; // Frame[1] to Frame[3], the pages; Frame[0] null
    QGroupBox *Frame0 = nullptr, *Frame1 = nullptr, *Frame2 = nullptr, *Frame3 = nullptr, *Frame4 = nullptr;
    QLineEdit *Importe = nullptr, *Descuento = nullptr, *SubTotal = nullptr, *Iva = nullptr, *Total = nullptr,
              *Credito = nullptr, *Saldo = nullptr, *Utilidad = nullptr, *Costo = nullptr, *Comision = nullptr;
    QPushButton *Guardar = nullptr, *Salir = nullptr, *Puntos = nullptr, *Remisiones = nullptr, *Addenda = nullptr;
    QLabel *Label7 = nullptr; // "Pesos"
    Rejilla *Fg1 = nullptr;

    // The values the window holds, for the saves and the issue request.
    DatosFactura LeerDatos() const;

    // ---- the issue request and the save
    ValoresSolicitud valores() const override;
    DatosFactura datos() const override { return LeerDatos(); }
    void escribirFolio(const QString &folio) override;
    void escribirTipoCambio(const QString &tipoCambio) override;
    void escribirCliente(const QString &numero, const QString &nombre) override;
    // Guardar: the checks in their order, then the save with the issue.
    bool ValidarFactura();
    void GuardarFactura();
    // Leaving the folio box of the add window: the folio within the range of
    // the series, else its first folio.
    void AjustarFolioAlRango(qint32 folio);

    // ---- routines of the window
    void CalcularTotales();
    bool VerificarCredito();
    void MostrarRetenciones();
    void ElegirSerieFactura();
    void AsignarProducto(const QString &codigo, int fila, double cantidad);
    void ElegirProducto(const QString &opcion);
    void EditarDescripcion(bool encabezado);
    void PegarPartidas(const QString &texto);
    bool PuedeGuardar() const;
    void actualizarGuardar();
    // A box is left: its cleaning, format and lookup, then its own step.
    void salirDeCaja(int indice);
    // F1 in a box of Datos.
    void ayudaDeCaja(int indice);
    void preguntarRetencion(int indice);
    void elegirMoneda();
    void mostrarPagina(int indice);
    void elegirTallas();
    void abrirRemisiones();
    void abrirAddenda();
    // The grid: the key table and the end of a cell edit.
    bool teclaRejilla(int clave, Qt::KeyboardModifiers modificadores);
    void terminarEdicion(int fila, int columna);
    void menuMovimientos(const QPoint &posicionGlobal);
    // The items chosen in the menu, in their order: Copiar (slot 0), Pegar
    // (1), Insertar (3), Eliminar (4), Productos (6).
    void atenderMenuMovimientos(const std::array<bool, 9> &elegidos);
    void celdaCambiada();
    void aplicarRechazo(const RechazoFactura &rechazo);
    // The blinking label's timer: its interval (0 none) and one tick.
    int intervalo() const { return m_intervalo; }
    void fijarIntervalo(int intervalo);
    void tic();

    // Values the edit window keeps from the load.
    qint32 ClienteAnterior = 0;
    double TotalAnterior = 0;
    QDateTime FechaAnterior;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void construir();
    void construirPaginas(QWidget *arriba);
    void construirRejilla();
    QLineEdit *nuevaCaja(int indice, int longitud, const QString &tag = QString());
    CajaMultilinea *nuevaNota(int indice, int longitud);
    QLabel *nuevoNombre(int indice);
    QLineEdit *nuevoTotal(const QString &nombre);
    QGroupBox *marcoDeCifras(const QString &nombre, const QList<std::pair<QString, QLineEdit *>> &cifras);
    void fijarOrdenTabulacion();
    void IniciarFactura();
    void CargarFactura();
    void LeerSerieFactura();
    void siguienteCelda();
    void sumarSeleccion();
    void colocarBotonDescripcion();
    bool rejillaEditable() const;
    bool libre() const;

    Modo m_modo;
    QMap<int, QLineEdit *> m_datos;
    QMap<int, CajaMultilinea *> m_notas;
    QMap<int, QLabel *> m_nombres;
    QTimer *m_timer = nullptr;
    int m_intervalo = 0;
    QToolButton *m_botonDescripcion = nullptr;
};
