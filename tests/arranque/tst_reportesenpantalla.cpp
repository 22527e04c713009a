// The report windows and their previews in the real main window, on a real
// screen of 1024x768 with a window manager (the test runs under xvfb-run with
// openbox) and an English system language: each window's own keys win over
// the main menu's on the same keys, every preview opens whole on the screen
// at a size that shows a page, panel 3 counts the active window's rows, the
// file dialog writes Spanish, and every report item of the menu has its
// report.
#include "app/inicio/inicio.h"
#include "app/ventanaprincipal/barraestado.h"
#include "app/ventanaprincipal/mdiinicio.h"
#include "app/ventanaprincipal/menuprincipal.h"
#include "baseprueba.h"
#include "capturas.h"
#include "common/sesion/entorno.h"
#include "empresademoprueba.h"
#include "enpantalla.h"
#include "filaprueba.h"
#include "instalacionprueba.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/report/vistapreviareporte.h"
#include "platform/ui/interfazguion.h"
#include "platform/ui/interfazqt.h"
#include "platform/ui/trabajolargo.h"
#include "registropruebas.h"
#include "reports/corte/rptdocumentos2.h"
#include "reports/ventana/ventanareporte.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <QtTest>

#include <functional>

namespace {

// Every report item of the Reportes menu: its submenu and index.
struct ItemReporte
{
    QString menu;
    int indice = 0;
    QString ventana;
};

QList<ItemReporte> itemsDeReportes()
{
    QList<ItemReporte> r;
    for (const ItemMenu &item : BuscarMenu(QStringLiteral("mnuRte"))->items) {
        if (item.submenu.isEmpty())
            continue;
        for (const ItemMenu &sub : BuscarMenu(item.submenu)->items) {
            if (!sub.separador())
                r.append({item.submenu, sub.indice, sub.ventana});
        }
    }
    return r;
}

// A page's worth of a preview: wide enough for a page at a readable zoom and
// at least half as high (a strip of two lines is not).
constexpr QSize kMuestraUnaPagina(600, 450);

} // namespace

