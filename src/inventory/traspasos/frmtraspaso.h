#pragma once

#include "datostraspaso.h"
#include "guardadotraspaso.h"

#include "lists/ventanadocumento/ventanadocumento.h"

#include <QDate>

class QComboBox;
class QDateEdit;

// The transfer window, one form in two modes: the add window ("Traspasos
// ALTAS") opens on the default transfer series with its next folio, both
// places on "ALMACEN1" and 99 empty lines that show each product's stock; the
// edit window ("Traspasos  CAMBIOS") loads the transfer whose key is in
// RegistroActual.Traspaso and can be changed only while "APLICADO". A viewer
// (`soloLectura`, the stock history's) shows the edit window without
// Guardar. The rules are routines of this folder; the window fills its
// widgets from them and hands its values out as a DatosTraspaso.
class FrmTraspaso : public VentanaDocumento
{
    Q_OBJECT
public:
    FrmTraspaso(Modo modo, QWidget *padre = nullptr, bool soloLectura = false);

    // ---- controls, by the names the rest of the program uses (Datos, the
    // grid and the totals are the base's)
    QLabel *Serie = nullptr, *Status = nullptr, *Tienda = nullptr;
    QComboBox *Combo0 = nullptr, *Combo1 = nullptr; // "De:" and "A:"
    QDateEdit *Fecha = nullptr;
    QPushButton *AplicarDescuento = nullptr;

    DatosTraspaso LeerDatos() const;

    // ---- routines of the window
    void CalcularTotales() override;
    void CargarProductoPartida(const QString &codigo, int fila, double cantidad);
    bool ChecarExistenciaPartida(int fila);
    void BuscarProductoPartida(const QString &modo);
    void ElegirPrecioPartida();
    void PegarPartidas(const QString &texto) override;
    void aplicarDescuento();
    bool PuedeGuardar() const;
    bool ValidarTraspaso();
    void GuardarTraspaso();
    void actualizarGuardar() override;
    void salirDeCaja(int indice) override;
    void ayudaDeCaja(int indice) override;
    bool teclaRejilla(int clave, Qt::KeyboardModifiers modificadores) override;
    void terminarEdicion(int fila, int columna) override;
    void siguienteCelda() override;

protected:
    int longitudEdicion(int columna) const override;
    void buscarProductoDelMenu() override { BuscarProductoPartida(QStringLiteral("P")); }
    bool dobleClicEnCaja(int indice) override;

private:
    void construir();
    void InicializarTraspaso();
    void CargarTraspaso();
    void aplicarRechazo(const RechazoTraspaso &rechazo);
    int lugarOrigen() const;

    bool m_cargada = false; // the edit window has loaded its transfer
};

// "Traspasos  ALTAS" and "Traspasos  CAMBIOS".
class FrmTraspasosA : public FrmTraspaso
{
    Q_OBJECT
public:
    explicit FrmTraspasosA(QWidget *padre = nullptr)
        : FrmTraspaso(Modo::Alta, padre)
    {}
};

class FrmTraspasosC : public FrmTraspaso
{
    Q_OBJECT
public:
    explicit FrmTraspasosC(QWidget *padre = nullptr, bool soloLectura = false)
        : FrmTraspaso(Modo::Cambio, padre, soloLectura)
    {}
};

// Opens the stored transfer `clave` read-only in the edit window, for the
// windows that show a document for reference (the stock history).
void VerTraspasoSoloLectura(const QString &clave);
