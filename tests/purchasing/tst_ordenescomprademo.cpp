// The purchase-order windows from the program's menus on the demo company:
// "&Registros" > "&Ordenes de Compra" opens the order list, whose Altas saves
// an order that shows red ("POR SURTIR"); a purchase that receives part of it
// turns it "BACKORDER", yellow once the list loads again, and its edit
// window shows the line still to receive in red.
#include "alabrirse.h"
#include "baseprueba.h"
#include "capturas.h"
#include "empresademoprueba.h"
#include "instalacionprueba.h"
#include "registropruebas.h"
#include "sesionlimpia.h"

#include "common/sesion/entorno.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/interfazguion.h"
#include "purchasing/compras/guardadocompra.h"
#include "purchasing/ordenes/frmordencompra.h"
#include "purchasing/ordenes/frmordenescompra.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Follows one order through its states, comparing at each step the status stored in the database
// with the colour of its row in the list. The order is made through the add window, while the
// purchase that receives part of it is saved directly with GuardarCompra, with no window. The list
// is reloaded after each change and before a colour is read. The order's key, taken from the
// session's current record after the add, ties all the steps together.
class TstOrdenesCompraDemo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    std::unique_ptr<BasePrueba> m_base;
    InterfazGuion *m_ui = nullptr;

    // Finds the row by its key in the "orden" column and returns the background of column 1 as
    // "#rrggbb". A key that is not in the grid gives an empty string, which equals no colour name,
    // so a missing row fails the comparison.
    static QString colorDeFila(FrmOrdenesCompra &lista, const QString &clave)
    {
        const int c = IndiceColumna(lista, QStringLiteral("orden"));
        for (int f = lista.Fg1->filasFijas(); f < lista.Fg1->filas(); ++f)
            if (lista.Fg1->texto(f, c) == clave)
                return lista.Fg1->colorFondo(f, 1).name();
        return QString();
    }

