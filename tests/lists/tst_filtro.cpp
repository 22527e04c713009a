// The column filter's grammar: typed texts become conditions on a column of a
// list, run on a real company database of the kind the run asks for, with a
// fixed today; the rebuild of the list's column text and statement; and a
// filter stored in the user's row running the same after a new session.
#include "common/sesion/entorno.h"
#include "lists/definiciones/definiciones.h"
#include "lists/filtro/camposfiltro.h"
#include "lists/filtro/expresionesfiltro.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/db/basedatos.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"

#include "sesionprueba.h"

#include "registropruebas.h"
#include <QSignalSpy>
#include <QStandardPaths>
#include <QToolBar>

#include <QtTest>

#include <memory>

namespace {

// Carriage return: it closes every line that lineaFiltro writes, and a column text is such lines
// one after another.
const QChar kFinLineaFiltro(13);
const QString kUsuarioFiltro = QStringLiteral("JUAN");
const QString kListaFiltro = QStringLiteral("Movimientos Filtrados");
// The order of these columns is the order of the grid's columns from 1 on, so nombre is column 2
// and fecha column 3 in the checks on the list window.
const QString kSentenciaFiltro = QStringLiteral("select numero, nombre, fecha, importe from movfiltro");
// The day the date tests take for today.
const QDate kHoyFiltro(2024, 6, 15);

// The last three fields are variants so that a row can hold a null of the column's own type, which
// is bound as a database null and not as an empty text or a zero.
struct FilaMov
{
    int numero;
    QVariant nombre;
    QVariant fecha;
    QVariant importe;
};

// The rows of the test table: names with blanks, quotes and wildcards, dates
// on the edges of the months and years the grammar names, and nulls.
const QList<FilaMov> &filasMov()
{
    // The first field is what the expected lists of the tests name. Changing a name, date or
    // amount here can change the result of several data rows at once, so check all three grammars
    // after an edit.
    static const QList<FilaMov> filas = {
        {1, QStringLiteral("Pérez"), QDate(2019, 12, 31), 1.0},
        {2, QStringLiteral("Juan Perez"), QDate(2020, 1, 1), 3.0},
        {3, QStringLiteral("per"), QDate(2023, 1, 1), 4.5},
        {4, QStringLiteral("O'Brien"), QDate(2023, 3, 31), 5.0},
        {5, QStringLiteral("100%"), QDate(2023, 5, 15), -3.0},
        {6, QStringLiteral(""), QDate(2023, 12, 5), 1.5},
        {7, QVariant(QMetaType(QMetaType::QString)), QDate(2024, 1, 10), 7.0},
        {8, QStringLiteral("a"), QDate(2024, 3, 31), 10.0},
        {9, QStringLiteral("b"), QDate(2024, 4, 1), QVariant(QMetaType(QMetaType::Double))},
        {10, QStringLiteral("c"), QDate(2024, 5, 1), 2.0},
        {11, QStringLiteral("d"), QDate(2024, 5, 31), 6.0},
        {12, QStringLiteral("e"), QDate(2024, 10, 1), 8.0},
        {13, QStringLiteral("f"), QDate(2024, 12, 31), 9.0},
        {14, QStringLiteral("g"), QDate(2025, 2, 1), 11.0},
        {15, QStringLiteral("h"), QVariant(QMetaType(QMetaType::QDate)), 12.0},
    };
    return filas;
}

// Gives a brace list the type QList<int>, which a data column needs: the << of a test row cannot
// take bare braces, and QFETCH asks for exactly the declared type.
QList<int> numeros(std::initializer_list<int> l)
{
    return QList<int>(l);
}

// A line of a column text: name, type, two alignments, width, format,
// hidden, filter.
QString lineaFiltro(const QString &nombre, const QString &filtro = QString())
{
    // Eight fields parted by bars, the filter last. With no filter, numero gives
    // "numero|202|4|1|1500||0|" and the line end, so an unfiltered line still has its eighth
    // field, empty.
    return nombre + QStringLiteral("|202|4|1|1500||0|") + filtro + kFinLineaFiltro;
}

} // namespace

