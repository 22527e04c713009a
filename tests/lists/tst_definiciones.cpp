// List definitions: the default and user rows of `tablas`, the cross-check of a
// user row, the default column text, and the routines on single lines of a
// column text, on a real company database of the kind the run asks for.
#include "lists/definiciones/definiciones.h"
#include "platform/db/basedatos.h"
#include "platform/error.h"
#include "platform/ui/interfazguion.h"

#include "baseprueba.h"

#include "registropruebas.h"
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QThread>

#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

namespace {

// Ends each complete line of a column text. The routines under test treat a last line without it
// as unfinished, so a text typed by hand needs it after its last line too.
const QString kCr(QChar(13));

// A column text from lines written without their character 13.
QString lineas(const QStringList &l)
{
    QString r;
    // The character follows the last line as well: {"a", "b"} gives a, 13, b, 13, and an empty
    // list gives an empty text.
    for (const QString &s : l)
        r += s + kCr;
    return r;
}

// The default column text of `bancos` (numero largo, three texts wider than ten).
QString cadenaBancos()
{
    // definicionDeTabla compares these lines only with the start of the text, so the table may
    // have further columns after `status`.
    return lineas(
        {"numero|3|4|4|1020|0||", "nombre|202|4|4|1200|||", "cuenta|202|4|4|1200|||", "status|202|4|4|1200|||"});
}

// A list whose caption is no table: its default row comes with the database.
const QString kLista = QStringLiteral("Lista de Prueba");
const QString kUsuario = QStringLiteral("JUAN");
// Its two fields must stay the ones cadenaLista() names, in the same order and letter case.
// Otherwise the cross-check would discard the rows that the tests expect it to keep.
const QString kSentencia = QStringLiteral("select numero, nombre from bancos");
QString cadenaLista()
{
    // After the name, a line holds type, title alignment, alignment, width, format, hidden mark
    // and filter, split by bars. `numero|3|4|4|1020|0||` is thus type 3, alignments 4 and 4, width
    // 1020, format "0", with the last two parts empty.
    return lineas({"numero|3|4|4|1020|0||", "nombre|202|1|1|2600|||"});
}

// Writes straight into `tablas`, past the routines under test, and under kLista whatever the user.
// Aviso has no column here: it belongs to the reading of a row, not to the row.
void insertarFila(const BaseDatos &bd, const QString &usuario, const DefinicionLista &d)
{
    // The values are bound by position: twelve columns, twelve marks, twelve values in the same
    // order. A new column has to go into the same place in all three, and into leerFila.
    bd.ejecutar(QStringLiteral("insert into tablas (tabla, usuario, sentencia, cadena, busqueda, permisos, "
                               "seguridad, ordenar, extender, renglon, altura, posicion) "
                               "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {kLista, usuario, d.Sentencia, d.Cadena, d.Busqueda, d.Permisos, d.Seguridad, d.Ordenar, d.Extender,
                 d.Renglon, d.Altura, d.Posicion});
}

// The base row the tests start from. Its fields are neither empty nor 0, so one that gets lost in
// a copy shows up in compararDefinicion.
DefinicionLista definicionLista()
{
    DefinicionLista d;
    d.Sentencia = kSentencia;
    d.Cadena = cadenaLista();
    d.Busqueda = kSentencia;
    d.Permisos = QStringLiteral("11111");
    d.Seguridad = lineas({"|1||", "|0||1"});
    d.Ordenar = QStringLiteral("[nombre] asc");
    d.Extender = 1;
    d.Renglon = 1;
    d.Altura = 300;
    d.Posicion = 2;
    return d;
}

// Tells a kept row (1) from a discarded one (0). It also shows a duplicate, which leerFila would
// not, as that reads the first row only.
int filas(const BaseDatos &bd, const QString &tabla, const QString &usuario)
{
    return bd.escalar(QStringLiteral("select count(*) from tablas where tabla = ? and usuario = ?"), {tabla, usuario})
        .toInt();
}

// Reads the stored row with its own query instead of LeerDefinicion, so a test can compare what
// was returned with what was written. Nothing is trimmed or checked for range here; a missing row
// gives nullopt.
std::optional<DefinicionLista> leerFila(const BaseDatos &bd, const QString &tabla, const QString &usuario)
{
    Consulta c(bd, QStringLiteral("select sentencia, cadena, busqueda, permisos, seguridad, ordenar, extender, "
                                  "renglon, altura, posicion from tablas where tabla = ? and usuario = ?"));
    c << tabla << usuario;
    c.ejecutar();
    if (!c.siguiente())
        return std::nullopt;
    DefinicionLista d;
    // The indexes follow the select list above, from 0 for sentencia to 9 for posicion, and must
    // move with it.
    d.Sentencia = c.valor(0).toString();
    d.Cadena = c.valor(1).toString();
    d.Busqueda = c.valor(2).toString();
    d.Permisos = c.valor(3).toString();
    d.Seguridad = c.valor(4).toString();
    d.Ordenar = c.valor(5).toString();
    d.Extender = c.valor(6).toInt();
    d.Renglon = c.valor(7).toInt();
    d.Altura = c.valor(8).toInt();
    d.Posicion = c.valor(9).toInt();
    return d;
}

// Compares the ten stored fields; Aviso is left out, and the tests that care check it themselves.
// A failed QCOMPARE leaves this helper only: the test is marked as failed, but its caller goes on
// with the next line.
void compararDefinicion(const DefinicionLista &real, const DefinicionLista &esperada)
{
    QCOMPARE(real.Sentencia, esperada.Sentencia);
    QCOMPARE(real.Cadena, esperada.Cadena);
    QCOMPARE(real.Busqueda, esperada.Busqueda);
    QCOMPARE(real.Permisos, esperada.Permisos);
    QCOMPARE(real.Seguridad, esperada.Seguridad);
    QCOMPARE(real.Ordenar, esperada.Ordenar);
    QCOMPARE(real.Extender, esperada.Extender);
    QCOMPARE(real.Renglon, esperada.Renglon);
    QCOMPARE(real.Altura, esperada.Altura);
    QCOMPARE(real.Posicion, esperada.Posicion);
}

// Puts the seven parts back in the order they have in a line, without the name, so that a data row
// can state the expected column as one text such as `3|4|4|1020|0||`.
QString unirColumna(const ColumnaCadena &c)
{
    return QStringList{c.Tipo, c.AlineacionTitulo, c.Alineacion, c.Ancho, c.Formato, c.Oculta, c.Filtro}.join('|');
}

} // namespace

