// The steps every document window takes from its base, on a bare window of
// its own: the header laid from a table of places, the name and caption by
// mode, a save's result (failure, refusal, not stored, stored), a refusal's
// message and focus, and the stored header and lines read by their key from a
// real database of the run's kind.
#include "sesionprueba.h"

#include "registropruebas.h"

#include "common/sesion/entorno.h"
#include "common/texto/texto.h"
#include "lists/ventanadocumento/ventanadocumento.h"
#include "platform/db/basedatos.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/interfazguion.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include <optional>
#include <stdexcept>
#include <tuple>

namespace {

// Drives the shared steps of VentanaDocumento through a minimal subclass that makes the protected
// ones callable and leaves its own hooks empty. The small types here give those steps what a real
// document would: the kinds of focus, a refusal and a save's result. Every data row gets its own
// SesionPrueba, which supplies the database and the scripted interface where shown messages are
// counted. The tests then read the outcome back from the window, its grid and layout, or that
// interface.
enum class FocoPrueba { Queda, Cuenta, Rejilla };

// What rechazarDocumento reads from a refusal. The defaults let the save test build one from its
// message alone.
struct RechazoPrueba
{
    QString mensaje;
    Icono icono = Icono::Exclamacion;
    FocoPrueba foco = FocoPrueba::Queda;
    // The number the refused line carries in column 0 of the grid, not a grid row: with rows 1 to
    // 4 labelled 11 to 14, a 13 here means row 3.
    int fila = 0;
};

// What the save step hands back to guardarDocumento. Left at its defaults it means neither refused
// nor stored, and then the window must stay open.
struct ResultadoPrueba
{
    std::optional<RechazoPrueba> rechazo;
    bool guardado = false;
    qint32 folio = 0;
    QString clave;
};

// A document window with two boxes, a grid of four columns (code,
// description, quantity) and Guardar/Salir, its own steps doing nothing.
class VentanaPrueba : public VentanaDocumento
{
public:
    explicit VentanaPrueba(Modo modo)
        : VentanaDocumento(modo, EntornoDeDocumento(entorno()), nullptr)
    {
        raiz = new QVBoxLayout(this);
        nuevaCaja(0, 10, QStringLiteral("1"));
        nuevaCaja(1, 10, QStringLiteral("1"));
        raiz->addWidget(marcoDeRejilla(0, false, -1), 1);
        Fg1->fijarColumnas(4);
        Fg1->fijarFilasFijas(1);
        // Ten rows, the fixed one included. The partidas test relies on this count to tell an
        // untouched grid (10) from a reloaded one (3) or an emptied one (2).
        Fg1->fijarFilas(10);
        crearGuardarYSalir();
        raiz->addWidget(Guardar);
        raiz->addWidget(Salir);
    }

    using VentanaDocumento::cargarPartidas;
    using VentanaDocumento::colocarCabecera;
    using VentanaDocumento::guardarDocumento;
    using VentanaDocumento::nombrarPorModo;
    using VentanaDocumento::rechazarDocumento;
    using VentanaDocumento::terminarGuardado;

    void salirDeCaja(int) override {}
    void ayudaDeCaja(int) override {}
    void CalcularTotales() override {}
    void PegarPartidas(const QString &) override {}
    void terminarEdicion(int, int) override {}

    // Public so that the header test can hand it to colocarCabecera as the layout to fill.
    QVBoxLayout *raiz = nullptr;

protected:
    int longitudEdicion(int) const override { return 0; }
    void buscarProductoDelMenu() override {}
};

// A grid cell with its spans, in the order getItemPosition writes them.
struct Lugar
{
    int fila, columna, filas, columnas;
};

Lugar lugarDe(QGridLayout *g, QLayoutItem *item)
{
    // Zeroed first because getItemPosition writes nothing for an index it does not have. An item
    // missing from the grid then reads as span 0, which no placed item has, and the comparison
    // fails.
    Lugar l{};
    g->getItemPosition(g->indexOf(item), &l.fila, &l.columna, &l.filas, &l.columnas);
    return l;
}

// Separate from the overload above because a label or box is a widget, while a nested row such as
// the QHBoxLayout is itself a layout item.
Lugar lugarDe(QGridLayout *g, QWidget *w)
{
    Lugar l{};
    g->getItemPosition(g->indexOf(w), &l.fila, &l.columna, &l.filas, &l.columnas);
    return l;
}

} // namespace

