// The compaction of the file-kind company database (BasePrueba) with its
// integrity rules: tables made before the rules gain them and keep their rows,
// indexes and numbering; stored rows that break a rule stop the pass without
// being touched; three identical compacted copies and a smaller file; refused
// while another connection is using the file, and on the server kind.
#include "baseprueba.h"
#include "capturas.h"

#include "app/mantenimiento/compactacion.h"
#include "app/mantenimiento/mdiiniciocompactar.h"
#include "common/sesion/entorno.h"
#include "platform/error.h"
#include "platform/esquema/esquema.h"
#include "platform/ui/interfazguion.h"

#include "sesionlimpia.h"

#include "registropruebas.h"
#include <QCryptographicHash>
#include <QDir>
#include <QLabel>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <QtTest>

#include <optional>

namespace {

bool esArchivo()
{
    return BasePrueba::tipoDePrueba() == TipoBase::Access;
}

QStringList texto(const BaseDatos &bd, const QString &sql, const QVariantList &valores = {})
{
    Consulta q(bd, sql);
    q.enlazar(valores).ejecutar();
    QStringList r;
    while (q.siguiente()) {
        QStringList fila;
        for (int i = 0; i < q.columnas(); ++i)
            fila << (q.valor(i).isNull() ? QStringLiteral("<nulo>") : q.valor(i).toString());
        r << fila.join(QLatin1Char('|'));
    }
    return r;
}

// The column list of a table definition as compared: blanks collapsed, lower case.
QString columnas(const QString &definicion)
{
    int i = definicion.indexOf(QLatin1Char(']'));
    i = definicion.indexOf(QLatin1Char('('), i < 0 ? 0 : i);
    return definicion.mid(i).simplified().toLower();
}

QString definicionGuardada(const BaseDatos &bd, const QString &tabla)
{
    QString sql = bd.escalar(QStringLiteral("select sql from sqlite_master where type = 'table' and name = ?"), {tabla})
                      .toString();
    // A renamed table's name is quoted: compare from the column list on.
    const int i = sql.indexOf(QLatin1Char('('));
    return sql.mid(i).simplified().toLower();
}

// The definition a new database gives the table.
QString definicionNueva(const QString &tabla)
{
    Esquema una;
    una.tablas << *Esquema::delPrograma().tabla(tabla);
    return columnas(una.sentencias(TipoBase::Access).constFirst());
}

// Rewrites a table as a file made before the integrity rules held it: the
// same columns and types, no required columns, checks or defaults (a
// numbered key stays numbered), the same rows and indexes.
void aEstiloAntiguo(const BaseDatos &bd, const QString &tabla)
{
    QSqlQuery q(bd.qt());
    QVERIFY(q.exec(QStringLiteral("pragma table_info('%1')").arg(tabla)));
    QStringList defs;
    while (q.next()) {
        QString d = QStringLiteral("[%1] %2").arg(q.value(1).toString(), q.value(2).toString());
        if (q.value(5).toInt() > 0)
            d += QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
        defs << d;
    }
    const QStringList indices = texto(bd,
                                      QStringLiteral("select sql from sqlite_master where type = 'index' "
                                                     "and tbl_name = ? and sql is not null"),
                                      {tabla});
    UnidadDeTrabajo t(bd);
    bd.ejecutar(QStringLiteral("create table antigua (%1)").arg(defs.join(QLatin1String(", "))));
    bd.ejecutar(QStringLiteral("insert into antigua select * from [%1]").arg(tabla));
    bd.ejecutar(QStringLiteral("drop table [%1]").arg(tabla));
    bd.ejecutar(QStringLiteral("alter table antigua rename to [%1]").arg(tabla));
    for (const QString &i : indices)
        bd.ejecutar(i);
    t.confirmar();
}

// A valid value for a column that its rules constrain.
QVariant valorValido(const ColumnaEsquema &c, const ReglaColumna &r)
{
    switch (c.tipo) {
    case TipoColumna::Texto:
    case TipoColumna::Memo: {
        static const QRegularExpression primero(QStringLiteral("'([^']*)'"));
        const auto m = primero.match(r.validacion.isEmpty() ? r.defecto : r.validacion);
        return m.hasMatch() ? m.captured(1) : QStringLiteral("X");
    }
    case TipoColumna::Fecha:
        return QDateTime::currentDateTime();
    default:
        return 1;
    }
}

// Inserts a row that gives only the constrained columns (with valid values)
// and the ones named; every other column takes the database's default.
void insertar(const BaseDatos &bd, const QString &tabla, const QVariantMap &valores, const QString &sinDar = {})
{
    const TablaEsquema *t = Esquema::delPrograma().tabla(tabla);
    Registro r(bd, tabla);
    for (const ColumnaEsquema &c : t->columnas) {
        const ReglaColumna regla = ReglasIntegridad(t->nombre, c);
        if (c.nombre == sinDar || c.tipo == TipoColumna::Autonumerico
            || (!regla.requerido && regla.longitudCero && regla.validacion.isEmpty()))
            continue;
        r.fijar(c.nombre, valorValido(c, regla));
    }
    for (auto it = valores.begin(); it != valores.end(); ++it)
        r.fijar(it.key(), it.value());
    r.insertar();
}

// The room a database takes on disk: its file and, in write-ahead log mode,
// the log beside it, which holds the newest pages until they move into the
// file.
qint64 tamanoEnDisco(const QString &ruta)
{
    return QFileInfo(ruta).size() + QFileInfo(ruta + QStringLiteral("-wal")).size();
}

QByteArray huella(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

} // namespace

class TstCompactar : public QObject
{
    Q_OBJECT
    InterfazGuion *m_guion = nullptr;
    QTemporaryDir m_errores;

