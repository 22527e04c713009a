/*
 * Runs a private PostgreSQL server inside a temporary folder, made once by the start script and
 * then stopped and started through pg_ctl. The script's output gives the port, which the
 * connection data and later starts all reuse. A port of 0 means the server never came up, and
 * stopping or starting it is then refused. The running flag changes only after pg_ctl succeeds.
 */
#include "servidorreiniciable.h"

#include <QFile>
#include <QProcess>
#include <unistd.h>

namespace {

const QString kPgCtl = QStringLiteral("/usr/lib/postgresql/15/bin/pg_ctl");
const QString kIniciar = QStringLiteral(VELTRANO_DIR_PRUEBAS "/../scripts/start-postgres");

} // namespace

ServidorReiniciable::ServidorReiniciable()
{
    // The server's own account must reach its folder inside the test's.
    QFile::setPermissions(m_dir.path(), QFile::permissions(m_dir.path()) | QFile::ExeGroup | QFile::ExeOther
                                            | QFile::ReadGroup | QFile::ReadOther);
    QProcess p;
    p.start(kIniciar, {m_dir.filePath(QStringLiteral("pg"))});
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return;
    // Output that is not a number turns into 0, which counts as a failed start.
    m_puerto = QString::fromUtf8(p.readAllStandardOutput()).trimmed().toInt();
    m_enMarcha = m_puerto > 0;
}

ServidorReiniciable::~ServidorReiniciable()
{
    // The port is tested rather than the running flag, so a server the test has already stopped
    // still goes through the script's --stop. This runs before the temporary folder, a member, is
    // removed.
    if (m_puerto > 0)
        QProcess::execute(kIniciar, {QStringLiteral("--stop"), m_dir.filePath(QStringLiteral("pg"))});
}

DestinoConexion ServidorReiniciable::destino(const QString &base) const
{
    DestinoConexion d;
    d.servidor = QStringLiteral("127.0.0.1");
    d.puerto = m_puerto;
    d.base = base;
    d.usuario = QStringLiteral("veltrano");
    return d;
}

QString ServidorReiniciable::cadena(const QString &base) const
{
    return QStringLiteral("Provider=sqloledb;Data Source=127.0.0.1,%1;Initial Catalog=%2;User ID=veltrano;password=")
        .arg(m_puerto)
        .arg(base);
}

bool ServidorReiniciable::pgCtl(const QStringList &argumentos) const
{
    // The server's files belong to the account that made them: postgres when
    // the tests run as root, as start-postgres does.
    QStringList todo{QStringLiteral("-D"), m_dir.filePath(QStringLiteral("pg/datos"))};
    todo << argumentos;
    QProcess p;
    if (geteuid() == 0)
        p.start(QStringLiteral("runuser"),
                QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), kPgCtl} + todo);
    else
        p.start(kPgCtl, todo);
    // The exit code means nothing after a crash, so a normal exit is required too.
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool ServidorReiniciable::detener()
{
    if (m_puerto <= 0)
        return false;
    // "fast": the server ends every session and stops, as a restart does.
    const bool ok = pgCtl({QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("stop")});
    // After a failed stop the flag keeps its earlier value.
    if (ok)
        m_enMarcha = false;
    return ok;
}

bool ServidorReiniciable::iniciar()
{
    if (m_puerto <= 0)
        return false;
    const QString dir = m_dir.filePath(QStringLiteral("pg"));
    // -w waits until the server accepts connections, for at most 60 seconds, which stays under the
    // 120 that pgCtl allows. The port is passed again so that connection data handed out earlier
    // stays good.
    const bool ok = pgCtl({QStringLiteral("-l"), dir + QStringLiteral("/servidor.log"), QStringLiteral("-w"),
                           QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("-o"),
                           QStringLiteral("-p %1 -c listen_addresses=127.0.0.1 -c unix_socket_directories=%2/datos "
                                          "-c max_connections=300 -c fsync=off -c synchronous_commit=off "
                                          "-c full_page_writes=off")
                               .arg(m_puerto)
                               .arg(dir),
                           QStringLiteral("start")});
    if (ok)
        m_enMarcha = true;
    return ok;
}