// Lets the mode travel as a test data column. The macro specialises a Qt template, so it has to
// stand outside the unnamed namespace and before nombres_data uses the type.
Q_DECLARE_METATYPE(VentanaDocumento::Modo)

class TstVentanaDocumento : public QObject
{
    Q_OBJECT

private:
    // Renewed for every data row, since Qt Test calls init and cleanup around each one. Messages
    // therefore count from zero, and partidas can create its table again in each of its four rows.
    std::unique_ptr<SesionPrueba> m_sesion;

private Q_SLOTS:
    void init() { m_sesion = std::make_unique<SesionPrueba>(); }
    void cleanup() { m_sesion.reset(); }

    // Each place: its caption at its cell and its box in the next over its
    // span; a place without caption at its own cell; the stretched columns.
    void cabecera()
    {
        VentanaPrueba v(VentanaDocumento::Modo::Alta);
        auto *nombre = new QLabel(&v);
        auto *fila = new QHBoxLayout;
        // A captioned place gives the cell of its caption, and the box goes one column further:
        // "Cuenta:" at (1, 0) with span 4 puts its box at (1, 1), over columns 1 to 4. The place
        // without caption keeps the cell it names. The closing list holds the columns to stretch.
        QGridLayout *g = v.colocarCabecera(v.raiz,
                                           {{QStringLiteral("Folio:"), v.Datos(0), 0, 0},
                                            {nombre, 0, 2, 3},
                                            {QStringLiteral("Cuenta:"), v.Datos(1), 1, 0, 4},
                                            {QStringLiteral("Plazo:"), fila, 2, 3}},
                                           {2, 4});
        // Gives an empty text for a vacant cell or one that holds no label, so a misplaced caption
        // fails the comparison instead of dereferencing null.
        auto etiqueta = [&](int f, int c) {
            QLayoutItem *item = g->itemAtPosition(f, c);
            auto *l = item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
            return l ? l->text() : QString();
        };
        QCOMPARE(etiqueta(0, 0), QStringLiteral("Folio:"));
        QCOMPARE(etiqueta(1, 0), QStringLiteral("Cuenta:"));
        QCOMPARE(etiqueta(2, 3), QStringLiteral("Plazo:"));
        const Lugar folio = lugarDe(g, v.Datos(0));
        QCOMPARE(std::tuple(folio.fila, folio.columna, folio.columnas), std::tuple(0, 1, 1));
        const Lugar n = lugarDe(g, nombre);
        QCOMPARE(std::tuple(n.fila, n.columna, n.columnas), std::tuple(0, 2, 3));
        const Lugar cuenta = lugarDe(g, v.Datos(1));
        QCOMPARE(std::tuple(cuenta.fila, cuenta.columna, cuenta.columnas), std::tuple(1, 1, 4));
        // The nested row is looked up as a layout item; its caption is at (2, 3), so it belongs at
        // (2, 4).
        const Lugar plazo = lugarDe(g, fila);
        QCOMPARE(std::tuple(plazo.fila, plazo.columna, plazo.columnas), std::tuple(2, 4, 1));
        // Goes through every column, not just 2 and 4, so a stretch given to a column that did not
        // ask for it shows up too.
        for (int c = 0; c < g->columnCount(); ++c)
            QCOMPARE(g->columnStretch(c), c == 2 || c == 4 ? 1 : 0);
    }

    void nombres_data()
    {
        QTest::addColumn<VentanaDocumento::Modo>("modo");
        QTest::addColumn<QString>("objeto");
        QTest::addColumn<QString>("titulo");
        // The two spaces before the mode's word are part of the expected caption.
        QTest::newRow("alta") << VentanaDocumento::Modo::Alta << QStringLiteral("FrmPruebasA")
                              << QStringLiteral("Pruebas  ALTAS");
        QTest::newRow("cambio") << VentanaDocumento::Modo::Cambio << QStringLiteral("FrmPruebasC")
                                << QStringLiteral("Pruebas  CAMBIOS");
    }

