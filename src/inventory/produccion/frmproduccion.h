#pragma once

#include "datosproduccion.h"
#include "guardadoproduccion.h"

#include "lists/ventanadocumento/ventanadocumento.h"

#include <QDate>

class QDateEdit;

// The production order window, one form in two modes: the add window
// ("Producción  ALTAS") opens on the default production series with its next
// folio and 99 empty component lines, and explodes the finished product's
// bill of materials into the grid when its box is left; the edit window
// ("Producción  CAMBIOS") loads the order whose key is in
// RegistroActual.Produccion and can be changed only while "EN PROCESO". A
// viewer (`soloLectura`, the stock history's) shows the edit window without
// Guardar. The rules are routines of this folder; the window fills its
// widgets from them and hands its values out as a DatosProduccion.
class FrmProduccionOrden : public VentanaDocumento
{
    Q_OBJECT
public:
    FrmProduccionOrden(Modo modo, QWidget *padre = nullptr, bool soloLectura = false);

    // ---- controls, by the names the rest of the program uses (Datos(0) to
    // Datos(5), Nombre(0) and Nombre(1), the grid and the buttons are the
    // base's; the observations and the cancel reason are Notas(6) and
    // Notas(7))
    QLabel *Serie = nullptr, *Status = nullptr, *Unidad = nullptr, *Costo = nullptr;
    QLabel *ModificarConsumos = nullptr;
    QDateEdit *Fecha = nullptr;

    DatosProduccion LeerDatos() const;

    // ---- routines of the window
    bool PermiteGuardarProduccion() const;
    void CalcularTotales() override; // CalcularCostos
    void BuscarProductoTerminado(const QString &codigo);
    void LeerProductoTerminado(const QString &codigo);
    void BuscarComponente(const QString &codigo, int fila, double cantidad);
    void AyudaProduccion(const QString &modo);
    void EditarDescripcion();
    void PegarPartidas(const QString &texto) override; // PegarConsumos
    bool ValidarProduccion();
    void GuardarProduccion();
    void actualizarGuardar() override;
    void salirDeCaja(int indice) override;
    void ayudaDeCaja(int indice) override;
    bool teclaRejilla(int clave, Qt::KeyboardModifiers modificadores) override;
    void terminarEdicion(int fila, int columna) override;

protected:
    int longitudEdicion(int columna) const override;
    void buscarProductoDelMenu() override { AyudaProduccion(QStringLiteral("P")); }
    bool teclaEnCaja(int indice, QKeyEvent &tecla) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void construir();
    void IniciarProduccion();
    void CargarProduccion();
    void aplicarRechazo(const RechazoProduccion &rechazo);
    void fijarProductoTerminado(const QString &codigo, bool explotar);

    QDate m_fechaCargada;
};

// "Producción  ALTAS" and "Producción  CAMBIOS".
class FrmProduccionA : public FrmProduccionOrden
{
    Q_OBJECT
public:
    explicit FrmProduccionA(QWidget *padre = nullptr)
        : FrmProduccionOrden(Modo::Alta, padre)
    {}
};

class FrmProduccionC : public FrmProduccionOrden
{
    Q_OBJECT
public:
    explicit FrmProduccionC(QWidget *padre = nullptr, bool soloLectura = false)
        : FrmProduccionOrden(Modo::Cambio, padre, soloLectura)
    {}
};

// Opens the stored order `clave` read-only in the edit window, for the
// windows that show a document for reference (the stock history).
void VerProduccionSoloLectura(const QString &clave);
