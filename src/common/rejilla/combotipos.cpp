/*
 * Fills a combo box from the `tipos` table and selects an item by its text, with LlenarTipos doing
 * the reload when asked.
 */
#include "combotipos.h"

#include <QComboBox>

void LlenarTipos(const BaseDatos &bd, QComboBox *combo, const QString &extra)
{
    Consulta c(bd, QStringLiteral("select * from tipos"));
    c.ejecutar();
    QStringList nombres;
    while (c.siguiente())
        nombres << c.valor(QStringLiteral("nombre")).toString();
    // Added only after the whole read, so a query that throws leaves the box as it was.
    combo->addItems(nombres);
    combo->insertItem(0, extra);
    combo->setCurrentIndex(0);
}

void SeleccionarEnCombo(const BaseDatos &bd, const QString &texto, QComboBox *combo, bool recargar)
{
    if (recargar)
        LlenarTipos(bd, combo, QString());
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i) == texto) {
            combo->setCurrentIndex(i);
            return;
        }
    }
    combo->setCurrentIndex(0);
}
