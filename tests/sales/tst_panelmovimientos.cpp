// The payments and credit-notes panel of the invoice list on a real company
// database of the kind the run asks for: its rows (equal payment lines, a
// note over several invoices, cancelled movements), following the list and
// hiding, the read-only opening of a movement, the voucher's rows and the
// hand-overs of the print, and where a dragged panel lands.
#include "common/sesion/entorno.h"
#include "lists/definiciones/definiciones.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/grid/twips.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazguion.h"
#include "sales/listafacturas/accionesfacturas.h"
#include "sales/listafacturas/frmfacturas.h"
#include "sales/listafacturas/panelmovimientos.h"

#include "filaprueba.h"
#include "listafacturasprueba.h"
#include "sesionprueba.h"

#include "registropruebas.h"
#include <QApplication>
#include <QMimeData>
#include <QSignalSpy>
#include <QToolBar>
#include <QToolButton>

#include <QtTest>

#include <memory>

// Each test row builds its own database session in init() and drops it in cleanup(). The handler
// tables behind manejadores() and accionesFacturas() outlive a row, so they are copied at the
// start and put back at the end; a stub left in them would reach the next test.
class TstPanelMovimientos : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // Copies of the shared handler tables as init() found them. The tests overwrite or remove
    // entries freely because cleanup() assigns these back.
    Manejadores m_antes;
    AccionesFacturas m_accionesAntes;
    // What the stub handlers were called with, in call order. Comparing the whole list also
    // catches a call too many or a call to the wrong handler.
    QStringList m_llamadas;

    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    // Adds an invoice of client 1 with period 2026, the same year that init() answers for panel 5.
    // The key is separate from the folio because the details refer to the key.
    void factura(const QString &clave, int folio)
    {
        InsertarFilaValida(bd(), QStringLiteral("facturas"),
                           {{"factura", clave},
                            {"serie", "A"},
                            {"folio", folio},
                            {"cliente", 1},
                            {"fecha", QDate(2026, 3, 1)},
                            {"esquema", "CFD"},
                            {"status", "POR COBRAR"},
                            {"periodo", 2026}});
    }

    // Writes the payment header and one detail per pair in lineas. The header amount is passed in
    // and not summed here, so the caller keeps the two in step: P-1 says 250 for 100 + 100 + 50.
    void pago(const QString &clave, const QDate &fecha, double abono, const QString &status,
              const QList<std::pair<QString, double>> &lineas)
    {
        InsertarFilaValida(bd(), QStringLiteral("cxc"),
                           {{"pago", clave},
                            {"fecha", fecha},
                            {"abono", abono},
                            {"status", status},
                            {"cliente", 1},
                            {"metodo", 3},
                            {"banco", 2},
                            {"anotacion", "ABONO"}});
        // Raised before each use, so the lines count from 1 and two lines with the same invoice
        // and amount still differ by item.
        int item = 0;
        for (const auto &[factura, importe] : lineas)
            InsertarFilaValida(bd(), QStringLiteral("cxc detalles"),
                               {{"pago", clave},
                                {"item", ++item},
                                {"factura", factura},
                                {"abono", importe},
                                {"cliente", 1},
                                {"fecha", fecha}});
    }

    // Writes a credit note whose amount stands in the header alone. The details carry no amount,
    // which is why the panel is expected to show the full 900.00 of N-1 under each of its
    // invoices.
    void nota(const QString &clave, const QDate &fecha, double total, const QString &status,
              const QStringList &facturas)
    {
        InsertarFilaValida(bd(), QStringLiteral("notas cliente"),
                           {{"nota", clave}, {"fecha", fecha}, {"total", total}, {"status", status}, {"cliente", 1}});
        // Runs on across the invoices and does not restart for each one: N-1 covers three invoices
        // and gets items 1 to 6.
        int item = 0;
        for (const QString &f : facturas)
            for (int k = 0; k < 2; ++k) // two lines per invoice: still one row
                InsertarFilaValida(bd(), QStringLiteral("notas cliente detalles"),
                                   {{"nota", clave}, {"item", ++item}, {"factura", f}, {"cliente", 1}});
    }

    // Registers the list's query and then opens it. The key comes first in the select, and irA()
    // relies on finding it in column 1 of the grid.
    std::unique_ptr<FrmFacturas> abrirLista()
    {
        DefinirListaFacturas(bd(), QStringLiteral("select factura, folio, fecha, periodo from facturas"));
        return AbrirListaFacturas();
    }

    // Puts the list's cursor on the invoice with this exact key. QFAIL returns from this helper
    // alone: the row is marked as failed, but the calling test goes on with the cursor where it
    // was.
    void irA(FrmFacturas &v, const QString &clave)
    {
        for (int f = v.Fg1->filasFijas(); f < v.Fg1->filas(); ++f)
            if (v.Fg1->texto(f, 1) == clave) {
                v.Fg1->fijarCelda(f, 1);
                return;
            }
        QFAIL("no such invoice");
    }

    // Turns the panel's rows into strings such as "CxC|P-1|100.00|ALTA", skipping the caption row
    // 0. The amount is read as displayed, so its two decimals are checked too; column 3 is left
    // out.
    QStringList filasPanel(FrmFacturas &v)
    {
        QStringList r;
        Rejilla &g = *v.Frame2->Fg2;
        for (int f = 1; f < g.filas(); ++f)
            r << QStringLiteral("%1|%2|%3|%4").arg(g.texto(f, 1), g.texto(f, 2), g.textoMostrado(f, 4), g.texto(f, 5));
        return r;
    }

