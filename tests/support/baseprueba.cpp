#include "baseprueba.h"

#include "platform/db/lecturausuario.h"
#include "platform/error.h"
#include "platform/esquema/esquema.h"
#include "platform/permisosarchivo.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString huellaEsquema()
{
    const Esquema &e = Esquema::delPrograma();
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const QString &s : e.sentencias(TipoBase::Sql))
        h.addData(s.toUtf8());
    for (const FilaEsquema &f : e.filas)
        for (const auto &v : f.valores)
            h.addData((f.tabla + v.first + v.second).toUtf8());
    return QString::fromLatin1(h.result().toHex().left(12));
}

// One template per schema version; several test programs may ask at once.
QString plantillaServidor(const DestinoConexion &servidor)
{
    const QString nombre = QStringLiteral("plantilla_") + huellaEsquema();
    DestinoConexion admin = servidor;
    admin.base = QStringLiteral("postgres");
    BaseDatos bd = BaseDatos::abrir(admin);
    bd.escalar(QStringLiteral("select pg_advisory_lock(7301)"));
    try {
        const bool existe = bd.escalar(QStringLiteral("select count(*) from pg_database where datname = ?"), {nombre})
                                .toInt()
                            > 0;
        if (!existe) {
            DestinoConexion d = servidor;
            d.base = nombre;
            // The copies keep the rights of the read-only login made here.
            PrepararUsuarioLectura(CrearBaseServidor(d));
        }
    } catch (...) {
        bd.escalar(QStringLiteral("select pg_advisory_unlock(7301)"));
        throw;
    }
    bd.escalar(QStringLiteral("select pg_advisory_unlock(7301)"));
    return nombre;
}

int contador = 0;

// Making a database on the server costs far more than emptying one, so each test
// program keeps the database of its last finished test and empties it for the next
// one, as long as the test left the tables themselves as the template has them.
QString baseReservada;
DestinoConexion servidorReservado;
qint64 huellaPlantilla = 0;

qint64 huellaTablas(const BaseDatos &bd)
{
    return bd
        .escalar(
            QStringLiteral("select count(*) * 1000003 + coalesce(sum(hashtext(c.relname::text || '.' || "
                           "coalesce(a.attname::text, '') || '.' "
                           "|| coalesce(a.atttypid::text, '') || '.' || c.relkind::text)), 0) "
                           "from pg_class c join pg_namespace n on n.oid = c.relnamespace "
                           "left join pg_attribute a on a.attrelid = c.oid and a.attnum > 0 and not a.attisdropped "
                           "where n.nspname = 'public'"))
        .toLongLong();
}

void borrarReservada()
{
    if (baseReservada.isEmpty())
        return;
    DestinoConexion d = servidorReservado;
    d.base = baseReservada;
    baseReservada.clear();
    try {
        BorrarBaseServidor(d);
    } catch (const ErrorVeltrano &) {
    }
}

// Drops the tables a test made for itself beside the company's, so that the
// database can serve the next test.
void borrarTablasAjenas(const BaseDatos &bd)
{
    QSet<QString> propias;
    for (const TablaEsquema &t : Esquema::delPrograma().tablas)
        propias.insert(t.nombre.toLower());
    QStringList ajenas;
    Consulta c(bd, QStringLiteral("select tablename from pg_tables where schemaname = 'public'"));
    c.ejecutar();
    while (c.siguiente()) {
        const QString tabla = c.valor(0).toString();
        if (!propias.contains(tabla.toLower()))
            ajenas << tabla;
    }
    for (const QString &tabla : std::as_const(ajenas))
        bd.ejecutar(QStringLiteral("drop table [%1] cascade").arg(tabla));
}

// An emptied database with the supplied rows, or an invalid one when the test
// that used it changed the company's tables.
BaseDatos reutilizarReservada(DestinoConexion &destino)
{
    destino.base = baseReservada;
    baseReservada.clear();
    try {
        BaseDatos bd = BaseDatos::abrir(destino);
        borrarTablasAjenas(bd);
        if (huellaTablas(bd) == huellaPlantilla) {
            // Deleting from small tables is much cheaper than truncating them; the
            // tables with a numbered column are truncated to restart the numbering.
            const Esquema &e = Esquema::delPrograma();
            QStringList sentencias;
            for (const TablaEsquema &t : e.tablas) {
                const bool numerada = std::any_of(t.columnas.begin(), t.columnas.end(), [](const ColumnaEsquema &c) {
                    return c.tipo == TipoColumna::Autonumerico;
                });
                sentencias << (numerada ? QStringLiteral("truncate table [%1] restart identity")
                                        : QStringLiteral("delete from [%1]"))
                                  .arg(t.nombre);
            }
            UnidadDeTrabajo u(bd);
            for (const QString &s : std::as_const(sentencias))
                bd.ejecutar(s);
            e.insertarFilas(bd, e.filas);
            u.confirmar();
            return bd;
        }
    } catch (const ErrorVeltrano &) {
    }
    baseReservada = destino.base;
    servidorReservado = destino;
    borrarReservada();
    return BaseDatos();
}

