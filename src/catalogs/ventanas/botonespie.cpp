/*
 * Makes the foot buttons of a window and lays them out in a row, which a leading stretch pushes to
 * the right.
 */
#include "botonespie.h"

#include <QHBoxLayout>
#include <QPushButton>

QPushButton *BotonPie(const QString &texto, QWidget *padre)
{
    auto *boton = new QPushButton(texto, padre);
    // The mnemonic mark is left out of the name: "&Aceptar" is named "Aceptar".
    boton->setObjectName(QString(texto).remove(QLatin1Char('&')));
    boton->setAutoDefault(false);
    return boton;
}

QHBoxLayout *FilaBotones(std::initializer_list<QPushButton *> botones, QObject *filtro)
{
    auto *fila = new QHBoxLayout;
    fila->addStretch(1);
    for (QPushButton *boton : botones) {
        if (filtro)
            boton->installEventFilter(filtro);
        fila->addWidget(boton);
    }
    return fila;
}
