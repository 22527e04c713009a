#pragma once

#include "platform/report/paginacionreporte.h"

#include <QString>
#include <QWidget>

class QAction;
class QLabel;
class QToolBar;
class QVBoxLayout;
class VistaPreviaReporte;

// The preview of one invoice, its page built in code at every drawing: a
// child window of the main window's frame with its toolbar (the page
// backgrounds "Normal", "Copia" and "Original", "Pdf", "Enviar", "Outlook",
// "Decimales", "Cerrar"), the pages below it and the time the last drawing
// took at its foot. Each window keeps its own kind, key, price format and
// background and acts on them only, so several previews open at once each
// show, export and mail their own invoice. Esc closes it.
//
// An invoice of scheme CFDI neither stamped nor cancelled is drawn without
// its QR code after the message "Se requiere que se TIMBRE esta factura",
// and "Pdf", "Enviar" and "Outlook" refuse it with that message: no copy of
// an incomplete fiscal document leaves the program.
class MDIInicioReportes2 : public QWidget
{
    Q_OBJECT
public:
    MDIInicioReportes2(const QString &documento, const QString &clave, QWidget *padre = nullptr);
    ~MDIInicioReportes2() override;

    // Opens a new preview of the document (only the kind "facturas",
    // compared in lower case, opens one), after putting its kind and key
    // into VistaPreviaActual(); it is captioned "Factura " and the key, shown
    // modeless in the main window's frame and drawn without background.
    // Answers the window, or null for another kind.
    static MDIInicioReportes2 *Reporte(const QString &NombreDocumento, const QString &NumeroDocumento);

    const QString &nombreDocumento() const { return m_documento; }
    const QString &numeroDocumento() const { return m_clave; }
    const QString &formatoPrecio() const { return m_formatoPrecio; }
    int indiceFondo() const { return m_fondo; }
    // The document on screen, as "Pdf", "Enviar" and "Outlook" write it.
    const DocumentoReporte &documentoMostrado() const { return m_mostrado; }
    VistaPreviaReporte *vista() const { return m_vista; }
    // "Hecho en" and the seconds the last drawing took.
    QString textoEstado() const;
    // The toolbar's button of that index, from 1 (separators count).
    QAction *boton(int indice) const;

    // Draws the invoice with the background of that index (0 none, 1
    // "Copia", 2 "Original"), read anew from the database.
    void DibujarDocumento(int IndiceFondo);
    // Prices and amounts with four decimals, drawn again without background.
    void PreciosCuatroDecimales();
    // "Pdf": the document as shown to the XML folder as <key>.pdf, then the
    // open dialog on the folder's files of the key; the file chosen opens.
    void AbrirPdfXml();
    // "Enviar": the recipients dialog, the shown document as its PDF, the
    // mail.
    void EnviarCorreo();
    // "Outlook": the PDF to the XML folder, handed to the desktop's mail
    // client.
    void EnviarOutlook();
    void CerrarVista();

    // Writes the shown document as a PDF file at the path, whole; a failure
    // is shown. Answers whether this call wrote it.
    bool ExportarPdf(const QString &ruta);

Q_SIGNALS:
    // A drawing ended (on screen, with its status text).
    void dibujado();

private:
    void construirBarra();
    void DibujarFactura(int IndiceFondo);
    void GenerarVista(const DisenoReporte &diseno);
    void mostrar(DocumentoReporte documento);
    // Shows the refusal of an unstamped CFDI and answers true when there is one.
    bool rechazarSalida();

    QString m_documento;
    QString m_clave;
    QString m_formatoPrecio;
    int m_fondo = 0;
    QString m_rechazo;
    bool m_ocupado = false;
    DocumentoReporte m_mostrado;
    QVBoxLayout *m_capas = nullptr;
    QToolBar *m_barra = nullptr;
    VistaPreviaReporte *m_vista = nullptr;
    QLabel *m_estado = nullptr;
};