    void nombres()
    {
        QFETCH(VentanaDocumento::Modo, modo);
        QFETCH(QString, objeto);
        QFETCH(QString, titulo);
        VentanaPrueba v(modo);
        // Only the bare name and title are passed; the letter and the word come from the mode
        // given to the constructor.
        v.nombrarPorModo(QStringLiteral("FrmPruebas"), QStringLiteral("Pruebas"));
        QCOMPARE(v.objectName(), objeto);
        QCOMPARE(v.windowTitle(), titulo);
    }

    // The checks, the save and its result: only a stored document puts its
    // folio and key in place and accepts the window; a refusal goes to the
    // window; a failure of the save is shown and changes nothing.
    void guardado_data()
    {
        QTest::addColumn<bool>("valida");
        QTest::addColumn<bool>("falla");
        QTest::addColumn<bool>("rechazo");
        QTest::addColumn<bool>("guardado");
        QTest::addColumn<bool>("aceptada");
        // The save would report a stored document here, so only the failed check can be what keeps
        // the window from being accepted.
        QTest::newRow("no valida") << false << false << false << true << false;
        QTest::newRow("falla") << true << true << false << false << false;
        QTest::newRow("rechazada") << true << false << true << false << false;
        QTest::newRow("sin guardar") << true << false << false << false << false;
        QTest::newRow("guardada") << true << false << false << true << true;
    }

    void guardado()
    {
        QFETCH(bool, valida);
        QFETCH(bool, falla);
        QFETCH(bool, rechazo);
        QFETCH(bool, guardado);
        QFETCH(bool, aceptada);
        VentanaPrueba v(VentanaDocumento::Modo::Alta);
        // This 7 and the ANTES below differ from the 12 and A12 the save returns, so any value put
        // in place too early is seen.
        v.Datos(0)->setText(QStringLiteral("7"));
        QString claveActual = QStringLiteral("ANTES");
        int rechazos = 0;
        const bool resultado = v.guardarDocumento([&] { return valida; },
                                                  [&] {
                                                      if (falla)
                                                          throw std::runtime_error("sin base");
                                                      ResultadoPrueba r;
                                                      if (rechazo)
                                                          r.rechazo = RechazoPrueba{QStringLiteral("No")};
                                                      // A result is never both refused and stored. Folio
                                                      // and key are filled in whatever the outcome, so the
                                                      // refused and unstored rows prove that
                                                      // guardarDocumento leaves them unused.
                                                      r.guardado = guardado && !rechazo;
                                                      r.folio = 12;
                                                      r.clave = QStringLiteral("A12");
                                                      return r;
                                                  },
                                                  [&](const RechazoPrueba &) { ++rechazos; }, claveActual,
                                                  QStringLiteral("clave"));
        QCOMPARE(resultado, aceptada);
        QCOMPARE(rechazos, rechazo ? 1 : 0);
        // The dialog is never shown: its result starts as rejected and turns to accepted only if
        // the window is accepted.
        QCOMPARE(v.result() == QDialog::Accepted, aceptada);
        QCOMPARE(v.Datos(0)->text(), aceptada ? QStringLiteral("12") : QStringLiteral("7"));
        QCOMPARE(claveActual, aceptada ? QStringLiteral("A12") : QStringLiteral("ANTES"));
        // Only the failure shows a message. A refusal goes to the handler passed in, which here
        // just counts it.
        QCOMPARE(m_sesion->ui().mostrados().size(), falla ? 1 : 0);
    }