// Tests of the definition routines, each run on its own database. The slots ending in _data only
// fill the table of cases for the slot of the same name, which then runs once for each row.
class TstDefiniciones : public QObject
{
    Q_OBJECT

    std::unique_ptr<BasePrueba> m_base;
    // Not owned: points to the interface that instalar() returned in init(), and is set again
    // before each test.
    InterfazGuion *m_ui = nullptr;

    // Valid only between init() and cleanup(). QtTest runs the _data slots before init(), so they
    // must not call it.
    const BaseDatos &bd() const { return m_base->bd(); }

private Q_SLOTS:
    // Sends the standard paths to test locations, away from the user's own settings and data. It
    // has to come before the first database is made.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        // QtTest calls init() for each data row too, not just for each slot, so the rows one case
        // leaves in `tablas` never reach the next.
        m_base = std::make_unique<BasePrueba>();
        m_ui = &InterfazGuion::instalar();
    }

    // Runs after a failed test as well, so the database is let go in that case too.
    void cleanup() { m_base.reset(); }

    void cleanupTestCase() { instalarUi(nullptr); }

    // A query of a whole number, a text of 40, a date and an amount.
    void cadenaPredeterminadaDeCuatroCampos()
    {
        // One field for each of four format rules. The text is 40 wide on purpose: up to ten it
        // would fall under another rule and get width 1305 instead of 1200.
        bd().ejecutar(QStringLiteral(
            "create table ejemplo_lista (numero integer, nombre varchar(40), fecha timestamp(0), importe moneda)"));
        // The server kind learns its tables' column types when it connects.
        m_base->reabrir();
        // The aliases differ from the fields in their capital letter, which shows that the text
        // takes the names the query gives and not those of the table.
        const QString cadena = CadenaPredeterminada(
            bd(), QStringLiteral("select numero as \"Numero\", nombre as \"Nombre\", fecha as \"Fecha\", "
                                 "importe as \"Importe\" from ejemplo_lista"));
        // Importe is the one column whose title alignment (4) differs from its own alignment (7).
        QCOMPARE(cadena, lineas({"Numero|3|4|4|1020|0||", "Nombre|202|4|4|1200|||", "Fecha|7|4|4|1365|dd mmm yyyy||",
                                 "Importe|6|4|7|1230|#,##0.00||"}));
    }

    void cadenaPredeterminadaDeSentenciaInvalida()
    {
        // The failure must reach the caller as an exception; an empty column text would look like
        // a query without fields.
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, CadenaPredeterminada(bd(), QStringLiteral("select * from no_hay")));
    }

    void formatoPredeterminado_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("tamano");
        QTest::addColumn<int>("alineacionTitulo");
        QTest::addColumn<int>("alineacion");
        QTest::addColumn<int>("ancho");
        QTest::addColumn<QString>("formato");
        QTest::newRow("entero") << 2 << 2 << 4 << 4 << 1020 << "0";
        QTest::newRow("largo") << 3 << 4 << 4 << 4 << 1020 << "0";
        QTest::newRow("byte") << 17 << 1 << 4 << 4 << 1020 << "0";
        // A decimal gets the whole number format "0", unlike the double and the currency below,
        // which show two decimals.
        QTest::newRow("decimal") << 131 << 19 << 4 << 4 << 1020 << "0";
        QTest::newRow("doble") << 5 << 8 << 4 << 7 << 1230 << "#,##0.00";
        QTest::newRow("moneda") << 6 << 8 << 4 << 7 << 1230 << "#,##0.00";
        QTest::newRow("fecha") << 7 << 8 << 4 << 4 << 1365 << "dd mmm yyyy";
        QTest::newRow("fecha-hora") << 135 << 16 << 4 << 4 << 1365 << "dd mmm yyyy";
        QTest::newRow("hora") << 134 << 16 << 4 << 4 << 1230 << "hh:mm:ss am/pm";
        // Same width as the fallback for other types, but with an empty format instead of "0".
        QTest::newRow("si-no") << 11 << 2 << 4 << 4 << 1230 << "";
        // The sizes sit on both sides of each limit: 1 gives width 900, 2 to 10 give 1305, and
        // from 11 on a fixed text gets width 2600 and alignment 1.
        QTest::newRow("fijo-1") << 129 << 1 << 4 << 4 << 900 << "";
        QTest::newRow("fijo-2") << 129 << 2 << 4 << 4 << 1305 << "";
        QTest::newRow("fijo-10") << 129 << 10 << 4 << 4 << 1305 << "";
        QTest::newRow("fijo-11") << 129 << 11 << 1 << 1 << 2600 << "";
        // Up to ten, a variable text follows the fixed one. At 11 they part: this one keeps
        // alignment 4 and gets width 1200.
        QTest::newRow("texto-1") << 202 << 1 << 4 << 4 << 900 << "";
        QTest::newRow("texto-2") << 202 << 2 << 4 << 4 << 1305 << "";
        QTest::newRow("texto-10") << 202 << 10 << 4 << 4 << 1305 << "";
        QTest::newRow("texto-11") << 202 << 11 << 4 << 4 << 1200 << "";
        // Size 0 means no known size and counts as a wide text: width 1200, not the 900 of a
        // single character.
        QTest::newRow("texto-sin-tamano") << 200 << 0 << 4 << 4 << 1200 << "";
        QTest::newRow("unicode-2") << 130 << 2 << 4 << 4 << 1305 << "";
        QTest::newRow("memo") << 203 << 536870910 << 4 << 4 << 1200 << "";
        // Types without a rule of their own, here 205 and 72, fall back to width 1230 and format
        // "0", whatever their size.
        QTest::newRow("binario") << 205 << 1073741823 << 4 << 4 << 1230 << "0";
        QTest::newRow("otro") << 72 << 16 << 4 << 4 << 1230 << "0";
    }

    void formatoPredeterminado()
    {
        QFETCH(int, tipo);
        QFETCH(int, tamano);
        // Needs only the type and the size, no database, so these cases hold for either kind.
        const FormatoColumna f = FormatoPredeterminado(tipo, tamano);
        // QTEST fetches the expected value from the data column named in its second argument,
        // which is why only the two inputs are fetched above.
        QTEST(f.AlineacionTitulo, "alineacionTitulo");
        QTEST(f.Alineacion, "alineacion");
        QTEST(f.Ancho, "ancho");
        QTEST(f.Formato, "formato");
    }

    // A list opened for the first time on a table: its default row is built
    // from the caption, then the user gets a copy of it.
    void definicionDeTabla_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("sentencia");
        // Only the beginning of the expected text; the rest is compared with CadenaPredeterminada
        // in the test.
        QTest::addColumn<QString>("inicioCadena");
        QTest::newRow("sin-blanco") << "Bancos"
                                    << "select * from bancos" << cadenaBancos();
        // A name with blanks must be put in brackets to be a valid table name in the statement,
        // while Bancos stays bare.
        QTest::newRow("con-blanco") << "Ordenes de Compra"
                                    << "select * from [Ordenes de Compra]"
                                    << lineas({"orden|202|4|4|1200|||", "serie|202|4|4|1305|||"});
    }

    void definicionDeTabla()
    {
        QFETCH(QString, tabla);
        QFETCH(QString, sentencia);
        QFETCH(QString, inicioCadena);
        // The last argument asks for the filter reset; false leaves the filters alone. As `tablas`
        // has no row yet, this one call has to write both the default row and the user's.
        const std::optional<DefinicionLista> d = LeerDefinicion(bd(), tabla, kUsuario, false);
        QVERIFY(d);
        QCOMPARE(d->Sentencia, sentencia);
        QVERIFY2(d->Cadena.startsWith(inicioCadena), qPrintable(d->Cadena));
        // startsWith alone would let wrong later columns through, so the whole text is checked
        // against a direct call.
        QCOMPARE(d->Cadena, CadenaPredeterminada(bd(), sentencia));
        // The fields not set here stay empty or 0: a row built from a caption carries nothing but
        // its statement and column text.
        DefinicionLista esperada;
        esperada.Sentencia = sentencia;
        esperada.Cadena = d->Cadena;
        compararDefinicion(*d, esperada);
        const auto predeterminada = leerFila(bd(), tabla, kUsuarioPredeterminado);
        QVERIFY(predeterminada);
        compararDefinicion(*predeterminada, esperada);
        const auto propia = leerFila(bd(), tabla, kUsuario);
        QVERIFY(propia);
        compararDefinicion(*propia, esperada);
    }

    // No default row and no table of that name: nothing is written, and the
    // caller has the message to show.
    void tablaInexistente()
    {
        // kLista is neither a row of `tablas` nor a table, so there is nothing to build a
        // definition from.
        QVERIFY(!LeerDefinicion(bd(), kLista, kUsuario, false));
        // Counts without a condition, so a stray row for any list or user would be seen.
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from tablas")).toInt(), 0);
        QCOMPARE(TextoTablaInexistente(kLista), QStringLiteral("NO EXISTE LA TABLA:  [Lista de Prueba]"));
        AvisarTablaInexistente(kLista);
        // One message in all: the failed read above showed none, only the explicit notice did.
        QCOMPARE(m_ui->mostrados().size(), 1);
        QCOMPARE(m_ui->ultimo().texto, QStringLiteral("NO EXISTE LA TABLA:  [Lista de Prueba]"));
        QCOMPARE(m_ui->ultimo().titulo, QStringLiteral("Veltrano"));
        QCOMPARE(m_ui->ultimo().icono, Icono::Critico);
    }

    // A supplied default row is copied whole into the user's new row; a user
    // row that exists is read as it is.
    void filaDeUsuario()
    {
        const DefinicionLista predeterminada = definicionLista();
        insertarFila(bd(), kUsuarioPredeterminado, predeterminada);
        // kUsuario has no row yet, so this read also writes one.
        auto d = LeerDefinicion(bd(), kLista, kUsuario, false);
        QVERIFY(d);
        compararDefinicion(*d, predeterminada);
        compararDefinicion(*leerFila(bd(), kLista, kUsuario), predeterminada);

        // Differs from the default row in four fields, so a result that mixed the two rows would
        // not match. Names and order of the columns stay the same.
        DefinicionLista propia = predeterminada;
        propia.Cadena = lineas({"numero|3|4|7|2000|0|1|", "nombre|202|1|1|2600|||t.nombre like 'A%'"});
        propia.Busqueda = QStringLiteral("select * from (") + kSentencia + ") as t where t.nombre like 'A%'";
        propia.Permisos = QStringLiteral("10101");
        propia.Posicion = 3;
        insertarFila(bd(), QStringLiteral("PEDRO"), propia);
        d = LeerDefinicion(bd(), kLista, QStringLiteral("PEDRO"), false);
        QVERIFY(d);
        compararDefinicion(*d, propia);
    }

    // Texts come trimmed, Null texts and numbers as empty and 0; a number
    // that is not a whole number from 0 to 32767 cannot be read: it is taken
    // as 0 and the definition says why, so that the list still opens.
    void valoresLeidos()
    {
        // Covers the ways a value can be missing: Null, blanks only, and `seguridad` and `ordenar`
        // not given at all.
        bd().ejecutar(QStringLiteral("insert into tablas (tabla, usuario, sentencia, cadena, busqueda, permisos, "
                                     "extender, renglon, altura, posicion) "
                                     "values (?, ?, ?, ?, null, '  ', null, null, null, null)"),
                      {kLista, kUsuarioPredeterminado, QString(QStringLiteral("  ") + kSentencia + "  "),
                       QString(cadenaLista() + "  ")});
        const auto d = LeerDefinicion(bd(), kLista, kUsuarioPredeterminado, false);
        QVERIFY(d);
        DefinicionLista esperada;
        esperada.Sentencia = kSentencia;
        // The stored text has two blanks after its last character 13, and that character must
        // survive. Trimming all white space would take it too and leave the line of `nombre`
        // incomplete.
        esperada.Cadena = cadenaLista();
        compararDefinicion(*d, esperada);

        QVERIFY(d->Aviso.isEmpty());

        // No condition is needed, as the default row is the only one at this point. Only the
        // height becomes unreadable; the position beside it is valid.
        bd().ejecutar(QStringLiteral("update tablas set altura = -3, posicion = 2, seguridad = ?"),
                      {definicionLista().Seguridad});
        const auto ilegible = LeerDefinicion(bd(), kLista, kUsuarioPredeterminado, false);
        QVERIFY(ilegible);
        // Just the unreadable number falls to 0. The position keeps its 2, so one bad value does
        // not cost the rest of the row.
        QCOMPARE(ilegible->Altura, 0);
        QCOMPARE(ilegible->Posicion, 2);
        // The passwords still guard the operations.
        QCOMPARE(ilegible->Seguridad, definicionLista().Seguridad);
        // The notice quotes the rejected value and, below, names the list, so the user can tell
        // which row to mend.
        QVERIFY2(ilegible->Aviso.contains(QStringLiteral("No coinciden los tipos: -3")), qPrintable(ilegible->Aviso));
        QVERIFY(ilegible->Aviso.contains(kLista));
        // Another user gets a copy he can read.
        const auto copia = LeerDefinicion(bd(), kLista, kUsuario, false);
        QVERIFY(copia);
        QCOMPARE(copia->Altura, 0);
        // leerFila would give -3 as it stands, so a 0 here proves that the corrected number was
        // written into the copy.
        QCOMPARE(leerFila(bd(), kLista, kUsuario)->Altura, 0);
    }

    // A user's row holding a number that cannot be read no longer fits: the
    // cross-check discards it (keeping its rights) for a rebuild.
    void filaIlegibleDesechada()
    {
        insertarFila(bd(), kUsuarioPredeterminado, definicionLista());
        DefinicionLista propia = definicionLista();
        propia.Permisos = QStringLiteral("00000");
        // The one thing wrong with this row. Its statement and column text still match, so the
        // number alone must cause the discard.
        propia.Altura = -450;
        insertarFila(bd(), kUsuario, propia);
        DefinicionRecordada recordada;
        QVERIFY(!ValidarDefinicionUsuario(bd(), kLista, kUsuario, recordada));
        QCOMPARE(filas(bd(), kLista, kUsuario), 0);
        // The default row has 11111, so 00000 can only come from the discarded row.
        QCOMPARE(recordada.Permisos, QStringLiteral("00000"));
    }

    // Which failures of a list's statement say that the definition no longer
    // fits, by the numbers each kind gives them.
    void definicionNoEncaja_data()
    {
        // Each row describes one failure twice, by the number of the file kind and by the state of
        // the server kind; the run uses whichever suits its database.
        QTest::addColumn<int>("numeroArchivo");
        QTest::addColumn<QString>("estadoServidor");
        QTest::addColumn<bool>("noEncaja");
        // True only where the statement itself no longer suits the data. Failures of the moment,
        // and a missing right in the last row, say nothing against the layout, so they must not
        // cost the user his row.
        QTest::newRow("sintaxis") << 1 << "42601" << true;
        QTest::newRow("columna_que_ya_no_esta") << 1 << "42703" << true;
        QTest::newRow("tipo_de_dato") << 20 << "22P02" << true;
        QTest::newRow("mas_que_leer") << 23 << "25006" << true;
        QTest::newRow("base_ocupada") << 5 << "55P03" << false;
        QTest::newRow("tabla_bloqueada") << 6 << "40P01" << false;
        QTest::newRow("disco_lleno") << 13 << "53100" << false;
        QTest::newRow("conexion_perdida") << 10 << "08006" << false;
        QTest::newRow("tiempo_agotado") << 9 << "57014" << false;
        QTest::newRow("sin_derecho") << 3 << "42501" << false;
    }

    void definicionNoEncaja()
    {
        QFETCH(int, numeroArchivo);
        QFETCH(QString, estadoServidor);
        QFETCH(bool, noEncaja);
        // On the server each case has the same number, -2147467259, so the answer has to come from
        // the state in the engine's text. On a file the number decides.
        ErrorVeltrano e(QStringLiteral("falla"), bd().esServidor() ? -2147467259 : numeroArchivo);
        e.fijarSentencia(kSentencia);
        // Puts the state in brackets at the end, as in `ERROR: algo (42601)`.
        e.fijarTextoMotor(QStringLiteral("ERROR: algo (%1)").arg(estadoServidor));
        QCOMPARE(DefinicionNoEncaja(e, bd()), noEncaja);
    }

    // A passing failure while the user's row is checked (here his query
    // cancelled while it ran) keeps his layout: only a row that no longer
    // fits is discarded.
    void fallaPasajeraConservaLaFila()
    {
        if (!bd().esServidor())
            QSKIP("la cancelación de una sentencia en curso se prueba en el servidor");
        insertarFila(bd(), kUsuarioPredeterminado, definicionLista());
        DefinicionLista propia = definicionLista();
        // The sleep sits in the condition, so the query hangs for up to 30 seconds on each row it
        // examines, long enough to be found and cancelled. Its fields still match the column text.
        propia.Sentencia = QStringLiteral("select numero, nombre from bancos where pg_sleep(30) is not null");
        insertarFila(bd(), kUsuario, propia);
        // Without a row in `bancos` the condition would not be evaluated, and the query would end
        // at once with nothing to cancel.
        bd().ejecutar(QStringLiteral("insert into bancos (numero, nombre) values (1, 'UNO')"));
        // Another workstation's administrator cancels the long query.
        const BaseDatos otra = BaseDatos::abrir(bd().destino());
        // Tells the thread to stop looking. Without it, a check that ended before being cancelled
        // would leave the loop running and join() waiting for ever.
        std::atomic<bool> listo = false;
        std::atomic<bool> cancelada = false;
        std::thread cancelar([&] {
            // The thread opens its own connection and takes only the destination from outside,
            // since the connection of bd() is taken up by the long query.
            const BaseDatos propiaDelHilo = BaseDatos::abrir(otra.destino());
            while (!listo) {
                // Looks for a session of this same database that is inside the sleep, leaving out
                // its own. Waiting for that state means the cancel cannot come before the query
                // has begun; a count above 0 says that one was found.
                if (propiaDelHilo
                        .escalar(QStringLiteral("select count(pg_cancel_backend(pid)) from pg_stat_activity "
                                                "where pid <> pg_backend_pid() and wait_event = 'PgSleep' "
                                                "and datname = current_database()"))
                        .toInt()
                    > 0) {
                    cancelada = true;
                    return;
                }
                QThread::msleep(25);
            }
        });
        DefinicionRecordada recordada;
        // Blocks until the other thread cancels the query. The server reports that as state 57014,
        // which definicionNoEncaja lists as no reason to discard.
        const bool queda = ValidarDefinicionUsuario(bd(), kLista, kUsuario, recordada);
        // Must come before join(), which otherwise might never return.
        listo = true;
        cancelar.join();
        // Checked first, because a query that simply ran to its end would also keep the row and
        // the test would prove nothing.
        QVERIFY2(cancelada, "la consulta no se canceló");
        QVERIFY(queda);
        QCOMPARE(filas(bd(), kLista, kUsuario), 1);
        // Nothing was discarded, so nothing may wait for a rebuild.
        QVERIFY(!recordada.pendiente);
    }

    // A discarded user row gives its rights and passwords to its rebuild,
    // each only when it was not empty, and only to the same list and user.
    void filaReconstruida_data()
    {
        QTest::addColumn<QString>("permisosViejos");
        QTest::addColumn<QString>("seguridadVieja");
        QTest::addColumn<QString>("permisos");
        QTest::addColumn<QString>("seguridad");
        // Two lines here against one in segVieja, so the result shows which row the passwords came
        // from.
        const QString segPredeterminada = definicionLista().Seguridad;
        const QString segVieja = lineas({"|1||1"});
        QTest::newRow("ambos") << "10001" << segVieja << "10001" << segVieja;
        // An empty part of the old row does not overwrite the default one: the rights 10001 are
        // kept, while the passwords come from the default row.
        QTest::newRow("solo-permisos") << "10001"
                                       << ""
                                       << "10001" << segPredeterminada;
        QTest::newRow("solo-seguridad") << "" << segVieja << "11111" << segVieja;
        QTest::newRow("ninguno") << ""
                                 << ""
                                 << "11111" << segPredeterminada;
    }

    void filaReconstruida()
    {
        QFETCH(QString, permisosViejos);
        QFETCH(QString, seguridadVieja);
        const DefinicionLista predeterminada = definicionLista();
        insertarFila(bd(), kUsuarioPredeterminado, predeterminada);
        DefinicionLista vieja = predeterminada;
        vieja.Cadena = lineas({"nombre|202|1|1|2600|||", "numero|3|4|4|1020|0||"}); // another order
        vieja.Permisos = permisosViejos;
        vieja.Seguridad = seguridadVieja;
        // Expected to be lost: the order, like the column text, comes from the default row after
        // the rebuild.
        vieja.Ordenar = QStringLiteral("[numero] desc");
        insertarFila(bd(), kUsuario, vieja);

        // Carries the rights from the check that deletes the row to the read that rebuilds it, so
        // both calls must get the same object, in this order.
        DefinicionRecordada recordada;
        QVERIFY(!ValidarDefinicionUsuario(bd(), kLista, kUsuario, recordada));
        QCOMPARE(filas(bd(), kLista, kUsuario), 0);
        QVERIFY(recordada.pendiente);

        const auto d = LeerDefinicion(bd(), kLista, kUsuario, false, &recordada);
        QVERIFY(d);
        // Starts from the default row and changes just the two parts that are inherited.
        DefinicionLista esperada = predeterminada;
        QFETCH(QString, permisos);
        QFETCH(QString, seguridad);
        esperada.Permisos = permisos;
        esperada.Seguridad = seguridad;
        compararDefinicion(*d, esperada);
        compararDefinicion(*leerFila(bd(), kLista, kUsuario), esperada);
        // The rebuild uses up what was remembered, so it cannot be applied a second time.
        QVERIFY(!recordada.pendiente);
    }

    void recordadaDeOtraFila()
    {
        insertarFila(bd(), kUsuarioPredeterminado, definicionLista());
        // Made by hand as if a row of PEDRO had been discarded, while the read below is for
        // kUsuario.
        DefinicionRecordada recordada{kLista, QStringLiteral("PEDRO"), QStringLiteral("00000"), QString(), true};
        const auto d = LeerDefinicion(bd(), kLista, kUsuario, false, &recordada);
        QCOMPARE(d->Permisos, QStringLiteral("11111"));
        // Still waiting for PEDRO: a read for someone else neither uses nor clears it.
        QVERIFY(recordada.pendiente);

        // The deletion of a list without a user row leaves what was remembered.
        BorrarDefinicionUsuario(bd(), kLista, QStringLiteral("PEDRO"), recordada);
        QCOMPARE(recordada.Permisos, QStringLiteral("00000"));
        QVERIFY(recordada.pendiente);
    }

    // The filter reset empties the filter of every column and keeps the rest
    // of each line, runs the query unfiltered from the first column, and
    // writes that into the user's row.
    void quitarFiltro()
    {
        const DefinicionLista predeterminada = definicionLista();
        insertarFila(bd(), kUsuarioPredeterminado, predeterminada);
        DefinicionLista propia = predeterminada;
        // The first column has its own width, alignment and hidden mark, to show that the reset
        // touches nothing but the last part of the line.
        propia.Cadena = lineas({"numero|3|4|7|2000|0|1|t.numero = 5", "nombre|202|1|1|2600|||t.nombre like 'A%'"});
        propia.Busqueda = QStringLiteral("select * from (") + kSentencia + ") as t where t.numero = 5";
        propia.Posicion = 2;
        insertarFila(bd(), kUsuario, propia);

        // The true asks for the filter reset.
        const auto d = LeerDefinicion(bd(), kLista, kUsuario, true);
        QVERIFY(d);
        DefinicionLista esperada = propia;
        esperada.Cadena = lineas({"numero|3|4|7|2000|0|1|", "nombre|202|1|1|2600|||"});
        // The search goes back to the plain statement; the outer select with its condition is
        // dropped, not just emptied.
        esperada.Busqueda = kSentencia;
        esperada.Posicion = 1;
        compararDefinicion(*d, esperada);
        compararDefinicion(*leerFila(bd(), kLista, kUsuario), esperada);
        // The reset belongs to the user and must not reach the default row.
        compararDefinicion(*leerFila(bd(), kLista, kUsuarioPredeterminado), predeterminada);
    }

    // The cross-check keeps a user row only when its query runs and gives the
    // fields its column text names, in order and with the same letter case.
    void validarDefinicion_data()
    {
        QTest::addColumn<QString>("sentencia");
        QTest::addColumn<QString>("cadena");
        // The expected answer; the number of rows left and the pending mark follow from it.
        QTest::addColumn<bool>("queda");
        QTest::newRow("cuadra") << kSentencia << cadenaLista() << true;
        QTest::newRow("sin-cadena") << kSentencia << "" << false;
        QTest::newRow("sin-sentencia") << "" << cadenaLista() << false;
        // The same two names, yet in another order than the query gives them, which is enough to
        // reject the row.
        QTest::newRow("otro-orden") << kSentencia << lineas({"nombre|202|1|1|2600|||", "numero|3|4|4|1020|0||"})
                                    << false;
        QTest::newRow("menos-nombres") << kSentencia << lineas({"numero|3|4|4|1020|0||"}) << false;
        QTest::newRow("mas-nombres") << kSentencia << cadenaLista() + lineas({"cuenta|202|4|4|1200|||"}) << false;
        QTest::newRow("otra-mayuscula") << kSentencia << lineas({"Numero|3|4|4|1020|0||", "nombre|202|1|1|2600|||"})
                                        << false;
        // Both names are there, but the last line lacks its character 13, so the text does not
        // pass.
        QTest::newRow("linea-incompleta")
            << kSentencia << lineas({"numero|3|4|4|1020|0||"}) + "nombre|202|1|1|2600|||" << false;
        QTest::newRow("sentencia-invalida") << "select numero, nombre from no_hay" << cadenaLista() << false;
    }

    void validarDefinicion()
    {
        QFETCH(QString, sentencia);
        QFETCH(QString, cadena);
        QFETCH(bool, queda);
        // Only the statement and the column text vary. Busqueda stays valid throughout, so the
        // last case shows that it is Sentencia that gets run.
        DefinicionLista propia = definicionLista();
        propia.Sentencia = sentencia;
        propia.Cadena = cadena;
        insertarFila(bd(), kUsuarioPredeterminado, definicionLista());
        insertarFila(bd(), kUsuario, propia);
        DefinicionRecordada recordada;
        QCOMPARE(ValidarDefinicionUsuario(bd(), kLista, kUsuario, recordada), queda);
        QCOMPARE(filas(bd(), kLista, kUsuario), queda ? 1 : 0);
        // Discarding and remembering go together: a deleted row is pending for its rebuild, a kept
        // one is not.
        QCOMPARE(recordada.pendiente, !queda);
        QCOMPARE(filas(bd(), kLista, kUsuarioPredeterminado), 1);
        // The same check of the default row answers alike and never deletes it.
        bd().ejecutar(QStringLiteral("delete from tablas"));
        // The same row goes in again as the default one, which is why `tablas` was emptied first.
        insertarFila(bd(), kUsuarioPredeterminado, propia);
        QCOMPARE(ValidarDefinicionUsuario(bd(), kLista, kUsuarioPredeterminado, recordada), queda);
        QCOMPARE(filas(bd(), kLista, kUsuarioPredeterminado), 1);
    }

    // The load's read: the user's row checked and then read over the default
    // row, both rows read at once. A row that no longer fits is rebuilt from
    // the default row with the user's rights; the default user's row is never
    // discarded.
    void leerDefinicionValidada_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("sentencia");
        QTest::addColumn<bool>("alAbrir"); // the caller checks the fields it opens
        // Whether the row's own statement is expected to survive; false means it is rebuilt from
        // the default row.
        QTest::addColumn<bool>("propia");
        QTest::newRow("cuadra") << kUsuario << kSentencia << false << true;
        QTest::newRow("no-cuadra") << kUsuario << "select nombre, numero from bancos" << false << false;
        QTest::newRow("no-corre") << kUsuario << "select numero, nombre from no_hay" << false << false;
        // The same mismatch that costs a user his row in `no-cuadra` leaves the default row in
        // place.
        QTest::newRow("predeterminado-no-cuadra")
            << kUsuarioPredeterminado << "select nombre, numero from bancos" << false << true;
        // The table does not exist, yet the row stays: when the caller takes over the check, the
        // statement is not judged here.
        QTest::newRow("al-abrir-no-corre") << kUsuario << "select numero, nombre from no_hay" << true << true;
        QTest::newRow("predeterminado-al-abrir") << kUsuarioPredeterminado << kSentencia << true << true;
    }

    void leerDefinicionValidada()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, sentencia);
        QFETCH(bool, alAbrir);
        QFETCH(bool, propia);
        const DefinicionLista predeterminada = definicionLista();
        DefinicionLista suya = predeterminada;
        suya.Sentencia = suya.Busqueda = sentencia;
        // Rights and position differ from the default row (11111 and 2), so the result tells a
        // kept row from a rebuilt one.
        suya.Permisos = QStringLiteral("10101");
        suya.Posicion = 1;
        // For the default user the row inserted next is the default row itself; a second one would
        // share its list and user.
        if (usuario != kUsuarioPredeterminado)
            insertarFila(bd(), kUsuarioPredeterminado, predeterminada);
        insertarFila(bd(), usuario, suya);

        DefinicionRecordada recordada;
        QStringList preguntadas;
        // The function is handed the user's row and answers whether the caller will check it while
        // opening the list. It also notes each question, so the test can count them.
        const DefinicionCargada cargada = LeerDefinicionValidada(bd(), kLista, usuario, false, recordada,
                                                                 [&](const DefinicionLista &fila) {
                                                                     preguntadas << fila.Sentencia;
                                                                     return alAbrir;
                                                                 });
        // Only a user's own row is ever left to the caller.
        const bool deUsuario = usuario != kUsuarioPredeterminado;
        // Asked exactly once for a user's row, and not at all for the default user.
        QCOMPARE(preguntadas, deUsuario ? QStringList{sentencia} : QStringList{});
        QCOMPARE(cargada.porComprobar, alAbrir && deUsuario);
        const auto &d = cargada.definicion;
        QVERIFY(d);
        // In `no-cuadra` this gives the default statement and position 2, but the user's rights
        // 10101, as a rebuild keeps them. The passwords are equal in both rows and tell nothing
        // here.
        DefinicionLista esperada = propia ? suya : predeterminada;
        esperada.Permisos = suya.Permisos;
        compararDefinicion(*d, esperada);
        compararDefinicion(*leerFila(bd(), kLista, usuario), esperada);
        QCOMPARE(filas(bd(), kLista, kUsuarioPredeterminado), 1);
        // Even when the row was discarded, the same call rebuilt it and used up what it had
        // remembered.
        QVERIFY(!recordada.pendiente);
    }

    void buscarColumnaCadena_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("cadena");
        QTest::addColumn<bool>("hallada");
        QTest::addColumn<QString>("items");
        // Codigo1 stands before Codigo so that a search matching only the start of a name would
        // stop at the wrong line.
        const QString cadena = lineas({"Codigo1|202|4|4|1305|||", "Codigo|202|1|1|2600||1|t.codigo = 'A'"});
        // Letter case is ignored here, unlike in the cross-check, where Numero does not match
        // numero.
        QTest::newRow("al-inicio") << "codigo1" << cadena << true << "202|4|4|1305|||";
        QTest::newRow("tras-cr-sin-mayusculas") << "CODIGO" << cadena << true << "202|1|1|2600||1|t.codigo = 'A'";
        // The name appears between bars, but as the format of another column; only the first part
        // of a line counts.
        QTest::newRow("dentro-de-otra-linea") << "codigo" << lineas({"Clave|202|4|4|1200|codigo|0|"}) << false << "";
        QTest::newRow("final-de-otro-nombre") << "codigo" << lineas({"Xcodigo|202|4|4|1200|||"}) << false << "";
        QTest::newRow("ausente") << "precio" << cadena << false << "";
        // A line without its character 13 is not found, though its name matches; the next case
        // shows that the lines before it still are.
        QTest::newRow("linea-incompleta")
            << "nombre" << lineas({"numero|3|4|4|1020|0||"}) + "nombre|202|1|1|2600|||" << false << "";
        QTest::newRow("antes-de-la-incompleta")
            << "numero" << lineas({"numero|3|4|4|1020|0||"}) + "nombre|202|1|1|2600|||" << true << "3|4|4|1020|0||";
    }

    void buscarColumnaCadena()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, cadena);
        QFETCH(bool, hallada);
        const std::optional<ColumnaCadena> c = BuscarColumnaCadena(nombre, cadena);
        QCOMPARE(c.has_value(), hallada);
        // A column that is not found has no parts to compare, and its expected text is left empty.
        if (c)
            QTEST(unirColumna(*c), "items");
    }

    void quitarFiltrosCadena_data()
    {
        QTest::addColumn<QString>("cadena");
        QTest::addColumn<QString>("esperada");
        QTest::newRow("filtros") << lineas(
            {"numero|3|4|7|2000|0|1|t.numero = 5 or t.numero = 7", "nombre|202|1|1|2600|||t.nombre like 'A%'"})
                                 << lineas({"numero|3|4|7|2000|0|1|", "nombre|202|1|1|2600|||"});
        QTest::newRow("sin-filtros") << cadenaLista() << cadenaLista();
        // The filter x goes from the complete line, and the unfinished one after it is dropped
        // from the result instead of being copied.
        QTest::newRow("linea-incompleta")
            << lineas({"numero|3|4|4|1020|0||x"}) + "nombre|202|1|1|2600|||" << lineas({"numero|3|4|4|1020|0||"});
        QTest::newRow("vacia") << ""
                               << "";
    }

    void quitarFiltrosCadena()
    {
        QFETCH(QString, cadena);
        // Works on the text alone, without reading or writing `tablas`; quitarFiltro covers the
        // effect on the stored row.
        QTEST(QuitarFiltrosCadena(cadena), "esperada");
    }
};

VELTRANO_PRUEBA(TstDefiniciones)
#include "tst_definiciones.moc"
