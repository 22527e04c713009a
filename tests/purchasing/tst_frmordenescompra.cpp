// The purchase-order windows and their list offscreen on both database kinds:
// the add window's opening and header boxes, the edit window's states, the
// grid's after-edit table, keys and worked example, the supplier's last
// price, the paste, the check order through Guardar, a save from the list;
// the list's keys, guards, colours after load, search and sort, its five
// searches, and its print hand-overs.
#include "ordenprueba.h"
#include "sesionprueba.h"

#include "alabrirse.h"
#include "capturas.h"
#include "registropruebas.h"
#include "relojfijo.h"
#include "respuestaspermisos.h"

#include "common/documentos/partidas.h"
#include "common/sesion/entorno.h"
#include "lists/ayudas/ayuda.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "lists/definiciones/definiciones.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazguion.h"
#include "purchasing/instalarcompras.h"
#include "purchasing/ordenes/frmordencompra.h"
#include "purchasing/ordenes/frmordenescompra.h"
#include "purchasing/ordenes/guardadoorden.h"

#include "common/texto/texto.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// A day in 2026, the same year init gives as the text of panel 5, so orders dated kHoy fall in the
// working year that the list loads. The tests that want an order outside it use 2025.
const QDate kHoy(2026, 3, 10);
// Red on white and yellow on black are the row colours that colores() recognises in the list; red
// alone is also the text colour that estados() looks for in the lines of the edit window.
const QColor kRojo(255, 0, 0), kBlanco(255, 255, 255), kAmarillo(255, 255, 0), kNegro(0, 0, 0);

} // namespace

// Each test starts from what init builds and ends with cleanup putting the global handlers back,
// so no test may lean on rows or handlers left by another. List tests follow a fixed order: store
// orders with orden(), describe the list with definirLista(), replace the handlers if needed, then
// open with abrirLista(). QtTest runs init and cleanup around every data row too, not just around
// each test function.
class TstFrmOrdenesCompra : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // Copy of the program-wide handlers, taken in init before any of them is replaced. Several
    // replacements capture this object, so they must not stay installed after the test that set
    // them.
    Manejadores m_antes;
    // What the replaced handlers wrote, in the order they were called, as text such as
    // "FrmOrdenesCompraC:1-A" or "formato:1:1-A". An empty list therefore proves that an operation
    // was stopped before it reached its handler.
    QStringList m_llamadas;
    // Valid only between init and cleanup, because it reads through m_sesion, which is empty
    // outside them.
    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    // An order stored by the add save, then given its status.
    QString orden(int folio, const QDate &fecha, const QString &status = QStringLiteral("POR SURTIR"),
                  const QString &referencia = QStringLiteral("REF"), int proveedor = 7,
                  const QString &serie = QStringLiteral("A"))
    {
        // Two lines, 3 x 10 and 2 x 20, give 70 before tax. The tests later find 81.20, which is
        // 70 x 1.16, so both lines carry a rate of 16 even though the product P2 has 0 in the
        // catalog: a stored order is totalled from its own lines.
        DatosOrden d = DatosOrdenPrueba(
            fecha,
            {PartidaOrdenPrueba(1, QStringLiteral("P1"), 3, 10), PartidaOrdenPrueba(2, QStringLiteral("P2"), 2, 20)},
            proveedor);
        d.Serie = serie;
        d.Referencia = referencia;
        Sesion s;
        s.Tienda = 1;
        s.Usuario = QStringLiteral("COMPRAS");
        s.Equipo = QStringLiteral("CAJA1");
        // The folio is the series' next: earlier folios are taken first.
        for (int f =
                 int(bd().escalar(QStringLiteral("select count(*) from [ordenes de compra] where serie = ?"), {serie})
                         .toInt())
                 + 1;
             f < folio; ++f)
            GuardarOrden(bd(), s, d);
        // With one order already in the series and folio 4 asked for, the loop stores folios 2 and
        // 3 and this save takes 4. A folio already passed stores no fillers, and the order simply
        // gets the next free one. The fillers are real orders with the same data, and they appear
        // in the list.
        const ResultadoGuardadoOrden r = GuardarOrden(bd(), s, d);
        // The status is written straight into the table, not through a window, so a test can start
        // from a state without going through the steps that lead to it. The reason is filled for a
        // cancelled order and emptied for the others.
        if (status != kPorSurtir)
            bd().ejecutar(
                QStringLiteral("update [ordenes de compra] set status = ?, [motivo de baja] = ? "
                               "where orden = ?"),
                {status, status == kBajaOrden ? QStringLiteral("ERROR, 01/mar/2026, ADMIN") : QString(), r.clave});
        if (status == kBackOrder)
            bd().ejecutar(QStringLiteral("update [ordenes de compra detalles] set surtir = 0 where orden = ? "
                                         "and item = 1"),
                          {r.clave});
        // With nothing pending on either line, no line should be red in the edit window.
        if (status == kSurtido || status == kBajaOrden)
            bd().ejecutar(QStringLiteral("update [ordenes de compra detalles] set surtir = 0 where orden = ?"),
                          {r.clave});
        // The key joins folio and series, for example "1-A". Later calls look the order up by this
        // text.
        return r.clave;
    }

    // Stores the row of the table "tablas" from which the list takes its query, sort, button
    // permissions and passwords. It must run before abrirLista. The default query brings status,
    // which the colours need, and the columns that the searches filter on; tests that want a list
    // without them pass their own query.
    void definirLista(const QString &permisos = QString(), QString seguridad = QString(),
                      const QString &sentencia = QStringLiteral(
                          "select orden, serie, folio, proveedor, referencia, fecha, status, periodo "
                          "from [ordenes de compra]"),
                      const QString &orden = QStringLiteral("[orden] asc"))
    {
        // Tests write one password line per button ended by \n; the stored text separates them
        // with character 13, so they are converted here. The parameter is taken by value because
        // it is changed.
        seguridad.replace(QLatin1Char('\n'), QChar(13));
        bd().ejecutar(QStringLiteral("insert into tablas (tabla, usuario, sentencia, cadena, busqueda, permisos, "
                                     "seguridad, ordenar, extender, renglon, altura, posicion) "
                                     "values (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0)"),
                      {QStringLiteral("Ordenes de Compra"), kUsuarioPredeterminado, sentencia,
                       CadenaPredeterminada(bd(), sentencia), sentencia, permisos, seguridad, orden});
    }

    // Returns null when the list has not reported its rows within ten seconds, so each caller
    // checks the pointer before using it. The fixed clock is a local and covers just the opening;
    // whatever the test does afterwards runs without it.
    std::unique_ptr<FrmOrdenesCompra> abrirLista()
    {
        const RelojFijo reloj(kHoy);
        auto v = std::make_unique<FrmOrdenesCompra>();
        // The spy is connected before show so that a count that arrives during show is recorded.
        // The check below looks at isEmpty first because wait() reacts only to a new signal and
        // would run out its ten seconds if the signal had already come.
        QSignalSpy espia(v.get(), &VentanaLista::filasContadas);
        v->resize(1000, 600);
        v->show();
        if (espia.isEmpty() && !espia.wait(10000))
            return {};
        // The helpers claves and colores walk the grid from the first data row to the last
        // straight after this, so the rows are read in full before the window is handed over.
        v->Fg1->leerTodo();
        return v;
    }

    // The keys in the order the grid shows them, so a comparison checks the sort as well as the
    // content. The column is found by name because its position depends on the query given to
    // definirLista.
    QStringList claves(FrmOrdenesCompra &v)
    {
        QStringList r;
        const int c = IndiceColumna(v, QStringLiteral("orden"));
        for (int f = v.Fg1->filasFijas(); f < v.Fg1->filas(); ++f)
            r << v.Fg1->texto(f, c);
        return r;
    }

    // Each row's key and colours: "clave:R" red on white, "clave:A" yellow
    // on black, "clave:-" none.
    QStringList colores(FrmOrdenesCompra &v)
    {
        QStringList r;
        const int c = IndiceColumna(v, QStringLiteral("orden"));
        // The last column is checked along with column 1, so a row painted only at its start does
        // not pass as marked: it falls through to "-", the same as a row without colours.
        const int ultima = v.Fg1->columnas() - 1;
        for (int f = v.Fg1->filasFijas(); f < v.Fg1->filas(); ++f) {
            const QColor fondo = v.Fg1->colorFondo(f, 1), texto = v.Fg1->colorTexto(f, 1);
            QString m = QStringLiteral("-");
            if (fondo == kRojo && texto == kBlanco && v.Fg1->colorFondo(f, ultima) == kRojo)
                m = QStringLiteral("R");
            else if (fondo == kAmarillo && texto == kNegro && v.Fg1->colorFondo(f, ultima) == kAmarillo)
                m = QStringLiteral("A");
            r << v.Fg1->texto(f, c) + QLatin1Char(':') + m;
        }
        return r;
    }

    // Puts recorders in place of the windows, cancel, delete and print handlers. The tests can
    // then see which one a key or button reached, and with which key, without opening a window or
    // changing an order. It overwrites entries of the global registry, which cleanup restores.
    void instalarRegistro()
    {
        QHash<QString, FabricaVentana> &w = manejadores().ventanas;
        for (const QString &nombre : {QStringLiteral("FrmOrdenesCompraA"), QStringLiteral("FrmOrdenesCompraC")})
            w.insert(nombre, [this, nombre](QWidget *) -> QWidget * {
                // The key is read from the shared record at the moment of the call, so the text
                // shows what the list had left there: "FrmOrdenesCompraC:1-A" for an edit, and
                // nothing after the colon for an add. Returning null means that no window is
                // created.
                m_llamadas << nombre + QLatin1Char(':') + entorno().registroActual.Orden;
                return nullptr;
            });
        manejadores().cancelar.insert(QStringLiteral("ORDENESCOMPRA"), [this](QWidget *) {
            m_llamadas << QStringLiteral("bajas");
            return true;
        });
        manejadores().borrar.insert(QStringLiteral("ORDENESCOMPRA"), [this](QWidget *) {
            m_llamadas << QStringLiteral("borrar");
            return true;
        });
        manejadores().reportes.insert(QStringLiteral("PrnVerOrdenCompra1"),
                                      [this](const QString &clave) { m_llamadas << QStringLiteral("ver:") + clave; });
        manejadores().imprimirFormato = [this](int tipo, const QString &clave) {
            m_llamadas << QStringLiteral("formato:%1:").arg(tipo) + clave;
            return true;
        };
    }

