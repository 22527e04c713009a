#pragma once

#include "datosajuste.h"
#include "guardadoajuste.h"

#include "lists/ventanadocumento/ventanadocumento.h"

class QDateEdit;

// The inventory adjustment window, one form in two modes: the add window
// ("Ajustes de Inventario  ALTAS") opens on the default adjustment series
// with its next folio, for the warehouse the list chose
// (RegistroActual.AlmacenElegido), with an editable grid; the edit window
// ("Ajustes de Inventario  CAMBIOS") loads the adjustment whose key is in
// RegistroActual.Ajuste and stores it only while "ALTA". A viewer
// (`soloLectura`, the stock history's) shows the edit window without
// Guardar. The rules are routines of this folder; the window fills its
// widgets from them and hands its values out as a DatosAjuste.
class FrmAjuste : public VentanaDocumento
{
    Q_OBJECT
public:
    FrmAjuste(Modo modo, QWidget *padre = nullptr, bool soloLectura = false);

    // ---- controls, by the names the rest of the program uses (Datos(0) the
    // folio, Notas(1) the observation, Notas(2) the reason; the grid and
    // Total are the base's)
    QLabel *Serie = nullptr, *Status = nullptr, *Almacen = nullptr, *Tienda = nullptr;
    QDateEdit *Fecha = nullptr;

    DatosAjuste LeerDatos() const;

    // ---- routines of the window
    void CalcularTotales() override;
    void CargarProductoPartida(const QString &codigo, int fila, double entradas, double salidas);
    void ElegirProducto();
    void PegarPartidas(const QString &texto) override;
    bool PuedeGuardar() const;
    bool ValidarAjuste();
    void GuardarAjuste();
    void actualizarGuardar() override;
    void salirDeCaja(int indice) override;
    void ayudaDeCaja(int indice) override;
    void terminarEdicion(int fila, int columna) override;

protected:
    int longitudEdicion(int columna) const override;
    void buscarProductoDelMenu() override { ElegirProducto(); }
    bool teclaEnCaja(int indice, QKeyEvent &tecla) override;

private:
    void construir();
    void IniciarAjuste();
    void CargarAjuste();
    void aplicarRechazo(const RechazoAjuste &rechazo);
    int almacen() const;
};

// "Ajustes de Inventario  ALTAS" and "Ajustes de Inventario  CAMBIOS".
class FrmAjustesA : public FrmAjuste
{
    Q_OBJECT
public:
    explicit FrmAjustesA(QWidget *padre = nullptr)
        : FrmAjuste(Modo::Alta, padre)
    {}
};

class FrmAjustesC : public FrmAjuste
{
    Q_OBJECT
public:
    explicit FrmAjustesC(QWidget *padre = nullptr, bool soloLectura = false)
        : FrmAjuste(Modo::Cambio, padre, soloLectura)
    {}
};

// The adjustment `clave` shown read-only (the stock history's viewer).
void VerAjusteSoloLectura(const QString &clave);
