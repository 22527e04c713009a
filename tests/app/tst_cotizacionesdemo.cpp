// The quotation and order lists from the program's menus on the demo
// company, on both database kinds: "&Registros" > "Coti&zaciones" and
// "&Pedidos" open the two lists of the working year; the orders still to be
// served show red ("POR SURTIR") or yellow ("BACKORDER"), the quotations
// plain; each list's folio search finds a document of another year. Both lists are
// captured for a look. Then the way a user goes from a quotation to an order:
// a quotation typed in "Cotizaciones  ALTAS" and saved shows as the list's new
// row; an order of the same customer takes its lines through "&Cotizaciones >>",
// saves "POR SURTIR" and shows red in "Pedidos".
#include "../sales/cotizacionprueba.h"

#include "alabrirse.h"
#include "baseprueba.h"
#include "capturas.h"
#include "empresademoprueba.h"
#include "instalacionprueba.h"
#include "registropruebas.h"
#include "sesionlimpia.h"

#include "common/sesion/entorno.h"
#include "lists/ayudas/ayuda.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "lists/bajas/cajamultilinea.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/interfazguion.h"
#include "sales/cotizaciones/frmcotizacion.h"
#include "sales/listacotizaciones/frmlistacotizaciones.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class TstCotizacionesDemo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    std::unique_ptr<BasePrueba> m_base;
    InterfazGuion *m_ui = nullptr;

    // Each row's key and its background: "clave:#rrggbb".
    static QStringList filas(FrmListaCotizaciones &lista)
    {
        QStringList r;
        const int c = IndiceColumna(lista, lista.definicion().clave);
        for (int f = lista.Fg1->filasFijas(); f < lista.Fg1->filas(); ++f)
            r << lista.Fg1->texto(f, c) + QLatin1Char(':') + lista.Fg1->colorFondo(f, 1).name();
        return r;
    }

    // Each row's key, the whole list read.
    static QStringList claves(FrmListaCotizaciones &lista)
    {
        lista.Fg1->leerTodo();
        QStringList r;
        const int c = IndiceColumna(lista, lista.definicion().clave);
        for (int f = lista.Fg1->filasFijas(); f < lista.Fg1->filas(); ++f)
            r << lista.Fg1->texto(f, c);
        return r;
    }

    // A grid cell typed and left, as the grid's editor leaves it.
    static void teclear(FrmCotizacion &v, int fila, int columna, const QString &texto)
    {
        v.Fg1->fijarTexto(fila, columna, texto);
        v.terminarEdicion(fila, columna);
    }

    // The list of "&Registros" entry `indice`, maximized in the main window
    // and loaded.
    static FrmListaCotizaciones *abrirLista(MDIInicio &v, int indice, const char *nombre)
    {
        QMdiSubWindow *sub = nullptr;
        auto *lista = AbrirDesdeMenu<FrmListaCotizaciones>(v, QStringLiteral("mnuReg"), indice,
                                                           QString::fromLatin1(nombre), &sub);
        if (!lista)
            return nullptr;
        sub->showMaximized();
        if (!QTest::qWaitFor([&] { return lista->tieneFilaDeDatos() || !lista->Tag.isEmpty(); }, 10000))
            return nullptr;
        return lista;
    }

    // A quotation of the demo's customer 2 with two products typed and saved
    // from its list; an order of the same customer takes its lines through
    // "&Cotizaciones >>" and is saved from the order list. `capturar` saves
    // the pictures of the way.
    void deCotizacionAPedido(bool capturar)
    {
        EntrarEmpresaDemo(*m_base);
        const BaseDatos &bd = m_base->bd();
        Entorno &e = entorno();
        e.sesion.Equipo = QStringLiteral("CAJA1");
        e.sesion.PermitirGuardar = true;
        e.seriesPredeterminadas.Cotizaciones = QStringLiteral("A");
        e.seriesPredeterminadas.Pedidos = QStringLiteral("A");
        AyudaPrograma().TextoBuscado.clear();
        PrincipalPrueba v;
        QVERIFY(MostrarPrincipal(v, QSize(1024, 768)));
        const QString carpeta = capturar ? CarpetaCapturas() : QString();

        // The quotation.
        FrmListaCotizaciones *cotizaciones = abrirLista(v, 5, "FrmCotizaciones");
        QVERIFY(cotizaciones);
        QCOMPARE(claves(*cotizaciones), QStringList());
        {
            AlAbrirse<FrmCotizacionesA> altas([&](FrmCotizacionesA &d) {
                QCOMPARE(d.windowTitle(), QStringLiteral("Cotizaciones  ALTAS"));
                const DisenoCotizacion &w = d.diseno();
                d.fijarDatos(1, QStringLiteral("2"));
                d.salirDeCaja(1);
                QCOMPARE(d.Nombre(0)->text(), QStringLiteral("CONSTRUCTORA DEL VALLE DE ATEMAJAC SA DE CV"));
                d.Fg1->setFocus();
                teclear(d, 1, 1, QStringLiteral("HM-0001"));
                teclear(d, 1, w.cantidad(), QStringLiteral("3"));
                teclear(d, 2, 1, QStringLiteral("HM-0002"));
                teclear(d, 2, w.cantidad(), QStringLiteral("10"));
                d.Notas(5)->fijarTexto(QStringLiteral("VIGENCIA 15 DÍAS"));
                QCOMPARE(d.Fg1->texto(1, 2), QStringLiteral("MARTILLO DE UÑA 16 OZ MANGO DE FIBRA"));
                QCOMPARE(d.Fg1->texto(2, 2), QStringLiteral("DESARMADOR PLANO 1/4 X 6 PULG"));
                if (capturar) {
                    d.resize(1024, 768);
                    QTest::qWait(50);
                    QVERIFY(d.grab().save(carpeta + QStringLiteral("/cotizacion-altas-demo.png")));
                }
                QVERIFY(d.Guardar->isEnabled());
                d.Guardar->click();
                if (d.isVisible())
                    d.reject();
            });
            QTest::keyClick(cotizaciones->Fg1, Qt::Key_Insert);
            QCOMPARE(altas.abiertos, 1);
        }
        QCOMPARE(m_ui->textos().join(QLatin1Char('|')), QString());
        QCOMPARE(claves(*cotizaciones), QStringList{"1-A"});
        QCOMPARE(cotizaciones->Fg1->fila(), cotizaciones->Fg1->filas() - 1);
        QCOMPARE(bd.escalar(QStringLiteral("select status from cotizaciones where cotizacion = '1-A'")).toString(),
                 QStringLiteral("ALTA"));

        // The order, from the quotation: Ctrl+W with the quotation list open
        // (the offscreen screen does not hand the activation back to the main
        // window when the dialog closes).
        v.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&v));
        QTest::keySequence(&v, QKeySequence(QStringLiteral("Ctrl+W")));
        QMdiSubWindow *sub = v.VentanaAbierta(QStringLiteral("FrmPedidos"));
        QVERIFY(sub);
        auto *pedidos = qobject_cast<FrmListaCotizaciones *>(sub->widget());
        QVERIFY(pedidos);
        sub->showMaximized();
        QTRY_VERIFY(pedidos->tieneFilaDeDatos() || !pedidos->Tag.isEmpty());
        QCOMPARE(claves(*pedidos), QStringList());
        {
            QStringList ofrecidas;
            AlAbrirse<MDIInicioTablas> busqueda([&](MDIInicioTablas &t) {
                QCOMPARE(t.windowTitle(), QStringLiteral("Cotizaciones"));
                for (int f = t.Fg1->filasFijas(); f < t.Fg1->filas(); ++f)
                    ofrecidas << t.Fg1->texto(f, 1);
                t.Fg1->fijarCelda(t.Fg1->filasFijas(), 1);
                t.ElegirFila(true);
            });
            AlAbrirse<FrmPedidosA> altas([&](FrmPedidosA &d) {
                QCOMPARE(d.windowTitle(), QStringLiteral("Pedidos  ALTAS"));
                const DisenoCotizacion &w = d.diseno();
                d.fijarDatos(1, QStringLiteral("2"));
                d.salirDeCaja(1);
                d.Fg1->setFocus();
                d.Fg1->fijarCelda(1, 1);
                d.AplicarCotizacion->click();
                QCOMPARE(busqueda.abiertos, 1);
                QCOMPARE(ofrecidas, QStringList{"1-A"});
                QCOMPARE(d.Fg1->texto(1, 1), QStringLiteral("HM-0001"));
                QCOMPARE(d.Fg1->texto(1, w.cantidad()), QStringLiteral("3"));
                QCOMPARE(d.Fg1->texto(1, w.surtir()), QStringLiteral("3"));
                QCOMPARE(d.Fg1->texto(2, 1), QStringLiteral("HM-0002"));
                QCOMPARE(d.Fg1->texto(2, w.surtir()), QStringLiteral("10"));
                QCOMPARE(d.Fg1->texto(3, 1), QString());
                d.fijarDatos(4, QStringLiteral("OC-4521"));
                d.Notas(5)->fijarTexto(QStringLiteral("ENTREGAR EN OBRA"));
                if (capturar) {
                    d.resize(1024, 768);
                    QTest::qWait(50);
                    QVERIFY(d.grab().save(carpeta + QStringLiteral("/pedido-importado-demo.png")));
                }
                QVERIFY(d.Guardar->isEnabled());
                d.Guardar->click();
                if (d.isVisible())
                    d.reject();
            });
            QTest::keyClick(pedidos->Fg1, Qt::Key_Insert);
            QCOMPARE(altas.abiertos, 1);
        }
        QCOMPARE(m_ui->textos().join(QLatin1Char('|')), QString());
        QCOMPARE(bd.escalar(QStringLiteral("select status from pedidos where pedido = '1-A'")).toString(),
                 QStringLiteral("POR SURTIR"));
        QCOMPARE(bd.escalar(QStringLiteral("select count(*) from [pedidos detalles] where pedido = '1-A'")).toInt(), 2);
        QCOMPARE(claves(*pedidos), QStringList{"1-A"});
        const int fila = pedidos->Fg1->filas() - 1;
        QCOMPARE(pedidos->Fg1->fila(), fila);
        QCOMPARE(pedidos->Fg1->colorFondo(fila, 1), QColor(255, 0, 0));
        QCOMPARE(pedidos->Fg1->colorTexto(fila, 1), QColor(255, 255, 255));
        // The quotation stays as it was.
        QCOMPARE(bd.escalar(QStringLiteral("select status from cotizaciones where cotizacion = '1-A'")).toString(),
                 QStringLiteral("ALTA"));
        if (capturar) {
            QTest::qWait(50);
            QVERIFY(v.grab().save(carpeta + QStringLiteral("/pedidos-lista-rojo-demo.png")));
        }
        v.Area->closeAllSubWindows();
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
        QCOMPARE(m_ui->faltantes(), 0);
        SesionLimpia::reiniciar();
        m_base.reset();
    }
    void cleanupTestCase() { instalarUi(nullptr); }

    void desdeElMenu()
    {
        EntrarEmpresaDemo(*m_base);
        const BaseDatos &bd = m_base->bd();
        const QDate hoy = QDate::currentDate();
        const int anio = hoy.year();
        const QVariantMap comun{{"cliente", 1}, {"agente", 1}, {"fecha", hoy}, {"periodo", anio}};
        const auto con = [&](QVariantMap mas) {
            for (auto it = comun.cbegin(); it != comun.cend(); ++it)
                if (!mas.contains(it.key()))
                    mas.insert(it.key(), it.value());
            return mas;
        };
        for (bool pedido : {false, true}) {
            DocumentoCotizacionPrueba(bd, pedido, 1, con({}));
            DocumentoCotizacionPrueba(bd, pedido, 2, con({{"status", pedido ? "BACKORDER" : "BAJA"}}));
            DocumentoCotizacionPrueba(bd, pedido, 3, con({{"status", pedido ? "SURTIDO" : "ALTA"}}));
            // Folio 1 of series B, a year before: a folio search finds it.
            DocumentoCotizacionPrueba(bd, pedido, 1,
                                      con({{pedido ? "pedido" : "cotizacion", "1-B"},
                                           {"serie", "B"},
                                           {"periodo", anio - 1},
                                           {"fecha", hoy.addYears(-1)}}),
                                      false);
        }
        PrincipalPrueba v;
        QVERIFY(MostrarPrincipal(v, QSize(1024, 768)));
        const bool capturar = m_base->tipo() == TipoBase::Access;
        const QString blanco = QColor(Qt::white).name();
        const QString rojo = QColor(255, 0, 0).name(), amarillo = QColor(255, 255, 0).name();

        const struct
        {
            int indice;
            const char *ventana, *caption;
            bool pedidos;
        } listas[] = {{5, "FrmCotizaciones", "Cotizaciones", false}, {6, "FrmPedidos", "Pedidos", true}};
        for (const auto &l : listas) {
            QMdiSubWindow *sub = nullptr;
            auto *lista = AbrirDesdeMenu<FrmListaCotizaciones>(v, QStringLiteral("mnuReg"), l.indice,
                                                               QString::fromLatin1(l.ventana), &sub);
            QVERIFY2(lista, l.ventana);
            QCOMPARE(lista->windowTitle(), QString::fromLatin1(l.caption));
            QTRY_VERIFY(lista->tieneFilaDeDatos());
            lista->Fg1->leerTodo();
            QCOMPARE(m_ui->textos(), QStringList());
            const QStringList esperadas = l.pedidos ? QStringList{"1-A:" + rojo, "2-A:" + amarillo, "3-A:" + blanco}
                                                    : QStringList{"1-A:" + blanco, "2-A:" + blanco, "3-A:" + blanco};
            // Series A of this year; whether the other year shows depends on
            // the list's stored definition.
            QStringList obtenidas = filas(*lista).filter(QStringLiteral("-A:"));
            // The alternate row colour is the grid's own: only the marks count.
            for (QString &f : obtenidas)
                if (!f.endsWith(rojo) && !f.endsWith(amarillo))
                    f = f.section(QLatin1Char(':'), 0, 0) + QLatin1Char(':') + blanco;
            QVERIFY2(obtenidas == esperadas, qPrintable(obtenidas.join(QLatin1Char(' '))));
            if (capturar) {
                sub->showMaximized();
                QTest::qWait(50);
                QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/%1-demo.png").arg(lista->objectName())));
            }
            // F2 looks through every year.
            m_ui->escribir(QStringLiteral("1"));
            QTest::keyClick(lista->Fg1, Qt::Key_F2);
            lista->Fg1->leerTodo();
            QStringList claves;
            for (const QString &f : filas(*lista))
                claves << f.section(QLatin1Char(':'), 0, 0);
            claves.sort();
            QCOMPARE(claves, (QStringList{"1-A", "1-B"}));
            sub->close();
            m_ui->limpiar();
        }
        v.Area->closeAllSubWindows();
    }

    void cotizacionAPedido() { deCotizacionAPedido(false); }

    void imagenesParaMirar()
    {
        SOLO_IMAGENES_PARA_MIRAR();
        if (m_base->tipo() != TipoBase::Access)
            QSKIP("las imágenes se toman sobre el archivo");
        deCotizacionAPedido(true);
    }
};

VELTRANO_PRUEBA(TstCotizacionesDemo)
#include "tst_cotizacionesdemo.moc"
