// The lookup pop-up on a real company database of the run's kind: the row it
// opens on, the row it hands back, the typed searches (bound, never written
// into the statement) and a failing statement.
#include "lists/ayudas/ayuda.h"
#include "lists/ayudas/busquedasayuda.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "platform/db/basedatos.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/interfazguion.h"

#include "baseprueba.h"
#include "capturas.h"
#include "filaprueba.h"

#include "registropruebas.h"

#include <QApplication>
#include <QClipboard>
#include <QStandardPaths>

#include <QtTest>

#include <memory>

namespace {

// The first column of every row the grid holds, read to the end.
QStringList primeraColumna(Rejilla &g)
{
    // The loop below takes its limit from filas(), so the remaining rows are read first; otherwise
    // the list could stop at the rows fetched so far.
    g.leerTodo();
    QStringList r;
    // filas() counts the fixed rows too. An empty list has filas() 1, just the captions, so the
    // loop does not run and the result is empty.
    for (int f = g.filasFijas(); f < g.filas(); ++f)
        r << g.texto(f, 1);
    return r;
}

// Both ends are included: numeros(90, 99) gives ten texts, "90" to "99". They are texts because
// they are compared with what the grid's cells hold.
QStringList numeros(int desde, int hasta)
{
    QStringList r;
    for (int i = desde; i <= hasta; ++i)
        r << QString::number(i);
    return r;
}

} // namespace

// The tests prepare an Ayuda record with PrepararAyuda, build the window on it and then check both
// the grid and that same record. The window writes its outcome into the caller's record, so the
// record is declared before the window and outlives it.
class TstMDIInicioTablas : public QObject
{
    Q_OBJECT

    std::unique_ptr<BasePrueba> m_base;
    // Not owned here. init() sets it before each run; it plays back the answers queued with
    // escribir() and records what was shown in mostrados().
    InterfazGuion *m_ui = nullptr;

    // Valid only between init() and cleanup(), while m_base holds a database.
    const BaseDatos &bd() const { return m_base->bd(); }

    // Customers 1 to 100 named "Cliente n", customer 7 "O'Hara" with balance
    // 1234.5 and customer 8 "Ana 100% Diaz".
    void clientes()
    {
        // The hundred inserts form one unit of work, which confirmar() completes after the loop.
        // An insert that throws leaves the function before that call.
        UnidadDeTrabajo t(bd());
        for (int i = 1; i <= 100; ++i) {
            QString nombre = QStringLiteral("Cliente %1").arg(i);
            // The quote would break a statement that had the name written into it, and the balance
            // needs both a thousands separator and two decimals when shown.
            if (i == 7)
                nombre = QStringLiteral("O'Hara");
            // The percent sign is a wildcard in LIKE, so this name tells a literal search from a
            // pattern.
            if (i == 8)
                nombre = QStringLiteral("Ana 100% Diaz");
            // The number in the rfc is padded to three digits, giving RFC007 or RFC100. That makes
            // "rfc040" match customer 40 alone and "fc09" match exactly customers 90 to 99.
            InsertarFilaValida(bd(), QStringLiteral("clientes"),
                               {{QStringLiteral("numero"), i},
                                {QStringLiteral("nombre"), nombre},
                                {QStringLiteral("rfc"), QStringLiteral("RFC%1").arg(i, 3, 10, QLatin1Char('0'))},
                                {QStringLiteral("saldo"), i == 7 ? 1234.5 : 0.0}});
        }
        t.confirmar();
    }

    void agentes()
    {
        // Agents 1 and 2 belong to store 1, agents 3 and 4 to store 2, so a list limited to one
        // store differs from the full one.
        for (int i = 1; i <= 4; ++i)
            InsertarFilaValida(bd(), QStringLiteral("agentes"),
                               {{QStringLiteral("numero"), i},
                                {QStringLiteral("nombre"), QStringLiteral("Agente %1").arg(i)},
                                {QStringLiteral("rfc"), QStringLiteral("AG%1").arg(i)},
                                {QStringLiteral("tienda"), i <= 2 ? 1 : 2}});
    }

