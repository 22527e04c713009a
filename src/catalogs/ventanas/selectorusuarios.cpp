/*
 * Sets up the controls of a user chooser and fills them with names. The window creates the
 * controls and passes them in, first for layout and then for filling.
 */
#include "selectorusuarios.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QToolButton>

QHBoxLayout *FilaUsuarios(QLabel *etiqueta, QComboBox *usuario, QToolButton *usuarios, QCheckBox *todos,
                          QListWidget *lista, int anchoUsuario, int altoLista)
{
    usuario->setObjectName(QStringLiteral("Usuario"));
    usuario->setEditable(false);
    usuario->setMinimumWidth(anchoUsuario);
    usuarios->setObjectName(QStringLiteral("Usuarios"));
    usuarios->setArrowType(Qt::DownArrow);
    usuarios->setToolTip(QStringLiteral("Usuarios"));
    lista->setObjectName(QStringLiteral("Lista"));
    lista->setSelectionMode(QAbstractItemView::MultiSelection);
    lista->setVisible(false);
    lista->setMaximumHeight(altoLista);
    // The row has no parent yet and does not hold `lista`; the caller places both.
    auto *fila = new QHBoxLayout;
    fila->addWidget(etiqueta);
    fila->addWidget(usuario);
    fila->addWidget(usuarios);
    fila->addWidget(todos);
    fila->addStretch();
    return fila;
}

void LlenarUsuarios(QComboBox *usuario, QListWidget *lista, const QStringList &nombres, const QColor &colorLista)
{
    {
        // Adding items to an empty box makes the first one current, which would signal a change of
        // user before the window has chosen one.
        const QSignalBlocker bloqueo(usuario);
        usuario->addItems(nombres);
        usuario->setCurrentIndex(-1);
    }
    // Names are appended, so a second call would list them twice.
    lista->addItems(nombres);
    QPalette p = lista->palette();
    p.setColor(QPalette::Base, colorLista);
    lista->setPalette(p);
}
