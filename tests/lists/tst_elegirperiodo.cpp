// The working-year picker of the document lists: the years of the list's
// table in the lookup, newest first; a chosen year goes to status-bar panel 5.
#include "lists/ayudas/ayuda.h"
#include "lists/ayudas/elegirperiodo.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "platform/db/basedatos.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazguion.h"

#include "baseprueba.h"
#include "filaprueba.h"

#include "registropruebas.h"

#include <QApplication>
#include <QMap>
#include <QStandardPaths>
#include <QTimer>

#include <QtTest>

#include <memory>

// Runs the year picker for real and drives it by keys. A fresh BasePrueba serves each data row,
// and the status bar is a map read and written through the two panel handlers. Since ElegirPeriodo
// blocks until its modal list is closed, the test queues the keys and the readings beforehand and
// compares what was noted after the call returns.
class TstElegirPeriodo : public QObject
{
    Q_OBJECT

    std::unique_ptr<BasePrueba> m_base;
    InterfazGuion *m_ui = nullptr;
    // The main window's status bar as the picker sees it.
    QMap<int, QString> m_paneles;

    const BaseDatos &bd() const { return m_base->bd(); }

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        m_base = std::make_unique<BasePrueba>();
        m_ui = &InterfazGuion::instalar();
        m_paneles.clear();
        // Both handlers capture this, so cleanup has to set them back to null. A panel never
        // written reads as an empty text.
        manejadores().textoPanel = [this](int panel) { return m_paneles.value(panel); };
        manejadores().fijarTextoPanel = [this](int panel, const QString &texto) { m_paneles[panel] = texto; };
    }

    void cleanup()
    {
        manejadores().textoPanel = nullptr;
        manejadores().fijarTextoPanel = nullptr;
        // A failed QCOMPARE returns from cleanup at once, so the handlers are cleared above it.
        QCOMPARE(m_ui->faltantes(), 0);
        m_base.reset();
    }

    void cleanupTestCase() { instalarUi(nullptr); }

    // The list opens on the year the status bar shows; Enter on another year
    // puts that one in panel 5, Esc leaves the panel as it was.
    void elegir_data()
    {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<int>("fila"); // 0: Esc
        QTest::addColumn<bool>("elegido");
        QTest::addColumn<QString>("panel");
        QTest::newRow("facturas, el mas nuevo") << "Facturas"
                                                << "facturas"
                                                << "factura" << 1 << true << "2026";
        QTest::newRow("facturas, el mas viejo") << "Facturas"
                                                << "facturas"
                                                << "factura" << 3 << true << "2024";
        QTest::newRow("facturas, esc") << "Facturas"
                                       << "facturas"
                                       << "factura" << 0 << false << "2025";
        QTest::newRow("tabla de nombre con blancos") << "Ordenes de Compra"
                                                     << "ordenes de compra"
                                                     << "orden" << 1 << true << "2026";
    }
    void elegir()
    {
        QFETCH(QString, lista);
        QFETCH(QString, tabla);
        QFETCH(QString, clave);
        QFETCH(int, fila);
        QFETCH(bool, elegido);
        QFETCH(QString, panel);
        int folio = 0;
        // The years go in unsorted and 2025 twice, so the three rows expected below prove both the
        // order and the dropping of duplicates. The braces evaluate left to right, so ++folio has
        // run before folio is read: the first row is 1-A with folio 1.
        for (int periodo : {2025, 2024, 2026, 2025})
            InsertarFilaValida(bd(), tabla,
                               {{clave, QStringLiteral("%1-A").arg(++folio)},
                                {QStringLiteral("serie"), QStringLiteral("A")},
                                {QStringLiteral("folio"), folio},
                                {QStringLiteral("periodo"), periodo}});
        m_paneles[5] = QStringLiteral("2025");

        QString titulo;
        QStringList anios;
        // Stays at -1 if the picker is not seen, a value the check below does not accept.
        int filaAbierta = -1;
        // Fires inside the picker's own event loop, while ElegirPeriodo is still on the stack, so
        // the locals captured by reference are alive. With no picker active it just returns, and
        // the empty title then fails the check.
        QTimer::singleShot(0, this, [&] {
            auto *w = qobject_cast<MDIInicioTablas *>(QApplication::activeModalWidget());
            if (!w)
                return;
            titulo = w->windowTitle();
            filaAbierta = w->Fg1->fila();
            // Row 0 is the header, so the years start at row 1, the same numbering the fila column
            // uses.
            for (int f = 1; f < w->Fg1->filas(); ++f)
                anios << w->Fg1->texto(f, 1);
            if (fila == 0) {
                QTest::keyClick(w->Fg1, Qt::Key_Escape);
                return;
            }
            w->Fg1->fijarFila(fila);
            QTest::keyClick(w->Fg1, Qt::Key_Return);
        });
        Ayuda ayuda;
        QCOMPARE(ElegirPeriodo(lista, ayuda, bd()), elegido);
        QCOMPARE(titulo, QStringLiteral("Periodos"));
        QCOMPARE(anios, (QStringList{"2026", "2025", "2024"}));
        // Panel 5 started at 2025, the second of 2026, 2025 and 2024 under the header row.
        QCOMPARE(filaAbierta, 2);
        QCOMPARE(m_paneles.value(5), panel);
        QCOMPARE(m_ui->mostrados().size(), 0);
    }
};

VELTRANO_PRUEBA(TstElegirPeriodo)
#include "tst_elegirperiodo.moc"
