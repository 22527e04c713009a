// The delivery-note list from the program's menus on the demo company:
// "&Registros" > "&Remisiones" opens the list with its toolbar and the
// colours of the notes still to be invoiced; F2 and F6 search it; Altas
// opens the add window, whose save appends the note to the list; Ver shows
// the note in the built-in layout, whose command carries the customer's and
// the agent's names and each line's brand, product line and location.
#include "alabrirse.h"
#include "baseprueba.h"
#include "capturas.h"
#include "empresademoprueba.h"
#include "filaprueba.h"
#include "instalacionprueba.h"
#include "registropruebas.h"
#include "sesionlimpia.h"

#include "lists/ayudas/ayuda.h"
#include "lists/bajas/cajamultilinea.h"
#include "platform/db/comandojerarquico.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/interfazguion.h"
#include "printing/documentos/layoutdocumento.h"
#include "printing/documentos/marcodocumento.h"
#include "printing/marco/frmvistareporte.h"
#include "sales/remisiones/frmremision.h"
#include "sales/remisiones/frmremisiones.h"
#include "sales/remisiones/frmremisionesa.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

#include <memory>

namespace {

const QColor kRojoNota(255, 0, 0), kAmarilloNota(255, 255, 0);

// A stored note of the demo's customer 2 and agent 1 with one line.
void remisionDemo(const BaseDatos &bd, int folio, const QDate &fecha, const QString &codigo, const QString &descripcion)
{
    const QString clave = QStringLiteral("%1-A").arg(folio);
    InsertarFilaValida(bd, QStringLiteral("remisiones"),
                       {{"remision", clave},
                        {"serie", QStringLiteral("A")},
                        {"folio", folio},
                        {"cliente", 2},
                        {"agente", 1},
                        {"fecha", fecha},
                        {"status", QStringLiteral("POR FACTURAR")},
                        {"tipo", QStringLiteral("DIRECTA")},
                        {"tienda", 1},
                        {"periodo", fecha.year()},
                        {"total", 116}});
    InsertarFilaValida(bd, QStringLiteral("remisiones detalles"),
                       {{"remision", clave},
                        {"item", 1},
                        {"codigo", codigo},
                        {"descripcion", descripcion},
                        {"unidad", QStringLiteral("PIEZA")},
                        {"cantidad", 1},
                        {"precio", 100},
                        {"impuesto", 16},
                        {"almacen", 1}});
}

} // namespace

