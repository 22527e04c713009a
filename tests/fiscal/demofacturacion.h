#pragma once

#include "empresademoprueba.h"
#include "escenariofiscal.h"

#include "sesionlimpia.h"

#include "fiscal/demo/seriesdemo.h"
#include "platform/manejadores/manejadores.h"
#include "platform/secretos/secretos.h"
#include "platform/ui/interfazguion.h"
#include "sales/listafacturas/accionesfacturas.h"
#include "sales/listafacturas/frmfacturas.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// The demo company as the first ./run leaves it, opened by the administrator
// at store 1 with the program's windows and handlers installed: the demo
// rows, the electronic series with their certificate, the stamping account
// at the simulator and the installation's schema folders.
inline void PrepararDemoFacturacion(BasePrueba &base)
{
    EntrarEmpresaDemo(base);
    entorno().sesion.Equipo = QStringLiteral("CAJA 1");
    const BaseDatos &bd = base.bd();
    AgregarSeriesElectronicasDemo(bd);
    AgregarImpresionDemo(bd);
    bd.ejecutar(QStringLiteral("update empresa set pacusuario = ?, pacpassword = ?, pacproduccion = ?"),
                {QStringLiteral("CUENTA"), ProtegerSecreto(QStringLiteral("secreto de prueba")), QStringLiteral("N")});
    // The installation's schema folders, where the session load looks.
    const QString inicio = base.conexion().CarpetaDatos + QStringLiteral("/Inicio");
    QVERIFY(QDir().mkpath(inicio));
    QVERIFY(QFile::link(CarpetaEsquemasComun(false), inicio + QStringLiteral("/EsquemasCFD")));
    QVERIFY(QFile::link(CarpetaEsquemasComun(true), inicio + QStringLiteral("/EsquemasCFDi")));
}

// The main window shown with the invoice list open from "&Registros" >
// "&Facturas", maximised; null when it did not open.
inline FrmFacturas *AbrirListaFacturasDemo(MDIInicio &v)
{
    if (!MostrarPrincipal(v))
        return nullptr;
    QMdiSubWindow *sub = nullptr;
    auto *lista = AbrirDesdeMenu<FrmFacturas>(v, QStringLiteral("mnuReg"), 8, QStringLiteral("FrmFacturas"), &sub);
    if (lista)
        sub->showMaximized();
    return lista;
}

// One test on the invoicing demo: the scripted ui and the demo company
// prepared in a fresh database; when it goes, the session is fresh again
// (letting go of the connection before the database goes) and the registry
// of handlers and the invoice list's actions are as the test found them
// (the tests replace some of them).
class DemoFacturacionPrueba
{
public:
    DemoFacturacionPrueba()
    {
        SesionLimpia::reiniciar();
        PrepararDemoFacturacion(base);
    }
    ~DemoFacturacionPrueba()
    {
        SesionLimpia::reiniciar();
        manejadores() = m_manejadores;
        accionesFacturas() = m_acciones;
    }

    DemoFacturacionPrueba(const DemoFacturacionPrueba &) = delete;
    DemoFacturacionPrueba &operator=(const DemoFacturacionPrueba &) = delete;

private:
    Manejadores m_manejadores = manejadores();
    AccionesFacturas m_acciones = accionesFacturas();

public:
    InterfazGuion &ui = InterfazGuion::instalar();
    BasePrueba base;
};
