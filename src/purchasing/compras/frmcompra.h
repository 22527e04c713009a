#pragma once

#include "datoscompra.h"
#include "guardadocompra.h"

#include <QDialog>
#include <QMap>

#include <array>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class Rejilla;

// What the purchase list hands to the add window: "ALMACEN" (goods into the
// user's store warehouse) or "GASTOS" (an expense without stock).
struct EleccionCompra
{
    QString AlmacenElegido = QStringLiteral("ALMACEN");
};
EleccionCompra &eleccionCompra();

// The purchase window, one form in two modes: the add window ("Compras
// ALTAS") opens on the default purchase series with its next folio and an
// editable grid; the edit window ("Compras  CAMBIOS") loads the purchase whose
// key is in RegistroActual.Compra and can be changed only while "POR PAGAR".
// A viewer (`soloLectura`, the stock history's) shows the edit window without
// Guardar. The rules are routines of this folder; the window fills its widgets
// from them and hands its values out as a DatosCompra.
class FrmCompra : public QDialog
{
    Q_OBJECT
public:
    enum class Modo { Alta, Cambio };
    FrmCompra(Modo modo, QWidget *padre = nullptr, bool soloLectura = false);
    ~FrmCompra() override;

    Modo modo() const { return m_modo; }

    // ---- controls, by the names the rest of the program uses
    QLineEdit *Datos(int indice) const { return m_datos.value(indice); }
    QLabel *Nombre2 = nullptr, *Serie = nullptr, *Status = nullptr, *Movimiento = nullptr, *Label0 = nullptr,
           *Tienda = nullptr;
    QComboBox *Tipo = nullptr;
    QDateEdit *Fecha = nullptr;
    QGroupBox *Frame1 = nullptr;
    QLineEdit *Importe = nullptr, *Descuento = nullptr, *SubTotal = nullptr, *Iva = nullptr, *Total = nullptr;
    QPushButton *Guardar = nullptr, *Salir = nullptr, *Ordenes = nullptr, *Facturas = nullptr, *Etiquetas = nullptr;
    Rejilla *Fg1 = nullptr;

    // The supplier as loaded (edit window), whose balance a change recomputes.
    qint32 ProveedorAnterior = 0;

    DatosCompra LeerDatos() const;

    // ---- routines of the window
    void CalcularTotales();
    void BuscarProducto(const QString &codigo, int fila, double cantidad);
    void ElegirProducto();
    void EditarDescripcion();
    void PegarPartidas(const QString &texto);
    bool PuedeGuardar() const;
    bool ValidarCompra();
    void GuardarCompra();
    void actualizarGuardar();
    void salirDeCaja(int indice);
    void ayudaDeCaja(int indice);
    bool teclaRejilla(int clave, Qt::KeyboardModifiers modificadores);
    void terminarEdicion(int fila, int columna);
    void menuMovimientos(const QPoint &posicionGlobal);
    void atenderMenuMovimientos(const std::array<bool, 9> &elegidos);
    void celdaCambiada();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void construir();
    void construirRejilla();
    QLineEdit *nuevaCaja(int indice, int longitud, const QString &tag = QString());
    QLineEdit *nuevoTotal(const QString &nombre);
    void PrepararCompra();
    void CargarCompra();
    void siguienteCelda();
    void colocarBotonDescripcion();
    void aplicarRechazo(const RechazoCompra &rechazo);
    bool rejillaEditable() const;
    bool gastos() const;

    Modo m_modo;
    bool m_soloLectura;
    QMap<int, QLineEdit *> m_datos;
    QToolButton *m_botonDescripcion = nullptr;
    QDate m_fechaCargada; // the stored date, for the month lock
};

// "Compras  ALTAS" and "Compras  CAMBIOS".
class FrmComprasA : public FrmCompra
{
    Q_OBJECT
public:
    explicit FrmComprasA(QWidget *padre = nullptr)
        : FrmCompra(Modo::Alta, padre)
    {}
};

class FrmComprasC : public FrmCompra
{
    Q_OBJECT
public:
    explicit FrmComprasC(QWidget *padre = nullptr, bool soloLectura = false)
        : FrmCompra(Modo::Cambio, padre, soloLectura)
    {}
};
