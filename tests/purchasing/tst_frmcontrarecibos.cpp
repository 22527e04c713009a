// The counter-receipt windows and the two lists of counter-receipts and
// supplier credit notes offscreen on both database kinds: the add window's
// opening, ticks, total and Enter walk, the payment-date question both ways,
// the check order through Guardar, the edit window's read-only states, saves
// from the list (the add password asked twice, a line freed by an edit); the
// lists' keys, guards, searches, captions and print hand-overs.
#include "contrareciboprueba.h"
#include "sesionprueba.h"

#include "alabrirse.h"
#include "capturas.h"
#include "registropruebas.h"
#include "relojfijo.h"
#include "respuestaspermisos.h"

#include "common/documentos/partidas.h"
#include "common/sesion/entorno.h"
#include "common/texto/texto.h"
#include "lists/ayudas/ayuda.h"
#include "lists/bajas/cajamultilinea.h"
#include "lists/definiciones/definiciones.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazguion.h"
#include "purchasing/contrarecibos/frmcontrarecibo.h"
#include "purchasing/instalarcompras.h"
#include "purchasing/listacontrarecibos/frmlistacontrarecibos.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolBar>
#include <QtTest>

#include <memory>

namespace {

// The lists and altaAbre open on this fixed day. The purchases of supplier 7 are dated 2 and 5
// March 2026, just before it, and its year matches the "2026" that init gives as the text of panel
// 5.
const QDate kHoyContraRecibos(2026, 3, 10);

// Turns the grid into one text per data row, purchase key from column 1 plus the state of the tick
// in column 8, such as "1-C:X" or "2-C:-". Row 0 holds the headings, so the walk starts at 1. Rows
// come in grid order; callers that don't test the order sort the result.
QStringList marcasCR(const FrmContraRecibo &w)
{
    QStringList r;
    for (int f = 1; f < w.Fg1->filas(); ++f)
        r << w.Fg1->texto(f, 1)
                 + (w.Fg1->marca(f, 8) == MarcaCelda::Marcada ? QStringLiteral(":X") : QStringLiteral(":-"));
    return r;
}

// Texts of column 6 in grid order. fechaDePago compares two of these lists, one from before the
// question and one from after it, so the position of a row matters here.
QStringList fechasDePagoCR(const FrmContraRecibo &w)
{
    QStringList r;
    for (int f = 1; f < w.Fg1->filas(); ++f)
        r << w.Fg1->texto(f, 6);
    return r;
}

// The supplier typed and its box left: the grid lists its purchases.
void elegirProveedorCR(FrmContraRecibo &w, const QString &proveedor)
{
    // Setting the text from code does not count as finishing the edit in Qt, so the leave step
    // that loads the purchases is run by hand right after it.
    w.Datos(1)->setText(proveedor);
    w.salirDeCaja(1);
    w.Fg1->setFocus();
}

// Toggles the tick rather than setting it: a second call on the same row unticks it. The change
// goes through a real key press, so a grid that refuses edits leaves the mark as it was, which
// estadosCambio relies on.
void marcarCR(FrmContraRecibo &w, int fila)
{
    w.Fg1->fijarCelda(fila, 8);
    QTest::keyClick(w.Fg1, Qt::Key_Space);
}

} // namespace

