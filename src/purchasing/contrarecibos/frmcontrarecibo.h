#pragma once

#include "contrarecibos.h"

#include "lists/ventanadocumento/ventanadocumento.h"

#include <array>

class QDateEdit;

// The purchase grid's layout: one fixed column and eight data columns
// (Compra, Factura, Remisión, Fecha, Plazo, Fecha a Pagar, Total $ and the
// "ContraRecibo" tick), the tick column the only one marked editable; the
// cursor on row 1, column 8 when there are rows.
void ConfigurarRejillaContraRecibo(Rejilla &grid);

// The counter-receipt window, one form in two modes: the add window
// ("ContraRecibos  ALTAS") opens on the default counter-receipt series with
// its next folio and lists the unpaid purchases of the supplier typed, to be
// ticked; the edit window ("ContraRecibos  CAMBIOS") loads the counter-receipt
// whose key is in RegistroActual.Contrarecibo with every stored line ticked,
// and drops at the save the lines whose tick was cleared. The rules are
// routines of this folder; the window fills its widgets from them and hands
// its values out as a DatosContraRecibo.
class FrmContraRecibo : public VentanaDocumento
{
    Q_OBJECT
public:
    FrmContraRecibo(Modo modo, QWidget *padre = nullptr);
    ~FrmContraRecibo() override;

    // ---- controls, by the names the rest of the program uses (Datos, Notas,
    // Nombre, the grid, Total, Guardar and Salir are the base's)
    QLabel *Serie = nullptr, *Status = nullptr;
    std::array<QDateEdit *, 2> Fecha{};

    DatosContraRecibo LeerDatos() const;
    // The count of ticked rows the save writes into `Facturas`.
    int facturas() const { return m_facturas; }

    // ---- routines of the window
    void IniciarContraRecibo();
    void CargarComprasPorPagar();
    void CalcularTotalContraRecibo();
    void CargarContraRecibo();
    bool PuedeGuardarContraRecibo() const;
    bool ValidarContraRecibo();
    void GuardarContraRecibo();
    // The payment-date picker was left: its date to every row, when the user
    // says so.
    void AplicarFechaDePago();

    void CalcularTotales() override { CalcularTotalContraRecibo(); }
    void salirDeCaja(int indice) override;
    void ayudaDeCaja(int indice) override;
    void PegarPartidas(const QString &) override {}
    void terminarEdicion(int fila, int columna) override;
    bool teclaRejilla(int clave, Qt::KeyboardModifiers modificadores) override;
    void atenderMenuMovimientos(const std::array<bool, 9> &elegidos) override;

protected:
    bool puedeGuardarDocumento() const override { return PuedeGuardarContraRecibo(); }
    int longitudEdicion(int) const override { return 0; }
    void buscarProductoDelMenu() override {}
    // Enter walks down the tick column, never from the heading row.
    void siguienteCelda() override;
    int columnaDeInicio() const override;
    bool teclaEnCaja(int indice, QKeyEvent &tecla) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void construir();
    void llenarRejilla(const QList<LineaContraRecibo> &lineas);
    void aplicarRechazo(const RechazoContraRecibo &rechazo);

    // The rows' values beside the grid, row f at f - 1: the dates stay dates.
    QList<LineaContraRecibo> m_lineas;
    int m_facturas = 0;
    QDate m_fechaCargada;
};

using FrmContraRecibosA = DocumentoEnModo<FrmContraRecibo, VentanaDocumento::Modo::Alta>;
using FrmContraRecibosC = DocumentoEnModo<FrmContraRecibo, VentanaDocumento::Modo::Cambio>;
