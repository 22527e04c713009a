// The demo company's credit notes from the main window, as a user goes:
// "&Registros" > "Notas de Cré&dito Clientes " opens the list with its
// toolbar, Insert opens the add window on the demo's CFDI series of notes and
// Guardar saves a note crediting an invoice. After F5 the unstamped note of
// today is yellow; Ctrl+T stamps it at the simulator and its row shows the
// UUID at once (keeping its colour until the next load), F5 shows it plain;
// "Pdf &Original" writes its PDF; Ctrl+X cancels its UUID at the simulator
// and the cancellation is recorded on the note.
#include "demofacturacion.h"
#include "escenariotimbrado.h"

#include "../sales/facturaprueba.h"

#include "app/ventanaprincipal/mdiinicio.h"
#include "common/documentos/saldos.h"
#include "common/sesion/entorno.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/interfazguion.h"
#include "platform/xml/documentoxml.h"
#include "sales/listanotas/frmnotascliente.h"
#include "sales/notas/frmnotacliente.h"

#include "alabrirse.h"
#include "capturas.h"
#include "principalprueba.h"
#include "registropruebas.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

class TstListaNotasDemo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    std::unique_ptr<DemoFacturacionPrueba> m_demo;

    const BaseDatos &bd() const { return m_demo->base.bd(); }

