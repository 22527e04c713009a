/*
 * Opens the supplier window for a new record, setting its options before iniciar() and proposing
 * address values from the session's company.
 */
#include "frmproveedoresa.h"

#include "catalogs/proveedores/reglasproveedores.h"
#include "common/sesion/entorno.h"
#include "common/texto/texto.h"

#include <QLineEdit>

FrmProveedoresA::FrmProveedoresA(QWidget *padre)
    : FrmProveedoresComun(Modo::Alta, padre)
{
    fijarCajaF8(0);
    fijarNumeroNuevo(NumeroNuevo::AlGuardar);
    fijarInicializar(true);
    iniciar();
}

void FrmProveedoresA::valoresIniciales()
{
    // The fiscal address, never the place of issue.
    const Empresa &empresa = entorno().empresa;
    Datos(7)->setText(empresa.Municipio);
    Datos(9)->setText(empresa.Municipio);
    Datos(10)->setText(empresa.Estado);
    Datos(11)->setText(empresa.Pais);
    // Needs the number already in box 0: 12 gives "200-100-000012".
    Datos(15)->setText(CuentaProveedor(qint64(ValorNumerico(Datos(0)->text()))));
}
