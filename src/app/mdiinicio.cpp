/*
 * Builds the main window around a central QMdiArea, which area() hands out.
 */
#include "mdiinicio.h"

#include <QMdiArea>

MDIInicio::MDIInicio(QWidget *parent)
    : QMainWindow(parent)
    , m_area(new QMdiArea(this))
{
    setWindowTitle(QStringLiteral("Veltrano"));
    setCentralWidget(m_area);
    resize(1024, 700);
}