class TstReportesEnPantalla : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    std::unique_ptr<BasePrueba> m_base;
    InterfazGuion *m_guion = nullptr;
    QPointer<MDIInicio> m_principal;
    QStringList m_fallas;

    static QRect pantalla() { return QGuiApplication::primaryScreen()->geometry(); }

    void capturar(const QString &nombre)
    {
        if (!ImagenesPedidas())
            return;
        QTest::qWait(200);
        QGuiApplication::primaryScreen()->grabWindow(0).save(CarpetaCapturas() + QLatin1Char('/') + nombre
                                                             + QStringLiteral(".png"));
    }

    // A preview shown: wholly on the screen (a child window inside the
    // area's visible part) and at a size that shows a page.
    void revisarVista(const QString &nombre, VistaPreviaReporte *vista)
    {
        QRect marco = vista->window()->frameGeometry(), limite = pantalla();
        QSize tamano = vista->size();
        if (auto *sub = qobject_cast<QMdiSubWindow *>(vista->parentWidget())) {
            QWidget *area = sub->mdiArea()->viewport();
            marco = QRect(sub->mapToGlobal(QPoint(0, 0)), sub->size());
            limite = QRect(area->mapToGlobal(QPoint(0, 0)), area->size()).intersected(pantalla());
        }
        if (const QString fuera = FueraDe(marco, limite); !fuera.isEmpty())
            m_fallas << nombre + QStringLiteral(": vista previa ") + fuera;
        if (tamano.width() < kMuestraUnaPagina.width() || tamano.height() < kMuestraUnaPagina.height())
            m_fallas << nombre
                            + QStringLiteral(": vista previa de %1x%2, no muestra una página")
                                  .arg(tamano.width())
                                  .arg(tamano.height());
        capturar(QStringLiteral("vista-") + nombre);
    }

    // Runs `hacer` once on each new modal window of class T, as soon as it
    // shows: the modal's own loop keeps the test waiting meanwhile.
    template<typename T>
    void vigilar(QTimer &vigia, std::function<void(T &)> hacer)
    {
        vigia.setInterval(50);
        connect(&vigia, &QTimer::timeout, this, [hacer = std::move(hacer), ultima = QPointer<T>()]() mutable {
            auto *w = qobject_cast<T *>(QApplication::activeModalWidget());
            if (!w || w == ultima || !w->windowHandle() || !w->windowHandle()->isExposed())
                return;
            ultima = w;
            hacer(*w);
        });
        vigia.start();
    }

    QMdiSubWindow *abrirReporte(const ItemReporte &item)
    {
        m_principal->ClickMenu(item.menu, item.indice);
        QMdiSubWindow *sub = m_principal->VentanaAbierta(item.ventana);
        if (!sub)
            return nullptr;
        QTest::qWait(50);
        return sub;
    }

    // A key pressed where the focus is, as a user types it.
    static void teclear(int tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier)
    {
        QWidget *foco = QApplication::focusWidget();
        QVERIFY(foco);
        QTest::keyClick(foco, Qt::Key(tecla), modificadores);
    }

    VistaPreviaReporte *vistaEnArea() const
    {
        QMdiSubWindow *sub = m_principal->Area->currentSubWindow();
        return sub ? qobject_cast<VistaPreviaReporte *>(sub->widget()) : nullptr;
    }

    // A day of the month for the reports to show: an invoice of three
    // hammers and a counter ticket of two, both today at store 1.
    static void sembrarMes(const BaseDatos &bd)
    {
        const QDate hoy = Ahora().date();
        InsertarFilaValida(bd, QStringLiteral("facturas"),
                           {{"factura", "1-A"},
                            {"serie", "A"},
                            {"folio", 1},
                            {"cliente", 2},
                            {"agente", 3},
                            {"fecha", hoy},
                            {"plazo", 30},
                            {"subtotal", 427.5},
                            {"iva", 68.4},
                            {"total", 495.9},
                            {"saldo", 495.9},
                            {"esquema", "CBB"},
                            {"hora", QDateTime(hoy, QTime(10, 0))},
                            {"status", "POR COBRAR"},
                            {"tienda", 1},
                            {"equipo", "CAJA 1"},
                            {"periodo", hoy.year()}});
        InsertarFilaValida(bd, QStringLiteral("facturas detalles"),
                           {{"factura", "1-A"},
                            {"fecha", hoy},
                            {"item", 1},
                            {"codigo", "HM-0001"},
                            {"descripcion", "MARTILLO"},
                            {"unidad", "PIEZA"},
                            {"cantidad", 3},
                            {"precio", 142.5},
                            {"impuesto", 16},
                            {"costo", 85.5},
                            {"tienda", 1},
                            {"importe", 427.5},
                            {"subtotal", 427.5},
                            {"iva", 68.4},
                            {"total", 495.9},
                            {"costototal", 256.5}});
        InsertarFilaValida(bd, QStringLiteral("remisiones"),
                           {{"remision", "1-T"},
                            {"serie", "T"},
                            {"folio", 1},
                            {"cliente", 1},
                            {"fecha", hoy},
                            {"tipo", "TICKET"},
                            {"status", "PAGADO"},
                            {"tienda", 1},
                            {"equipo", "CAJA 1"},
                            {"periodo", hoy.year()},
                            {"importe", 285.0},
                            {"subtotal", 285.0},
                            {"iva", 45.6},
                            {"total", 330.6}});
        InsertarFilaValida(bd, QStringLiteral("remisiones detalles"),
                           {{"remision", "1-T"},
                            {"fecha", hoy},
                            {"cliente", 1},
                            {"item", 1},
                            {"codigo", "HM-0001"},
                            {"descripcion", "MARTILLO"},
                            {"unidad", "PIEZA"},
                            {"cantidad", 2},
                            {"precio", 142.5},
                            {"impuesto", 16},
                            {"costo", 85.5},
                            {"almacen", 1},
                            {"importe", 285.0},
                            {"subtotal", 285.0},
                            {"iva", 45.6},
                            {"total", 330.6},
                            {"costototal", 171.0}});
    }

