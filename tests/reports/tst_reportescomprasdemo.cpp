// The payables and purchasing reports on the demo company through the main
// window: a purchase and a supplier payment of it saved, each report opens
// from its item of "R&eportes"; the purchases and the payments show them,
// and "Ver" previews them. The screens are captured to be looked at.
#include "accounts/pagos/guardadopago.h"
#include "capturas.h"
#include "common/sesion/entorno.h"
#include "empresademoprueba.h"
#include "filaprueba.h"
#include "instalacionprueba.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/report/paginacionreporte.h"
#include "platform/ui/interfazguion.h"
#include "printing/marco/frmvistareporte.h"
#include "purchasing/compras/guardadocompra.h"
#include "registropruebas.h"
#include "reports/compras/rptcompras.h"
#include "sesionlimpia.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QtTest>

// Saves a purchase and a part payment straight through the save functions, then opens six report
// windows from the menu of a shown main window and reads their grids and previews. The purchase's
// key ties the steps together: it picks the open document to pay and is looked for in the payments
// and purchases grids. A new session, scripted interface and database are made for the test and
// dropped after it. The order of the report list matters, because the last window opened is still
// used after the loop.
class TstReportesComprasDemo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    std::unique_ptr<BasePrueba> m_base;
    InterfazGuion *m_ui = nullptr;

    // The last preview in the area's creation order, so the newest when several are open; null
    // when there is none.
    FrmVistaReporte *vista(MDIInicio &v)
    {
        FrmVistaReporte *r = nullptr;
        for (QMdiSubWindow *s : v.Area->subWindowList())
            if (auto *f = qobject_cast<FrmVistaReporte *>(s->widget()))
                r = f;
        return r;
    }