private Q_SLOTS:
    void initTestCase() { EmpezarInstalacionDePrueba(m_config); }
    void init()
    {
        // The same order as in cleanup: the session is cleared before the database object is
        // replaced or released.
        SesionLimpia::reiniciar();
        m_ui = &InterfazGuion::instalar();
        m_base = std::make_unique<BasePrueba>();
    }
    void cleanup()
    {
        QCOMPARE(m_ui->faltantes(), 0);
        SesionLimpia::reiniciar();
        m_base.reset();
    }
    // Takes away the scripted interface that init installed, once no test needs it.
    void cleanupTestCase() { instalarUi(nullptr); }

    void desdeElMenu()
    {
        EntrarEmpresaDemo(*m_base);
        PrincipalPrueba v;
        QVERIFY(MostrarPrincipal(v, QSize(1024, 768)));
        entorno().sesion.Equipo = QStringLiteral("CAJA1");
        const bool capturar = m_base->tipo() == TipoBase::Access;

        QMdiSubWindow *sub = nullptr;
        auto *lista = AbrirDesdeMenu<FrmOrdenesCompra>(v, QStringLiteral("mnuReg"), 1,
                                                       QStringLiteral("FrmOrdenesCompra"), &sub);
        QVERIFY(lista);
        QCOMPARE(lista->windowTitle(), QStringLiteral("Ordenes de Compra"));
        QCOMPARE(m_ui->mostrados().size(), 0);
        const BaseDatos &bd = m_base->bd();
        // Counts data rows only, leaving out the fixed caption rows, so the add can be checked as
        // exactly one more.
        const int antes = lista->Fg1->filas() - lista->Fg1->filasFijas();

        // Altas: ten of a product from supplier 1.
        QString clave;
        {
            // Must exist before AbrirAltas is called, because the callback works the window while
            // that call is still running.
            AlAbrirse<FrmOrdenCompra> alta([&](FrmOrdenCompra &w) {
                QCOMPARE(w.windowTitle(), QStringLiteral("Ordenes de Compra  ALTAS"));
                w.Datos(1)->setText(QStringLiteral("1"));
                w.salirDeCaja(1);
                QVERIFY(w.Nombre2->text() != QStringLiteral("F1"));
                w.BuscarProducto(QStringLiteral("HM-0001"), 1, 10);
                // A second line of five that the purchase below never touches, so the order stays
                // incomplete on two counts.
                w.BuscarProducto(QStringLiteral("HM-0002"), 2, 5);
                w.CalcularTotales();
                w.Datos(2)->setText(QStringLiteral("COT-55"));
                w.Datos(4)->setText(QStringLiteral("ENTREGA EN ALMACEN 1"));
                // A click on a disabled button does nothing, so the state of Guardar is brought up
                // to date after the last box is filled.
                w.actualizarGuardar();
                if (capturar)
                    w.grab().save(CarpetaCapturas() + QStringLiteral("/frmordenescompraa-demo.png"));
                w.Guardar->click();
                if (w.isVisible())
                    w.reject();
            });
            lista->AbrirAltas();
            QCOMPARE(alta.abiertos, 1);
            // Read after the window closes; the queries, the row searches and the purchase line
            // below all use this key.
            clave = entorno().registroActual.Orden;
        }
        QCOMPARE(m_ui->textos(), QStringList());
        // The new row must already be there when AbrirAltas returns, before F5 is pressed.
        QCOMPARE(lista->Fg1->filas() - lista->Fg1->filasFijas(), antes + 1);
        QCOMPARE(
            bd.escalar(QStringLiteral("select status from [ordenes de compra] where orden = ?"), {clave}).toString(),
            QStringLiteral("POR SURTIR"));
        // F5 goes to the grid itself; the colour is read only after the wait and after leerTodo
        // has brought in the rows, since the search looks only at rows in the grid.
        QTest::keyClick(lista->Fg1, Qt::Key_F5);
        QTRY_VERIFY(lista->marca()->activa());
        lista->Fg1->leerTodo();
        QCOMPARE(colorDeFila(*lista, clave), QColor(255, 0, 0).name());

        // A purchase receives four of the ten against the order.
        {
            Entorno &e = entorno();
            ContextoGuardadoCompra ctx{e.base, e.sesion, e.empresa, QString(), 0};
            DatosCompra d;
            d.Serie = e.seriesPredeterminadas.Compras;
            d.Proveedor = 1;
            d.Remision = QStringLiteral("R-55");
            d.Plazo = 30;
            d.Obs = QStringLiteral("RECEPCION PARCIAL");
            d.Fecha = QDate::currentDate();
            d.Tipo = QStringLiteral("DIRECTA");
            d.Movimiento = QStringLiteral("ALMACEN1");
            d.Status = QStringLiteral("POR PAGAR");
            PartidaCompra p;
            p.Item = 1;
            p.Codigo = QStringLiteral("HM-0001");
            p.Descripcion = QStringLiteral("RECIBIDO");
            p.Unidad = QStringLiteral("PZA");
            // Four of the ten ordered leave 10 - 4 = 6, the figure the edit window must show.
            p.Cantidad = 4;
            p.Precio = 10;
            // This key links the purchase line to the order; the rest of the purchase does not
            // mention it.
            p.Orden = clave;
            d.Partidas << p;
            const ResultadoGuardadoCompra r = GuardarCompra(ctx, d);
            QVERIFY2(r.guardado, qPrintable(r.rechazo ? r.rechazo->mensaje : QString()));
        }
        // The stored status changes with the save itself, so it is checked before the list is
        // reloaded.
        QCOMPARE(
            bd.escalar(QStringLiteral("select status from [ordenes de compra] where orden = ?"), {clave}).toString(),
            QStringLiteral("BACKORDER"));
        QTest::keyClick(lista->Fg1, Qt::Key_F5);
        QTRY_VERIFY(lista->marca()->activa());
        lista->Fg1->leerTodo();
        // Yellow is "#ffff00", where the same row gave "#ff0000" before the purchase.
        QCOMPARE(colorDeFila(*lista, clave), QColor(255, 255, 0).name());

        // Its edit window: six still to receive on the first line, red.
        {
            AlAbrirse<FrmOrdenCompra> cambio([&](FrmOrdenCompra &w) {
                QCOMPARE(w.windowTitle(), QStringLiteral("Ordenes de Compra  CAMBIOS"));
                QCOMPARE(w.Status->text(), QStringLiteral("BACKORDER"));
                QCOMPARE(w.Fg1->texto(1, 4), QStringLiteral("6"));
                // This is the text colour of a cell in the order's own grid, not the row
                // background that colorDeFila reads in the list.
                QCOMPARE(w.Fg1->colorTexto(1, 1), QColor(255, 0, 0));
                // An order received in part can still be changed, so Guardar stays enabled.
                QVERIFY(w.Guardar->isEnabled());
                if (capturar)
                    w.grab().save(CarpetaCapturas() + QStringLiteral("/frmordenescomprac-demo.png"));
                // Leaves without saving, so the order keeps the state checked above.
                w.reject();
            });
            // Makes the order's row current before AbrirCambios, which is given no key.
            const int c = IndiceColumna(*lista, QStringLiteral("orden"));
            for (int f = lista->Fg1->filasFijas(); f < lista->Fg1->filas(); ++f)
                if (lista->Fg1->texto(f, c) == clave)
                    lista->Fg1->fijarCelda(f, 1);
            lista->AbrirCambios();
            QCOMPARE(cambio.abiertos, 1);
        }
        if (capturar) {
            sub->showMaximized();
            // Lets the event loop run for a moment so the maximised window is laid out and painted
            // before the picture is taken.
            QTest::qWait(50);
            QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/frmordenescompra-demo.png")));
        }
        v.Area->closeAllSubWindows();
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so its generated .moc has to be included
// after it.
VELTRANO_PRUEBA(TstOrdenesCompraDemo)
#include "tst_ordenescomprademo.moc"