    // A refusal's message, then the focus to the box its kind names, to the
    // refused line of the grid, or left where it was.
    void rechazo_data()
    {
        // The kind of focus travels as an int, so the enum needs no metatype of its own; it is
        // converted back when the refusal is built.
        QTest::addColumn<int>("foco");
        QTest::addColumn<int>("columnaDeLinea");
        QTest::addColumn<QString>("enfocado");
        QTest::addColumn<int>("filaActual");
        QTest::newRow("queda") << int(FocoPrueba::Queda) << -1 << QStringLiteral("Datos0") << 1;
        QTest::newRow("caja") << int(FocoPrueba::Cuenta) << -1 << QStringLiteral("Datos1") << 1;
        QTest::newRow("rejilla") << int(FocoPrueba::Rejilla) << -1 << QStringLiteral("Fg1") << 1;
        QTest::newRow("linea") << int(FocoPrueba::Rejilla) << 2 << QStringLiteral("Fg1") << 3;
    }

    void rechazo()
    {
        QFETCH(int, foco);
        QFETCH(int, columnaDeLinea);
        QFETCH(QString, enfocado);
        QFETCH(int, filaActual);
        VentanaPrueba v(VentanaDocumento::Modo::Alta);
        for (int f = 1; f <= 4; ++f)
            v.Fg1->fijarTexto(f, 0, QString::number(f + 10));
        // The starting cell differs from the target (3, 2) in both row and column, so a cursor
        // that did not move cannot pass for one that did.
        v.Fg1->fijarCelda(1, 1);
        v.show();
        // Qt reports a focus widget only for an active window, so the focus checks below need this
        // wait.
        QVERIFY(QTest::qWaitForWindowActive(&v));
        v.Datos(0)->setFocus();
        const RechazoPrueba r{QStringLiteral("Falta la cuenta"), Icono::Critico, FocoPrueba(foco), 13};
        // Queda has no entry in this table of kinds and widgets, which is why the focus stays on
        // the first box.
        v.rechazarDocumento(r, {{FocoPrueba::Cuenta, v.Datos(1)}, {FocoPrueba::Rejilla, v.Fg1}}, columnaDeLinea);
        QCOMPARE(m_sesion->ui().ultimo().texto, QStringLiteral("Falta la cuenta"));
        QCOMPARE(m_sesion->ui().ultimo().icono, Icono::Critico);
        QWidget *actual = QApplication::focusWidget();
        // The focus may sit on an unnamed inner widget, so the climb goes to the nearest ancestor
        // with a name, the one the data row expects.
        while (actual && actual->objectName().isEmpty())
            actual = actual->parentWidget();
        QCOMPARE(actual ? actual->objectName() : QString(), enfocado);
        QCOMPARE(v.Fg1->fila(), filaActual);
        if (columnaDeLinea >= 0)
            QCOMPARE(v.Fg1->columna(), columnaDeLinea);
    }

    // The one row of a key, its columns as stored, clean text and figure;
    // nothing for a key without a row.
    void filaPorClave()
    {
        const BaseDatos &bd = m_sesion->bd();
        bd.ejecutar(QStringLiteral("create table piezas (clave varchar(10), nombre varchar(20), cantidad double "
                                   "precision)"));
        bd.ejecutar(QStringLiteral("insert into piezas (clave, nombre, cantidad) values (?, ?, ?)"),
                    {QStringLiteral("K1"), QStringLiteral("TORNILLO"), 2.5});
        const QString sql = QStringLiteral("select * from piezas where clave = ?");
        int leidas = 0;
        // A key without a row must return false and never call the reader, which the count of 0
        // confirms.
        QVERIFY(!LeerFilaPorClave(bd, sql, QStringLiteral("K9"), [&](const FilaGuardada &) { ++leidas; }));
        QCOMPARE(leidas, 0);
        // A QCOMPARE that fails in here leaves only the lambda, though the test is still marked as
        // failed. The count goes up first, so the final check on it stays meaningful.
        QVERIFY(LeerFilaPorClave(bd, sql, QStringLiteral("K1"), [&](const FilaGuardada &c) {
            ++leidas;
            QCOMPARE(c.texto("nombre"), QStringLiteral("TORNILLO"));
            QCOMPARE(ValorNumerico(c.numero("cantidad")), 2.5);
            QCOMPARE(c.valor("clave").toString(), QStringLiteral("K1"));
        }));
        QCOMPARE(leidas, 1);
    }

