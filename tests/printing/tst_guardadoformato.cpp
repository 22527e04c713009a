// Saving a designed format: the objects renumbered in record order, the
// cells' conversions, the layout tier, a save replacing the stored format
// whole, each workstation's printer row, and a failure at any step leaving
// the format as it was.
#include "platform/error.h"
#include "printing/formatos/guardadoformato.h"

#include "baseprueba.h"
#include "formatoprueba.h"
#include "registropruebas.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

// A key is the document type, a hyphen and the series. columnasDelReporte checks that this one is
// stored as documento "Facturas" and serie "A".
const QString kClaveGuardado = QStringLiteral("Facturas-A");

// One group of objects that nivelesDeReporte adds before saving: a kind, the section they go to
// and how many of them.
struct CuentaObjetos
{
    // A TipoObjeto held as int; the test casts it back when adding the objects.
    int tipo;
    int seccion;
    int cuantos;
};

} // namespace

// Needed for the "cuentas" column, whose cells hold a whole list of groups.
Q_DECLARE_METATYPE(QList<CuentaObjetos>)

class TstGuardadoFormato : public QObject
{
    Q_OBJECT

    std::unique_ptr<BasePrueba> m_base;
    // The table that carries the failing trigger, empty when the test made none. cleanup() reads
    // it to know whether and where to drop one.
    QString m_tablaFalla;
    // Goes through m_base, so it may be used just between init() and cleanup().
    const BaseDatos &bd() const { return m_base->bd(); }

    // Reads one stored column of one object of the saved format. The column name is put into the
    // SQL text because a placeholder can stand for a value but not for a name; the key and the
    // control are bound as usual.
    QVariant columna(const QString &control, const QString &nombre) const
    {
        return bd().escalar(
            QStringLiteral("select [%1] from [reporte controles] where reporte = ? and control = ?").arg(nombre),
            {kClaveGuardado, control});
    }

    // A trigger that fails the statement it watches.
    void fallaEn(const QString &tabla, const QString &suceso, const QString &condicion)
    {
        // Noted before the trigger is created, so cleanup() tries the drop even if the creation
        // stops halfway; "if exists" makes that harmless.
        m_tablaFalla = tabla;
        QSqlQuery q(bd().qt());
        // Without a condition the trigger fires for any row the statement touches. With one, a
        // single kind of object can be made to fail in a table that all kinds share.
        const QString cuando = condicion.isEmpty() ? QString() : QStringLiteral(" when (%1)").arg(condicion);
        // A PostgreSQL trigger needs a function to call, so that is created first. "or replace"
        // matters because cleanup() drops the trigger and leaves the function behind for the next
        // test to meet.
        if (bd().esServidor()) {
            QVERIFY(q.exec(QStringLiteral("create or replace function falla() returns trigger language plpgsql as "
                                          "$$ begin raise exception 'falla de prueba'; end $$")));
            QVERIFY2(
                q.exec(QStringLiteral("create trigger falla before %1 on %2 for each row%3 execute function falla()")
                           .arg(suceso, bd().traducir(tabla), cuando)),
                qPrintable(q.lastError().text()));
        } else {
            // SQLite takes the body inside the trigger. raise(abort) undoes the failing statement
            // alone and leaves the transaction open with its earlier changes, so getting the old
            // format back depends on the save rolling back.
            QVERIFY2(q.exec(QStringLiteral("create trigger falla before %1 on %2%3 begin select raise(abort, "
                                           "'falla de prueba'); end")
                                .arg(suceso, tabla, cuando)),
                     qPrintable(q.lastError().text()));
        }
    }

private Q_SLOTS:
    // Qt Test calls this before each test and each data row, so a row does not see what an earlier
    // one saved through its own BasePrueba.
    void init() { m_base = std::make_unique<BasePrueba>(); }
    // Runs after failed tests as well. The trigger has to go while m_base still exists, because
    // bd() reads through it. PostgreSQL's drop names the table; SQLite's takes the trigger name
    // alone.
    void cleanup()
    {
        // The server's database serves the next test: the trigger goes with it.
        if (!m_tablaFalla.isEmpty())
            bd().ejecutar(bd().esServidor()
                              ? QStringLiteral("drop trigger if exists falla on ") + bd().traducir(m_tablaFalla)
                              : QStringLiteral("drop trigger if exists falla"));
        // Cleared so that the next test, which may make no trigger, does not try to drop this one.
        m_tablaFalla.clear();
        m_base.reset();
    }

