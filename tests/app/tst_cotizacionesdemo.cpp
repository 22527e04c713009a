// The quotation and order lists from the program's menus on the demo
// company, on both database kinds: "&Registros" > "Coti&zaciones" and
// "&Pedidos" open the two lists of the working year; the orders still to be
// served show red ("POR SURTIR") or yellow ("BACKORDER"), the quotations
// plain; each list's folio search finds a document of another year. Both lists are
// captured for a look.
#include "../sales/cotizacionprueba.h"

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
#include "sales/listacotizaciones/frmlistacotizaciones.h"

#include <QMdiArea>
#include <QMdiSubWindow>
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
        MDIInicio v;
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
};

VELTRANO_PRUEBA(TstCotizacionesDemo)
#include "tst_cotizacionesdemo.moc"
