// The tender windows and their rules on both database kinds, offscreen with
// the scripted ui: the add window's folio and its saves (no lines, repeated
// codes, gaps, series B, a date in another year), the edit window's states
// (a product gone from the catalog kept, a cancelled tender with its reason,
// a tender deleted or cancelled since loading refused), Delete in each
// window, the bid window's supplier password, prices, totals and save, and
// two add windows on one folio.
#include "licitacionprueba.h"
#include "sesionprueba.h"

#include "alabrirse.h"
#include "registropruebas.h"
#include "relojfijo.h"
#include "respuestaspermisos.h"

#include "common/documentos/partidas.h"
#include "common/sesion/entorno.h"
#include "lists/bajas/cajamultilinea.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazguion.h"
#include "purchasing/instalarcompras.h"
#include "purchasing/licitaciones/frmlicitacion.h"
#include "purchasing/licitaciones/frmlicitacionesp.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>
#include <thread>

// Drives the add, edit and bid windows through their public widgets and checks three results: what
// the window shows, what the database stores and which messages the scripted ui recorded. Each
// test gets its own session from init and loses it in cleanup, so a key such as 1-A can be used
// again in the next one. The windows take their input from the shared entorno(): the add window
// reads the default series, the edit and bid windows the key in registroActual.Licitacion. Those
// values must therefore be set before a window is constructed. Edits go through teclear and
// teclearPrecio, and a click on Guardar then ends in an accepted dialog or a refusal.
class TstLicitaciones : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // Like ui(), it dereferences m_sesion, which holds a session only between init and cleanup.
    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    static void escribirLinea(Rejilla &g, int fila, const QString &codigo, const QString &cantidad)
    {
        g.fijarCelda(fila, 1);
        g.fijarTexto(fila, 1, codigo);
        g.fijarTexto(fila, 4, cantidad);
    }

    // A cell typed as the user types it: the text, then the after-edit step.
    static void teclear(FrmLicitacion &v, int fila, int columna, const QString &texto)
    {
        // The cell is made current before its text is written, since the user can only edit the
        // cell he stands on.
        v.Fg1->fijarCelda(fila, columna);
        v.Fg1->fijarTexto(fila, columna, texto);
        // The catalog lookup and the number clean-up that despuesDeEditar checks belong to this
        // step; a test that left it out would save the raw text.
        v.terminarEdicion(fila, columna);
    }

    // The same three steps for the bid window, where the after-edit step rounds the price and
    // works out the row's total.
    static void teclearPrecio(FrmLicitacionesP &v, int fila, int columna, const QString &texto)
    {
        v.Fg1->fijarCelda(fila, columna);
        v.Fg1->fijarTexto(fila, columna, texto);
        v.terminarEdicion(fila, columna);
    }

    // Reads the stored status and not the window's label, so a test can tell what was saved. The
    // key is the whole folio and series, such as 3-A.
    QString status(const QString &clave)
    {
        return ValorDe(bd(), QStringLiteral("select status from licitaciones where licitacion = ?"), {clave})
            .toString();
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and, in a data-driven one, before each row, so
    // no row sees the tenders of another.
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        // The environment is shared and outlives a window. It is filled again here because
        // apertura and guardadoAlta change the default series.
        Entorno &e = entorno();
        // User and workstation are stored with a new tender; guardadoAlta expects these same two
        // values back.
        e.sesion.Usuario = QStringLiteral("COMPRAS");
        e.sesion.Equipo = QStringLiteral("CAJA1");
        e.seriesPredeterminadas.Licitaciones = QStringLiteral("A");
        for (const char *c : {"P1", "P2", "P3"})
            ProductoLicitacionPrueba(bd(), QString::fromLatin1(c));
        // Three suppliers for three password cases: 7 has one in mixed case, 8 is created without
        // one and accepts an empty answer, 9 has one in capitals to prove that case matters.
        ProveedorLicitacionPrueba(bd(), 7, QStringLiteral("Siete7"));
        ProveedorLicitacionPrueba(bd(), 8);
        ProveedorLicitacionPrueba(bd(), 9, QStringLiteral("NUEVE"));
    }
    // Qt Test calls this after a failed test too. The windows are locals of the test functions, so
    // they are gone before their session is.
    void cleanup() { m_sesion.reset(); }

    void registradas()
    {
        // The factories must be installed before the lookup below, which would otherwise find
        // none.
        InstalarCompras();
        for (const char *nombre : {"FrmLicitaciones", "FrmLicitacionesA", "FrmLicitacionesC", "FrmLicitacionesP"}) {
            const FabricaVentana f = manejadores().ventanas.value(QString::fromLatin1(nombre));
            // A name that is not registered yields an empty factory, and calling it would throw;
            // the check stops the test first.
            QVERIFY(f);
            // Built without a parent, so the unique_ptr is the sole owner of the window.
            std::unique_ptr<QWidget> v(f(nullptr));
            QCOMPARE(v->objectName(), QString::fromLatin1(nombre));
        }
    }

    // ---- the add window

    void apertura()
    {
        // The proposed folio is the highest of its own series plus one: 11 in series A gives 12,
        // and 4 in series B gives 5 further down. A count shared by both series would give 12
        // twice.
        LicitacionPrueba(bd(), 11, {});
        LicitacionPrueba(bd(), 4, {}, QStringLiteral("B"));
        // The clock is fixed before the window is built because the window takes its date on
        // opening.
        const RelojFijo reloj(QDate(2026, 7, 15));
        FrmLicitacionesA v;
        QCOMPARE(v.windowTitle(), QStringLiteral("Licitaciones  ALTAS"));
        QCOMPARE(v.Serie->text(), QStringLiteral("A"));
        QCOMPARE(v.Status->text(), QStringLiteral("ALTA"));
        QCOMPARE(v.Datos(0)->text(), QStringLiteral("12"));
        QVERIFY(v.Datos(0)->isReadOnly());
        QCOMPARE(v.Fecha->date(), QDate(2026, 7, 15));
        // The 100 rows include the heading, row 0, so the lines run from 1 to 99.
        QCOMPARE(v.Fg1->filas(), 100);
        QCOMPARE(v.Fg1->texto(99, 0), QStringLiteral("99"));
        // The heading's colour tells which columns can be edited: code, unit and quantity. Column
        // 2, the description, comes from the catalog and has no mark.
        for (int c : {1, 3, 4})
            QCOMPARE(v.Fg1->colorFondo(0, c), ColorMarcaEditable);
        QVERIFY(v.Fg1->colorFondo(0, 2) != ColorMarcaEditable);
        QCOMPARE(v.Total0->text(), QStringLiteral("0.00"));
        QVERIFY(v.Guardar->isEnabled());
        // F8 unlocks the folio box and locks it again.
        QTest::keyClick(v.Datos(0), Qt::Key_F8);
        QVERIFY(!v.Datos(0)->isReadOnly());
        QTest::keyClick(v.Datos(0), Qt::Key_F8);
        QVERIFY(v.Datos(0)->isReadOnly());
        // A window reads the series on opening, so the change must come before the construction of
        // b.
        entorno().seriesPredeterminadas.Licitaciones = QStringLiteral("B");
        FrmLicitacionesA b;
        QCOMPARE(b.Datos(0)->text(), QStringLiteral("5"));
    }

    // The grid after an edit: a product fills its row, a code not in the
    // catalog empties the code alone, a quantity is its number, and a unit or
    // quantity on a row without a code is emptied.
    void despuesDeEditar()
    {
        FrmLicitacionesA v;
        teclear(v, 1, 1, QStringLiteral("P1"));
        QCOMPARE(v.Fg1->texto(1, 2), QStringLiteral("PRODUCTO P1"));
        QCOMPARE(v.Fg1->texto(1, 3), QStringLiteral("PZA"));
        // A fresh product line starts at quantity 0, not at an empty cell, and a save stores it
        // so: see P1/PZA/0 in dosAltasUnFolio.
        QCOMPARE(v.Fg1->texto(1, 4), QStringLiteral("0"));
        QCOMPARE(v.Fg1->texto(1, 5), QStringLiteral("0"));
        // The thousands comma is dropped and the decimals stay: 1,250.5 becomes 1250.5.
        teclear(v, 1, 4, QStringLiteral("1,250.5"));
        QCOMPARE(v.Fg1->texto(1, 4), QStringLiteral("1250.5"));
        // Text that is no number counts as 0.
        teclear(v, 1, 4, QStringLiteral("abc"));
        QCOMPARE(v.Fg1->texto(1, 4), QStringLiteral("0"));
        // The grid keeps a negative quantity as typed; this step sets no lower bound.
        teclear(v, 1, 4, QStringLiteral("-5"));
        QCOMPARE(v.Fg1->texto(1, 4), QStringLiteral("-5"));
        teclear(v, 1, 1, QStringLiteral("NOESTA"));
        QCOMPARE(v.Fg1->texto(1, 1), QString());
        // The description of the former product stays after its code is emptied, so a filled
        // description does not prove that the row has a code.
        QCOMPARE(v.Fg1->texto(1, 2), QStringLiteral("PRODUCTO P1"));
        // Row 2 never received a code, which is why both its unit and its quantity are emptied.
        teclear(v, 2, 3, QStringLiteral("KG"));
        QCOMPARE(v.Fg1->texto(2, 3), QString());
        teclear(v, 2, 4, QStringLiteral("3"));
        QCOMPARE(v.Fg1->texto(2, 4), QString());
        // All these corrections are silent; the user sees the cell change and gets no message.
        QCOMPARE(ui().mostrados().size(), 0);
    }

    void guardadoAlta_data()
    {
        QTest::addColumn<QString>("serie");
        QTest::addColumn<QDate>("fecha");
        QTest::addColumn<QStringList>("filas"); // "fila:codigo:cantidad"
        QTest::addColumn<QString>("clave");
        // Each expected line is written code/unit/quantity, in stored order. The unit is never
        // typed: PZA comes from the catalog.
        QTest::addColumn<QStringList>("lineas");
        // A tender may be saved with no lines at all.
        QTest::newRow("sin-lineas") << "A" << QDate(2026, 3, 2) << QStringList() << "1-A" << QStringList();
        // A repeated code stays as two lines of 2 and 3; they are not merged into one of 5.
        QTest::newRow("codigos-repetidos") << "A" << QDate(2026, 3, 2) << QStringList{"1:P1:2", "2:P1:3"} << "1-A"
                                           << QStringList{"P1/PZA/2", "P1/PZA/3"};
        // Empty rows between lines are skipped and the order of the grid is kept, not the order of
        // the codes.
        QTest::newRow("huecos") << "A" << QDate(2026, 3, 2) << QStringList{"2:P2:1", "5:P1:4", "9:P3:0.5"} << "1-A"
                                << QStringList{"P2/PZA/1", "P1/PZA/4", "P3/PZA/0.5"};
        QTest::newRow("serie-B") << "B" << QDate(2026, 3, 2) << QStringList{"1:P3:7"} << "1-B"
                                 << QStringList{"P3/PZA/7"};
        // The last day of a year, to show that the stored periodo follows the tender's own date.
        QTest::newRow("otro-anio") << "A" << QDate(2025, 12, 31) << QStringList{"1:P1:1"} << "1-A"
                                   << QStringList{"P1/PZA/1"};
    }
    void guardadoAlta()
    {
        QFETCH(QString, serie);
        QFETCH(QDate, fecha);
        QFETCH(QStringList, filas);
        QFETCH(QString, clave);
        entorno().seriesPredeterminadas.Licitaciones = serie;
        FrmLicitacionesA v;
        v.Fecha->setDate(fecha);
        for (const QString &f : filas) {
            const QStringList p = f.split(QLatin1Char(':'));
            // The code goes in before the quantity: on a row without a code the quantity would be
            // emptied.
            teclear(v, p[0].toInt(), 1, p[1]);
            teclear(v, p[0].toInt(), 4, p[2]);
        }
        v.Guardar->click();
        QCOMPARE(v.result(), int(QDialog::Accepted));
        // A save leaves the new key in the shared record, and the edit window opened at the end of
        // this test loads the tender from there.
        QCOMPARE(entorno().registroActual.Licitacion, clave);
        // QTEST compares with the column of that name in the current data row, so it needs no
        // QFETCH.
        QTEST(LineasGuardadas(bd(), clave), "lineas");
        Consulta c(bd(), QStringLiteral("select serie, folio, fecha, status, periodo, equipo, usuario, "
                                        "[motivo de baja] from licitaciones where licitacion = ?"));
        c << clave;
        c.ejecutar();
        QVERIFY(c.siguiente());
        QCOMPARE(c.valor(0).toString(), serie);
        // The database starts without tenders for each row, so the first folio is 1 in either
        // series.
        QCOMPARE(c.valor(1).toInt(), 1);
        QCOMPARE(c.valor(2).toDate(), fecha);
        QCOMPARE(c.valor(3).toString(), QStringLiteral("ALTA"));
        // For the row dated 31 December 2025 this must be 2025.
        QCOMPARE(c.valor(4).toInt(), fecha.year());
        QCOMPARE(c.valor(5).toString(), QStringLiteral("CAJA1"));
        QCOMPARE(c.valor(6).toString(), QStringLiteral("COMPRAS"));
        QCOMPARE(c.valor(7).toString(), QString());
        QCOMPARE(ui().mostrados().size(), 0);
        // A tender without lines opens in the edit window with 100 rows.
        FrmLicitacionesC e;
        // The edit window adds 50 rows to the stored lines: the three lines of "huecos" give 53.
        QCOMPARE(e.Fg1->filas(), filas.isEmpty() ? 100 : int(filas.size()) + 50);
    }

    // Two add windows opened on one folio: the first save stores it, the
    // second is refused naming the key and offers the next folio, with which
    // it is stored.
    // A line's text longer than its column, or a quantity beyond its bound,
    // is refused by the save naming the field and the line; nothing is
    // written.
    void partidaFueraDeSuCampo_data()
    {
        QTest::addColumn<QString>("unidad");
        QTest::addColumn<double>("cantidad");
        QTest::addColumn<QString>("mensaje");
        // PIEZAS has six characters, one more than the column admits.
        QTest::newRow("unidad") << "PIEZAS" << 1.0 << "El campo Unidad admite hasta 5 caracteres en la fila 2";
        QTest::newRow("cantidad-1e16") << "PZA" << 1e16
                                       << "La cantidad de la línea 2 pasa del máximo que admite: 999,999.9999.";
    }
    void partidaFueraDeSuCampo()
    {
        QFETCH(QString, unidad);
        QFETCH(double, cantidad);
        DatosLicitacion d;
        d.Serie = QStringLiteral("A");
        d.Folio = 1;
        d.Fecha = QDate(2026, 3, 1);
        d.Partidas = {{QStringLiteral("P1"), QString(), QStringLiteral("PZA"), 1},
                      {QStringLiteral("P2"), QString(), unidad, cantidad}};
        // Called directly, without a window, so that the unit and the quantity reach the save's
        // own checks just as given.
        const ResultadoLicitacion r = GuardarLicitacionNueva(bd(), d);
        QVERIFY(!r.Guardada);
        QTEST(r.Rechazo, "mensaje");
        // Not even the tender's header may be left behind by a refused save.
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from licitaciones")).toInt(), 0);
    }

    void dosAltasUnFolio()
    {
        // Opening a window reserves nothing: with no tender stored, both propose folio 1, and only
        // the save decides who keeps it.
        FrmLicitacionesA a;
        FrmLicitacionesA b;
        QCOMPARE(a.Datos(0)->text(), QStringLiteral("1"));
        QCOMPARE(b.Datos(0)->text(), QStringLiteral("1"));
        teclear(a, 1, 1, QStringLiteral("P1"));
        teclear(b, 1, 1, QStringLiteral("P2"));
        a.Guardar->click();
        QCOMPARE(a.result(), int(QDialog::Accepted));
        b.Guardar->click();
        // The refusal leaves the window open with its lines, so the user need not type them again.
        QVERIFY(b.result() != int(QDialog::Accepted));
        QCOMPARE(ui().textos(),
                 QStringList{"La licitación 1-A ya fue registrada en otro equipo; se propone el folio siguiente: 2"});
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
        QCOMPARE(b.Datos(0)->text(), QStringLiteral("2"));
        QCOMPARE(LineasGuardadas(bd(), QStringLiteral("1-A")), QStringList{"P1/PZA/0"});
        // The same window is saved again with no other change; its P2 line goes to 2-A, and 1-A
        // keeps only the line of the first window.
        b.Guardar->click();
        QCOMPARE(b.result(), int(QDialog::Accepted));
        QCOMPARE(LineasGuardadas(bd(), QStringLiteral("2-A")), QStringList{"P2/PZA/0"});
    }

    // Two workstations saving one folio of one series at the same moment:
    // one tender is stored, the other is refused naming the key and offered
    // the next folio; nothing of it is stored.
    void dosEstacionesUnFolio()
    {
        // Only the destination is passed to the threads. Each opens its own connection from it, as
        // two workstations would.
        const DestinoConexion destino = bd().destino();
        // Each thread writes only to the element of its own index, so no lock is needed; the test
        // reads them after both joins.
        ResultadoLicitacion r[2];
        QString error[2];
        auto trabajo = [&](int i) {
            try {
                const BaseDatos propia = BaseDatos::abrir(destino);
                DatosLicitacion d;
                d.Serie = QStringLiteral("A");
                d.Folio = 1;
                d.Fecha = QDate(2026, 3, 1);
                d.Equipo = QStringLiteral("CAJA%1").arg(i + 1);
                d.Usuario = QStringLiteral("COMPRAS");
                // Different codes in the two tenders, so that lines of both under one key would
                // show as two.
                d.Partidas = {
                    {i == 0 ? QStringLiteral("P1") : QStringLiteral("P2"), QString(), QStringLiteral("PZA"), 1}};
                r[i] = GuardarLicitacionNueva(propia, d);
            } catch (const ErrorVeltrano &e) {
                // The error is kept as text because an exception that leaves a std::thread ends
                // the whole program, and a check made here would not stop the test.
                error[i] = e.descripcion();
            }
        };
        std::thread a(trabajo, 0), b(trabajo, 1);
        // Both threads must be joined before r and error are read, and before a check can return:
        // destroying a thread still joinable ends the program.
        a.join();
        b.join();
        // Losing the race must come back as an ordinary refusal, not as a database error.
        QVERIFY2(error[0].isEmpty(), qPrintable(error[0]));
        QVERIFY2(error[1].isEmpty(), qPrintable(error[1]));
        QCOMPARE(int(r[0].Guardada) + int(r[1].Guardada), 1);
        // Either thread may win, so the refused result is picked by its flag and not by its index.
        const ResultadoLicitacion &rechazada = r[0].Guardada ? r[1] : r[0];
        QCOMPARE(rechazada.SiguienteFolio, 2);
        QVERIFY(rechazada.Rechazo.startsWith(QStringLiteral("La licitación 1-A ya fue registrada")));
        // One line under 1-A: the refused tender must not add its own to the winner's.
        QCOMPARE(LineasGuardadas(bd(), QStringLiteral("1-A")).size(), 1);
        QCOMPARE(ValorDe(bd(), QStringLiteral("select count(*) from licitaciones")).toInt(), 1);
    }

    // ---- the edit window

    void edicion()
    {
        const QString clave = LicitacionPrueba(bd(), 3, {{"P1", 2}, {"P2", 5}, {"P3", 1}});
        // P2 leaves the catalog: its line is shown without a description and kept.
        bd().ejecutar(QStringLiteral("delete from productos where codigo = 'P2'"));
        // The edit window loads the tender named here, so the key is set before it is built.
        entorno().registroActual.Licitacion = clave;
        FrmLicitacionesC v;
        QCOMPARE(v.windowTitle(), QStringLiteral("Licitaciones  CAMBIOS"));
        QCOMPARE(v.Datos(0)->text(), QStringLiteral("3"));
        QVERIFY(v.Datos(0)->isReadOnly());
        QCOMPARE(v.Serie->text(), QStringLiteral("A"));
        QCOMPARE(v.Status->text(), QStringLiteral("ALTA"));
        QCOMPARE(v.Fecha->date(), QDate(2026, 3, 1));
        // Three stored lines and the 50 extra rows.
        QCOMPARE(v.Fg1->filas(), 53);
        QCOMPARE(v.Fg1->texto(2, 1), QStringLiteral("P2"));
        // The description is looked up in the catalog, while code and quantity come from the
        // stored line; that is why only this cell is empty.
        QCOMPARE(v.Fg1->texto(2, 2), QString());
        QCOMPARE(v.Fg1->texto(2, 4), QStringLiteral("5"));
        QCOMPARE(v.Fg1->texto(2, 5), QStringLiteral("0"));
        QCOMPARE(v.Fg1->texto(2, 6), QStringLiteral("0"));
        QVERIFY(v.Guardar->isEnabled());
        // The box with the reason for cancelling is shown only for a cancelled tender.
        QVERIFY(v.Notas(6)->isHidden());
        QCOMPARE(v.Fg1->colorFondo(0, 1), ColorMarcaEditable);
        // Another year moves the tender to that year's list.
        v.Fecha->setDate(QDate(2027, 1, 4));
        teclear(v, 3, 4, QStringLiteral("9"));
        v.Guardar->click();
        QCOMPARE(v.result(), int(QDialog::Accepted));
        // P2 keeps its unit and quantity through the save, although the catalog no longer knows
        // the code.
        QCOMPARE(LineasGuardadas(bd(), clave), (QStringList{"P1/PZA/2", "P2/PZA/5", "P3/PZA/9"}));
        // Only periodo moves to 2027; the tender is still found under the key it had.
        QCOMPARE(
            ValorDe(bd(), QStringLiteral("select periodo from licitaciones where licitacion = ?"), {clave}).toInt(),
            2027);
        QCOMPARE(status(clave), QStringLiteral("ALTA"));
        QCOMPARE(ui().mostrados().size(), 0);
    }

    void estadosEdicion_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("folio");
        QTest::addColumn<bool>("guardar");
        QTest::addColumn<bool>("motivo");
        QTest::newRow("alta") << "1-A"
                              << "ALTA"
                              << "1" << true << false;
        QTest::newRow("baja") << "1-A"
                              << "BAJA"
                              << "1" << false << true;
        // A key that is not stored still opens a window, with folio 0 and an empty grid, but
        // nothing can be saved from it.
        QTest::newRow("no-existe") << "77-A"
                                   << "ALTA"
                                   << "0" << false << false;
    }
    void estadosEdicion()
    {
        QFETCH(QString, clave);
        QFETCH(QString, status);
        // Only 1-A is ever stored, so the row with 77-A finds nothing. For the same reason the
        // update below needs no where clause.
        LicitacionPrueba(bd(), 1, {{"P1", 2}});
        if (status == QLatin1String("BAJA"))
            bd().ejecutar(bd().traducir(QStringLiteral("update licitaciones set status = 'BAJA', "
                                                       "[motivo de baja] = 'SIN PRESUPUESTO, 02/MAR/2026, ADMIN'")));
        entorno().registroActual.Licitacion = clave;
        FrmLicitacionesC v;
        QCOMPARE(v.Status->text(), status);
        QTEST(v.Datos(0)->text(), "folio");
        QTEST(v.Guardar->isEnabled(), "guardar");
        QTEST(!v.Notas(6)->isHidden(), "motivo");
        if (!v.Notas(6)->isHidden())
            QCOMPARE(v.Notas(6)->texto(), QStringLiteral("SIN PRESUPUESTO, 02/MAR/2026, ADMIN"));
        // The heading takes the read-only colour whenever saving is off, for a cancelled tender
        // and for a missing one alike.
        QCOMPARE(v.Fg1->colorFondo(0, 1), v.Guardar->isEnabled() ? ColorMarcaEditable : ColorMarcaConsulta);
        // One line and 50 extra rows give 51; without a tender the grid has the 100 rows of an
        // empty one.
        QCOMPARE(v.Fg1->filas(), clave == QLatin1String("1-A") ? 51 : 100);
    }

    // A tender deleted or cancelled by another workstation after the window
    // loaded it is refused, its stored rows untouched.
    void cambiadaMientras_data()
    {
        QTest::addColumn<QString>("sentencia");
        QTest::addColumn<QString>("mensaje");
        // Deletes the header alone. The lines stay in their table, which is why the last check of
        // the test can still read them.
        QTest::newRow("borrada") << "delete from licitaciones"
                                 << "No se encuentra la licitación 1-A: otro equipo la eliminó";
        QTest::newRow("cancelada") << "update licitaciones set status = 'BAJA'"
                                   << "La licitación 1-A ya no se puede modificar: otro equipo la cambió a BAJA";
    }
    void cambiadaMientras()
    {
        QFETCH(QString, sentencia);
        const QString clave = LicitacionPrueba(bd(), 1, {{"P1", 2}});
        entorno().registroActual.Licitacion = clave;
        FrmLicitacionesC v;
        // Run after the window has loaded the tender, as another workstation would do it. Run
        // earlier, it would test the states of estadosEdicion instead.
        bd().ejecutar(sentencia);
        teclear(v, 1, 4, QStringLiteral("8"));
        v.Guardar->click();
        QVERIFY(v.result() != int(QDialog::Accepted));
        // value(0) gives an empty text when no message was shown, so the comparison fails instead
        // of reading outside the list.
        QTEST(ui().textos().value(0), "mensaje");
        // The 8 typed in the window must not reach the stored line, which keeps its 2.
        QCOMPARE(LineasGuardadas(bd(), clave), QStringList{"P1/PZA/2"});
    }

    // Delete in each window: the add window removes the line in the code
    // column and renumbers, empties the quantity; the edit window removes the
    // line without renumbering, empties the unit and writes 0 in the quantity.
    void suprimir()
    {
        FrmLicitacionesA a;
        teclear(a, 1, 1, QStringLiteral("P1"));
        teclear(a, 2, 1, QStringLiteral("P2"));
        teclear(a, 2, 4, QStringLiteral("4"));
        // teclaRejilla acts on the current cell, so each case sets the cell first.
        a.Fg1->fijarCelda(2, 4);
        a.teclaRejilla(Qt::Key_Delete, Qt::NoModifier);
        QCOMPARE(a.Fg1->texto(2, 4), QString());
        a.Fg1->fijarCelda(2, 3);
        a.teclaRejilla(Qt::Key_Delete, Qt::NoModifier);
        // In the add window Delete does nothing on the unit, unlike in the edit window below.
        QCOMPARE(a.Fg1->texto(2, 3), QStringLiteral("PZA"));
        a.Fg1->fijarCelda(1, 1);
        a.teclaRejilla(Qt::Key_Delete, Qt::NoModifier);
        QCOMPARE(a.Fg1->texto(1, 1), QStringLiteral("P2"));
        // The row is taken out and none is added at the end: 100 rows become 99, and the last one
        // is renumbered 98.
        QCOMPARE(a.Fg1->filas(), 99);
        QCOMPARE(a.Fg1->texto(98, 0), QStringLiteral("98"));
        // Insert outside the code column adds no row.
        a.Fg1->fijarCelda(1, 2);
        a.teclaRejilla(Qt::Key_Insert, Qt::NoModifier);
        QCOMPARE(a.Fg1->filas(), 99);
        a.Guardar->click();
        // The quantity emptied by Delete is stored as 0.
        QCOMPARE(LineasGuardadas(bd(), QStringLiteral("1-A")), QStringList{"P2/PZA/0"});

        // Folio 2, because the add window has just stored 1-A in this same test.
        entorno().registroActual.Licitacion = LicitacionPrueba(bd(), 2, {{"P1", 2}, {"P2", 5}, {"P3", 1}});
        FrmLicitacionesC c;
        c.Fg1->fijarCelda(2, 4);
        c.teclaRejilla(Qt::Key_Delete, Qt::NoModifier);
        QCOMPARE(c.Fg1->texto(2, 4), QStringLiteral("0"));
        c.Fg1->fijarCelda(3, 3);
        c.teclaRejilla(Qt::Key_Delete, Qt::NoModifier);
        QCOMPARE(c.Fg1->texto(3, 3), QString());
        c.Fg1->fijarCelda(1, 1);
        c.teclaRejilla(Qt::Key_Delete, Qt::NoModifier);
        QCOMPARE(c.Fg1->texto(1, 1), QStringLiteral("P2"));
        // P2 moved up to row 1 but still shows its old number 2, and P3 is now in row 2.
        QCOMPARE(c.Fg1->texto(1, 0), QStringLiteral("2"));
        // The database keeps no line without its unit: refused by name.
        c.Guardar->click();
        QCOMPARE(ui().textos(), QStringList{"Se requiere la unidad de la partida 2 (código P3)"});
        QCOMPARE(LineasGuardadas(bd(), QStringLiteral("2-A")), (QStringList{"P1/PZA/2", "P2/PZA/5", "P3/PZA/1"}));
        // Row 2 is where P3 stands after the removal; with its unit given, the same window can be
        // saved.
        teclear(c, 2, 3, QStringLiteral("CJA"));
        c.Guardar->click();
        QCOMPARE(c.result(), int(QDialog::Accepted));
        QCOMPARE(LineasGuardadas(bd(), QStringLiteral("2-A")), (QStringList{"P2/PZA/0", "P3/CJA/1"}));
    }

    // Enter on the grid, in each window: the cell it goes to.
    void enter_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<int>("fila");
        QTest::addColumn<int>("columna");
        QTest::addColumn<int>("filaNueva");
        QTest::addColumn<int>("columnaNueva");
        // Each row gives the window, the cell Enter is pressed on and the cell it must lead to. A,
        // C and P choose the add, edit and bid windows.
        QTest::newRow("alta-codigo-a-producto") << "A" << 1 << 1 << 1 << 2;
        QTest::newRow("alta-cantidad-a-renglon-siguiente") << "A" << 1 << 4 << 2 << 1;
        QTest::newRow("alta-promocion-a-renglon-siguiente") << "A" << 3 << 7 << 4 << 1;
        // On the last row there is no next one: the cursor goes back to the code column of row 99.
        QTest::newRow("alta-ultimo-renglon") << "A" << 99 << 4 << 99 << 1;
        QTest::newRow("cambio-unidad-a-cantidad") << "C" << 1 << 3 << 1 << 4;
        // In the bid window Enter on a price goes down to the next price, so that a column of
        // prices can be typed in one run.
        QTest::newRow("precios-precio-baja-en-precio") << "P" << 1 << 5 << 2 << 5;
        QTest::newRow("precios-total-a-promocion") << "P" << 1 << 6 << 1 << 7;
        QTest::newRow("precios-promocion-a-codigo") << "P" << 1 << 7 << 2 << 1;
    }
    void enter()
    {
        QFETCH(QString, ventana);
        QFETCH(int, fila);
        QFETCH(int, columna);
        // The edit and bid windows need a stored tender to load; the add window opens without
        // reading this key.
        entorno().registroActual.Licitacion = LicitacionPrueba(bd(), 1, {{"P1", 2}, {"P2", 1}});
        std::unique_ptr<VentanaDocumento> v;
        if (ventana == QLatin1String("A"))
            v = std::make_unique<FrmLicitacionesA>();
        else if (ventana == QLatin1String("C"))
            v = std::make_unique<FrmLicitacionesC>();
        else
            v = std::make_unique<FrmLicitacionesP>();
        v->Fg1->fijarCelda(fila, columna);
        // True means that the window took the key itself.
        QVERIFY(v->teclaRejilla(Qt::Key_Return, Qt::NoModifier));
        QTEST(v->Fg1->fila(), "filaNueva");
        QTEST(v->Fg1->columna(), "columnaNueva");
        // Insert after the code column changes no row in either tender window.
        if (ventana != QLatin1String("P")) {
            const int filas = v->Fg1->filas();
            v->Fg1->fijarCelda(1, 2);
            v->teclaRejilla(Qt::Key_Insert, Qt::NoModifier);
            QCOMPARE(v->Fg1->filas(), filas);
        }
    }

    // ---- the bid window

    void precios()
    {
        // P1 appears on two lines and P2 has a quantity with three decimals, to test the sharing
        // of a stored bid and the rounding of what is shown.
        const QString clave = LicitacionPrueba(bd(), 1, {{"P1", 3}, {"P2", 1.005}, {"P1", 2}});
        PrecioPrueba(bd(), clave, 7, QStringLiteral("P1"), 10, QStringLiteral("2X1"));
        PrecioPrueba(bd(), clave, 7, QStringLiteral("P1"), 11);
        PrecioPrueba(bd(), clave, 7, QStringLiteral("P2"), 4);
        PrecioPrueba(bd(), clave, 8, QStringLiteral("P2"), 3);
        entorno().registroActual.Licitacion = clave;
        FrmLicitacionesP v;
        QCOMPARE(v.windowTitle(), QStringLiteral("Licitaciones  PRECIOS"));
        QCOMPARE(v.Datos(0)->text(), QStringLiteral("1"));
        QCOMPARE(v.Datos(1)->text(), QStringLiteral("0"));
        QCOMPARE(v.Nombre(2)->text(), QStringLiteral("F1"));
        QCOMPARE(v.Fecha->date(), QDate(2026, 3, 1));
        // No supplier has been accepted yet, so there is nobody to save prices for.
        QVERIFY(!v.Guardar->isEnabled());
        QCOMPARE(v.Fg1->filas(), 53);
        // The stored 1.005 is shown as 1, rounded to two decimals.
        QCOMPARE(v.Fg1->texto(2, 4), QStringLiteral("1"));
        QCOMPARE(v.Fg1->colorFondo(0, 5), ColorMarcaEditable);
        QCOMPARE(v.Fg1->colorFondo(0, 7), ColorMarcaEditable);
        QVERIFY(v.Fg1->colorFondo(0, 1) != ColorMarcaEditable);
        {
            // The scripted answers must exist before the box is left, since leaving it is what
            // asks for the password.
            RespuestasPermisos respuestas({QStringLiteral("Siete7")});
            v.Datos(1)->setText(QStringLiteral("7"));
            v.salirDeCaja(1);
            QCOMPARE(respuestas.mensajes, QStringList{"Contraseña Proveedor"});
        }
        QVERIFY(v.Guardar->isEnabled());
        QCOMPARE(v.Nombre(2)->text(), QStringLiteral("PROVEEDOR 7"));
        // Both lines of P1 show the first stored bid of the code.
        QCOMPARE(v.Fg1->texto(1, 5), QStringLiteral("10"));
        QCOMPARE(v.Fg1->texto(1, 7), QStringLiteral("2X1"));
        QCOMPARE(v.Fg1->texto(3, 5), QStringLiteral("10"));
        QCOMPARE(v.Fg1->texto(1, 6), QStringLiteral("30"));
        // The total uses the quantity shown, 1 by 4. With the stored 1.005 it would be 4.02.
        QCOMPARE(v.Fg1->texto(2, 6), QStringLiteral("4"));
        // 30 and 4, plus 20 for the third line, 2 by 10.
        QCOMPARE(v.Total0->text(), QStringLiteral("54.00"));
        // 0.125 on a quantity of 3: the price 0.12, the total of the
        // unrounded values 0.375 to the even digit 0.38; recomputed, 0.36.
        teclearPrecio(v, 1, 5, QStringLiteral("0.125"));
        QCOMPARE(v.Fg1->texto(1, 5), QStringLiteral("0.12"));
        QCOMPARE(v.Fg1->texto(1, 6), QStringLiteral("0.38"));
        // The recalculation starts from the price shown, 0.12, and 3 by 0.12 is 0.36. A total can
        // therefore change by 0.02 without a new edit.
        v.CalcularTotalesPrecios();
        QCOMPARE(v.Fg1->texto(1, 6), QStringLiteral("0.36"));
        // Delete writes 0 in the price and empties the promotion.
        v.Fg1->fijarCelda(2, 5);
        v.teclaRejilla(Qt::Key_Delete, Qt::NoModifier);
        QCOMPARE(v.Fg1->texto(2, 5), QStringLiteral("0"));
        v.Fg1->fijarCelda(1, 7);
        v.teclaRejilla(Qt::Key_Delete, Qt::NoModifier);
        QCOMPARE(v.Fg1->texto(1, 7), QString());
        // The two lines of P1 are edited apart: row 1 loses its promotion and row 3 gets a new
        // one.
        teclearPrecio(v, 3, 7, QStringLiteral("ENTREGA INMEDIATA"));
        v.Guardar->click();
        QCOMPARE(v.result(), int(QDialog::Accepted));
        Consulta c(bd(), QStringLiteral("select codigo, precio, promocion from [licitaciones precios] "
                                        "where licitacion = ? and proveedor = 7 order by precio"));
        c << clave;
        c.ejecutar();
        QStringList filas;
        while (c.siguiente())
            filas << c.valor(0).toString() + QLatin1Char('/') + QString::number(c.valor(1).toDouble())
                         + QLatin1Char('/') + c.valor(2).toString();
        // The save replaces the supplier's former bids: the stored 11 is gone, each P1 line has
        // its own row, and P2 is left out because its price is 0.
        QCOMPARE(filas, (QStringList{"P1/0.12/", "P1/10/ENTREGA INMEDIATA"}));
        // The other supplier's bid stays.
        QCOMPARE(
            ValorDe(bd(), QStringLiteral("select count(*) from [licitaciones precios] where proveedor = 8")).toInt(),
            1);
        // The rounding on screen must not reach the tender: the quantity of its line is still
        // 1.005.
        QCOMPARE(ValorDe(bd(), QStringLiteral("select cantidad from [licitaciones detalles] where codigo = 'P2'"))
                     .toDouble(),
                 1.005);
    }

    // The supplier box and its password, as a table of what is typed and
    // answered.
    void proveedor_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QStringList>("respuestas");
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("guardar");
        QTest::addColumn<int>("preguntas");
        // Supplier 0 stands for none chosen, so no password is asked.
        QTest::newRow("cero-sin-pregunta") << "0" << QStringList() << "0"
                                           << "F1" << false << 0;
        // An unknown number is put back to 0, also without a question.
        QTest::newRow("no-existe") << "55" << QStringList() << "0"
                                   << "F1" << false << 0;
        QTest::newRow("clave-vacia") << "8" << QStringList{""} << "8"
                                     << "PROVEEDOR 8" << true << 1;
        // A wrong answer and then Escape: the box returns to 0 while the name of supplier 7 stays
        // on screen. Both answers belong to one question, hence the count of 1.
        QTest::newRow("rechazada") << "7" << QStringList{"OTRA", kEscPermisos} << "0"
                                   << "PROVEEDOR 7" << false << 1;
        // The lower-case answer is refused and the exact one accepted, still within a single
        // question.
        QTest::newRow("mayusculas-exactas") << "9" << QStringList{"nueve", "NUEVE"} << "9"
                                            << "PROVEEDOR 9" << true << 1;
    }
    void proveedor()
    {
        QFETCH(QString, numero);
        QFETCH(QStringList, respuestas);
        const QString clave = LicitacionPrueba(bd(), 1, {{"P1", 3}});
        PrecioPrueba(bd(), clave, 7, QStringLiteral("P1"), 10);
        PrecioPrueba(bd(), clave, 8, QStringLiteral("P1"), 12);
        entorno().registroActual.Licitacion = clave;
        FrmLicitacionesP v;
        RespuestasPermisos r(respuestas);
        v.Datos(1)->setText(numero);
        v.salirDeCaja(1);
        QTEST(v.Datos(1)->text(), "caja");
        QTEST(v.Nombre(2)->text(), "nombre");
        QTEST(v.Guardar->isEnabled(), "guardar");
        QTEST(int(r.mensajes.size()), "preguntas");
        // No answer may be left over: each scripted one must have been asked for.
        QCOMPARE(r.sobrantes(), 0);
        // Only supplier 8 shows a stored price. Supplier 7 was refused, so its 10 stays hidden,
        // and supplier 9 was accepted but has no bid.
        QCOMPARE(v.Fg1->texto(1, 5),
                 v.Datos(1)->text() == QLatin1String("8") ? QStringLiteral("12") : QStringLiteral("0"));
        if (respuestas.contains(QStringLiteral("OTRA")))
            QCOMPARE(ui().textos(), QStringList{"Esta contraseña no corresponde para una autorización"});
    }

    // After a password is accepted, a change of the supplier box turns
    // Guardar off until the password of the new number is accepted; leaving
    // the box again with the same number asks again; the save stores for the
    // accepted supplier.
    void cambioDeProveedor()
    {
        const QString clave = LicitacionPrueba(bd(), 1, {{"P1", 3}});
        // A bid of supplier 9, who is typed but never accepted here; it must survive the save at
        // the end.
        PrecioPrueba(bd(), clave, 9, QStringLiteral("P1"), 10);
        entorno().registroActual.Licitacion = clave;
        FrmLicitacionesP v;
        {
            // Each set of answers lives in its own block, so it covers just one leaving of the
            // box.
            RespuestasPermisos r({QString()});
            v.Datos(1)->setText(QStringLiteral("8"));
            v.salirDeCaja(1);
        }
        QVERIFY(v.Guardar->isEnabled());
        // The 8 is replaced key by key, without leaving the box, so no password has been asked for
        // the 9.
        QTest::keyClick(v.Datos(1), Qt::Key_Backspace);
        QTest::keyClicks(v.Datos(1), QStringLiteral("9"));
        QCOMPARE(v.Datos(1)->text(), QStringLiteral("9"));
        QVERIFY(!v.Guardar->isEnabled());
        // A click on a disabled button does nothing, so the save is called directly to prove that
        // it refuses by itself.
        v.GuardarPrecios();
        QVERIFY(v.result() != int(QDialog::Accepted));
        {
            RespuestasPermisos r({kEscPermisos});
            v.salirDeCaja(1);
        }
        QVERIFY(!v.Guardar->isEnabled());
        // Escape puts the box back to 0; it does not return to the supplier 8 accepted before.
        QCOMPARE(v.Datos(1)->text(), QStringLiteral("0"));
        {
            RespuestasPermisos r({QString()});
            v.Datos(1)->setText(QStringLiteral("8"));
            v.salirDeCaja(1);
            QCOMPARE(r.mensajes.size(), 1);
        }
        {
            RespuestasPermisos r({QString()});
            // The number is still 8, yet the password is asked a second time.
            v.salirDeCaja(1);
            QCOMPARE(r.mensajes.size(), 1);
        }
        // The save goes by this accepted number, which now agrees with the box.
        QCOMPARE(v.proveedorAceptado(), 8);
        teclearPrecio(v, 1, 5, QStringLiteral("7"));
        v.Guardar->click();
        QCOMPARE(v.result(), int(QDialog::Accepted));
        QCOMPARE(
            ValorDe(bd(), QStringLiteral("select precio from [licitaciones precios] where proveedor = 8")).toDouble(),
            7.0);
        // The price of supplier 9 is still the one stored at the start.
        QCOMPARE(
            ValorDe(bd(), QStringLiteral("select precio from [licitaciones precios] where proveedor = 9")).toDouble(),
            10.0);
    }

    // A save without any price above zero deletes the supplier's former bid.
    void guardarSinPrecios()
    {
        const QString clave = LicitacionPrueba(bd(), 1, {{"P1", 3}, {"P2", 1}});
        PrecioPrueba(bd(), clave, 8, QStringLiteral("P1"), 10);
        PrecioPrueba(bd(), clave, 8, QStringLiteral("P2"), 5);
        entorno().registroActual.Licitacion = clave;
        FrmLicitacionesP v;
        {
            RespuestasPermisos r({QString()});
            v.Datos(1)->setText(QStringLiteral("8"));
            v.salirDeCaja(1);
        }
        // A negative price and an empty one are the two ways here of not being above zero, one on
        // each line.
        teclearPrecio(v, 1, 5, QStringLiteral("-3"));
        teclearPrecio(v, 2, 5, QString());
        v.Guardar->click();
        // Saving no prices is a valid save, not a refusal; it is how a supplier's bid is
        // withdrawn.
        QCOMPARE(v.result(), int(QDialog::Accepted));
        QCOMPARE(ValorDe(bd(), QStringLiteral("select count(*) from [licitaciones precios]")).toInt(), 0);
    }
};

VELTRANO_PRUEBA(TstLicitaciones)
#include "tst_licitaciones.moc"
