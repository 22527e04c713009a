// The company database made from the schema files, on the kind the run asks for.
#include "baseprueba.h"
#include "filaprueba.h"
#include "platform/error.h"
#include "platform/esquema/esquema.h"

#include "registropruebas.h"
#include <QSet>

#include <QTest>

namespace {

// An index as the database itself reports it, in one shape for both kinds so it can be compared
// with the schema's.
struct IndiceBase
{
    QString tabla;
    bool unico;
    // In key order. The tests compare it as a list, so the same columns in another order count as
    // a different index.
    QStringList columnas;
};

// Reads the indexes from the catalogs of the server or of the SQLite file, keyed by index name.
// The server answers with one row per index column; SQLite needs a query for the names and then
// two more for each index.
QMap<QString, IndiceBase> indicesDeLaBase(const BaseDatos &bd)
{
    QMap<QString, IndiceBase> r;
    if (bd.esServidor()) {
        // The key's column numbers are unfolded with their position n, and the order by n keeps
        // the columns in key order. An index on (tabla, usuario) gives two rows, tabla first.
        Consulta c(bd, QStringLiteral("select i.relname, t.relname, x.indisunique, a.attname, k.n from pg_index x "
                                      "join pg_class i on i.oid = x.indexrelid join pg_class t on t.oid = x.indrelid "
                                      "join pg_namespace s on s.oid = t.relnamespace "
                                      "cross join lateral unnest(x.indkey) with ordinality as k(attnum, n) "
                                      "join pg_attribute a on a.attrelid = t.oid and a.attnum = k.attnum "
                                      "where s.nspname = 'public' order by i.relname, k.n"));
        c.ejecutar();
        while (c.siguiente()) {
            // The first row of an index creates its entry and the following ones find it again:
            // the table and the unique flag are just set to the same values, while the columns add
            // up.
            IndiceBase &i = r[c.valor(0).toString()];
            i.tabla = c.valor(1).toString();
            i.unico = c.valor(2).toBool();
            i.columnas << c.valor(3).toString();
        }
    } else {
        // SQLite makes indexes named sqlite_autoindex by itself for primary keys and unique
        // constraints. The schema does not list them, so they would upset the count and the
        // comparison.
        Consulta c(bd, QStringLiteral("select name, tbl_name from sqlite_master where type = 'index' "
                                      "and name not like 'sqlite_autoindex%'"));
        c.ejecutar();
        while (c.siguiente()) {
            const QString nombre = c.valor(0).toString();
            IndiceBase &i = r[nombre];
            i.tabla = c.valor(1).toString();
            Consulta lista(bd, QStringLiteral("select [unique] from pragma_index_list(?) where name = ?"));
            lista << i.tabla << nombre;
            lista.ejecutar();
            // siguiente() must go first, since it moves to the row that valor() reads. With no row
            // the index counts as not unique.
            i.unico = lista.siguiente() && lista.valor(0).toInt() == 1;
            Consulta cols(bd, QStringLiteral("select name from pragma_index_info(?) order by seqno"));
            cols << nombre;
            cols.ejecutar();
            while (cols.siguiente())
                i.columnas << cols.valor(0).toString();
        }
    }
    return r;
}

} // namespace

