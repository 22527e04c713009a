#pragma once

#include "frmreportelista.h"

#include <QStringList>

// "Definir Impresora": this workstation's printer for the format, "Default"
// or one of the installed printers; the one that was the default at the
// last print with a designed format shows in red.
class FrmReporteImpresoras : public FrmReporteLista
{
    Q_OBJECT
public:
    FrmReporteImpresoras(const QStringList &impresoras, const QString &editada, const QString &predeterminada,
                         QWidget *padre = nullptr);

    static std::optional<QString> Pedir(const QStringList &impresoras, const QString &editada,
                                        const QString &predeterminada, QWidget *padre = nullptr);

    QPushButton *Default;
};
