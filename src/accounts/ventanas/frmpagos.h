#pragma once

#include "accounts/pagos/ladopago.h"
#include "lists/ventanalista/ventanalista.h"

// The payment list windows: `FrmCxC` ("CxC", customer payments) and `FrmCxP`
// ("CxP", supplier payments). Their twelve toolbar positions are part of
// every stored list definition (rights letter n and password line n belong to
// position n): 1 "Altas", 2 "Bajas" with "Borrar", 3 "Cambios", 4 a gap,
// 5 "Copiar", 6 "Ver" with "Diseño", 7 "Factura" ("Compra"), 8 a separator,
// 9 "Saldar", 10 a separator, 11 "Cerrar", 12 a separator.
//
// Every operation applies its own guards whatever starts it (button, key or
// context menu), in this order: its button enabled, a data row where it works
// on rows, and the list's password line where it asks for one.
class FrmPagos : public VentanaLista
{
    Q_OBJECT
public:
    FrmPagos(LadoPago lado, QWidget *padre = nullptr);

    LadoPago lado() const { return m_lado; }

    // Mode 1 the voucher, mode 2 the designed format.
    void Imprimir(int modo);
    void BuscarFolio();
    void BuscarSocio();
    void BuscarBanco();
    void BuscarDocumento();
    void AbrirSaldar();

    void Buscar() override { BuscarBanco(); }

private:
    void buscarCuentaDelBanco();
    LadoPago m_lado;
};

// Whether a key with its modifiers is one of the payment lists' own keys.
bool EsTeclaPagos(int clave, Qt::KeyboardModifiers modificadores);