private Q_SLOTS:
    void init()
    {
        // The session comes first because bd() and ui() dereference it, and the inserts below go
        // through bd().
        m_sesion = std::make_unique<SesionPrueba>();
        // Taken before textoPanel is replaced below, so that the stub is not part of what
        // cleanup() restores.
        m_antes = manejadores();
        m_accionesAntes = accionesFacturas();
        entorno().sesion.Usuario = QStringLiteral("JUAN");
        manejadores().textoPanel = [](int panel) { return panel == 5 ? QStringLiteral("2026") : QString(); };
        // Qt Test runs every row on the same object, so the calls of the row before are still
        // here.
        m_llamadas.clear();
        // Bank 2 and client 1 are the numbers that pago() and nota() write into their rows, so
        // both exist before any movement does.
        InsertarFilaValida(bd(), QStringLiteral("bancos"), {{"numero", 2}, {"nombre", "BANCO DOS"}, {"cuenta", "123"}});
        InsertarFilaValida(bd(), QStringLiteral("clientes"),
                           {{"numero", 1}, {"nombre", "JOSE PEREZ"}, {"cuenta", "1105-01"}});
        factura(QStringLiteral("A-1"), 1);
        factura(QStringLiteral("A-2"), 2);
        factura(QStringLiteral("A-3"), 3);
        factura(QStringLiteral("A-4"), 4);
        // Two lines of one amount and one of another for A-1.
        pago(QStringLiteral("P-1"), QDate(2026, 3, 2), 250, QStringLiteral("ALTA"),
             {{"A-1", 100}, {"A-1", 100}, {"A-2", 50}});
        // A cancelled payment. It is expected in the panel of A-1 with its BAJA status, not
        // filtered out.
        pago(QStringLiteral("P-2"), QDate(2026, 3, 3), 30, QStringLiteral("BAJA"), {{"A-1", 30}});
        // N-1 reaches A-1, A-2 and A-3 but not A-4, which stays without movements for the empty
        // cases.
        nota(QStringLiteral("N-1"), QDate(2026, 3, 4), 900, QStringLiteral("ALTA"),
             {QStringLiteral("A-1"), QStringLiteral("A-2"), QStringLiteral("A-3")});
        nota(QStringLiteral("N-2"), QDate(2026, 3, 5), 15, QStringLiteral("BAJA"), {QStringLiteral("A-2")});
    }

    // Qt Test calls this after a failed row as well, so the tables are restored even when a test
    // stops halfway. The stubs capture this fixture and must not stay behind in them.
    void cleanup()
    {
        manejadores() = m_antes;
        accionesFacturas() = m_accionesAntes;
        m_sesion.reset();
    }

    void filas_data()
    {
        QTest::addColumn<QString>("factura");
        QTest::addColumn<QStringList>("esperadas");
        // Payments are expected before notes. The two lines of 100 in P-1 stay two rows, while the
        // two details N-1 has for this invoice give one.
        QTest::newRow("pagos-iguales") << "A-1"
                                       << QStringList{"CxC|P-1|100.00|ALTA", "CxC|P-1|100.00|ALTA",
                                                      "CxC|P-2|30.00|BAJA", "NC CLIENTE|N-1|900.00|ALTA"};
        // P-1 shows the 50 applied to this invoice and not the payment's 250, whereas each note
        // shows its whole total.
        QTest::newRow("nota-cancelada") << "A-2"
                                        << QStringList{"CxC|P-1|50.00|ALTA", "NC CLIENTE|N-1|900.00|ALTA",
                                                       "NC CLIENTE|N-2|15.00|BAJA"};
        QTest::newRow("solo-nota") << "A-3" << QStringList{"NC CLIENTE|N-1|900.00|ALTA"};
        QTest::newRow("sin-movimientos") << "A-4" << QStringList{};
    }

    void filas()
    {
        QFETCH(QString, factura);
        auto v = abrirLista();
        QVERIFY(v);
        irA(*v, factura);
        v->MostrarMovimientos();
        QVERIFY(v->Frame2->isVisible());
        // QTEST compares with the "esperadas" column of the current data row, so the order of the
        // movements counts as well.
        QTEST(filasPanel(*v), "esperadas");
        Rejilla &g = *v->Frame2->Fg2;
        QCOMPARE(g.texto(0, 1), QStringLiteral("Movimiento"));
        QCOMPARE(g.texto(0, 2), QStringLiteral("Número"));
        QCOMPARE(g.texto(0, 4), QStringLiteral("Abono $"));
        // With movements the cursor has to start on the first one, since opening and printing work
        // on the current row. A count of 1 is the caption row alone.
        if (g.filas() > 1)
            QCOMPARE(g.fila(), 1);
        // With no movement the print does nothing.
        if (g.filas() == 1) {
            v->Frame2->ImprimirMovimiento();
            QCOMPARE(ui().mostrados().size(), 0);
        }
        // Filling the panel must not raise a message in any of the cases, with or without
        // movements.
        QCOMPARE(ui().mostrados().size(), 0);
    }

    // The panel follows the list while it shows; closed, it is not filled,
    // and Mvtos fills it again for the current invoice.
    void seguirYCerrar()
    {
        auto v = abrirLista();
        QVERIFY(v);
        irA(*v, QStringLiteral("A-3"));
        v->MostrarMovimientos();
        QCOMPARE(filasPanel(*v).size(), 1);
        // Moving the list's cursor is enough to refill the visible panel: from the single row of
        // A-3 to the four of A-1, with no call to MostrarMovimientos().
        irA(*v, QStringLiteral("A-1"));
        QCOMPARE(filasPanel(*v).size(), 4);
        v->Frame2->Cerrar->click();
        QVERIFY(!v->Frame2->isVisible());
        // Closing also empties the grid down to its caption row. That makes the next check
        // meaningful: a hidden panel that still followed the list would show the three rows of
        // A-2.
        QCOMPARE(v->Frame2->Fg2->filas(), 1);
        irA(*v, QStringLiteral("A-2"));
        QCOMPARE(v->Frame2->Fg2->filas(), 1);
        v->MostrarMovimientos();
        QCOMPARE(filasPanel(*v).size(), 3);
        // Its right edge meets the list frame's.
        QCOMPARE(v->Frame2->x() + v->Frame2->width(), v->Frame1->width());
    }

    // A movement opens read-only; the save comes back however the window
    // ends, a failing one included.
    void abrirSoloLectura_data()
    {
        // The column "ventana" holds the window and the key it must receive. It is empty for A-4,
        // where row 0 is the caption and no window may open.
        QTest::addColumn<QString>("factura");
        QTest::addColumn<int>("fila");
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<bool>("falla");
        QTest::newRow("pago") << "A-1" << 1 << "FrmCxCc:P-1" << false;
        QTest::newRow("nota") << "A-3" << 1 << "FrmNotasClienteC:N-1" << false;
        QTest::newRow("pago-falla") << "A-1" << 1 << "FrmCxCc:P-1" << true;
        QTest::newRow("sin-movimientos") << "A-4" << 0 << "" << false;
    }

    void abrirSoloLectura()
    {
        QFETCH(QString, factura);
        QFETCH(int, fila);
        QFETCH(bool, falla);
        auto v = abrirLista();
        QVERIFY(v);
        irA(*v, factura);
        v->MostrarMovimientos();
        const QStringList ventanas = {QStringLiteral("FrmCxCc"), QStringLiteral("FrmNotasClienteC")};
        // Both windows are replaced by a stub that notes the state at the moment it is opened. The
        // name and the failure flag are captured by value, as each stub outlives its turn of the
        // loop.
        for (const QString &nombre : ventanas)
            manejadores().ventanas.insert(nombre, [this, nombre, falla](QWidget *) -> QWidget * {
                // The key travels through the shared current record, Pago for one window and Nota
                // for the other, so it has to be set before the window is opened.
                const RegistroActual &r = entorno().registroActual;
                m_llamadas << nombre + QLatin1Char(':') + (nombre == QLatin1String("FrmCxCc") ? r.Pago : r.Nota);
                m_llamadas << (entorno().sesion.PermitirGuardar ? QStringLiteral("guardar")
                                                                : QStringLiteral("solo-lectura"));
                // Thrown after the calls are noted, so a failing window leaves the same record as
                // a good one. The error has to end as one message and not escape from
                // AbrirMovimiento().
                if (falla)
                    throw ErrorVeltrano(QStringLiteral("No existe el pago"));
                return nullptr;
            });
        // Only the caption row: nothing opens.
        if (fila > 0)
            v->Frame2->Fg2->fijarCelda(fila, 1);
        v->Frame2->AbrirMovimiento();
        QFETCH(QString, ventana);
        QStringList esperadas;
        if (!ventana.isEmpty())
            esperadas = QStringList{ventana, QStringLiteral("solo-lectura")};
        QCOMPARE(m_llamadas, esperadas);
        // Checked in every row: a permission left off here would keep the rest of the session from
        // saving.
        QVERIFY(entorno().sesion.PermitirGuardar);
        QCOMPARE(ui().mostrados().size(), falla ? 1 : 0);
    }

    void imprimir_data()
    {
        QTest::addColumn<QString>("factura");
        QTest::addColumn<int>("fila");
        QTest::addColumn<QString>("llamada");
        // A payment goes to the report by its key. A note goes to verNota, recorded as key, format
        // and pdf flag: "nota:N-1:1:0" is format 1 with pdf false.
        QTest::newRow("pago") << "A-1" << 1 << "PrnCxC0:P-1";
        QTest::newRow("nota") << "A-3" << 1 << "nota:N-1:1:0";
    }

    void imprimir()
    {
        QFETCH(QString, factura);
        QFETCH(int, fila);
        auto v = abrirLista();
        QVERIFY(v);
        irA(*v, factura);
        v->MostrarMovimientos();
        // The voucher takes the payment's key and reads the payment itself.
        manejadores().reportes.insert(QStringLiteral("PrnCxC0"),
                                      [this](const QString &pago) { m_llamadas << QStringLiteral("PrnCxC0:") + pago; });
        accionesFacturas().verNota = [this](const QString &nota, int formato, bool pdf, const QString &) {
            m_llamadas << QStringLiteral("nota:%1:%2:%3").arg(nota).arg(formato).arg(pdf);
            return true;
        };
        v->Frame2->Fg2->fijarCelda(fila, 1);
        // Goes through the button, so its connection to the print is covered;
        // imprimirNoDisponible() calls the method directly.
        v->Frame2->Image2->click();
        QFETCH(QString, llamada);
        // The list must hold this one call, which also proves that a payment does not reach
        // verNota nor a note the report.
        QCOMPARE(m_llamadas, QStringList{llamada});
    }

    // Without the voucher's subsystem the print says so.
    void imprimirNoDisponible()
    {
        auto v = abrirLista();
        QVERIFY(v);
        irA(*v, QStringLiteral("A-1"));
        v->MostrarMovimientos();
        // Takes the entry out of the shared table for this test; cleanup() brings back the saved
        // copy.
        manejadores().reportes.remove(QStringLiteral("PrnCxC0"));
        v->Frame2->ImprimirMovimiento();
        QCOMPARE(ui().mostrados().size(), 1);
        QCOMPARE(ui().ultimo().texto, QStringLiteral("Disponible próximamente"));
    }

    // Dropped on the list grid the panel shows at the drop point less the
    // grab point and 60 twips; on itself it shows where it was; anywhere
    // else it stays hidden.
    void arrastre_data()
    {
        QTest::addColumn<QString>("destino");
        QTest::newRow("rejilla") << "rejilla";
        QTest::newRow("panel") << "panel";
        QTest::newRow("barra") << "barra";
    }

    void arrastre()
    {
        QFETCH(QString, destino);
        auto v = abrirLista();
        QVERIFY(v);
        v->MostrarMovimientos();
        PanelMovimientos *p = v->Frame2;
        // Kept from before the drag, since a drop on the panel itself must bring it back to this
        // place.
        const QPoint antes = p->pos();
        // Starts a drag with button 1, held 150 by 90 twips inside the panel. The panel hides at
        // once and shows again only if a drop is accepted.
        ArrastrarPanel(p, p->arrastre(), 1, 150, 90, {});
        QVERIFY(!p->isVisible());
        // The events below hold a plain pointer to this data and do not own it, so the test keeps
        // it alive until both are delivered and deletes it afterwards.
        auto *datos = new QMimeData;
        datos->setData(QString::fromLatin1(kTipoPanelArrastrado), QByteArray("Frame2"));
        // The grid is a scroll area, so its drops arrive at the viewport and not at the grid
        // widget itself.
        QWidget *blanco = destino == QLatin1String("rejilla") ? v->Fg1->viewport()
                          : destino == QLatin1String("panel") ? static_cast<QWidget *>(p)
                                                              : static_cast<QWidget *>(v->Toolbar1);
        const QPoint punto(100, 80);
        QDragEnterEvent entrar(punto, Qt::MoveAction, datos, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(blanco, &entrar);
        QDropEvent soltar(punto, Qt::MoveAction, datos, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(blanco, &soltar);
        if (destino == QLatin1String("rejilla")) {
            // The drop point is relative to the viewport, while the panel is placed from grid
            // coordinates, so the point is mapped first.
            const QPoint enRejilla = v->Fg1->viewport()->mapTo(v->Fg1, punto);
            QVERIFY(p->isVisible());
            // The subtraction is done in twips and turned into pixels once, which keeps the
            // rounding equal to the panel's. In all 210 twips come off across (150 + 60) and 150
            // down (90 + 60).
            QCOMPARE(p->pos(), QPoint(TwipsAPixeles(PixelesATwips(enRejilla.x()) - 150 - 60),
                                      TwipsAPixeles(PixelesATwips(enRejilla.y()) - 90 - 60)));
        } else if (destino == QLatin1String("panel")) {
            QVERIFY(p->isVisible());
            QCOMPARE(p->pos(), antes);
        } else {
            QVERIFY(!p->isVisible());
        }
        delete datos;
        // Other buttons do not drag.
        p->show();
        // Button 2 must leave the panel showing. It was shown again just above because the toolbar
        // case ends with it hidden.
        ArrastrarPanel(p, p->arrastre(), 2, 10, 10, {});
        QVERIFY(p->isVisible());
    }
};

VELTRANO_PRUEBA(TstPanelMovimientos)
#include "tst_panelmovimientos.moc"
