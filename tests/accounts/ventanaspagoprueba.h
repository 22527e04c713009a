#pragma once

// What the payment window tests do as the user does.
#include "accounts/ventanas/ventanapago.h"
#include "platform/grid/rejilla.h"

#include <QLineEdit>
#include <QtTest>

// Types a text in a box and leaves it.
inline void TeclearPago(VentanaPago &v, int indice, const QString &texto)
{
    QLineEdit *caja = v.Datos(indice);
    caja->setFocus();
    caja->setText(texto);
    v.Fg1->setFocus();
}

// A key on a cell of the window's grid.
inline void TeclaEnRejillaPago(VentanaPago &v, int fila, int columna, int tecla)
{
    v.Fg1->setFocus();
    v.Fg1->fijarCelda(fila, columna);
    QTest::keyClick(v.Fg1, Qt::Key(tecla));
}
