/*
 * Prepares a new customer with the company's locality and a proposed account, and marks the row as
 * not in legal collection at the save.
 */
#include "frmclientesa.h"

#include "catalogs/clientes/reglasclientes.h"
#include "common/sesion/entorno.h"
#include "common/texto/texto.h"

#include <QLineEdit>

FrmClientesA::FrmClientesA(QWidget *padre)
    : FrmClientesComun(Modo::Alta, padre)
{
    fijarCajaF8(0);
    fijarNumeroNuevo(NumeroNuevo::AlGuardar);
    fijarInicializar(true);
    iniciar();
}

// The street alone decides the source: once it is filled in, municipality, state and country all
// come from the place of issue, even those left empty there. The account is derived from the
// number in Datos(0), which must be set by then.
void FrmClientesA::valoresIniciales()
{
    const Empresa &empresa = entorno().empresa;
    // The place of issue, when the company has one, else its fiscal address;
    // the locality is the municipality either way.
    const bool expedido = !empresa.ExpedidoEnCalle.isEmpty();
    const QString municipio = expedido ? empresa.ExpedidoEnMunicipio : empresa.Municipio;
    Datos(7)->setText(municipio);
    Datos(9)->setText(municipio);
    Datos(10)->setText(expedido ? empresa.ExpedidoEnEstado : empresa.Estado);
    Datos(11)->setText(expedido ? empresa.ExpedidoEnPais : empresa.Pais);
    Datos(28)->setText(CuentaCliente(qint64(ValorNumerico(Datos(0)->text()))));
}

void FrmClientesA::completarValores(QVariantMap &valores)
{
    valores.insert(QStringLiteral("juridico"), QStringLiteral("N"));
}
