#pragma once

#include "sales/listafacturas/frmlistafiscal.h"

#include <QDate>

#include <functional>

class PanelMovimientos;

// The invoice list window ("Facturas"). Its fifteen toolbar positions are
// part of every stored list definition (rights letter n and password line n
// belong to position n), gaps and separators counted: 1 "Altas", 2 "Bajas"
// with "Borrar", 3 "Cambios", 4 a gap, 5 "Copiar", 6 "Timbrar" with the
// cancellation of a fiscal folio, 7 "Ver" with its layouts, 8 "Pdf" with its
// watermarks and "Pdf &Abrir", 9 "Enviar", 10 "Código" with "Descripción",
// 11 a separator, 12 "Mvtos", 13 a separator, 14 "Cerrar", 15 a separator.
//
// Every operation applies its own guard whatever starts it (button, entry,
// key or context menu): its button enabled, a data row where it works on the
// current invoice, and the list's password line where it asks for one.
// Unstamped CFDI invoices are painted red (older than today) or yellow after
// each load and product search.
class FrmFacturas : public FrmListaFiscal
{
    Q_OBJECT
public:
    explicit FrmFacturas(QWidget *padre = nullptr);
    ~FrmFacturas() override;

    void VerFactura();
    void BuscarCodigo();
    void BuscarDescripcion();
    void MostrarMovimientos();
    void MarcarFacturasSinTimbrar();

    // The floating payments and credit-notes panel (hidden until Mvtos).
    PanelMovimientos *Frame2 = nullptr;

private:
    void buscarProducto(bool porCodigo);
};
