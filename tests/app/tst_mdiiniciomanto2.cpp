// The "Saldos y Pagos" maintenance window over a real company database of the
// kind the run asks for (BasePrueba): its seven captions, a whole rebuild, and a
// failing step that the run reports once and goes past.
#include "baseprueba.h"
#include "capturas.h"
#include "filaprueba.h"
#include "tablaprueba.h"

#include "app/mantenimiento/mdiiniciomanto2.h"
#include "common/documentos/mantenimientosaldos.h"
#include "common/sesion/entorno.h"
#include "platform/ui/interfazguion.h"

#include "sesionlimpia.h"

#include "registropruebas.h"
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>

#include <QtTest>

namespace {} // namespace

// Each test builds its own BasePrueba and checks two things: what the scripted interface recorded
// through m_guion, and what the run left in the tables. ejecutar() is the shared driver, and its
// checks on the closed window apply to each test that calls it.
class TstMDIInicioManto2 : public QObject
{
    Q_OBJECT
    InterfazGuion *m_guion = nullptr;
    // QTemporaryDir removes the folder when the test object is destroyed; init() points the
    // session's error folder at it.
    QTemporaryDir m_errores;

    // Opens the window modally, as the menu does, and answers the captions it
    // showed, in order; the window must have closed itself.
    QStringList ejecutar(const BaseDatos &bd, const std::function<void(MDIInicioManto2 &, int)> &enPaso = {})
    {
        MDIInicioManto2 w(bd);
        QStringList titulos;
        // Connected before exec(), because captions signalled while the window runs would
        // otherwise be lost. Capturing by reference is fine here: the list and the window both
        // outlive the modal loop.
        connect(&w, &MDIInicioManto2::pasoIniciado, &w, [&](int paso, const QString &titulo) {
            titulos << titulo;
            // A caption signalled but not shown adds an extra entry, so a run of 7 steps returns 8
            // or more strings and the callers' comparisons fail.
            if (w.windowTitle() != titulo)
                titulos << QStringLiteral("(título no mostrado)");
            if (enPaso)
                enPaso(w, paso);
        });
        // Nothing here closes the window, so one that failed to close itself would block the test
        // at this call.
        const int resultado = w.exec();
        // On failure the QtTest macros do a plain return, which would not compile in a function
        // returning QStringList. The void lambda gives them a place to return from; a failure is
        // still recorded against the test.
        [&] {
            QCOMPARE(resultado, int(QDialog::Accepted));
            QVERIFY(!w.isVisible());
            // The bar must reach its maximum even when a step fails, since pasoFallido() comes
            // through here too.
            QCOMPARE(w.Barra->value(), w.Barra->maximum());
        }();
        return titulos;
    }

private Q_SLOTS:
    void init()
    {
        SesionLimpia::reiniciar();
        // Set after the reset, so that the reset cannot undo it.
        entorno().carpetas.Errores = m_errores.path();
        // The tests compare the complete list of messages, so the script has to start empty for
        // each of them.
        m_guion = &InterfazGuion::instalar();
    }

    void cleanup()
    {
        QCOMPARE(m_guion->faltantes(), 0);
        SesionLimpia::reiniciar();
    }

    // Before the run: the caption, the label and nothing to press.
    void aspecto()
    {
        BasePrueba p;
        MDIInicioManto2 w(p.bd());
        QCOMPARE(w.windowTitle(), QStringLiteral("Saldos y Pagos"));
        QCOMPARE(w.Msg->text(), QStringLiteral("¡ Saldos !"));
        QVERIFY(w.isModal());
    }