    // The session on the test's database, with a "bak" folder unless told.
    QString sesion(const BasePrueba &p, bool conBak = true)
    {
        entorno().conexion = p.conexion();
        entorno().base = p.bd();
        const QString bak = p.carpeta() + QStringLiteral("/bak");
        if (conBak)
            QDir().mkpath(bak);
        entorno().carpetas.Bak = bak;
        return bak;
    }

    // The boxes shown, without the closing summary of a compaction that
    // went through.
    QList<InterfazGuion::Mostrado> avisos() const
    {
        QList<InterfazGuion::Mostrado> l = m_guion->mostrados();
        if (!l.isEmpty() && l.constLast().icono == Icono::Informacion
            && l.constLast().texto.startsWith(QStringLiteral("Se compactó la base de datos ")))
            l.removeLast();
        return l;
    }

    // Opens the window modally, as the menu does; it must close itself.
    void compactar()
    {
        MDIInicioCompactar w;
        QCOMPARE(w.exec(), int(QDialog::Accepted));
        QVERIFY(!w.isVisible());
        // The session goes on with its connection.
        QVERIFY(entorno().base.abierta());
        QCOMPARE(entorno().base.escalar(QStringLiteral("select count(*) from productos")).toInt() >= 0, true);
    }

    static QStringList archivos(const QString &carpeta) { return QDir(carpeta).entryList(QDir::Files, QDir::Name); }

private Q_SLOTS:
    void init()
    {
        SesionLimpia::reiniciar();
        entorno().carpetas.Errores = m_errores.path();
        m_guion = &InterfazGuion::instalar();
    }

    void cleanup()
    {
        QCOMPARE(m_guion->faltantes(), 0);
        SesionLimpia::reiniciar();
    }

    // A new database already has every rule: the pass rebuilds nothing.
    void baseNuevaSinCambios()
    {
        if (!esArchivo())
            QSKIP("reglas de una base de datos de archivo");
        BasePrueba p;
        QCOMPARE(AplicarReglasIntegridad(p.bd()), QStringList());
    }

    // Every table of a file made before the rules ends defined exactly as a
    // new database defines it.
    void todasLasTablas()
    {
        if (!esArchivo())
            QSKIP("reglas de una base de datos de archivo");
        BasePrueba p;
        const QStringList tablas = p.bd().tablas();
        for (const QString &t : tablas)
            aEstiloAntiguo(p.bd(), t);
        QVERIFY(definicionGuardada(p.bd(), QStringLiteral("facturas")) != definicionNueva(QStringLiteral("facturas")));
        sesion(p);
        compactar();
        QVERIFY(avisos().isEmpty());
        for (const QString &t : tablas)
            QVERIFY2(definicionGuardada(p.bd(), t) == definicionNueva(t), qPrintable(t));
    }

