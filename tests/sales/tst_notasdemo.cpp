// The demo company as a user reaches its credit notes: the entry the main
// window's Ctrl+D calls opens the list, Insert opens the add window, which
// takes the demo's default CFDI series of notes, a customer and a line
// crediting its invoice, and Guardar saves: the sealed egreso file is
// written, the invoice's balance falls and the list shows the note; Enter
// on it opens the edit window on the stored note.
#include "../fiscal/escenariofiscal.h"
#include "facturaprueba.h"
#include "sesionprueba.h"

#include "common/documentos/saldos.h"
#include "common/sesion/entorno.h"
#include "fiscal/demo/seriesdemo.h"
#include "fiscal/instalarfiscal.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/xml/documentoxml.h"
#include "sales/instalarventas.h"
#include "sales/listanotas/frmnotascliente.h"
#include "sales/notas/frmnotacliente.h"

#include "alabrirse.h"
#include "capturas.h"
#include "empresademo.h"
#include "registropruebas.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

// Runs one end-to-end pass over a freshly built demo database, driving the real windows with key
// presses and then checking what was stored. Before the test, init opens a session, loads the demo
// data, fills the global entorno() as a signed-in administrator would have it and installs the
// window handlers; cleanup undoes this. The test method relies on that shared state, because the
// windows and its own checks both read entorno() and the same database. The note saved in its
// first half is the one reopened in its second.
class TstNotasDemo : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    std::unique_ptr<EscenarioFiscal> m_esc;
    Manejadores m_manejadores;
    const BaseDatos &bd() const { return m_sesion->bd(); }

