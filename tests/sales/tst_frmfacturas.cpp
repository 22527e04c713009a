// The invoice windows as they open on both database kinds: the add window's
// series, folio and defaults, the series choice, the edit window's load and
// its read-only cases, the addenda button, the size columns and the value
// record the saves read.
#include "sales/facturas/campofecha.h"
#include "sales/facturas/frmfacturasa.h"
#include "sales/facturas/frmfacturasc.h"
#include "sales/facturas/reglasfacturas.h"
#include "sales/instalarventas.h"

#include "common/documentos/partidas.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "lists/bajas/cajamultilinea.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"

#include "alabrirse.h"
#include "capturas.h"
#include "facturaprueba.h"
#include "sesionprueba.h"

#include "registropruebas.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QtTest>

#include <memory>

// The tests open the invoice windows on a freshly filled test database and read their boxes, grids
// and buttons directly; formatoDeFecha works on the date box without a window. Qt Test runs init
// and cleanup around every data row, so a row starts from three series, one customer and a new
// session, and a test stores what else it needs. The windows read the shared entorno() record
// while they are being constructed, the default series for a new invoice and
// registroActual.Factura for a stored one, so those fields must be set before the window is
// declared.
class TstFrmFacturas : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // Both accessors go through m_sesion, so they hold only between init and cleanup. A _data
    // function runs before init, when the pointer is empty, and has to build its rows from
    // constants.
    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