    void regla_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("columna");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<bool>("aceptado");
        QTest::newRow("R1 texto vacio") << "clientes"
                                        << "nombre" << QVariant(QString(QLatin1String(""))) << true;
        QTest::newRow("R2 numero en cero") << "clientes"
                                           << "numero" << QVariant(0) << false;
        QTest::newRow("R2 esquema fuera de lista") << "facturas"
                                                   << "esquema" << QVariant("XYZ") << false;
        QTest::newRow("R3 fecha nula") << "facturas"
                                       << "fecha" << QVariant() << false;
        QTest::newRow("R3 equipo vacio") << "facturas"
                                         << "equipo" << QVariant(QString(QLatin1String(""))) << false;
        QTest::newRow("R4 clave de detalle vacia") << "facturas detalles"
                                                   << "factura" << QVariant(QString(QLatin1String(""))) << false;
        QTest::newRow("R4 status fuera de regla") << "facturas"
                                                  << "status" << QVariant("OTRO") << false;
        QTest::newRow("R4 remisiones sin regla") << "remisiones"
                                                 << "status" << QVariant("9-F") << true;
        QTest::newRow("R5 status de catalogo") << "clientes"
                                               << "status" << QVariant("OTRO") << false;
        QTest::newRow("R6 codigo de detalle nulo") << "facturas detalles"
                                                   << "codigo" << QVariant() << false;
        QTest::newRow("R6 unidad de licitacion vacia") << "licitaciones detalles"
                                                       << "unidad" << QVariant(QString(QLatin1String(""))) << false;
        QTest::newRow("inventario todo requerido") << "inventario"
                                                   << "almacen" << QVariant() << false;
    }

    // After the compaction of a table made before the rules, each rule holds:
    // the value is refused (or, where no rule applies, stored).
    void regla()
    {
        QFETCH(QString, tabla);
        QFETCH(QString, columna);
        QFETCH(QVariant, valor);
        QFETCH(bool, aceptado);
        if (!esArchivo())
            QSKIP("reglas de una base de datos de archivo");
        BasePrueba p;
        aEstiloAntiguo(p.bd(), tabla);
        insertar(p.bd(), tabla, {{columna, valor}}); // the old table takes anything
        p.bd().ejecutar(QStringLiteral("delete from [%1]").arg(tabla));
        sesion(p);
        compactar();
        QVERIFY(avisos().isEmpty());
        insertar(p.bd(), tabla, {}); // the row is valid but for the column tried
        p.bd().ejecutar(QStringLiteral("delete from [%1]").arg(tabla));
        bool guardado = true;
        try {
            insertar(p.bd(), tabla, {{columna, valor}});
        } catch (const ErrorVeltrano &) {
            guardado = false;
        }
        QCOMPARE(guardado, aceptado);
    }

