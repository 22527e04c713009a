/*
 * Sets up the edit window on the shared catalog form, with boxes and tab order ready before
 * iniciar.
 */
#include "frmlineasc.h"

#include "platform/db/basedatos.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

FrmLineasC::FrmLineasC(QWidget *padre)
    : FrmEdicionCatalogo(*CatalogoDeVentana(QStringLiteral("FrmLineas")), Modo::Cambio, padre)
{
    agregarNumeroYNombre(5, 30);
    setWindowTitle(QStringLiteral("Líneas  CAMBIOS"));
    Datos(1)->setReadOnly(true);
    setTabOrder(Salir, Guardar);
    setTabOrder(Guardar, Datos(1));
    iniciar();
    Salir->setFocus();
}

void FrmLineasC::alCargar(Consulta &fila)
{
    // A null status becomes an empty text, so the label is then blank.
    Status->setText(fila.valor(QStringLiteral("status")).toString());
}
