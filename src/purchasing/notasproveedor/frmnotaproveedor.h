#pragma once

#include "datosnotaproveedor.h"
#include "guardadonotaproveedor.h"

#include "lists/ventanadocumento/ventanadocumento.h"

class QDateEdit;

// The supplier credit-note window, one form in two modes: the add window
// ("Notas de Crédito Proveedores  ALTAS") opens on the default series of
// supplier notes with its next folio and 99 blank lines; the edit window
// ("Notas de Crédito Proveedores  CAMBIOS") loads the note whose key is in
// RegistroActual.Nota and never changes its series or folio. A viewer
// (`soloLectura`, the stock history's and the purchase list's) shows the edit
// window without Guardar. The rules are routines of this folder; the window
// fills its widgets from them and hands its values out as a
// DatosNotaProveedor.
class FrmNotaProveedor : public VentanaDocumento
{
    Q_OBJECT
public:
    FrmNotaProveedor(Modo modo, QWidget *padre = nullptr, bool soloLectura = false);

    // ---- controls, by the names the rest of the program uses (Datos, the
    // grid and the totals are the base's)
    QLabel *Nombre2 = nullptr, *Serie = nullptr, *Status = nullptr, *Tienda = nullptr;
    QDateEdit *Fecha = nullptr;

    DatosNotaProveedor LeerDatos() const;

    // ---- routines of the window
    void PrepararNota();
    void CargarNota();
    bool PuedeGuardar() const;
    void CalcularTotales() override;
    void CargarCompraEnFila(int fila, const QString &compra);
    void BuscarEnPartida(const QString &tipo);
    void EditarDescripcion() { editarDescripcionPartida(); }
    bool ValidarNota();
    void GuardarNota();
    void salirDeCaja(int indice) override;
    void ayudaDeCaja(int indice) override;
    void PegarPartidas(const QString &) override {}
    bool teclaRejilla(int clave, Qt::KeyboardModifiers modificadores) override;
    void terminarEdicion(int fila, int columna) override;
    void atenderMenuMovimientos(const std::array<bool, 9> &elegidos) override;

protected:
    bool puedeGuardarDocumento() const override { return PuedeGuardar(); }
    int longitudEdicion(int columna) const override;
    bool finDeRenglon(int columna) const override { return columna >= 14; }
    void buscarProductoDelMenu() override { BuscarEnPartida(QStringLiteral("P")); }

private:
    void construir();
    void aplicarRechazo(const RechazoNotaProveedor &rechazo);
    qint32 proveedor() const;
};

using FrmNotasProveedorA = DocumentoEnModo<FrmNotaProveedor, VentanaDocumento::Modo::Alta>;
using FrmNotasProveedorC = DocumentoEnModo<FrmNotaProveedor, VentanaDocumento::Modo::Cambio>;

// A stored note shown without Guardar, for the stock history and the
// purchase list's movements.
void AbrirNotaProveedorSoloLectura(const QString &clave);
