/*
 * Adds the commission tiers to the shared agent boxes. The constructor creates twelve boxes from
 * two parallel lists, columns and design texts, then rearranges them into a table. When an agent
 * is loaded, the same lists supply a text for each tier column that is null. Box 12 + i belongs to
 * entry i of both lists, so their order must stay in step.
 */
#include "frmagentesc.h"

#include "catalogs/agentes/reglasagentes.h"
#include "common/sesion/entorno.h"
#include "lists/cajastexto/cajastexto.h"
#include "platform/db/basedatos.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

FrmAgentesC::FrmAgentesC(QWidget *padre)
    : FrmAgentesComun(Modo::Cambio, padre)
{
    auto *tramos = new QGroupBox(QStringLiteral("Comisiones por días de cobro"), this);
    tramos->setObjectName(QStringLiteral("Tramos"));
    auto *rejilla = new QGridLayout(tramos);
    const QStringList &columnas = ColumnasTramos();
    const QStringList &diseno = TramosDeDiseno();
    for (int i = 0; i < columnas.size(); ++i) {
        // Entries come in threes: i = 5 leaves 2, so "comision2" is a percentage, while 3 and 4
        // are its days.
        const bool porcentaje = i % 3 == 2;
        QLineEdit *caja = agregarCaja(12 + i, QString(), columnas.at(i),
                                      porcentaje ? QStringLiteral("2") : QStringLiteral("1"), porcentaje ? 6 : 3,
                                      tramos);
        caja->setAlignment(porcentaje ? Qt::AlignRight : Qt::AlignCenter);
        caja->setMinimumWidth(porcentaje ? 70 : 50);
        caja->setText(diseno.at(i));
    }
    // The boxes went in one under the other with blank captions: lay them out
    // as four rows of first day, last day and percentage.
    QList<QLineEdit *> cajas;
    // Empties the layout item by item, keeping the boxes in the order they were added and deleting
    // the blank captions.
    while (QLayoutItem *elemento = rejilla->takeAt(0)) {
        if (auto *caja = qobject_cast<QLineEdit *>(elemento->widget()))
            cajas << caja;
        else
            delete elemento->widget();
        // takeAt() hands over the layout item, which must be freed here; the box itself lives on.
        delete elemento;
    }
    const auto titulo = [tramos](const QString &texto) {
        auto *etiqueta = new QLabel(texto, tramos);
        etiqueta->setAlignment(Qt::AlignCenter);
        return etiqueta;
    };
    rejilla->addWidget(titulo(QStringLiteral("R")), 0, 0);
    rejilla->addWidget(titulo(QStringLiteral("Dias")), 0, 1, 1, 3);
    rejilla->addWidget(titulo(QStringLiteral("%")), 0, 4);
    for (int t = 0; t < 4; ++t) {
        rejilla->addWidget(titulo(QString::number(t + 1)), t + 1, 0);
        // Row t takes boxes 3t to 3t + 2: for t = 2 those are 6 to 8, that is Datos(18) to
        // Datos(20).
        rejilla->addWidget(cajas.at(3 * t), t + 1, 1);
        if (t == 0)
            rejilla->addWidget(titulo(QStringLiteral("a")), t + 1, 2);
        rejilla->addWidget(cajas.at(3 * t + 1), t + 1, 3);
        rejilla->addWidget(cajas.at(3 * t + 2), t + 1, 4);
    }
    static_cast<QBoxLayout *>(layout())->insertWidget(layout()->count() - 1, tramos);
    agregarAnotaciones(24);
    fijarNumeroNuevo(NumeroNuevo::Mostrado);
    iniciar();
}

void FrmAgentesC::alCargar(Consulta &fila)
{
    const QStringList &columnas = ColumnasTramos();
    // Tests the column and not the box, so a stored 0 is kept and only null gets the design text.
    for (int i = 0; i < columnas.size(); ++i) {
        if (fila.valor(columnas.at(i)).isNull())
            Datos(12 + i)->setText(TramosDeDiseno().at(i));
    }
    const EnlaceCajas enlace{&entorno().sesion.ColorFoco, &entorno().base, {}, nullptr, {}, nullptr, {}};
    for (int i = 11; i <= 23; ++i)
        DesenfocarTexto(Datos(i), this, enlace);
}
