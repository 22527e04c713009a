// The rows a report reads: a hierarchical command of named, nested chapters,
// with its values bound, read whole into the report's rows on either kind of
// database.
#include "platform/db/basedatos.h"
#include "platform/db/comandojerarquico.h"
#include "platform/error.h"
#include "printing/marco/inicioreporte.h"

#include "baseprueba.h"
#include "registropruebas.h"

#include <QtTest>

namespace {

// Documents, their delivery notes and the notes' lines; keys with an
// apostrophe, a document without notes and a note without lines.
void llenar(const BaseDatos &bd)
{
    bd.ejecutar(QStringLiteral("create table pr_docs (clave varchar(20), nombre varchar(40), orden integer)"));
    bd.ejecutar(QStringLiteral("create table pr_notas (clave varchar(20), nota varchar(20), orden integer)"));
    bd.ejecutar(
        QStringLiteral("create table pr_lineas (nota varchar(20), articulo varchar(20), importe double precision, "
                       "orden integer)"));
    const QList<QVariantList> docs{{"O'HARA", "DOC CON APOSTROFO", 1}, {"B", "SIN NOTAS", 2}, {"C", "OTRO", 3}};
    for (const QVariantList &d : docs)
        bd.ejecutar(QStringLiteral("insert into pr_docs values (?, ?, ?)"), d);
    const QList<QVariantList> notas{{"O'HARA", "N2", 2}, {"O'HARA", "N1", 1}, {"C", "N3", 3}, {"C", "VACIA", 4}};
    for (const QVariantList &n : notas)
        bd.ejecutar(QStringLiteral("insert into pr_notas values (?, ?, ?)"), n);
    const QList<QVariantList> lineas{
        {"N1", "A", 1.5, 1}, {"N1", "B", 2.0, 2}, {"N2", "C", 3.0, 3}, {"N3", "D", 4.0, 4}};
    for (const QVariantList &l : lineas)
        bd.ejecutar(QStringLiteral("insert into pr_lineas values (?, ?, ?, ?)"), l);
}

// Documents from a key on (n1), their notes (N2, as the caller spells it) and
// the notes' lines (n3).
ComandoJerarquico comando(const QString &desde)
{
    ComandoJerarquico c(QStringLiteral("select clave, nombre from pr_docs where clave >= ? order by orden"), {desde});
    CapituloComando lineas;
    lineas.nombre = QStringLiteral("n3");
    lineas.formaAccess = lineas.formaSqlServer = QStringLiteral("select nota, articulo, importe from pr_lineas "
                                                                "where importe > ? order by orden");
    lineas.valores = {0};
    lineas.columnasPadre = {QStringLiteral("NOTA")};
    lineas.columnasHijo = {QStringLiteral("nota")};
    CapituloComando notas;
    notas.nombre = QStringLiteral("N2");
    notas.formaAccess = QStringLiteral("select clave as Clave, nota from pr_notas order by orden");
    notas.formaSqlServer = QStringLiteral("select clave as \"Clave\", nota from pr_notas order by orden");
    notas.columnasPadre = {QStringLiteral("clave")};
    notas.columnasHijo = {QStringLiteral("CLAVE")};
    notas.capitulos = {lineas};
    c.capitulos = {notas};
    return c;
}

QStringList columna(const FilasReporte *f, const QString &campo)
{
    QStringList r;
    for (int i = 0; f && i < f->filas(); ++i)
        r << f->valor(i, campo).toString();
    return r;
}

} // namespace