private Q_SLOTS:
    void initTestCase() { EmpezarInstalacionDePrueba(m_config); }

    void init()
    {
        SesionLimpia::reiniciar();
        m_ui = &InterfazGuion::instalar();
        m_base = std::make_unique<BasePrueba>();
    }

    void cleanup()
    {
        // The session is reset while the database object still exists, not after it is gone.
        SesionLimpia::reiniciar();
        m_base.reset();
    }

    void cleanupTestCase() { instalarUi(nullptr); }

    void comprasDemo()
    {
        const BaseDatos &bd = m_base->bd();
        EntrarEmpresaDemo(*m_base);
        entorno().sesion.Equipo = QStringLiteral("CAJA1");
        // One day for both documents, taken from the program's clock: the reports run with the
        // dates they open with, and this day must fall within them.
        const QDate hoy = Ahora().date();

        Entorno &e = entorno();
        ContextoGuardadoCompra ctx{e.base, e.sesion, e.empresa, QString(), 0};
        DatosCompra c;
        c.Serie = e.seriesPredeterminadas.Compras;
        c.Proveedor = 1;
        c.Remision = QStringLiteral("R-77");
        c.Plazo = 30;
        c.Fecha = hoy;
        c.Tipo = QStringLiteral("DIRECTA");
        c.Movimiento = QStringLiteral("ALMACEN1");
        c.Status = QStringLiteral("POR PAGAR");
        PartidaCompra p;
        p.Item = 1;
        p.Codigo = QStringLiteral("HM-0001");
        p.Descripcion = QStringLiteral("RECIBIDO");
        p.Unidad = QStringLiteral("PZA");
        // 4 at 10 make the 40.00 looked for on the purchases preview.
        p.Cantidad = 4;
        p.Precio = 10;
        c.Partidas << p;
        const ResultadoGuardadoCompra compra = GuardarCompra(ctx, c);
        QVERIFY2(compra.guardado, qPrintable(compra.rechazo ? compra.rechazo->mensaje : QString()));

        DatosPago d;
        d.lado = LadoPago::Proveedores;
        d.Socio = 1;
        d.Banco = 2;
        d.Fecha = hoy;
        d.Beneficiario = QStringLiteral("PROVEEDOR DEMO");
        d.Anotacion = QStringLiteral("PAGO PARCIAL");
        // Read after the purchase is saved, so that it is among the supplier's open documents.
        d.Documentos = LeerDocumentosAbiertos(bd, LadoPago::Proveedores, 1);
        // -1 stands for not found; the check below stops the test before it could be used as an
        // index.
        int fila = -1;
        for (int i = 0; i < d.Documentos.size(); ++i)
            if (d.Documentos.at(i).Documento == compra.clave)
                fila = i;
        QVERIFY(fila >= 0);
        // 20 of the 40 owed; this amount is looked for in the payments grid and on its preview.
        d.Documentos[fila].Abono = 20;
        ContextoPago cp;
        cp.bd = bd;
        cp.sesion = entorno().sesion;
        const ResultadoPago pago = GuardarPago(cp, d);
        QVERIFY2(pago.guardado, qPrintable(pago.rechazo ? pago.rechazo->mensaje : QString()));

        PrincipalPrueba v;
        QVERIFY(MostrarPrincipal(v, QSize(1024, 768)));

        struct Caso
        {
            const char *menu;
            int indice;
            const char *ventana;
            const char *caption;
        };
        // rptCompras must stay last: the checks after the loop read the window that r was left
        // with.
        const QList<Caso> casos{{"mnuRte1", 1, "rptOrdenesCompra", "Relación de Ordenes de Compra"},
                                {"mnuRte2", 6, "rptProductosComprados", "Productos + Comprados"},
                                {"mnuRte3", 1, "rptContraRecibos", "Relación de ContraRecibos"},
                                {"mnuRte18", 1, "rptNotasProveedores", "Relación de Notas Crédito Proveedores"},
                                {"mnuRte15", 1, "rptCxP", "Relación de Cuentas x Pagar"},
                                {"mnuRte2", 1, "rptCompras", "Relación de Compras"}};
        VentanaCompras *r = nullptr;
        for (const Caso &k : casos) {
            r = AbrirDesdeMenu<VentanaCompras>(v, QString::fromLatin1(k.menu), k.indice,
                                               QString::fromLatin1(k.ventana));
            QVERIFY2(r, k.ventana);
            QCOMPARE(r->windowTitle(), QString::fromUtf8(k.caption));
            // Checked inside the loop, since the next pass points r at another window.
            if (QLatin1String(k.ventana) == QLatin1String("rptCxP")) {
                QCOMPARE(r->Fg1->texto(1, 1), pago.clave);
                QCOMPARE(r->Fg1->texto(1, 5), compra.clave);
                QCOMPARE(r->Fg1->textoMostrado(1, 12), QStringLiteral("20.00"));
                r->boton(4)->trigger();
                QVERIFY(vista(v));
                QCOMPARE(vista(v)->nombre(), QStringLiteral("PrnCxP1"));
                QVERIFY(vista(v)->documento().paginas.first().buscar(QStringLiteral("20.00")));
                if (ImagenesPedidas())
                    QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/prncxp1-demo.png")));
            }
        }
        // The last one opened: the month's purchase, and its preview.
        QVERIFY(r->Fg1->buscarFila(compra.clave, 1, 1) > 0);
        if (ImagenesPedidas())
            QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/rptcompras-demo.png")));
        r->boton(4)->trigger();
        // The payments preview was opened earlier, so the name proves that the newest one was
        // taken.
        QCOMPARE(vista(v)->nombre(), QStringLiteral("PrnCompras1"));
        QVERIFY(vista(v)->documento().paginas.first().buscar(QStringLiteral("40.00")));
        if (ImagenesPedidas())
            QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/prncompras1-demo.png")));
        int criticos = 0;
        // Each comparison adds 0 or 1, giving the number of critical messages over the whole test.
        for (const auto &m : m_ui->mostrados())
            criticos += m.icono == Icono::Critico;
        QCOMPARE(criticos, 0);
        // Closes reports and previews while the main window and the database are still there.
        v.Area->closeAllSubWindows();
    }
};

VELTRANO_PRUEBA(TstReportesComprasDemo)
#include "tst_reportescomprasdemo.moc"
