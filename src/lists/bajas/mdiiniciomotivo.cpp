/*
 * Asks for the reason of a cancellation and hands it back through the session's shared dialog
 * state, not through a return value. The constructor clears Aceptado and ties the accept button to
 * the box's text; aceptar cleans that text, stores the composed reason and sets Aceptado last,
 * just before closing.
 */
#include "mdiiniciomotivo.h"

#include "common/bajas/motivobaja.h"
#include "common/sesion/entorno.h"
#include "common/texto/texto.h"
#include "lists/bajas/cajamultilinea.h"
#include "platform/manejadores/fuentesexternas.h"

#include <QLabel>
#include <QPushButton>

MDIInicioMotivo::MDIInicioMotivo(QWidget *padre)
    : DialogoCaja(QStringLiteral("MDIInicioMotivo"), QStringLiteral("Motivo de Baja"), padre)
{
    Entorno &e = entorno();
    // Cleared on construction, so that leaving by another way than aceptar cannot show an earlier
    // dialog's acceptance.
    e.dialogo.Aceptado = false;

    Label1 = new QLabel(QStringLiteral("MOTIVO DE LA BAJA"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont negrita = Label1->font();
    negrita.setBold(true);
    Label1->setFont(negrita);
    Datos = new CajaMultilinea(150, e.empresa, e.sesion.ColorFoco, this);
    Datos->setObjectName(QStringLiteral("Datos"));
    Datos->setMinimumSize(380, 90);
    Aceptar->setEnabled(false);
    colocarCaja(Datos, Label1, nullptr);

    connect(Datos, &QPlainTextEdit::textChanged, this, [this] { Aceptar->setEnabled(!Datos->texto().isEmpty()); });
    connect(Aceptar, &QPushButton::clicked, this, &MDIInicioMotivo::aceptar);
    Datos->setFocus();
}

void MDIInicioMotivo::aceptar()
{
    // The focus leaves the box before the button acts: the reason handed back
    // is the cleaned text, and a reason that cleaning emptied is none.
    Aceptar->setFocus(Qt::OtherFocusReason);
    const QString motivo = LimpiarTexto(Datos->texto());
    if (motivo.isEmpty()) {
        // Nothing is stored and the dialog stays open; the next edit that leaves text enables the
        // button again.
        Aceptar->setEnabled(false);
        Datos->setFocus(Qt::OtherFocusReason);
        return;
    }
    Entorno &e = entorno();
    e.dialogo.Motivo = MotivoDeBaja(motivo, Ahora().date(), e.sesion.Usuario);
    e.dialogo.Aceptado = true;
    accept();
}