    void productos()
    {
        // The brands go in before the products, whose marca column holds these numbers.
        bd().ejecutar(QStringLiteral("insert into marcas (numero, nombre) values (1, 'UNO')"));
        bd().ejecutar(QStringLiteral("insert into marcas (numero, nombre) values (2, 'DOS')"));
        // All products carry a tax of 16 and a precio of 1.0, well apart from their sale prices,
        // so precioTpv() can tell a computed price from a stored one.
        const auto producto = [this](const char *codigo, int marca, const char *nombre, double venta) {
            InsertarFilaValida(bd(), QStringLiteral("productos"),
                               {{QStringLiteral("codigo"), QString::fromLatin1(codigo)},
                                {QStringLiteral("marca"), marca},
                                {QStringLiteral("producto"), QString::fromLatin1(nombre)},
                                {QStringLiteral("venta"), venta},
                                {QStringLiteral("impuesto"), 16.0},
                                {QStringLiteral("precio"), 1.0}});
        };
        producto("AB-1", 1, "Tornillo", 100);
        producto("AB-2", 2, "Tuerca", 10);
        // By name the order is Rondana, Tornillo, Tuerca, so the codes come out as CD'1, AB-1,
        // AB-2. The brand searches expect that order, not the order of the codes.
        producto("CD'1", 2, "Rondana", 20);
    }

    // Two suppliers and two delivery notes, with quotes in their texts.
    void proveedoresYRemisiones()
    {
        // Only supplier 1 has a quote in its rfc: "o'1" must find PRO'1 and leave OTRO2 out.
        for (int i = 1; i <= 2; ++i)
            InsertarFilaValida(bd(), QStringLiteral("proveedores"),
                               {{QStringLiteral("numero"), i},
                                {QStringLiteral("nombre"), QStringLiteral("Proveedor %1").arg(i)},
                                {QStringLiteral("rfc"), i == 1 ? QStringLiteral("PRO'1") : QStringLiteral("OTRO2")}});
        // A fixed start keeps the runs repeatable. Note 1 gets 10:01 and note 2 gets 10:02, so the
        // later note is 2-R, the one busquedas() expects first.
        const QDateTime hora(QDate(2026, 3, 1), QTime(10, 0));
        for (int i = 1; i <= 2; ++i)
            InsertarFilaValida(
                bd(), QStringLiteral("remisiones"),
                {{QStringLiteral("remision"), QStringLiteral("%1-R").arg(i)},
                 {QStringLiteral("serie"), QStringLiteral("R")},
                 {QStringLiteral("folio"), i},
                 {QStringLiteral("referencia"), i == 1 ? QStringLiteral("Obra 'Norte'") : QStringLiteral("Obra Sur")},
                 {QStringLiteral("hora"), hora.addSecs(i * 60)}});
    }

    // The record comes back by value, so a test can still change its fields before building the
    // window. With numero 0 there is no customer number to open on.
    Ayuda ayudaClientes(qint32 numero = 0)
    {
        Ayuda a;
        ArgumentosAyuda g;
        g.Numero = numero;
        PrepararAyuda(a, TipoAyuda::Clientes, g, {});
        return a;
    }

private Q_SLOTS:
    // Qt then points the writable standard locations at separate test directories, so the user's
    // own files are left alone.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Qt Test runs this before each test function and again for each data row, so every row starts
    // with a new database and has to insert what it needs.
    void init()
    {
        m_base = std::make_unique<BasePrueba>();
        m_ui = &InterfazGuion::instalar();
    }

    // By now the test function has returned and its window is destroyed, so the database is
    // released after its last user.
    void cleanup()
    {
        QCOMPARE(m_ui->faltantes(), 0);
        m_base.reset();
    }

    void cleanupTestCase() { instalarUi(nullptr); }

