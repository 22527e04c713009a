// The rules of the list designer apart from its window: the query test, the
// required columns, the texts of a definition read into the panels and
// written back, and the save of one definition to several users in one unit
// of work; on a real company database of the kind the run asks for.
#include "lists/definiciones/definiciones.h"
#include "lists/formato/disenolista.h"
#include "platform/db/basedatos.h"
#include "platform/error.h"
#include "platform/secretos/secretos.h"

#include "baseprueba.h"

#include "registropruebas.h"
#include <QSqlError>
#include <QSqlQuery>

#include <QtTest>

namespace {

// A carriage return ends each line of the stored texts, in both the column text and the password
// text, so the expected values are built with it and not with a line feed.
const QChar kCrDiseno(13);
const QString kListaDiseno = QStringLiteral("Bancos");

// Lets the tests write stored texts with a readable "\n". The argument is taken by value, so the
// replacement changes only the copy: "a\nb" comes back as "a", character 13, "b".
QString conCr(QString texto)
{
    return texto.replace(QLatin1Char('\n'), kCrDiseno);
}

// Builds a column with the settings a fresh query test would give it. The seven texts stand in
// stored order: type, title alignment, second alignment, width (1020), the "0" text, the hidden
// mark and the filter, the last two empty. The field name comes after them here, while in a stored
// line it comes first.
ColumnaDiseno columna(const QString &campo, const QString &tipo)
{
    return ColumnaDiseno{{tipo, QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("1020"), QStringLiteral("0"),
                          QString(), QString()},
                         campo};
}

// A statement of the test's own, run as it stands (a trigger body holds ";").
void ejecutarCrudo(const BaseDatos &bd, const QString &sql)
{
    // The query is made directly on the Qt connection and executed without a prepare step, so the
    // SQL reaches the driver in one piece and cannot carry bound values.
    QSqlQuery q(bd.qt());
    if (!q.exec(sql))
        QFAIL(qPrintable(q.lastError().text()));
}

// Makes the database refuse to add a `tablas` row for `usuario`, as a
// workstation's failure in the middle of a save would.
void rechazarFilasDe(const BaseDatos &bd, const QString &usuario)
{
    // The two database kinds need different SQL for the same effect. Both triggers fire only
    // before an insert, so updating a row that already exists still works, and so does adding a
    // row for another user.
    if (bd.esServidor()) {
        // PostgreSQL keeps the body of a trigger in a function, which has to exist before the
        // trigger that names it. "return new" lets the rows of other users through. The name is
        // pasted into the text because a function body takes no bound values.
        ejecutarCrudo(bd, QStringLiteral("create function rechazar_fila() returns trigger language plpgsql as "
                                         "$$ begin if new.usuario = '%1' then raise exception 'fila rechazada'; "
                                         "end if; return new; end $$")
                              .arg(usuario));
        ejecutarCrudo(bd, QStringLiteral("create trigger rechazar_fila before insert on tablas for each row "
                                         "execute function rechazar_fila()"));
    } else {
        // In SQLite the condition sits in the trigger's "when" clause. raise(abort) undoes the
        // refused statement but leaves the transaction open with its earlier changes, so undoing
        // those is left to the code that does the save.
        ejecutarCrudo(bd, QStringLiteral("create trigger rechazar_fila before insert on tablas when new.usuario = "
                                         "'%1' begin select raise(abort, 'fila rechazada'); end")
                              .arg(usuario));
    }
}

} // namespace

// Most tests feed texts straight to the designer's functions. Those that need a database create
// their own BasePrueba as a local, so rows and triggers left by one test do not reach the next. A
// slot with a "_data" partner runs once for each row that partner adds.
class TstDisenoLista : public QObject
{
    Q_OBJECT

