#pragma once

#include "licitaciones.h"

#include "common/ventanas/avisoerror.h"
#include "lists/ventanadocumento/ventanadocumento.h"
#include "platform/error.h"
#include "platform/ui/interfazusuario.h"

class QDateEdit;
class Rejilla;

// Writes a tender's lines into a tender window's grid from its first row:
// code, product, unit and quantity, with both price columns at zero, and
// room for 50 more lines (100 rows where the tender has none).
void LlenarPartidasLicitacion(Rejilla &grid, const QList<PartidaLicitacion> &partidas);

// The tender window, one form in two modes: the add window ("Licitaciones
// ALTAS") takes the default series' next folio as it opens and stores a new
// tender; the edit window ("Licitaciones  CAMBIOS") loads the tender of
// RegistroActual.Licitacion and stores its date and lines while it is "ALTA".
// Neither asks for a right or a password, nor checks a field.
class FrmLicitacion : public VentanaDocumento
{
    Q_OBJECT
public:
    explicit FrmLicitacion(Modo modo, QWidget *padre = nullptr);

    QLabel *Serie = nullptr, *Status = nullptr;
    QDateEdit *Fecha = nullptr;
    QLineEdit *Total0 = nullptr;

    bool PuedeGuardarLicitacion() const;
    DatosLicitacion LeerDatos() const;
    // Fills the current row from the product of that code (exactly, the main
    // code only); no such product empties the code cell alone.
    void CargarProductoPartida(const QString &codigo);
    void ElegirProducto();
    void GuardarLicitacion();

    void salirDeCaja(int indice) override;
    void ayudaDeCaja(int) override {}
    void actualizarGuardar() override;
    void CalcularTotales() override {}
    void PegarPartidas(const QString &) override {}
    void terminarEdicion(int fila, int columna) override;
    bool teclaRejilla(int clave, Qt::KeyboardModifiers modificadores) override;

protected:
    int longitudEdicion(int columna) const override;
    bool finDeRenglon(int columna) const override { return columna == 4 || columna >= 7; }
    void buscarProductoDelMenu() override { ElegirProducto(); }

private:
    void construir();
    void IniciarLicitacion();
    void CargarLicitacion();
};

// "Licitaciones  ALTAS" and "Licitaciones  CAMBIOS".
using FrmLicitacionesA = DocumentoEnModo<FrmLicitacion, VentanaDocumento::Modo::Alta>;
using FrmLicitacionesC = DocumentoEnModo<FrmLicitacion, VentanaDocumento::Modo::Cambio>;
