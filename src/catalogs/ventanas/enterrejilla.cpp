/*
 * Lets a grid take over the Enter typed in its cell editor.
 */
#include "enterrejilla.h"

#include "platform/grid/rejilla.h"

void TomarEnterDelEditor(Rejilla *grid, const std::function<void()> &siguiente)
{
    QObject::connect(grid, &Rejilla::teclaEnEditor, grid,
                     [grid, siguiente](int, int, int clave, Qt::KeyboardModifiers, bool *consumida) {
                         // Other keys leave `consumida` untouched, so the editor handles them as
                         // usual.
                         if (clave != Qt::Key_Return && clave != Qt::Key_Enter)
                             return;
                         *consumida = true;
                         // Focus returns to the grid before `siguiente` moves its cursor.
                         grid->setFocus();
                         siguiente();
                     });
}