    // Records 1 "A", 2 "B", 3 "A", 4 never used, 5 "A".
    void renumeracion()
    {
        DocumentoFormato d = FormatoDePrueba();
        for (int n = 1; n <= 5; ++n) {
            // A reference into the document: the assignments below change the record itself.
            FilaFormato &f = d.objeto(TipoObjeto::Etiqueta, 5, n);
            f = DocumentoFormato::NuevoObjeto(TipoObjeto::Etiqueta, n);
            // Cell 16 of a label is saved as its caption. A different text per record lets the
            // final check tell which record ended up under which number.
            f[16] = QStringLiteral("fila %1").arg(n);
        }
        // Cell 1 decides whether a record is saved. After this line and the next, records 2 ("B")
        // and 4 (empty) must be left out, and 1, 3 and 5 remain.
        d.objeto(TipoObjeto::Etiqueta, 5, 2)[1] = QStringLiteral("B");
        d.objeto(TipoObjeto::Etiqueta, 5, 4)[1].clear();
        GuardarFormato(bd(), d, kClaveGuardado, QStringLiteral("EQUIPO1"));
        Consulta c(bd(), QStringLiteral("select control, numero, caption from [reporte controles] "
                                        "where reporte = ? and seccion = 5 order by numero"));
        c << kClaveGuardado;
        c.ejecutar();
        QStringList filas;
        while (c.siguiente())
            filas
                << QStringLiteral("%1 %2 %3").arg(c.valor(0).toString(), c.valor(1).toString(), c.valor(2).toString());
        // The gaps close and the order holds: record 3 becomes number 2 and record 5 becomes
        // number 3. The control name changes together with the number, while the caption stays
        // with its record.
        QCOMPARE(filas, (QStringList{"Etiqueta1 1 fila 1", "Etiqueta2 2 fila 3", "Etiqueta3 3 fila 5"}));
    }