// Making the file's tables and indexes costs far more than copying them, so
// each test program makes one file of the current schema and every test gets
// a copy of its bytes, in a file made as the program makes a company file.
// Empty when the file could not be made whole (a test then makes its own).
const QByteArray &plantillaArchivo()
{
    static const QByteArray bytes = [] {
        QTemporaryDir dir;
        if (!dir.isValid())
            return QByteArray();
        const QString ruta = dir.filePath(QStringLiteral("plantilla.mdb"));
        CrearBaseArchivo(ruta);
        // Closed above: a journal left beside it would hold part of the schema.
        if (QFileInfo::exists(ruta + QStringLiteral("-wal")) || QFileInfo::exists(ruta + QStringLiteral("-journal")))
            return QByteArray();
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    return bytes;
}

BaseDatos crearBaseArchivoPrueba(const QString &ruta)
{
    const QByteArray &plantilla = plantillaArchivo();
    if (plantilla.isEmpty())
        return CrearBaseArchivo(ruta);
    if (!CrearArchivoPrivado(ruta, UsoGrupo::Escritura))
        qFatal("No se pudo crear la base de datos de prueba");
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(plantilla) != plantilla.size())
        qFatal("No se pudo escribir la base de datos de prueba");
    f.close();
    return BaseDatos::abrirArchivo(ruta);
}

} // namespace

TipoBase BasePrueba::tipoDePrueba()
{
    return qEnvironmentVariable("VELTRANO_TIPO_PRUEBA") == QLatin1String("Sql") ? TipoBase::Sql : TipoBase::Access;
}

DestinoConexion BasePrueba::servidorDePrueba()
{
    DestinoConexion d;
    d.servidor = qEnvironmentVariable("VELTRANO_PG_HOST", QStringLiteral("127.0.0.1"));
    d.puerto = qEnvironmentVariableIntValue("VELTRANO_PG_PORT");
    d.usuario = qEnvironmentVariable("VELTRANO_PG_USER", QStringLiteral("veltrano"));
    if (d.puerto == 0)
        qFatal("VELTRANO_PG_PORT no está definido: ejecute las pruebas con ./test");
    return d;
}

BasePrueba::BasePrueba()
    : m_tipo(tipoDePrueba())
{
    if (!m_dir.isValid())
        qFatal("No se pudo crear una carpeta temporal");
    if (m_tipo == TipoBase::Access) {
        const QString ruta = m_dir.filePath(QStringLiteral("empresa.mdb"));
        m_bd = crearBaseArchivoPrueba(ruta);
        m_conexion.Tipo = QStringLiteral("Access");
        m_conexion.Access = true;
        m_conexion.RutaBase = ruta;
        m_conexion.NombreBase = QStringLiteral("empresa.mdb");
        m_conexion.CadenaConexion =
            QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;User ID=admin;Persist Security Info=false;"
                           "Jet OLEDB:DataBase Password=")
                .arg(ruta);
    } else {
        m_destino = servidorDePrueba();
        if (!baseReservada.isEmpty())
            m_bd = reutilizarReservada(m_destino);
        if (!m_bd.abierta()) {
            const QString plantilla = plantillaServidor(m_destino);
            m_destino.base = QStringLiteral("prueba_%1_%2").arg(QCoreApplication::applicationPid()).arg(++contador);
            m_bd = CrearBaseServidor(m_destino, Esquema::delPrograma(), plantilla);
            if (huellaPlantilla == 0)
                huellaPlantilla = huellaTablas(m_bd);
        }
        const QString ruta = m_dir.filePath(QStringLiteral("conexion.txt"));
        const QString origen = QStringLiteral("%1,%2").arg(m_destino.servidor).arg(m_destino.puerto);
        const QString linea1 = QStringLiteral("Provider=sqloledb;Data Source=%1;Network Library=DBMSSOCN;"
                                              "Initial Catalog=%2;User ID=%3;password=")
                                   .arg(origen, m_destino.base, m_destino.usuario);
        const QString linea2 = QStringLiteral("Provider=msdatashape;Data Provider=sqloledb;Persist Security "
                                              "Info=false;Data Source=%1;User Id=%3;Initial Catalog=%2;password=")
                                   .arg(origen, m_destino.base, m_destino.usuario);
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("No se pudo escribir el archivo de conexión");
        f.write((linea1 + QStringLiteral("\r\n") + linea2 + QStringLiteral("\r\n")).toUtf8());
        f.close();
        m_conexion.Tipo = QStringLiteral("Sql");
        m_conexion.SqlServer = true;
        m_conexion.RutaBase = ruta;
        m_conexion.NombreBase = QStringLiteral("conexion.txt");
        m_conexion.CadenaConexion = linea1;
        m_conexion.CadenaConexionShape = linea2;
    }
    m_conexion.CarpetaDatos = m_dir.path();
}

void BasePrueba::reabrir()
{
    m_bd = BaseDatos();
    m_bd = BaseDatos::abrir(m_conexion.CadenaConexion);
}

BasePrueba::~BasePrueba()
{
    m_bd = BaseDatos();
    if (m_tipo != TipoBase::Sql)
        return;
    if (!baseReservada.isEmpty()) {
        // Another test database is kept already: this one goes.
        try {
            BorrarBaseServidor(m_destino);
        } catch (const ErrorVeltrano &e) {
            qWarning("%s", qPrintable(e.descripcion()));
        }
        return;
    }
    static bool rutinaFinal = false;
    if (!rutinaFinal && QCoreApplication::instance()) {
        qAddPostRoutine(borrarReservada);
        rutinaFinal = true;
    }
    baseReservada = m_destino.base;
    servidorReservado = m_destino;
}
