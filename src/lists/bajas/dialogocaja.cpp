/*
 * Builds the two buttons in the constructor and leaves the layout to colocarCaja, which the
 * derived dialog calls once its text box exists. Only Cancelar is connected here; the derived
 * class connects Aceptar to its own acceptance.
 */
#include "dialogocaja.h"

#include "lists/bajas/cajamultilinea.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DialogoCaja::DialogoCaja(const QString &nombre, const QString &titulo, QWidget *padre)
    : QDialog(padre)
{
    setObjectName(nombre);
    setWindowTitle(titulo);
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    Aceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    Aceptar->setObjectName(QStringLiteral("Aceptar"));
    Cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    Cancelar->setObjectName(QStringLiteral("Cancelar"));
    connect(Cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void DialogoCaja::colocarCaja(CajaMultilinea *caja, QLabel *arriba, QLabel *izquierda)
{
    m_caja = caja;
    // Esc typed in the box is consumed there and goes to Cancelar, so the dialog's own key
    // handling sees it only from the other controls.
    caja->fijarSalir(Cancelar);
    auto *botones = new QHBoxLayout;
    if (izquierda)
        botones->addWidget(izquierda);
    botones->addStretch();
    botones->addWidget(Aceptar);
    botones->addWidget(Cancelar);
    auto *columna = new QVBoxLayout(this);
    if (arriba)
        columna->addWidget(arriba);
    columna->addWidget(caja);
    columna->addLayout(botones);
    setTabOrder(caja, Aceptar);
    setTabOrder(Aceptar, Cancelar);
}

void DialogoCaja::keyPressEvent(QKeyEvent *evento)
{
    // Consuming Esc here keeps QDialog from rejecting; until colocarCaja has set m_caja, the key
    // still closes the dialog.
    if (evento->key() == Qt::Key_Escape && m_caja) {
        m_caja->setFocus(Qt::OtherFocusReason);
        return;
    }
    QDialog::keyPressEvent(evento);
}
