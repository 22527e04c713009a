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