    static void definicion(const BaseDatos &bd, const QString &usuario, const QString &sentencia,
                           const QString &permisos, const QString &seguridad, const QString &ordenar)
    {
        // Two values are chosen so that a later save shows. "posicion" starts at 3 while a save
        // writes 1, and "busqueda" is the statement plus " where 1 = 1" while a save writes the
        // bare statement. A row that still has 3 was not touched.
        bd.ejecutar(QStringLiteral("insert into tablas (tabla, usuario, sentencia, cadena, busqueda, permisos, "
                                   "seguridad, ordenar, extender, renglon, altura, posicion) "
                                   "values (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 3)"),
                    QVariantList{kListaDiseno, usuario, sentencia,
                                 QString(QStringLiteral("x|3|4|4|1020|0||") + kCrDiseno),
                                 QString(sentencia + QStringLiteral(" where 1 = 1")), permisos, seguridad, ordenar});
    }

    static QString valor(const BaseDatos &bd, const QString &columna, const QString &usuario)
    {
        // The column name is joined into the SQL because an identifier cannot be a bound value.
        // The table name and the user are bound. Callers pass column names as literals.
        return bd
            .escalar(QStringLiteral("select ") + columna
                         + QStringLiteral(" from tablas where tabla = ? and usuario = ?"),
                     {kListaDiseno, usuario})
            .toString();
    }

private Q_SLOTS:
    void sqlSinOrden_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("esperada");
        // Without an order clause the only change is that the spaces at both ends are trimmed.
        QTest::newRow("sin_orden") << "  select * from bancos  "
                                   << "select * from bancos";
        // The clause is found in any letter case and cut together with the space before it, so no
        // trailing space is left.
        QTest::newRow("orden_en_mayusculas") << "select * from bancos ORDER BY nombre DESC"
                                             << "select * from bancos";
        // With a line break in place of the space before "order by" the clause is not recognised,
        // and the text comes back whole.
        QTest::newRow("orden_tras_salto_de_linea") << "select * from bancos\norder by nombre"
                                                   << "select * from bancos\norder by nombre";
    }

    void sqlSinOrden()
    {
        QFETCH(QString, sql);
        QFETCH(QString, esperada);
        QCOMPARE(SqlSinOrden(sql), esperada);
    }

    // The test of a query lists its fields with their type's defaults, even
    // without rows; it refuses a statement that writes and a second statement.
    void columnasDeSentencia()
    {
        // No rows are inserted into bancos, so the two columns found must come from the
        // description of the result and not from its data.
        BasePrueba p;
        const QList<ColumnaDiseno> columnas = ColumnasDeSentencia(p.bd(),
                                                                  QStringLiteral("select numero, nombre from bancos"));
        QCOMPARE(columnas.size(), 2);
        // The type is kept as the text of a number: "3" for the numeric field and "202" for the
        // text field. Later checks such as the required columns compare these texts.
        QCOMPARE(columnas.at(0).Campo, QStringLiteral("numero"));
        QCOMPARE(columnas.at(0).Tipo, QStringLiteral("3"));
        QCOMPARE(columnas.at(0).Ancho, QStringLiteral("1020"));
        QCOMPARE(columnas.at(1).Tipo, QStringLiteral("202"));
        QCOMPARE(columnas.at(1).Oculta, QString());
    }

    void sentenciaQueNoSoloLee_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("borrar") << "delete from bancos";
        QTest::newRow("encadenada") << "select * from bancos; delete from bancos";
        // Placed between the parentheses of "select * from (...) as t", this text would close them
        // early and turn into three statements with the delete in the middle. A check of the first
        // word alone would let it pass, since it begins with "select".
        QTest::newRow("cierra_el_envoltorio") << "select 1) as t; delete from bancos; select * from (select 1";
    }

    void sentenciaQueNoSoloLee()
    {
        QFETCH(QString, sql);
        BasePrueba p;
        // One row must exist beforehand: on an empty table a delete that did run would leave the
        // same count of 0 and go unnoticed.
        p.bd().ejecutar(QStringLiteral("insert into bancos (numero, nombre) values (1, 'UNO')"));
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, ColumnasDeSentencia(p.bd(), sql));
        QCOMPARE(p.bd().escalar(QStringLiteral("select count(*) from bancos")).toInt(), 1);
    }

    // A new test keeps the settings of the fields found again, by name.
    void conservarAjustes()
    {
        // The second field gets a width and a hidden mark that differ from the defaults, so a
        // setting carried over can be told from one that was merely left alone.
        QList<ColumnaDiseno> anteriores{columna("numero", "3"), columna("nombre", "202")};
        anteriores[1].Ancho = QStringLiteral("3000");
        anteriores[1].Oculta = QStringLiteral("1");
        // Three cases in one list: "Nombre" differs from the old field only in its capital,
        // "nombre" matches exactly but has a new type, and "rfc" is new. Only the exact match
        // inherits, which shows that the comparison respects case.
        QList<ColumnaDiseno> nuevas{columna("Nombre", "202"), columna("nombre", "200"), columna("rfc", "202")};
        ConservarAjustes(nuevas, anteriores);
        QCOMPARE(nuevas.at(0).Ancho, QStringLiteral("1020")); // another name: defaults
        QCOMPARE(nuevas.at(1).Ancho, QStringLiteral("3000"));
        QCOMPARE(nuevas.at(1).Oculta, QStringLiteral("1"));
        QCOMPARE(nuevas.at(1).Tipo, QStringLiteral("200")); // the query's own type
        QCOMPARE(nuevas.at(2).Ancho, QStringLiteral("1020"));
    }

    void faltaRequerida_data()
    {
        QTest::addColumn<QString>("requerido1");
        QTest::addColumn<QString>("requerido2");
        QTest::addColumn<QString>("mensaje");
        // An empty required name asks for nothing, so a list with both names empty passes whatever
        // its columns are.
        QTest::newRow("catalogo") << ""
                                  << ""
                                  << "";
        // "Factura" is satisfied by the column "factura", so here the name is compared without
        // regard to case, unlike when settings are kept.
        QTest::newRow("documento_completo") << "Factura"
                                            << "periodo"
                                            << "";
        QTest::newRow("sin_clave") << "remision"
                                   << "periodo"
                                   << "Se require la columna de remision con el tipo de datos 202";
        // The column exists but has type 3, and the message is the same as for a missing column:
        // the name and the type count together.
        QTest::newRow("clave_numerica") << "numero"
                                        << ""
                                        << "Se require la columna de numero con el tipo de datos 202";
        // The second name accepts types 2 and 3, as "corto" and "periodo" show, but not 5. The
        // message mentions only 2.
        QTest::newRow("periodo_doble") << "factura"
                                       << "importe"
                                       << "Se require la columna de importe con el tipo de datos 2";
        QTest::newRow("periodo_entero_corto") << "factura"
                                              << "corto"
                                              << "";
        // Both names fail here, "remision" by its absence and "importe" by its type, and the
        // answer holds only the first complaint.
        QTest::newRow("solo_el_primero_se_dice") << "remision"
                                                 << "importe"
                                                 << "Se require la columna de remision con el tipo de datos 202";
    }

    void faltaRequerida()
    {
        QFETCH(QString, requerido1);
        QFETCH(QString, requerido2);
        QFETCH(QString, mensaje);
        // This one set of columns serves every row of the table: a text key, a numeric key that
        // must be refused as first name, and three candidates for the second name with types 3, 2
        // and 5.
        const QList<ColumnaDiseno> columnas{columna("factura", "202"), columna("numero", "3"), columna("periodo", "3"),
                                            columna("corto", "2"), columna("importe", "5")};
        QCOMPARE(FaltaRequerida(columnas, requerido1, requerido2), mensaje);
    }

    // Stored lines over the fields; a field without a complete line keeps
    // what the test gave it. The written text never carries a filter.
    void columnasIdaYVuelta()
    {
        QList<ColumnaDiseno> columnas{columna("numero", "3"), columna("nombre", "202")};
        // The first line has all eight items and finds its field although it is stored in
        // capitals. The second has three items, so none of it is applied: "nombre" keeps width
        // 1020 and does not take the lone "1".
        AplicarCadenaColumnas(columnas, conCr("NUMERO|3|7|7|900|#0|1|t.numero = 1\nnombre|202|1"));
        // The field keeps the spelling given by the query and does not take that of the stored
        // line.
        QCOMPARE(columnas.at(0).Campo, QStringLiteral("numero"));
        QCOMPARE(columnas.at(0).Alineacion, QStringLiteral("7"));
        QCOMPARE(columnas.at(0).Filtro, QStringLiteral("t.numero = 1"));
        QCOMPARE(columnas.at(1).Ancho, QStringLiteral("1020"));
        // Each of the eight items is followed by "|" and each line by a carriage return. The
        // filter "t.numero = 1" was read into the column but its place is written empty, which is
        // why the first line ends in "1||".
        QCOMPARE(CadenaColumnas(columnas), conCr("numero|3|7|7|900|#0|1||\nnombre|202|4|4|1020|0|||\n"));
        QCOMPARE(CadenaColumnas({}), QString());
    }

    void permisos()
    {
        // The stored digits are inverted: "0" reads as a set mark and "1" as an unset one. With
        // five marks asked for, "11010" gives false, false, true, false, true, and the last two
        // digits are ignored.
        QCOMPARE(MarcasDePermisos(QStringLiteral("1101000"), 5), (QList<bool>{false, false, true, false, true}));
        // Marks beyond the end of a short text read as false, so "0" for three marks gives true,
        // false, false.
        QCOMPARE(MarcasDePermisos(QStringLiteral("0"), 3), (QList<bool>{true, false, false}));
        // Writing inverts the marks in the same way, so true, false, false, true becomes "0110".
        QCOMPARE(CadenaPermisos({true, false, false, true}), QStringLiteral("0110"));
    }

    // Passwords: a stored hash stays; a typed one and an older writer's
    // clear one are stored as the hash of their capitals; rows without
    // check boxes still have their line.
    void seguridadIdaYVuelta()
    {
        const QString hash = HashContrasena(QStringLiteral("GUARDADA"));
        // Rows 0, 1 and 3 are given check boxes before loading. Row 2 keeps its initial state
        // without boxes and stands for a separator, which loading recognises by that state.
        QList<OperacionSeguridad> filas(4);
        for (int i : {0, 1, 3}) {
            filas[i].SolicitarUsuario = kCasillaDesmarcada;
            filas[i].SolicitarGerente = kCasillaDesmarcada;
        }
        // A line holds four items: user password, user box, manager password, manager box. In a
        // box "1" is ticked and "2" cleared. The lines are matched to the rows by position, so the
        // separator uses up the third one.
        CargarSeguridad(filas, conCr(QStringLiteral("%1|1||2\nclara|7|x|1\n|1|y|1\n||1|\n").arg(hash)));
        QCOMPARE(filas.at(0).Usuario.Valor, hash);
        QVERIFY(!filas.at(0).Usuario.Tecleada);
        QCOMPARE(filas.at(0).SolicitarUsuario, kCasillaMarcada);
        QCOMPARE(filas.at(0).SolicitarGerente, kCasillaDesmarcada);
        QCOMPARE(filas.at(1).SolicitarUsuario, kCasillaDesmarcada); // 7 reads as cleared
        QCOMPARE(filas.at(2).SolicitarUsuario, kSinCasilla);        // a separator takes nothing
        QCOMPARE(filas.at(3).Gerente.Valor, QStringLiteral("1"));
        // Nothing stored is ever shown in clear.
        QCOMPARE(ContrasenaMostrada(filas.at(1).Usuario, true), kMascaraContrasena);
        // An empty password shows as empty text and not as the mask, so the two cases can be told
        // apart on screen.
        QCOMPARE(ContrasenaMostrada(filas.at(3).Usuario, true), QString());

        // The second member marks the password as typed in this session. Only such a password may
        // be shown in clear, and only when showing is asked for; a stored one gives the mask even
        // then.
        filas[3].Usuario = ContrasenaDiseno{QStringLiteral("nueva"), true};
        filas[3].Gerente = ContrasenaDiseno{QStringLiteral("nueva"), true};
        QCOMPARE(ContrasenaMostrada(filas.at(3).Usuario, true), QStringLiteral("nueva"));
        QCOMPARE(ContrasenaMostrada(filas.at(3).Usuario, false), kMascaraContrasena);
        const QStringList lineas = CadenaSeguridad(filas).split(kCrDiseno);
        // Four rows give five pieces, because each line ends with a carriage return and the split
        // leaves an empty piece after the last one.
        QCOMPARE(lineas.size(), 5);
        QVERIFY(lineas.at(4).isEmpty());
        // A value that is already a hash must be written back unchanged: hashing it again would
        // make the password stored under it fail to verify.
        QCOMPARE(lineas.at(0), hash + QStringLiteral("|1||2"));
        const QStringList segunda = lineas.at(1).split(QLatin1Char('|'));
        // "clara" was loaded in clear and not typed, yet it leaves as a hash that answers to
        // "CLARA". The manager's "x" on the same line is treated alike.
        QVERIFY(VerificarContrasena(QStringLiteral("CLARA"), segunda.at(0)));
        QVERIFY(VerificarContrasena(QStringLiteral("X"), segunda.at(2)));
        // A row without boxes writes "0" in both box places and no passwords, so the "y" in its
        // loaded line is gone.
        QCOMPARE(lineas.at(2), QStringLiteral("|0||0"));
        const QStringList cuarta = lineas.at(3).split(QLatin1Char('|'));
        QVERIFY(VerificarContrasena(QStringLiteral("NUEVA"), cuarta.at(0)));
        // The written line must not contain the typed password in any letter case, so its capitals
        // left in clear would fail here too.
        QVERIFY(!cuarta.join(QString()).contains(QStringLiteral("nueva"), Qt::CaseInsensitive));
        QCOMPARE(cuarta.at(1), QStringLiteral("2"));
    }

    void seguridadConCincoItems()
    {
        QList<OperacionSeguridad> filas(1);
        filas[0].SolicitarUsuario = filas[0].SolicitarGerente = kCasillaDesmarcada;
        // One item too many makes the whole load throw; the surplus "c" is not silently dropped.
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, CargarSeguridad(filas, conCr("a|1|b|1|c\n")));
    }

    void orden_data()
    {
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<QStringList>("campos");       // level fields read
        QTest::addColumn<QList<bool>>("descendentes"); // level directions read
        QTest::addColumn<QString>("escrito");          // written back over the fields numero, fecha, nombre
        QTest::newRow("dos_niveles") << "[fecha] desc,[numero] asc" << QStringList{"fecha", "numero", ""}
                                     << QList<bool>{true, false, false} << "[fecha] desc,[numero] asc";
        QTest::newRow("vacio") << "" << QStringList{"", "", ""} << QList<bool>{false, false, false} << "";
        // Field names are read in lower case and the direction in any case, so "[Nombre] DESC"
        // comes back as "[nombre] desc".
        QTest::newRow("mayusculas") << "[Nombre] DESC" << QStringList{"nombre", "", ""}
                                    << QList<bool>{true, false, false} << "[nombre] desc";
        // Reading keeps "rfc" at the second level because it knows nothing of the fields. Writing
        // stops at the first level whose field is not among them, so "nombre" at the third level
        // is lost as well, although it still exists.
        QTest::newRow("campo_que_ya_no_esta")
            << "[numero] asc,[rfc] desc,[nombre] asc" << QStringList{"numero", "rfc", "nombre"}
            << QList<bool>{false, true, false} << "[numero] asc";
        // A key without "asc" or "desc" is not taken as a level, so all three levels stay empty
        // and nothing is written back.
        QTest::newRow("clave_sin_direccion")
            << "[numero]" << QStringList{"", "", ""} << QList<bool>{false, false, false} << "";
    }

    void orden()
    {
        QFETCH(QString, guardado);
        QFETCH(QStringList, campos);
        QFETCH(QList<bool>, descendentes);
        QFETCH(QString, escrito);
        const OrdenDiseno o = LeerOrden(guardado);
        for (int n = 0; n < 3; ++n) {
            QCOMPARE(o[size_t(n)].Campo, campos.at(n));
            QCOMPARE(o[size_t(n)].Descendente, descendentes.at(n));
        }
        // The same order that was just read is written back against a fixed list of fields. This
        // is the step where a field that is gone drops out.
        QCOMPARE(CadenaOrdenar(o, {QStringLiteral("numero"), QStringLiteral("fecha"), QStringLiteral("nombre")}),
                 escrito);
    }

    void ordenSinPrimerNivel()
    {
        // The second level is set while the first stays empty. Writing ends at the first empty
        // level, so the result is empty even though "numero" is a valid field.
        OrdenDiseno o;
        o[1].Campo = QStringLiteral("numero");
        QCOMPARE(CadenaOrdenar(o, {QStringLiteral("numero")}), QString());
    }

    void alturaRenglon_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("altura"); // -1: refused
        QTest::newRow("entera") << "450" << 450;
        // A half rounds to the even neighbour: 450.5 goes down to 450, while 451.5 goes up to 452.
        QTest::newRow("media_al_par") << "450.5" << 450;
        QTest::newRow("media_al_par_arriba") << "451.5" << 452;
        QTest::newRow("fuera_de_intervalo") << "40000" << -1;
        QTest::newRow("no_es_numero") << "alta" << -1;
        // What the list could not read back.
        QTest::newRow("negativa") << "-450" << -1;
        // The range is checked after rounding: -0.5 becomes 0 and is accepted, while -450 stays
        // negative and is refused.
        QTest::newRow("media_negativa_a_cero") << "-0.5" << 0;
        // The upper limit itself is still accepted.
        QTest::newRow("la_mayor") << "32767" << 32767;
    }

    void alturaRenglon()
    {
        QFETCH(QString, texto);
        QFETCH(int, altura);
        if (altura < 0)
            QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, AlturaRenglon(texto));
        else
            QCOMPARE(AlturaRenglon(texto), altura);
    }

    void usuariosDestino_data()
    {
        QTest::addColumn<QString>("elegido");
        QTest::addColumn<QStringList>("seleccionados");
        QTest::addColumn<QStringList>("destino");
        // When the chosen user is ADMINISTRADOR, the marks on other users are ignored and only
        // that one row is a target.
        QTest::newRow("predeterminado_con_otros")
            << "ADMINISTRADOR" << QStringList{"ANA", "JUAN", "PEDRO"} << QStringList{"ADMINISTRADOR"};
        QTest::newRow("uno_solo") << "JUAN" << QStringList{} << QStringList{"JUAN"};
        // The chosen user joins the marked ones without being marked, and the result follows the
        // order of the list: PEDRO was chosen but comes last.
        QTest::newRow("varios_en_orden_de_lista")
            << "PEDRO" << QStringList{"ADMINISTRADOR", "ANA"} << QStringList{"ADMINISTRADOR", "ANA", "PEDRO"};
    }

    void usuariosDestino()
    {
        QFETCH(QString, elegido);
        QFETCH(QStringList, seleccionados);
        QFETCH(QStringList, destino);
        QList<EntradaUsuario> lista;
        for (const QString u : {"ADMINISTRADOR", "ANA", "JUAN", "PEDRO"})
            lista << EntradaUsuario{u, seleccionados.contains(u)};
        QCOMPARE(UsuariosDestino(elegido, lista), destino);
    }

    // One save writes every target row: existing rows keep the columns of the
    // switches that are off, a missing row is added, and no other row moves.
    void guardarVariosUsuarios()
    {
        BasePrueba p;
        const BaseDatos &bd = p.bd();
        // Three situations are set up: JUAN has a row to update, PEDRO has none and must get one,
        // and ADMINISTRADOR has a row that is not a target and must stay as it is.
        definicion(bd, QStringLiteral("ADMINISTRADOR"), QStringLiteral("select * from bancos"), QStringLiteral("11"),
                   QString(), QString());
        definicion(bd, QStringLiteral("JUAN"), QStringLiteral("select * from bancos"), QStringLiteral("01"),
                   QStringLiteral("|1||2") + kCrDiseno, QStringLiteral("[numero] asc"));
        DisenoGuardado d;
        d.Sentencia = QStringLiteral("select numero, nombre from bancos");
        d.Cadena = QStringLiteral("numero|3|4|4|1020|0||") + kCrDiseno;
        // The new rights "10" and the new password line differ from JUAN's "01" and "|1||2", so
        // writing them by mistake while their switches are off would show.
        d.Permisos = QStringLiteral("10");
        d.Seguridad = QStringLiteral("|2||2") + kCrDiseno;
        d.Ordenar = QStringLiteral("[nombre] desc");
        d.Extender = 1;
        d.Altura = 300;
        d.AplicarPermisos = false;
        d.AplicarSeguridad = false;
        GuardarDiseno(bd, kListaDiseno, {QStringLiteral("JUAN"), QStringLiteral("PEDRO")}, d);

        for (const QString usuario : {"JUAN", "PEDRO"}) {
            QCOMPARE(valor(bd, QStringLiteral("sentencia"), usuario), d.Sentencia);
            QCOMPARE(valor(bd, QStringLiteral("busqueda"), usuario), d.Sentencia); // the filter is dropped
            QCOMPARE(valor(bd, QStringLiteral("cadena"), usuario), d.Cadena);
            QCOMPARE(valor(bd, QStringLiteral("ordenar"), usuario), d.Ordenar);
            QCOMPARE(valor(bd, QStringLiteral("extender"), usuario).toInt(), 1);
            QCOMPARE(valor(bd, QStringLiteral("altura"), usuario).toInt(), 300);
            // JUAN's row goes from 3 to 1, and PEDRO's new row starts at 1.
            QCOMPARE(valor(bd, QStringLiteral("posicion"), usuario).toInt(), 1);
        }
        // Rights and passwords of a switch that is off stay as they were.
        QCOMPARE(valor(bd, QStringLiteral("permisos"), QStringLiteral("JUAN")), QStringLiteral("01"));
        QCOMPARE(valor(bd, QStringLiteral("seguridad"), QStringLiteral("JUAN")), QStringLiteral("|1||2") + kCrDiseno);
        // PEDRO had no earlier rights to keep. With the switch off his new row gets an empty text
        // and not the "10" of the definition.
        QCOMPARE(valor(bd, QStringLiteral("permisos"), QStringLiteral("PEDRO")), QString());
        // The default row was no target.
        QCOMPARE(valor(bd, QStringLiteral("sentencia"), QStringLiteral("ADMINISTRADOR")),
                 QStringLiteral("select * from bancos"));
        QCOMPARE(valor(bd, QStringLiteral("posicion"), QStringLiteral("ADMINISTRADOR")).toInt(), 3);
    }

    // A save that fails at one target leaves every target as it was.
    void guardadoFallidoNoCambiaNada()
    {
        BasePrueba p;
        const BaseDatos &bd = p.bd();
        definicion(bd, QStringLiteral("JUAN"), QStringLiteral("select * from bancos"), QStringLiteral("01"), QString(),
                   QString());
        // JUAN's row exists and stands first among the targets, so a save that follows the list
        // has already changed it when the insert for PEDRO is refused. That makes the undoing of
        // earlier work visible.
        rechazarFilasDe(bd, QStringLiteral("PEDRO"));
        DisenoGuardado d;
        d.Sentencia = QStringLiteral("select numero from bancos");
        d.Permisos = QStringLiteral("11");
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano,
                                 GuardarDiseno(bd, kListaDiseno, {QStringLiteral("JUAN"), QStringLiteral("PEDRO")}, d));
        // The save must also close its transaction when it fails. One left open would swallow
        // later work, and on PostgreSQL the reads below would be refused after the error.
        QVERIFY(!bd.enTransaccion());
        QCOMPARE(valor(bd, QStringLiteral("sentencia"), QStringLiteral("JUAN")),
                 QStringLiteral("select * from bancos"));
        QCOMPARE(valor(bd, QStringLiteral("permisos"), QStringLiteral("JUAN")), QStringLiteral("01"));
        QCOMPARE(valor(bd, QStringLiteral("posicion"), QStringLiteral("JUAN")).toInt(), 3);
        QCOMPARE(bd.escalar(QStringLiteral("select count(*) from tablas where usuario = 'PEDRO'")).toInt(), 0);
    }

    // Every number a save writes is one the list reads back (a whole number
    // from 0 to 32767): any other is refused with its name, and nothing is
    // written.
    void numerosFueraDeIntervalo_data()
    {
        QTest::addColumn<int>("altura");
        QTest::addColumn<QString>("linea");
        QTest::addColumn<QString>("mensaje"); // empty: saved
        QTest::newRow("validos") << 450 << "numero|3|4|7|1020|0||" << QString();
        QTest::newRow("altura_negativa") << -450 << "numero|3|4|7|1020|0||"
                                         << "La altura del renglón";
        QTest::newRow("altura_grande") << 40000 << "numero|3|4|7|1020|0||"
                                       << "La altura del renglón";
        // The width is the fifth item of a line, after the name, the type and the two alignments.
        // The message names the column as well as the number.
        QTest::newRow("ancho_negativo") << 450 << "numero|3|4|7|-5|0||"
                                        << "El ancho de la columna numero";
        QTest::newRow("ancho_grande") << 450 << "numero|3|4|7|99999|0||"
                                      << "El ancho de la columna numero";
        // The third item is the alignment of the title, and the message tells it apart from the
        // alignment after it, which is valid here.
        QTest::newRow("alineacion_negativa") << 450 << "numero|3|-1|7|1020|0||"
                                             << "La alineación del título de la columna numero";
    }

    void numerosFueraDeIntervalo()
    {
        QFETCH(int, altura);
        QFETCH(QString, linea);
        QFETCH(QString, mensaje);
        BasePrueba p;
        const BaseDatos &bd = p.bd();
        definicion(bd, QStringLiteral("ADMINISTRADOR"), QStringLiteral("select * from bancos"), QStringLiteral("11"),
                   QString(), QString());
        DisenoGuardado d;
        d.Sentencia = QStringLiteral("select numero from bancos");
        d.Cadena = linea + kCrDiseno;
        d.Altura = altura;
        // Stays empty unless the save throws, so an empty text afterwards means that it went
        // through. The exception is caught by hand because its text is examined below.
        QString visto;
        try {
            GuardarDiseno(bd, kListaDiseno, {QStringLiteral("ADMINISTRADOR")}, d);
        } catch (const ErrorVeltrano &e) {
            visto = e.descripcion();
        }
        if (mensaje.isEmpty()) {
            QVERIFY2(visto.isEmpty(), qPrintable(visto));
            QCOMPARE(valor(bd, QStringLiteral("altura"), QStringLiteral("ADMINISTRADOR")).toInt(), altura);
            return;
        }
        // The message has to start with the name of the offending number and also state the
        // permitted range.
        QVERIFY2(visto.startsWith(mensaje), qPrintable(visto));
        QVERIFY2(visto.contains(QStringLiteral("de 0 a 32767")), qPrintable(visto));
        QCOMPARE(valor(bd, QStringLiteral("sentencia"), QStringLiteral("ADMINISTRADOR")),
                 QStringLiteral("select * from bancos"));
        // The list still reads its definition.
        const auto leida = LeerDefinicion(bd, kListaDiseno, QStringLiteral("ADMINISTRADOR"), false);
        QVERIFY(leida);
        QVERIFY(leida->Aviso.isEmpty());
    }

    void usuariosDisenador()
    {
        BasePrueba p;
        // The users are inserted out of alphabetical order, so the sorted result cannot be just
        // the order of insertion.
        for (const QString u : {"PEDRO", "ADMINISTRADOR", "ANA"})
            p.bd().ejecutar(QStringLiteral("insert into usuarios (usuario, [contraseña], tienda) values (?, ?, 1)"),
                            QVariantList{u, QString(QStringLiteral("h-") + u)});
        QCOMPARE(UsuariosDisenador(p.bd()), (QStringList{"ADMINISTRADOR", "ANA", "PEDRO"}));
        QCOMPARE(ContrasenaAlmacenada(p.bd(), QStringLiteral("ANA")), std::optional<QString>(QStringLiteral("h-ANA")));
        // An unknown user gives no value at all, which keeps that case apart from a user whose
        // stored password is empty.
        QVERIFY(!ContrasenaAlmacenada(p.bd(), QStringLiteral("NADIE")));
    }
};

VELTRANO_PRUEBA(TstDisenoLista)
#include "tst_disenolista.moc"
