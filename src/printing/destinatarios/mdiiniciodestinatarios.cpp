/*
 * Builds the dialog that collects sender, recipients, message and file choices for mailing an
 * invoice or credit note, and turns them into the shared mail record. The constructor first
 * creates the widgets, then loads the document into them, then places the focus. The addresses as
 * loaded are kept beside the boxes, so that accepting can hand both the old and the new ones to
 * the code that stores them. Accepting validates, fills the record and stores the addresses, and
 * marks the record accepted only when all of that went through. The factories at the end read the
 * document from shared state when a window is opened, so that state must be set beforehand.
 */
#include "mdiiniciodestinatarios.h"

#include "common/sesion/empresa.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/entradatexto.h"
#include "lists/bajas/cajamultilinea.h"
#include "lists/cajastexto/cajastexto.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazusuario.h"
#include "printing/vistaprevia/vistapreviaactual.h"
#include "sales/listafacturas/accionesfacturas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The layouts give places in twips: 15 to a pixel at 96 dots per inch.
constexpr int pixelesDestinatarios(int twips)
{
    // Integer division drops the remainder: 555 twips give 37 pixels, and 350 give 23.
    return twips / 15;
}

// The address boxes' longest text: the customer's columns hold 100
// characters.
constexpr int kLargoCorreo = 100;

// The mail text is kept as typed: the company's capitals setting is for the
// records, not for a letter.
const Empresa &mensajeSinMayusculas()
{
    // Built once, on the first call, and alive until the program ends, so whoever receives the
    // reference may keep it.
    static const Empresa empresa = [] {
        Empresa e;
        e.Utilizar_Mayusculas = false;
        return e;
    }();
    return empresa;
}