    void defecto_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("columna");
        QTest::addColumn<QVariant>("esperado");
        QTest::newRow("R1 texto sin defecto") << "facturas"
                                              << "obs" << QVariant();
        QTest::newRow("R4 status de facturas") << "facturas"
                                               << "status" << QVariant("POR COBRAR");
        QTest::newRow("R4 status de remisiones") << "remisiones"
                                                 << "status" << QVariant("POR FACTURAR");
        QTest::newRow("R5 status de catalogo") << "productos"
                                               << "status" << QVariant("ALTA");
        QTest::newRow("R5 moneda de catalogo") << "productos"
                                               << "moneda" << QVariant("MXN");
        QTest::newRow("R7 numero en cero") << "facturas"
                                           << "total" << QVariant(0);
    }

    // A new row that leaves the column out receives the rule's default.
    void defecto()
    {
        QFETCH(QString, tabla);
        QFETCH(QString, columna);
        QFETCH(QVariant, esperado);
        if (!esArchivo())
            QSKIP("reglas de una base de datos de archivo");
        BasePrueba p;
        aEstiloAntiguo(p.bd(), tabla);
        sesion(p);
        compactar();
        insertar(p.bd(), tabla, {}, columna);
        const QVariant v = p.bd().escalar(QStringLiteral("select [%1] from [%2]").arg(columna, tabla));
        QCOMPARE(v.isNull(), esperado.isNull());
        if (!esperado.isNull())
            QCOMPARE(v.toString(), esperado.toString());
    }

    // A rebuilt table keeps every row, its indexes and its numbering (a number
    // once given is not given again).
    void conservaFilasEIndices()
    {
        if (!esArchivo())
            QSKIP("reglas de una base de datos de archivo");
        BasePrueba p;
        const BaseDatos &bd = p.bd();
        const QString tabla = QStringLiteral("licitaciones detalles");
        const QString indicesSql = QStringLiteral("select name from sqlite_master where type = 'index' "
                                                  "and tbl_name = ? order by name");
        const QStringList indices = texto(bd, indicesSql, {tabla});
        QCOMPARE(indices.size(), 2);
        aEstiloAntiguo(bd, tabla);
        for (int i = 1; i <= 5; ++i)
            insertar(bd, tabla,
                     {{"licitacion", QStringLiteral("%1-L").arg(i)},
                      {"codigo", QStringLiteral("C%1").arg(i)},
                      {"cantidad", i * 1.5}});
        bd.ejecutar(QStringLiteral("delete from [licitaciones detalles] where registro > 3"));
        const QString filasSql = QStringLiteral("select * from [licitaciones detalles] order by registro");
        const QStringList filas = texto(bd, filasSql);
        QCOMPARE(filas.size(), 3);
        sesion(p);
        compactar();
        QVERIFY(avisos().isEmpty());
        QCOMPARE(definicionGuardada(bd, tabla), definicionNueva(tabla));
        QCOMPARE(texto(bd, filasSql), filas);
        QCOMPARE(texto(bd, indicesSql, {tabla}), indices);
        insertar(bd, tabla, {{"licitacion", "6-L"}});
        QCOMPARE(bd.escalar(QStringLiteral("select max(registro) from [licitaciones detalles]")).toInt(), 6);
    }

    void catalogoSinStatus_data()
    {
        QTest::addColumn<bool>("rechazo");
        QTest::newRow("reglas aplicadas") << false;
        QTest::newRow("otra regla de la tabla rechazada") << true;
    }

    // Catalog rows without a status become "ALTA", even when another rule of
    // the same table is refused; document rows stay as they are.
    void catalogoSinStatus()
    {
        QFETCH(bool, rechazo);
        if (!esArchivo())
            QSKIP("reglas de una base de datos de archivo");
        BasePrueba p;
        const BaseDatos &bd = p.bd();
        aEstiloAntiguo(bd, QStringLiteral("clientes"));
        insertar(bd, QStringLiteral("clientes"), {{"numero", 1}, {"status", QVariant()}});
        insertar(bd, QStringLiteral("clientes"), {{"numero", 2}, {"status", QString(QLatin1String(""))}});
        insertar(bd, QStringLiteral("clientes"), {{"numero", 3}, {"status", "BAJA"}});
        if (rechazo)
            insertar(bd, QStringLiteral("clientes"), {{"numero", 0}, {"status", "BAJA"}});
        insertar(bd, QStringLiteral("facturas"), {{"factura", "1-F"}, {"status", "LIQUIDADO"}});
        sesion(p);
        compactar();
        QCOMPARE(avisos().size(), rechazo ? 1 : 0);
        if (rechazo)
            QVERIFY2(avisos().constLast().texto.contains(QStringLiteral("Tabla: clientes")),
                     qPrintable(avisos().constLast().texto));
        QStringList esperado{"1|ALTA", "2|ALTA", "3|BAJA"};
        if (rechazo)
            esperado.prepend(QStringLiteral("0|BAJA"));
        QCOMPARE(texto(bd, QStringLiteral("select numero, status from clientes order by numero")), esperado);
        QCOMPARE(texto(bd, QStringLiteral("select status from facturas")), QStringList{"LIQUIDADO"});
    }

    // Stored rows that a new rule would refuse stop the pass at that table and
    // column, in its own box; the rows are kept, the table keeps its old form,
    // the tables before it keep their new rules, and the compaction goes on.
    void filasQueRompenUnaRegla()
    {
        if (!esArchivo())
            QSKIP("reglas de una base de datos de archivo");
        BasePrueba p;
        const BaseDatos &bd = p.bd();
        for (const char *t : {"clientes", "facturas", "remisiones"})
            aEstiloAntiguo(bd, QLatin1String(t));
        insertar(bd, QStringLiteral("facturas"), {{"factura", "1-F"}, {"fecha", QVariant()}});
        const QString antes = definicionGuardada(bd, QStringLiteral("facturas"));
        const QString bak = sesion(p);
        compactar();
        QCOMPARE(avisos().size(), 1);
        const auto caja = avisos().constLast();
        QCOMPARE(caja.icono, Icono::Ninguno);
        QCOMPARE(caja.titulo, QStringLiteral("Veltrano"));
        QVERIFY2(caja.texto.endsWith(QStringLiteral("\n\nTabla: facturas\nCampo: fecha")), qPrintable(caja.texto));
        QCOMPARE(definicionGuardada(bd, QStringLiteral("facturas")), antes);
        QCOMPARE(texto(bd, QStringLiteral("select factura, fecha from facturas")), QStringList{"1-F|<nulo>"});
        QCOMPARE(definicionGuardada(bd, QStringLiteral("clientes")), definicionNueva(QStringLiteral("clientes")));
        QVERIFY(definicionGuardada(bd, QStringLiteral("remisiones")) != definicionNueva(QStringLiteral("remisiones")));
        QCOMPARE(archivos(bak).size(), 3);
    }

    // Three identical copies, replacing the previous three, and a smaller
    // database file that holds the same rows; a connection left open on the
    // file goes on reading it.
    void copiasYArchivoMenor()
    {
        if (!esArchivo())
            QSKIP("compactación de una base de datos de archivo");
        BasePrueba p;
        const BaseDatos &bd = p.bd();
        {
            UnidadDeTrabajo t(bd);
            for (int i = 1; i <= 2000; ++i)
                insertar(bd, QStringLiteral("marcas"), {{"numero", i}, {"nombre", QString(30, QLatin1Char('M'))}});
            t.confirmar();
        }
        bd.ejecutar(QStringLiteral("delete from marcas where numero > 10"));
        const QString ruta = p.conexion().RutaBase;
        const qint64 tamano = tamanoEnDisco(ruta);
        const QString bak = sesion(p);
        const QStringList copias = NombresCopiasCompactadas(bak, QStringLiteral("empresa.mdb"));
        for (const QString &c : copias) {
            QFile f(c);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("copia anterior");
        }

        MDIInicioCompactar w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Compactar"));
        QCOMPARE(w.Msg->text(), QStringLiteral("¡ Compactando !"));
        w.grab().save(CarpetaCapturas() + QStringLiteral("/mdiiniciocompactar.png"));
        QCOMPARE(w.exec(), int(QDialog::Accepted));

        QVERIFY(avisos().isEmpty());
        // It ends saying what was done and where the copies are.
        QCOMPARE(m_guion->mostrados().size(), 1);
        QCOMPARE(m_guion->ultimo().texto,
                 QStringLiteral("Se compactó la base de datos ") + QDir::toNativeSeparators(entorno().conexion.RutaBase)
                     + QStringLiteral(". Las copias de antes de compactar están en ") + QDir::toNativeSeparators(bak));
        QCOMPARE(archivos(bak), (QStringList{"empresa.mdb.bk1", "empresa.mdb.bk2", "empresa.mdb.bk3"}));
        QCOMPARE(huella(copias.at(1)), huella(copias.at(0)));
        QCOMPARE(huella(copias.at(2)), huella(copias.at(0)));
        const qint64 despues = tamanoEnDisco(ruta);
        QVERIFY2(despues < tamano, qPrintable(QStringLiteral("%1 >= %2").arg(despues).arg(tamano)));
        for (const QString &c : copias)
            QCOMPARE(BaseDatos::abrirArchivo(c).escalar(QStringLiteral("select count(*) from marcas")).toInt(), 10);
        QCOMPARE(entorno().base.escalar(QStringLiteral("select count(*) from marcas")).toInt(), 10);
        QCOMPARE(bd.escalar(QStringLiteral("select count(*) from marcas")).toInt(), 10);
        QCOMPARE(bd.escalar(QStringLiteral("pragma integrity_check")).toString(), QStringLiteral("ok"));
        QCOMPARE(bd.escalar(QStringLiteral("pragma freelist_count")).toInt(), 0);
        insertar(bd, QStringLiteral("marcas"), {{"numero", 11}});
        QCOMPARE(entorno().base.escalar(QStringLiteral("select count(*) from marcas")).toInt(), 11);
    }

    // Without a backup folder the rules are set, and nothing is copied or
    // compacted, without a message.
    void sinCarpetaDeRespaldo()
    {
        if (!esArchivo())
            QSKIP("compactación de una base de datos de archivo");
        BasePrueba p;
        const BaseDatos &bd = p.bd();
        aEstiloAntiguo(bd, QStringLiteral("facturas"));
        // Enough rows to fill pages of their own, so that their delete leaves
        // free pages whatever the rebuild above took back.
        for (int n = 1; n <= 300; ++n)
            insertar(bd, QStringLiteral("marcas"), {{"numero", n}, {"nombre", QString(30, QLatin1Char('M'))}});
        bd.ejecutar(QStringLiteral("delete from marcas"));
        sesion(p, false);
        compactar();
        QVERIFY(avisos().isEmpty());
        QCOMPARE(definicionGuardada(bd, QStringLiteral("facturas")), definicionNueva(QStringLiteral("facturas")));
        QVERIFY(!QFileInfo::exists(entorno().carpetas.Bak));
        QVERIFY(bd.escalar(QStringLiteral("pragma freelist_count")).toInt() > 0);
    }

    void enUso_data()
    {
        QTest::addColumn<bool>("escribiendo");
        QTest::newRow("lectura en curso") << false;
        QTest::newRow("escritura en curso") << true;
    }

    // Another connection reading or writing the file: refused with a warning
    // before anything changes; the session goes on.
    void enUso()
    {
        QFETCH(bool, escribiendo);
        if (!esArchivo())
            QSKIP("compactación de una base de datos de archivo");
        BasePrueba p;
        aEstiloAntiguo(p.bd(), QStringLiteral("facturas"));
        const QString bak = sesion(p);
        const QString ruta = p.conexion().RutaBase;
        BaseDatos otra = p.bd().otraConexion();
        std::optional<Consulta> lectura;
        if (escribiendo) {
            // Another workstation's save: its lock is not this program's, so
            // it is taken by hand rather than through a unit of work.
            QVERIFY(QSqlQuery(otra.qt()).exec(QStringLiteral("begin immediate")));
            insertar(otra, QStringLiteral("marcas"), {{"numero", 1}});
        } else {
            lectura.emplace(otra, QStringLiteral("select * from series"), Lectura::Perezosa);
            lectura->ejecutar();
            QVERIFY(lectura->siguiente());
        }
        const QByteArray antes = huella(ruta);

        compactar();
        QCOMPARE(avisos().size(), 1);
        QCOMPARE(avisos().constLast().icono, Icono::Exclamacion);
        QVERIFY2(avisos().constLast().texto.contains(QStringLiteral("en uso")), qPrintable(avisos().constLast().texto));
        QCOMPARE(huella(ruta), antes);
        QVERIFY(archivos(bak).isEmpty());
        lectura.reset();
        if (escribiendo)
            QVERIFY(QSqlQuery(otra.qt()).exec(QStringLiteral("commit")));
        QCOMPARE(p.bd().escalar(QStringLiteral("select count(*) from marcas")).toInt(), escribiendo ? 1 : 0);
    }

    // The server kind is not compacted here: a warning, and the session's
    // connection is never let go.
    void servidorRechazado()
    {
        if (esArchivo())
            QSKIP("base de datos del servidor");
        BasePrueba p;
        const QString bak = sesion(p);
        const auto estado = entorno().base.estado();
        compactar();
        QCOMPARE(avisos().size(), 1);
        QCOMPARE(avisos().constLast().icono, Icono::Exclamacion);
        QVERIFY(avisos().constLast().texto.contains(QStringLiteral("sólo a una base de datos de archivo")));
        QCOMPARE(entorno().base.estado(), estado);
        QVERIFY(archivos(bak).isEmpty());
    }
};

VELTRANO_PRUEBA(TstCompactar)
#include "tst_compactar.moc"