private Q_SLOTS:
    void initTestCase() { EmpezarInstalacionDePrueba(m_config); }

    void init() { m_demo = std::make_unique<DemoFacturacionPrueba>(); }

    void cleanup()
    {
        m_demo.reset();
        instalarUi(nullptr);
    }

    void altaTimbradoYCancelacion()
    {
        SimuladorPrueba simulador(m_config.path() + QStringLiteral("/simulador-notas"));
        QVERIFY(simulador.corriendo());
        Entorno &e = entorno();
        e.sesion.PermitirGuardar = true;
        e.permisosUsuario.NotasCliente = QStringLiteral("SSS");
        e.seriesPredeterminadas.FoliosNotas = bd()
                                                  .escalar(bd().traducir(QStringLiteral(
                                                      "select numero from [folios notas] where esquema = 'CFDI'")))
                                                  .toInt();
        QVERIFY(e.seriesPredeterminadas.FoliosNotas > 0);
        // An invoice of customer 2 to credit.
        FacturaGuardadaPrueba(bd(), 500, {{"cliente", 2}});
        RecalcularSaldosFacturas(bd(), QStringLiteral("'500-A'"));

        PrincipalPrueba v;
        QVERIFY(MostrarPrincipal(v, QSize(1024, 768)));
        QMdiSubWindow *sub = nullptr;
        auto *lista = AbrirDesdeMenu<FrmNotasCliente>(v, QStringLiteral("mnuReg"), 17,
                                                      QStringLiteral("FrmNotasCliente"), &sub);
        QVERIFY(lista);
        sub->showMaximized();
        QCOMPARE(lista->windowTitle(), QStringLiteral("Notas Cliente"));
        QVERIFY(lista->Toolbar1->isVisible());
        QCOMPARE(lista->boton(1)->text(), QStringLiteral("Altas"));
        QCOMPARE(lista->boton(6)->text(), QStringLiteral("Timbrar"));
        const bool capturar = m_demo->base.tipo() == TipoBase::Access && ImagenesPedidas();

        QString serie;
        AlAbrirse<FrmNotaCliente> alta([&](FrmNotaCliente &f) {
            serie = f.Serie->text();
            QCOMPARE(f.Esquema->text(), QStringLiteral("CFDI"));
            f.Datos(1)->setFocus();
            f.Datos(1)->selectAll();
            QTest::keyClicks(f.Datos(1), QStringLiteral("2"));
            QTest::keyClick(f.Datos(1), Qt::Key_Tab);
            f.Fg1->fijarTexto(2, 1, QStringLiteral("500-A"));
            f.terminarEdicion(2, 1);
            f.Fg1->fijarTexto(2, 3, QStringLiteral("P1"));
            f.terminarEdicion(2, 3);
            f.fijarDatos(6, QStringLiteral("DEVOLUCION DE UNA PIEZA"));
            if (capturar)
                QVERIFY(GuardarImagenSobre(v, f, QStringLiteral("notas-altas-desde-lista-demo.png")));
            f.Guardar->click();
            if (f.isVisible())
                f.reject();
        });
        lista->Fg1->setFocus();
        QTest::keyClick(lista->Fg1, Qt::Key_Insert);
        QCOMPARE(alta.abiertos, 1);
        const QString clave = QStringLiteral("1-") + serie;
        const QString xml = e.carpetas.Xml + QLatin1Char('/') + clave + QStringLiteral(".xml");
        QVERIFY2(QFileInfo::exists(xml), qPrintable(m_demo->ui.textos().join(QLatin1Char('|'))));

        // Reloaded, the unstamped note of today is yellow.
        Rejilla *g = lista->Fg1;
        const auto fila = [&] { return g->buscarFila(clave, g->filasFijas(), g->indiceCampo(QStringLiteral("nota"))); };
        QTest::keyClick(g, Qt::Key_F5);
        QTRY_VERIFY(fila() > 0);
        QTRY_COMPARE(g->colorFondo(fila(), 1), QColor(255, 255, 0));
        QCOMPARE(g->colorTexto(fila(), 1), QColor(0, 0, 0));

        // Ctrl+T stamps it at the simulator: the row shows the UUID at once
        // and keeps its colour until the list is loaded again.
        g->fijarCelda(fila(), 1);
        m_demo->ui.limpiar();
        g->setFocus();
        QTest::keyClick(g, Qt::Key_T, Qt::ControlModifier);
        const QString uuid = bd().escalar(QStringLiteral("select uuid from [notas cliente] where nota = ?"), {clave})
                                 .toString();
        QVERIFY2(uuid.size() == 36, qPrintable(m_demo->ui.textos().join(QLatin1Char('|'))));
        QCOMPARE(g->texto(fila(), g->indiceCampo(QStringLiteral("uuid"))), uuid);
        QCOMPARE(g->colorFondo(fila(), 1), QColor(255, 255, 0));
        QFile timbrado(xml);
        QVERIFY(timbrado.open(QIODevice::ReadOnly));
        QVERIFY(timbrado.readAll().contains("<tfd:TimbreFiscalDigital"));
        for (const auto &m : m_demo->ui.mostrados())
            QVERIFY2(m.icono != Icono::Critico, qPrintable(m.texto));
        if (capturar)
            QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/notas-lista-timbrada-demo.png")));

        QTest::keyClick(g, Qt::Key_F5);
        QTRY_VERIFY(fila() > 0);
        QCOMPARE(g->texto(fila(), g->indiceCampo(QStringLiteral("uuid"))), uuid);
        const QColor fondo = g->colorFondo(fila(), 1);
        QVERIFY(fondo != QColor(255, 255, 0) && fondo != QColor(255, 0, 0));
        if (capturar)
            QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/notas-lista-recargada-demo.png")));

        // "Pdf &Original" writes the note's PDF; the file dialog is left.
        g->fijarCelda(fila(), 1);
        const QString pdf = e.carpetas.Xml + QLatin1Char('/') + clave + QStringLiteral(".pdf");
        m_demo->ui.limpiar();
        m_demo->ui.elegirRuta(QString());
        lista->boton(8)->menu()->actions().at(2)->trigger();
        QCOMPARE(m_demo->ui.faltantes(), 0);
        QVERIFY2(QFileInfo::exists(pdf), qPrintable(m_demo->ui.textos().join(QLatin1Char('|'))));
        QCOMPARE(m_demo->ui.ultimo().clase, InterfazGuion::Clase::AbrirArchivo);
        QCOMPARE(m_demo->ui.ultimo().nombre, QLatin1Char('*') + clave + QLatin1Char('*'));

        // Ctrl+X cancels the UUID at the simulator with a certificate and key
        // of the company's RFC that the user picks and opens.
        GuionCancelacion(m_demo->ui, m_config.path(), uuid);
        g->setFocus();
        QTest::keyClick(g, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(m_demo->ui.faltantes(), 0);
        QVERIFY2(m_demo->ui.ultimo().detalles.contains(QStringLiteral("<Codigo>201</Codigo>")),
                 qPrintable(m_demo->ui.textos().join(QLatin1Char('|'))));
        QVERIFY(!bd().escalar(QStringLiteral("select cancelacionsat from [notas cliente] where nota = ?"), {clave})
                     .isNull());
        v.Area->closeAllSubWindows();
    }
};

VELTRANO_PRUEBA(TstListaNotasDemo)
#include "tst_listanotasdemo.moc"
