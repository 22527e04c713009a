#include "mdiiniciomotivo.h"

#include "common/bajas/motivobaja.h"
#include "common/sesion/entorno.h"
#include "common/texto/texto.h"
#include "lists/bajas/cajamultilinea.h"
#include "platform/manejadores/fuentesexternas.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

MDIInicioMotivo::MDIInicioMotivo(QWidget *padre)
    : QDialog(padre)
{
    setObjectName(QStringLiteral("MDIInicioMotivo"));
    setWindowTitle(QStringLiteral("Motivo de Baja"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    Entorno &e = entorno();
    e.dialogo.Aceptado = false;

    Label1 = new QLabel(QStringLiteral("MOTIVO DE LA BAJA"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont negrita = Label1->font();
    negrita.setBold(true);
    Label1->setFont(negrita);
    Datos = new CajaMultilinea(150, e.empresa, e.sesion.ColorFoco, this);
    Datos->setObjectName(QStringLiteral("Datos"));
    Datos->setMinimumSize(380, 90);
    Aceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    Aceptar->setObjectName(QStringLiteral("Aceptar"));
    Aceptar->setEnabled(false);
    Cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    Cancelar->setObjectName(QStringLiteral("Cancelar"));
    Datos->fijarSalir(Cancelar);

    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Aceptar);
    botones->addWidget(Cancelar);
    auto *columna = new QVBoxLayout(this);
    columna->addWidget(Label1);
    columna->addWidget(Datos);
    columna->addLayout(botones);
    setTabOrder(Datos, Aceptar);
    setTabOrder(Aceptar, Cancelar);

    connect(Datos, &QPlainTextEdit::textChanged, this, [this] { Aceptar->setEnabled(!Datos->texto().isEmpty()); });
    connect(Aceptar, &QPushButton::clicked, this, &MDIInicioMotivo::aceptar);
    connect(Cancelar, &QPushButton::clicked, this, &QDialog::reject);
    Datos->setFocus();
}

void MDIInicioMotivo::aceptar()
{
    // The focus leaves the box before the button acts: the reason handed back
    // is the cleaned text, and a reason that cleaning emptied is none.
    Aceptar->setFocus(Qt::OtherFocusReason);
    const QString motivo = LimpiarTexto(Datos->texto());
    if (motivo.isEmpty()) {
        Aceptar->setEnabled(false);
        Datos->setFocus(Qt::OtherFocusReason);
        return;
    }
    Entorno &e = entorno();
    e.dialogo.Motivo = MotivoDeBaja(motivo, Ahora().date(), e.sesion.Usuario);
    e.dialogo.Aceptado = true;
    accept();
}

void MDIInicioMotivo::keyPressEvent(QKeyEvent *evento)
{
    // Esc on a button goes back to the box; it never closes the dialog.
    if (evento->key() == Qt::Key_Escape) {
        Datos->setFocus(Qt::OtherFocusReason);
        return;
    }
    QDialog::keyPressEvent(evento);
}
