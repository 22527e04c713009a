#pragma once

#include "datosremision.h"
#include "guardadoremision.h"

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

// The delivery-note window, one form in two modes: the add window
// ("Remisiones  ALTAS") opens on the default series with its next folio and
// an editable grid; the edit window ("Remisiones  CAMBIOS") loads the note
// whose key is in RegistroActual.Remision and stays read-only where the note
// may no longer change. The rules are routines of this folder; the window
// fills its widgets from them and hands its values out as a DatosRemision.
class FrmRemision : public QDialog
{
    Q_OBJECT
public:
    enum class Modo { Alta, Cambio };
    FrmRemision(Modo modo, QWidget *padre = nullptr);
    ~FrmRemision() override;

    Modo modo() const { return m_modo; }

    // ---- controls, by the names the rest of the program uses
    QLineEdit *Datos(int indice) const { return m_datos.value(indice); }
    CajaMultilinea *Notas(int indice) const { return m_notas.value(indice); } // 5, 6, 23
    QString textoDatos(int indice) const;
    void fijarDatos(int indice, const QString &texto);
    QLabel *Nombre(int indice) const { return m_nombres.value(indice); }
    QLabel *Serie = nullptr, *Status = nullptr, *Tienda = nullptr, *Msg1 = nullptr;
    QComboBox *Tipo = nullptr;
    CampoFecha *Fecha = nullptr;
    QTabBar *TabStrip1 = nullptr;
    QList<QWidget *> Frame; // Frame[1] to Frame[3], the pages; Frame[0] null
    QGroupBox *Frame1 = nullptr, *Frame2 = nullptr, *Frame4 = nullptr;
    QLineEdit *Importe = nullptr, *Descuento = nullptr, *SubTotal = nullptr, *Iva = nullptr, *Total = nullptr,
              *Credito = nullptr, *Saldo = nullptr, *Utilidad = nullptr, *Costo = nullptr, *Comision = nullptr;
    QLabel *EtiquetaComision = nullptr;
    QPushButton *Guardar = nullptr, *Salir = nullptr, *AplicarDescuento = nullptr, *AplicarUtilidadxPartida = nullptr,
                *AplicarDescuentoEnPrecio = nullptr, *AplicarPedido = nullptr;
    Rejilla *Fg1 = nullptr;

    // The values the window holds, for the checks and the saves.
    DatosRemision LeerDatos() const;
    // The store whose stock the lines show and the save moves: the user's in
    // the add window, the note's in the edit window.
    int tiendaNota() const;

    // Guardar: the checks in their order, then the save.
    bool ValidarRemision();
    void GuardarRemision();

    // ---- routines of the window
    void CalcularTotales();
    bool VerificarLimiteCredito();
    bool PuedeGuardar() const;
    void actualizarGuardar();
    void LlenarPartida(const QString &codigo, int fila, double cantidad);
    void ChecarExistenciaPartida(int fila);
    void MostrarAyudaPartida(const QString &opcion);
    void ElegirPrecio();
    void EditarDescripcionPartida();
    void PegarPartidas(const QString &texto);
    void aplicarPedido();
    void aplicarDescuento();
    void aplicarUtilidad();
    void aplicarDescuentoEnPrecio();
    // A box is left: its cleaning, format and lookup, then its own step.
    void salirDeCaja(int indice);
    // F1 in a box of Datos.
    void ayudaDeCaja(int indice);
    void mostrarPagina(int indice);
    // The grid: the key table and the end of a cell edit.
    bool teclaRejilla(int clave, Qt::KeyboardModifiers modificadores);
    void terminarEdicion(int fila, int columna);
    void menuMovimientos(const QPoint &posicionGlobal);
    // The items chosen in the menu: Copiar (slot 0), Pegar (1), Insertar (3),
    // Eliminar (4), Productos (6).
    void atenderMenuMovimientos(const std::array<bool, 9> &elegidos);
    void celdaCambiada();
    void aplicarRechazo(const RechazoRemision &rechazo);
    // The blinking label's timer: its interval (0 none) and one tick.
    int intervalo() const { return m_intervalo; }
    void fijarIntervalo(int intervalo);
    void tic();

    // The date the edit window loaded (the month lock compares it).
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
    void IniciarRemision();
    void CargarRemision();
    void siguienteCelda();
    void sumarSeleccion();
    void colocarBotonDescripcion();
    bool rejillaEditable() const;

    Modo m_modo;
    QMap<int, QLineEdit *> m_datos;
    QMap<int, CajaMultilinea *> m_notas;
    QMap<int, QLabel *> m_nombres;
    QTimer *m_timer = nullptr;
    int m_intervalo = 0;
    QToolButton *m_botonDescripcion = nullptr;
};
