/*
 * Extends the shared supplier window for editing a stored record. The constructor adds the
 * password box before iniciar(); alCargar then completes the boxes from the loaded row,
 * completarValores adds the password hash to the values to save, and guardarAdemas recomputes the
 * balance on the save's connection.
 */
#include "frmproveedoresc.h"

#include "catalogs/proveedores/reglasproveedores.h"
#include "common/documentos/saldos.h"
#include "common/sesion/cajacontrasena.h"
#include "common/sesion/entorno.h"
#include "common/texto/entradatexto.h"
#include "common/texto/texto.h"
#include "lists/cajastexto/cajastexto.h"
#include "platform/db/basedatos.h"
#include "platform/secretos/secretos.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

FrmProveedoresC::FrmProveedoresC(QWidget *padre)
    : FrmProveedoresComun(Modo::Cambio, padre)
{
    QWidget *domicilio = Frame.constFirst();
    auto *rejilla = static_cast<QGridLayout *>(domicilio->layout());
    int fila = 0, columna = 0, filas = 0, columnas = 0;
    // Looks up the cell of box 12 so that the password lands in the same row, whatever row that
    // is; the page's layout must be a grid.
    rejilla->getItemPosition(rejilla->indexOf(Datos(12)), &fila, &columna, &filas, &columnas);
    Clave = new CajaContrasena(entorno().sesion, domicilio);
    Clave->setObjectName(QStringLiteral("Datos17"));
    Clave->setMaxLength(8);
    Clave->setAlignment(Qt::AlignCenter);
    Clave->setMinimumWidth(90);
    rejilla->addWidget(new QLabel(QStringLiteral("Clave:"), domicilio), fila, 3);
    rejilla->addWidget(Clave, fila, 4);
    InstalarTeclasEntrada(Clave, Salir);
    setTabOrder(Datos(12), Clave);
    // Called last, when Clave exists, and from this class, since virtual calls made during a base
    // constructor would not reach these overrides.
    iniciar();
}

void FrmProveedoresC::alCargar(Consulta &fila)
{
    Status->setText(fila.valor(QStringLiteral("status")).toString());
    const EnlaceCajas enlace{&entorno().sesion.ColorFoco, &entorno().base, {}, nullptr, {}, nullptr, {}};
    // Empty days and credit become "0" before DesenfocarTexto handles them. Box 15 is left empty,
    // because the test after the loop depends on it.
    for (int i : {13, 14, 15}) {
        if (i != 15 && Datos(i)->text().isEmpty())
            Datos(i)->setText(QStringLiteral("0"));
        DesenfocarTexto(Datos(i), this, enlace);
    }
    // A stored account is kept; the proposal is built from the number in box 0.
    if (Datos(15)->text().isEmpty())
        Datos(15)->setText(CuentaProveedor(qint64(ValorNumerico(Datos(0)->text()))));
}

void FrmProveedoresC::completarValores(QVariantMap &valores)
{
    // An untouched box keeps the stored password (or an older clear one).
    if (!Clave->text().isEmpty())
        valores.insert(QStringLiteral("clave"), HashContrasena(Clave->text()));
}

void FrmProveedoresC::guardarAdemas(const BaseDatos &bd, qint32 numero)
{
    // Joins the save's unit: a failed recompute leaves the supplier as it was.
    RecalcularSaldoProveedor(bd, numero);
}
