#pragma once

#include "lists/ventanalista/ventanalista.h"

class MarcaFacturas;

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
class FrmNotasCliente : public VentanaLista
{
    Q_OBJECT
public:
    explicit FrmNotasCliente(QWidget *padre = nullptr);
    ~FrmNotasCliente() override;

    void Form_Load() override;

    void AbrirAltas();
    void AbrirCambios();
    void Timbrar();
    // Stamps the note of `clave` with the session's company and folders,
    // rewrites its row when the stamp is stored and gives the grid the focus
    // back: the stamping hand-over of this list.
    bool TimbrarEnProveedor(const QString &clave);
    void CancelarFolioFiscal();
    // `formato`: 1 the fixed print-out, 2 the designed format.
    void VerNota(int formato);
    // `marca`: the watermark ("", "Copia", "Original"), or "*" to open only.
    void Pdf(const QString &marca);
    void Enviar();
    void BuscarFolio();
    void BuscarCliente();
    void BuscarAgente();
    void BuscarFactura();
    void BuscarCodigo();
    void MarcarNotasSinTimbrar();

    void Buscar() override { BuscarAgente(); }

    MarcaFacturas *marca() const { return m_marca; }

protected:
    bool teclaLista(int clave, Qt::KeyboardModifiers modificadores) override;
    bool event(QEvent *evento) override;

private:
    void buscarNumero(const QString &campo, const QString &pregunta);
    void buscarEnLineas(bool porFactura);
    QString notaActual();

    MarcaFacturas *m_marca = nullptr;
};