class TstLeerFilasReporte : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void capitulosAnidados()
    {
        BasePrueba p;
        llenar(p.bd());
        // The key with an apostrophe travels bound, never in the text.
        const FilasReporte f = LeerFilasReporte(p.bd(), comando(QStringLiteral("B")));
        QCOMPARE(columna(&f, QStringLiteral("CLAVE")), (QStringList{"O'HARA", "B", "C"}));
        QCOMPARE(f.capitulos(), QStringList{"N2"});
        // Each parent its own child rows, in the child statement's order.
        QCOMPARE(columna(f.capitulo(QStringLiteral("n2"), 0), QStringLiteral("nota")), (QStringList{"N1", "N2"}));
        QCOMPARE(columna(f.capitulo(QStringLiteral("n2"), 1), QStringLiteral("nota")), QStringList());
        QCOMPARE(columna(f.capitulo(QStringLiteral("n2"), 2), QStringLiteral("nota")), (QStringList{"N3", "VACIA"}));
        const FilasReporte *notas = f.capitulo(QStringLiteral("N2"), 0);
        QCOMPARE(columna(notas->capitulo(QStringLiteral("N3"), 0), QStringLiteral("articulo")),
                 (QStringList{"A", "B"}));
        QCOMPARE(notas->capitulo(QStringLiteral("n3"), 0)->valor(0, QStringLiteral("IMPORTE")).toDouble(), 1.5);
        QCOMPARE(columna(notas->capitulo(QStringLiteral("n3"), 1), QStringLiteral("articulo")), QStringList{"C"});
        // An empty parent and an empty child still name their chapters.
        QCOMPARE(f.capitulo(QStringLiteral("n2"), 1)->capitulos(), QStringList{"n3"});
        QVERIFY(f.capitulo(QStringLiteral("n2"), 2)->capitulo(QStringLiteral("n3"), 1)->vacia());
        QVERIFY(!f.capitulo(QStringLiteral("registro"), 0));
    }

    void soloElPadreDeLaClave()
    {
        BasePrueba p;
        llenar(p.bd());
        const FilasReporte f = LeerFilasReporte(
            p.bd(), ComandoJerarquico(QStringLiteral("select nombre from pr_docs where clave = ?"), {"O'HARA"}));
        QCOMPARE(columna(&f, QStringLiteral("nombre")), QStringList{"DOC CON APOSTROFO"});
        QVERIFY(LeerFilasReporte(p.bd(), ComandoJerarquico(QStringLiteral("select nombre from pr_docs where clave = ?"),
                                                           {"O'HARA' or '1'='1"}))
                    .vacia());
    }

    // One plain statement read whole gives each value as the database layer
    // gives it: dates (repeated in a row and across rows, in two columns,
    // with and without a time, null, a date again after another), yes/no,
    // numbers and texts; a refused statement throws.
    void filasPlanasComoLaBase()
    {
        BasePrueba p;
        p.bd().ejecutar(QStringLiteral("create table pr_planas (n integer, dia timestamp, si boolean, importe double "
                                       "precision, texto varchar(20), vence timestamp)"));
        const QDateTime junio(QDate(2024, 6, 1), QTime());
        const QDateTime tarde(QDate(2024, 6, 1), QTime(17, 45, 5));
        const QDateTime bisiesto(QDate(2024, 2, 29), QTime());
        const QList<QVariantList> filas{
            {1, junio, true, 1.5, QStringLiteral("UNO"), junio},
            {2, junio, false, 2.25, QString(), bisiesto},
            {3, tarde, QVariant(), QVariant(), QStringLiteral("ÑU"), bisiesto},
            {4, QVariant(), true, -0.5, QStringLiteral("CUATRO"), QVariant()},
            {5, bisiesto, false, 0.0, QStringLiteral("CINCO"), junio},
            {6, tarde, false, 1.0, QStringLiteral("SEIS"), QVariant()},
        };
        for (const QVariantList &f : filas)
            p.bd().ejecutar(QStringLiteral("insert into pr_planas values (?, ?, ?, ?, ?, ?)"), f);
        const QString sql = QStringLiteral(
            "select n, dia, si, importe, texto, vence from pr_planas where n >= ? order by n");
        const FilasReporte leidas = LeerFilasPlanas(p.bd(), sql, {1});
        QCOMPARE(leidas.columnas(), (QStringList{"n", "dia", "si", "importe", "texto", "vence"}));
        Consulta c(p.bd(), sql);
        c.enlazar({1}).ejecutar();
        int f = 0;
        while (c.siguiente()) {
            for (int i = 0; i < c.columnas(); ++i) {
                const QVariant esperado = c.valor(i);
                const QVariant leido = leidas.fila(f).at(i);
                QVERIFY2(esperado.isNull() ? leido.isNull() : leido == esperado && leido.typeId() == esperado.typeId(),
                         qPrintable(QStringLiteral("fila %1 columna %2: %3 / %4")
                                        .arg(f)
                                        .arg(i)
                                        .arg(leido.toString(), esperado.toString())));
            }
            ++f;
        }
        QCOMPARE(f, 6);
        QCOMPARE(leidas.filas(), 6);
        QCOMPARE(leidas.valor(2, QStringLiteral("DIA")).toDateTime(), tarde);
        QCOMPARE(leidas.valor(1, QStringLiteral("vence")).toDateTime(), bisiesto);
        QCOMPARE(leidas.valor(4, QStringLiteral("vence")).toDateTime(), junio);
        QVERIFY(leidas.valor(5, QStringLiteral("vence")).isNull());
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, LeerFilasPlanas(p.bd(), QStringLiteral("select * from no_existe")));
    }

    // The lines' one statement, each line with its group's columns last,
    // grouped as the command of a group statement over the lines gives them:
    // parents in the group's order, lines in their own, a null group heading
    // no line first or last as each kind orders nulls.
    void agrupadasComoElComando()
    {
        BasePrueba p;
        llenar(p.bd());
        p.bd().ejecutar(QStringLiteral("insert into pr_lineas values (?, ?, ?, ?)"),
                        {QVariant(), QStringLiteral("SIN NOTA"), 9.0, 5});
        const QString lineas = QStringLiteral("select l.nota, l.articulo, l.importe");
        const QString desde = QStringLiteral(" from pr_lineas l order by l.orden desc");
        ComandoJerarquico c(QStringLiteral("select distinct l.nota as grupo, l.nota || '!' as titulo from pr_lineas l "
                                           "order by grupo"));
        CapituloComando hijo;
        hijo.nombre = QStringLiteral("registro");
        hijo.formaAccess = hijo.formaSqlServer = lineas + desde;
        hijo.columnasPadre = {QStringLiteral("grupo")};
        hijo.columnasHijo = {QStringLiteral("nota")};
        c.capitulos = {hijo};
        const FilasReporte comando = LeerFilasReporte(p.bd(), c);
        const FilasReporte planas = LeerFilasPlanas(
            p.bd(), lineas + QStringLiteral(", l.nota as grupo, l.nota || '!' as titulo") + desde);
        const FilasReporte una = AgruparFilasReporte(planas, 3, p.bd().esServidor());
        QCOMPARE(una.columnas(), comando.columnas());
        QCOMPARE(una.capitulos(), comando.capitulos());
        QCOMPARE(una.filas(), 4);
        QCOMPARE(una.filas(), comando.filas());
        for (int r = 0; r < comando.filas(); ++r) {
            QCOMPARE(una.fila(r), comando.fila(r));
            const FilasReporte &a = comando.hijos(r);
            const FilasReporte &b = una.hijos(r);
            QCOMPARE(b.columnas(), a.columnas());
            QCOMPARE(b.filas(), a.filas());
            for (int h = 0; h < a.filas(); ++h)
                for (const QString &campo : a.columnas())
                    QCOMPARE(b.valor(h, campo), a.valor(h, campo));
        }
        QCOMPARE(columna(&una, QStringLiteral("grupo")).indexOf(QString()), p.bd().esServidor() ? 3 : 0);
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, AgruparFilasReporte(planas, 7, false));
    }

    void relacionQueFalta()
    {
        BasePrueba p;
        llenar(p.bd());
        ComandoJerarquico c = comando(QStringLiteral("A"));
        c.capitulos[0].columnasHijo = {QStringLiteral("no_existe")};
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, LeerFilasReporte(p.bd(), c));
    }
};

VELTRANO_PRUEBA(TstLeerFilasReporte)
#include "tst_leerfilasreporte.moc"
