#include "baseprueba.h"

#include "platform/error.h"
#include "platform/esquema/esquema.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QSqlQuery>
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
        const bool existe = bd.escalar(QStringLiteral("select count(*) from pg_database where datname = ?"),
                                       {nombre}).toInt() > 0;
        if (!existe) {
            DestinoConexion d = servidor;
            d.base = nombre;
            CrearBaseServidor(d);
        }
    } catch (...) {
        bd.escalar(QStringLiteral("select pg_advisory_unlock(7301)"));
        throw;
    }
    bd.escalar(QStringLiteral("select pg_advisory_unlock(7301)"));
    return nombre;
}

int contador = 0;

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
        m_bd = CrearBaseArchivo(ruta);
        m_conexion.Tipo = QStringLiteral("Access");
        m_conexion.Access = true;
        m_conexion.RutaBase = ruta;
        m_conexion.NombreBase = QStringLiteral("empresa.mdb");
        m_conexion.CadenaConexion = QStringLiteral(
            "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;User ID=admin;Persist Security Info=false;"
            "Jet OLEDB:DataBase Password=").arg(ruta);
    } else {
        m_destino = servidorDePrueba();
        const QString plantilla = plantillaServidor(m_destino);
        m_destino.base = QStringLiteral("prueba_%1_%2").arg(QCoreApplication::applicationPid()).arg(++contador);
        m_bd = CrearBaseServidor(m_destino, Esquema::delPrograma(), plantilla);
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
    if (m_tipo == TipoBase::Sql) {
        try {
            BorrarBaseServidor(m_destino);
        } catch (const ErrorVeltrano &e) {
            qWarning("%s", qPrintable(e.descripcion()));
        }
    }
}