class TstFrmContraRecibos : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // Copy of the program-wide handler table as it was before the test changed it; cleanup puts it
    // back, because the replacements capture this object.
    Manejadores m_antes;
    // Log of what the recording handlers were asked to do, in call order, for example
    // "FrmContraRecibosC:1-A". An empty log proves that a guard stopped the operation before its
    // hand-over.
    QStringList m_llamadas;
    // Dereferences m_sesion, as ui() does, so both are valid only between init and cleanup.
    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    // Session handed to GuardarContraRecibo when a test stores a record without a window. User,
    // machine and store repeat what init puts in the shared environment, so both ways of saving
    // act as the same person.
    static Sesion sesion()
    {
        Sesion s;
        s.Usuario = QStringLiteral("COMPRAS");
        s.Equipo = QStringLiteral("CAJA1");
        s.Tienda = 1;
        return s;
    }

    // A counter-receipt of supplier 7 dated `fecha` holding the purchases.
    QString contrarecibo(const QStringList &compras, const QDate &fecha = QDate::currentDate(),
                         const QString &serie = QStringLiteral("A"))
    {
        // Goes through the real save: loads what supplier 7 still has payable, ticks the purchases
        // named and stores them. The first one saved in series A gets the key "1-A". A refused
        // save gives an empty key. The default date is the real current day, so tests that depend
        // on the period pass kHoyContraRecibos.
        const ResultadoGuardadoContraRecibo r = GuardarContraRecibo(
            bd(), sesion(),
            DatosContraReciboPrueba(fecha, MarcarCompras(CargarComprasPorPagar(bd(), 7), compras), 7, serie));
        return r.guardado ? r.clave : QString();
    }

    // Stores a list definition for the default user, which must exist before abrirLista builds the
    // window. The values are bound by position, so their order has to follow the column names; the
    // statement goes in twice, as the query and as the search text.
    void definirLista(const QString &caption, const QString &sentencia, const QString &permisos = QString(),
                      QString seguridad = QString(), const QString &orden = QString())
    {
        // Security records are parted by a carriage return in the table. Tests write them with a
        // line feed for legibility and this step converts them, which is why the argument is taken
        // by value.
        seguridad.replace(QLatin1Char('\n'), QChar(13));
        bd().ejecutar(QStringLiteral("insert into tablas (tabla, usuario, sentencia, cadena, busqueda, permisos, "
                                     "seguridad, ordenar, extender, renglon, altura, posicion) "
                                     "values (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0)"),
                      {caption, kUsuarioPredeterminado, sentencia, CadenaPredeterminada(bd(), sentencia), sentencia,
                       permisos, seguridad, orden});
    }
    void definirContraRecibos(const QString &permisos = QString(), const QString &seguridad = QString())
    {
        // The ascending order on the key makes the row order predictable, so busquedas can compare
        // key lists without sorting them.
        definirLista(QStringLiteral("ContraRecibos"),
                     QStringLiteral("select contrarecibo, serie, folio, proveedor, fecha, total, status, periodo "
                                    "from contrarecibos"),
                     permisos, seguridad, QStringLiteral("[contrarecibo] asc"));
    }
    void definirNotas(const QString &permisos = QString(), const QString &seguridad = QString())
    {
        // The table name contains a space, so the statement has to bracket it.
        definirLista(QStringLiteral("Notas Proveedor"),
                     QStringLiteral("select nota, serie, folio, proveedor, fecha, total, status, periodo "
                                    "from [notas proveedor]"),
                     permisos, seguridad, QStringLiteral("[nota] asc"));
    }

    // A supplier note with one line per purchase, invoice and code.
    void nota(const QString &clave, int proveedor, const QList<QStringList> &lineas,
              const QDate &fecha = kHoyContraRecibos)
    {
        // Inserts the note straight into its tables, without any window. Series and folio are cut
        // from the key at the dash: "2-N" gives folio 2 and series "N". The period is the year of
        // the date, which decides whether a list limited to 2026 shows it.
        InsertarFilaValida(bd(), QStringLiteral("notas proveedor"),
                           {{"nota", clave},
                            {"serie", clave.section(QLatin1Char('-'), 1)},
                            {"folio", clave.section(QLatin1Char('-'), 0, 0).toInt()},
                            {"proveedor", proveedor},
                            {"fecha", fecha},
                            {"status", QStringLiteral("ALTA")},
                            {"periodo", fecha.year()}});
        // Lines are numbered from 1 because the counter is raised before it is stored.
        int item = 0;
        for (const QStringList &l : lineas)
            InsertarFilaValida(bd(), QStringLiteral("notas proveedor detalles"),
                               {{"nota", clave},
                                {"item", ++item},
                                {"compra", l.at(0)},
                                {"factura", l.at(1)},
                                {"codigo", l.at(2)},
                                {"cantidad", 1}});
    }

    std::unique_ptr<FrmListaContraRecibos> abrirLista(bool notas = false)
    {
        // The fixed clock is a local object, so it covers the building and first load of the list
        // and ends when this function returns.
        const RelojFijo reloj(kHoyContraRecibos);
        std::unique_ptr<FrmListaContraRecibos> v;
        if (notas)
            v = std::make_unique<FrmNotasProveedor>();
        else
            v = std::make_unique<FrmContraRecibos>();
        // The spy has to exist before show(), since the rows may be counted during that very call.
        // The emptiness test below covers this case; otherwise up to ten seconds are allowed.
        QSignalSpy espia(v.get(), &VentanaLista::filasContadas);
        v->resize(1000, 600);
        v->show();
        if (espia.isEmpty() && !espia.wait(10000))
            return {};
        // Reads the remaining rows in, so that callers which walk the grid see the whole result
        // and not just a first part. If the count didn't arrive in time the function has already
        // returned null, hence the check callers make on the pointer.
        v->Fg1->leerTodo();
        return v;
    }

    QStringList claves(FrmListaContraRecibos &v)
    {
        QStringList r;
        // The key column is looked up through the list's own definition, so the same helper serves
        // [contrarecibo] and [nota] wherever the column stands in the query.
        const int c = IndiceColumna(v, v.definicion().clave);
        for (int f = v.Fg1->filasFijas(); f < v.Fg1->filas(); ++f)
            r << v.Fg1->texto(f, c);
        return r;
    }

    void instalarRegistro()
    {
        // Swaps the window, cancel, delete, report and print handlers for recorders. init has
        // already kept the previous table, so cleanup can undo this.
        QHash<QString, FabricaVentana> &w = manejadores().ventanas;
        for (const QString &nombre : {QStringLiteral("FrmContraRecibosA"), QStringLiteral("FrmContraRecibosC"),
                                      QStringLiteral("FrmNotasProveedorA"), QStringLiteral("FrmNotasProveedorC")})
            w.insert(nombre, [this, nombre](QWidget *) -> QWidget * {
                // The list announces the record through the shared current record, not through an
                // argument. Both keys are joined because a test uses just one of the lists: an
                // edit logs "FrmNotasProveedorC:1-N", while an add logs the bare name and colon
                // when the keys are empty.
                const RegistroActual &r = entorno().registroActual;
                m_llamadas << nombre + QLatin1Char(':') + r.Contrarecibo + r.Nota;
                // No window is handed back, so the test goes on without a dialog to close.
                return nullptr;
            });
        for (const QString &tipo : {QStringLiteral("CONTRARECIBOS"), QStringLiteral("NOTASPROVEEDOR")}) {
            manejadores().cancelar.insert(tipo, [this](QWidget *) {
                m_llamadas << QStringLiteral("bajas");
                return true;
            });
            manejadores().borrar.insert(tipo, [this](QWidget *) {
                m_llamadas << QStringLiteral("borrar");
                return true;
            });
        }
        // The report name is captured by value: the handler is called long after this loop
        // variable is gone.
        for (const QString &r : {QStringLiteral("PrnVerContraRecibos1"), QStringLiteral("PrnVerNotasProveedor1")})
            manejadores().reportes.insert(
                r, [this, r](const QString &clave) { m_llamadas << r + QLatin1Char(':') + clave; });
        // Format printing has a single handler that receives a document type, so the type is
        // logged too. Ctrl+2 on the note list is expected to give "formato:13:1-N".
        manejadores().imprimirFormato = [this](int tipo, const QString &clave) {
            m_llamadas << QStringLiteral("formato:%1:").arg(tipo) + clave;
            return true;
        };
    }