private Q_SLOTS:
    void init()
    {
        // Copied before InstalarFiscal and InstalarVentas run, so cleanup can put the global table
        // back as it was.
        m_manejadores = manejadores();
        m_sesion = std::make_unique<SesionPrueba>();
        CargarEmpresaDemo(bd());
        // The scenario's installation keeps the demo key's password protected.
        m_esc = std::make_unique<EscenarioFiscal>(bd());
        AgregarSeriesElectronicasDemo(bd());
        Entorno &e = entorno();
        Consulta c(bd(), QStringLiteral("select rfc, nombre, calle, noexterior, colonia, municipio, estado, pais, "
                                        "codigopostal from empresa"));
        c.ejecutar();
        QVERIFY(c.siguiente());
        // Paired by position with the columns of the select above: column 0 goes to Rfc, column 8
        // to CodigoPostal. A column added or moved there needs the same change here and in the
        // loop's limit of 9.
        QString *campos[] = {&e.empresa.Rfc,        &e.empresa.Nombre,  &e.empresa.Calle,
                             &e.empresa.NoExterior, &e.empresa.Colonia, &e.empresa.Municipio,
                             &e.empresa.Estado,     &e.empresa.Pais,    &e.empresa.CodigoPostal};
        for (int i = 0; i < 9; ++i)
            *campos[i] = c.valor(i).toString();
        e.empresa.Impuesto = 16;
        e.carpetas = m_esc->c;
        e.sesion.Usuario = QStringLiteral("ADMINISTRADOR");
        e.sesion.Administrador = true;
        e.sesion.Equipo = QStringLiteral("CAJA 1");
        e.sesion.Tienda = 1;
        e.sesion.PermitirGuardar = true;
        e.permisosUsuario.NotasCliente = QStringLiteral("SSS");
        // Can only find a row once AgregarSeriesElectronicasDemo has run. Without a CFDI series
        // toInt gives 0, which the check below turns into a failure of init.
        e.seriesPredeterminadas.FoliosNotas = bd()
                                                  .escalar(bd().traducir(QStringLiteral(
                                                      "select numero from [folios notas] where esquema = 'CFDI'")))
                                                  .toInt();
        QVERIFY(e.seriesPredeterminadas.FoliosNotas > 0);
        // An invoice of customer 2 to credit.
        FacturaGuardadaPrueba(bd(), 500, {{"cliente", 2}});
        // The key carries its own SQL quotes inside the string.
        RecalcularSaldosFacturas(bd(), QStringLiteral("'500-A'"));
        InstalarFiscal();
        InstalarVentas();
    }
    void cleanup()
    {
        manejadores() = m_manejadores;
        // The scenario was built on the session's database, so it goes first.
        m_esc.reset();
        m_sesion.reset();
    }

    void altaDesdeLaLista()
    {
        // An unregistered name yields an empty factory, caught by the next check before it is
        // called.
        const FabricaVentana crear = manejadores().ventanas.value(QStringLiteral("FrmNotasCliente"));
        QVERIFY(crear);
        std::unique_ptr<QWidget> ventana(crear(nullptr));
        auto *lista = qobject_cast<FrmNotasCliente *>(ventana.get());
        QVERIFY(lista);
        lista->resize(1000, 600);
        lista->show();
        QVERIFY(QTest::qWaitForWindowExposed(lista));

        QString serie;
        {
            // The watch has to exist before Insert is sent, since its lambda works the window
            // while it is open.
            AlAbrirse<FrmNotaCliente> alta([&](FrmNotaCliente &f) {
                serie = f.Serie->text();
                QCOMPARE(f.Esquema->text(), QStringLiteral("CFDI"));
                QCOMPARE(f.Datos(0)->text(), QStringLiteral("1"));
                f.Datos(1)->setFocus();
                // Selecting the old text makes the typed 2 replace it instead of being added to
                // it.
                f.Datos(1)->selectAll();
                QTest::keyClicks(f.Datos(1), QStringLiteral("2"));
                QTest::keyClick(f.Datos(1), Qt::Key_Tab);
                QVERIFY(f.Nombre(0)->text().startsWith(QStringLiteral("CONSTRUCTORA")));
                // fijarTexto sets the cell from code, so terminarEdicion is called after each one
                // to run the form's end-of-edit step. The invoice goes in before the product.
                f.Fg1->fijarTexto(2, 1, QStringLiteral("500-A"));
                f.terminarEdicion(2, 1);
                f.Fg1->fijarTexto(2, 3, QStringLiteral("P1"));
                f.terminarEdicion(2, 3);
                f.fijarDatos(6, QStringLiteral("DEVOLUCION DE UNA PIEZA"));
                // 100.00 plus the 16 percent set in init gives 116.00.
                QCOMPARE(f.Total->text(), QStringLiteral("116.00"));
                if (ImagenesPedidas())
                    f.grab().save(CarpetaCapturas() + QStringLiteral("/notas-altas-demo.png"));
                f.Guardar->click();
                // A window still open after Guardar is closed here, so the test can go on to the
                // checks below.
                if (f.isVisible())
                    f.reject();
            });
            lista->Fg1->setFocus();
            QTest::keyClick(lista->Fg1, Qt::Key_Insert);
            QCOMPARE(alta.abiertos, 1);
        } // the add window's watch ends before the edit window opens

        // The 1 is the number checked in Datos(0), joined to the series text read while the window
        // was open.
        const QString clave = QStringLiteral("1-") + serie;
        QCOMPARE(entorno().registroActual.Nota, clave);
        QFile archivo(entorno().carpetas.Xml + QLatin1Char('/') + clave + QStringLiteral(".xml"));
        // On failure the message shows the texts the session's interface collected, joined with
        // bars.
        QVERIFY2(archivo.open(QIODevice::ReadOnly), qPrintable(m_sesion->ui().textos().join(QLatin1Char('|'))));
        const DocumentoXml d = DocumentoXml::leer(archivo.readAll());
        QCOMPARE(d.raiz().atributo(QStringLiteral("tipoDeComprobante")), QStringLiteral("egreso"));
        QCOMPARE(d.raiz().atributo(QStringLiteral("total")), QStringLiteral("116"));
        QCOMPARE(bd().escalar(QStringLiteral("select saldo from facturas where factura = '500-A'")).toDouble(), 116.0);
        // The search starts below the fixed rows, so a heading cannot match; fila > 0 also rejects
        // a negative result.
        const int fila = lista->Fg1->buscarFila(clave, lista->Fg1->filasFijas(),
                                                lista->Fg1->indiceCampo(QStringLiteral("nota")));
        QVERIFY(fila > 0);
        if (ImagenesPedidas())
            lista->grab().save(CarpetaCapturas() + QStringLiteral("/notas-lista-demo.png"));

        AlAbrirse<FrmNotaCliente> cambio([&](FrmNotaCliente &f) {
            QCOMPARE(f.windowTitle(), QStringLiteral("Notas de Crédito  CAMBIOS"));
            // The line entered on row 2 of the add window is expected on row 1 here.
            QCOMPARE(f.Fg1->texto(1, 3), QStringLiteral("P1"));
            QVERIFY(f.Guardar->isEnabled());
            if (ImagenesPedidas())
                f.grab().save(CarpetaCapturas() + QStringLiteral("/notas-cambios-demo.png"));
            f.reject();
        });
        // Return acts on the current cell, so the note's row is made current first.
        lista->Fg1->fijarCelda(fila, 1);
        QTest::keyClick(lista->Fg1, Qt::Key_Return);
        QCOMPARE(cambio.abiertos, 1);
    }
};

VELTRANO_PRUEBA(TstNotasDemo)
#include "tst_notasdemo.moc"
