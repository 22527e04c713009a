/*
 * Holds small helpers for building windows: a key test, a named label, and the hook that hands an
 * editor's Enter to its grid.
 */
#include "piezasventana.h"

#include "platform/grid/rejilla.h"

#include <QLabel>

bool EsEnter(int clave)
{
    return clave == Qt::Key_Return || clave == Qt::Key_Enter;
}

QLabel *EtiquetaNombrada(const QString &nombre, const QString &texto, QWidget *padre)
{
    auto *etiqueta = new QLabel(texto, padre);
    etiqueta->setObjectName(nombre);
    return etiqueta;
}

void TomarEnterDelEditor(Rejilla *grid, const std::function<void()> &siguiente)
{
    // The grid is also the context object, so the connection ends with it and the captured pointer
    // is not used afterwards.
    QObject::connect(grid, &Rejilla::teclaEnEditor, grid,
                     [grid, siguiente](int, int, int clave, Qt::KeyboardModifiers, bool *consumida) {
                         if (!EsEnter(clave))
                             return;
                         *consumida = true;
                         grid->setFocus();
                         siguiente();
                     });
}
