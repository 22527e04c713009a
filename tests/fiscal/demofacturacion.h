#pragma once

#include "empresademo.h"
#include "escenariofiscal.h"

#include "app/inicio/inicio.h"
#include "app/ventanaprincipal/mdiinicio.h"
#include "common/sesion/entorno.h"
#include "fiscal/demo/seriesdemo.h"
#include "platform/secretos/secretos.h"
#include "sales/listafacturas/frmfacturas.h"

#include "baseprueba.h"

#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QtTest>

// The demo company as the first ./run leaves it, opened by the administrator
// at store 1 with the program's windows and handlers installed: the demo
// rows, the electronic series with their certificate, the stamping account
// at the simulator and the installation's schema folders.
inline void PrepararDemoFacturacion(BasePrueba &base)
{
    const BaseDatos &bd = base.bd();
    CargarEmpresaDemo(bd);
    AgregarSeriesElectronicasDemo(bd);
    AgregarImpresionDemo(bd);
    bd.ejecutar(QStringLiteral("update empresa set pacusuario = ?, pacpassword = ?, pacproduccion = ?"),
                {QStringLiteral("CUENTA"), ProtegerSecreto(QStringLiteral("secreto de prueba")), QStringLiteral("N")});
    // The installation's schema folders, where the session load looks.
    const QString inicio = base.conexion().CarpetaDatos + QStringLiteral("/Inicio");
    QVERIFY(QDir().mkpath(inicio));
    QVERIFY(QFile::link(CarpetaEsquemasComun(false), inicio + QStringLiteral("/EsquemasCFD")));
    QVERIFY(QFile::link(CarpetaEsquemasComun(true), inicio + QStringLiteral("/EsquemasCFDi")));

    Entorno &e = entorno();
    e.conexion = base.conexion();
    e.base = bd;
    e.sesion.Usuario = QStringLiteral("ADMINISTRADOR");
    e.sesion.Administrador = true;
    e.sesion.EntradaDirecta = true;
    e.sesion.Tienda = 1;
    e.sesion.Equipo = QStringLiteral("CAJA 1");
    InstalarPrograma();
}

// The main window shown with the invoice list open from "&Registros" >
// "&Facturas", maximised; null when it did not open.
inline FrmFacturas *AbrirListaFacturasDemo(MDIInicio &v)
{
    v.resize(1100, 680);
    v.show();
    if (!QTest::qWaitForWindowExposed(&v))
        return nullptr;
    v.ClickMenu(QStringLiteral("mnuReg"), 8);
    QMdiSubWindow *sub = v.VentanaAbierta(QStringLiteral("FrmFacturas"));
    if (!sub)
        return nullptr;
    sub->showMaximized();
    return qobject_cast<FrmFacturas *>(sub->widget());
}
