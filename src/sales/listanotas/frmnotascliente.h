#pragma once

#include "sales/listafacturas/frmlistafiscal.h"

// The credit-note list window ("Notas Cliente"). Its toolbar positions are
// part of every stored list definition (rights letter n and password line n
// belong to position n), gaps and separators counted: 1 "Altas", 2 "Bajas"
// with "Borrar", 3 "Cambios", 4 a gap, 5 "Copiar", 6 "Timbrar" with the
// cancellation of a fiscal folio, 7 "Ver" with "Diseño", 8 "Pdf" with its
// watermarks and "Pdf &Abrir", 9 "Enviar", 10 "Factura" with "Código", 11 a
// separator, 12 "Cerrar".
//
// Every operation applies its own guard whatever starts it (button, entry,
// key or context menu): its button enabled, a data row where it works on the
// current note, and the list's password line where it asks for one. The
// unstamped CFDI notes are painted red (older than today) or yellow by the
// invoices' rule, at each load only: a search or a sort leaves the rows plain.
class FrmNotasCliente : public FrmListaFiscal
{
    Q_OBJECT
public:
    explicit FrmNotasCliente(QWidget *padre = nullptr);
    ~FrmNotasCliente() override;

    // `formato`: 1 the fixed print-out, 2 the designed format.
    void VerNota(int formato);
    void BuscarFactura();
    void BuscarCodigo();
    void MarcarNotasSinTimbrar();

private:
    void buscarEnLineas(bool porFactura);
};
