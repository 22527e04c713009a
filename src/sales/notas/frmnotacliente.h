#pragma once

#include "datosnota.h"
#include "guardadonota.h"

#include <QDialog>
#include <QList>
#include <QMap>
#include <QString>

#include <array>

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

// The customer credit-note window, one form in two modes: the add window
// ("Notas de Crédito  ALTAS") opens on the default series with its next
// folio and an editable grid of 49 lines; the edit window ("Notas de Crédito
// CAMBIOS") loads the note whose key is in RegistroActual.Nota and stays
// read-only where the note may no longer change. The rules are routines of
// this folder; the window fills its widgets from them and hands its values
// out as a DatosNota.
class FrmNotaCliente
    : public QDialog
    , public SolicitudNota
{
    Q_OBJECT
public:
    enum class Modo { Alta, Cambio };
    FrmNotaCliente(Modo modo, QWidget *padre = nullptr);
    ~FrmNotaCliente() override;

    Modo modo() const { return m_modo; }

    // ---- controls, by the names the rest of the program uses
    QLineEdit *Datos(int indice) const { return m_datos.value(indice); }
    CajaMultilinea *Notas(int indice) const { return m_notas.value(indice); } // 6, 7, 8
    QString textoDatos(int indice) const;
    void fijarDatos(int indice, const QString &texto);
    QLabel *Nombre(int indice) const { return m_nombres.value(indice); }
    QLabel *Serie = nullptr, *Esquema = nullptr, *Egreso = nullptr, *Status = nullptr, *Tienda = nullptr,
           *Msg1 = nullptr, *Label7 = nullptr;
    QComboBox *FormaDePago = nullptr, *Moneda = nullptr;
    CampoFecha *Fecha = nullptr;
    QTabBar *TabStrip1 = nullptr;
    QList<QWidget *> Frame; // Frame[1] and Frame[2], the pages; Frame[0] null
    QGroupBox *Frame0 = nullptr, *Frame1 = nullptr;
    QLineEdit *Importe = nullptr, *Descuento = nullptr, *SubTotal = nullptr, *Iva = nullptr, *Total = nullptr;
    QPushButton *Guardar = nullptr, *Salir = nullptr, *Imprimir = nullptr;
    Rejilla *Fg1 = nullptr;

    DatosNota LeerDatos() const;

    // ---- the issue request and the save
    ValoresSolicitud valores() const override;
    DatosNota datos() const override { return LeerDatos(); }
    void escribirFolio(const QString &folio) override;
    void escribirTipoCambio(const QString &tipoCambio) override;
    void escribirCliente(const QString &numero, const QString &nombre) override;
    bool ValidarNotaCliente();
    void GuardarNotaCliente();

    // ---- routines of the window
    void IniciarNotaCliente();
    void LeerSerieNota();
    void ElegirSerieNota();
    void AjustarFolioNota(qint32 folio);
    void CargarNotaCliente();
    bool PuedeGuardarNota() const;
    void CalcularTotalesNota();
    void MostrarAyudaPartidaNota(const QString &tipo);
    void PegarPartidasNota(const QString &texto);
    void EditarDescripcionNota(bool encabezado);
    void salirDeCaja(int indice);
    void ayudaDeCaja(int indice);
    void elegirMoneda();
    void mostrarPagina(int indice);
    bool teclaRejilla(int clave, Qt::KeyboardModifiers modificadores);
    void terminarEdicion(int fila, int columna);
    void atenderMenuMovimientos(const std::array<bool, 9> &elegidos);
    void aplicarRechazo(const RechazoFactura &rechazo);
    int intervalo() const { return m_intervalo; }
    void fijarIntervalo(int intervalo);
    void tic();

    // The edit window's note as loaded: its customer and date.
    qint32 ClienteAnterior = 0;
    QDateTime FechaAnterior;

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
    void actualizarGuardar();
    bool rejillaEditable() const;
    void siguienteCelda();
    void menuMovimientos(const QPoint &posicionGlobal);
    // The "..." button of the description cell, kept over its cell.
    void colocarBotonDescripcion();

    Modo m_modo;
    QMap<int, QLineEdit *> m_datos;
    QMap<int, CajaMultilinea *> m_notas;
    QMap<int, QLabel *> m_nombres;
    QTimer *m_timer = nullptr;
    QToolButton *m_botonDescripcion = nullptr;
    int m_intervalo = 0;
};

// "Notas de Crédito  ALTAS": a new note.
class FrmNotasClienteA : public FrmNotaCliente
{
    Q_OBJECT
public:
    explicit FrmNotasClienteA(QWidget *padre = nullptr)
        : FrmNotaCliente(Modo::Alta, padre)
    {}
};

// "Notas de Crédito  CAMBIOS": the note of RegistroActual.Nota.
class FrmNotasClienteC : public FrmNotaCliente
{
    Q_OBJECT
public:
    explicit FrmNotasClienteC(QWidget *padre = nullptr)
        : FrmNotaCliente(Modo::Cambio, padre)
    {}
};

// A stored note shown without Guardar, for the stock history.
void VerNotaClienteSoloLectura(const QString &clave);