    // The stored lines of a key into the grid in their order, a row each
    // after the fixed one; with none, the grid keeps one line to type in, or
    // stays as it was when it is not emptied first.
    void partidas_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<bool>("vaciarAntes");
        QTest::addColumn<int>("filas");
        QTest::addColumn<QStringList>("codigos");
        // The row count includes the fixed row: two lines make 3. B comes before A because the
        // statement orders by item.
        QTest::newRow("dos lineas") << QStringLiteral("K1") << true << 3
                                    << QStringList{QStringLiteral("B"), QStringLiteral("A")};
        // The grid also shrinks from 10 rows to 3 when it is not emptied first, as long as lines
        // are found.
        QTest::newRow("dos lineas sin vaciar")
            << QStringLiteral("K1") << false << 3 << QStringList{QStringLiteral("B"), QStringLiteral("A")};
        // No lines after emptying leaves the fixed row and one blank line, hence 2 rows and an
        // empty code.
        QTest::newRow("ninguna") << QStringLiteral("K9") << true << 2 << QStringList{QString()};
        QTest::newRow("ninguna sin vaciar") << QStringLiteral("K9") << false << 10 << QStringList{QStringLiteral("X")};
    }

    void partidas()
    {
        QFETCH(QString, clave);
        QFETCH(bool, vaciarAntes);
        QFETCH(QStringList, codigos);
        QFETCH(int, filas);
        const BaseDatos &bd = m_sesion->bd();
        bd.ejecutar(QStringLiteral("create table pruebalineas (clave varchar(10), item integer, codigo varchar(20), "
                                   "cantidad double precision)"));
        // Item 2 is inserted before item 1, so insertion order cannot pass for the order the query
        // asks for.
        for (const auto &[item, codigo, cantidad] :
             {std::tuple(2, QStringLiteral("A"), 1.5), std::tuple(1, QStringLiteral("B"), 3.0)})
            bd.ejecutar(QStringLiteral("insert into pruebalineas (clave, item, codigo, cantidad) values (?, ?, ?, ?)"),
                        {QStringLiteral("K1"), item, codigo, cantidad});
        VentanaPrueba v(VentanaDocumento::Modo::Cambio);
        // A mark in the code column: it must vanish when the grid is emptied or loaded, and
        // survive when no line is found and emptying is off.
        v.Fg1->fijarTexto(1, 1, QStringLiteral("X"));
        QList<int> extras;
        // Each entry ties a grid column to a field of the stored line. The last argument is called
        // with the grid row and the stored line; row times ten plus item gives 11 for B in row 1
        // and 22 for A in row 2, which proves that both arguments belong together.
        const int lineas = v.cargarPartidas(
            bd, QStringLiteral("select * from pruebalineas where clave = ? order by item"), clave,
            {{1, "codigo", true}, {3, "cantidad", false}}, vaciarAntes,
            [&](int fila, const FilaGuardada &c) { extras << fila * 10 + int(ValorNumerico(c.valor("item"))); });
        QCOMPARE(v.Fg1->filas(), filas);
        QCOMPARE(lineas, clave == QLatin1String("K1") ? 2 : 0);
        // Codes count from 0 and grid rows from 1 after the fixed one, hence the i + 1.
        for (int i = 0; i < codigos.size(); ++i)
            QCOMPARE(v.Fg1->texto(i + 1, 1), codigos.at(i));
        // The quantities follow their codes: 3.0 was stored with B and 1.5 with A. With no lines
        // there is nothing to compare.
        if (lineas) {
            QCOMPARE(ValorNumerico(v.Fg1->texto(1, 3)), 3.0);
            QCOMPARE(ValorNumerico(v.Fg1->texto(2, 3)), 1.5);
            QCOMPARE(extras, (QList<int>{11, 22}));
        }
    }
};

VELTRANO_PRUEBA(TstVentanaDocumento)
#include "tst_ventanadocumento.moc"
