// The counter sale on the demo company through the main window, on both
// database kinds: a sale entered on the default screen ("&Registros" >
// "Punto de &Venta") and accepted at checkout is stored, shows in
// "&Remisiones" with its stock moved and its ticket appended to the demo's
// ticket file; the sale reopened on FrmTpv3 (Ctrl+B), changed and saved
// again, with its reprint. The screens are captured for a look.
#include "common/sesion/entorno.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/esquema/esquema.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/ui/interfazguion.h"
#include "pos/configuraciontpv/configuraciontpv.h"
#include "pos/ticket/instalarticket.h"
#include "pos/ventatpv/frmtpv.h"
#include "pos/ventatpv/manejadorestpv.h"
#include "pos/ventatpv/reglasventatpv.h"

#include "alabrirse.h"
#include "baseprueba.h"
#include "empresademoprueba.h"
#include "filaprueba.h"
#include "instalacionprueba.h"
#include "sesionlimpia.h"

#include "registropruebas.h"

#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class TstVentaTpvDemo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    QTemporaryDir m_datos; // the demo's data folder: tickets.txt lands here
    std::unique_ptr<BasePrueba> m_base;
    InterfazGuion *m_ui = nullptr;

    const BaseDatos &bd() const { return m_base->bd(); }
    QString tickets() const
    {
        QFile f(m_datos.filePath(QStringLiteral("tickets.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    double existencia(const QString &codigo) const
    {
        return ValorDe(bd(), QStringLiteral("select almacen1 from productos where codigo = ?"), {codigo}).toDouble();
    }
    bool capturar() const { return m_base->tipo() == TipoBase::Access; }

private Q_SLOTS:
    void initTestCase() { EmpezarInstalacionDePrueba(m_config); }

    void init()
    {
        SesionLimpia::reiniciar();
        sesionTpv() = SesionTpv{};
        m_ui = &InterfazGuion::instalar();
        m_base = std::make_unique<BasePrueba>();
        // The demo company as ./run makes it, its data folder in place of @DATOS@.
        const QString ruta = QStringLiteral(VELTRANO_DIR_PRUEBAS "/../schema/demo/demo.esquema");
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        Esquema demo = Esquema::delPrograma();
        demo.filas.clear();
        demo.agregar(QString::fromUtf8(f.readAll()).replace("@DATOS@", m_datos.path()), ruta);
        demo.insertarFilas(bd(), demo.filas);
        FijarSesionPrueba(*m_base);
        entorno().sesion.Equipo = QStringLiteral("CAJA1");
        InstalarPrograma();
        FijarImpresoraTicketEnUso(QString());
        fuentesExternas().sorteo = [](int minimo, int) { return minimo; };
    }

    void cleanup()
    {
        QCOMPARE(m_ui->faltantes(), 0);
        FijarImpresoraTicketEnUso(QString());
        fuentesExternas() = FuentesExternas{};
        sesionTpv() = SesionTpv{};
        SesionLimpia::reiniciar();
        m_base.reset();
    }

    void cleanupTestCase() { instalarUi(nullptr); }

    void ventaEnLaDemo()
    {
        const QString codigo = QStringLiteral("HM-0001");
        const double antes = existencia(codigo);
        MDIInicio v;
        QVERIFY(MostrarPrincipal(v, QSize(1024, 768)));
        QMdiSubWindow *sub = nullptr;
        auto *tpv = AbrirDesdeMenu<FrmTpv>(v, QStringLiteral("mnuReg"), 24, QStringLiteral("FrmTpv2"), &sub);
        QVERIFY(tpv);
        tpv->Datos(0)->setText(QStringLiteral("2*") + codigo);
        QTest::keyClick(tpv->Datos(0), Qt::Key_Return);
        QCOMPARE(tpv->Fg1->texto(1, 1), codigo);
        // What an accepted checkout hands the save: a ticket of customer 1
        // paid in cash, the store's agent found.
        tpv->AgenteDeTienda();
        CobroVenta cobro;
        cobro.tipo = QStringLiteral("TICKET");
        cobro.cliente = 1;
        manejadoresTpv().guardados.value(kGuardarVenta)(*tpv, cobro);
        QCOMPARE(m_ui->textos().join(QLatin1Char('|')), QString());
        const QString clave = sesionTpv().ventaTpv.Remision;
        QVERIFY(!clave.isEmpty());
        QCOMPARE(tpv->Status->text(), kVentaNormal);
        QVERIFY(tpv->Remision->text() != clave);
        QCOMPARE(existencia(codigo), antes - 2);
        const QString folio = clave.section(QLatin1Char('-'), 0, 0);
        QVERIFY2(tickets().contains(QStringLiteral("FOLIO: ") + folio), qPrintable(tickets()));
        QVERIFY(!tickets().contains(QStringLiteral("REIMPRESION")));

        // "&Remisiones" lists it.
        QMdiSubWindow *subLista = nullptr;
        auto *lista = AbrirDesdeMenu<VentanaLista>(v, QStringLiteral("mnuReg"), 7, QStringLiteral("FrmRemisiones"),
                                                   &subLista);
        QVERIFY(lista);
        Rejilla *g = lista->Fg1;
        QTRY_VERIFY(g->filas() > g->filasFijas());
        g->leerTodo();
        QVERIFY(g->buscarFila(clave, g->filasFijas(), g->indiceCampo(QStringLiteral("remision"))) > 0);
        if (capturar())
            QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/remisiones-venta-tpv-demo.png")));
        subLista->close();

        // Reopened on FrmTpv3 from "Remisión a Editar", changed to one unit
        // and saved again: the reprint is asked and appended.
        v.AbrirVentana(QStringLiteral("FrmTpv3"));
        QMdiSubWindow *sub3 = v.VentanaAbierta(QStringLiteral("FrmTpv3"));
        QVERIFY(sub3);
        auto *tpv3 = qobject_cast<FrmTpv *>(sub3->widget());
        QVERIFY(tpv3);
        sub3->setGeometry(QRect(QPoint(0, 0), v.Area->viewport()->size()));
        AlAbrirse<MDIInicioTablas> elegir([&](MDIInicioTablas &t) {
            const int f = t.Fg1->buscarFila(clave, t.Fg1->filasFijas(), 1);
            QVERIFY(f > 0);
            t.Fg1->fijarCelda(f, 1);
            t.ElegirFila(true);
        });
        tpv3->Fg1->setFocus();
        QTest::keyClick(tpv3->Fg1, Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(elegir.abiertos, 1);
        QCOMPARE(tpv3->Status->text(), kVentaCambios);
        QCOMPARE(tpv3->Remision->text(), clave);
        QCOMPARE(tpv3->Fg1->texto(1, 2), codigo);
        tpv3->Fg1->fijarTexto(1, 1, QStringLiteral("1"));
        tpv3->CalcularTotalesVenta();
        QTest::qWait(50); // the layouts take the new texts' sizes
        if (capturar())
            QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/frmtpv3-cambios-demo.png")));
        m_ui->responder(Respuesta::Si);
        manejadoresTpv().guardados.value(kGuardarCambiosVenta)(*tpv3, cobro);
        QCOMPARE(m_ui->textos(), QStringList{QStringLiteral("ReImprimir la remisión: ") + clave});
        QCOMPARE(existencia(codigo), antes - 1);
        QCOMPARE(ValorDe(bd(), QStringLiteral("select cantidad from [remisiones detalles] where remision = ?"), {clave})
                     .toDouble(),
                 1.0);
        QVERIFY(tickets().contains(QStringLiteral("REIMPRESION")));
        QCOMPARE(tpv3->Status->text(), kVentaNormal);
        v.Area->closeAllSubWindows();
    }
};

VELTRANO_PRUEBA(TstVentaTpvDemo)
#include "tst_ventatpvdemo.moc"
