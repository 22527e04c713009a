#pragma once

#include "datosnota.h"
#include "guardadonota.h"

#include "sales/facturas/ventanaventa.h"

#include <QDateTime>
#include <QString>

class CampoFecha;
class QComboBox;

// The customer credit-note window, one form in two modes: the add window
// ("Notas de Crédito  ALTAS") opens on the default series with its next
// folio and an editable grid of 49 lines; the edit window ("Notas de Crédito
// CAMBIOS") loads the note whose key is in RegistroActual.Nota and stays
// read-only where the note may no longer change. The rules are routines of
// this folder; the window fills its widgets from them and hands its values
// out as a DatosNota.
class FrmNotaCliente
    : public VentanaVenta
    , public SolicitudEnCajas<FrmNotaCliente, SolicitudNota>
{
    Q_OBJECT
public:
    FrmNotaCliente(Modo modo, QWidget *padre = nullptr);

    // ---- controls, by the names the rest of the program uses (Datos, Notas
    // 6, 7, 8, Nombre, the pages, the grid, the totals, Msg1, Moneda, Label7
    // and Frame0 are the bases')
    QLabel *Serie = nullptr, *Esquema = nullptr, *Egreso = nullptr, *Status = nullptr, *Tienda = nullptr;
    CampoFecha *Fecha = nullptr;
    QPushButton *Imprimir = nullptr;

    DatosNota LeerDatos() const;

    // ---- the issue request and the save
    ValoresSolicitud valores() const override;
    DatosNota datos() const override { return LeerDatos(); }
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
    void CalcularTotales() override { CalcularTotalesNota(); }
    void MostrarAyudaPartidaNota(const QString &tipo);
    void PegarPartidasNota(const QString &texto);
    void PegarPartidas(const QString &texto) override { PegarPartidasNota(texto); }
    void EditarDescripcionNota(bool encabezado);
    void salirDeCaja(int indice) override;
    void ayudaDeCaja(int indice) override;
    void elegirMoneda();
    bool teclaRejilla(int clave, Qt::KeyboardModifiers modificadores) override;
    void terminarEdicion(int fila, int columna) override;
    void atenderMenuMovimientos(const std::array<bool, 9> &elegidos) override;

    // The edit window's note as loaded: its customer and date.
    qint32 ClienteAnterior = 0;
    QDateTime FechaAnterior;

protected:
    int longitudEdicion(int columna) const override;
    bool finDeRenglon(int columna) const override { return columna >= 15; }
    // A read-only note keeps its lines' descriptions.
    void editarDescripcionPartida() override;
    void buscarProductoDelMenu() override { MostrarAyudaPartidaNota(QStringLiteral("P")); }
    bool teclaEnCaja(int indice, QKeyEvent &tecla) override;
    void datosFijados(int indice) override;

private:
    void construir();
    void fijarOrdenTabulacion();
    void actualizarGuardar() override;
};

// "Notas de Crédito  ALTAS": a new note; "Notas de Crédito  CAMBIOS": the
// note of RegistroActual.Nota.
using FrmNotasClienteA = DocumentoEnModo<FrmNotaCliente, VentanaDocumento::Modo::Alta>;
using FrmNotasClienteC = DocumentoEnModo<FrmNotaCliente, VentanaDocumento::Modo::Cambio>;

// A stored note shown without Guardar, for the stock history.
void VerNotaClienteSoloLectura(const QString &clave);
