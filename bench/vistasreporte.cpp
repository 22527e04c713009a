#include "vistasreporte.h"

#include "printing/marco/frmvistareporte.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPointer>

bool PintarVistaReporte()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *v = qobject_cast<FrmVistaReporte *>(w); v && v->isVisible()) {
            benchmark::DoNotOptimize(v->grab());
            return true;
        }
    }
    return false;
}

void CerrarVistasReporte()
{
    QList<QPointer<QWidget>> vistas;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<FrmVistaReporte *>(w))
            vistas.append(QPointer<QWidget>(w));
    for (const QPointer<QWidget> &w : vistas)
        delete w.data();
}