    // An empty database: all seven captions in order, closed, no message.
    void baseVacia()
    {
        BasePrueba p;
        // The picture is taken in the middle of the run, as the window has already closed by the
        // time exec() returns.
        const QStringList titulos = ejecutar(p.bd(), [](MDIInicioManto2 &w, int paso) {
            if (paso == 3) {
                w.grab().save(CarpetaCapturas() + QStringLiteral("/mdiiniciomanto2.png"));
            }
        });
        QCOMPARE(titulos, PasosMantenimientoSaldos());
        // Spelled out as literals as well, so that a changed or reordered caption in the shared
        // list is noticed.
        QCOMPARE(titulos, (QStringList{"Saldos de FACTURAS", "Saldos de COMPRAS", "Status de ORDENES DE COMPRA",
                                       "Status de PEDIDOS", "Status de REMISIONES", "Saldos de CLIENTES",
                                       "Saldos de PROVEEDORES"}));
        // It ends saying what was done.
        QCOMPARE(m_guion->textos(), QStringList{"Saldos y pagos recalculados: se terminaron los 7 pasos"});
        QCOMPARE(m_guion->ultimo().icono, Icono::Informacion);
    }

    // Stale balances and statuses everywhere come back in line with the stored
    // documents; a delivery note of an earlier year keeps its (stale) mark.
    void reconstruyeTodo()
    {
        BasePrueba p;
        const BaseDatos &bd = p.bd();
        // Taken from today's date, so the current and earlier year cases hold whenever the test
        // runs.
        const int anio = QDate::currentDate().year();
        InsertarFilaValida(bd, "clientes", {{"numero", 1}, {"saldo", 5.0}});
        // Client 2 has no documents at all: its stale 5.0 must still drop to 0.
        InsertarFilaValida(bd, "clientes", {{"numero", 2}, {"saldo", 5.0}});
        InsertarFilaValida(bd, "proveedores", {{"numero", 1}, {"saldo", 5.0}});
        InsertarFilaValida(bd, "facturas",
                           {{"factura", "1-F"},
                            {"cliente", 1},
                            {"total", 116.0},
                            {"saldo", 116.0},
                            {"hora", QDateTime(QDate(anio, 1, 2), QTime(9, 0))}});
        // The two payments, 100 + 16, cover the total of 116, so the invoice ends at 0 and
        // "LIQUIDADO".
        InsertarFilaValida(bd, "cxc detalles", {{"pago", "1-P"}, {"factura", "1-F"}, {"abono", 100.0}});
        InsertarFilaValida(bd, "cxc detalles", {{"pago", "2-P"}, {"factura", "1-F"}, {"abono", 16.0}});
        // 10.125 is exact in binary, a true tie at two decimals. The expected 10.12 rules out
        // rounding half up, which would give 10.13.
        InsertarFilaValida(bd, "compras", {{"compra", "1-C"}, {"proveedor", 1}, {"total", 10.125}});
        InsertarFilaValida(bd, "ordenes de compra", {{"orden", "1-O"}});
        InsertarFilaValida(bd, "ordenes de compra detalles", {{"orden", "1-O"}, {"codigo", "A"}, {"cantidad", 10.0}});
        // 4 of the 10 ordered have been bought: 6 remain in surtir and the order becomes
        // "BACKORDER".
        InsertarFilaValida(bd, "compras detalles",
                           {{"compra", "1-C"}, {"orden", "1-O"}, {"codigo", "A"}, {"cantidad", 4.0}});
        InsertarFilaValida(bd, "pedidos", {{"pedido", "1-P"}, {"status", "BACKORDER"}});
        InsertarFilaValida(bd, "pedidos detalles", {{"pedido", "1-P"}, {"codigo", "A"}, {"cantidad", 2.0}});
        // The delivery note covers both units ordered, which turns the order from "BACKORDER" to
        // "SURTIDO".
        InsertarFilaValida(bd, "remisiones detalles",
                           {{"remision", "1-R"}, {"pedido", "1-P"}, {"codigo", "A"}, {"cantidad", 2.0}});
        InsertarFilaValida(bd, "remisiones", {{"remision", "1-R"}, {"periodo", anio}, {"status", "POR FACTURAR"}});
        InsertarFilaValida(bd, "remisiones", {{"remision", "2-R"}, {"periodo", anio - 1}, {"status", "9-F"}});
        // This line ties the invoice to note 1-R, whose status then becomes the invoice number,
        // "1-F".
        InsertarFilaValida(bd, "facturas detalles", {{"factura", "1-F"}, {"remision", "1-R"}});

        QCOMPARE(ejecutar(bd).size(), 7);
        QCOMPARE(m_guion->textos(), QStringList{"Saldos y pagos recalculados: se terminaron los 7 pasos"});

        // Queries without a where clause rely on the table holding a single row in this test.
        auto valor = [&](const char *sql) { return bd.escalar(QLatin1String(sql)); };
        QCOMPARE(valor("select status from facturas").toString(), QStringLiteral("LIQUIDADO"));
        QCOMPARE(valor("select saldo from facturas").toDouble(), 0.0);
        QCOMPARE(valor("select saldo from compras").toDouble(), 10.12);
        QCOMPARE(valor("select status from [ordenes de compra]").toString(), QStringLiteral("BACKORDER"));
        QCOMPARE(valor("select surtir from [ordenes de compra detalles]").toDouble(), 6.0);
        QCOMPARE(valor("select status from pedidos").toString(), QStringLiteral("SURTIDO"));
        QCOMPARE(valor("select status from remisiones where remision = '1-R'").toString(), QStringLiteral("1-F"));
        QCOMPARE(valor("select status from remisiones where remision = '2-R'").toString(), QStringLiteral("9-F"));
        QCOMPARE(valor("select saldo from clientes where numero = 1").toDouble(), 0.0);
        QCOMPARE(valor("select saldo from clientes where numero = 2").toDouble(), 0.0);
        QCOMPARE(valor("select saldo from proveedores").toDouble(), 10.12);
    }