    // A row types a text into one cell, saves, and names the column where the number must appear.
    // The cell index means different things by kind: cell 6 is the left edge of a label but the
    // top of a line.
    void conversiones_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("celda");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("columna");
        QTest::addColumn<double>("numero");
        QTest::addColumn<QString>("textoGuardado"); // its "s" column; none when empty
        const int e = int(TipoObjeto::Etiqueta), l = int(TipoObjeto::Linea);
        // The thousands comma is dropped, so the text is read as 1200 and not as 1.
        QTest::newRow("1,200") << e << 8 << "1,200"
                               << "width" << 1200.0 << "";
        // An empty cell is stored as 0; the next row shows that a fraction, 8.5, is kept.
        QTest::newRow("FontSize vacío") << e << 23 << ""
                                        << "fontsize" << 0.0 << "";
        QTest::newRow("FontSize con fracción") << e << 23 << "8.5"
                                               << "fontsize" << 8.5 << "";
        // Just the exact spelling "Si" counts as true. "si" is stored as 0, while the text column
        // keeps what was typed in both cases.
        QTest::newRow("si en minúsculas") << e << 10 << "si"
                                          << "cangrow" << 0.0 << "si";
        QTest::newRow("Si") << e << 10 << "Si"
                            << "cangrow" << 1.0 << "Si";
        // For a choice from a list the number in front goes to the numeric column and the whole
        // text to its "s" twin.
        QTest::newRow("lista") << e << 3 << "2 - JustifyCenter"
                               << "alignment" << 2.0 << "2 - JustifyCenter";
        // A negative position is stored as 0 instead of being refused or keeping its sign.
        QTest::newRow("Left negativo") << e << 6 << "-35"
                                       << "left" << 0.0 << "";
        // This row and the next sit on either side of the limit for a line: 15 is stored as 0 and
        // 16 is kept. A top of 10 is also stored as 0.
        QTest::newRow("Línea alto 15") << l << 4 << "15"
                                       << "height" << 0.0 << "";
        QTest::newRow("Línea alto 16") << l << 4 << "16"
                                       << "height" << 16.0 << "";
        QTest::newRow("Línea arriba 10") << l << 6 << "10"
                                         << "top" << 0.0 << "";
        QTest::newRow("color") << e << 12 << "16777215"
                               << "backcolor" << 16777215.0 << "";
    }
    void conversiones()
    {
        QFETCH(int, tipo);
        QFETCH(int, celda);
        QFETCH(QString, texto);
        QFETCH(QString, columna);
        QFETCH(double, numero);
        QFETCH(QString, textoGuardado);
        DocumentoFormato d = FormatoDePrueba();
        const TipoObjeto t = TipoObjeto(tipo);
        // Changes the first object of its kind in section 2, which is read back below as number 1.
        d.objeto(t, 2, 1)[celda] = texto;
        GuardarFormato(bd(), d, kClaveGuardado, QStringLiteral("EQUIPO1"));
        // The stored name is the kind's own word followed by the number, such as Etiqueta1.
        const QString control = Clase(t).palabra + QStringLiteral("1");
        // Needs this-> because the local QString columna, fetched from the table, hides the method
        // of the same name.
        QCOMPARE(this->columna(control, columna).toDouble(), numero);
        if (!textoGuardado.isEmpty())
            QCOMPARE(this->columna(control, QLatin1Char('s') + columna).toString(), textoGuardado);
    }

    // What a kind does not write keeps a new row's value; the report and
    // the section rows take their texts and numbers.
    void columnasDelReporte()
    {
        DocumentoFormato d = FormatoDePrueba();
        // A list value of the report is split like those of the objects: 2 goes to orientation and
        // the full text to sorientation.
        d.reporte[ColumnaReporte::Orientation] = QStringLiteral("2 - rptOrientLandscape");
        d.reporte[ColumnaReporte::Renglones] = QStringLiteral("12");
        d.secciones[3][ColumnaSeccion::ForcePageBreak] = QStringLiteral("3 - rptPageBreakBeforeAndAfter");
        d.secciones[3][ColumnaSeccion::Visible] = QStringLiteral("No");
        GuardarFormato(bd(), d, kClaveGuardado, QStringLiteral("EQUIPO1"));
        QCOMPARE(
            bd().escalar(QStringLiteral("select orientation from reporte where reporte = ?"), {kClaveGuardado}).toInt(),
            2);
        QCOMPARE(bd().escalar(QStringLiteral("select sorientation from reporte where reporte = ?"), {kClaveGuardado})
                     .toString(),
                 QStringLiteral("2 - rptOrientLandscape"));
        // Joins three columns to check them in one query. The type and the series come from the
        // key, and the 12 lines from the cell set above.
        QCOMPARE(bd().escalar(QStringLiteral("select documento || '/' || serie || '/' || renglones from reporte "
                                             "where reporte = ?"),
                              {kClaveGuardado})
                     .toString(),
                 QStringLiteral("Facturas/A/12"));
        // Packs two columns into one number: page break 3 and visible "No" give 3 * 10 + 0 = 30,
        // where a visible section stored as 1 would give 31.
        QCOMPARE(bd().escalar(QStringLiteral("select forcepagebreak * 10 + visible from [reporte secciones] "
                                             "where reporte = ? and seccion = 3"),
                              {kClaveGuardado})
                     .toInt(),
                 30);
        // These checks accept null as well as an empty text, since toString() gives "" for both;
        // toInt() likewise gives 0 for a null shape.
        QCOMPARE(columna(QStringLiteral("Etiqueta1"), QStringLiteral("datafield")).toString(), QString());
        QCOMPARE(columna(QStringLiteral("Etiqueta1"), QStringLiteral("picture")).toString(), QString());
        QCOMPARE(columna(QStringLiteral("Etiqueta1"), QStringLiteral("sshape")).toString(), QString());
        QCOMPARE(columna(QStringLiteral("Etiqueta1"), QStringLiteral("shape")).toInt(), 0);
        // isNull() is needed here, because toInt() would not tell a column left alone from a
        // stored 0.
        QVERIFY(columna(QStringLiteral("Shape1"), QStringLiteral("fontsize")).isNull());
        QCOMPARE(columna(QStringLiteral("Función1"), QStringLiteral("sfunctiontype")).toString(),
                 QStringLiteral("0 - FuncSum"));
    }

    // The expected tier depends on the kind and the section and not just on the total: 30 Datos in
    // section 3 give 4, while 21 Shapes in section 0 already give 5.
    void nivelesDeReporte_data()
    {
        QTest::addColumn<QList<CuentaObjetos>>("cuentas");
        QTest::addColumn<int>("nivel");
        const int e = int(TipoObjeto::Etiqueta), dt = int(TipoObjeto::Dato), l = int(TipoObjeto::Linea),
                  f = int(TipoObjeto::Funcion);
        QTest::newRow("ningún objeto") << QList<CuentaObjetos>{} << 1;
        QTest::newRow("5, 5 y 5 en la sección 0") << QList<CuentaObjetos>{{e, 0, 5}, {dt, 0, 5}, {l, 0, 5}} << 1;
        // One object more than the row above moves the format from tier 1 to tier 2, so the two
        // rows together fix that limit.
        QTest::newRow("un Dato más") << QList<CuentaObjetos>{{e, 0, 5}, {dt, 0, 6}, {l, 0, 5}} << 2;
        QTest::newRow("11 Etiquetas en la sección 5") << QList<CuentaObjetos>{{e, 5, 11}} << 3;
        QTest::newRow("21 de un tipo en la sección 0") << QList<CuentaObjetos>{{int(TipoObjeto::Shape), 0, 21}} << 5;
        QTest::newRow("21 Funciones en la sección 6") << QList<CuentaObjetos>{{f, 6, 21}} << 5;
        QTest::newRow("30 Datos en la sección 3") << QList<CuentaObjetos>{{dt, 3, 30}} << 4;
        QTest::newRow("50 Datos en la sección 3") << QList<CuentaObjetos>{{dt, 3, 50}} << 5;
        // 25 objects still fit tier 1 when they sit in sections 2 and 4, although 16 in section 0
        // did not.
        QTest::newRow("justo la capacidad del 1") << QList<CuentaObjetos>{{e, 2, 15}, {f, 4, 10}} << 1;
    }
    void nivelesDeReporte()
    {
        QFETCH(QList<CuentaObjetos>, cuentas);
        QFETCH(int, nivel);
        // Starts from a document without objects and not from FormatoDePrueba, whose own objects
        // would add to the counts of the row.
        DocumentoFormato d(QStringLiteral("Facturas"));
        d.reporte[ColumnaReporte::ReportWidth] = QStringLiteral("10800");
        for (const CuentaObjetos &c : cuentas) {
            // A result above 0 means that the object was added. Checking it here keeps a refused
            // object from showing up later as a wrong tier.
            for (int i = 0; i < c.cuantos; ++i)
                QVERIFY(d.agregarObjeto(TipoObjeto(c.tipo), c.seccion) > 0);
        }
        GuardarFormato(bd(), d, kClaveGuardado, QStringLiteral("EQUIPO1"));
        QCOMPARE(bd().escalar(QStringLiteral("select reportnumber from reporte where reporte = ?"), {kClaveGuardado})
                     .toInt(),
                 nivel);
        // The seven section rows are written even when the format has no objects.
        QCOMPARE(ContarFilas(bd(), QStringLiteral("[reporte secciones]"), kClaveGuardado), 7);
        // The sum over the groups must equal the stored rows, so choosing a tier neither drops
        // objects nor fills up with empty ones.
        int total = 0;
        for (const CuentaObjetos &c : cuentas)
            total += c.cuantos;
        QCOMPARE(ContarFilas(bd(), QStringLiteral("[reporte controles]"), kClaveGuardado), total);
    }

    // A second save, with fewer objects, from another workstation: one
    // report row, none of the old objects, both printer rows.
    void otraGuardada()
    {
        // The first save sets a printer and turns the preview off, so that its row can be told
        // from one made of default values.
        DocumentoFormato d = FormatoDePrueba();
        d.reporte[ColumnaReporte::Impresora] = QStringLiteral("HP LaserJet");
        d.reporte[ColumnaReporte::VistaPreliminar] = QStringLiteral("No");
        GuardarFormato(bd(), d, kClaveGuardado, QStringLiteral("EQUIPO1"));
        // A new document that names no printer and has a single object, saved under the same key
        // as the first.
        DocumentoFormato menos(QStringLiteral("Facturas"));
        menos.reporte[ColumnaReporte::ReportWidth] = QStringLiteral("9000");
        menos.agregarObjeto(TipoObjeto::Dato, 3);
        GuardarFormato(bd(), menos, kClaveGuardado, QStringLiteral("EQUIPO2"));
        // The report row is looked up by key alone, so the second workstation reuses it. The width
        // of 9000 read next shows that it holds the second save's values.
        QCOMPARE(ContarFilas(bd(), QStringLiteral("reporte"), kClaveGuardado), 1);
        QCOMPARE(
            bd().escalar(QStringLiteral("select reportwidth from reporte where reporte = ?"), {kClaveGuardado}).toInt(),
            9000);
        QCOMPARE(ContarFilas(bd(), QStringLiteral("[reporte secciones]"), kClaveGuardado), 7);
        QCOMPARE(ContarFilas(bd(), QStringLiteral("[reporte controles]"), kClaveGuardado), 1);
        Consulta c(bd(), QStringLiteral("select equipo, impresora, vistapreliminar, vistaimpresoras from impresoras "
                                        "where reporte = ? order by equipo"));
        c << kClaveGuardado;
        c.ejecutar();
        QStringList filas;
        while (c.siguiente())
            filas << QStringLiteral("%1 %2 %3 %4")
                         .arg(c.valor(0).toString(), c.valor(1).toString(), c.valor(2).toString(),
                              c.valor(3).toString());
        // The second save leaves EQUIPO1's row as it was. EQUIPO2 gets the defaults, because its
        // document set neither a printer nor a preview.
        QCOMPARE(filas, (QStringList{"EQUIPO1 HP LaserJet No No", "EQUIPO2 Default Si No"}));
    }

    // What a save refuses before it writes: a format that could not be
    // opened again.
    void rechazosPrevios_data()
    {
        QTest::addColumn<QString>("clave");
        // 0 means that no cell is changed, which is how the first three rows test the key alone
        // with an otherwise valid format.
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("valor");
        QTest::newRow("sin serie") << "Facturas" << 0 << "";
        QTest::newRow("serie vacía") << "Facturas-" << 0 << "";
        // The type has to match exactly: "Factura" is refused where "Facturas" is known.
        QTest::newRow("tipo desconocido") << "Factura-A" << 0 << "";
        QTest::newRow("sentencia sin barra") << kClaveGuardado << int(ColumnaReporte::Sql) << "select * from facturas";
        // Shows the refusing side of the range; nivelesDeReporte saves a width of 10800 without
        // trouble.
        QTest::newRow("ancho 32000") << kClaveGuardado << int(ColumnaReporte::ReportWidth) << "32000";
        QTest::newRow("margen 10000") << kClaveGuardado << int(ColumnaReporte::TopMargin) << "10000";
    }
    void rechazosPrevios()
    {
        QFETCH(QString, clave);
        QFETCH(int, columna);
        QFETCH(QString, valor);
        DocumentoFormato d = FormatoDePrueba();
        if (columna)
            d.reporte[columna] = valor;
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, GuardarFormato(bd(), d, clave, QStringLiteral("EQUIPO1")));
        // The refusal must leave no report row under the very key that was tried, which for the
        // first rows is the malformed one.
        QCOMPARE(ContarFilas(bd(), QStringLiteral("reporte"), clave), 0);
    }

    // Each row makes one statement of a second save fail. The six kinds of object share a table,
    // so their insert rows tell them apart by the start of the control name.
    void fallaEnCadaPaso_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("suceso");
        QTest::addColumn<QString>("condicion");
        QTest::newRow("borrar secciones") << "[reporte secciones]"
                                          << "delete"
                                          << "";
        QTest::newRow("borrar controles") << "[reporte controles]"
                                          << "delete"
                                          << "";
        QTest::newRow("etiquetas") << "[reporte controles]"
                                   << "insert"
                                   << "new.control like 'Etiqueta%'";
        QTest::newRow("datos") << "[reporte controles]"
                               << "insert"
                               << "new.control like 'Dato%'";
        QTest::newRow("imágenes") << "[reporte controles]"
                                  << "insert"
                                  << "new.control like 'Imagen%'";
        QTest::newRow("shapes") << "[reporte controles]"
                                << "insert"
                                << "new.control like 'Shape%'";
        // Just the first letter is matched, which keeps the accented one of "Línea" out of the
        // condition; no other kind named in these rows starts with L. The "F%" of the functions
        // works the same way.
        QTest::newRow("líneas") << "[reporte controles]"
                                << "insert"
                                << "new.control like 'L%'";
        QTest::newRow("funciones") << "[reporte controles]"
                                   << "insert"
                                   << "new.control like 'F%'";
        // An update and not an insert, because the same workstation saved the first time and its
        // row exists. The report row of the next case is updated for the same reason.
        QTest::newRow("impresora") << "impresoras"
                                   << "update"
                                   << "";
        QTest::newRow("reporte") << "reporte"
                                 << "update"
                                 << "";
        // An insert, since the section rows are deleted and written anew; the first row of this
        // table covers their delete.
        QTest::newRow("secciones") << "[reporte secciones]"
                                   << "insert"
                                   << "";
    }
    void fallaEnCadaPaso()
    {
        QFETCH(QString, tabla);
        QFETCH(QString, suceso);
        QFETCH(QString, condicion);
        // Saved before the trigger exists, so this save goes through and gives the next one rows
        // to delete and update. Without them the delete and update triggers would have nothing to
        // fire on.
        GuardarFormato(bd(), FormatoDePrueba(QStringLiteral("viejo")), kClaveGuardado, QStringLiteral("EQUIPO1"));
        const QStringList antes = FilasGuardadas(bd(), kClaveGuardado);
        fallaEn(tabla, suceso, condicion);
        // Differs from the stored format in its texts, its printer and one more function, so a
        // part of it left behind would show in the comparison.
        DocumentoFormato nuevo = FormatoDePrueba(QStringLiteral("nuevo"));
        nuevo.reporte[ColumnaReporte::Impresora] = QStringLiteral("Otra");
        nuevo.agregarObjeto(TipoObjeto::Funcion, 6);
        // The database's own error has to come out as ErrorVeltrano, the type that callers of
        // GuardarFormato can catch.
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, GuardarFormato(bd(), nuevo, kClaveGuardado, QStringLiteral("EQUIPO1")));
        // Compares the rows themselves and not their number, so an old row overwritten with a new
        // value would be noticed.
        QCOMPARE(FilasGuardadas(bd(), kClaveGuardado), antes);
    }

    void borrarFormato()
    {
        // The same key from two workstations gives two printer rows, and both have to go with the
        // format. "Facturas-B" shows that the deletion stops at its own key.
        GuardarFormato(bd(), FormatoDePrueba(), kClaveGuardado, QStringLiteral("EQUIPO1"));
        GuardarFormato(bd(), FormatoDePrueba(), kClaveGuardado, QStringLiteral("EQUIPO2"));
        GuardarFormato(bd(), FormatoDePrueba(), QStringLiteral("Facturas-B"), QStringLiteral("EQUIPO1"));
        BorrarFormato(bd(), kClaveGuardado);
        QVERIFY(FilasGuardadas(bd(), kClaveGuardado).isEmpty());
        // One report row, seven sections, the eight objects of FormatoDePrueba and one printer
        // row, 17 in all.
        QCOMPARE(FilasGuardadas(bd(), QStringLiteral("Facturas-B")).size(), 1 + 7 + 8 + 1);
    }

    // The four deletes are one unit: the last one failing keeps them all.
    void borrarConFalla()
    {
        GuardarFormato(bd(), FormatoDePrueba(), kClaveGuardado, QStringLiteral("EQUIPO1"));
        const QStringList antes = FilasGuardadas(bd(), kClaveGuardado);
        // The printer rows must exist for this trigger to fire; the save above left one for
        // EQUIPO1.
        fallaEn(QStringLiteral("impresoras"), QStringLiteral("delete"), QString());
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, BorrarFormato(bd(), kClaveGuardado));
        // By the time the printer delete fails, the earlier deletes have run inside the
        // transaction. Equal rows here show that they were rolled back and not committed one by
        // one.
        QCOMPARE(FilasGuardadas(bd(), kClaveGuardado), antes);
    }
};

VELTRANO_PRUEBA(TstGuardadoFormato)
#include "tst_guardadoformato.moc"