// The parent given here owns the label. The small variant lists its font families in order of
// preference, so a system without the first one falls to the next.
QLabel *etiquetaDestinatarios(const QString &texto, const QString &nombre, QWidget *padre, bool pequena = false)
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    if (pequena) {
        QFont f = l->font();
        f.setFamilies(
            {QStringLiteral("Small Fonts"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
        f.setPointSizeF(7);
        l->setFont(f);
    }
    return l;
}

// Works on a copy, so the size and weight of the base font stay as they are and only the family
// changes.
QFont fuenteArialDestinatarios(const QFont &base)
{
    QFont f = base;
    f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    return f;
}

} // namespace

// The focus colour is copied into a member because construir() hands its address to the boxes; it
// has to live as long as they do.
MDIInicioDestinatarios::MDIInicioDestinatarios(DocumentoCorreo tipo, const QString &clave, Aspecto aspecto,
                                               QWidget *padre)
    : QDialog(padre)
    , m_tipo(tipo)
    , m_clave(clave)
    , m_colorFoco(entorno().sesion.ColorFoco)
{
    setObjectName(aspecto == Aspecto::Lista ? QStringLiteral("MDIInicioDestinatarios")
                                            : QStringLiteral("MDIInicioDestinatarios2"));
    setWindowTitle(QStringLiteral("Destinatarios"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The order matters: cargar() writes into widgets that construir() makes, and the focus goes
    // last, to the first recipient, because the sender is normally left alone.
    construir(aspecto);
    cargar();
    Datos(1)->setFocus(Qt::OtherFocusReason);
}

QLineEdit *MDIInicioDestinatarios::Datos(int indice) const
{
    // value() answers null for an index outside the list instead of failing, so a caller with a
    // computed index must keep it within 0 to 4.
    return m_datos.value(indice);
}

QRadioButton *MDIInicioDestinatarios::Pdf(int indice) const
{
    // The buttons count from 1 and the list from 0: Pdf(2) is the element at 1. Anything outside 1
    // to 3 gives null.
    return m_pdf.value(indice - 1);
}

// Makes all widgets and their connections but loads no document. No box may receive text before
// m_aceptar exists, because a text change runs habilitarAceptar(), which uses that button without
// a null check.
void MDIInicioDestinatarios::construir(Aspecto aspecto)
{
    auto *frame1 = new QFrame(this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    frame1->setFrameShape(QFrame::StyledPanel);

    EnlaceCajas enlace;
    enlace.colorFoco = &m_colorFoco;
    for (int i = 0; i <= 4; ++i) {
        auto *caja = new QLineEdit(frame1);
        caja->setObjectName(QStringLiteral("Datos%1").arg(i));
        // The limit also cuts text set by the program, so a document key longer than 30 characters
        // would be shown, and later read back by aceptar(), shortened.
        caja->setMaxLength(i == 4 ? 30 : kLargoCorreo);
        ActivarCajaTexto(caja, this, enlace);
        connect(caja, &QLineEdit::textChanged, this, &MDIInicioDestinatarios::habilitarAceptar);
        caja->installEventFilter(this);
        m_datos << caja;
    }
    QFont fuenteCorreo = font();
    int altoCorreo = pixelesDestinatarios(300);
    // The list's look changes boxes 0 to 3 only: they get 12 points and 23 pixels of minimum
    // height instead of 20. The document box keeps the dialog's font in both looks.
    if (aspecto == Aspecto::Lista) {
        fuenteCorreo.setFamilies(
            {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
        fuenteCorreo.setPointSize(12);
        altoCorreo = pixelesDestinatarios(350);
    }
    for (int i = 0; i <= 3; ++i) {
        Datos(i)->setFont(fuenteCorreo);
        Datos(i)->setMinimumHeight(altoCorreo);
        Datos(i)->setMinimumWidth(pixelesDestinatarios(8250));
    }
    // The sender is changed only on purpose (F8), so Tab passes it by.
    Datos(0)->setReadOnly(true);
    // ClickFocus takes the box out of the Tab chain but leaves it reachable by mouse and by the
    // setFocus() that Esc on the two buttons performs.
    Datos(0)->setFocusPolicy(Qt::ClickFocus);
    Datos(0)->setToolTip(QStringLiteral("F8: escribir otro remitente"));
    // F8 unlocks box 0 only, so the key that aceptar() reads here is the one cargar() put in.
    Datos(4)->setReadOnly(true);
    Datos(4)->setAlignment(Qt::AlignCenter);
    Datos(4)->setFixedWidth(pixelesDestinatarios(1620));

    m_mensaje = new CajaMultilinea(255, mensajeSinMayusculas(), m_colorFoco, frame1);
    m_mensaje->setObjectName(QStringLiteral("Datos5"));
    // 555 twips are 37 pixels; with the 12 added the box is 49 pixels high.
    m_mensaje->setFixedHeight(pixelesDestinatarios(555) + 12);
    connect(m_mensaje, &QPlainTextEdit::textChanged, this, &MDIInicioDestinatarios::habilitarAceptar);

    m_etiquetaDocumento = etiquetaDestinatarios(QStringLiteral("Factura :"), QStringLiteral("Label0"), frame1);

    auto *frame2 = new QGroupBox(QStringLiteral("Archivo a Enviar"), frame1);
    frame2->setObjectName(QStringLiteral("Frame2"));
    frame2->setFont(fuenteArialDestinatarios(frame2->font()));
    auto *opciones = new QVBoxLayout(frame2);
    const char *leyendas[] = {"&Pdf", "Pdf Co&pia", "Pdf &Original"};
    for (int i = 1; i <= 3; ++i) {
        auto *opcion = new QRadioButton(QString::fromUtf8(leyendas[i - 1]), frame2);
        opcion->setObjectName(QStringLiteral("Pdf%1").arg(i));
        // Children inherit the group box's Arial, so the dialog's own font is set back on each
        // option.
        opcion->setFont(font());
        opciones->addWidget(opcion);
        m_pdf << opcion;
    }
    // Radio buttons with the same parent exclude each other, so checking one here means one is
    // checked from then on. aceptar() relies on it when it takes variant 3 without testing the
    // third button.
    m_pdf.first()->setChecked(true);
    m_xml = new QCheckBox(QStringLiteral("&Xml"), frame2);
    m_xml->setObjectName(QStringLiteral("Xml1"));
    m_xml->setFont(font());
    QPalette rojo = m_xml->palette();
    // Which of the two roles paints the caption depends on the widget style, so both get the dark
    // red.
    rojo.setColor(QPalette::WindowText, QColor(0x80, 0, 0));
    rojo.setColor(QPalette::ButtonText, QColor(0x80, 0, 0));
    m_xml->setPalette(rojo);
    // Stays hidden until cargar() knows the document's scheme; aceptar() ignores the check mark
    // while the box is hidden.
    m_xml->setVisible(false);
    opciones->addWidget(m_xml);

    m_frame3 = new QGroupBox(QStringLiteral("Formato"), frame1);
    m_frame3->setObjectName(QStringLiteral("Frame3"));
    m_frame3->setFont(fuenteArialDestinatarios(m_frame3->font()));
    auto *formatos = new QVBoxLayout(m_frame3);
    m_formato = new QComboBox(m_frame3);
    m_formato->setObjectName(QStringLiteral("Formato"));
    m_formato->setFont(font());
    // The position in this list is what aceptar() passes on as the format, from 0 for "Normal" to
    // 3 for "Prediseño". Reordering the entries changes the meaning of the number.
    m_formato->addItems({QStringLiteral("Normal"), QStringLiteral("Agrupar"), QStringLiteral("En 1 Hoja"),
                         QStringLiteral("Prediseño")});
    m_formato->installEventFilter(this);
    formatos->addWidget(m_formato);
    formatos->addStretch();
    m_frame3->setVisible(false);

    auto *rejilla = new QGridLayout(frame1);
    rejilla->addWidget(
        etiquetaDestinatarios(QStringLiteral("E-Mail   Remitente"), QStringLiteral("Label2"), frame1, true), 0, 1);
    rejilla->addWidget(etiquetaDestinatarios(QStringLiteral("De :"), QStringLiteral("Label4"), frame1), 1, 0,
                       Qt::AlignRight);
    rejilla->addWidget(Datos(0), 1, 1);
    rejilla->addWidget(
        etiquetaDestinatarios(QStringLiteral("E-Mail   Destinatario(s)"), QStringLiteral("Label5"), frame1, true), 2,
        1);
    rejilla->addWidget(etiquetaDestinatarios(QStringLiteral("Para :"), QStringLiteral("Label3"), frame1), 3, 0,
                       Qt::AlignRight);
    // Recipients 1 to 3 take grid rows 3 to 5, between their heading in row 2 and the document in
    // row 6.
    for (int i = 1; i <= 3; ++i)
        rejilla->addWidget(Datos(i), 2 + i, 1);
    auto *documento = new QHBoxLayout;
    documento->addWidget(Datos(4), 0, Qt::AlignTop);
    documento->addStretch(1);
    documento->addWidget(frame2);
    documento->addSpacing(pixelesDestinatarios(435));
    documento->addWidget(m_frame3, 0, Qt::AlignTop);
    documento->addStretch(1);
    rejilla->addWidget(m_etiquetaDocumento, 6, 0, Qt::AlignRight | Qt::AlignTop);
    rejilla->addLayout(documento, 6, 1);
    rejilla->addWidget(etiquetaDestinatarios(QStringLiteral("Asunto :"), QStringLiteral("Label1"), frame1), 7, 0,
                       Qt::AlignRight | Qt::AlignTop);
    rejilla->addWidget(m_mensaje, 7, 1);
    // Keeps 106 pixels for the document row even when the XML box and the format group are hidden.
    rejilla->setRowMinimumHeight(6, pixelesDestinatarios(1590));

    m_aceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    m_aceptar->setObjectName(QStringLiteral("Aceptar"));
    m_aceptar->setEnabled(false);
    m_aceptar->setMinimumWidth(pixelesDestinatarios(1200));
    m_cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    m_cancelar->setObjectName(QStringLiteral("Cancelar"));
    m_cancelar->setMinimumWidth(pixelesDestinatarios(1200));
    m_aceptar->installEventFilter(this);
    m_cancelar->installEventFilter(this);
    // Esc leaves every box and option for "&Cancelar".
    for (QWidget *w : std::initializer_list<QWidget *>{Datos(0), Datos(1), Datos(2), Datos(3), Datos(4)})
        InstalarTeclasEntrada(w, m_cancelar);
    for (QWidget *w : m_pdf)
        InstalarTeclasEntrada(w, m_cancelar);
    InstalarTeclasEntrada(m_xml, m_cancelar);
    m_mensaje->fijarSalir(m_cancelar);

    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(m_aceptar);
    botones->addSpacing(pixelesDestinatarios(195));
    botones->addWidget(m_cancelar);
    botones->addSpacing(pixelesDestinatarios(375));
    m_avisoRemitente = new QLabel(kAvisoSinRemitente.toString(), this);
    m_avisoRemitente->setObjectName(QStringLiteral("AvisoRemitente"));
    m_avisoRemitente->setWordWrap(true);
    QPalette aviso = m_avisoRemitente->palette();
    aviso.setColor(QPalette::WindowText, QColor(0x80, 0, 0));
    m_avisoRemitente->setPalette(aviso);
    m_avisoRemitente->setVisible(false);
    auto *columna = new QVBoxLayout(this);
    columna->addWidget(frame1);
    columna->addWidget(m_avisoRemitente);
    columna->addLayout(botones);

    // The Tab order of the design: the boxes, the two buttons, the options,
    // the XML box, the layout list.
    QList<QWidget *> orden{Datos(1), Datos(2), Datos(3), Datos(4), m_mensaje, m_aceptar, m_cancelar};
    for (QRadioButton *r : m_pdf)
        orden << r;
    orden << m_xml << m_formato;
    // Each call links one widget to the one before it, so the chain has to be set from front to
    // back: 12 widgets make 11 links. The sender box is not in the list.
    for (qsizetype i = 1; i < orden.size(); ++i)
        setTabOrder(orden.at(i - 1), orden.at(i));

    connect(m_aceptar, &QPushButton::clicked, this, &MDIInicioDestinatarios::aceptar);
    connect(m_cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Fills the boxes from the document and resets the shared mail record's acceptance. With kind
// Ninguno the boxes stay empty and only the resets at the end run.
void MDIInicioDestinatarios::cargar()
{
    Entorno &e = entorno();
    CorreoDocumento &correo = CorreoDocumentoActual();
    if (m_tipo != DocumentoCorreo::Ninguno) {
        // A read that fails or finds nothing ends only this block. The key, sender and message are
        // still filled in below, with the recipients empty and m_cargado false, so the user can
        // type an address by hand.
        ConManejoDeErrores([&] {
            const std::optional<DocumentoLeido> leido = LeerDocumentoCorreo(e.base, m_tipo, m_clave);
            if (!leido)
                return;
            m_cargado = true;
            m_cliente = leido->cliente;
            for (int i = 0; i < 3; ++i)
                Datos(1 + i)->setText(leido->correos[i]);
            // The opener mails to this shared customer record, so the name has to be in place
            // before the dialog closes.
            e.clienteActual.Nombre = leido->receptorNombre;
            m_xml->setVisible(OfreceXml(leido->esquema));
        });
        m_etiquetaDocumento->setText(EtiquetaDocumentoCorreo(m_tipo));
        Datos(0)->setText(RemitentePropuesto(correo, e.empresa.De));
        Datos(4)->setText(m_clave);
        m_mensaje->fijarTexto(MensajeDocumentoCorreo(m_tipo, m_clave, e.empresa.Nombre));
        // Taken from the boxes rather than from the record read, and after they are filled, so a
        // text that the box itself shortened is not later mistaken for a change by the user.
        m_cargados = correos();
        // A credit note always goes in its fixed layout.
        m_frame3->setVisible(m_tipo == DocumentoCorreo::Factura);
    }
    m_formato->setCurrentIndex(0);
    // The record is shared and outlives the dialog: without this, a true left by an earlier mail
    // would still stand after the user cancels this one.
    correo.Aceptado = false;
    // Called outright because no textChanged arrives when the sender box stays empty, and the
    // notice would then not appear.
    habilitarAceptar();
}

CorreosCliente MDIInicioDestinatarios::correos() const
{
    return {Datos(1)->text(), Datos(2)->text(), Datos(3)->text()};
}

// Only the sender decides whether the button is on, although the other boxes call this too;
// recipients are checked in aceptar(), where a message can say what is wrong. The text is not
// trimmed, so a single space counts as a sender.
void MDIInicioDestinatarios::habilitarAceptar()
{
    const bool conRemitente = !Datos(0)->text().isEmpty();
    m_aceptar->setEnabled(conRemitente);
    // The boxes are made before the notice.
    if (m_avisoRemitente)
        m_avisoRemitente->setVisible(!conRemitente);
}

// Nothing is written until validation passes. A failure while filling the record or storing the
// addresses leaves the dialog open with Aceptado still false.
bool MDIInicioDestinatarios::aceptar()
{
    // The box being left is cleaned before its text is taken.
    m_aceptar->setFocus(Qt::OtherFocusReason);
    // setFocus() does nothing on a disabled button, and this method can be called from outside, so
    // the box that still holds the focus is made to give it up here.
    if (QWidget *foco = focusWidget(); foco && foco != m_aceptar)
        foco->clearFocus();
    const CorreosCliente para = correos();
    if (const std::optional<RechazoDestinatarios> rechazo = ValidarDestinatarios(Datos(0)->text(), para,
                                                                                 Datos(4)->text())) {
        MsgBox(rechazo->mensaje, Botones::Aceptar, Icono::Exclamacion);
        // The rejection carries the index of the box at fault, in the numbering of Datos().
        Datos(rechazo->caja)->setFocus(Qt::OtherFocusReason);
        return false;
    }
    Entorno &e = entorno();
    CorreoDocumento &correo = CorreoDocumentoActual();
    EntradaDestinatarios entrada;
    entrada.remitente = Datos(0)->text();
    entrada.para = para;
    entrada.documento = Datos(4)->text();
    // isVisibleTo() asks whether the box would show with the dialog, not whether it is on screen
    // now, so the answer does not depend on the dialog being shown. A hidden box counts as
    // unchecked.
    entrada.xml = m_xml->isVisibleTo(this) && m_xml->isChecked();
    entrada.mensaje = m_mensaje->texto();
    // A credit note hides the format group and therefore sends 0, whatever the list holds.
    entrada.formato = m_frame3->isVisibleTo(this) ? m_formato->currentIndex() : 0;
    entrada.variante = m_pdf.at(0)->isChecked() ? 1 : m_pdf.at(1)->isChecked() ? 2 : 3;
    const bool hecho = ConManejoDeErrores([&] {
        // The XML rebuild is passed as a callback. Its own error handling keeps a failure there
        // from reaching the outer block, where it would stop the filling and keep the dialog open.
        LlenarCorreoDocumento(correo, entrada, e.carpetas.Xml, e.empresa.De, [&] {
            // A rebuild that fails leaves the mail without the new file;
            // the send goes on.
            ConManejoDeErrores([&] { RegenerarXml({e.base, e.carpetas}, m_tipo, m_clave); });
        });
        // Gets the addresses as loaded and as they are now, and m_cargado to tell whether there is
        // a customer to store them in.
        GuardarCorreosCliente(e.base, m_cargado, m_cliente, m_cargados, para);
    });
    if (!hecho)
        return false;
    // Set before accept(), so code that reacts to the closing already finds it true.
    correo.Aceptado = true;
    accept();
    return true;
}

// Returning true consumes the key, so neither the widget nor the dialog sees it; every other event
// goes on to QDialog.
bool MDIInicioDestinatarios::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    const auto *tecla = static_cast<QKeyEvent *>(evento);
    const int k = tecla->key();
    if (objeto == Datos(0) && k == Qt::Key_F8) {
        // A second F8 locks the box again and keeps what was typed.
        Datos(0)->setReadOnly(!Datos(0)->isReadOnly());
        return true;
    }
    if ((objeto == m_aceptar || objeto == m_cancelar) && k == Qt::Key_Escape) {
        Datos(0)->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (objeto == m_formato) {
        if (k == Qt::Key_Escape) {
            m_cancelar->setFocus(Qt::OtherFocusReason);
            return true;
        }
        // Key_Return is the main Enter key and Key_Enter the one on the keypad; both must be
        // tested.
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void MDIInicioDestinatarios::keyPressEvent(QKeyEvent *evento)
{
    // Esc and Enter belong to the controls' own moves: the dialog is closed
    // only by its two buttons or its close box.
    const int k = evento->key();
    // QDialog would reject on Esc and press the default button on Enter. Returning here keeps a
    // key that no control used from closing the window.
    if (k == Qt::Key_Escape || k == Qt::Key_Return || k == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(evento);
}

// The factories run when a window is opened, not now, so they see the registers as they stand at
// that moment. Inserting under an existing name replaces the entry, so a repeated call does not
// duplicate it.
void InstalarDestinatarios()
{
    QHash<QString, FabricaVentana> &v = manejadores().ventanas;
    v.insert(QStringLiteral("MDIInicioDestinatarios"), [](QWidget *padre) -> QWidget * {
        const DocumentoCorreo tipo = DocumentoDeVentana(padre);
        const RegistroActual &r = entorno().registroActual;
        // Any kind other than Nota takes the invoice key, Ninguno included; in that case cargar()
        // does not use it.
        return new MDIInicioDestinatarios(tipo, tipo == DocumentoCorreo::Nota ? r.Nota : r.Factura,
                                          MDIInicioDestinatarios::Aspecto::Lista, padre);
    });
    v.insert(QStringLiteral("MDIInicioDestinatarios2"), [](QWidget *padre) -> QWidget * {
        const VistaPrevia &vista = VistaPreviaActual();
        const DocumentoCorreo tipo = DocumentoDeNombre(vista.NombreDocumento);
        return new MDIInicioDestinatarios(
            tipo, tipo == DocumentoCorreo::Nota ? entorno().registroActual.Nota : vista.NumeroDocumento,
            MDIInicioDestinatarios::Aspecto::VistaPrevia, padre);
    });
}