private Q_SLOTS:
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        // Taken after the session exists and before the panel handler is replaced below, so the
        // copy does not contain anything set by the test.
        m_antes = manejadores();
        Entorno &e = entorno();
        e.sesion.PermitirGuardar = true;
        e.sesion.Tienda = 1;
        e.sesion.Usuario = QStringLiteral("COMPRAS");
        e.sesion.Equipo = QStringLiteral("CAJA1");
        e.seriesPredeterminadas.OrdenesCompra = QStringLiteral("A");
        // One letter per permission. The first one rules adding: revision() changes it to N and
        // expects the message about having no permission for new records.
        e.permisosUsuario.OrdenesCompra = QStringLiteral("SSS");
        // Panel 5 gives the working year. Because of it the list opens with the orders of 2026 and
        // leaves out the one dated in June 2025, which a search can still reach.
        manejadores().textoPanel = [](int panel) { return panel == 5 ? QStringLiteral("2026") : QString(); };
        // The last searched text lives in a program-wide object, so without this a search from an
        // earlier test would carry over.
        AyudaPrograma().TextoBuscado.clear();
        // Supplier 7 has a term of 30 days and supplier 8 one of 15, both different from the 5
        // shown when there is no supplier, so a test can tell where the term came from.
        for (int p : {7, 8})
            ProveedorPrueba(bd(), p, p == 7 ? 30 : 15);
        // The second code lets the tests type alt1 and expect P1. P1 keeps the default cost and
        // rate, which the expected rows show as 50 and 16.
        ProductoCompraPrueba(bd(), QStringLiteral("P1"), {{"codigo3", QStringLiteral("ALT1")}});
        // A rate of 0 and a cost of 33 set P2 apart from P1, so a price or rate taken from the
        // wrong product shows up in the expected values.
        ProductoCompraPrueba(bd(), QStringLiteral("P2"), {{"impuesto", 0}, {"costo", 33}});
        m_llamadas.clear();
    }
    // QtTest calls this after a failed check as well, so the handlers that capture this object are
    // removed even when a test stops halfway.
    void cleanup()
    {
        manejadores() = m_antes;
        m_sesion.reset();
    }

    void registradas()
    {
        // Uses the real registration, not the recorders of instalarRegistro. The factory is
        // checked before the call because value() gives an empty function for an unknown name, and
        // calling that would throw. The window has no parent, so the unique_ptr owns it.
        InstalarCompras();
        for (const char *nombre : {"FrmOrdenesCompra", "FrmOrdenesCompraA", "FrmOrdenesCompraC"}) {
            const FabricaVentana f = manejadores().ventanas.value(QString::fromLatin1(nombre));
            QVERIFY(f);
            std::unique_ptr<QWidget> v(f(nullptr));
            QCOMPARE(v->objectName(), QString::fromLatin1(nombre));
        }
    }

    // ---- the add window

    void apertura()
    {
        // Takes folio 1 of series A, so the add window must propose 2.
        orden(1, kHoy);
        const RelojFijo reloj(kHoy);
        FrmOrdenesCompraA v;
        QCOMPARE(v.windowTitle(), QStringLiteral("Ordenes de Compra  ALTAS"));
        QCOMPARE(v.Serie->text(), QStringLiteral("A"));
        QCOMPARE(v.Datos(0)->text(), QStringLiteral("2"));
        QVERIFY(v.Datos(0)->isReadOnly());
        QCOMPARE(v.Datos(1)->text(), QStringLiteral("0"));
        // 5 is the term shown while there is no supplier. The same value comes back further down,
        // when a number that does not exist is typed.
        QCOMPARE(v.Datos(3)->text(), QStringLiteral("5"));
        QCOMPARE(v.Tipo->currentText(), QStringLiteral("DIRECTA"));
        QCOMPARE(v.Tipo->count(), 11);
        QCOMPARE(v.Status->text(), QStringLiteral("POR SURTIR"));
        QCOMPARE(v.Nombre2->text(), QStringLiteral("F1"));
        QCOMPARE(v.Fecha->date(), kHoy);
        QCOMPARE(v.Total->text(), QStringLiteral("0.00"));
        // The 50 rows include row 0, the header, whose cells hold the titles and the colour that
        // marks a column as editable.
        QCOMPARE(v.Fg1->filas(), 50);
        QCOMPARE(v.Fg1->columnas(), 14);
        QCOMPARE(v.Fg1->texto(0, 4), QStringLiteral("Por Surtir"));
        for (int c : {1, 2, 3, 5, 6, 8, 11})
            QCOMPARE(v.Fg1->colorFondo(0, c), ColorMarcaEditable);
        // "Por Surtir" is not typed by the user: in this window it follows the quantity, so its
        // title lacks the editable mark.
        QVERIFY(v.Fg1->colorFondo(0, 4) != ColorMarcaEditable);
        QVERIFY(!v.Guardar->isEnabled());
        // A term typed first is replaced by the supplier's.
        v.Datos(3)->setText(QStringLiteral("60"));
        v.Datos(1)->setText(QStringLiteral("8"));
        // Guardar opens with a number in the supplier box, before salirDeCaja has looked that
        // supplier up. The lookup comes on leaving the box, and a number that is not found closes
        // Guardar again.
        v.actualizarGuardar();
        QVERIFY(v.Guardar->isEnabled());
        v.salirDeCaja(1);
        QCOMPARE(v.Nombre2->text(), QStringLiteral("PROVEEDOR 8"));
        QCOMPARE(v.Datos(3)->text(), QStringLiteral("15"));
        // A number that is no supplier: 0, "F1", term 5, Guardar off.
        v.Datos(1)->setText(QStringLiteral("99"));
        v.salirDeCaja(1);
        QCOMPARE(v.Datos(1)->text(), QStringLiteral("0"));
        QCOMPARE(v.Nombre2->text(), QStringLiteral("F1"));
        QCOMPARE(v.Datos(3)->text(), QStringLiteral("5"));
        QVERIFY(!v.Guardar->isEnabled());
        // F8 unlocks the folio; F1 there offers the series.
        v.show();
        // Focus is given only inside an active window, so the test waits for activation before it
        // sets the focus and sends the keys.
        QVERIFY(QTest::qWaitForWindowActive(&v));
        v.Datos(0)->setFocus();
        QTest::keyClick(v.Datos(0), Qt::Key_F8);
        QVERIFY(!v.Datos(0)->isReadOnly());
        {
            // The handler has to exist before the key is sent: a modal lookup keeps keyClick from
            // returning until something closes it. The count then proves that it opened exactly
            // once.
            AlAbrirse<MDIInicioTablas> lookup([](MDIInicioTablas &t) { t.reject(); });
            QTest::keyClick(v.Datos(0), Qt::Key_F1);
            QCOMPARE(lookup.abiertos, 1);
        }
        {
            AlAbrirse<MDIInicioTablas> lookup([](MDIInicioTablas &t) { t.reject(); });
            QTest::keyClick(v.Datos(1), Qt::Key_F1);
            QCOMPARE(lookup.abiertos, 1);
        }
    }

    // ---- the edit window's states

    void estados_data()
    {
        // "caso" doubles as the status written into the order, except for "sin-clave", which
        // stores a normal order and then opens the window with a key that does not exist.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<bool>("habilitado");
        QTest::addColumn<QString>("folio");
        QTest::addColumn<QString>("rojas"); // the rows with red text, by code
        QTest::newRow("por-surtir") << "POR SURTIR" << true << "1"
                                    << "P1,P2";
        QTest::newRow("backorder") << "BACKORDER" << true << "1"
                                   << "P2";
        QTest::newRow("surtido") << "SURTIDO" << false << "1"
                                 << "";
        QTest::newRow("baja") << "BAJA" << false << "1"
                              << "";
        QTest::newRow("clave-inexistente") << "sin-clave" << false << "0"
                                           << "";
    }
    void estados()
    {
        QFETCH(QString, caso);
        QFETCH(bool, habilitado);
        QFETCH(QString, rojas);
        const bool existe = caso != QLatin1String("sin-clave");
        // This test sets no fixed clock, so the order is dated with the real day instead of kHoy.
        const QString clave = orden(1, QDate::currentDate(), existe ? caso : QStringLiteral("POR SURTIR"));
        // The edit window takes no argument: it finds its order through this shared key, which
        // must be set before the window is built.
        entorno().registroActual.Orden = existe ? clave : QStringLiteral("9-A");
        FrmOrdenesCompraC v;
        v.show();
        QCOMPARE(v.windowTitle(), QStringLiteral("Ordenes de Compra  CAMBIOS"));
        QCOMPARE(v.Guardar->isEnabled(), habilitado);
        QCOMPARE(v.Fg1->colorFondo(0, 1), habilitado ? ColorMarcaEditable : ColorMarcaConsulta);
        QTEST(v.Datos(0)->text(), "folio");
        // isVisible needs the window shown, hence the show() above; on a window never shown it
        // would be false for the cancelled order too.
        QCOMPARE(v.Datos(5)->isVisible(), caso == kBajaOrden);
        {
            // On an order that can be changed, F1 in the supplier box opens the lookup; on the
            // others the key must do nothing, so the expected count is 0.
            AlAbrirse<MDIInicioTablas> lookup([](MDIInicioTablas &t) { t.reject(); });
            QTest::keyClick(v.Datos(1), Qt::Key_F1);
            QCOMPARE(lookup.abiertos, habilitado ? 1 : 0);
        }
        if (!existe) {
            // An unknown key leaves the header and one blank row, against the three rows (header
            // and two lines) of an order that was found. The remaining checks need a loaded order,
            // so the case ends here.
            QCOMPARE(v.Fg1->filas(), 2);
            QCOMPARE(v.Status->text(), QString());
            return;
        }
        if (caso == kBajaOrden)
            QCOMPARE(v.Datos(5)->text(), QStringLiteral("ERROR, 01/mar/2026, ADMIN"));
        QCOMPARE(v.Status->text(), caso);
        QCOMPARE(v.Datos(1)->text(), QStringLiteral("7"));
        QCOMPARE(v.Nombre2->text(), QStringLiteral("PROVEEDOR 7"));
        QCOMPARE(v.Datos(2)->text(), QStringLiteral("REF"));
        QCOMPARE(v.Datos(3)->text(), QStringLiteral("30"));
        QCOMPARE(v.Fg1->filas(), 3);
        QStringList r;
        // A line counts as red when both its first and its last column are, so a line coloured in
        // part is not listed. A status without red lines gives an empty text.
        for (int f = 1; f < v.Fg1->filas(); ++f)
            if (v.Fg1->colorTexto(f, 1) == kRojo && v.Fg1->colorTexto(f, 13) == kRojo)
                r << v.Fg1->texto(f, 1);
        QCOMPARE(r.join(QLatin1Char(',')), rojas);
        // 30 + 40 with 16% VAT.
        QCOMPARE(v.Total->text(), QStringLiteral("81.20"));
        // Paste on an order that may not change only recomputes.
        v.Fg1->fijarCelda(1, 1);
        v.PegarPartidas(QStringLiteral("P2\tX\tX\t0\t9\r\n"));
        QCOMPARE(v.Fg1->texto(1, 1), habilitado ? QStringLiteral("P2") : QStringLiteral("P1"));
    }

    // The edit window hides Guardar while a viewer shows it.
    void soloVer()
    {
        entorno().registroActual.Orden = orden(1, QDate::currentDate());
        entorno().sesion.PermitirGuardar = false;
        FrmOrdenesCompraC v;
        // isHidden tells whether the button itself was hidden, so the window does not have to be
        // shown. Checking isVisible here would prove nothing, since it is false for any button of
        // an unshown window.
        QVERIFY(v.Guardar->isHidden());
    }

    // ---- the grid

    void trasEditar_data()
    {
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("codigo"); // the row's code before the edit, "" none
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("queda");
        // The typed code is trimmed, matched without regard to case and found through the
        // product's second code; the cell ends up with the main code, so " alt1 " becomes P1.
        QTest::newRow("codigo-alterno") << 1 << ""
                                        << " alt1 "
                                        << "P1";
        QTest::newRow("descripcion") << 2 << "P1"
                                     << "tornillo"
                                     << "tornillo";
        QTest::newRow("unidad") << 3 << "P1"
                                << "caja"
                                << "caja";
        // On a row without a code a figure does not stay, as the discount case below shows too. On
        // a row with one it is rewritten plainly: 12.50 becomes 12.5, 1,234.5 loses its comma, and
        // text that is no number becomes 0.
        QTest::newRow("cantidad-sin-codigo") << 5 << ""
                                             << "5"
                                             << "";
        QTest::newRow("cantidad") << 5 << "P1"
                                  << "12.50"
                                  << "12.5";
        // Quantities keep eight decimals, rounded and not cut: 1.123456789 ends in ...679 instead
        // of ...678.
        QTest::newRow("cantidad-9-decimales") << 5 << "P1"
                                              << "1.123456789"
                                              << "1.12345679";
        QTest::newRow("precio-con-miles") << 6 << "P1"
                                          << "1,234.5"
                                          << "1234.5";
        QTest::newRow("precio-no-numero") << 6 << "P1"
                                          << "abc"
                                          << "0";
        QTest::newRow("descuento-sin-codigo") << 8 << ""
                                              << "10"
                                              << "";
        QTest::newRow("iva") << 11 << "P1"
                             << "8"
                             << "8";
    }
    void trasEditar()
    {
        QFETCH(int, columna);
        QFETCH(QString, codigo);
        QFETCH(QString, tecleado);
        FrmOrdenesCompraA v;
        v.Datos(1)->setText(QStringLiteral("7"));
        if (!codigo.isEmpty())
            v.BuscarProducto(codigo, 1, 0);
        // Setting the text only changes the cell; terminarEdicion is what runs the after-edit
        // rules, as if the user had left the cell. For the rows that need a product, the code was
        // looked up beforehand, so the edit under test is the only one.
        v.Fg1->fijarTexto(1, columna, tecleado);
        v.terminarEdicion(1, columna);
        QTEST(v.Fg1->texto(1, columna), "queda");
    }

    // A code typed over a line with a quantity starts it again at 0; the
    // price is the supplier's last purchase price, else the cost.
    void buscarProducto_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("proveedor");
        QTest::addColumn<QStringList>("fila"); // columns 1 to 6, 8 and 11
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("con-compra-anterior")
            << "P1" << 7 << QStringList{"P1", "PRODUCTO P1", "PZA", "0", "0", "12", "5", "16"} << "";
        QTest::newRow("sin-compra-del-proveedor")
            << "P1" << 8 << QStringList{"P1", "PRODUCTO P1", "PZA", "0", "0", "50", "5", "16"} << "";
        QTest::newRow("costo") << "P2" << 7 << QStringList{"P2", "PRODUCTO P2", "PZA", "0", "0", "33", "5", "0"} << "";
        // A code that is not in the catalog empties the whole row, including the discount typed
        // earlier, and asks whether to add the product. The test answers No.
        QTest::newRow("no-existe") << "NOESTA" << 7 << QStringList{"", "", "", "", "", "", "", ""}
                                   << "Este código no existe en productos\r\rAgregar código ? NOESTA";
    }
    void buscarProducto()
    {
        QFETCH(QString, codigo);
        QFETCH(int, proveedor);
        QFETCH(QString, mensaje);
        // Supplier 7 bought P1 at 11 then, later, at 12.
        InsertarFilaValida(
            bd(), QStringLiteral("compras detalles"),
            {{"compra", "1-A"}, {"proveedor", 7}, {"codigo", "P1"}, {"precio", 11}, {"fecha", QDate(2026, 1, 5)}});
        InsertarFilaValida(
            bd(), QStringLiteral("compras detalles"),
            {{"compra", "2-A"}, {"proveedor", 7}, {"codigo", "P1"}, {"precio", 12}, {"fecha", QDate(2026, 2, 5)}});
        FrmOrdenesCompraA v;
        v.Datos(1)->setText(QString::number(proveedor));
        // Leaves an old line in the row: another code, a quantity of 9 and a discount of 5. After
        // the lookup the quantity must be 0 while the discount of 5 survives, which is why "5"
        // appears in the expected rows.
        v.Fg1->fijarTexto(1, 1, QStringLiteral("P9"));
        v.Fg1->fijarTexto(1, 5, QStringLiteral("9"));
        v.Fg1->fijarTexto(1, 8, QStringLiteral("5"));
        // The answer is queued before the lookup because the question is asked inside it. Rows
        // without a message queue nothing.
        if (!mensaje.isEmpty())
            ui().responder(Respuesta::No);
        v.BuscarProducto(codigo, 1, 0);
        QStringList celdas;
        for (int c : {1, 2, 3, 4, 5, 6, 8, 11})
            celdas << v.Fg1->texto(1, c);
        QTEST(celdas, "fila");
        QCOMPARE(ui().textos().join(QLatin1Char('|')), mensaje);
        if (!mensaje.isEmpty()) {
            QCOMPARE(ui().ultimo().icono, Icono::Critico);
            QCOMPARE(ui().ultimo().botones, Botones::SiNoCancelar);
        }
        ui().limpiar();
    }

    // Quantity 3, price 10, discount 10, rate 16.
    void ejemplo_data()
    {
        QTest::addColumn<bool>("alta");
        QTest::newRow("altas") << true;
        QTest::newRow("cambios") << false;
    }
    void ejemplo()
    {
        QFETCH(bool, alta);
        // Stored for both cases, though only the edit window loads it. Its two lines are what the
        // edit case adds the example to.
        entorno().registroActual.Orden = orden(1, QDate::currentDate());
        std::unique_ptr<FrmOrdenCompra> v;
        if (alta)
            v = std::make_unique<FrmOrdenesCompraA>();
        else
            v = std::make_unique<FrmOrdenesCompraC>();
        // The add window has blank rows, so the example goes in row 1. The edit window opened with
        // just the two stored lines, so a row is added after them and their amounts stay in the
        // total.
        const int f = alta ? 1 : v->Fg1->agregarFila();
        v->Datos(1)->setText(QStringLiteral("7"));
        v->BuscarProducto(QStringLiteral("P1"), f, 0);
        // A value that the example would not produce, so the check below can tell whether the
        // window rewrote "Por Surtir" (3, the quantity) or left it alone (1).
        v->Fg1->fijarTexto(f, 4, QStringLiteral("1"));
        for (const auto &[c, t] : {std::pair{5, "3"}, {6, "10"}, {8, "10"}, {11, "16"}}) {
            v->Fg1->fijarTexto(f, c, QString::fromLatin1(t));
            v->terminarEdicion(f, c);
        }
        QStringList celdas;
        // The computed cells step by step: 3 x 10 = 30 in column 7, 10% of it = 3 in column 9, 30
        // - 3 = 27 in column 10, 16% of 27 = 4.32 in column 12, and 27 + 4.32 = 31.32 in column
        // 13. In the edit window the total is 81.20 + 31.32 = 112.52.
        for (int c : {4, 7, 9, 10, 12, 13})
            celdas << v->Fg1->texto(f, c);
        // The add window's "Por Surtir" follows the quantity; the edit
        // window leaves it to the save's fill.
        QCOMPARE(celdas, (QStringList{alta ? "3" : "1", "30", "3", "27", "4.32", "31.32"}));
        if (alta) {
            QCOMPARE((QStringList{v->Importe->text(), v->Descuento->text(), v->SubTotal->text(), v->Iva->text(),
                                  v->Total->text()}),
                     (QStringList{"30.00", "3.00", "27.00", "4.32", "31.32"}));
        } else {
            // Besides the stored 81.20.
            QCOMPARE(v->Total->text(), QStringLiteral("112.52"));
        }
    }

    void teclasRejilla()
    {
        FrmOrdenesCompraA v;
        v.show();
        QVERIFY(QTest::qWaitForWindowActive(&v));
        v.Datos(1)->setText(QStringLiteral("7"));
        // Two of P1 at its cost of 50, as no purchase from supplier 7 is stored here. That makes
        // column 7 hold 100, the figure the Delete checks below rely on.
        v.BuscarProducto(QStringLiteral("P1"), 1, 2);
        v.Fg1->setFocus();
        // Insert outside column 1 does nothing; in column 1 it inserts.
        v.Fg1->fijarCelda(1, 5);
        v.teclaRejilla(Qt::Key_Insert, Qt::NoModifier);
        QCOMPARE(v.Fg1->texto(1, 1), QStringLiteral("P1"));
        v.Fg1->fijarCelda(1, 1);
        v.teclaRejilla(Qt::Key_Insert, Qt::NoModifier);
        QCOMPARE(v.Fg1->texto(1, 1), QString());
        QCOMPARE(v.Fg1->texto(2, 1), QStringLiteral("P1"));
        // Column 0 holds the row number and is renumbered after the insertion: P1 moved from row 1
        // to row 2, and the grid grew from 50 to 51 rows.
        QCOMPARE(v.Fg1->texto(2, 0), QStringLiteral("2"));
        QCOMPARE(v.Fg1->filas(), 51);
        // Delete in columns 2 and 3 changes nothing; in an editable number
        // column empties it; in a computed one only recomputes.
        for (int c : {2, 3}) {
            v.Fg1->fijarCelda(2, c);
            v.teclaRejilla(Qt::Key_Delete, Qt::NoModifier);
        }
        QCOMPARE(v.Fg1->texto(2, 2), QStringLiteral("PRODUCTO P1"));
        QCOMPARE(v.Fg1->texto(2, 3), QStringLiteral("PZA"));
        v.Fg1->fijarCelda(2, 7);
        v.teclaRejilla(Qt::Key_Delete, Qt::NoModifier);
        QCOMPARE(v.Fg1->texto(2, 7), QStringLiteral("100"));
        // Emptying the quantity recomputes the line at once, so the amount in column 7 drops from
        // 100 to 0.
        v.Fg1->fijarCelda(2, 5);
        v.teclaRejilla(Qt::Key_Delete, Qt::NoModifier);
        QCOMPARE(v.Fg1->texto(2, 7), QStringLiteral("0"));
        // Delete in column 1 takes the row out.
        v.Fg1->fijarCelda(1, 1);
        v.teclaRejilla(Qt::Key_Delete, Qt::NoModifier);
        QCOMPARE(v.Fg1->texto(1, 1), QStringLiteral("P1"));
        QCOMPARE(v.Fg1->filas(), 50);
        // Enter moves on; from the last column to column 1 of the next row.
        v.Fg1->fijarCelda(1, 12);
        v.teclaRejilla(Qt::Key_Return, Qt::NoModifier);
        QCOMPARE(v.Fg1->columna(), 13);
        v.teclaRejilla(Qt::Key_Return, Qt::NoModifier);
        QCOMPARE(v.Fg1->fila(), 2);
        QCOMPARE(v.Fg1->columna(), 1);
        // On the last row Enter from the last column stays on that row.
        v.Fg1->fijarCelda(v.Fg1->filas() - 1, 13);
        v.teclaRejilla(Qt::Key_Return, Qt::NoModifier);
        QCOMPARE(v.Fg1->fila(), v.Fg1->filas() - 1);
        QCOMPARE(v.Fg1->columna(), 1);
        // Esc goes to Salir.
        v.teclaRejilla(Qt::Key_Escape, Qt::NoModifier);
        QCOMPARE(QApplication::focusWidget(), v.Salir);
    }

    // Only the pasted rows are read from the catalog again.
    void pegar()
    {
        // Gives supplier 7 a last price of 12 for P1. It differs from both the cost of 50 and the
        // price of 1 in the pasted text, so the result shows which of the three was used.
        InsertarFilaValida(
            bd(), QStringLiteral("compras detalles"),
            {{"compra", "1-A"}, {"proveedor", 7}, {"codigo", "P1"}, {"precio", 12}, {"fecha", QDate(2026, 2, 5)}});
        FrmOrdenesCompraA v;
        v.Datos(1)->setText(QStringLiteral("7"));
        v.actualizarGuardar();
        // A line below the pasted block, with a description and a price that differ from the
        // catalog's PRODUCTO P2 and 33. If the paste looked this row up again, both would be lost.
        v.Fg1->fijarTexto(4, 1, QStringLiteral("P2"));
        v.Fg1->fijarTexto(4, 2, QStringLiteral("A MANO"));
        v.Fg1->fijarTexto(4, 6, QStringLiteral("77"));
        v.Fg1->fijarCelda(1, 1);
        // The three pasted rows start at row 1: the copied titles, the line for alt1 and one whose
        // code has 21 characters. Dropping the titles moves the rest up by one, so alt1 ends in
        // row 1, the long code in row 2 and the hand-typed line goes from row 4 to row 3.
        v.PegarPartidas(QStringLiteral("Código <F1>\tDescripción\r\nalt1\tX\tX\t0\t4\t1\r\n")
                        + QString(21, QLatin1Char('C')) + QStringLiteral("\tY\tY\t0\t1\r\n"));
        // The header row is gone, the code looked up with its pasted
        // quantity and the supplier's price, the long code's row emptied.
        QCOMPARE(v.Fg1->texto(1, 1), QStringLiteral("P1"));
        QCOMPARE(v.Fg1->texto(1, 2), QStringLiteral("PRODUCTO P1"));
        QCOMPARE(v.Fg1->texto(1, 4), QStringLiteral("4"));
        QCOMPARE(v.Fg1->texto(1, 5), QStringLiteral("4"));
        QCOMPARE(v.Fg1->texto(1, 6), QStringLiteral("12"));
        QCOMPARE(v.Fg1->texto(2, 1), QString());
        QCOMPARE(v.Fg1->texto(2, 2), QString());
        // The row below keeps its typed description and price.
        QCOMPARE(v.Fg1->texto(3, 1), QStringLiteral("P2"));
        QCOMPARE(v.Fg1->texto(3, 2), QStringLiteral("A MANO"));
        QCOMPARE(v.Fg1->texto(3, 6), QStringLiteral("77"));
        // 4 x 12 = 48, plus 16% = 55.68. The line typed by hand has a price but no quantity, so it
        // adds nothing.
        QCOMPARE(v.Total->text(), QStringLiteral("55.68"));
    }

    // Ctrl+V over the order grid: a quantity the order cannot hold exactly
    // is refused whole with the cell named, before a line changes; the rest,
    // and a copied grid's header row above it, goes in as written.
    void pegadoDeCifrasExtremas_data()
    {
        // The cases also fix which message wins when a figure breaks several limits. A 1 followed
        // by zeros has one significant digit, so it is reported as over the maximum, however long
        // it is; 123456789012345678 is over it as well but is reported for its 18 digits.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<QString>("motivo"); // empty: kept
        const QString maximo = QStringLiteral("pasa del máximo que admite: 999,999.9999");
        const QString cifras = QStringLiteral("tiene más de 15 cifras significativas: un documento no guarda "
                                              "exactamente un número así");
        const QString noEsNumero = QStringLiteral("no es un número: se escribe con dígitos, punto decimal y sin "
                                                  "letras (por ejemplo 1250.50)");
        // The first four fields of a pasted line: code, description, unit and pending. The text
        // ends in a tab, so whatever is appended becomes the fifth field, the quantity.
        const QString linea = QStringLiteral("P1\tX\tX\t0\t");
        // An empty reason marks a figure that must be accepted. 12345.6789012345 has exactly 15
        // digits, so it passes that limit and is refused for its ten decimals, while
        // 12345.67890123, with eight, goes in.
        const struct
        {
            const char *fila;
            QString cantidad, motivo;
        } casos[] = {
            {"1e15", "1000000000000000", maximo},
            {"1e16", "10000000000000000", maximo},
            {"1e400", QStringLiteral("1") + QString(400, QLatin1Char('0')), maximo},
            {"1-y-998-ceros", QStringLiteral("1") + QString(998, QLatin1Char('0')), maximo},
            {"un-millon-con-comas", "1,000,000", maximo},
            {"18-cifras", "123456789012345678", cifras},
            {"999-cifras", QString(999, QLatin1Char('9')), cifras},
            {"exponente", "1E+16", noEsNumero},
            {"letras", "ABC", noEsNumero},
            {"diez-decimales", "12345.6789012345", QStringLiteral("tiene más de 8 decimales")},
            {"ocho-decimales", "12345.67890123", {}},
            {"menos-cinco", "-5", {}},
            {"cero", "0", {}},
        };
        for (const auto &c : casos)
            QTest::newRow(c.fila) << linea + c.cantidad << c.cantidad << c.motivo;
        QTest::newRow("con-encabezado-copiado")
            << QStringLiteral("Código <F1>\tDescripción <F2>\tUda\tPor Surtir\tCantidad\r\n") + linea + "4"
            << "4" << QString();
    }
    void pegadoDeCifrasExtremas()
    {
        QFETCH(QString, texto);
        QFETCH(QString, cantidad);
        QFETCH(QString, motivo);
        FrmOrdenesCompraA v;
        v.show();
        QVERIFY(QTest::qWaitForWindowActive(&v));
        v.Datos(1)->setText(QStringLiteral("7"));
        v.actualizarGuardar();
        v.Fg1->setFocus();
        v.Fg1->fijarCelda(1, 1);
        QApplication::clipboard()->setText(texto);
        // Sends the real keys to the grid, so the clipboard and the shortcut are part of the test;
        // pegar() calls PegarPartidas directly instead.
        QTest::keyClick(v.Fg1, Qt::Key_V, Qt::ControlModifier);
        if (!motivo.isEmpty()) {
            QCOMPARE(ui().textos(),
                     QStringList{QStringLiteral("La cantidad de la línea 1, \"%1\", %2.").arg(cantidad, motivo)});
            // The code in the pasted line was valid, yet it must not be written either: a refused
            // quantity leaves the row as it was.
            QCOMPARE(v.Fg1->texto(1, 1), QString());
            QCOMPARE(v.Fg1->texto(1, 5), QString());
            return;
        }
        QCOMPARE(ui().textos(), QStringList());
        QCOMPARE(v.Fg1->texto(1, 1), QStringLiteral("P1"));
        // Compared as numbers, because the grid may write the same value differently from the
        // pasted text.
        QCOMPARE(ValorNumerico(v.Fg1->texto(1, 5)), ValorNumerico(cantidad));
    }

    // ---- the checks and the save through Guardar

    void revision_data()
    {
        // Each case starts from an order that is complete and spoils one thing in it, so the
        // message can only come from that check. The expected list holds a single message, which
        // also proves that the checks stop at the first failure.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QStringList>("mensajes");
        QTest::newRow("sin-permiso") << "permiso"
                                     << QStringList{"Este usuario no tiene permisos para el registro de altas"};
        QTest::newRow("tipo") << "tipo" << QStringList{"Se requiere la entrada de un tipo de orden de compra"};
        QTest::newRow("referencia") << "referencia"
                                    << QStringList{"Se requiere la entrada de una referencia de orden de compra"};
        QTest::newRow("observacion") << "obs" << QStringList{"Se requiere la entrada de una observación"};
        QTest::newRow("sin-unidad") << "unidad" << QStringList{"Se requiere una descripción ó unidad para la fila: 3"};
        QTest::newRow("sin-lineas") << "lineas" << QStringList{"Se requiere al menos el registro de una partida"};
    }
    void revision()
    {
        QFETCH(QString, caso);
        FrmOrdenesCompraA v;
        v.show();
        QVERIFY(QTest::qWaitForWindowActive(&v));
        v.Datos(1)->setText(QStringLiteral("7"));
        v.salirDeCaja(1);
        // The line goes in row 3, with rows 1 and 2 blank. The message about the missing unit has
        // to name row 3, the grid row, and not the first line with data.
        v.BuscarProducto(QStringLiteral("P1"), 3, 1);
        v.Datos(2)->setText(QStringLiteral("R-1"));
        v.Datos(4)->setText(QStringLiteral("URGENTE"));
        // Changed with the window already open, so this case also shows that the permission is
        // looked at when saving.
        if (caso == QLatin1String("permiso"))
            entorno().permisosUsuario.OrdenesCompra = QStringLiteral("NSS");
        if (caso == QLatin1String("tipo"))
            v.Tipo->setCurrentText(QString());
        if (caso == QLatin1String("referencia"))
            v.Datos(2)->clear();
        if (caso == QLatin1String("obs"))
            v.Datos(4)->clear();
        if (caso == QLatin1String("unidad"))
            v.Fg1->fijarTexto(3, 3, QString());
        // Clearing just the code leaves the description and figures in the row, and the order must
        // still count as having no lines.
        if (caso == QLatin1String("lineas"))
            v.Fg1->fijarTexto(3, 1, QString());
        // click() does nothing on a disabled button, so Guardar is brought up to date first;
        // otherwise no check would run and no message would appear.
        v.actualizarGuardar();
        v.Guardar->click();
        QTEST(ui().textos(), "mensajes");
        QCOMPARE(ui().ultimo().icono, Icono::Exclamacion);
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from [ordenes de compra]")).toInt(), 0);
        QVERIFY(v.isVisible());
        if (caso == QLatin1String("referencia"))
            QCOMPARE(QApplication::focusWidget(), v.Datos(2));
        if (caso == QLatin1String("obs"))
            QCOMPARE(QApplication::focusWidget(), v.Datos(4));
        ui().limpiar();
    }

    // The list's password for Altas is asked when the add window saves, also
    // after the grid refused; refused, nothing is stored.
    void contrasenaTrasRechazoDeRejilla()
    {
        // Ten permitted buttons, and a password line for the first one, Altas.
        definirLista(QStringLiteral("1111111111"), QStringLiteral("|1||0\n"));
        InstalarCompras();
        auto lista = abrirLista();
        QVERIFY(lista);
        // Queues a single Esc for the password window. Finding none left over at the end is the
        // proof that the password was asked.
        RespuestasPermisos r({kEscPermisos});
        {
            AlAbrirse<FrmOrdenCompra> alta([&](FrmOrdenCompra &w) {
                w.Datos(1)->setText(QStringLiteral("7"));
                w.salirDeCaja(1);
                w.BuscarProducto(QStringLiteral("P1"), 1, 2);
                // Empties the unit so that the grid check has something to refuse; the other boxes
                // are filled in, so they raise no message of their own.
                w.Fg1->fijarTexto(1, 3, QString());
                w.Datos(2)->setText(QStringLiteral("R-1"));
                w.Datos(4)->setText(QStringLiteral("SIN UNIDAD"));
                w.actualizarGuardar();
                w.Guardar->click();
                // The refused save leaves the window open, and AbrirAltas would not return until
                // it is closed.
                w.reject();
            });
            lista->AbrirAltas();
            QCOMPARE(alta.abiertos, 1);
        }
        QCOMPARE(ui().textos(), QStringList{"Se requiere una descripción ó unidad para la fila: 1"});
        QCOMPARE(r.sobrantes(), 0);
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from [ordenes de compra]")).toInt(), 0);
        ui().limpiar();
    }

    // From the list: the add window's save appends its row; the edit
    // window's rewrites the current row, which keeps its colours.
    void guardarDesdeLista()
    {
        definirLista();
        orden(1, kHoy);
        InstalarCompras();
        auto lista = abrirLista();
        QVERIFY(lista);
        QCOMPARE(colores(*lista), QStringList{"1-A:R"});
        {
            AlAbrirse<FrmOrdenCompra> alta([&](FrmOrdenCompra &w) {
                w.Datos(1)->setText(QStringLiteral("7"));
                w.salirDeCaja(1);
                // Five of P2 in row 2, leaving row 1 blank. The stored line keeps 2 as its item,
                // the number of the grid row, and takes the cost of 33 as its price since supplier
                // 7 has no purchase of it.
                w.BuscarProducto(QStringLiteral("P2"), 2, 5);
                w.Datos(2)->setText(QStringLiteral("R-2"));
                w.Datos(4)->setText(QStringLiteral("SEGUNDA"));
                w.Fecha->setDate(kHoy);
                w.actualizarGuardar();
                w.Guardar->click();
                // A successful save has closed the window by now. If it did not, closing it here
                // lets AbrirAltas return, and the test fails on the checks below instead of
                // hanging.
                if (w.isVisible())
                    w.reject();
            });
            lista->AbrirAltas();
            QCOMPARE(alta.abiertos, 1);
        }
        QCOMPARE(ui().textos(), QStringList());
        QCOMPARE(entorno().registroActual.Orden, QStringLiteral("2-A"));
        QCOMPARE(claves(*lista), (QStringList{"1-A", "2-A"}));
        // An appended row has no colours until the next load.
        QCOMPARE(colores(*lista), (QStringList{"1-A:R", "2-A:-"}));
        QCOMPARE(LineasOrden(bd(), QStringLiteral("2-A"), QStringLiteral("item, codigo, surtir, cantidad, precio")),
                 QStringList{"2|P2|5|5|33"});
        // The edit of the first order, received in full meanwhile, turns it
        // "SURTIDO"; its row keeps its red until the list loads again.
        RecepcionPrueba(bd(), QStringLiteral("1-C"), QStringLiteral("1-A"), QStringLiteral("P1"), 3);
        // Together with the 3 of P1 above, these 2 of P2 cover the full quantities of the order,
        // so saving it again finds nothing pending.
        RecepcionPrueba(bd(), QStringLiteral("1-C"), QStringLiteral("1-A"), QStringLiteral("P2"), 2);
        // The fixed clock ended when abrirLista returned, so the edit runs on the real day and the
        // orders are brought to that date first.
        bd().ejecutar(QStringLiteral("update [ordenes de compra] set fecha = ?"), {QDate::currentDate()});
        {
            AlAbrirse<FrmOrdenCompra> cambio([&](FrmOrdenCompra &w) {
                QCOMPARE(w.windowTitle(), QStringLiteral("Ordenes de Compra  CAMBIOS"));
                w.Guardar->click();
                if (w.isVisible())
                    w.reject();
            });
            // AbrirCambios works on the current row, so the cursor is put back on the first order,
            // 1-A.
            lista->Fg1->fijarCelda(lista->Fg1->filasFijas(), 1);
            lista->AbrirCambios();
            QCOMPARE(cambio.abiertos, 1);
        }
        QCOMPARE(ui().textos(), QStringList());
        QCOMPARE(lista->Fg1->texto(lista->Fg1->filasFijas(), IndiceColumna(*lista, QStringLiteral("status"))),
                 QStringLiteral("SURTIDO"));
        QCOMPARE(colores(*lista).constFirst(), QStringLiteral("1-A:R"));
        QTest::keyClick(lista->Fg1, Qt::Key_F5);
        // F5 is followed by a wait until the marking is active, and then the rows are read in
        // full. Now the colours come from the stored status: 1-A, received in full, loses its red
        // and 2-A gains it.
        QTRY_VERIFY(lista->marca()->activa());
        lista->Fg1->leerTodo();
        QCOMPARE(colores(*lista), (QStringList{"1-A:-", "2-A:R"}));
    }

    // ---- the list

    void teclasLista_data()
    {
        // Each row gives the handler call and the question that a key must cause. Rows with both
        // empty prove that a key is ignored, such as 1 without Ctrl, or F2, F4 and F6 with a
        // modifier.
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<QString>("llamada");
        QTest::addColumn<QString>("pregunta");
        const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier, alt = Qt::AltModifier;
        QTest::newRow("insert") << int(Qt::Key_Insert) << 0 << "FrmOrdenesCompraA:"
                                << "";
        QTest::newRow("enter") << int(Qt::Key_Return) << 0 << "FrmOrdenesCompraC:1-A"
                               << "";
        QTest::newRow("supr") << int(Qt::Key_Delete) << 0 << "bajas"
                              << "";
        QTest::newRow("ctrl-supr") << int(Qt::Key_Delete) << ctrl << "borrar"
                                   << "";
        QTest::newRow("f2") << int(Qt::Key_F2) << 0 << ""
                            << "Número de Folio a Buscar";
        QTest::newRow("shift-f2") << int(Qt::Key_F2) << shift << ""
                                  << "";
        QTest::newRow("f3") << int(Qt::Key_F3) << 0 << ""
                            << "Número del Proveedor a Buscar";
        QTest::newRow("f4") << int(Qt::Key_F4) << 0 << ""
                            << "Referencia a Buscar";
        QTest::newRow("alt-f4") << int(Qt::Key_F4) << alt << ""
                                << "";
        QTest::newRow("f6") << int(Qt::Key_F6) << 0 << ""
                            << "Código a Buscar";
        QTest::newRow("ctrl-f6") << int(Qt::Key_F6) << ctrl << ""
                                 << "";
        QTest::newRow("f7") << int(Qt::Key_F7) << 0 << ""
                            << "Descripción a Buscar";
        QTest::newRow("ctrl-1") << int(Qt::Key_1) << ctrl << "ver:1-A"
                                << "";
        QTest::newRow("ctrl-2") << int(Qt::Key_2) << ctrl << "formato:1:1-A"
                                << "";
        QTest::newRow("uno") << int(Qt::Key_1) << 0 << ""
                             << "";
        QTest::newRow("f9") << int(Qt::Key_F9) << 0 << ""
                            << "";
    }
    void teclasLista()
    {
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        QFETCH(QString, pregunta);
        orden(1, kHoy);
        definirLista();
        instalarRegistro();
        auto v = abrirLista();
        QVERIFY(v);
        // Opening the list may have left a key in the shared record. Clearing it means that the
        // key seen in the recorded call was put there by the operation itself.
        entorno().registroActual.Orden.clear();
        ui().limpiar();
        // An empty answer is queued when a question is expected, and it ends the search without
        // loading. When none is expected nothing is queued, so the count of missing answers at the
        // end would reveal an unexpected one.
        if (!pregunta.isEmpty())
            ui().escribir(QString());
        QTest::keyClick(v->Fg1, Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
        QTEST(m_llamadas.join(QLatin1Char('|')), "llamada");
        QStringList preguntas;
        for (const InterfazGuion::Mostrado &m : ui().mostrados())
            if (m.clase == InterfazGuion::Clase::Entrada)
                preguntas << m.texto;
        QCOMPARE(preguntas.join(QLatin1Char('|')), pregunta);
        QCOMPARE(ui().faltantes(), 0);
    }

    void guardas_data()
    {
        QTest::addColumn<QString>("operacion");
        QTest::addColumn<int>("boton");
        QTest::addColumn<QString>("caso"); // boton, vacia, contrasena
        const struct
        {
            // "boton" is the button's number, counted from 1, whose permission and password line
            // rule the operation. "fila" marks the operations that need a current row, and
            // "contrasena" those whose password is asked as soon as they start. Altas is not among
            // these because its password is asked when the add window saves.
            const char *operacion;
            int boton;
            bool fila;
            bool contrasena;
        } ops[] = {
            {"altas", 1, false, false}, {"cambios", 3, true, false}, {"bajas", 2, true, true},
            {"borrar", 2, true, true},  {"copiar", 5, true, true},   {"ver", 6, true, true},
            {"diseno", 6, true, true},  {"codigo", 7, false, true},  {"descripcion", 7, false, true},
        };
        for (const auto &o : ops) {
            // Each operation gets up to three cases, named like "bajas-boton", "bajas-vacia" and
            // "bajas-contrasena", so a failure says which guard let it through.
            QTest::newRow(qPrintable(QStringLiteral("%1-boton").arg(o.operacion))) << o.operacion << o.boton << "boton";
            if (o.fila)
                QTest::newRow(qPrintable(QStringLiteral("%1-vacia").arg(o.operacion)))
                    << o.operacion << o.boton << "vacia";
            if (o.contrasena)
                QTest::newRow(qPrintable(QStringLiteral("%1-contrasena").arg(o.operacion)))
                    << o.operacion << o.boton << "contrasena";
        }
    }
    void guardas()
    {
        QFETCH(QString, operacion);
        QFETCH(int, boton);
        QFETCH(QString, caso);
        QString permisos(10, QLatin1Char('1'));
        QString seguridad;
        // Button numbers start at 1 and text positions at 0: for button 2 the permissions become
        // "1011111111".
        if (caso == QLatin1String("boton"))
            permisos[boton - 1] = QLatin1Char('0');
        if (caso == QLatin1String("contrasena")) {
            // Password lines go by position, so the buttons before the tested one need a line that
            // asks for nothing. Button 5 gets four "|0||0" lines and then its own "|1||0".
            for (int n = 1; n < boton; ++n)
                seguridad += QStringLiteral("|0||0\n");
            seguridad += QStringLiteral("|1||0\n");
        }
        // Without this order the list opens with no data rows, which is what the "vacia" cases
        // need.
        if (caso != QLatin1String("vacia"))
            orden(1, kHoy);
        definirLista(permisos, seguridad);
        instalarRegistro();
        auto v = abrirLista();
        QVERIFY(v);
        ui().limpiar();
        const QHash<QString, std::function<void()>> operaciones = {
            {"altas", [&] { v->AbrirAltas(); }},
            {"cambios", [&] { v->AbrirCambios(); }},
            {"bajas", [&] { v->DarDeBaja(); }},
            {"borrar", [&] { v->BorrarRegistro(); }},
            {"copiar", [&] { v->CopiarSeleccion(); }},
            {"ver", [&] { v->VerDocumento(1); }},
            {"diseno", [&] { v->VerDocumento(2); }},
            {"codigo", [&] { v->BuscarCodigo(); }},
            {"descripcion", [&] { v->BuscarDescripcion(); }},
        };
        // A known text, so that a copy that got past its guard would show as a changed clipboard.
        QApplication::clipboard()->setText(QStringLiteral("antes"));
        {
            RespuestasPermisos r({kEscPermisos});
            operaciones.value(operacion)();
            // One Esc is queued in every case. It must be used up when a password is due, and
            // still be there when the button or the empty list stopped the operation, which shows
            // that no password was asked.
            QCOMPARE(r.sobrantes(), caso == QLatin1String("contrasena") ? 0 : 1);
        }
        QCOMPARE(m_llamadas, QStringList{});
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("antes"));
        for (const InterfazGuion::Mostrado &m : ui().mostrados())
            QVERIFY2(m.clase != InterfazGuion::Clase::Entrada, qPrintable(m.texto));
    }

    void menuVerYDiseno()
    {
        orden(1, kHoy);
        orden(2, kHoy);
        definirLista();
        instalarRegistro();
        auto v = abrirLista();
        QVERIFY(v);
        // The cursor goes to the second order, so the expected 2-A proves that both entries act on
        // the current row and not on the first one.
        v->Fg1->fijarCelda(v->Fg1->filasFijas() + 1, 1);
        QAction *ver = v->boton(6);
        QCOMPARE(ver->text(), QStringLiteral("Ver"));
        ver->trigger();
        QVERIFY(ver->menu());
        QCOMPARE(ver->menu()->actions().constFirst()->text(), QStringLiteral("Diseño"));
        ver->menu()->actions().constFirst()->trigger();
        QCOMPARE(m_llamadas, (QStringList{"ver:2-A", "formato:1:2-A"}));
        QCOMPARE(v->boton(9)->text(), QStringLiteral("Cerrar"));
        QCOMPARE(v->boton(7)->menu()->actions().constFirst()->text(), QStringLiteral("Descripción"));
        QCOMPARE(v->boton(2)->menu()->actions().constFirst()->text(), QStringLiteral("Borrar"));
    }

    // Red and yellow after a load, a search and a sort; a folio search
    // reaches every year.
    void colores()
    {
        // One order per status in the working year, and one of series B in 2025. The last one
        // stays out of the first load, and the folio search for 1 brings it in beside 1-A.
        orden(1, kHoy);
        orden(2, kHoy, QStringLiteral("BACKORDER"));
        orden(3, kHoy, QStringLiteral("SURTIDO"));
        orden(4, kHoy, QStringLiteral("BAJA"));
        orden(1, QDate(2025, 6, 1), QStringLiteral("BACKORDER"), QStringLiteral("REF"), 7, QStringLiteral("B"));
        definirLista();
        auto v = abrirLista();
        QVERIFY(v);
        QCOMPARE(colores(*v), (QStringList{"1-A:R", "2-A:A", "3-A:-", "4-A:-"}));
        // A search loads again and paints again.
        ui().escribir(QStringLiteral("1"));
        QTest::keyClick(v->Fg1, Qt::Key_F2);
        v->Fg1->leerTodo();
        QCOMPARE(colores(*v), (QStringList{"1-A:R", "1-B:A"}));
        // An empty answer loads nothing and leaves the colours.
        ui().escribir(QString());
        QTest::keyClick(v->Fg1, Qt::Key_F3);
        QCOMPARE(colores(*v), (QStringList{"1-A:R", "1-B:A"}));
        // "*" brings back the working year, painted.
        ui().escribir(QStringLiteral("*"));
        QTest::keyClick(v->Fg1, Qt::Key_F4);
        v->Fg1->leerTodo();
        QCOMPARE(colores(*v), (QStringList{"1-A:R", "2-A:A", "3-A:-", "4-A:-"}));
        // Ctrl+Space sorts and paints.
        v->Fg1->fijarCelda(v->Fg1->filasFijas(), IndiceColumna(*v, QStringLiteral("orden")));
        QTest::keyClick(v->Fg1, Qt::Key_Space, Qt::ControlModifier); // ascending: the last sort was elsewhere
        // The second press on the same column reverses the sort, so the rows come back from 4-A to
        // 1-A with their colours moved along with them.
        QTest::keyClick(v->Fg1, Qt::Key_Space, Qt::ControlModifier);
        v->Fg1->leerTodo();
        QVERIFY(v->marca()->activa());
        QCOMPARE(colores(*v), (QStringList{"4-A:-", "3-A:-", "2-A:A", "1-A:R"}));
        // A single-row refresh keeps the row's colours.
        bd().ejecutar(QStringLiteral("update [ordenes de compra] set status = 'SURTIDO' where orden = '1-A'"));
        // After the descending sort 1-A is the last row. The cursor is put on it before the
        // refresh, and the row stays red although its stored status is now SURTIDO.
        v->Fg1->fijarCelda(v->Fg1->filas() - 1, 1);
        ActualizarFila(*v, CondicionLista{QStringLiteral("orden"), QStringLiteral("="), QStringLiteral("1-A")}, false);
        QCOMPARE(colores(*v).constLast(), QStringLiteral("1-A:R"));
    }

    void coloresSinStatus()
    {
        orden(1, kHoy);
        // The order is pending and would be red, but the query brings no status column, so the
        // marking stays inactive and the list must open without colours instead of failing.
        definirLista(QString(), QString(), QStringLiteral("select orden, folio, periodo from [ordenes de compra]"));
        auto v = abrirLista();
        QVERIFY(v);
        QVERIFY(!v->marca()->activa());
        QCOMPARE(colores(*v), QStringList{"1-A:-"});
    }

    void busquedas_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<QStringList>("esperadas");
        QTest::newRow("folio-otro-anio") << int(Qt::Key_F2) << "1" << QStringList{"1-A", "1-B"};
        // A folio search whose answer has no digits finds nothing, rather than bringing the whole
        // list.
        QTest::newRow("folio-sin-digitos") << int(Qt::Key_F2) << "abc" << QStringList{};
        QTest::newRow("proveedor") << int(Qt::Key_F3) << "8" << QStringList{"1-B"};
        QTest::newRow("referencia") << int(Qt::Key_F4) << "fac" << QStringList{"1-B", "2-A", "3-A"};
        QTest::newRow("referencia-porcentaje") << int(Qt::Key_F4) << "50%" << QStringList{"2-A"};
        // The underscore is matched as written. Taken as an SQL wildcard it would also find the
        // reference FACTURA AB1 of 1-B.
        QTest::newRow("referencia-guion-bajo") << int(Qt::Key_F4) << "A_1" << QStringList{"3-A"};
        QTest::newRow("codigo") << int(Qt::Key_F6) << "P2" << QStringList{"2-A"};
        // The code must match whole: P is the start of the stored codes P1, P2 and P3 but finds
        // none of them.
        QTest::newRow("codigo-exacto") << int(Qt::Key_F6) << "P" << QStringList{};
        QTest::newRow("descripcion") << int(Qt::Key_F7) << "martillo" << QStringList{"1-A", "1-B", "2-A"};
        // The percent sign is literal here as well. As a wildcard, "10%" would also find MARTILLO
        // 10 LB in 1-A and 1-B.
        QTest::newRow("descripcion-porcentaje") << int(Qt::Key_F7) << "10%" << QStringList{"2-A"};
        QTest::newRow("estrella") << int(Qt::Key_F7) << "*" << QStringList{"1-A", "2-A", "3-A"};
        QTest::newRow("vacia") << int(Qt::Key_F6) << "" << QStringList{"1-A", "2-A", "3-A"};
    }
    void busquedas()
    {
        QFETCH(int, tecla);
        QFETCH(QString, respuesta);
        orden(1, kHoy, QStringLiteral("POR SURTIR"), QStringLiteral("PEDIDO"));
        orden(2, kHoy, QStringLiteral("POR SURTIR"), QStringLiteral("FAC 50%"));
        orden(3, kHoy, QStringLiteral("POR SURTIR"), QStringLiteral("FAC A_1"));
        orden(1, QDate(2025, 6, 1), QStringLiteral("POR SURTIR"), QStringLiteral("FACTURA AB1"), 8,
              QStringLiteral("B"));
        bd().ejecutar(QStringLiteral("update [ordenes de compra detalles] set descripcion = 'MARTILLO 10 LB' "
                                     "where orden in ('1-A', '1-B') and item = 1"));
        // Both lines of 2-A now match the code and the description searches, yet the order is
        // expected once in the result, not once per line.
        bd().ejecutar(QStringLiteral("update [ordenes de compra detalles] set codigo = 'P2', "
                                     "descripcion = 'MARTILLO 10% DCTO' where orden = '2-A'"));
        // Leaves 2-A as the only order with P2, since the helper puts that code on the second line
        // of each one.
        bd().ejecutar(QStringLiteral("update [ordenes de compra detalles] set codigo = 'P3' where orden <> '2-A' "
                                     "and codigo = 'P2'"));
        definirLista();
        auto v = abrirLista();
        QVERIFY(v);
        QCOMPARE(claves(*v), (QStringList{"1-A", "2-A", "3-A"}));
        ui().escribir(respuesta);
        QTest::keyClick(v->Fg1, Qt::Key(tecla));
        v->Fg1->leerTodo();
        QStringList obtenidas = claves(*v);
        QTEST(obtenidas, "esperadas");
        // The answer is remembered as typed, including an empty one or the "*".
        QCOMPARE(AyudaPrograma().TextoBuscado, respuesta);
    }

    void busquedaSinColumna_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("folio") << int(Qt::Key_F2) << "No se encuentra la columna [folio]";
        QTest::newRow("proveedor") << int(Qt::Key_F3) << "No se encuentra la columna [proveedor]";
        QTest::newRow("referencia") << int(Qt::Key_F4) << "No se encuentra la columna [referencia]";
        // The searches by code and by description look in the order lines, so what they need from
        // the list is the order's key, not a column of their own.
        QTest::newRow("codigo") << int(Qt::Key_F6) << "No se encuentra la columna [orden]";
        QTest::newRow("descripcion") << int(Qt::Key_F7) << "No se encuentra la columna [orden]";
    }
    void busquedaSinColumna()
    {
        QFETCH(int, tecla);
        orden(1, kHoy);
        // This query lacks the four columns that the searches need. The sort is left empty too,
        // because the default one names [orden].
        definirLista(QString(), QString(), QStringLiteral("select serie, fecha, periodo from [ordenes de compra]"),
                     QString());
        auto v = abrirLista();
        QVERIFY(v);
        ui().limpiar();
        QTest::keyClick(v->Fg1, Qt::Key(tecla));
        // The error is the only thing shown, so the missing column is noticed before the user is
        // asked for a text to search.
        QCOMPARE(ui().mostrados().size(), 1);
        QTEST(ui().ultimo().texto, "mensaje");
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
        QCOMPARE(ui().ultimo().titulo, QStringLiteral("Veltrano"));
    }

    void imagenesParaMirar()
    {
        SOLO_IMAGENES_PARA_MIRAR();
        // The tests run on both database kinds and the pictures are meant to be looked at, so one
        // kind is enough.
        if (m_sesion->base().tipo() != TipoBase::Access)
            QSKIP("una captura por tipo basta");
        entorno().registroActual.Orden = orden(1, QDate::currentDate(), QStringLiteral("BAJA"));
        QWidget pantalla;
        pantalla.resize(1024, 768);
        FrmOrdenesCompraA a(&pantalla);
        // Sets the window type explicitly, since a widget with a parent would otherwise become
        // part of it; the dialog flag keeps it a window of its own.
        a.setWindowFlags(Qt::Dialog);
        a.Datos(1)->setText(QStringLiteral("7"));
        a.salirDeCaja(1);
        a.BuscarProducto(QStringLiteral("P1"), 1, 6);
        a.BuscarProducto(QStringLiteral("P2"), 2, 2);
        a.Datos(2)->setText(QStringLiteral("REF-9"));
        a.Datos(4)->setText(QStringLiteral("ENTREGAR EN ALMACEN 1"));
        a.CalcularTotales();
        a.show();
        // The add window has to fit a screen of 1024 x 768, the size given to its parent above.
        QVERIFY(a.width() <= 1024 && a.height() <= 768);
        QVERIFY(a.grab().save(CarpetaCapturas() + QStringLiteral("/frmordenescompraa.png")));
        FrmOrdenesCompraC c;
        c.show();
        QVERIFY(c.grab().save(CarpetaCapturas() + QStringLiteral("/frmordenescomprac-baja.png")));
    }
};

// The .moc file is included below because the class with Q_OBJECT is declared in this .cpp: the
// generated code needs the full class definition, so that include has to stay after it.
VELTRANO_PRUEBA(TstFrmOrdenesCompra)
#include "tst_frmordenescompra.moc"
