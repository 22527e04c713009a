/*
 * Keeps Esc and Enter from acting on a dialog by themselves, and colours the box that has the
 * focus.
 */
#include "dialogos.h"

#include <QKeyEvent>
#include <QPalette>
#include <QPushButton>

void DialogoSinEscape::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Escape) {
        // QDialog would reject the dialog on Esc, so its handler is skipped; accepting the event
        // also keeps it from the parent widget.
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void PrepararBotones(std::initializer_list<QPushButton *> botones, QObject *filtro)
{
    for (QPushButton *b : botones) {
        b->setAutoDefault(false);
        b->installEventFilter(filtro);
    }
}

void PintarFoco(QWidget &caja, bool foco, const QColor &colorFoco, const QColor &normal)
{
    QPalette paleta = caja.palette();
    paleta.setColor(QPalette::Base, foco && colorFoco.isValid() ? colorFoco : normal);
    caja.setPalette(paleta);
}