    // The list opens on the row whose search column holds the number (or,
    // for 0, the text) asked for, shown fourth from the top, in the cursor
    // column; nothing found leaves the cursor on row 1.
    void abreEnLaFilaBuscada_data()
    {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("columnaBusqueda");
        QTest::addColumn<int>("fila");
        QTest::addColumn<int>("superior");
        // The sought row has three rows above it, so the top row is 57 - 3 = 54.
        QTest::newRow("numero 57") << 57 << QString() << 1 << 57 << 54;
        // Row 2 does not have three rows above it, so the top stays at 1 instead of going below
        // the first row.
        QTest::newRow("numero 2 arriba") << 2 << QString() << 1 << 2 << 1;
        QTest::newRow("numero que no existe") << 999 << QString() << 1 << 1 << 1;
        // The stored value is RFC040, so this also shows that the search by text ignores case.
        QTest::newRow("texto en la columna 3") << 0 << QStringLiteral("rfc040") << 3 << 40 << 37;
        QTest::newRow("texto vacio") << 0 << QString() << 1 << 1 << 1;
    }
    void abreEnLaFilaBuscada()
    {
        QFETCH(int, numero);
        QFETCH(QString, texto);
        QFETCH(int, columnaBusqueda);
        QFETCH(int, fila);
        QFETCH(int, superior);
        // The rows must exist before the window is built, because the constructor already runs the
        // statement.
        clientes();
        Ayuda a = ayudaClientes(numero);
        // These fields are set after PrepararAyuda has filled the record, so that the preparation
        // cannot overwrite them.
        a.Texto = texto;
        a.ColumnaBusqueda = columnaBusqueda;
        MDIInicioTablas w(a, bd(), {});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.Fg1->fila(), fila);
        // The cursor stands in column 2 whichever column was searched, 1 or 3.
        QCOMPARE(w.Fg1->columna(), 2);
        QCOMPARE(w.Fg1->filaSuperior(), superior);
        QCOMPARE(m_ui->mostrados().size(), 0);
    }

    // The layout comes from the record: caption, widths, captions, alignment
    // and formats; the previous lookup's choice is forgotten at the load.
    void disposicion()
    {
        clientes();
        Ayuda a = ayudaClientes(7);
        // Leftovers of an earlier lookup, which the constructor must clear before the window is
        // even shown.
        a.Elegido = true;
        a.Resultado.fill(QStringLiteral("viejo"));
        MDIInicioTablas w(a, bd(), {});
        QVERIFY(!a.Elegido);
        // A cleared slot holds the integer 0, not an invalid or empty value.
        for (const QVariant &v : a.Resultado)
            QCOMPARE(v, QVariant(0));
        QCOMPARE(w.windowTitle(), QStringLiteral("Clientes"));
        // Column 0 is counted as well: the five data columns are numbered 1 to 5.
        QCOMPARE(w.Fg1->columnas(), 6);
        QCOMPARE(w.Fg1->texto(0, 1), QStringLiteral("Número <F2>"));
        QCOMPARE(w.Fg1->texto(0, 5), QStringLiteral("SALDO $"));
        QCOMPARE(w.Fg1->anchoColumna(2), 5200);
        QCOMPARE(w.Fg1->alineacionColumna(1), 4);
        QCOMPARE(w.Fg1->alineacionColumna(5), 7);
        // The list is ordered by number, so customer 7 is in row 7. textoMostrado() gives the cell
        // with its format applied, here to the stored 1234.5.
        QCOMPARE(w.Fg1->textoMostrado(7, 5), QStringLiteral("1,234.50"));
        // The exact shade is left open; only the range of each channel, 231 to 255, is checked.
        const QColor alterno = w.Fg1->colorFondoAlterno();
        for (int c : {alterno.red(), alterno.green(), alterno.blue()})
            QVERIFY(c >= 231 && c <= 255);
        // The checks above run on both kinds of database; the picture is saved only when the run
        // is not on a server.
        if (bd().esServidor())
            return;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.grab().save(CarpetaCapturas() + QStringLiteral("/mdiiniciotablas.png")));
    }

    // Enter and a double click hand back the row as it shows, formats
    // applied; the slots beyond the last column hold 0.
    void elegirFila_data()
    {
        QTest::addColumn<bool>("dobleClic");
        QTest::newRow("enter") << false;
        QTest::newRow("doble clic") << true;
    }
    void elegirFila()
    {
        QFETCH(bool, dobleClic);
        clientes();
        Ayuda a = ayudaClientes(3);
        MDIInicioTablas w(a, bd(), {});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The list opened on customer 3. Moving to row 7 proves that the row under the cursor is
        // returned, not the value first sought.
        w.Fg1->fijarFila(7);
        if (dobleClic) {
            // The model counts from 0 and leaves out the fixed row and column, so grid cell (7, 2)
            // is model index (6, 1).
            const QRect celda = w.Fg1->visualRect(w.Fg1->model()->index(7 - 1, 2 - 1));
            // visualRect() gives viewport coordinates, so the click goes to the viewport and not
            // to the grid itself.
            QTest::mouseDClick(w.Fg1->viewport(), Qt::LeftButton, {}, celda.center());
        } else {
            QTest::keyClick(w.Fg1, Qt::Key_Return);
        }
        QVERIFY(a.Elegido);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QVERIFY(w.isHidden());
        // Slot n holds column n + 1: the number of column 1 is in slot 0 and the balance of column
        // 5 is in slot 4, as the text shown.
        QCOMPARE(a.Resultado[0].toString(), QStringLiteral("7"));
        QCOMPARE(a.Resultado[1].toString(), QStringLiteral("O'Hara"));
        QCOMPARE(a.Resultado[2].toString(), QStringLiteral("RFC007"));
        QCOMPARE(a.Resultado[4].toString(), QStringLiteral("1,234.50"));
        // The five columns fill slots 0 to 4, which leaves 5 to 8 at 0.
        for (int i = 5; i < 9; ++i)
            QCOMPARE(a.Resultado[size_t(i)], QVariant(0));
    }

    // Esc, the close box and Enter on an empty list return nothing chosen.
    void sinEleccion_data()
    {
        QTest::addColumn<int>("como");
        QTest::newRow("esc") << 0;
        QTest::newRow("cerrar") << 1;
        QTest::newRow("enter en lista vacia") << 2;
    }
    void sinEleccion()
    {
        QFETCH(int, como);
        clientes();
        Ayuda a;
        if (como == 2) {
            ArgumentosAyuda g;
            g.Cliente = 55; // a customer without invoices
            PrepararAyuda(a, TipoAyuda::FacturasCliente, g, {});
        } else {
            a = ayudaClientes(10);
        }
        MDIInicioTablas w(a, bd(), {});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Only the caption row is left, so Enter has no data row to return.
        if (como == 2)
            QCOMPARE(w.Fg1->filas(), 1);
        if (como == 1)
            w.close();
        else
            QTest::keyClick(w.Fg1, como == 0 ? Qt::Key_Escape : Qt::Key_Return);
        QVERIFY(!a.Elegido);
        // Enter on the empty list also closes the window, with the same result as Esc.
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QVERIFY(w.isHidden());
        QCOMPARE(a.Resultado[0], QVariant(0));
    }

    // Each search asks with its label and the last text typed, binds the
    // answer and lists what it finds; the caller's value is sought again.
    void busquedas_data()
    {
        QTest::addColumn<TipoAyuda>("tipo");
        // The number of the function key, 2 for F2, which busquedas() turns into a key code.
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<QString>("etiqueta");
        QTest::addColumn<QStringList>("esperados");
        const QStringList todos = numeros(1, 100);
        // The answer is trimmed and its leading digits are read, so "  12abc " searches for 12.
        QTest::newRow("numero con letras") << TipoAyuda::Clientes << 2 << QStringLiteral("  12abc ")
                                           << QStringLiteral("Numero de cliente a buscar") << QStringList{"12"};
        // A decimal number is neither cut nor rounded to customer 12; it finds nothing.
        QTest::newRow("numero con decimales") << TipoAyuda::Clientes << 2 << QStringLiteral("12.5")
                                              << QStringLiteral("Numero de cliente a buscar") << QStringList{};
        QTest::newRow("todos los clientes")
            << TipoAyuda::Clientes << 2 << QStringLiteral("*") << QStringLiteral("Numero de cliente a buscar") << todos;
        QTest::newRow("rfc") << TipoAyuda::Clientes << 3 << QStringLiteral("fc09")
                             << QStringLiteral("Rfc del cliente a buscar") << numeros(90, 99);
        QTest::newRow("nombre con comilla") << TipoAyuda::Clientes << 4 << QStringLiteral("o'hara")
                                            << QStringLiteral("Nombre del cliente a buscar") << QStringList{"7"};
        // Taken as a wildcard, the percent sign would let "Cliente 100" match too. Only customer 8
        // has the literal text "100%".
        QTest::newRow("nombre con comodin") << TipoAyuda::Clientes << 4 << QStringLiteral("100%")
                                            << QStringLiteral("Nombre del cliente a buscar") << QStringList{"8"};
        QTest::newRow("agentes todas las tiendas") << TipoAyuda::AgentesTpv << 2 << QStringLiteral("*")
                                                   << QStringLiteral("Numero de agente a buscar") << numeros(1, 4);
        QTest::newRow("agentes por nombre") << TipoAyuda::Agentes << 4 << QStringLiteral("ente 3")
                                            << QStringLiteral("Nombre del agente a buscar") << QStringList{"3"};
        QTest::newRow("codigo de producto") << TipoAyuda::Productos << 2 << QStringLiteral("ab-")
                                            << QStringLiteral("Código a buscar") << QStringList{"AB-1", "AB-2"};
        // Products CD'1 and AB-2 are of brand 2, listed by name: Rondana before Tuerca.
        QTest::newRow("marca") << TipoAyuda::Productos << 3 << QStringLiteral("2") << QStringLiteral("Marca a buscar")
                               << QStringList{"CD'1", "AB-2"};
        QTest::newRow("todos los productos") << TipoAyuda::Productos << 3 << QStringLiteral("*")
                                             << QStringLiteral("Marca a buscar") << QStringList{"CD'1", "AB-1", "AB-2"};
        QTest::newRow("tpv por nombre") << TipoAyuda::ProductosTpvPorCodigo << 4 << QStringLiteral("tuer")
                                        << QStringLiteral("Nombre del producto a buscar") << QStringList{"AB-2"};
        QTest::newRow("rfc de proveedor") << TipoAyuda::Proveedores << 3 << QStringLiteral("o'1")
                                          << QStringLiteral("Rfc del proveedor a buscar") << QStringList{"1"};
        QTest::newRow("remisiones por referencia")
            << TipoAyuda::RemisionesTpv1 << 4 << QStringLiteral("obra")
            << QStringLiteral("Nombre de referencia a buscar") << QStringList{"2-R", "1-R"};
        QTest::newRow("remision con comilla") << TipoAyuda::RemisionesTpv3 << 4 << QStringLiteral("'norte'")
                                              << QStringLiteral("Nombre de referencia a buscar") << QStringList{"1-R"};
        QTest::newRow("almacenes por codigo") << TipoAyuda::ProductosAlmacenes << 2 << QStringLiteral("d'")
                                              << QStringLiteral("Código a buscar") << QStringList{"CD'1"};
    }
    void busquedas()
    {
        QFETCH(TipoAyuda, tipo);
        QFETCH(int, tecla);
        QFETCH(QString, respuesta);
        QFETCH(QString, etiqueta);
        QFETCH(QStringList, esperados);
        clientes();
        agentes();
        productos();
        proveedoresYRemisiones();
        Ayuda a;
        ArgumentosAyuda g;
        // Only the customer rows open on a number, 12, which the end of the test looks for again.
        g.Numero = tipo == TipoAyuda::Clientes ? 12 : 0;
        PrepararAyuda(a, tipo, g, {});
        a.TextoBuscado = QStringLiteral("anterior");
        MDIInicioTablas w(a, bd(), {});
        // The answer is queued before the key is sent, because the prompt opens and is answered
        // while keyClick() runs.
        m_ui->escribir(respuesta);
        // Qt numbers the function keys consecutively, so tecla 3 gives Key_F1 + 2, which is
        // Key_F3.
        QTest::keyClick(w.Fg1, Qt::Key(Qt::Key_F1 + tecla - 1));
        QCOMPARE(m_ui->mostrados().size(), 1);
        QCOMPARE(m_ui->ultimo().clase, InterfazGuion::Clase::Entrada);
        QCOMPARE(m_ui->ultimo().titulo, QStringLiteral("Veltrano"));
        QCOMPARE(m_ui->ultimo().texto, etiqueta + QStringLiteral("\n\n* = TODOS"));
        QCOMPARE(m_ui->ultimo().propuesta, QStringLiteral("anterior"));
        QCOMPARE(a.TextoBuscado, respuesta.trimmed());
        // The answer travels bound: the statement never holds it.
        const QString tecleado = respuesta.trimmed();
        // "*" and answers made only of digits are left out, since such characters can stand in a
        // statement for other reasons.
        if (tecleado != QLatin1String("*") && tecleado.contains(QRegularExpression(QStringLiteral("\\D"))))
            QVERIFY(!a.Consulta.contains(tecleado, Qt::CaseInsensitive));
        QCOMPARE(primeraColumna(*w.Fg1), esperados);
        QVERIFY(!a.Elegido);
        // The caller's customer 12 is sought again in the new list.
        if (tipo == TipoAyuda::Clientes && esperados.contains(QStringLiteral("12")))
            QCOMPARE(w.Fg1->texto(w.Fg1->fila(), 1), QStringLiteral("12"));
        else if (!esperados.isEmpty())
            QCOMPARE(w.Fg1->fila(), 1);
    }

    // "*" in a list opened on one store's agents lists every agent; the
    // column the layout does not cover shows with the grid's own width and
    // the field's name.
    void columnaSinDisposicion()
    {
        agentes();
        Ayuda a;
        EntornoAyuda c;
        // The store comes from the surroundings, not from the arguments, and the same object goes
        // to the preparation and to the window.
        c.Tienda = 2;
        PrepararAyuda(a, TipoAyuda::AgentesTpv, {}, c);
        MDIInicioTablas w(a, bd(), c);
        QCOMPARE(primeraColumna(*w.Fg1), (QStringList{"3", "4"}));
        m_ui->escribir(QStringLiteral("*"));
        w.BuscarConF2();
        QCOMPARE(primeraColumna(*w.Fg1), numeros(1, 4));
        // Column 0 plus number, name and rfc; the rfc is the one without a layout.
        QCOMPARE(w.Fg1->columnas(), 4);
        QCOMPARE(w.Fg1->anchoColumna(2), 6300);
        QCOMPARE(w.Fg1->anchoColumna(3), 960);
        // Compared in lower case, so the case in which the database reports the field name does
        // not matter.
        QCOMPARE(w.Fg1->texto(0, 3).toLower(), QStringLiteral("rfc"));
    }

    // A search that changes nothing: no search for that key under the title,
    // Cancel, and a brand that reads as 0 or less. Only the prompt's answer
    // is kept.
    void busquedaSinCambio_data()
    {
        QTest::addColumn<TipoAyuda>("tipo");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("respuesta"); // null: no prompt
        QTest::newRow("F3 en agentes") << TipoAyuda::Agentes << 3 << QString();
        QTest::newRow("produccion sin busquedas") << TipoAyuda::Produccion << 2 << QString();
        // Empty but not null: the prompt does appear, and the empty answer stands for Cancel.
        QTest::newRow("cancelar") << TipoAyuda::Clientes << 2 << QStringLiteral("");
        QTest::newRow("marca 0") << TipoAyuda::Productos << 3 << QStringLiteral("0");
        // Letters read as 0, so this ends like brand 0.
        QTest::newRow("marca en letras") << TipoAyuda::ProductosTpvPorProducto << 3 << QStringLiteral("abc");
    }
    void busquedaSinCambio()
    {
        QFETCH(TipoAyuda, tipo);
        QFETCH(int, tecla);
        QFETCH(QString, respuesta);
        clientes();
        agentes();
        productos();
        Ayuda a;
        PrepararAyuda(a, tipo, {}, {});
        a.TextoBuscado = QStringLiteral("antes");
        MDIInicioTablas w(a, bd(), {});
        // Copies taken before the key, to compare the statement and the rows afterwards.
        const QString consulta = a.Consulta;
        const QStringList antes = primeraColumna(*w.Fg1);
        if (!respuesta.isNull())
            m_ui->escribir(respuesta);
        QTest::keyClick(w.Fg1, Qt::Key(Qt::Key_F1 + tecla - 1));
        QCOMPARE(m_ui->mostrados().size(), respuesta.isNull() ? 0 : 1);
        // A prompt that was answered replaces the remembered text even when nothing is searched,
        // so after Cancel it is empty.
        QCOMPARE(a.TextoBuscado, respuesta.isNull() ? QStringLiteral("antes") : respuesta);
        QCOMPARE(a.Consulta, consulta);
        QCOMPARE(primeraColumna(*w.Fg1), antes);
    }

    // The next prompt proposes the last answer; Esc after a search returns
    // nothing chosen.
    void textoBuscadoYEsc()
    {
        clientes();
        Ayuda a = ayudaClientes();
        MDIInicioTablas w(a, bd(), {});
        // The answers are used in the order queued: the first by BuscarConF4(), the second by
        // BuscarConF3().
        m_ui->escribir(QStringLiteral("Cliente 5")).escribir(QStringLiteral("*"));
        w.BuscarConF4();
        // The name is searched as a part of the text: customer 5 and customers 50 to 59 make 11.
        QCOMPARE(primeraColumna(*w.Fg1).size(), 11);
        w.BuscarConF3();
        // The remembered text is shared by the searches: what was typed for the name is proposed
        // for the rfc.
        QCOMPARE(m_ui->mostrados().at(1).propuesta, QStringLiteral("Cliente 5"));
        QCOMPARE(primeraColumna(*w.Fg1).size(), 100);
        QTest::keyClick(w.Fg1, Qt::Key_Escape);
        QVERIFY(!a.Elegido);
        QCOMPARE(w.result(), int(QDialog::Rejected));
    }

    // F2 to F4 with Shift, Ctrl or Alt are no searches.
    void teclasConModificador()
    {
        clientes();
        Ayuda a = ayudaClientes();
        MDIInicioTablas w(a, bd(), {});
        // The customer list does have a search on F2, so a key whose modifier was ignored would
        // open a prompt and be counted below.
        for (Qt::KeyboardModifier m : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier})
            QTest::keyClick(w.Fg1, Qt::Key_F2, m);
        QCOMPARE(m_ui->mostrados().size(), 0);
    }

    // Two Ctrl+Space in a row sort the current column both ways.
    void ordenar()
    {
        clientes();
        Ayuda a = ayudaClientes(5);
        MDIInicioTablas w(a, bd(), {});
        // The sort follows the cursor's column, so the cursor is put in the number column first.
        w.Fg1->fijarCelda(5, 1);
        QTest::keyClick(w.Fg1, Qt::Key_Space, Qt::ControlModifier);
        const QStringList primera = primeraColumna(*w.Fg1);
        QTest::keyClick(w.Fg1, Qt::Key_Space, Qt::ControlModifier);
        const QStringList segunda = primeraColumna(*w.Fg1);
        QCOMPARE(primera.size(), 100);
        QStringList invertida(segunda.rbegin(), segunda.rend());
        QCOMPARE(primera, invertida);
        // Either direction may come first; the list then starts at 100 or at 1.
        QVERIFY(primera.first() == QLatin1String("100") || primera.first() == QLatin1String("1"));
        QCOMPARE(m_ui->mostrados().size(), 0);
    }

    // Ctrl+C puts the selection on the clipboard.
    void copiar()
    {
        clientes();
        Ayuda a = ayudaClientes(7);
        MDIInicioTablas w(a, bd(), {});
        w.Fg1->seleccionar(7, 1, 8, 2);
        QTest::keyClick(w.Fg1, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), w.Fg1->textoRango(7, 1, 8, 2));
        // The comparison above would also hold if both texts were empty; this makes sure the
        // selected row was really copied.
        QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("O'Hara")));
    }

    // A statement the database refuses is shown; nothing of an earlier
    // choice survives, and the window is closed with Esc.
    void consultaRechazada()
    {
        Ayuda a = ayudaClientes();
        // Replaces the prepared statement with one on a table that does not exist, so the load in
        // the constructor fails.
        a.Consulta = QStringLiteral("select numero from no_existe");
        a.Elegido = true;
        a.Resultado[0] = QStringLiteral("viejo");
        MDIInicioTablas w(a, bd(), {});
        QCOMPARE(m_ui->mostrados().size(), 1);
        QCOMPARE(m_ui->ultimo().icono, Icono::Critico);
        // The failed load must not leave the interface in its waiting state.
        QVERIFY(!m_ui->enEspera());
        QVERIFY(!a.Elegido);
        QCOMPARE(a.Resultado[0], QVariant(0));
        w.close();
        QVERIFY(!a.Elegido);
    }

    // The searches' statements run on both kinds, the price of the sale
    // screens' list computed with its tax.
    void precioTpv()
    {
        productos();
        Ayuda a;
        PrepararAyuda(a, TipoAyuda::ProductosTpvPorProducto, {}, {});
        MDIInicioTablas w(a, bd(), {});
        m_ui->escribir(QStringLiteral("AB-1"));
        w.BuscarConF2();
        QCOMPARE(primeraColumna(*w.Fg1), QStringList{"AB-1"});
        // The sale price of 100 plus 16 percent tax gives 116.00.
        QCOMPARE(w.Fg1->textoMostrado(1, 7), QStringLiteral("116.00"));
        m_ui->escribir(QStringLiteral("1"));
        w.BuscarConF3();
        // Brand 1 has only AB-1, so row 1 is still the same product, but after this search column
        // 7 reads 1.00, the value stored in precio, and not 116.00.
        QCOMPARE(w.Fg1->textoMostrado(1, 7), QStringLiteral("1.00"));
    }
};

VELTRANO_PRUEBA(TstMDIInicioTablas)
#include "tst_mdiiniciotablas.moc"
