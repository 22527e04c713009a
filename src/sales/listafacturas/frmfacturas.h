#pragma once

#include "lists/ventanalista/ventanalista.h"

#include <QDate>

#include <functional>

class MarcaFacturas;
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
class FrmFacturas : public VentanaLista
{
    Q_OBJECT
public:
    explicit FrmFacturas(QWidget *padre = nullptr);
    ~FrmFacturas() override;

    void Form_Load() override;

    void AbrirAltas();
    void AbrirCambios();
    void Timbrar();
    // Stamps the invoice of `clave` with the session's company and folders,
    // refreshes its row when the stamp is stored and gives the grid the
    // focus back: the stamping hand-over of the invoice list.
    bool TimbrarEnProveedor(const QString &clave);
    void CancelarFolioFiscal();
    void VerFactura();
    // `marca`: the watermark ("", "Copia", "Original"), or "*" to open only.
    void Pdf(const QString &marca);
    void Enviar();
    void BuscarFolio();
    void BuscarCliente();
    void BuscarAgente();
    void BuscarCodigo();
    void BuscarDescripcion();
    void MostrarMovimientos();
    void MarcarFacturasSinTimbrar();

    void Buscar() override { BuscarAgente(); }

    // The floating payments and credit-notes panel (hidden until Mvtos).
    PanelMovimientos *Frame2 = nullptr;
    MarcaFacturas *marca() const { return m_marca; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    bool teclaLista(int clave, Qt::KeyboardModifiers modificadores) override;
    bool event(QEvent *evento) override;

private:
    void buscarNumero(const QString &campo, const QString &pregunta);
    void buscarProducto(bool porCodigo);
    QString facturaActual();

    MarcaFacturas *m_marca = nullptr;
};