    // A failing step shows its error once; the steps after it still run and the
    // window closes at the end.
    void pasoFallido()
    {
        BasePrueba p;
        const BaseDatos &bd = p.bd();
        InsertarFilaValida(bd, "proveedores", {{"numero", 1}, {"saldo", 5.0}});
        InsertarFilaValida(bd, "pedidos", {{"pedido", "1-P"}, {"status", "BACKORDER"}});
        InsertarFilaValida(bd, "pedidos detalles", {{"pedido", "1-P"}, {"codigo", "A"}, {"cantidad", 3.0}});
        // Dropping this table breaks the third step; the order and supplier rows above belong to
        // steps that come later.
        BorrarTabla(bd, QStringLiteral("ordenes de compra"));

        QCOMPARE(ejecutar(bd).size(), 7);
        // One message for the failed step and one for the closing summary.
        QCOMPARE(m_guion->mostrados().size(), 2);
        QCOMPARE(m_guion->mostrados().at(0).titulo, QStringLiteral("Veltrano"));
        QCOMPARE(m_guion->mostrados().at(0).icono, Icono::Critico);
        // The closing summary counts the failed step.
        QCOMPARE(m_guion->ultimo().texto, QStringLiteral("Saldos y pagos: se terminaron 6 de 7 pasos; los que fallaron "
                                                         "dejaron sus datos como estaban"));
        QCOMPARE(m_guion->ultimo().icono, Icono::Exclamacion);
        // Nothing was delivered against the 3 units ordered, so the status is recalculated from
        // "BACKORDER" to "POR SURTIR".
        QCOMPARE(bd.escalar(QStringLiteral("select status from pedidos")).toString(), QStringLiteral("POR SURTIR"));
        // Suppliers are the last step: 5.0 falling to 0 without purchases shows that the run got
        // to the end.
        QCOMPARE(bd.escalar(QStringLiteral("select saldo from proveedores")).toDouble(), 0.0);
    }
};

VELTRANO_PRUEBA(TstMDIInicioManto2)
#include "tst_mdiiniciomanto2.moc"
