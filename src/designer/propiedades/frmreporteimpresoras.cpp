/*
 * Builds the printer choice on the shared list dialog: a "Default" row, then one row per name
 * received, with the cursor on the printer being edited. A name that is no longer listed leaves
 * the cursor on "Default", because ubicar falls back to row 1.
 */
#include "frmreporteimpresoras.h"

#include "platform/grid/rejilla.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FrmReporteImpresoras::FrmReporteImpresoras(const QStringList &impresoras, const QString &editada,
                                           const QString &predeterminada, QWidget *padre)
    : FrmReporteLista(QStringLiteral("Definir Impresora"), QStringLiteral("Impresoras"), 6000, padre)
    , Default(new QPushButton(QStringLiteral("Default"), this))
{
    setObjectName(QStringLiteral("FrmReporteImpresoras"));
    Default->setAutoDefault(false);
    Botones->insertWidget(0, Default);
    Status->setText(QStringLiteral("Impresora"));
    agregar(0, QStringLiteral("Default"));
    for (const QString &nombre : impresoras) {
        agregar(Lista->filas(), nombre);
        // This match is case-sensitive, unlike the one in ubicar; the row just added is the last
        // one.
        if (nombre == predeterminada)
            Lista->fijarColorTexto(Lista->filas() - 1, 1, QColor(255, 0, 0));
    }
    Lista->fijarFuente(0, 0, Lista->filas() - 1, 0, QStringLiteral("Small Fonts"), 7);
    ubicar(editada);
    // Ends with "Default" directly, whatever row is current.
    connect(Default, &QPushButton::clicked, this, [this] { terminar(QStringLiteral("Default")); });
}

std::optional<QString> FrmReporteImpresoras::Pedir(const QStringList &impresoras, const QString &editada,
                                                   const QString &predeterminada, QWidget *padre)
{
    FrmReporteImpresoras d(impresoras, editada, predeterminada, padre);
    d.exec();
    return d.resultado();
}
