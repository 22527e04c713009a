#pragma once

#include "alabrirse.h"
#include "empresademoprueba.h"
#include "escenariofiscal.h"

#include "sesionlimpia.h"

#include "fiscal/demo/seriesdemo.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/secretos/secretos.h"
#include "platform/ui/interfazguion.h"
#include "sales/facturas/frmfactura.h"
#include "sales/listafacturas/accionesfacturas.h"
#include "sales/listafacturas/frmfacturas.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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

// The invoice add window filled as a user fills it: the series chosen with
// F1 in the folio box, the customer typed and left, one line of a demo
// product; what the window then saves.
inline void LlenarFacturaDemo(FrmFactura &v, const QString &serie, const QString &cliente)
{
    AlAbrirse<MDIInicioTablas> series([&](MDIInicioTablas &t) {
        const int f = t.Fg1->buscarFila(serie, t.Fg1->filasFijas(), 2);
        QVERIFY2(f > 0, qPrintable(serie));
        t.Fg1->fijarCelda(f, 1);
        t.ElegirFila(true);
    });
    v.Datos(0)->setFocus();
    QTest::keyClick(v.Datos(0), Qt::Key_F1);
    QCOMPARE(series.abiertos, 1);
    QCOMPARE(v.Serie->text(), serie);
    // The pick list gone, the window is active again for the keys below.
    v.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&v));

    v.Datos(1)->setFocus();
    v.Datos(1)->selectAll();
    QTest::keyClicks(v.Datos(1), cliente);
    QTest::keyClick(v.Datos(1), Qt::Key_Tab);
    QVERIFY(!v.Nombre(0)->text().isEmpty());

    v.Fg1->fijarTexto(1, 1, QStringLiteral("HM-0001"));
    v.terminarEdicion(1, 1);
    v.Fg1->fijarTexto(1, 4, QStringLiteral("3"));
    v.terminarEdicion(1, 4);
    QCOMPARE(v.Fg1->texto(1, 3), QStringLiteral("PIEZA"));
    QVERIFY(v.Guardar->isEnabled());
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
