#include "respaldos.h"

#include "platform/db/conexion.h"
#include "platform/db/sqliteespanol.h"
#include "platform/error.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

struct CerrarSqlite
{
    void operator()(sqlite3 *bd) const { sqlite3_close_v2(bd); }
};
using SqlitePropio = std::unique_ptr<sqlite3, CerrarSqlite>;

QString textoSqlite(sqlite3 *bd)
{
    return QString::fromUtf8(sqlite3_errmsg(bd));
}

// Copies every page of the source in one step: the source stays read-locked
// for the whole copy, so the copy is one committed state of the database.
// Writers of other connections wait for it (their busy timeout) and go on.
void volcar(sqlite3 *origen, const QString &ruta)
{
    sqlite3 *crudo = nullptr;
    const int abierto = sqlite3_open_v2(QFile::encodeName(ruta).constData(), &crudo, SQLITE_OPEN_READWRITE, nullptr);
    SqlitePropio destino(crudo);
    if (abierto != SQLITE_OK)
        throw ErrorVeltrano(
            QStringLiteral("No se puede escribir el archivo %1: %2").arg(ruta, crudo ? textoSqlite(crudo) : QString()),
            75);
    // The file is renamed into place only once complete: no journal is needed.
    sqlite3_exec(destino.get(), "pragma journal_mode = off", nullptr, nullptr, nullptr);
    sqlite3_backup *copia = sqlite3_backup_init(destino.get(), "main", origen, "main");
    if (!copia)
        throw ErrorVeltrano(QStringLiteral("No se puede copiar la base de datos: ") + textoSqlite(destino.get()));
    int paso = SQLITE_OK;
    for (int intento = 0; intento < 100; ++intento) {
        paso = sqlite3_backup_step(copia, -1);
        if (paso != SQLITE_BUSY && paso != SQLITE_LOCKED)
            break;
        sqlite3_sleep(100);
    }
    const int fin = sqlite3_backup_finish(copia);
    if (paso != SQLITE_DONE)
        throw ErrorVeltrano(QStringLiteral("No se puede copiar la base de datos: ")
                            + QString::fromUtf8(sqlite3_errstr(paso)));
    if (fin != SQLITE_OK)
        throw ErrorVeltrano(QStringLiteral("No se puede copiar la base de datos: ") + textoSqlite(destino.get()));
    if (sqlite3_close(destino.release()) != SQLITE_OK)
        throw ErrorVeltrano(QStringLiteral("No se puede escribir el archivo ") + ruta, 75);
}

} // namespace

QString NombreTemporalJunto(const QString &destino, const QString &permisosDe)
{
    QTemporaryFile t(destino + QStringLiteral(".XXXXXX"));
    t.setAutoRemove(false);
    if (!t.open())
        throw ErrorVeltrano(QStringLiteral("No se puede escribir el archivo ") + destino, 75);
    // A temporary file is made for its owner alone.
    if (QFileInfo::exists(permisosDe))
        t.setPermissions(QFileInfo(permisosDe).permissions());
    return t.fileName();
}

void ReemplazarArchivo(const QString &desde, const QString &hacia)
{
    // POSIX rename replaces an existing file in one step.
    if (std::rename(QFile::encodeName(desde).constData(), QFile::encodeName(hacia).constData()) != 0)
        throw ErrorVeltrano(QStringLiteral("No se puede escribir el archivo %1: %2")
                                .arg(hacia, QString::fromLocal8Bit(std::strerror(errno))),
                            75);
}

int DiaSemanaCopia(const QDate &fecha)
{
    // Qt counts from Monday = 1 to Sunday = 7.
    return fecha.dayOfWeek() % 7 + 1;
}

QString NombreCopiaRespaldo(const QString &carpetaBak, const QString &nombreBase, const QDateTime &momento)
{
    return QStringLiteral("%1/%2_%3_%4")
        .arg(carpetaBak, nombreBase)
        .arg(DiaSemanaCopia(momento.date()))
        .arg(momento.time().hour(), 2, 10, QLatin1Char('0'));
}

void CopiarBaseAbierta(sqlite3 *origen, const QString &destino)
{
    if (!QFileInfo(QFileInfo(destino).path()).isDir())
        throw ErrorVeltrano(QStringLiteral("No se encuentra la carpeta ") + QFileInfo(destino).path(), 76);
    const char *ruta = sqlite3_db_filename(origen, "main");
    const QString parcial = NombreTemporalJunto(destino, ruta ? QFile::decodeName(ruta) : QString());
    try {
        volcar(origen, parcial);
        ReemplazarArchivo(parcial, destino);
    } catch (...) {
        QFile::remove(parcial);
        throw;
    }
}

void CopiarBaseArchivo(const QString &origen, const QString &destino)
{
    if (!QFileInfo(origen).isFile())
        throw ErrorVeltrano(QStringLiteral("No se encuentra el archivo ") + origen, 53);
    sqlite3 *crudo = nullptr;
    // Read-write without creating, so a journal left by a workstation that
    // stopped half-way is rolled back before the copy reads.
    int abierto = sqlite3_open_v2(QFile::encodeName(origen).constData(), &crudo, SQLITE_OPEN_READWRITE, nullptr);
    if (abierto != SQLITE_OK) {
        sqlite3_close_v2(crudo);
        crudo = nullptr;
        abierto = sqlite3_open_v2(QFile::encodeName(origen).constData(), &crudo, SQLITE_OPEN_READONLY, nullptr);
    }
    SqlitePropio fuente(crudo);
    if (abierto != SQLITE_OK)
        throw ErrorVeltrano(
            QStringLiteral("No se puede leer el archivo %1: %2").arg(origen, crudo ? textoSqlite(crudo) : QString()),
            75);
    sqlite3_busy_timeout(fuente.get(), 15000);
    RegistrarFuncionesEspanol(fuente.get());
    CopiarBaseAbierta(fuente.get(), destino);
}

QString GuardarCopiaRespaldo(const Conexion &conexion, const QString &carpetaBak, const QDateTime &momento)
{
    if (conexion.SqlServer || !conexion.Access)
        throw ErrorVeltrano(QStringLiteral("Las copias de respaldo se toman sólo de una base de datos de archivo "
                                           "(Access); la base de datos del servidor se respalda en el servidor."));
    if (!QFileInfo(carpetaBak).isDir())
        throw ErrorVeltrano(QStringLiteral("No se encuentra la carpeta ") + carpetaBak, 76);
    const QString copia = NombreCopiaRespaldo(carpetaBak, conexion.NombreBase, momento);
    CopiarBaseArchivo(conexion.RutaBase, copia);
    return copia;
}

int HorasEntreCopias(int respaldar)
{
    return respaldar < 1 ? 1 : respaldar;
}

DecisionRespaldo DecidirRespaldo(const QDateTime &ahora, const QDateTime &ultimaCopia, int horas)
{
    DecisionRespaldo d;
    d.segundos = qMax<qint64>(0, ultimaCopia.secsTo(ahora));
    d.copiar = d.segundos >= qint64(HorasEntreCopias(horas)) * 3600;
    d.cronometro = TextoCronometro(d.segundos);
    return d;
}

QString TextoCronometro(qint64 segundos)
{
    const qint64 s = qMax<qint64>(0, segundos);
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}
