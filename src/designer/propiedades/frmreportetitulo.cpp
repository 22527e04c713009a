/*
 * Edits a caption of limited length in a multi-line box and returns it cleaned. The limit is
 * applied to the opening text, after each change and before a line break is inserted. The event
 * filter cleans the text on every focus change and gives Enter and Esc their own meaning, so
 * neither reaches the box as ordinary typing. Pedir returns a value only after Aceptar; an
 * accepted empty caption is therefore different from a cancel.
 */
#include "frmreportetitulo.h"

#include "reglaspropiedades.h"

#include "common/texto/texto.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

FrmReporteTitulo::FrmReporteTitulo(const QString &titulo, const QColor &colorFoco, QWidget *padre)
    : DialogoSinEscape(padre)
    , Datos(new QPlainTextEdit(this))
    , Aceptar(new QPushButton(QStringLiteral("&Aceptar"), this))
    , Cancelar(new QPushButton(QStringLiteral("&Cancelar"), this))
    , m_colorFoco(colorFoco)
{
    setObjectName(QStringLiteral("FrmReporteTitulo"));
    setWindowTitle(QStringLiteral("Título"));
    auto *capa = new QGridLayout(this);
    Datos->setMinimumSize(6360 / 15, 1230 / 15);
    // Tab moves on to Aceptar instead of putting a tab character in the caption.
    Datos->setTabChangesFocus(true);
    Datos->installEventFilter(this);
    capa->addWidget(Datos, 0, 0, 1, 2);
    const char *const codigos[5] = {"Ctrl-Enter = Insertar una línea", "%d = Fecha actual formato corto",
                                    "%D = Fecha actual formato largo", "%p = Página actual", "%P = Todas las páginas"};
    for (int i = 0; i < 5; ++i)
        capa->addWidget(new QLabel(QString::fromUtf8(codigos[i]), this), 1 + i, 0);
    auto *botones = new QVBoxLayout;
    botones->addWidget(Aceptar);
    botones->addWidget(Cancelar);
    botones->addStretch(1);
    capa->addLayout(botones, 1, 1, 5, 1);
    PrepararBotones({Aceptar, Cancelar}, this);
    setTabOrder(Datos, Aceptar);
    setTabOrder(Aceptar, Cancelar);
    // The caption column holds 255 characters.
    Datos->setPlainText(titulo.left(kMaximoTitulo));
    // Covers pasting as well as typing: at 256 characters the last one is dropped, wherever the
    // insertion was made. The inner setPlainText fires this signal again, but the text then fits
    // and the second pass does nothing. The caret is put at the end, as resetting the text would
    // send it to the start.
    connect(Datos, &QPlainTextEdit::textChanged, this, [this] {
        if (Datos->toPlainText().size() > kMaximoTitulo) {
            QTextCursor c = Datos->textCursor();
            Datos->setPlainText(Datos->toPlainText().left(kMaximoTitulo));
            c.setPosition(kMaximoTitulo);
            Datos->setTextCursor(c);
        }
    });
    connect(Aceptar, &QPushButton::clicked, this, [this] {
        // Cleaned here too, so the result does not depend on the box having lost the focus first.
        limpiar();
        m_resultado = Datos->toPlainText();
        accept();
    });
    connect(Cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<QString> FrmReporteTitulo::Pedir(const QString &titulo, const QColor &colorFoco, QWidget *padre)
{
    FrmReporteTitulo d(titulo, colorFoco, padre);
    d.exec();
    return d.resultado();
}

void FrmReporteTitulo::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // A caption that is there already is not typed over by mistake: the
    // focus starts outside its box.
    if (Datos->toPlainText().isEmpty())
        Datos->setFocus();
    else
        Cancelar->setFocus();
}

void FrmReporteTitulo::limpiar()
{
    // An unchanged text is not written back, which spares the caret and a needless textChanged.
    const QString limpio = LimpiarTexto(Datos->toPlainText());
    if (limpio != Datos->toPlainText())
        Datos->setPlainText(limpio);
}

bool FrmReporteTitulo::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == Datos && (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut)) {
        // Must come before selectAll, because rewriting the text would drop the selection.
        limpiar();
        const bool foco = evento->type() == QEvent::FocusIn;
        PintarFoco(*Datos, foco, m_colorFoco, palette().color(QPalette::Base));
        if (foco)
            Datos->selectAll();
    } else if (evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (objeto == Datos && enter) {
            // Ctrl-Enter adds a line only below the limit, so a break in a full caption cannot
            // push its last character out. Plain Enter moves to the next control. Both are
            // consumed, or the box would insert its own line break.
            if (k->modifiers() & Qt::ControlModifier) {
                if (Datos->toPlainText().size() < kMaximoTitulo)
                    Datos->insertPlainText(QStringLiteral("\n"));
            } else {
                focusNextChild();
            }
            return true;
        }
        // Esc toggles the focus between the box and Cancelar without closing the dialog.
        if (k->key() == Qt::Key_Escape) {
            (objeto == Datos ? static_cast<QWidget *>(Cancelar) : static_cast<QWidget *>(Datos))->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