class TstRemisionesDemo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    std::unique_ptr<BasePrueba> m_base;
    InterfazGuion *m_ui = nullptr;

    QStringList claves(FrmRemisiones &v)
    {
        v.Fg1->leerTodo();
        QStringList r;
        const int c = IndiceColumna(v, QStringLiteral("remision"));
        for (int f = v.Fg1->filasFijas(); f < v.Fg1->filas(); ++f)
            r << v.Fg1->texto(f, c);
        return r;
    }

    QColor fondo(FrmRemisiones &v, const QString &clave)
    {
        const int f = int(claves(v).indexOf(clave));
        return f < 0 ? QColor() : v.Fg1->colorFondo(f + v.Fg1->filasFijas(), 1);
    }

    // Answers a search prompt and waits for the list's count.
    void buscar(FrmRemisiones &v, Qt::Key tecla, const QString &respuesta)
    {
        QSignalSpy cuenta(&v, &VentanaLista::filasContadas);
        m_ui->escribir(respuesta);
        QTest::keyClick(v.Fg1, tecla);
        QVERIFY(!cuenta.isEmpty() || cuenta.wait(10000));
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
        Entorno &e = entorno();
        e.sesion.Equipo = QStringLiteral("CAJA1");
        e.sesion.PermitirGuardar = true;
        e.seriesPredeterminadas.Remisiones = QStringLiteral("A");
        const QDate hoy = QDate::currentDate();
        remisionDemo(bd, 1, hoy.addDays(-8), QStringLiteral("HM-0002"), QStringLiteral("DESARMADOR PLANO 1/4 X 6"));
        remisionDemo(bd, 2, hoy.addDays(-1), QStringLiteral("EL-0003"), QStringLiteral("FOCO LED 9 W"));
        AyudaPrograma().TextoBuscado.clear();
        PrincipalPrueba v;
        QVERIFY(MostrarPrincipal(v, QSize(1024, 768)));
        const bool capturar = m_base->tipo() == TipoBase::Access && ImagenesPedidas();

        QMdiSubWindow *sub = nullptr;
        auto *lista = AbrirDesdeMenu<FrmRemisiones>(v, QStringLiteral("mnuReg"), 7, QStringLiteral("FrmRemisiones"),
                                                    &sub);
        QVERIFY(lista);
        QCOMPARE(lista->windowTitle(), QStringLiteral("Remisiones"));
        QCOMPARE(lista->Toolbar1->actions().size(), 9);
        QTRY_VERIFY(!lista->Tag.isEmpty());
        QCOMPARE(claves(*lista), (QStringList{"1-A", "2-A"}));
        QCOMPARE(fondo(*lista, QStringLiteral("1-A")), kRojoNota);
        QCOMPARE(fondo(*lista, QStringLiteral("2-A")), kAmarilloNota);
        QCOMPARE(m_ui->mostrados().size(), 0);
        if (capturar) {
            sub->showMaximized();
            QTest::qWait(50);
            QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/remisiones-lista-demo.png")));
            // The drop-downs of Bajas, Ver and Código, each over the list.
            for (const int b : {2, 6, 7}) {
                QMenu *m = lista->boton(b)->menu();
                QWidget *boton = lista->Toolbar1->widgetForAction(lista->boton(b));
                m->popup(boton->mapToGlobal(QPoint(0, boton->height())));
                QVERIFY(QTest::qWaitForWindowExposed(m));
                QVERIFY(GuardarImagenSobre(v, *m, QStringLiteral("remisiones-menu%1-demo.png").arg(b)));
                m->hide();
            }
        }

        // F2 and F6, then "*" back to the working year.
        buscar(*lista, Qt::Key_F2, QStringLiteral("1"));
        QCOMPARE(claves(*lista), QStringList{"1-A"});
        QCOMPARE(fondo(*lista, QStringLiteral("1-A")), kRojoNota);
        buscar(*lista, Qt::Key_F6, QStringLiteral("EL-0003"));
        QCOMPARE(claves(*lista), QStringList{"2-A"});
        if (capturar)
            QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/remisiones-busqueda-demo.png")));
        buscar(*lista, Qt::Key_F6, QStringLiteral("*"));
        QCOMPARE(claves(*lista), (QStringList{"1-A", "2-A"}));

        // Altas: a note typed and saved shows as a new row, uncoloured.
        m_ui->limpiar();
        const double existencia = bd.escalar(QStringLiteral("select almacen1 from productos where codigo = 'HM-0001'"))
                                      .toDouble();
        {
            AlAbrirse<FrmRemisionesA> altas([&](FrmRemisionesA &d) {
                QCOMPARE(d.Datos(0)->text(), QStringLiteral("3"));
                d.fijarDatos(1, QStringLiteral("2"));
                d.salirDeCaja(1);
                d.Fg1->setFocus();
                d.Fg1->fijarTexto(1, 1, QStringLiteral("HM-0001"));
                d.terminarEdicion(1, 1);
                d.Fg1->fijarTexto(1, 4, QStringLiteral("2"));
                d.terminarEdicion(1, 4);
                d.Notas(5)->fijarTexto(QStringLiteral("ENTREGAR EN OBRA"));
                if (capturar)
                    QVERIFY(d.grab().save(CarpetaCapturas() + QStringLiteral("/remisiones-altas-demo.png")));
                QVERIFY(d.Guardar->isEnabled());
                d.Guardar->click();
                if (d.isVisible())
                    d.reject();
            });
            QTest::keyClick(lista->Fg1, Qt::Key_Insert);
            QCOMPARE(altas.abiertos, 1);
        }
        QCOMPARE(m_ui->textos().join(QLatin1Char('|')), QString());
        QCOMPARE(bd.escalar(QStringLiteral("select almacen1 from productos where codigo = 'HM-0001'")).toDouble(),
                 existencia - 2);
        QCOMPARE(claves(*lista), (QStringList{"1-A", "2-A", "3-A"}));
        QCOMPARE(lista->Fg1->fila(), lista->Fg1->filas() - 1);
        QVERIFY(fondo(*lista, QStringLiteral("3-A")) != kAmarilloNota);

        // Ver (Ctrl+1) on the new note: the built-in layout's preview.
        QTest::keyClick(lista->Fg1, Qt::Key_1, Qt::ControlModifier);
        FrmVistaReporte *vista = nullptr;
        for (QMdiSubWindow *s : v.Area->subWindowList())
            if (auto *r = qobject_cast<FrmVistaReporte *>(s->widget());
                r && r->nombre() == QLatin1String("PrnVerRemisiones1"))
                vista = r;
        QVERIFY(vista);
        QCOMPARE(vista->paginas(), 1);
        QCOMPARE(m_ui->mostrados().size(), 0);
        if (capturar) {
            QTest::qWait(50);
            QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/remisiones-ver-demo.png")));
        }
        v.Area->closeAllSubWindows();
    }

    // The layout's command: the note's header with every column of the note,
    // the customer's name with its number and the agent's name; its lines
    // with every column and their product's brand, line and location,
    // related by the note's key.
    void comandoDelLayout()
    {
        CargarEmpresaDemo(m_base->bd());
        const BaseDatos &bd = m_base->bd();
        remisionDemo(bd, 1, QDate(2026, 3, 2), QStringLiteral("HM-0002"), QStringLiteral("DESARMADOR"));
        const LayoutDocumento *l = BuscarLayoutDocumento(QStringLiteral("PrnVerRemisiones1"));
        QVERIFY(l);
        const ConjuntoJerarquico c = LeerComandoJerarquico(bd, l->comando(QStringLiteral("1-A")));
        QCOMPARE(int(c.filas.size()), 1);
        const auto valor = [](const ConjuntoJerarquico &conjunto, int fila, const QString &campo) {
            const qsizetype i = conjunto.columnas.indexOf(campo);
            return i < 0 ? QStringLiteral("(sin columna)") : conjunto.filas.at(fila).at(i).toString().trimmed();
        };
        QStringList columnasNota;
        Consulta nota(bd, QStringLiteral("select * from remisiones where remision = '1-A'"));
        nota.ejecutar();
        for (int i = 0; i < nota.columnas(); ++i)
            columnasNota << nota.campo(i).nombre.toLower();
        for (const QString &columna : columnasNota)
            QVERIFY2(c.columnas.contains(columna, Qt::CaseInsensitive), qPrintable(columna));
        const QString cliente =
            bd.escalar(QStringLiteral("select nombre from clientes where numero = 2")).toString().trimmed();
        QCOMPARE(valor(c, 0, QStringLiteral("nombrecliente")), cliente + QStringLiteral(" ( 2 )"));
        QCOMPARE(valor(c, 0, QStringLiteral("nombreagente")),
                 bd.escalar(QStringLiteral("select nombre from agentes where numero = 1")).toString().trimmed());
        QCOMPARE(c.capitulos.size(), 1);
        QCOMPARE(c.capitulos.constFirst().nombre, QStringLiteral("n2"));
        const ConjuntoJerarquico &lineas = c.capitulos.constFirst().hijos.at(0);
        QCOMPARE(int(lineas.filas.size()), 1);
        QCOMPARE(valor(lineas, 0, QStringLiteral("remision")), QStringLiteral("1-A"));
        QCOMPARE(valor(lineas, 0, QStringLiteral("codigo")), QStringLiteral("HM-0002"));
        QCOMPARE(valor(lineas, 0, QStringLiteral("marca")),
                 bd.escalar(QStringLiteral("select m.nombre from marcas m, productos p where p.codigo = 'HM-0002' "
                                           "and m.numero = p.marca"))
                     .toString()
                     .trimmed());
        QCOMPARE(valor(lineas, 0, QStringLiteral("linea")),
                 bd.escalar(QStringLiteral("select l.nombre from lineas l, productos p where p.codigo = 'HM-0002' "
                                           "and l.numero = p.linea"))
                     .toString()
                     .trimmed());
        QCOMPARE(valor(lineas, 0, QStringLiteral("ubicacion")), QStringLiteral("PASILLO 1-A"));
    }
};

VELTRANO_PRUEBA(TstRemisionesDemo)
#include "tst_remisionesdemo.moc"
