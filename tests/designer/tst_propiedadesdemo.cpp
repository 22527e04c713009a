// The property box on the demo company, as a user reaches it: the designer
// from Catálogos > "Diseño de Formatos", the demo invoice format opened, F4,
// a label's caption and font, a new data field bound through the picker to
// an invoice column, the statements and the printer changed, saved, and
// shown again after the format is opened anew.
#include "designer/frmreporte.h"
#include "designer/objetos/accionesobjetos.h"
#include "designer/propiedades/frmpropiedades.h"
#include "designer/propiedades/frmreportedatos.h"
#include "designer/propiedades/frmreporteimpresoras.h"
#include "designer/propiedades/frmreportesql.h"
#include "designer/propiedades/frmreportetitulo.h"

#include "fiscal/demo/seriesdemo.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/ui/interfazguion.h"
#include "printing/formatos/formatodemo.h"

#include "alabrirse.h"
#include "baseprueba.h"
#include "capturas.h"
#include "empresademoprueba.h"
#include "instalacionprueba.h"
#include "principalprueba.h"
#include "registropruebas.h"
#include "sesionlimpia.h"

#include <QComboBox>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// Drives the designer and its property box with real key presses and dialogs, on a demo database
// built anew for each test. Each edit follows one path: a handler is armed for the dialog about to
// open, the button of a property row is pressed, and the grid is read back. Saving and reopening
// then shows whether the edits reached the stored format and not just the open document. init()
// and cleanup() also set and restore program-wide state, such as the session, the current format,
// the printer source and the scripted interface.
class TstPropiedadesDemo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    std::unique_ptr<BasePrueba> m_base;
    std::unique_ptr<SesionLimpia> m_sesion;
    InterfazGuion *m_ui = nullptr;

    // Valid only between init() and cleanup(), as m_base is empty outside them.
    const BaseDatos &bd() const { return m_base->bd(); }

    // Opens the stored format through Abrir's list.
    static void abrirFormato(FrmReporte &d, const QString &clave)
    {
        // Armed before the key press, because the handler has to be waiting when the list opens. A
        // failed QVERIFY inside it leaves only the lambda, so the count below separately proves
        // that the list opened once.
        AlAbrirse<MDIInicioTablas> lista([&](MDIInicioTablas &t) {
            const int f = t.Fg1->buscarFila(clave, t.Fg1->filasFijas(), 1);
            QVERIFY(f > 0);
            t.Fg1->fijarCelda(f, 1);
            t.ElegirFila(true);
        });
        QTest::keyClick(&d, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(lista.abiertos, 1);
    }
    static void elegir(FrmPropiedades &p, const QString &entrada)
    {
        // findText matches the whole entry, case included, and gives -1 when there is none.
        const int i = p.Controles->findText(entrada);
        QVERIFY2(i >= 0, qPrintable(entrada));
        p.Controles->setCurrentIndex(i);
    }

private Q_SLOTS:
    void initTestCase() { EmpezarInstalacionDePrueba(m_config); }
    void init()
    {
        m_base = std::make_unique<BasePrueba>();
        m_sesion = std::make_unique<SesionLimpia>();
        m_ui = &InterfazGuion::instalar();
        EntrarEmpresaDemo(*m_base);
        // The same machine name is passed to AgregarFormatoDemo below; keep the two equal.
        entorno().sesion.Equipo = QStringLiteral("CAJA 1");
        AgregarSeriesElectronicasDemo(bd());
        AgregarFormatoDemo(bd(), QStringLiteral("CAJA 1"));
        // The current format outlives a test, so it is reset here to keep one test's format out of
        // the next.
        FormatoActualPrograma() = FormatoActual{};
        // Two fixed names stand in for the machine's printers, so the result does not depend on
        // where the test runs.
        fuentesExternas().impresoras = [] {
            return QStringList{QStringLiteral("Oficina"), QStringLiteral("Mostrador")};
        };
    }
    void cleanup()
    {
        // Comes before the check because a failing QCOMPARE returns at once, and the printer
        // source must be cleared even then.
        fuentesExternas().impresoras = nullptr;
        QCOMPARE(m_ui->faltantes(), 0);
        instalarUi(nullptr);
        // The session goes before the database, the reverse of the order in init().
        m_sesion.reset();
        m_base.reset();
    }

    void editarGuardarYReabrir()
    {
        const QString demo = bd().escalar(QStringLiteral("select reporte from reporte where reporte like 'Facturas-%'"))
                                 .toString();
        PrincipalPrueba v;
        QVERIFY(MostrarPrincipal(v, QSize(1024, 768)));
        QMdiSubWindow *sub = nullptr;
        auto *d = AbrirDesdeMenu<FrmReporte>(v, QStringLiteral("mnuCat"), 15, QStringLiteral("FrmReporte"), &sub);
        QVERIFY(d);
        abrirFormato(*d, demo);
        FrmPropiedades &p = FrmPropiedades::De(*d);
        QVERIFY(!p.isVisible());
        QTest::keyClick(d, Qt::Key_F4);
        QVERIFY(p.isVisible());
        Rejilla &g = *p.fgPropiedades;

        // A label: its caption through the caption dialog, its font.
        QString etiqueta;
        for (const QString &e : d->Documento.Controles)
            if (e.contains(QLatin1String("Etiqueta")) && etiqueta.isEmpty())
                etiqueta = e;
        QVERIFY(!etiqueta.isEmpty());
        elegir(p, etiqueta);
        QCOMPARE(d->Documento.TipoSeleccionado, QStringLiteral("Etiqueta"));
        AlAbrirse<FrmReporteTitulo> titulo([](FrmReporteTitulo &t) {
            t.Datos->setPlainText(QStringLiteral("Factura de prueba"));
            t.Aceptar->click();
        });
        PulsarBotonPropiedad(d, 16, 3);
        QCOMPARE(titulo.abiertos, 1);
        QFont f(QStringLiteral("Liberation Serif"));
        f.setBold(true);
        f.setPointSizeF(12);
        // The answer is queued before the button is pressed, so the font request finds it ready.
        m_ui->responderFuente(f);
        PulsarBotonPropiedad(d, 20, 3);
        QCOMPARE(g.texto(16, 3), QStringLiteral("Factura de prueba"));
        QCOMPARE(g.texto(20, 3), QStringLiteral("Liberation Serif"));
        if (m_base->tipo() == TipoBase::Access && ImagenesPedidas()) {
            // The caption's button shows on its value cell.
            g.fijarCelda(16, 3);
            QApplication::processEvents();
            QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/propiedades-etiqueta.png")));
        }
        // Noted now because the next steps change the selection; after reopening, these two values
        // find the same label again.
        const int seccionEtiqueta = d->Documento.SeccionActiva;
        const int numeroEtiqueta = d->Documento.Actual[0];

        // A new data field in the details, bound through the picker.
        d->Documento.SeccionActiva = 3;
        d->SeleccionarSeccion();
        d->PulsarBoton(8);

        AlAbrirse<FrmReporteDatos> picker([](FrmReporteDatos &t) {
            const int fila = t.Lista->buscarFila(QStringLiteral("descripcion"), 1, 1, false);
            QVERIFY(fila > 0);
            t.Lista->fijarCelda(fila, 1);
            t.Aceptar->click();
        });
        PulsarBotonPropiedad(d, 21, 3);
        QCOMPARE(picker.abiertos, 1);
        // Compared in lower case, so the case in which the column name is shown does not matter.
        QCOMPARE(g.texto(21, 3).toLower(), QStringLiteral("descripcion"));

        // The report: the statements and the printer.
        QTest::keyClick(&g, Qt::Key_Escape);
        QVERIFY(!p.isVisible());
        // With the box hidden, the selection is back on the report, so rows 12 and 14 below are
        // the report's own. The grid can still be read through g.
        QCOMPARE(d->Documento.TipoSeleccionado, QStringLiteral("Reporte"));
        const QString detalles = QStringLiteral("select * from [facturas detalles] order by descripcion");
        AlAbrirse<FrmReporteSql> sql([&](FrmReporteSql &t) {
            t.Datos[1]->setPlainText(detalles);
            t.Aceptar->click();
        });
        PulsarBotonPropiedad(d, 12, 3);
        QCOMPARE(sql.abiertos, 1);
        AlAbrirse<FrmReporteImpresoras> impresora([](FrmReporteImpresoras &t) {
            // Row 3 holds "Mostrador", the second name in init()'s list; changing that list can
            // move it.
            t.Lista->fijarCelda(3, 1);
            t.Aceptar->click();
        });
        PulsarBotonPropiedad(d, 14, 3);
        QCOMPARE(g.texto(14, 3), QStringLiteral("Mostrador"));
        QVERIFY(d->GuardarReporte());

        // Opened again, the format shows what was changed.
        abrirFormato(*d, demo);
        FrmPropiedades &q = FrmPropiedades::De(*d);
        Rejilla &h = *q.fgPropiedades;
        // The row joins the statements with '|', so it must end in "|select * from [facturas
        // detalles] order by descripcion". Only the edited last statement is checked.
        QVERIFY(h.texto(12, 3).endsWith(QLatin1Char('|') + detalles));
        QCOMPARE(h.texto(14, 3), QStringLiteral("Mostrador"));
        elegir(q, DocumentoFormato::Entrada(TipoObjeto::Etiqueta, seccionEtiqueta, numeroEtiqueta));
        QCOMPARE(h.texto(16, 3), QStringLiteral("Factura de prueba"));
        QCOMPARE(h.texto(20, 3), QStringLiteral("Liberation Serif"));
        // The font is stored as text in separate columns: bold became "Si" here, and the 12-point
        // size became "12" in column 23.
        QCOMPARE(d->Documento.objeto(TipoObjeto::Etiqueta, seccionEtiqueta, numeroEtiqueta)[21], QStringLiteral("Si"));
        QCOMPARE(d->Documento.objeto(TipoObjeto::Etiqueta, seccionEtiqueta, numeroEtiqueta)[23], QStringLiteral("12"));
        bool ligado = false;
        // The new field's number was not noted, so every slot of section 3 is searched, counting
        // from 1 through kObjetosPorSeccion. Slots not in use are ignored, whatever their column
        // 24 holds.
        for (int n = 1; n <= kObjetosPorSeccion; ++n) {
            const FilaFormato &r = d->Documento.objeto(TipoObjeto::Dato, 3, n);
            ligado = ligado || (r.enUso() && r[24].toLower() == QLatin1String("descripcion"));
        }
        QVERIFY(ligado);
        QCOMPARE(m_ui->faltantes(), 0);
    }
};

VELTRANO_PRUEBA(TstPropiedadesDemo)
#include "tst_propiedadesdemo.moc"
