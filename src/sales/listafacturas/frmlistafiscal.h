#pragma once

#include "lists/ventanalista/ventanalista.h"
#include "sales/listafacturas/accionesfacturas.h"

#include <functional>

class MarcaFacturas;
struct ContextoTimbrado;
struct Entorno;
struct RegistroActual;

// What sets the credit-note list's fiscal buttons apart from the invoice
// list's: the list's key column, the slot of RegistroActual the key goes to
// for the windows Pdf and Enviar open, whether those two ask the list's
// password line of their button, the hand-overs of the table the buttons
// run, the stamp the stamping hand-over makes, and the title and filter of
// the Pdf open dialog.
struct ListaFiscal
{
    QString campo;
    QString RegistroActual::*registro = nullptr;
    bool conClave = false;
    std::function<bool(const QString &, VentanaLista &)> AccionesFacturas::*timbrar = nullptr;
    std::function<void(VentanaLista &)> AccionesFacturas::*cancelar = nullptr;
    std::function<bool(const QString &, int, bool, const QString &)> AccionesFacturas::*ver = nullptr;
    bool (*timbrarEnProveedor)(const ContextoTimbrado &, const QString &) = nullptr;
    QString titulo, filtro;
};

// The base of the invoice and credit-note list windows: a document list of
// the working year keyed by the definition's column, whose fiscal buttons
// run the operations below, and whose unstamped CFDI documents are painted
// red (older than today) or yellow by the invoices' rule after each load.
class FrmListaFiscal : public VentanaLista
{
    Q_OBJECT
public:
    FrmListaFiscal(const QString &caption, const ListaFiscal &fiscal, QWidget *padre);

    // Button 6 "Timbrar" on the current document, and its item, the
    // cancellation of a fiscal folio: each guarded as operacionPermitida(6).
    void Timbrar();
    void CancelarFolioFiscal();
    // Stamps the document of `clave` with the session's company and folders,
    // rewrites its row when the stamp is stored and gives the grid the focus
    // back: the stamping hand-over of the list.
    bool TimbrarEnProveedor(const QString &clave);
    // Button 8 "Pdf" with the watermark `marca` ("", "Copia", "Original", or
    // "*" to open only) and button 9 "Enviar", on the current document with
    // its key kept in RegistroActual first: each with its button enabled and
    // a data row (and, for a list that asks it, its password line); the grid
    // gets the focus back.
    void Pdf(const QString &marca);
    void Enviar();
    // F2, F3 and F4 (F4 also Buscar): the documents of a folio, a customer or
    // an agent number asked for.
    void BuscarFolio();
    void BuscarCliente();
    void BuscarAgente();

    void Buscar() override { BuscarAgente(); }

    MarcaFacturas *marca() const { return m_marca; }

protected:
    // Button 6 "Timbrar" with "CANCELAR Folio Fiscal / UUID".
    void agregarTimbrar();
    // Buttons 8 "Pdf" (hint `ayudaPdf`) with its watermarks and 9 "Enviar".
    void agregarPdfYEnviar(const QString &ayudaPdf);
    // Paints the unstamped documents of the grid as read now.
    void marcarSinTimbrar();
    // The key of the current row.
    QString claveActual();

private:
    // Pdf and Enviar: the guard of button `posicion`, then `salida` on the
    // current document's key.
    void salidaDocumento(int posicion, const std::function<void(Entorno &e, const QString &clave)> &salida);

    const ListaFiscal &m_fiscal;
    MarcaFacturas *m_marca = nullptr;
};
