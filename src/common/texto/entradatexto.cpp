/*
 * Gives entry boxes their casing, cleaning and key handling. A dynamic property on the box marks
 * passwords, and the casing and cleaning functions consult it before touching the text. Automatic
 * casing runs from textChanged and rewrites the box, which emits that signal again until the text
 * no longer changes. Keys take a separate path: an event filter asks AccionDeTecla what a key
 * means and moves the focus accordingly.
 */
#include "entradatexto.h"

#include "common/sesion/empresa.h"
#include "common/texto/texto.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace {

void reemplazarConservandoCursor(QLineEdit *caja, const QString &nuevo)
{
    if (nuevo == caja->text())
        return; // also ends the round trip through textChanged
    // setText sends the caret to the end, so its position is saved first. Case changes can alter
    // the length: "aß" with the caret at 2 becomes "ASS", still at 2.
    const int cursor = caja->cursorPosition();
    caja->setText(nuevo);
    caja->setCursorPosition(qMin(cursor, int(nuevo.size())));
}

bool enfocable(QWidget *w, QWidget *ventana)
{
    // A widget with a focus proxy is passed over because it would hand the focus to another
    // widget.
    return (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isEnabled() && w->isVisibleTo(ventana)
           && w->window() == ventana;
}

// The next (or previous) control of the window in its tab order.
void moverFoco(QWidget *desde, bool adelante)
{
    QWidget *ventana = desde->window();
    QWidget *w = desde;
    // The focus chain is circular, so coming back to the start means no other control qualifies
    // and the focus stays put.
    while (true) {
        w = adelante ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == desde)
            return;
        if (enfocable(w, ventana)) {
            w->setFocus(adelante ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

class FiltroTeclas : public QObject
{
public:
    FiltroTeclas(QWidget *caja, QWidget *salir)
        : QObject(caja)
        , m_salir(salir)
    {}

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return false;
        auto *tecla = static_cast<QKeyEvent *>(evento);
        // The cast holds because InstalarTeclasEntrada installs the filter on a QWidget only.
        auto *caja = static_cast<QWidget *>(objeto);
        switch (AccionDeTecla(tecla->key(), tecla->modifiers())) {
        case AccionTecla::Ninguna:
            return false;
        case AccionTecla::Siguiente:
            moverFoco(caja, true);
            return true;
        case AccionTecla::Anterior:
            moverFoco(caja, false);
            return true;
        case AccionTecla::Salir:
            if (m_salir)
                m_salir->setFocus(Qt::OtherFocusReason);
            // Esc is consumed even without a target, so it never reaches the parent window.
            return true;
        }
        return false;
    }

private:
    // Not owned; turns null if the target is destroyed before the box.
    QPointer<QWidget> m_salir;
};

} // namespace

namespace {
constexpr const char *kContrasena = "veltranoContrasena";
}

bool EsCajaContrasena(const QLineEdit *caja)
{
    // A box never marked has no such property, and the invalid QVariant reads as false.
    return caja->property(kContrasena).toBool();
}

void MarcarContrasena(QLineEdit *caja)
{
    caja->setProperty(kContrasena, true);
    caja->setEchoMode(QLineEdit::Password);
}

void MarcarSoloEnmascarada(QLineEdit *caja)
{
    caja->setProperty(kContrasena, false);
}

void AplicarMayusculas(QLineEdit *caja, const Empresa &empresa)
{
    if (!empresa.Utilizar_Mayusculas || EsCajaContrasena(caja))
        return;
    reemplazarConservandoCursor(caja, caja->text().toUpper());
}

void AplicarMinusculas(QLineEdit *caja)
{
    if (EsCajaContrasena(caja))
        return;
    reemplazarConservandoCursor(caja, caja->text().toLower());
}

void ActivarMayusculas(QLineEdit *caja, const Empresa &empresa)
{
    // The lambda holds a reference, so empresa must outlive the box; the connection ends with the
    // box.
    QObject::connect(caja, &QLineEdit::textChanged, caja, [caja, &empresa] { AplicarMayusculas(caja, empresa); });
}

void ActivarMinusculas(QLineEdit *caja)
{
    QObject::connect(caja, &QLineEdit::textChanged, caja, [caja] { AplicarMinusculas(caja); });
}

void FormatearNumero(QLineEdit *caja, bool entero)
{
    caja->setText(FormatearNumero(caja->text(), entero));
}

QString LimpiarTexto(const QLineEdit *caja, bool soloLetras)
{
    if (EsCajaContrasena(caja))
        return caja->text();
    // The QVariant selects the other overload, avoiding recursion.
    return LimpiarTexto(QVariant(caja->text()), soloLetras);
}

AccionTecla AccionDeTecla(int tecla, Qt::KeyboardModifiers modificadores)
{
    // Shortcuts with Ctrl or Alt stay with whoever handles them.
    if (modificadores & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return AccionTecla::Ninguna;
    // Shift and the keypad modifier get this far, so keypad Enter also advances.
    switch (tecla) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        return AccionTecla::Siguiente;
    case Qt::Key_Up:
        return AccionTecla::Anterior;
    case Qt::Key_Escape:
        return AccionTecla::Salir;
    default:
        return AccionTecla::Ninguna;
    }
}

void InstalarTeclasEntrada(QWidget *caja, QWidget *salir)
{
    caja->installEventFilter(new FiltroTeclas(caja, salir));
}