// Two groups of tests. Some make a BasePrueba, a new company database, and compare it with
// Esquema::delPrograma() or try rows and upgrades on it; the others pass short texts to
// Esquema::leer and need no database.
class TstEsquema : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tablasYColumnasComoElEsquema()
    {
        BasePrueba p;
        const Esquema &e = Esquema::delPrograma();
        QStringList esperadas;
        for (const auto &t : e.tablas)
            esperadas << t.nombre;
        QStringList reales = p.bd().tablas();
        // SQLite adds this table for its own numbering of AUTOINCREMENT columns. On the server
        // there is nothing to remove.
        reales.removeAll(QStringLiteral("sqlite_sequence"));
        esperadas.sort();
        reales.sort();
        QCOMPARE(reales, esperadas);
        // The comparison above would still pass if a table were lost from the schema files, as
        // both sides would lack it. The fixed number notices, and has to change when a table is
        // added or removed.
        QCOMPARE(reales.size(), 69);
        for (const auto &t : e.tablas) {
            const QList<CampoBase> &campos = p.bd().camposDeTabla(t.nombre);
            // Equal sizes come first because the loop below uses one index for both lists. Columns
            // are compared by position, so their order in the table matters too.
            QCOMPARE(campos.size(), t.columnas.size());
            for (int i = 0; i < campos.size(); ++i) {
                const ColumnaEsquema &c = t.columnas.at(i);
                QVERIFY2(campos.at(i).nombre == c.nombre, qPrintable(t.nombre + QLatin1Char('.') + c.nombre));
                QVERIFY2(campos.at(i).tipo == c.tipoAdo(), qPrintable(t.nombre + QLatin1Char('.') + c.nombre));
                // In the schema only text columns state a size, as in texto 10.
                if (c.tipo == TipoColumna::Texto)
                    QVERIFY2(campos.at(i).tamano == c.tamano, qPrintable(t.nombre + QLatin1Char('.') + c.nombre));
            }
        }
    }

    void indicesComoElEsquema()
    {
        BasePrueba p;
        const QMap<QString, IndiceBase> reales = indicesDeLaBase(p.bd());
        const Esquema &e = Esquema::delPrograma();
        // Both sides are held to a fixed number: the loop below only looks for the schema's
        // indexes, so an extra one in the database would otherwise go unseen.
        QCOMPARE(reales.size(), 224);
        QCOMPARE(e.indices.size(), 224);
        int unicos = 0;
        for (const IndiceEsquema &i : e.indices) {
            QVERIFY2(reales.contains(i.nombre), qPrintable(i.nombre));
            const IndiceBase &r = reales.value(i.nombre);
            QCOMPARE(r.tabla, i.tabla);
            QCOMPARE(r.unico, i.unico);
            QCOMPARE(r.columnas, i.columnas);
            unicos += r.unico ? 1 : 0;
        }
        // Thirty unique keys, plus the purchase-order and customer-order keys.
        QCOMPARE(unicos, 32);
        QVERIFY(reales.value(QStringLiteral("orden0")).unico);
        QVERIFY(reales.value(QStringLiteral("pedido0")).unico);
        QVERIFY(reales.value(QStringLiteral("agentes1")).unico);
        QVERIFY(!reales.value(QStringLiteral("series0")).unico);
        QCOMPARE(reales.value(QStringLiteral("tablas0")).columnas, (QStringList{"tabla", "usuario"}));
    }

    // tipo is the ADO type code that tipoAdo() returns: the rows expect 202 for text, 203 for
    // memo, 3 and 2 for integers and 7 for a date. The size is compared only for columns of type
    // Texto.
    void columnasSenaladas_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("columna");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("tamano");
        QTest::newRow("clave_factura") << "facturas"
                                       << "factura" << 202 << 21;
        QTest::newRow("clave_en_detalle") << "remisiones detalles"
                                          << "remision" << 202 << 21;
        QTest::newRow("folio") << "facturas"
                               << "folio" << 3 << 4;
        QTest::newRow("periodo") << "compras"
                                 << "periodo" << 2 << 2;
        QTest::newRow("cliente_32_bits") << "remisiones"
                                         << "cliente" << 3 << 4;
        QTest::newRow("partida") << "notas cliente detalles"
                                 << "partida" << 3 << 4;
        QTest::newRow("sello_memo") << "facturas"
                                    << "sello" << 203 << 536870910;
        QTest::newRow("codigo_producto") << "productos"
                                         << "codigo" << 202 << 20;
        QTest::newRow("unidad") << "facturas detalles"
                                << "unidad" << 202 << 5;
        QTest::newRow("motivo_de_baja") << "facturas"
                                        << "motivo de baja" << 202 << 255;
        QTest::newRow("registro_numerado") << "licitaciones detalles"
                                           << "registro" << 3 << 4;
        QTest::newRow("fecha") << "cxc"
                               << "fecha" << 7 << 8;
    }

    void columnasSenaladas()
    {
        QFETCH(QString, tabla);
        QFETCH(QString, columna);
        // tabla() and columna() are checked for null before use, so a renamed table or column
        // fails here instead of crashing the run.
        const TablaEsquema *t = Esquema::delPrograma().tabla(tabla);
        QVERIFY(t);
        const ColumnaEsquema *c = t->columna(columna);
        QVERIFY(c);
        // QTEST compares with the named column of the current data row.
        QTEST(c->tipoAdo(), "tipo");
        if (c->tipo == TipoColumna::Texto)
            QTEST(c->tamano, "tamano");
    }

    // fila holds only the values under test. Whether a row is accepted is stated for the file
    // kind, where the integrity rules live.
    void reglasDelArchivo_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QVariantMap>("fila");
        QTest::addColumn<bool>("aceptadaEnArchivo");
        QTest::newRow("estado_de_factura_valido")
            << "facturas" << QVariantMap{{"factura", "1"}, {"status", "LIQUIDADO"}} << true;
        QTest::newRow("estado_de_factura_ajeno")
            << "facturas" << QVariantMap{{"factura", "1"}, {"status", "OTRO"}} << false;
        QTest::newRow("cliente_cero") << "facturas" << QVariantMap{{"factura", "1"}, {"cliente", 0}} << false;
        QTest::newRow("esquema_ajeno") << "facturas" << QVariantMap{{"factura", "1"}, {"esquema", "XML"}} << false;
        QTest::newRow("clave_vacia") << "facturas" << QVariantMap{{"factura", ""}} << false;
        QTest::newRow("detalle_sin_codigo")
            << "facturas detalles" << QVariantMap{{"factura", "1"}, {"codigo", ""}} << false;
        // A remission's status may also hold a key such as 15-A, so its rule cannot be a closed
        // list like the one that refuses OTRO for an invoice.
        QTest::newRow("remision_facturada")
            << "remisiones" << QVariantMap{{"remision", "1"}, {"status", "15-A"}} << true;
        QTest::newRow("usuario_vacio") << "compras" << QVariantMap{{"compra", "1"}, {"usuario", ""}} << false;
        QTest::newRow("catalogo_en_baja") << "clientes" << QVariantMap{{"numero", 1}, {"status", "BAJA"}} << true;
        QTest::newRow("catalogo_estado_ajeno") << "clientes" << QVariantMap{{"numero", 1}, {"status", "X"}} << false;
    }

    void reglasDelArchivo()
    {
        QFETCH(QString, tabla);
        QFETCH(QVariantMap, fila);
        QFETCH(bool, aceptadaEnArchivo);
        // A new database for each row, so the key 1 that the rows share never collides with an
        // earlier insert.
        BasePrueba p;
        bool aceptada = true;
        // A refusal arrives as ErrorVeltrano. Any other exception is not caught here and fails the
        // test instead of passing for a refusal.
        try {
            InsertarFilaValida(p.bd(), tabla, fila);
        } catch (const ErrorVeltrano &) {
            aceptada = false;
        }
        // The server kind has no integrity rules: it takes every row.
        QCOMPARE(aceptada, p.tipo() == TipoBase::Sql ? true : aceptadaEnArchivo);
    }

    void valoresPorDefecto()
    {
        BasePrueba p;
        // A catalog row saved without a status is active.
        p.bd().ejecutar(QStringLiteral("insert into bancos (numero, nombre) values (1, 'BANCO')"));
        // Only the file fills in ALTA; on the server the status stays empty.
        QCOMPARE(p.bd().escalar(QStringLiteral("select status from bancos")).toString(),
                 p.tipo() == TipoBase::Sql ? QString() : QStringLiteral("ALTA"));
        // Dates that wait for an event stay empty on both kinds.
        InsertarFilaValida(p.bd(), QStringLiteral("remisiones"), {{"remision", "1-A"}});
        QVERIFY(p.bd().escalar(QStringLiteral("select facturada from remisiones")).isNull());
        // Tender lines are numbered by the database in the order they are stored.
        for (const char *codigo : {"B", "A"})
            InsertarFilaValida(p.bd(), QStringLiteral("licitaciones detalles"),
                               {{"licitacion", "1-A"}, {"codigo", codigo}});
        // B was stored first and got 1, so A has 2. Numbering by code would have given A the 1.
        QCOMPARE(
            p.bd().escalar(QStringLiteral("select registro from [licitaciones detalles] where codigo = 'A'")).toInt(),
            2);
    }

    void filasSuministradas()
    {
        BasePrueba p;
        QVERIFY(p.bd().escalar(QStringLiteral("select count(*) from metodos where nombre = 'EFECTIVO'")).toInt() == 1
                || p.bd().escalar(QStringLiteral("select count(*) from metodos where metodo = 'EFECTIVO'")).toInt()
                       == 1);
        // Each of these documents needs at least one series from the start; the name goes into the
        // message to show which one lacks it.
        for (const char *documento :
             {"ordenescompra", "ordenes de compra", "ncp", "notas proveedor", "ajustes", "ajustes de inventario"})
            QVERIFY2(p.bd().escalar(QStringLiteral("select count(*) from series where documento = ?"),
                                    {QString::fromUtf8(documento)})
                             .toInt()
                         >= 1,
                     documento);
        // A new company comes without company data and without users.
        QCOMPARE(p.bd().escalar(QStringLiteral("select count(*) from empresa")).toInt(), 0);
        QCOMPARE(p.bd().escalar(QStringLiteral("select count(*) from usuarios")).toInt(), 0);
    }

    // A malformed file is refused with a message that names the line; no line,
    // however odd, keeps the reader from reaching the end.
    // A company database made before some indexes gets them when it is
    // opened; those it has are left alone, and a second opening makes none.
    void indicesNuevosAlAbrir()
    {
        BasePrueba p;
        const BaseDatos &bd = p.bd();
        const QStringList faltantes{"facturasfolio", "facturasabiertas", "remisionespedido"};
        // Dropping three indexes leaves the database as one made before they existed.
        for (const QString &i : faltantes)
            bd.ejecutar(QStringLiteral("drop index [%1]").arg(i));
        // The answer lists the names of the indexes made. Lists compare in order, so faltantes
        // must follow the order in which they are created.
        QCOMPARE(Esquema::delPrograma().crearIndicesNuevosEn(bd), faltantes);
        const QMap<QString, IndiceBase> reales = indicesDeLaBase(bd);
        QCOMPARE(reales.value(QStringLiteral("facturasfolio")).columnas, (QStringList{"serie", "folio"}));
        QCOMPARE(reales.value(QStringLiteral("facturasabiertas")).columnas, (QStringList{"cliente", "saldo"}));
        QCOMPARE(reales.value(QStringLiteral("remisionespedido")).tabla, QStringLiteral("remisiones detalles"));
        // The open-invoices index holds only the invoices with a balance.
        const QString parcial = bd.esServidor() ? QStringLiteral(
                                    "select count(*) from pg_index x join pg_class k on k.oid = x.indexrelid "
                                    "where k.relname = 'facturasabiertas' and x.indpred is not null")
                                                : QStringLiteral("select count(*) from pragma_index_list('facturas') "
                                                                 "where name = 'facturasabiertas' and partial = 1");
        QCOMPARE(bd.escalar(parcial).toInt(), 1);
        QCOMPARE(Esquema::delPrograma().crearIndicesNuevosEn(bd), QStringList{});
    }

    // The products' pages keep room for their rewritten stock and prices on
    // the server; a company made before that gets it when it is opened, once,
    // and its rows stay as they were.
    void llenadoAlAbrir()
    {
        // fillfactor is a PostgreSQL storage option of the table. The test checks it on a new
        // company, takes it away to imitate an older one, and lets the opening step put it back.
        BasePrueba p;
        const BaseDatos &bd = p.bd();
        if (!bd.esServidor())
            QSKIP("el archivo no reserva espacio en sus páginas");
        // reloptions is null for a table without options, and coalesce turns that into an empty
        // text. facturas serves as the table that must stay without one.
        const QString opciones = QStringLiteral("select coalesce(array_to_string(reloptions, ','), '') from pg_class "
                                                "where relname = ?");
        QCOMPARE(bd.escalar(opciones, {QStringLiteral("productos")}).toString(), QStringLiteral("fillfactor=80"));
        QCOMPARE(bd.escalar(opciones, {QStringLiteral("facturas")}).toString(), QString());
        bd.ejecutar(QStringLiteral("insert into productos (codigo, producto, almacen1) values ('A1', 'UNO', 3)"));
        bd.ejecutar(QStringLiteral("alter table productos reset (fillfactor)"));
        // The list names indexes only, so it is empty even though this call restored the fill of
        // productos, as the next check shows.
        QCOMPARE(Esquema::delPrograma().crearIndicesNuevosEn(bd), QStringList{});
        QCOMPARE(bd.escalar(opciones, {QStringLiteral("productos")}).toString(), QStringLiteral("fillfactor=80"));
        QCOMPARE(bd.escalar(QStringLiteral("select almacen1 from productos where codigo = 'A1'")).toDouble(), 3.0);
        QCOMPARE(bd.escalar(opciones, {QStringLiteral("facturas")}).toString(), QString());
        QCOMPARE(Esquema::delPrograma().crearIndicesNuevosEn(bd), QStringList{});
    }

    // A run cut short (here by an index the rows refuse) keeps the indexes it
    // made; the next run makes only the rest.
    void indicesRetomados()
    {
        BasePrueba p;
        const BaseDatos &bd = p.bd();
        // A small schema of its own, so the failing index can be placed in the middle: ensayo0 can
        // be made, ensayo1 wants b unique, and ensayo2 comes after it.
        const Esquema e = Esquema::leer({QStringLiteral("tabla ensayo\n    a largo\n    b largo\n"
                                                        "indice ensayo0 ensayo a\nindice ensayo1 ensayo unico b\n"
                                                        "indice ensayo2 ensayo a b donde b > 0\n")});
        bd.ejecutar(QStringLiteral("create table ensayo (a integer, b integer)"));
        bd.ejecutar(QStringLiteral("insert into ensayo (a, b) values (1, 2)"));
        // The second row with b = 2 is what makes the unique index ensayo1 impossible.
        bd.ejecutar(QStringLiteral("insert into ensayo (a, b) values (3, 2)"));
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, e.crearIndicesNuevosEn(bd));
        // ensayo0 stays although the call threw, so one failing index does not undo those made
        // before it.
        QVERIFY(indicesDeLaBase(bd).contains(QStringLiteral("ensayo0")));
        QVERIFY(!indicesDeLaBase(bd).contains(QStringLiteral("ensayo1")));
        // With this row gone, b = 2 appears once and ensayo1 can be made. ensayo0 is missing from
        // the next answer because it already exists.
        bd.ejecutar(QStringLiteral("delete from ensayo where a = 3"));
        QCOMPARE(e.crearIndicesNuevosEn(bd), (QStringList{"ensayo1", "ensayo2"}));
    }

    void esquemaMalEscrito_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("linea");
        QTest::newRow("tipo_desconocido") << "tabla t\n    a numero\n" << 2;
        QTest::newRow("texto_sin_tamano") << "tabla t\n    a texto\n" << 2;
        QTest::newRow("indice_sin_tabla") << "tabla t\n    a largo\nindice i x a\n" << 3;
        QTest::newRow("indice_sin_columna") << "tabla t\n    a largo\nindice i t b\n" << 3;
        // a and A are the same column, as names are compared without regard to case.
        QTest::newRow("columna_repetida") << "tabla t\n    a largo\n    A largo\n" << 3;
        QTest::newRow("fila_columna_ajena") << "tabla t\n    a largo\nfila t b=1\n" << 3;
        QTest::newRow("columna_sin_tabla") << "    a largo\n" << 1;
        QTest::newRow("comilla_abierta") << "tabla t\n    a texto 5\nfila t a=\"x\n" << 3;
        QTest::newRow("columna_sin_nombre_e_indice_con_igual")
            << "tabla t\n    a largo\n    [] largo\nindice i t a = a\n"
            << 3;
        QTest::newRow("columna_sin_nombre") << "tabla t\n    a largo\n    [] largo\n" << 3;
        QTest::newRow("indice_con_igual") << "tabla t\n    a largo\nindice i t a = a\n" << 3;
        QTest::newRow("indice_con_corchetes_vacios") << "tabla t\n    a largo\nindice i t []\n" << 3;
        QTest::newRow("fila_sin_nombre_de_columna") << "tabla t\n    a largo\nfila t =1\n" << 3;
        QTest::newRow("tabla_sin_nombre") << "\n\ntabla []\n" << 3;
        QTest::newRow("condicion_de_columna_ajena") << "tabla t\n    a largo\nindice i t a donde b <> 0\n" << 3;
        QTest::newRow("condicion_sin_numero") << "tabla t\n    a largo\nindice i t a donde a <> x\n" << 3;
        QTest::newRow("condicion_de_comparacion_ajena") << "tabla t\n    a largo\nindice i t a donde a like 0\n" << 3;
        QTest::newRow("llenado_sin_porcentaje") << "tabla t llenado\n    a largo\n" << 1;
        // PostgreSQL accepts a fillfactor from 10 to 100, so 5 and 101 fall just outside on each
        // side.
        QTest::newRow("llenado_bajo") << "tabla t llenado 5\n    a largo\n" << 1;
        QTest::newRow("llenado_de_mas") << "tabla t llenado 101\n    a largo\n" << 1;
        QTest::newRow("opcion_de_tabla_ajena") << "tabla t reserva 80\n    a largo\n" << 1;
        QTest::newRow("llenado_y_mas") << "tabla t llenado 80 x\n    a largo\n" << 1;
    }

    void esquemaMalEscrito()
    {
        QFETCH(QString, texto);
        QFETCH(int, linea);
        try {
            Esquema::leer({texto}, {QStringLiteral("prueba.esquema")});
            // Reached only if leer() accepted the text.
            QFAIL("el esquema mal escrito fue aceptado");
        } catch (const ErrorVeltrano &e) {
            QVERIFY2(e.descripcion().contains(QStringLiteral("prueba.esquema, línea %1:").arg(linea)),
                     qPrintable(e.descripcion()));
        }
    }

    // One text with the cases that are easy to misread: a comment after a column, names with
    // spaces in brackets, an indented tabla that is a column and not a new table, and the word
    // unico followed by that same column in an index.
    void esquemaBienEscrito()
    {
        const Esquema e = Esquema::leer(
            {QStringLiteral("# comentario\ntabla [mi tabla]\n    tabla texto 10   # una columna llamada tabla\n"
                            "    [motivo de baja] texto 255\n    f fecha sindefecto\n"
                            "indice i0 [mi tabla] unico tabla f\n"
                            "fila [mi tabla] tabla=\"a \"\"b\"\" # c\" [motivo de baja]=x\n"
                            "tabla reescrita llenado 70\n    a largo\n")});
        QCOMPARE(e.tablas.size(), 2);
        // 0 means the table states no fill of its own.
        QCOMPARE(e.tablas.at(0).llenado, 0);
        QCOMPARE(e.tablas.at(1).llenado, 70);
        QCOMPARE(e.tablas.at(0).nombre, QStringLiteral("mi tabla"));
        QCOMPARE(e.tablas.at(0).columnas.at(1).nombre, QStringLiteral("motivo de baja"));
        QVERIFY(e.tablas.at(0).columnas.at(2).sinDefecto);
        QCOMPARE(e.indices.at(0).columnas, (QStringList{"tabla", "f"}));
        // Inside quotes a doubled quote stands for one and # does not begin a comment, so the
        // value goes on to the closing quote.
        QCOMPARE(e.filas.at(0).valores.at(0).second, QStringLiteral("a \"b\" # c"));
    }
};

VELTRANO_PRUEBA(TstEsquema)
#include "tst_esquema.moc"