// Checks the filter in three layers. The grammar functions turn a typed text into a condition,
// which seleccionadas runs against the movfiltro table so that the tests compare selected rows and
// not the wording of SQL. ReconstruirFiltro is then checked as pure text, without a query. Last,
// the stored definition is read, saved and shown through a real VentanaLista. The table is created
// anew in init for each data row, so a test may change it freely.
class TstFiltro : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;

    const BaseDatos &bd() const { return m_sesion->bd(); }

    // The numbers of the rows a column condition selects, through the list's
    // query wrapped as the stored statement wraps it.
    QList<int> seleccionadas(const QString &condicion)
    {
        // The condition goes in as the filter numero already has, while the column being filtered,
        // "otro", matches no line. Nothing is added or cleared that way, and the result is the
        // list's query wrapped with just this condition.
        const FiltroReconstruido f = ReconstruirFiltro(lineaFiltro(QStringLiteral("numero"), condicion),
                                                       kSentenciaFiltro, QStringLiteral("x"), QStringLiteral("otro"),
                                                       false, QString());
        // The expected lists are in ascending order, so the query has to be sorted for the
        // comparison to hold on both kinds of database.
        Consulta c(bd(), f.Busqueda + QStringLiteral(" order by numero"));
        c.ejecutar();
        QList<int> r;
        while (c.siguiente())
            r << c.valor(0).toInt();
        return r;
    }

    void definirLista()
    {
        // Writes the row of the default user only. A test that needs the user's own row calls
        // LeerDefinicion afterwards, which leaves one for that user with the same statement.
        bd().ejecutar(QStringLiteral("insert into tablas (tabla, usuario, sentencia, cadena, busqueda, permisos, "
                                     "seguridad, ordenar, extender, renglon, altura, posicion) "
                                     "values (?, ?, ?, ?, ?, '', '', '', 0, 0, 0, 1)"),
                      {kListaFiltro, kUsuarioPredeterminado, kSentenciaFiltro,
                       CadenaPredeterminada(bd(), kSentenciaFiltro), kSentenciaFiltro});
    }

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        // VentanaLista gets no user as an argument, so the session has to name the one whose row
        // the tests read and change.
        entorno().sesion.Usuario = kUsuarioFiltro;
        // The server's texts are case-insensitive, as the company tables' are.
        bd().ejecutar(bd().sql(QStringLiteral("create table movfiltro (numero integer, nombre varchar(30), "
                                              "fecha timestamp, importe double precision)"),
                               QStringLiteral("create table movfiltro (numero integer, nombre citext, "
                                              "fecha timestamp, importe double precision)")));
        for (const FilaMov &f : filasMov())
            bd().ejecutar(QStringLiteral("insert into movfiltro (numero, nombre, fecha, importe) values (?, ?, ?, ?)"),
                          {f.numero, f.nombre, f.fecha, f.importe});
    }

    void cleanup() { m_sesion.reset(); }

    void familias_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("familia");
        for (int t : {2, 3, 5, 6, 11, 16, 20})
            QTest::addRow("numero %d", t) << t << int(FamiliaFiltro::Numeros);
        for (int t : {7, 133, 134, 135})
            QTest::addRow("fecha %d", t) << t << int(FamiliaFiltro::Fechas);
        for (int t : {8, 129, 130, 200, 201, 202})
            QTest::addRow("texto %d", t) << t << int(FamiliaFiltro::Textos);
        for (int t : {0, 4, 14, 17, 131, 203, 205})
            QTest::addRow("sin gramática %d", t) << t << int(FamiliaFiltro::Ninguna);
    }
    void familias()
    {
        QFETCH(int, tipo);
        QFETCH(int, familia);
        QCOMPARE(int(FamiliaDeTipo(tipo)), familia);
        // "5" would be a valid number and a valid month, so a refusal here can come only from the
        // type.
        if (familia == int(FamiliaFiltro::Ninguna))
            QVERIFY(!CondicionPorTipo(tipo, QStringLiteral("5"), QStringLiteral("numero"), false,
                                      BasePrueba::tipoDePrueba(), kHoyFiltro)
                         .Aplicado);
    }

    // Texts: contained, or equal with "IGUAL"; one blank for the empty ones.
    void texto_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("igual");
        QTest::addColumn<QList<int>>("filas");
        QTest::addColumn<QString>("buscado");
        // Capitals do not count but accents do: "Juan Perez" is found and "Pérez" is not.
        QTest::newRow("contiene, sin distinguir mayúsculas") << "per" << false << numeros({2, 3}) << "per";
        QTest::newRow("igual") << "per" << true << numeros({3}) << "per";
        // The blank selects the empty name of row 6 as well as the null of row 7, and the sought
        // text comes back empty.
        QTest::newRow("vacíos") << " " << false << numeros({6, 7}) << QString();
        QTest::newRow("dos valores, pieza vacía saltada") << "a,,b" << true << numeros({8, 9}) << "a,b";
        // The blank after the comma belongs to the second value: " b" equals no name, so row 9 is
        // not selected.
        QTest::newRow("blanco del valor siguiente") << "a, b" << true << numeros({8}) << "a, b";
        QTest::newRow("comilla doblada") << "O'Brien" << true << numeros({4}) << "O'Brien";
        // The percent sign is left to work as a wildcard, so it matches any name that is not null,
        // the empty one of row 6 included, and not just "100%".
        QTest::newRow("comodín del usuario")
            << "%" << false << numeros({1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15}) << "%";
        // Of the eleven values the first nine count, a to g with x and y. The tenth, h, is
        // dropped, so row 15 is not selected although its name is h.
        QTest::newRow("nueve valores como mucho")
            << "a,b,c,d,e,f,g,x,y,h,1" << true << numeros({8, 9, 10, 11, 12, 13, 14}) << "a,b,c,d,e,f,g,x,y";
        // A bar parts the fields of a column text, so one inside a filter would break its line.
        // The bars are taken out first and "per" is left.
        QTest::newRow("barra vertical fuera") << "|p|e|r|" << true << numeros({3}) << "per";
    }
    void texto()
    {
        QFETCH(QString, texto);
        QFETCH(bool, igual);
        QFETCH(QList<int>, filas);
        QFETCH(QString, buscado);
        const ResultadoFiltro r = CondicionTexto(texto, QStringLiteral("nombre"), igual);
        QVERIFY(r.Aplicado);
        // An absent sought text and an empty one compare alike here; textoSinCondicion checks the
        // absent case by itself.
        QCOMPARE(r.TextoBuscado.value_or(QString()), buscado);
        QCOMPARE(seleccionadas(r.Condicion), filas);
    }

    void textoSinCondicion()
    {
        const ResultadoFiltro vacio = CondicionTexto(QString(), QStringLiteral("nombre"), false);
        QVERIFY(!vacio.Aplicado);
        QVERIFY(!vacio.TextoBuscado);
        // The asterisk differs from an empty text: it is applied, but with an empty condition,
        // which is how a filter is removed. A text of commas alone has no value left and is not
        // applied.
        const ResultadoFiltro todos = CondicionTexto(QStringLiteral("*"), QStringLiteral("nombre"), false);
        QVERIFY(todos.Aplicado);
        QVERIFY(todos.Condicion.isEmpty());
        QVERIFY(!CondicionTexto(QStringLiteral(",,"), QStringLiteral("nombre"), false).Aplicado);
    }

    void numero_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QList<int>>("filas");
        // Both ends belong to the range: 3.0 and 5.0 are selected along with 4.5.
        QTest::newRow("rango") << "3-5" << numeros({2, 3, 4});
        QTest::newRow("desde") << "9-" << numeros({8, 13, 14, 15});
        // A hyphen in front is a sign, one after a digit makes a range.
        QTest::newRow("negativo") << "-3" << numeros({5});
        QTest::newRow("decimal") << "1.5" << numeros({6});
        // The comma parts values and is no decimal mark: this asks for 1 or 5, where "1.5" above
        // asks for a single amount.
        QTest::newRow("dos valores") << "1,5" << numeros({1, 4});
        // The letters are removed and the digits close up, so x1y0 is read as 10.
        QTest::newRow("letras fuera") << "x1y0" << numeros({8});
        QTest::newRow("nulos") << " " << numeros({9});
    }
    void numero()
    {
        QFETCH(QString, texto);
        QFETCH(QList<int>, filas);
        const ResultadoFiltro r = CondicionNumero(texto, QStringLiteral("importe"));
        QVERIFY(r.Aplicado);
        QCOMPARE(seleccionadas(r.Condicion), filas);
    }

    void numeroSinCondicion()
    {
        const ResultadoFiltro r = CondicionNumero(QStringLiteral("abc"), QStringLiteral("importe"));
        QVERIFY(!r.Aplicado);
        // The fallback "?" tells an absent text from an empty one: here the sought text must be
        // present and empty.
        QCOMPARE(r.TextoBuscado.value_or(QStringLiteral("?")), QString());
        // A number is written as a plain numeral, whatever its size.
        const ResultadoFiltro grande = CondicionNumero(QStringLiteral("12345678901234567890"),
                                                       QStringLiteral("importe"));
        // A double keeps about sixteen significant digits, so only those are compared; the last
        // four of the twenty may differ.
        QVERIFY(grande.Condicion.contains(QStringLiteral("= 1234567890123456")));
        QVERIFY(!grande.Condicion.contains(QLatin1String("e+")));
    }

    // Dates, with today in June 2024.
    void fecha_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QList<int>>("filas");
        // A month alone belongs to the year of today, 2024, so row 5, in May 2023, stays out.
        QTest::newRow("mes") << "5" << numeros({10, 11});
        // The range has no upper end and runs past the current year, so row 14, in February 2025,
        // is selected.
        QTest::newRow("desde el mes") << "5-" << numeros({10, 11, 12, 13, 14});
        QTest::newRow("meses") << "1-3" << numeros({7, 8});
        QTest::newRow("meses de dos cifras") << "10-12" << numeros({12, 13});
        // One bar means month and year, with a two-digit year taken in this century: December
        // 2023, not the 12th or 23rd of a month.
        QTest::newRow("mes y año corto") << "12/23" << numeros({6});
        QTest::newRow("mes y año corto de cuatro") << "1/23" << numeros({3});
        QTest::newRow("año") << "2023" << numeros({3, 4, 5, 6});
        QTest::newRow("desde el año") << "2024-" << numeros({7, 8, 9, 10, 11, 12, 13, 14});
        QTest::newRow("mes y año") << "5/2023" << numeros({5});
        QTest::newRow("años") << "2020-2023" << numeros({2, 3, 4, 5, 6});
        // A hyphen after a full range does not open it again: the rows after 2020 stay out.
        QTest::newRow("años con guion final") << "2019-2020-" << numeros({1, 2});
        // The last month counts whole, so the 31st of March is selected.
        QTest::newRow("de mes a mes") << "1/2023-3/2023" << numeros({3, 4});
        QTest::newRow("de mes a mes, años cortos") << "12/19-1/20" << numeros({1, 2});
        // In a range of months the numbers past 12 run on into the next year: 13 and 14 are
        // January and February 2025, where row 14 lies. In "13/2023" the same month matches
        // nothing.
        QTest::newRow("mes 13 en rango") << "13-14" << numeros({14});
        QTest::newRow("día") << "15/05/2023" << numeros({5});
        QTest::newRow("día con año corto") << "5/12/23" << numeros({6});
        // The first part has four digits, so it is read as year, month, day; the rows above are
        // day, month, year.
        QTest::newRow("día, año primero") << "2024/3/31" << numeros({8});
        // The pieces between commas are read one by one, so a month and a single day can stand in
        // the same filter.
        QTest::newRow("dos valores") << "1/23,2024/10/1" << numeros({3, 12});
        QTest::newRow("nulos") << " " << numeros({15});
    }
    void fecha()
    {
        QFETCH(QString, texto);
        QFETCH(QList<int>, filas);
        const ResultadoFiltro r = CondicionFecha(texto, QStringLiteral("fecha"), bd().tipo(), kHoyFiltro);
        QVERIFY(r.Aplicado);
        QCOMPARE(seleccionadas(r.Condicion), filas);
    }

    // A month outside 1 to 12 matches nothing in "month of a year".
    void fechaSinFilas()
    {
        const ResultadoFiltro r = CondicionFecha(QStringLiteral("13/2023"), QStringLiteral("fecha"), bd().tipo(),
                                                 kHoyFiltro);
        // The text is accepted and builds a condition, so the list would show no rows, unlike the
        // discarded texts below, which build none.
        QVERIFY(r.Aplicado);
        QVERIFY(seleccionadas(r.Condicion).isEmpty());
    }

    void fechaDescartada_data()
    {
        QTest::addColumn<QString>("texto");
        // These texts fit none of the forms, so the builder returns without a condition and
        // without an error. A range of full days is among them: ranges take months, years, or
        // months with a year.
        QTest::newRow("tres cifras") << "123";
        QTest::newRow("ocho cifras") << "20230515";
        QTest::newRow("sin barra a la derecha") << "1/2023-2024";
        QTest::newRow("largo") << "1/1/2023-12/12/2023";
        QTest::newRow("letras") << "mayo";
    }
    void fechaDescartada()
    {
        QFETCH(QString, texto);
        QVERIFY(!CondicionFecha(texto, QStringLiteral("fecha"), bd().tipo(), kHoyFiltro).Aplicado);
    }

    // A day that cannot be read, or a date beyond the years a date holds,
    // stops the builder on both kinds.
    void fechaIlegible_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("numero");
        QTest::newRow("30 de febrero") << "30/02/2023" << 13;
        QTest::newRow("mes 13") << "15/13/2023" << 13;
        QTest::newRow("tres barras") << "1/2/3/4" << 13;
        // The form is right but the year is too large, which is a different error number from a
        // day that cannot be read.
        QTest::newRow("año fuera de rango") << "1/99999-2/99999" << 5;
        // The first piece is a good month, but April has 30 days. One bad piece stops the whole
        // text, so no condition with just the good part is returned.
        QTest::newRow("buena y mala") << "5,31/04/2024" << 13;
    }
    void fechaIlegible()
    {
        QFETCH(QString, texto);
        QFETCH(int, numero);
        try {
            CondicionFecha(texto, QStringLiteral("fecha"), bd().tipo(), kHoyFiltro);
            // Reached only if the builder returned normally, so a text that is silently accepted
            // fails the test.
            QFAIL("sin error");
        } catch (const ErrorVeltrano &e) {
            QCOMPARE(e.numero(), numero);
        }
    }

    // The stored condition of a date reads the same on any machine: its
    // dates are written by the builder, never left to the server to read.
    void fechaEscritaPorElFiltro()
    {
        const ResultadoFiltro r = CondicionFecha(QStringLiteral("5-,15/05/2023"), QStringLiteral("fecha"), bd().tipo(),
                                                 kHoyFiltro);
        // The closing quote is left out of the sought piece, so the check also accepts a time
        // written after the date.
        QVERIFY(r.Condicion.contains(QStringLiteral("'2024-05-01")));
        QVERIFY(r.Condicion.contains(QStringLiteral("'2023-05-15")));
        QVERIFY(!r.Condicion.contains(QStringLiteral("15/05")));
        QCOMPARE(r.TextoBuscado.value_or(QString()), QStringLiteral("5-,15/05/2023"));
    }

    void reconstruir_data()
    {
        // The first and third lines arrive already filtered and the second does not, so each case
        // shows what happens to the filters of other columns.
        const QString a = lineaFiltro(QStringLiteral("numero"), QStringLiteral("t.[numero] = 1"));
        const QString b = lineaFiltro(QStringLiteral("nombre"));
        const QString c = lineaFiltro(QStringLiteral("fecha"), QStringLiteral("t.[fecha] is null"));
        const QString cond = QStringLiteral("(t.[nombre] = 'x')");
        QTest::addColumn<QString>("cadena");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("reemplazar");
        QTest::addColumn<QString>("cadenaNueva");
        QTest::addColumn<QString>("donde");
        // The conditions are joined in the order of the lines, not in the order they were typed,
        // and each gets its own parentheses, even one that already has them.
        QTest::newRow("se añade") << a + b + c << "x"
                                  << "nombre" << false << a + lineaFiltro(QStringLiteral("nombre"), cond) + c
                                  << "(t.[numero] = 1) and (" + cond + ") and (t.[fecha] is null)";
        QTest::newRow("reemplaza") << a + b + c << "x"
                                   << "nombre" << true
                                   << lineaFiltro(QStringLiteral("numero"))
                                          + lineaFiltro(QStringLiteral("nombre"), cond)
                                          + lineaFiltro(QStringLiteral("fecha"))
                                   << "(" + cond + ")";
        QTest::newRow("asterisco quita todo")
            << a + b + c << "*"
            << "nombre" << false << lineaFiltro(QStringLiteral("numero")) + b + lineaFiltro(QStringLiteral("fecha"))
            << QString();
        // No line is called NOMBRE, so the new condition finds no place, while replacing has still
        // emptied the others. The result is the plain statement.
        QTest::newRow("mayúsculas cuentan, reemplazando")
            << a + b + c << "x"
            << "NOMBRE" << true << lineaFiltro(QStringLiteral("numero")) + b + lineaFiltro(QStringLiteral("fecha"))
            << QString();
        // Three fields and no line end do not make a line, so the piece is dropped from the
        // rebuilt text.
        QTest::newRow("línea incompleta fuera")
            << b + QStringLiteral("fecha|7|4") << "x"
            << "nombre" << false << lineaFiltro(QStringLiteral("nombre"), cond) << "(" + cond + ")";
    }
    void reconstruir()
    {
        QFETCH(QString, cadena);
        QFETCH(QString, texto);
        QFETCH(QString, nombre);
        QFETCH(bool, reemplazar);
        QFETCH(QString, cadenaNueva);
        QFETCH(QString, donde);
        const QString sentencia = QStringLiteral("select * from movfiltro");
        const FiltroReconstruido f = ReconstruirFiltro(cadena, sentencia, texto, nombre, reemplazar,
                                                       QStringLiteral("(t.[nombre] = 'x')"));
        QCOMPARE(f.Cadena, cadenaNueva);
        // Without any condition the statement is returned as it is, not wrapped in an empty where.
        QCOMPARE(f.Busqueda, donde.isEmpty() ? sentencia
                                             : QStringLiteral("select * from (") + sentencia
                                                   + QStringLiteral(") as t where ") + donde);
    }

    // A stored filter: the row keeps the statement as built, and a new session
    // (a new connection reading the stored row) shows the same rows.
    void filtroGuardadoTrasReiniciar()
    {
        definirLista();
        const std::optional<DefinicionLista> d = LeerDefinicion(bd(), kListaFiltro, kUsuarioFiltro, false);
        QVERIFY(d);
        const ResultadoFiltro r = CondicionFecha(QStringLiteral("2023"), QStringLiteral("fecha"), bd().tipo(),
                                                 kHoyFiltro);
        const ResultadoFiltro r2 = CondicionTexto(QStringLiteral("'Brien"), QStringLiteral("nombre"), false);
        FiltroReconstruido f = ReconstruirFiltro(d->Cadena, d->Sentencia, QStringLiteral("2023"),
                                                 QStringLiteral("fecha"), false, r.Condicion);
        // The second filter starts from the column text of the first, which carries the date
        // condition, but from the plain statement. Passing the statement already wrapped would
        // nest it and repeat the date condition.
        f = ReconstruirFiltro(f.Cadena, d->Sentencia, QStringLiteral("'Brien"), QStringLiteral("nombre"), false,
                              r2.Condicion);
        QVERIFY(GuardarFiltro(bd(), kListaFiltro, kUsuarioFiltro, f, 3));
        // Saving changes an existing row and makes none: JUAN got his from LeerDefinicion, NADIE
        // has none and gets false.
        QVERIFY(!GuardarFiltro(bd(), kListaFiltro, QStringLiteral("NADIE"), f, 3));

        m_sesion->base().reabrir();
        SesionLimpia::reiniciar();
        // The window takes neither base nor user as an argument, so both are set again after the
        // restart and before it is built.
        entorno().base = bd();
        entorno().sesion.Usuario = kUsuarioFiltro;
        const std::optional<DefinicionLista> leida = LeerDefinicion(bd(), kListaFiltro, kUsuarioFiltro, false);
        QVERIFY(leida);
        QCOMPARE(leida->Busqueda, f.Busqueda);
        QCOMPARE(leida->Cadena, f.Cadena);
        QCOMPARE(leida->Posicion, 3);

        VentanaLista v(kListaFiltro, false);
        v.Toolbar1->addAction(QStringLiteral("Cerrar"));
        // The spy is set before show, as the count may arrive during it. The check for an empty
        // spy comes first because wait sees only later signals.
        QSignalSpy espia(&v, &VentanaLista::filasContadas);
        v.show();
        QVERIFY(!espia.isEmpty() || espia.wait(10000));
        QCOMPARE(v.Tag, QStringLiteral("1"));
        // Year 2023 and 'Brien together leave just O'Brien, number 4. It stands in row 3, below
        // the heading rows, of which row 2 shows the two filtered columns in red.
        QCOMPARE(v.Fg1->texto(3, 1), QStringLiteral("4"));
        QCOMPARE(v.Fg1->colorTexto(2, 2), QColor(255, 0, 0));
        QCOMPARE(v.Fg1->colorTexto(2, 3), QColor(255, 0, 0));
        QCOMPARE(v.Fg1->columna(), 3);
        QCOMPARE(m_sesion->ui().faltantes(), 0);
    }

    // A stored statement that is not one query that only reads never runs:
    // the user's row is rebuilt from the list's default row and the list
    // shows its plain query.
    void busquedaQueNoLeeNoCorre_data()
    {
        QTest::addColumn<QString>("busqueda");
        QTest::newRow("segunda sentencia") << "select * from movfiltro; delete from movfiltro";
        QTest::newRow("borrado") << "delete from movfiltro";
        // Wrapped in "select * from (" and ") as t" this text would come out with balanced
        // parentheses as three statements, so a check of the wrapped form alone would not do.
        QTest::newRow("derivada cerrada antes")
            << "select * from movfiltro) as t; delete from movfiltro; select * from (select 1";
    }
    void busquedaQueNoLeeNoCorre()
    {
        QFETCH(QString, busqueda);
        definirLista();
        // Called for its effect: it leaves the user's own row, which the update below needs in
        // order to change anything.
        QVERIFY(LeerDefinicion(bd(), kListaFiltro, kUsuarioFiltro, false));
        bd().ejecutar(QStringLiteral("update tablas set busqueda = ? where tabla = ? and usuario = ?"),
                      {busqueda, kListaFiltro, kUsuarioFiltro});
        VentanaLista v(kListaFiltro, false);
        v.Toolbar1->addAction(QStringLiteral("Cerrar"));
        QSignalSpy espia(&v, &VentanaLista::filasContadas);
        v.show();
        QVERIFY(!espia.isEmpty() || espia.wait(10000));
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from movfiltro")).toInt(), filasMov().size());
        // Reads the remaining rows into the grid before they are counted, and the fixed rows are
        // then taken off the total.
        v.Fg1->leerTodo();
        QCOMPARE(v.Fg1->filas() - v.Fg1->filasFijas(), filasMov().size());
        // A count of 0 shows that the row with the unusable statement is gone from the table, not
        // merely passed over this once.
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from tablas where tabla = ? and usuario = ?"),
                              {kListaFiltro, kUsuarioFiltro})
                     .toInt(),
                 0);
    }

    // The store refuses a statement that would not only read, writing nothing.
    void guardarRechazaLoQueNoLee()
    {
        definirLista();
        QVERIFY(LeerDefinicion(bd(), kListaFiltro, kUsuarioFiltro, false));
        const FiltroReconstruido malo{QStringLiteral("x|202|4|1|1500||0|") + kFinLineaFiltro,
                                      QStringLiteral("delete from movfiltro")};
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, GuardarFiltro(bd(), kListaFiltro, kUsuarioFiltro, malo, 2));
        // The user's row still holds the plain query that LeerDefinicion gave it, so the refusal
        // came before the update.
        QCOMPARE(bd().escalar(QStringLiteral("select busqueda from tablas where tabla = ? and usuario = ?"),
                              {kListaFiltro, kUsuarioFiltro})
                     .toString(),
                 kSentenciaFiltro);
    }
};

VELTRANO_PRUEBA(TstFiltro)
#include "tst_filtro.moc"
