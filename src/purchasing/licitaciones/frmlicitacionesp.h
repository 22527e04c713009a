#pragma once

#include "licitaciones.h"

#include "lists/ventanadocumento/ventanadocumento.h"

class QDateEdit;

// The bid window ("Licitaciones  PRECIOS"): one supplier's unit prices and
// promotions on the lines of the tender of RegistroActual.Licitacion. The
// supplier is named by number and must give its password (the supplier
// catalog's, through the password prompt); Guardar stays off from any change
// of the supplier box until the password of the number it then holds is
// accepted, and the save stores the bid of that accepted supplier only.
class FrmLicitacionesP : public VentanaDocumento
{
    Q_OBJECT
public:
    explicit FrmLicitacionesP(QWidget *padre = nullptr);

    QLabel *Serie = nullptr;
    QDateEdit *Fecha = nullptr;
    QLineEdit *Total0 = nullptr;

    // The supplier whose password was accepted for the number in the box; 0
    // while there is none.
    qint32 proveedorAceptado() const { return m_aceptado; }

    // The supplier choice that leaving the supplier box runs: look-up,
    // password, stored prices, totals and Guardar.
    void ElegirProveedor();
    void CargarPreciosProveedor();
    void CalcularTotalesPrecios();
    void GuardarPrecios();

    void salirDeCaja(int indice) override;
    void ayudaDeCaja(int indice) override;
    void actualizarGuardar() override;
    void CalcularTotales() override { CalcularTotalesPrecios(); }
    void PegarPartidas(const QString &) override {}
    void terminarEdicion(int fila, int columna) override;
    bool teclaRejilla(int clave, Qt::KeyboardModifiers modificadores) override;

protected:
    int longitudEdicion(int columna) const override;
    bool finDeRenglon(int columna) const override { return columna >= 7; }
    void buscarProductoDelMenu() override {}
    void atenderMenuMovimientos(const std::array<bool, 9> &elegidos) override;

private:
    void construir();
    void CargarLicitacionPrecios();
    // Enter from the price column goes down the price column.
    void siguienteCeldaPrecios(int fila, int columna);

    qint32 m_aceptado = 0;
};