private Q_SLOTS:
    void initTestCase()
    {
        EmpezarInstalacionDePrueba(m_config);
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QCOMPARE(pantalla().size(), QSize(1024, 768));
        // The machine speaks English: what shows Spanish is the program's.
        QCOMPARE(QLocale::system().name(), QStringLiteral("en_US"));
        PrepararAplicacion(*qApp);
        InstalarPrograma();
        m_base = std::make_unique<BasePrueba>();
        CargarEmpresaDemo(m_base->bd());
        FijarSesionPrueba(*m_base);
        entorno().sesion.Equipo = QStringLiteral("CAJA 1");
        sembrarMes(m_base->bd());
        m_guion = &InterfazGuion::instalar();
        AbrirVentanaPrincipal();
        m_principal = MDIInicio::principal();
        QVERIFY(m_principal);
        QVERIFY(QTest::qWaitForWindowExposed(m_principal));
        QTRY_VERIFY(pantalla().contains(m_principal->frameGeometry()));
    }

    void cleanup()
    {
        if (m_principal) {
            m_principal->Area->closeAllSubWindows();
            QTRY_VERIFY(m_principal->Area->subWindowList().isEmpty());
        }
        m_guion->limpiar();
    }

    // Quotations, production and transfers have no report: the menu has no
    // item that would answer "Disponible próximamente".
    void todoItemDelMenuTieneVentana()
    {
        for (const ItemReporte &item : itemsDeReportes()) {
            const std::optional<VentanaMenu> v = BuscarVentanaMenu(item.ventana);
            QVERIFY2(v && v->crear, qPrintable(item.menu + QString::number(item.indice)));
        }
        for (const QString &fuera : {QStringLiteral("mnuRte5"), QStringLiteral("mnuRte10"), QStringLiteral("mnuRte12")})
            QVERIFY2(!m_principal->menu(fuera), qPrintable(fuera));
        // Nor does any other item of the menus that opens a window.
        for (const MenuPrincipal &menu : MenusPrincipales()) {
            for (const ItemMenu &item : menu.items) {
                if (item.ventana.isEmpty())
                    continue;
                const std::optional<VentanaMenu> v = BuscarVentanaMenu(item.ventana);
                QVERIFY2(v && v->crear, qPrintable(item.ventana));
            }
        }
    }

    // Ctrl+S in the monthly window makes its file; the main menu's Ctrl+S
    // ("&Compras") still opens the purchases where no window takes the key.
    void teclaPropiaAntesQueLaDelMenu()
    {
        QMdiSubWindow *informe = abrirReporte({QStringLiteral("mnuRte8"), 12, QStringLiteral("rptInforme")});
        QVERIFY(informe);
        auto *reporte = qobject_cast<VentanaReporte *>(informe->widget());
        QVERIFY(reporte);
        reporte->Fg1->setFocus();
        m_guion->responder(Respuesta::No);
        teclear(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(m_guion->textos().value(0).section(QLatin1Char('\r'), 0, 0),
                 QStringLiteral("Crear informe archivo mensual para enviar al SAT"));
        QTest::qWait(100);
        QVERIFY(!m_principal->VentanaAbierta(QStringLiteral("FrmCompras")));
        QCOMPARE(m_principal->VentanaActiva(), reporte);

        // A list does not take Ctrl+S: the menu's item opens.
        m_principal->ClickMenu(QStringLiteral("mnuCat"), 1);
        auto *clientes = qobject_cast<VentanaLista *>(m_principal->VentanaActiva());
        QVERIFY(clientes);
        clientes->Fg1->setFocus();
        teclear(Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY(m_principal->VentanaAbierta(QStringLiteral("FrmCompras")));
        QCOMPARE(m_guion->faltantes(), 0);
    }

    // A report run, its preview and the preview's keys, report by report:
    // F5 and Ctrl+1 in the report window; in the preview Page Down, Ctrl+S
    // (its PDF, ahead of the main menu's Ctrl+S) and Esc.
    void vistasPreviasEnPantalla()
    {
        QStringList conVista;
        QString actual;
        // A preview of its own window waits until it closes.
        QTimer vigiaVista;
        vigilar<VistaPreviaReporte>(vigiaVista, [&](VistaPreviaReporte &v) {
            QTest::qWait(300);
            revisarVista(actual, &v);
            conVista << actual;
            QTest::keyClick(v.vista(), Qt::Key_Escape);
        });
        // The cash cut is a window of its own too: each of its entries
        // shown with "Ver", then "Salir".
        QTimer vigiaCorte;
        vigilar<RteDocumentos2>(vigiaCorte, [&](RteDocumentos2 &c) {
            for (int i = 0; c.Opcion(i); ++i) {
                actual = QStringLiteral("RteDocumentos2-%1").arg(i + 1);
                c.Opcion(i)->setChecked(true);
                c.Ver->click();
            }
            actual = QStringLiteral("RteDocumentos2");
            c.Salir->click();
        });
        for (const ItemReporte &item : itemsDeReportes()) {
            actual = item.ventana;
            QMdiSubWindow *sub = abrirReporte(item);
            auto *reporte = sub ? qobject_cast<VentanaReporte *>(sub->widget()) : nullptr;
            if (!reporte)
                continue;
            reporte->Fg1->setFocus();
            teclear(Qt::Key_F5);
            reporte->Fg1->setFocus();
            teclear(Qt::Key_1, Qt::ControlModifier);
            if (VistaPreviaReporte *enArea = vistaEnArea()) {
                QTest::qWait(300);
                revisarVista(item.ventana, enArea);
                conVista << item.ventana;
                enArea->vista()->setFocus();
                const int pagina = enArea->paginaActual();
                teclear(Qt::Key_PageDown);
                QCOMPARE(enArea->paginaActual(), qMin(pagina + 1, enArea->paginas()));
                m_guion->elegirRuta(QString());
                teclear(Qt::Key_S, Qt::ControlModifier);
                QCOMPARE(m_guion->ultimo().clase, InterfazGuion::Clase::GuardarArchivo);
                QVERIFY(!m_principal->VentanaAbierta(QStringLiteral("FrmCompras")));
                QPointer<VistaPreviaReporte> cerrada(enArea);
                teclear(Qt::Key_Escape);
                QTRY_VERIFY(!cerrada || !cerrada->isVisible());
            }
            m_principal->Area->closeAllSubWindows();
            QTRY_VERIFY(m_principal->Area->subWindowList().isEmpty());
        }
        QVERIFY2(m_fallas.isEmpty(), qPrintable(m_fallas.join(QLatin1Char('\n'))));
        // The demo company's data gives most reports a preview; the cash
        // cut's are windows of their own, the others in the frame.
        for (const char *nombre : {"RteDocumentos2-1", "rptInforme", "rptVentasClientes", "rptCostoInventario"})
            QVERIFY2(conVista.contains(QLatin1String(nombre)), qPrintable(conVista.join(QLatin1Char(' '))));
    }

    // Panel 3 is the active window's row count: a report window opened
    // after a list shows its own, and each shows its own again when it
    // comes back to the front.
    void filasDeLaVentanaActiva()
    {
        BarraEstadoPrincipal &barra = *m_principal->StatusBar1;
        m_principal->ClickMenu(QStringLiteral("mnuCat"), 1);
        auto *clientes = qobject_cast<VentanaLista *>(m_principal->VentanaActiva());
        QVERIFY(clientes);
        const QString deClientes = m_base->bd().escalar(QStringLiteral("select count(*) from clientes")).toString()
                                   + QStringLiteral(" filas");
        QTRY_COMPARE(barra.texto(3), deClientes);
        QMdiSubWindow *sub = abrirReporte({QStringLiteral("mnuRte20"), 1, QStringLiteral("rptCostoInventario")});
        QVERIFY(sub);
        auto *reporte = qobject_cast<VentanaReporte *>(sub->widget());
        QVERIFY(reporte);
        reporte->Fg1->setFocus();
        teclear(Qt::Key_F5);
        const QString delReporte = QString::number(reporte->Fg1->filas() - reporte->Fg1->filasFijas())
                                   + QStringLiteral(" filas");
        QVERIFY(delReporte != deClientes);
        QTRY_COMPARE(barra.texto(3), delReporte);
        m_principal->Area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(clientes->parentWidget()));
        QTRY_COMPARE(barra.texto(3), deClientes);
        m_principal->Area->setActiveSubWindow(sub);
        QTRY_COMPARE(barra.texto(3), delReporte);
        // A report window opened but not yet run has no rows of its own.
        QMdiSubWindow *informe = abrirReporte({QStringLiteral("mnuRte8"), 12, QStringLiteral("rptInforme")});
        QVERIFY(informe);
        auto *mensual = qobject_cast<VentanaReporte *>(informe->widget());
        QTRY_COMPARE(barra.texto(3),
                     QString::number(mensual->Fg1->filas() - mensual->Fg1->filasFijas()) + QStringLiteral(" filas"));
    }

    // Qt's file dialog writes its dates, sizes and kinds in Spanish whatever
    // the machine's language (English here).
    void dialogoDeArchivosEnEspanol()
    {
        QTemporaryDir carpeta;
        QVERIFY(QDir(carpeta.path()).mkdir(QStringLiteral("Respaldos")));
        QFile archivo(carpeta.filePath(QStringLiteral("informe.txt")));
        QVERIFY(archivo.open(QIODevice::WriteOnly));
        archivo.write(QByteArray(2048, 'x'));
        archivo.close();
        QVERIFY(archivo.open(QIODevice::ReadWrite));
        QVERIFY(archivo.setFileTime(QDateTime(QDate(2026, 12, 28), QTime(8, 8)), QFileDevice::FileModificationTime));
        archivo.close();

        QStringList fecha, tamano, tipoArchivo, tipoCarpeta;
        InterfazQt qt;
        QTimer vigia;
        vigilar<QFileDialog>(vigia, [&](QFileDialog &dialogo) {
            dialogo.setViewMode(QFileDialog::Detail);
            auto *lista = dialogo.findChild<QTreeView *>(QStringLiteral("treeView"));
            QAbstractItemModel *modelo = lista ? lista->model() : nullptr;
            if (modelo) {
                const QModelIndex raiz = lista->rootIndex();
                QTRY_VERIFY(modelo->rowCount(raiz) == 2);
                for (int f = 0; f < modelo->rowCount(raiz); ++f) {
                    const QString nombre = modelo->index(f, 0, raiz).data().toString();
                    if (nombre == QLatin1String("informe.txt")) {
                        fecha << modelo->index(f, 3, raiz).data().toString();
                        tamano << modelo->index(f, 1, raiz).data().toString();
                        tipoArchivo << modelo->index(f, 2, raiz).data().toString();
                    } else {
                        tipoCarpeta << modelo->index(f, 2, raiz).data().toString();
                    }
                }
            }
            capturar(QStringLiteral("dialogo-archivos"));
            dialogo.reject();
        });
        QCOMPARE(qt.abrirArchivo(QStringLiteral("Abrir"), QStringLiteral("Todos|*.*"), carpeta.path(), QString()),
                 QString());
        vigia.stop();
        // Mexico's short date and time (day first, 24 hours); a size of two
        // kibibytes; the kinds.
        QCOMPARE(fecha, QStringList{QStringLiteral("28/12/26 08:08")});
        QCOMPARE(tamano, QStringList{QStringLiteral("2.00 KiB")});
        QCOMPARE(tipoArchivo, QStringList{QStringLiteral("Archivo txt")});
        QCOMPARE(tipoCarpeta, QStringList{QStringLiteral("Carpeta")});
    }

    // The Reportes menu as it opens, and the window of a long read (its
    // threshold lowered) over the list that reads.
    void imagenesParaMirar()
    {
        SOLO_IMAGENES_PARA_MIRAR();
        QMenu *reportes = m_principal->menu(QStringLiteral("mnuRte"));
        reportes->popup(m_principal->mapToGlobal(QPoint(150, 40)));
        capturar(QStringLiteral("menu-reportes"));
        reportes->hide();

        m_principal->ClickMenu(QStringLiteral("mnuCat"), 8);
        auto *productos = qobject_cast<VentanaLista *>(m_principal->VentanaActiva());
        QVERIFY(productos);
        productos->Fg1->enlazar(m_base->bd(), QStringLiteral("with recursive s(n) as (select 1 union all select n + 1 "
                                                             "from s where n < 5000) select n from s"));
        TrabajoLargo::fijarUmbral(0);
        // The read yields to draw its window: a picture then.
        bool vista = false;
        QTimer::singleShot(0, this, [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (w->objectName() == QLatin1String("TrabajoLargo") && w->isVisible()) {
                    vista = true;
                    QTest::qWait(300);
                    w->grab().save(CarpetaCapturas() + QStringLiteral("/lectura-larga.png"));
                }
            }
        });
        productos->Fg1->leerTodo();
        TrabajoLargo::fijarUmbral(1000);
        QVERIFY(vista);
    }

    void cleanupTestCase()
    {
        if (m_principal) {
            m_principal->close();
            QTRY_VERIFY(!m_principal);
        }
        TerminarPrograma();
        m_base.reset();
        instalarUi(nullptr);
    }
};

VELTRANO_PRUEBA(TstReportesEnPantalla)
#include "tst_reportesenpantalla.moc"