private Q_SLOTS:
    void init()
    {
        // Qt Test runs init before each test function and again before each data row, so no row
        // sees records or dialogs of the one before.
        m_sesion = std::make_unique<SesionPrueba>();
        // Taken before anything below touches the table; a later copy would keep the replaced
        // textoPanel in it.
        m_antes = manejadores();
        Entorno &e = entorno();
        e.sesion.PermitirGuardar = true;
        e.sesion.Tienda = 1;
        e.sesion.Usuario = QStringLiteral("COMPRAS");
        e.sesion.Equipo = QStringLiteral("CAJA1");
        e.seriesPredeterminadas.ContraRecibos = QStringLiteral("A");
        // The letters are positional grants. validarAlGuardar turns the first one to N to take
        // away the right to add.
        e.permisosUsuario.ContraRecibos = QStringLiteral("SSS");
        e.permisosUsuario.NotasProveedor = QStringLiteral("SSS");
        // Panel 5 supplies the period. With "2026" an unsearched list leaves out the record of
        // 2025 that busquedas creates.
        manejadores().textoPanel = [](int panel) { return panel == 5 ? QStringLiteral("2026") : QString(); };
        // The last searched text is shared by the whole program and would otherwise carry over
        // from one test to the next.
        AyudaPrograma().TextoBuscado.clear();
        for (int p : {7, 8})
            ProveedorPrueba(bd(), p, p == 7 ? 30 : 15);
        // Supplier 7 gets purchases of 100 and 50.25, together 150.25, the total many checks
        // expect. The last argument is the days until payment: 5 March plus 15 gives the 20 March
        // that altaAbre reads in the grid.
        CompraPorPagarPrueba(bd(), QStringLiteral("1-C"), 7, 100, QStringLiteral("POR PAGAR"), QDate(2026, 3, 2), 30);
        CompraPorPagarPrueba(bd(), QStringLiteral("2-C"), 7, 50.25, QStringLiteral("POR PAGAR"), QDate(2026, 3, 5), 15);
        CompraPorPagarPrueba(bd(), QStringLiteral("3-C"), 8, 70);
        m_llamadas.clear();
    }
    void cleanup()
    {
        // Handlers go back before the session is destroyed. Qt Test also runs cleanup after a
        // failed check, so a test that returns early leaves no recorder behind.
        manejadores() = m_antes;
        m_sesion.reset();
    }

    // ---- the add window

    void altaAbre()
    {
        // Takes folio 1 of series A, so that the window has to propose folio 2.
        contrarecibo({QStringLiteral("2-C")});
        // Overwrites the purchase key in the stored line, which releases 2-C from the
        // counter-receipt while the header and its folio stay.
        bd().ejecutar(QStringLiteral("update [contrarecibos detalles] set compra = 'BAJA'"));
        const RelojFijo reloj(kHoyContraRecibos);
        FrmContraRecibosA w;
        QCOMPARE(w.windowTitle(), QStringLiteral("ContraRecibos  ALTAS"));
        QCOMPARE(w.Serie->text(), QStringLiteral("A"));
        QCOMPARE(w.Datos(0)->text(), QStringLiteral("2"));
        QVERIFY(w.Datos(0)->isReadOnly());
        // Zero stands for "no supplier yet". In that state the grid holds just its heading row and
        // Guardar is disabled; an unknown supplier brings the window back to the same state
        // further down.
        QCOMPARE(w.Datos(1)->text(), QStringLiteral("0"));
        QCOMPARE(w.Status->text(), QStringLiteral("ALTA"));
        QCOMPARE(w.Fecha[0]->date(), kHoyContraRecibos);
        QCOMPARE(w.Fecha[1]->date(), kHoyContraRecibos);
        QCOMPARE(w.Fg1->filas(), 1);
        QCOMPARE(w.Fg1->columnas(), 9);
        QVERIFY(!w.Guardar->isEnabled());
        // Only the tick column carries the editable marker.
        for (int c = 1; c < 9; ++c)
            QCOMPARE(w.Fg1->colorFondo(0, c) == ColorMarcaEditable, c == 8);
        QCOMPARE(w.Fg1->texto(0, 6), QStringLiteral("Fecha a Pagar"));

        elegirProveedorCR(w, QStringLiteral("7"));
        QCOMPARE(w.Nombre(2)->text(), QStringLiteral("PROVEEDOR 7"));
        QVERIFY(w.Guardar->isEnabled());
        QStringList m = marcasCR(w);
        m.sort();
        // The purchase of the cancelled counter-receipt is offered again.
        QCOMPARE(m, (QStringList{"1-C:-", "2-C:-"}));
        QCOMPARE(w.Fg1->fila(), 1);
        QCOMPARE(w.Fg1->columna(), 8);
        QCOMPARE(w.Total->text(), QStringLiteral("0.00"));
        // The row is searched for by key, from row 1 in column 1, because the order of the two
        // purchases is not part of this test.
        const int fila2 = w.Fg1->buscarFila(QStringLiteral("2-C"), 1, 1);
        QCOMPARE(w.Fg1->texto(fila2, 7), QStringLiteral("50.25"));
        QCOMPARE(w.Fg1->texto(fila2, 4), QStringLiteral("05 mar 2026"));
        QCOMPARE(w.Fg1->texto(fila2, 6), QStringLiteral("20 mar 2026"));

        // Space ticks, the total follows; Enter walks down the tick column
        // and stays on the last row.
        marcarCR(w, 1);
        marcarCR(w, 2);
        QCOMPARE(w.Total->text(), QStringLiteral("150.25"));
        QCOMPARE(w.facturas(), 2);
        // A second press on a ticked row unticks it: 150.25 less 50.25 leaves 100.00 and one
        // invoice.
        marcarCR(w, fila2);
        QCOMPARE(w.Total->text(), QStringLiteral("100.00"));
        QCOMPARE(w.facturas(), 1);
        w.Fg1->fijarCelda(1, 8);
        QTest::keyClick(w.Fg1, Qt::Key_Return);
        QCOMPARE(w.Fg1->fila(), 2);
        QCOMPARE(w.Fg1->columna(), 8);
        QTest::keyClick(w.Fg1, Qt::Key_Return);
        QCOMPARE(w.Fg1->fila(), 2);
        QCOMPARE(w.Fg1->columna(), 8);
        // Outside the tick column Enter moves one column to the right in the same row, here from 3
        // to 4.
        w.Fg1->fijarCelda(1, 3);
        QTest::keyClick(w.Fg1, Qt::Key_Return);
        QCOMPARE(w.Fg1->columna(), 4);
        // Insert and Delete change no row.
        QTest::keyClick(w.Fg1, Qt::Key_Delete);
        QTest::keyClick(w.Fg1, Qt::Key_Insert);
        // Three rows are the heading plus the two purchases of supplier 7.
        QCOMPARE(w.Fg1->filas(), 3);

        // Leaving the supplier box again drops the ticks.
        w.salirDeCaja(1);
        // Leaving the box reloads the purchases even though the supplier is the same, so marks
        // made before are lost and the total must return to zero with them.
        QCOMPARE(w.Total->text(), QStringLiteral("0.00"));
        QVERIFY(!marcasCR(w).join(QString()).contains(QLatin1String(":X")));
        // Another supplier, another list; an unknown one, none.
        elegirProveedorCR(w, QStringLiteral("8"));
        QCOMPARE(marcasCR(w), QStringList{"3-C:-"});
        elegirProveedorCR(w, QStringLiteral("99"));
        QCOMPARE(w.Datos(1)->text(), QStringLiteral("0"));
        QCOMPARE(w.Fg1->filas(), 1);
        QVERIFY(!w.Guardar->isEnabled());
        QCOMPARE(ui().faltantes(), 0);
    }

    void fechaDePago_data()
    {
        // The answer travels as an int and is cast back to Respuesta in the test. No and Cancelar
        // have the same expected effect: the dates stay as they were.
        QTest::addColumn<bool>("alta");
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<bool>("aplicada");
        QTest::newRow("alta-si") << true << int(Respuesta::Si) << true;
        QTest::newRow("alta-no") << true << int(Respuesta::No) << false;
        QTest::newRow("alta-cancelar") << true << int(Respuesta::Cancelar) << false;
        QTest::newRow("cambio-si") << false << int(Respuesta::Si) << true;
        QTest::newRow("cambio-no") << false << int(Respuesta::No) << false;
    }
    void fechaDePago()
    {
        QFETCH(bool, alta);
        QFETCH(int, respuesta);
        QFETCH(bool, aplicada);
        // Must be set before the edit window is built, since that window takes its record from
        // here. It also uses up both purchases of supplier 7.
        entorno().registroActual.Contrarecibo = contrarecibo({QStringLiteral("1-C"), QStringLiteral("2-C")});
        // With 1-C and 2-C taken, the add window would have nothing to list, so a third payable
        // purchase gives it a row whose date can change.
        if (alta)
            CompraPorPagarPrueba(bd(), QStringLiteral("4-C"), 7, 10, QStringLiteral("POR PAGAR"), QDate(2026, 3, 1), 0);
        std::unique_ptr<FrmContraRecibo> w;
        if (alta)
            w = std::make_unique<FrmContraRecibosA>();
        else
            w = std::make_unique<FrmContraRecibosC>();
        if (alta)
            elegirProveedorCR(*w, QStringLiteral("7"));
        const QStringList antes = fechasDePagoCR(*w);
        QVERIFY(!antes.isEmpty());
        w->Fecha[1]->setDate(QDate(2026, 4, 15));
        // Drops whatever the setup and the date change may have shown, so the text list below
        // holds just the question of AplicarFechaDePago.
        ui().limpiar();
        ui().responder(Respuesta(respuesta));
        w->AplicarFechaDePago();
        QCOMPARE(ui().textos(), QStringList{alta ? QStringLiteral("Aplicar esta fecha de pago a facturas")
                                                 : QStringLiteral("Aplicar esta fecha de pago a los proveedores")});
        QCOMPARE(ui().ultimo().icono, Icono::Pregunta);
        QCOMPARE(ui().ultimo().botones, Botones::SiNoCancelar);
        // On Si the new date goes to every row, ticked or not: in the add case nothing has been
        // ticked. On the other answers the grid must equal the list taken before.
        QCOMPARE(fechasDePagoCR(*w), aplicada ? QStringList(antes.size(), QStringLiteral("15 abr 2026")) : antes);
        // What the save stores follows the grid.
        for (const LineaContraRecibo &l : w->LeerDatos().Lineas)
            QCOMPARE(l.FechaAPagar == QDate(2026, 4, 15), aplicada);
    }

    // The checks through Guardar, in their order; nothing stored.
    void validarAlGuardar_data()
    {
        // The case text names what is withheld: "marcas" leaves the rows unticked, "obs" leaves
        // the observation empty, "derecho" removes the right to add. Combining two shows which
        // check comes first: "marcas+obs" expects the tick message alone.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QStringList>("mensajes");
        QTest::newRow("sin-marcas") << "marcas+obs"
                                    << QStringList{"Se requiere la entrada de al menos un ContraRecibo"};
        QTest::newRow("sin-observacion") << "obs" << QStringList{"Se requiere la entrada de una observación"};
        QTest::newRow("sin-derecho") << "derecho+marcas"
                                     << QStringList{"No tiene permiso para realizar esta operación"};
    }
    void validarAlGuardar()
    {
        QFETCH(QString, caso);
        if (caso.contains(QLatin1String("derecho")))
            entorno().permisosUsuario.ContraRecibos = QStringLiteral("NSS");
        FrmContraRecibosA w;
        w.show();
        // Qt reports a focus widget only for an active window, and the last check here depends on
        // it.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        elegirProveedorCR(w, QStringLiteral("7"));
        if (!caso.contains(QLatin1String("marcas")))
            marcarCR(w, 1);
        if (!caso.contains(QLatin1String("obs")))
            w.Notas(2)->fijarTexto(QStringLiteral("REVISION"));
        ui().limpiar();
        w.Guardar->click();
        const QStringList textos = ui().textos();
        // A single message shows that the save stops at the first refusal and does not go on to
        // complain about the missing tick.
        if (caso.contains(QLatin1String("derecho")))
            QCOMPARE(textos.size(), 1);
        else
            QTEST(textos, "mensajes");
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from contrarecibos")).toInt(), 0);
        // A refused save keeps the window open, so what was typed can be corrected.
        QVERIFY(w.isVisible());
        // The comparison is exact on purpose: in "marcas+obs" the save stops at the ticks and does
        // not reach the observation box.
        if (caso == QLatin1String("obs"))
            QCOMPARE(QApplication::focusWidget(), w.Notas(2));
        ui().limpiar();
    }

    // ---- the edit window

    void estadosCambio_data()
    {
        // The expected states are independent of each other. Without permission to save, the
        // button is hidden yet still enabled, and ticks are locked; a cancelled record shows the
        // button disabled, shows the reason, and its ticks still move.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<bool>("guardarVisible");
        QTest::addColumn<bool>("guardarHabilitado");
        QTest::addColumn<bool>("motivoVisible");
        QTest::addColumn<bool>("editable");
        QTest::newRow("alta") << "" << true << true << false << true;
        QTest::newRow("solo-consulta") << "consulta" << false << true << false << false;
        QTest::newRow("baja") << "baja" << true << false << true << true;
        QTest::newRow("inexistente") << "inexistente" << true << false << false << true;
    }
    void estadosCambio()
    {
        QFETCH(QString, caso);
        const QString clave = contrarecibo({QStringLiteral("1-C"), QStringLiteral("2-C")});
        // "9-Z" is a key that no test saves, so the edit window opens on a record it cannot find.
        entorno().registroActual.Contrarecibo = caso == QLatin1String("inexistente") ? QStringLiteral("9-Z") : clave;
        if (caso == QLatin1String("baja"))
            bd().ejecutar(QStringLiteral("update contrarecibos set status = 'BAJA', [motivo de baja] = ?"),
                          {QStringLiteral("ERROR, 01/MAR/2026, ADMIN")});
        // Set after the record is stored and before the window is built, which is when the window
        // has to find it.
        entorno().sesion.PermitirGuardar = caso != QLatin1String("consulta");
        FrmContraRecibosC w;
        // isVisible() is false for any child of a window not yet shown, so the visibility checks
        // need this call first.
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("ContraRecibos  CAMBIOS"));
        QTEST(w.Guardar->isVisible(), "guardarVisible");
        QTEST(w.Guardar->isEnabled(), "guardarHabilitado");
        QTEST(w.Notas(3)->isVisible(), "motivoVisible");
        QVERIFY(w.Datos(1)->isReadOnly());
        // A record that isn't found leaves the boxes at zero and the grid with its heading alone;
        // there is no row to tick, so the case ends here.
        if (caso == QLatin1String("inexistente")) {
            QCOMPARE(w.Datos(0)->text(), QStringLiteral("0"));
            QCOMPARE(w.Datos(1)->text(), QStringLiteral("0"));
            QCOMPARE(w.Nombre(2)->text(), QStringLiteral("F1"));
            QCOMPARE(w.Fg1->filas(), 1);
            return;
        }
        QCOMPARE(w.Datos(0)->text(), QStringLiteral("1"));
        QCOMPARE(w.Nombre(2)->text(), QStringLiteral("PROVEEDOR 7"));
        QCOMPARE(w.Status->text(), caso == QLatin1String("baja") ? QStringLiteral("BAJA") : QStringLiteral("ALTA"));
        QCOMPARE(w.Total->text(), QStringLiteral("150.25"));
        QStringList m = marcasCR(w);
        m.sort();
        // The lines of a stored counter-receipt load already ticked, which is why one press of
        // Space below is expected to untick.
        QCOMPARE(m, (QStringList{"1-C:X", "2-C:X"}));
        // A tick changes only where the window may store.
        w.Fg1->setFocus();
        marcarCR(w, 1);
        QTEST(w.Fg1->marca(1, 8) == MarcaCelda::Desmarcada, "editable");
        // Typing keeps the state.
        w.Notas(2)->fijarTexto(QStringLiteral("OTRA"));
        // Recomputes the button after the text change; the result must match the opening state, so
        // typing cannot enable Guardar on a cancelled record.
        w.actualizarGuardar();
        QTEST(w.Guardar->isEnabled(), "guardarHabilitado");
        if (caso == QLatin1String("baja"))
            QCOMPARE(w.Notas(3)->texto(), QStringLiteral("ERROR, 01/MAR/2026, ADMIN"));
    }

    // ---- from the list

    // The add password is asked when the add window opens and again when it
    // saves; the saved row is appended. The edit unticks a line: its purchase
    // is offered again and the row is refreshed.
    void guardarDesdeLista()
    {
        // The first security record belongs to button 1, Altas, and its 1 asks for the password.
        // Cambios has no record here, so the edit further down runs without a prompt.
        definirContraRecibos(QString(), QStringLiteral("|1||0\n"));
        entorno().sesion.Contrasena = QStringLiteral("SECRETO");
        // Registers the real purchase windows, because this test follows the whole way from the
        // list to the database and back.
        InstalarCompras();
        auto lista = abrirLista();
        QVERIFY(lista);
        QCOMPARE(claves(*lista), QStringList{});
        RespuestasPermisos r({QStringLiteral("SECRETO"), QStringLiteral("SECRETO")});
        {
            // The watcher has to be in place before AbrirAltas, since the window is worked while
            // that call is still running.
            AlAbrirse<FrmContraRecibo> alta([&](FrmContraRecibo &w) {
                QCOMPARE(w.windowTitle(), QStringLiteral("ContraRecibos  ALTAS"));
                elegirProveedorCR(w, QStringLiteral("7"));
                marcarCR(w, 1);
                marcarCR(w, 2);
                w.Notas(2)->fijarTexto(QStringLiteral("DOS FACTURAS"));
                w.Guardar->click();
                // If the save was refused the window is still open. Closing it lets AbrirAltas
                // return, so the test fails on a check below and does not hang.
                if (w.isVisible())
                    w.reject();
            });
            lista->AbrirAltas();
            QCOMPARE(alta.abiertos, 1);
        }
        // Both prepared answers were used: one on opening, one on saving.
        QCOMPARE(r.sobrantes(), 0);
        QCOMPARE(ui().textos(), QStringList());
        // The save leaves its key in the shared current record, and the list shows the same key as
        // its new row.
        QCOMPARE(entorno().registroActual.Contrarecibo, QStringLiteral("1-A"));
        QCOMPARE(claves(*lista), QStringList{"1-A"});
        QCOMPARE(LineasContraRecibo(bd(), QStringLiteral("1-A")), (QStringList{"1-C|100", "2-C|50.25"}));
        QCOMPARE(ComprasCandidatas(bd(), 7), QStringList{});

        // The column is found by name and its text converted to a number, so neither the column
        // order nor the number format affects the check.
        const int total = IndiceColumna(*lista, QStringLiteral("total"));
        QCOMPARE(ValorNumerico(lista->Fg1->texto(lista->Fg1->filasFijas(), total)), 150.25);
        {
            AlAbrirse<FrmContraRecibo> cambio([&](FrmContraRecibo &w) {
                QCOMPARE(w.windowTitle(), QStringLiteral("ContraRecibos  CAMBIOS"));
                const int f = w.Fg1->buscarFila(QStringLiteral("2-C"), 1, 1);
                // 2-C comes ticked from the database, so this press releases it.
                marcarCR(w, f);
                w.Guardar->click();
                if (w.isVisible())
                    w.reject();
            });
            // The edit works on the current row, so the first data row is selected before it is
            // opened.
            lista->Fg1->fijarCelda(lista->Fg1->filasFijas(), 1);
            lista->AbrirCambios();
            QCOMPARE(cambio.abiertos, 1);
        }
        QCOMPARE(ui().textos(), QStringList());
        QCOMPARE(LineasContraRecibo(bd(), QStringLiteral("1-A")), QStringList{"1-C|100"});
        QCOMPARE(ComprasCandidatas(bd(), 7), QStringList{"2-C"});
        // The row shows 150.25 less 50.25 without the list being reopened.
        QCOMPARE(ValorNumerico(lista->Fg1->texto(lista->Fg1->filasFijas(), total)), 100.0);
    }

    // ---- the lists

    void captionsYBotones_data()
    {
        // The columns hold what differs between the two lists: the caption, the second search in
        // the menu of button 7 and the text of the closing button. The checks written out in the
        // test apply to both.
        QTest::addColumn<bool>("notas");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("segunda");
        QTest::addColumn<QString>("cerrar");
        QTest::newRow("contrarecibos") << false << "ContraRecibos"
                                       << "Factura/Remisión"
                                       << "Cerrar";
        QTest::newRow("notas") << true << "Notas Proveedor"
                               << "Código"
                               << "Salir";
    }
    void captionsYBotones()
    {
        QFETCH(bool, notas);
        if (notas)
            definirNotas();
        else
            definirContraRecibos();
        auto v = abrirLista(notas);
        QVERIFY(v);
        QTEST(v->windowTitle(), "caption");
        QCOMPARE(v->boton(1)->text(), QStringLiteral("Altas"));
        QCOMPARE(v->boton(2)->menu()->actions().constFirst()->text(), QStringLiteral("Borrar"));
        QCOMPARE(v->boton(3)->text(), QStringLiteral("Cambios"));
        QCOMPARE(v->boton(5)->text(), QStringLiteral("Copiar"));
        QCOMPARE(v->boton(6)->menu()->actions().constFirst()->text(), QStringLiteral("Diseño"));
        QCOMPARE(v->boton(7)->text(), QStringLiteral("Compra"));
        QCOMPARE(v->boton(7)->toolTip(), QStringLiteral("F6, F7"));
        QTEST(v->boton(7)->menu()->actions().constFirst()->text(), "segunda");
        QTEST(v->boton(9)->text(), "cerrar");
    }

    void teclasLista_data()
    {
        // Each key is tried on both lists. "llamada" is the expected handler log and "pregunta"
        // the expected input prompt; rows with both empty are keys that must neither hand over nor
        // ask, such as Shift+F6 or a plain 1 without Ctrl.
        QTest::addColumn<bool>("notas");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<QString>("llamada");
        QTest::addColumn<QString>("pregunta");
        const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
        for (bool notas : {false, true}) {
            const QString k = notas ? QStringLiteral("1-N") : QStringLiteral("1-A");
            const QString pre = notas ? QStringLiteral("notas-") : QStringLiteral("contrarecibos-");
            auto fila = [&](const char *n) -> QTestData & { return QTest::newRow(qPrintable(pre + QLatin1String(n))); };
            const QString altas = notas ? QStringLiteral("FrmNotasProveedorA:") : QStringLiteral("FrmContraRecibosA:");
            const QString cambios = (notas ? QStringLiteral("FrmNotasProveedorC:")
                                           : QStringLiteral("FrmContraRecibosC:"))
                                    + k;
            const QString ver = (notas ? QStringLiteral("PrnVerNotasProveedor1:")
                                       : QStringLiteral("PrnVerContraRecibos1:"))
                                + k;
            fila("insert") << notas << int(Qt::Key_Insert) << 0 << altas << "";
            fila("enter") << notas << int(Qt::Key_Return) << 0 << cambios << "";
            fila("supr") << notas << int(Qt::Key_Delete) << 0 << "bajas"
                         << "";
            fila("ctrl-supr") << notas << int(Qt::Key_Delete) << ctrl << "borrar"
                              << "";
            fila("f2") << notas << int(Qt::Key_F2) << 0 << ""
                       << "Número de Folio a Buscar";
            fila("f3") << notas << int(Qt::Key_F3) << 0 << ""
                       << "Número del Proveedor a Buscar";
            fila("f4") << notas << int(Qt::Key_F4) << 0 << ""
                       << "";
            fila("f6") << notas << int(Qt::Key_F6) << 0 << ""
                       << "Compra a Buscar";
            fila("shift-f6") << notas << int(Qt::Key_F6) << shift << ""
                             << "";
            fila("f7") << notas << int(Qt::Key_F7) << 0 << ""
                       << (notas ? "Código a Buscar" : "Factura/Remisión a Buscar");
            fila("ctrl-1") << notas << int(Qt::Key_1) << ctrl << ver << "";
            // The second view differs by list: notes go to the format printer, while
            // counter-receipts repeat the report of Ctrl+1.
            fila("ctrl-2") << notas << int(Qt::Key_2) << ctrl << (notas ? QStringLiteral("formato:13:") + k : ver)
                           << "";
            fila("uno") << notas << int(Qt::Key_1) << 0 << ""
                        << "";
        }
    }
    void teclasLista()
    {
        QFETCH(bool, notas);
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        QFETCH(QString, pregunta);
        // One record is enough: it is the row that Enter, Delete and the print keys act on.
        if (notas) {
            nota(QStringLiteral("1-N"), 7, {{"1-C", "F-1", "P1"}});
            definirNotas();
        } else {
            contrarecibo({QStringLiteral("1-C")}, kHoyContraRecibos);
            definirContraRecibos();
        }
        instalarRegistro();
        auto v = abrirLista(notas);
        QVERIFY(v);
        // Cleared after the setup, so a key in the log can only have been put there by the key
        // press under test.
        entorno().registroActual.Contrarecibo.clear();
        entorno().registroActual.Nota.clear();
        ui().limpiar();
        // An empty answer is queued where a prompt is expected, because the prompt opens inside
        // keyClick and must find it ready.
        if (!pregunta.isEmpty())
            ui().escribir(QString());
        QTest::keyClick(v->Fg1, Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
        QTEST(m_llamadas.join(QLatin1Char('|')), "llamada");
        // Collects input prompts alone; other messages that a key may bring up are not compared
        // here.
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
            // "boton" is the toolbar button whose permission and security record govern the
            // operation, so two operations can share one: bajas and borrar both use 2. "fila"
            // marks those that need a current row and so get an empty-list case.
            const char *operacion;
            int boton;
            bool fila;
        } ops[] = {
            {"altas", 1, false}, {"cambios", 3, true}, {"bajas", 2, true},   {"borrar", 2, true},   {"copiar", 5, true},
            {"ver", 6, true},    {"diseno", 6, true},  {"compra", 7, false}, {"factura", 7, false},
        };
        for (const auto &o : ops) {
            QTest::newRow(qPrintable(QStringLiteral("%1-boton").arg(o.operacion))) << o.operacion << o.boton << "boton";
            if (o.fila)
                QTest::newRow(qPrintable(QStringLiteral("%1-vacia").arg(o.operacion)))
                    << o.operacion << o.boton << "vacia";
            // Button 3 gets no password case. In all that makes 9 rows for a disabled button, 6
            // for an empty list and 8 for the password, 23 together.
            if (o.boton != 3)
                QTest::newRow(qPrintable(QStringLiteral("%1-contrasena").arg(o.operacion)))
                    << o.operacion << o.boton << "contrasena";
        }
    }
    void guardas()
    {
        QFETCH(QString, operacion);
        QFETCH(int, boton);
        QFETCH(QString, caso);
        // One flag per button, counted from 1 in the data and from 0 in the text. Withdrawing
        // button 7 gives "1111110111".
        QString permisos(10, QLatin1Char('1'));
        QString seguridad;
        if (caso == QLatin1String("boton"))
            permisos[boton - 1] = QLatin1Char('0');
        if (caso == QLatin1String("contrasena")) {
            // Security records are positional too, so the buttons before the tested one need a
            // record that asks for nothing. For button 3 or higher the filler repeats: button 5
            // takes four of them before its own.
            for (int n = 1; n < boton; ++n)
                seguridad += QStringLiteral("|0||0\n");
            seguridad += QStringLiteral("|1||0\n");
        }
        if (caso != QLatin1String("vacia"))
            contrarecibo({QStringLiteral("1-C")}, kHoyContraRecibos);
        definirContraRecibos(permisos, seguridad);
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
            {"compra", [&] { v->BuscarCompra(); }},
            {"factura", [&] { v->BuscarFacturaRemision(); }},
        };
        // A known text in the clipboard shows whether CopiarSeleccion was really stopped, as
        // copying would replace it.
        QApplication::clipboard()->setText(QStringLiteral("antes"));
        {
            RespuestasPermisos r({kEscPermisos});
            operaciones.value(operacion)();
            // One Escape is prepared for the password prompt. It is used up in the password case;
            // in the other two the operation stops before asking, so it must be left over.
            QCOMPARE(r.sobrantes(), caso == QLatin1String("contrasena") ? 0 : 1);
        }
        QCOMPARE(m_llamadas, QStringList{});
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("antes"));
        // Messages are allowed, but no input prompt: a guarded search must stop before it asks
        // what to look for.
        for (const InterfazGuion::Mostrado &m : ui().mostrados())
            QVERIFY2(m.clase != InterfazGuion::Clase::Entrada, qPrintable(m.texto));
    }

    void busquedas_data()
    {
        QTest::addColumn<bool>("notas");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<QStringList>("esperadas");
        // The expected keys show the reach of each search. F2 and F3 go beyond the period and find
        // 1-B of 2025, while F6 and F7 stay within 2026, where "*" and an empty answer bring back
        // 1-A and 2-A.
        QTest::newRow("cr-folio-otro-anio") << false << int(Qt::Key_F2) << "1" << QStringList{"1-A", "1-B"};
        QTest::newRow("cr-proveedor") << false << int(Qt::Key_F3) << "8" << QStringList{"1-B"};
        QTest::newRow("cr-compra") << false << int(Qt::Key_F6) << "2-" << QStringList{"2-A"};
        // The underscore is taken literally. As an SQL wildcard, "_-C" would match both 1-C and
        // 2-C.
        QTest::newRow("cr-compra-guion-bajo") << false << int(Qt::Key_F6) << "_-C" << QStringList{};
        // Letter case is ignored: the stored invoice is "FAC 50%".
        QTest::newRow("cr-factura") << false << int(Qt::Key_F7) << "fac 50%" << QStringList{"1-A"};
        QTest::newRow("cr-remision") << false << int(Qt::Key_F7) << "rem-9" << QStringList{"2-A"};
        QTest::newRow("cr-estrella") << false << int(Qt::Key_F7) << "*" << QStringList{"1-A", "2-A"};
        QTest::newRow("cr-vacia") << false << int(Qt::Key_F6) << "" << QStringList{"1-A", "2-A"};
        // The purchase matches by a part of its key, since "7-C" is found in 17-C and 27-C. On
        // notes the same key also searches the invoice, as the next row shows.
        QTest::newRow("nota-compra") << true << int(Qt::Key_F6) << "7-C" << QStringList{"1-N", "2-N"};
        QTest::newRow("nota-factura") << true << int(Qt::Key_F6) << "a_1" << QStringList{"2-N"};
        QTest::newRow("nota-codigo") << true << int(Qt::Key_F7) << "P2" << QStringList{"2-N"};
        // A code has to match whole: "P" finds neither P1 nor P2.
        QTest::newRow("nota-codigo-exacto") << true << int(Qt::Key_F7) << "P" << QStringList{};
    }
    void busquedas()
    {
        QFETCH(bool, notas);
        QFETCH(int, tecla);
        QFETCH(QString, respuesta);
        if (notas) {
            nota(QStringLiteral("1-N"), 7, {{"17-C", "F-1", "P1"}});
            // A second line lets the search match one line of a note and still list that note
            // once.
            nota(QStringLiteral("2-N"), 7, {{"27-C", "FAC A_1", "P2"}, {"3-C", "X", "P1"}});
            definirNotas();
        } else {
            bd().ejecutar(QStringLiteral("update compras set factura = 'FAC 50%' where compra = '1-C'"));
            bd().ejecutar(QStringLiteral("update compras set remision = 'REM-9' where compra = '2-C'"));
            // Folios count by series: these two become 1-A and 2-A, and the one stored in series B
            // becomes 1-B, so F2 has two records with folio 1 to find.
            contrarecibo({QStringLiteral("1-C")}, kHoyContraRecibos);
            contrarecibo({QStringLiteral("2-C")}, kHoyContraRecibos);
            // Supplier 8's, of another year and series.
            GuardarContraRecibo(
                bd(), sesion(),
                DatosContraReciboPrueba(QDate(2025, 6, 1),
                                        MarcarCompras(CargarComprasPorPagar(bd(), 8), {QStringLiteral("3-C")}), 8,
                                        QStringLiteral("B")));
            definirContraRecibos();
        }
        auto v = abrirLista(notas);
        QVERIFY(v);
        // Queued before the key press, because the prompt opens and closes within it.
        ui().escribir(respuesta);
        QTest::keyClick(v->Fg1, Qt::Key(tecla));
        v->Fg1->leerTodo();
        QTEST(claves(*v), "esperadas");
        // The text is kept in the shared help object whatever the search finds, even when the
        // answer was empty.
        QCOMPARE(AyudaPrograma().TextoBuscado, respuesta);
    }

    void busquedaSinColumna_data()
    {
        QTest::addColumn<bool>("notas");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("cr-compra") << false << int(Qt::Key_F6) << "No se encuentra la columna [contrarecibo]";
        QTest::newRow("cr-factura") << false << int(Qt::Key_F7) << "No se encuentra la columna [contrarecibo]";
        QTest::newRow("nota-compra") << true << int(Qt::Key_F6) << "No se encuentra la columna [nota]";
        QTest::newRow("nota-codigo") << true << int(Qt::Key_F7) << "No se encuentra la columna [nota]";
    }
    void busquedaSinColumna()
    {
        QFETCH(bool, notas);
        QFETCH(int, tecla);
        // The query leaves out the key column, which both searches need to pick their rows. They
        // must stop with an error that names it.
        definirLista(notas ? QStringLiteral("Notas Proveedor") : QStringLiteral("ContraRecibos"),
                     notas ? QStringLiteral("select serie, fecha, periodo from [notas proveedor]")
                           : QStringLiteral("select serie, fecha, periodo from contrarecibos"));
        auto v = abrirLista(notas);
        QVERIFY(v);
        ui().limpiar();
        QTest::keyClick(v->Fg1, Qt::Key(tecla));
        // A single dialog means the error comes up in place of the prompt; no answer was queued
        // for one.
        QCOMPARE(ui().mostrados().size(), 1);
        QTEST(ui().ultimo().texto, "mensaje");
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
    }

    void imagenesParaMirar()
    {
        SOLO_IMAGENES_PARA_MIRAR();
        // The pictures are taken on one database kind, as the windows look alike on both.
        if (m_sesion->base().tipo() != TipoBase::Access)
            QSKIP("una captura por tipo basta");
        // A parent of 1024 by 768 plays the small screen that the add window has to fit, which the
        // size check below confirms.
        QWidget pantalla;
        pantalla.resize(1024, 768);
        FrmContraRecibosA a(&pantalla);
        a.setWindowFlags(Qt::Dialog);
        a.show();
        elegirProveedorCR(a, QStringLiteral("7"));
        marcarCR(a, 1);
        a.Notas(2)->fijarTexto(QStringLiteral("REVISION DE FACTURAS DE MARZO"));
        QVERIFY(a.width() <= 1024 && a.height() <= 768);
        QVERIFY(a.grab().save(CarpetaCapturas() + QStringLiteral("/frmcontrarecibosa.png")));
        // The tick on the add window was not saved, so this stores a separate record. It is
        // cancelled with a reason before the edit window is built, so that the picture includes
        // the reason box.
        entorno().registroActual.Contrarecibo = contrarecibo({QStringLiteral("2-C")});
        bd().ejecutar(QStringLiteral("update contrarecibos set status = 'BAJA', [motivo de baja] = ?"),
                      {QStringLiteral("FACTURA DUPLICADA, 10/mar/2026, ADMIN")});
        FrmContraRecibosC c;
        c.show();
        QVERIFY(c.grab().save(CarpetaCapturas() + QStringLiteral("/frmcontrarecibosc-baja.png")));
    }
};

// The test class is declared in a .cpp with Q_OBJECT, so the generated .moc has to be included
// here, after the class definition it refers to.
VELTRANO_PRUEBA(TstFrmContraRecibos)
#include "tst_frmcontrarecibos.moc"
