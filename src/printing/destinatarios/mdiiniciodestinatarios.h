#pragma once

#include "printing/destinatarios/destinatarios.h"

#include <QColor>
#include <QDialog>

class CajaMultilinea;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Destinatarios": the modal dialog through which an invoice or a customer
// credit note is mailed. It offers the sender, the customer's three stored
// addresses, the document key and the mail text, the PDF variant, the XML
// file (schemes CFD and CFDI) and, for an invoice, the print layout; on
// "&Aceptar" it fills CorreoDocumentoActual() for its opener, which makes the
// PDF and sends, and stores the addresses the user changed into the customer.
// It sends nothing itself; "&Cancelar" writes nothing.
//
// One class carries the two windows of the program: "MDIInicioDestinatarios"
// of the invoice and credit-note lists and "MDIInicioDestinatarios2" of the
// invoice preview; they differ only in where the document comes from and in
// the look of the four address boxes.
//
// Keys: in the six boxes, the option buttons and the check box Esc goes to
// "&Cancelar", Enter and Down to the next control, Up to the previous one;
// F8 in the sender box switches its read-only state, the way to type another
// sender; in the layout list Esc goes to "&Cancelar" and Enter to the next
// control; on the two buttons Esc goes to the sender box.
// What the dialog says while it has no sender: why "&Aceptar" stays off and
// the two ways to supply one.
inline constexpr QStringView kAvisoSinRemitente{
    u"Falta el correo del remitente: captúrelo en Utilerías > Empresa, pestaña SMTP (E-Mail usuario remitente), "
    u"o haga clic en la caja De : y pulse F8 para escribirlo aquí."};

class MDIInicioDestinatarios : public QDialog
{
    Q_OBJECT
public:
    enum class Aspecto {
        Lista,       // "MDIInicioDestinatarios": the address boxes taller, in "MS Sans Serif" at 12 points
        VistaPrevia, // "MDIInicioDestinatarios2": the window's font
    };

    MDIInicioDestinatarios(DocumentoCorreo tipo, const QString &clave, Aspecto aspecto, QWidget *padre = nullptr);

    // The boxes by their index: 0 sender, 1 to 3 recipients, 4 document.
    QLineEdit *Datos(int indice) const;
    CajaMultilinea *Mensaje() const { return m_mensaje; }
    QLabel *EtiquetaDocumento() const { return m_etiquetaDocumento; }
    QRadioButton *Pdf(int indice) const; // 1 "&Pdf", 2 "Pdf Co&pia", 3 "Pdf &Original"
    QCheckBox *Xml() const { return m_xml; }
    QGroupBox *Frame3() const { return m_frame3; }
    QComboBox *Formato() const { return m_formato; }
    QPushButton *Aceptar() const { return m_aceptar; }
    // Shown while the sender box is empty: kAvisoSinRemitente.
    QLabel *AvisoRemitente() const { return m_avisoRemitente; }
    QPushButton *Cancelar() const { return m_cancelar; }

    DocumentoCorreo tipo() const { return m_tipo; }
    // The customer number the load found; 0 until a document is loaded.
    qint32 cliente() const { return m_cliente; }
    bool documentoCargado() const { return m_cargado; }

    // "&Aceptar": true when the dialog accepted and closed.
    bool aceptar();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void construir(Aspecto aspecto);
    void cargar();
    CorreosCliente correos() const;
    void habilitarAceptar();

    DocumentoCorreo m_tipo;
    QString m_clave;
    QColor m_colorFoco;
    bool m_cargado = false;
    qint32 m_cliente = 0;
    CorreosCliente m_cargados;

    QList<QLineEdit *> m_datos;
    CajaMultilinea *m_mensaje = nullptr;
    QLabel *m_etiquetaDocumento = nullptr;
    QList<QRadioButton *> m_pdf;
    QCheckBox *m_xml = nullptr;
    QGroupBox *m_frame3 = nullptr;
    QComboBox *m_formato = nullptr;
    QPushButton *m_aceptar = nullptr;
    QPushButton *m_cancelar = nullptr;
    QLabel *m_avisoRemitente = nullptr;
};

// Registers the two windows in Manejadores::ventanas: "MDIInicioDestinatarios"
// takes its document from the list that opens it (DocumentoDeVentana) and
// the key from RegistroActual; "MDIInicioDestinatarios2" the kind and the
// invoice key from VistaPreviaActual(), a credit note's key from
// RegistroActual.Nota.
void InstalarDestinatarios();