private Q_SLOTS:
    // Cleanup has released the previous session by the time this assigns a new one. Otherwise
    // make_unique would build the second session while the first was still alive.
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        Entorno &e = entorno();
        e.empresa.Municipio = QStringLiteral("PUEBLA");
        e.empresa.Estado = QStringLiteral("PUE");
        e.empresa.Impuesto = 16;
        e.sesion.PermitirGuardar = true;
        // The tests refer to these series by number: 1 (A, CFDI) and 2 (B, NOTA) can be used,
        // while 3 (C, CBB) is in BAJA, so a window told to open with it must come up without a
        // series.
        SerieFacturaPrueba(bd(), 1, QStringLiteral("A"), QStringLiteral("CFDI"));
        SerieFacturaPrueba(bd(), 2, QStringLiteral("B"), QStringLiteral("NOTA"));
        SerieFacturaPrueba(bd(), 3, QStringLiteral("C"), QStringLiteral("CBB"), QStringLiteral("BAJA"));
        ClientePrueba(bd(), 7);
    }
    void cleanup() { m_sesion.reset(); }

    // InstalarVentas fills the window table by name. Each factory is called with a null parent,
    // which leaves the unique_ptr as the window's sole owner, and the object name must equal the
    // key the factory was found under.
    void registradas()
    {
        InstalarVentas();
        for (const char *nombre : {"FrmFacturasA", "FrmFacturasC"}) {
            const FabricaVentana f = manejadores().ventanas.value(QString::fromLatin1(nombre));
            QVERIFY(f);
            std::unique_ptr<QWidget> v(f(nullptr));
            QCOMPARE(v->objectName(), QString::fromLatin1(nombre));
        }
    }

    // The expected folios follow from what apertura stores: series A holds folio 12, so 13 comes
    // next; series B holds none, so 1; invoices without a series are counted apart and hold folio
    // 4, so 5.
    void apertura_data()
    {
        QTest::addColumn<int>("predeterminada");
        QTest::addColumn<QString>("permitidas"); // the user's allowed series, "" for any
        QTest::addColumn<QString>("serie");
        QTest::addColumn<QString>("esquema");
        QTest::addColumn<QString>("folio");
        QTest::newRow("serie-predeterminada") << 1 << ""
                                              << "A"
                                              << "CFDI"
                                              << "13";
        QTest::newRow("otra-serie") << 2 << ""
                                    << "B"
                                    << "NOTA"
                                    << "1";
        QTest::newRow("sin-serie") << 0 << ""
                                   << ""
                                   << ""
                                   << "5";
        // A default that cannot be used is not replaced by another series. The window falls back
        // to none, with a blank scheme and the folio count of the invoices without a series.
        QTest::newRow("serie-dada-de-baja") << 3 << ""
                                            << ""
                                            << ""
                                            << "5";
        // The user may use only B, so the default A is dropped, and B is not put in its place.
        QTest::newRow("fuera-de-las-series-del-usuario") << 1 << "B"
                                                         << ""
                                                         << ""
                                                         << "5";
        QTest::newRow("dentro-de-las-series-del-usuario") << 1 << "A"
                                                          << "A"
                                                          << "CFDI"
                                                          << "13";
    }

    void apertura()
    {
        QFETCH(int, predeterminada);
        QFETCH(QString, permitidas);
        Entorno &e = entorno();
        e.seriesPredeterminadas.FoliosFacturas = predeterminada;
        // An empty value leaves the user's restriction off. Otherwise the test sets both the "S"
        // that turns the check on and the first allowed series.
        if (!permitidas.isEmpty()) {
            e.permisosUsuario.AplicarSeriesEnFacturas = QStringLiteral("S");
            e.permisosUsuario.SerieFacturacion1 = permitidas;
        }
        // The last argument leaves out the invoice's lines, as only its folio matters here.
        FacturaGuardadaPrueba(bd(), 12, {}, false);
        InsertarFilaValida(
            bd(), QStringLiteral("facturas"),
            {{"factura", "4"}, {"serie", QStringLiteral("")}, {"folio", 4}, {"cliente", 7}, {"ingreso", 9}});
        // Declaring the window loads it. It is not shown, which is why the checks ask isHidden:
        // isVisible is false for every child of an unshown window.
        FrmFacturasA v;
        QCOMPARE(v.windowTitle(), QStringLiteral("Facturas  ALTAS"));
        QTEST(v.Serie->text(), "serie");
        QTEST(v.Esquema->text(), "esquema");
        QTEST(v.Datos(0)->text(), "folio");
        QVERIFY(v.Datos(0)->isReadOnly());
        // The number of the default series stays in this box even when the series was refused: the
        // row with series 3 ends with blank letters and "3" here.
        QCOMPARE(v.Ingreso->text(), QString::number(predeterminada));
        // The defaults.
        QCOMPARE(v.Datos(1)->text(), QStringLiteral("0"));
        QCOMPARE(v.Datos(3)->text(), QStringLiteral("5"));
        QCOMPARE(v.Datos(32)->text(), QStringLiteral("CREDITO"));
        QCOMPARE(v.Datos(34)->text(), QStringLiteral("PUEBLA, PUE"));
        QCOMPARE(v.Tipo->currentText(), QStringLiteral("DIRECTA"));
        QCOMPARE(v.FormaDePago->currentText(), QStringLiteral("PAGO EN UNA SOLA EXHIBICION"));
        QCOMPARE(v.Moneda->currentText(), QStringLiteral("MXN"));
        // The exchange rate box is hidden while the currency is MXN; carga shows it with USD.
        QVERIFY(v.Datos(5)->isHidden());
        QCOMPARE(v.Status->text(), QStringLiteral("POR COBRAR"));
        QCOMPARE(v.Depto->text(), QStringLiteral("LIBRE"));
        QCOMPARE(v.Nombre(0)->text(), QStringLiteral("F1"));
        // The 50 rows include heading row 0, so 49 are left for lines. The heading's colour tells
        // whether its column can be edited; soloLectura checks the other colour.
        QCOMPARE(v.Fg1->filas(), 50);
        QCOMPARE(v.Fg1->colorFondo(0, 1), ColorMarcaEditable);
        QVERIFY(!v.Guardar->isEnabled());
        QVERIFY(v.Frame3->isHidden());
        QVERIFY(v.Puntos->isHidden());
        QCOMPARE(v.Total->text(), QStringLiteral("0.00"));
        QCOMPARE(ui().faltantes(), 0);
    }

    // A refused issue's message in the red line is wrapped inside the
    // window: the window asks for no more width than before, and the whole
    // message shows on the lines it takes.
    void avisoLargoNoEnsanchaLaVentana()
    {
        FrmFacturasA v;
        v.resize(1000, 640);
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        // The reference sizes are taken before the message is set, once the window is exposed and
        // its layout has been done.
        const int minimo = v.minimumSizeHint().width();
        if (ImagenesPedidas())
            QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/frmfacturas-sin-aviso.png")));
        auto *area = v.findChild<QScrollArea *>(QStringLiteral("Desplazable"));
        QVERIFY(area);
        const int contenido = area->widget()->minimumSizeHint().width();
        const bool desplazable = area->verticalScrollBar()->isVisible();
        // The text holds a long path without spaces. A label that did not wrap would pass the full
        // length of this line on as its minimum width.
        const QString mensaje = QStringLiteral(
            "Se requiere el archivo: cadenaoriginal_3_2.xslt en: /home/caja2/Documentos/Veltrano/tienda/Inicio/"
            "EsquemasCFDi, que la emisión necesita para sellar el comprobante de la factura");
        v.Msg1->setText(mensaje);
        v.Msg1->show();
        // Gives the event loop time for the layout request that the new text posts. Without it the
        // old sizes would be read again and the comparisons would prove nothing.
        QTest::qWait(50);
        QCOMPARE(v.minimumSizeHint().width(), minimo);
        QCOMPARE(area->widget()->minimumSizeHint().width(), contenido);
        QVERIFY(!area->horizontalScrollBar()->isVisible());
        QCOMPARE(area->verticalScrollBar()->isVisible(), desplazable);
        QCOMPARE(v.width(), 1000);
        QVERIFY(v.Msg1->wordWrap());
        // The label's rectangle in window coordinates; its position within its own parent would
        // not show whether it runs past the window's edge.
        const QRect lugar(v.Msg1->mapTo(&v, QPoint(0, 0)), v.Msg1->size());
        QVERIFY2(
            v.rect().contains(lugar),
            qPrintable(
                QStringLiteral("%1,%2 %3x%4").arg(lugar.x()).arg(lugar.y()).arg(lugar.width()).arg(lugar.height())));
        // Its place above the buttons holds lines of it.
        QVERIFY(v.Msg1->height() >= 2 * v.Msg1->fontMetrics().lineSpacing());
        QVERIFY(v.Guardar->mapTo(&v, QPoint(v.Guardar->width(), 0)).x() <= v.width());
        if (ImagenesPedidas())
            QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/frmfacturas-aviso-largo.png")));
    }

    // The new invoice's date is the database's clock, with its time.
    // The add window opens with the focus on its first box, the folio (F1
    // there chooses the series); Enter moves on from "Tipo" as from every
    // header box; the date box is one stop for Tab, not one per part.
    void focoYTeclas()
    {
        // Focus changes arrive through the event loop once the window is active, so they are
        // awaited with the QTRY_ macros. Keys are sent to QApplication::focusWidget(), so that
        // each press lands where a user's would.
        FrmFacturasA v;
        v.show();
        QVERIFY(QTest::qWaitForWindowActive(&v));
        QTRY_COMPARE(QApplication::focusWidget(), v.Datos(0));
        v.Tipo->setFocus();
        QTRY_VERIFY(v.Tipo->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(v.Fecha->hasFocus());
        QVERIFY(v.isVisible());
        // A plain Qt date and time box uses Tab to step through day, month, year and so on. Here
        // one press must leave the box for Moneda, one Backtab must return to it and another must
        // leave it for Tipo.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_VERIFY(!v.Fecha->hasFocus());
        QCOMPARE(QApplication::focusWidget(), v.Moneda);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTRY_VERIFY(v.Fecha->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTRY_VERIFY(v.Tipo->hasFocus());
    }

    void fechaDelServidor()
    {
        // The database's clock may differ from this process's, so two minutes are allowed either
        // way. The last check shows that the time of day was kept, as a bare date would read as
        // midnight.
        const QDateTime antes = QDateTime::currentDateTime().addSecs(-120);
        FrmFacturasA v;
        QVERIFY(v.Fecha->dateTime() >= antes);
        QVERIFY(v.Fecha->dateTime() <= QDateTime::currentDateTime().addSecs(120));
        QVERIFY(v.Fecha->dateTime().time() != QTime(0, 0));
    }

    // The rows sit where a 12-hour clock turns: 15:04:05 becomes 03:04:05 PM, 12:30 stays 12:30 PM
    // and 00:15 becomes 12:15 AM. Day and hour keep their leading zero, the month is a
    // three-letter Spanish name and two spaces part the date from the time.
    void formatoDeFecha_data()
    {
        QTest::addColumn<QDateTime>("momento");
        QTest::addColumn<QString>("texto");
        QTest::newRow("tarde") << QDateTime(QDate(2026, 12, 17), QTime(15, 4, 5)) << "17/dic/2026  03:04:05 PM";
        QTest::newRow("manana") << QDateTime(QDate(2026, 1, 2), QTime(9, 0, 0)) << "02/ene/2026  09:00:00 AM";
        QTest::newRow("mediodia") << QDateTime(QDate(2026, 8, 31), QTime(12, 30, 0)) << "31/ago/2026  12:30:00 PM";
        QTest::newRow("medianoche") << QDateTime(QDate(2026, 5, 1), QTime(0, 15, 0)) << "01/may/2026  12:15:00 AM";
    }

    void formatoDeFecha()
    {
        QFETCH(QDateTime, momento);
        QFETCH(QString, texto);
        QCOMPARE(CampoFecha::Texto(momento), texto);
        // Leer has to undo Texto to the second; around noon and midnight a wrong AM or PM would
        // shift the result by twelve hours.
        QCOMPARE(CampoFecha::Leer(texto), momento);
        CampoFecha campo;
        campo.setDateTime(momento);
        QCOMPARE(campo.text(), texto);
    }

    void eleccionDeSerie_data()
    {
        QTest::addColumn<bool>("elegir");
        QTest::addColumn<QString>("serie");
        QTest::addColumn<QString>("esquema");
        QTest::addColumn<QString>("folio");
        QTest::newRow("elegida") << true << "B"
                                 << "NOTA"
                                 << "1";
        QTest::newRow("cancelada") << false << "A"
                                   << "CFDI"
                                   << "13";
    }

    void eleccionDeSerie()
    {
        QFETCH(bool, elegir);
        entorno().seriesPredeterminadas.FoliosFacturas = 1;
        FacturaGuardadaPrueba(bd(), 12, {}, false);
        FrmFacturasA v;
        // The action is set up before the key is pressed, because it works on the list window that
        // F1 opens. ElegirFila(false) closes the list without a pick.
        AlAbrirse<MDIInicioTablas> lista([&](MDIInicioTablas &t) {
            QCOMPARE(t.windowTitle(), QStringLiteral("Folios Facturas (Ingreso)"));
            if (!elegir) {
                t.ElegirFila(false);
                return;
            }
            // Column 2 holds the series letters, and the search starts below the fixed heading
            // rows. The row found is made current first, since ElegirFila(true) is given no row.
            const int f = t.Fg1->buscarFila(QStringLiteral("B"), t.Fg1->filasFijas(), 2);
            QVERIFY(f > 0);
            t.Fg1->fijarCelda(f, 1);
            t.ElegirFila(true);
        });
        v.Datos(0)->setFocus();
        QTest::keyClick(v.Datos(0), Qt::Key_F1);
        QCOMPARE(lista.abiertos, 1);
        QTEST(v.Serie->text(), "serie");
        QTEST(v.Esquema->text(), "esquema");
        QTEST(v.Datos(0)->text(), "folio");
        QCOMPARE(v.Ingreso->text(), elegir ? QStringLiteral("2") : QStringLiteral("1"));
    }

    void carga()
    {
        // Stores invoice 12 with these columns in place of the fixture's own values and returns
        // its key, which registroActual.Factura must hold before the window is declared.
        const QString clave = FacturaGuardadaPrueba(bd(), 12,
                                                    {{"pedido", "PED-1"},
                                                     {"orden de compra", "OC-9"},
                                                     {"numctapago", "5678"},
                                                     {"lugarexpedicion", "PUEBLA, PUE"},
                                                     {"moneda", "USD"},
                                                     {"tipocambio", 19.5},
                                                     {"retencion isr $", 10}});
        entorno().registroActual.Factura = clave;
        FrmFacturasC v;
        QCOMPARE(v.windowTitle(), QStringLiteral("Facturas  CAMBIOS"));
        QCOMPARE(v.Datos(0)->text(), QStringLiteral("12"));
        QCOMPARE(v.Datos(1)->text(), QStringLiteral("7"));
        QCOMPARE(v.Nombre(0)->text(), QStringLiteral("CLIENTE 7"));
        QCOMPARE(v.Nombre(5)->text(), QStringLiteral("EFECTIVO"));
        QCOMPARE(v.Datos(4)->text(), QStringLiteral("PED-1"));
        QCOMPARE(v.Datos(20)->text(), QStringLiteral("OC-9"));
        QCOMPARE(v.Datos(5)->text(), QStringLiteral("19.5000"));
        QVERIFY(!v.Datos(5)->isHidden());
        QCOMPARE(v.Datos(10)->text(), QStringLiteral("10.00"));
        QVERIFY(!v.Frame3->isHidden()); // stored retentions show their frame
        QCOMPARE(v.Tienda->text(), QStringLiteral("2"));
        QCOMPARE(v.Fecha->dateTime(), QDateTime(QDate(2026, 3, 4), QTime(16, 5, 6)));
        QCOMPARE(v.ClienteAnterior, 7);
        // The total before the retention, 232, comes from two lines of 116 each. The total box
        // checked further down shows 222, which is that less the ISR retention of 10.
        QCOMPARE(v.TotalAnterior, 232.0);
        QCOMPARE(v.Fg1->filas(), 3);
        QCOMPARE(v.Fg1->texto(2, 1), QStringLiteral("P2"));
        QCOMPARE(v.Fg1->texto(1, 12), QStringLiteral("116"));
        QCOMPARE(v.Total->text(), QStringLiteral("222.00"));
        QVERIFY(v.Fg1->columnaOculta(19)); // no sizes
        QVERIFY(v.Datos(2)->isReadOnly());
        QVERIFY(!v.Frame0->isHidden());
        QVERIFY(v.Addenda->isHidden());

        // The value record the saves read.
        const DatosFactura d = v.LeerDatos();
        QCOMPARE(d.Serie, QStringLiteral("A"));
        QCOMPARE(d.Folio, 12);
        QCOMPARE(d.Cliente, 7);
        QCOMPARE(d.Moneda, QStringLiteral("USD"));
        QCOMPARE(d.TipoCambio, 19.5);
        QCOMPARE(d.RetencionIsr, 10.0);
        QCOMPARE(d.Tienda, 2);
        QCOMPARE(d.Partidas.size(), 2);
        QCOMPARE(d.Partidas.at(1).Codigo, QStringLiteral("P2"));
        QCOMPARE(d.Partidas.at(1).Item, 2);
        QCOMPARE(d.Total, 222.0);
        QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/facturas-cambios.png")));
    }

    // The description comes back whole from the summary row, not cut to the
    // header's 255 characters, so that saving the invoice again keeps it.
    void descripcionCompleta()
    {
        // Sixteen copies of 38 characters make 608, cut to 600. The cut falls inside PREVENTIVO,
        // so the text ends in a letter and trimming its ends cannot alter it.
        QString descripcion;
        while (descripcion.size() < 600)
            descripcion += QStringLiteral("SERVICIO DE MANTENIMIENTO PREVENTIVO\r\n");
        descripcion.truncate(600);
        const QString clave = FacturaGuardadaPrueba(bd(), 12, {{"descripcion", descripcion.left(255)}});
        // The header holds the first 255 characters and this row, under the code FACTURA, all 600.
        // Both the box and the value record must give the longer text.
        InsertarFilaValida(bd(), QStringLiteral("facturas resumen"),
                           {{"factura", clave}, {"codigo", QStringLiteral("FACTURA")}, {"descripcion", descripcion}});
        entorno().registroActual.Factura = clave;
        FrmFacturasC v;
        QCOMPARE(v.textoDatos(6), descripcion);
        QCOMPARE(v.LeerDatos().Descripcion, descripcion);
    }

    void soloLectura_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<QString>("depto");
        QTest::addColumn<bool>("guardar");
        QTest::addColumn<QColor>("marca"); // header of column 1
        QTest::addColumn<bool>("motivo");
        QTest::newRow("por-cobrar") << "POR COBRAR"
                                    << ""
                                    << "LIBRE" << true << ColorMarcaEditable << false;
        QTest::newRow("baja") << "BAJA"
                              << ""
                              << "LIBRE" << false << ColorMarcaConsulta << true;
        QTest::newRow("liquidada") << "LIQUIDADO"
                                   << ""
                                   << "LIBRE" << false << ColorMarcaConsulta << false;
        QTest::newRow("timbrada") << "POR COBRAR"
                                  << "A1B2C3D4-0000-0000-0000-000000000001"
                                  << "LIBRE" << false << ColorMarcaConsulta << false;
        // Here the two permissions part: the invoice can still be saved, but its lines cannot be
        // edited.
        QTest::newRow("de-remisiones") << "POR COBRAR"
                                       << ""
                                       << "PRODUCTOS" << true << ColorMarcaConsulta << false;
    }

    void soloLectura()
    {
        QFETCH(QString, status);
        QFETCH(QString, uuid);
        QFETCH(QString, depto);
        QFETCH(QColor, marca);
        // The reason for cancelling is stored in each case, yet its box may show only for the
        // invoice in BAJA.
        entorno().registroActual.Factura = FacturaGuardadaPrueba(
            bd(), 12,
            {{"status", status}, {"uuid", uuid}, {"depto", depto}, {"motivo de baja", "CANCELADA POR ERROR"}});
        FrmFacturasC v;
        QTEST(v.Guardar->isEnabled(), "guardar");
        QCOMPARE(v.Fg1->colorFondo(0, 1), marca);
        // Description and unit follow the rest of the lines.
        QCOMPARE(v.Fg1->colorFondo(0, 2), marca);
        QCOMPARE(v.Fg1->colorFondo(0, 3), marca);
        QTEST(!v.Notas(8)->isHidden(), "motivo");
        QCOMPARE(v.Datos(9)->text(), uuid);
        // A read-only grid takes no paste.
        v.Fg1->fijarCelda(1, 1);
        const QString antes = v.Fg1->texto(1, 1);
        v.PegarPartidas(QStringLiteral("P9\tX\tPZA\t3"));
        if (v.Fg1->colorFondo(0, 1) != ColorMarcaEditable)
            QCOMPARE(v.Fg1->texto(1, 1), antes);
    }

    void facturaInexistente()
    {
        // No invoice has this key. The window still opens, with folio and customer at 0, and must
        // not let the user save.
        entorno().registroActual.Factura = QStringLiteral("99-Z");
        FrmFacturasC v;
        QCOMPARE(v.Datos(0)->text(), QStringLiteral("0"));
        QCOMPARE(v.Datos(1)->text(), QStringLiteral("0"));
        QVERIFY(!v.Guardar->isEnabled());
        QCOMPARE(ui().faltantes(), 0);
    }

    void sinPermitirGuardar()
    {
        entorno().registroActual.Factura = FacturaGuardadaPrueba(bd(), 12);
        // The permission is withdrawn before the window is built. The button is then hidden,
        // whereas in soloLectura the invoice's own state disables it.
        entorno().sesion.PermitirGuardar = false;
        FrmFacturasC v;
        QVERIFY(v.Guardar->isHidden());
    }

    void addenda_data()
    {
        QTest::addColumn<QString>("esquema");
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<QString>("addenda");
        QTest::addColumn<QString>("mensaje");
        // The stamping check comes before the one on the addenda: this row stops there although
        // its customer has COPPEL. The CBB row has no uuid either, but gets the answer about the
        // addenda itself.
        QTest::newRow("cfdi-sin-timbrar") << "CFDI"
                                          << ""
                                          << "COPPEL"
                                          << "Se requiere timbrar esta factura";
        QTest::newRow("coppel") << "CFDI"
                                << "X-1"
                                << "COPPEL"
                                << "Disponible próximamente";
        QTest::newRow("otra-addenda") << "CBB"
                                      << ""
                                      << "WALMART"
                                      << "Este cliente no tiene asignada ninguna addenda";
    }

    void addenda()
    {
        QFETCH(QString, esquema);
        QFETCH(QString, uuid);
        QFETCH(QString, addenda);
        ClientePrueba(bd(), 8, {{"addenda", addenda}});
        entorno().registroActual.Factura = FacturaGuardadaPrueba(
            bd(), 12, {{"esquema", esquema}, {"uuid", uuid}, {"cliente", 8}});
        // With no window registered under this name, the COPPEL case ends in the "Disponible
        // próximamente" message instead of opening one.
        manejadores().ventanas.remove(QStringLiteral("FrmAddendaCoppel"));
        FrmFacturasC v;
        QVERIFY(!v.Addenda->isHidden());
        v.Addenda->click();
        QCOMPARE(ui().mostrados().size(), 1);
        QTEST(ui().ultimo().texto, "mensaje");
        QCOMPARE(ui().ultimo().titulo, QStringLiteral("Veltrano"));
    }

    void tallas_data()
    {
        QTest::addColumn<bool>("tallas");
        QTest::addColumn<bool>("lineas");
        QTest::addColumn<bool>("visibles");
        // The column visibles speaks of the edit window, whose size columns need both the
        // company's setting and stored lines.
        QTest::newRow("con-tallas") << true << true << true;
        QTest::newRow("sin-tallas") << false << true << false;
        QTest::newRow("con-tallas-sin-lineas") << true << false << false;
    }

    void tallas()
    {
        QFETCH(bool, tallas);
        QFETCH(bool, lineas);
        QFETCH(bool, visibles);
        entorno().empresa.Tallas = tallas;
        entorno().registroActual.Factura = FacturaGuardadaPrueba(bd(), 12, {}, lineas);
        FrmFacturasC v;
        for (int c = 19; c <= 22; ++c)
            QCOMPARE(!v.Fg1->columnaOculta(c), visibles);
        QCOMPARE(!v.Puntos->isHidden(), visibles);
        if (visibles) {
            QCOMPARE(v.Fg1->texto(1, 19), QStringLiteral("22"));
            QCOMPARE(v.Fg1->texto(1, 21), QStringLiteral("1,0,0"));
        } else if (lineas) {
            QVERIFY(v.Fg1->texto(1, 19).isEmpty());
        }
        // A new invoice has no stored lines, so the add window follows the setting alone.
        FrmFacturasA a;
        QCOMPARE(!a.Puntos->isHidden(), tallas);
        QCOMPARE(!a.Fg1->columnaOculta(19), tallas);
    }

    // The lines of the code last searched in the list show in blue, and the
    // totals keep that blue.
    void codigoBuscado()
    {
        entorno().registroActual.Factura = FacturaGuardadaPrueba(bd(), 12);
        AyudaPrograma().TextoBuscado = QStringLiteral("p2");
        FrmFacturasC v;
        // The window has read the searched text by now. It is cleared before the checks because a
        // failed check leaves the function at once and would skip the clearing. The lower-case
        // "p2" must still find the line with P2.
        AyudaPrograma().TextoBuscado.clear();
        QCOMPARE(v.Fg1->colorTexto(2, 1), QColor(0, 0, 255));
        QCOMPARE(v.Fg1->colorTexto(1, 1), QColor(Qt::black));
        QCOMPARE(v.Fg1->fila(), 2);
    }

    void paginas()
    {
        FrmFacturasA v;
        // A child's isVisible is true only when its window is shown, so show() has to come before
        // the loop.
        v.show();
        const QStringList nombres = {QStringLiteral("factura"), QStringLiteral("orden"), QStringLiteral("metodo")};
        for (int i = 1; i <= 3; ++i) {
            // Tabs count from 0 and frames from 1: i = 2 selects tab 1 and expects only Frame 2 of
            // the three to be visible and enabled.
            v.TabStrip1->setCurrentIndex(i - 1);
            for (int j = 1; j <= 3; ++j) {
                QCOMPARE(v.Frame.at(j)->isVisible(), i == j);
                QCOMPARE(v.Frame.at(j)->isEnabled(), i == j);
            }
            QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/facturas-altas-%1.png").arg(nombres.at(i - 1))));
        }
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its moc output has to be included below it;
// without that the build lacks the class's meta-object and slots.
VELTRANO_PRUEBA(TstFrmFacturas)
#include "tst_frmfacturas.moc"
