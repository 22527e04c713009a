/*
 * Adds to the shared brand form a box, "N" at first, for also renewing the products' net price,
 * and carries the margins to the products when the brand is saved. The box and the lock on the
 * name are set before iniciarMarca runs.
 */
#include "frmmarcasc.h"

#include "catalogs/marcas/utilidadesmarca.h"
#include "common/sesion/entorno.h"

#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

FrmMarcasC::FrmMarcasC(QWidget *padre)
    : FrmMarcasComun(Modo::Cambio, padre)
{
    agregarCaja(3, QStringLiteral("ACTUALIZAR EL PRECIO NETO $"), QString(), QString(), 1)
        ->setAlignment(Qt::AlignCenter);
    Datos(3)->setText(QStringLiteral("N"));
    auto *nota = new QLabel(QStringLiteral("Al actualizar el <b>PRECIO NETO</b> se actualiza también la VENTA, de "
                                           "acuerdo a la utilidad más alta establecida en MARCAS"),
                            Datos(3)->parentWidget());
    nota->setObjectName(QStringLiteral("Nota"));
    nota->setWordWrap(true);
    // The cast relies on the page having a grid layout; rowCount() puts the note below the rows
    // already there.
    auto *rejilla = static_cast<QGridLayout *>(Datos(3)->parentWidget()->layout());
    rejilla->addWidget(nota, rejilla->rowCount(), 0, 1, 2);
    Datos(1)->setReadOnly(true);
    iniciarMarca();
}

void FrmMarcasC::guardarAdemas(const BaseDatos &bd, qint32 numero)
{
    const Empresa &empresa = entorno().empresa;
    if (!empresa.Aplicar_Utilidades_De_Marcas_En_Productos)
        return;
    // Only the exact text "S" asks for venta and precio; with anything else the push leaves both
    // columns alone.
    PasarUtilidadesAProductos(bd, numero, utilidades(), MetodoDeEmpresa(empresa),
                              Datos(3)->text() == QLatin1String("S"));
}
