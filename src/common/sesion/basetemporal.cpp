#include "basetemporal.h"

#include "platform/error.h"
#include "platform/manejadores/fuentesexternas.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The paths whose lock this program holds. The clean-up never opens them:
// opening and closing another descriptor of a file that SQLite has open in this
// process would drop SQLite's own (POSIX) locks on it. Never destroyed, since a
// lock may be let go while the program exits.
QSet<QString> &retenidos()
{
    static auto *r = new QSet<QString>;
    return *r;
}

int sortear()
{
    return Sorteo(1, 30000);
}

// Whether the descriptor and the path still name the same file: another
// program's clean-up may have deleted it, and someone may have made a new one.
bool mismoArchivo(int fd, const QByteArray &ruta)
{
    struct stat a
    {
    }, b{};
    return fstat(fd, &a) == 0 && stat(ruta.constData(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Only names this routine makes: no leading zeros, upper case, 1 to 30000.
bool esNombrePropio(const QString &nombre)
{
    static const QRegularExpression patron(QStringLiteral("^QUVA([1-9A-F][0-9A-F]{0,3})\\.TMP$"));
    const QRegularExpressionMatch m = patron.match(nombre);
    return m.hasMatch() && m.captured(1).toInt(nullptr, 16) <= 30000;
}

// Deletes the files of this kind that no running program holds: a holder keeps
// its lock for as long as it uses the file, so a lock that can be taken marks a
// file left behind (a crash, a killed program). Every failure is ignored.
void borrarAbandonados(const QString &carpeta)
{
    const QDir dir(carpeta);
    const QStringList nombres = dir.entryList(
        {QStringLiteral("QUVA*.TMP")}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::NoSort);
    for (const QString &nombre : nombres) {
        if (!esNombrePropio(nombre))
            continue;
        const QString ruta = dir.filePath(nombre);
        if (retenidos().contains(ruta))
            continue;
        const QByteArray r = QFile::encodeName(ruta);
        const int fd = ::open(r.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat st
        {};
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() && flock(fd, LOCK_EX | LOCK_NB) == 0
            && mismoArchivo(fd, r))
            ::unlink(r.constData());
        ::close(fd);
    }
}

} // namespace

// The lock on one work file, held from its creation until the last BaseTemporal
// that shares it goes; then the file is deleted.
class ArchivoTemporalBloqueado
{
public:
    ArchivoTemporalBloqueado(QString ruta, int fd)
        : m_ruta(std::move(ruta))
        , m_fd(fd)
    {
        retenidos().insert(m_ruta);
    }

    ~ArchivoTemporalBloqueado()
    {
        // The lock is still ours, so no other program uses the file; deleted
        // before the lock goes, so no clean-up finds it unlocked.
        const QByteArray r = QFile::encodeName(m_ruta);
        if (mismoArchivo(m_fd, r))
            ::unlink(r.constData());
        retenidos().remove(m_ruta);
        ::close(m_fd);
    }

    ArchivoTemporalBloqueado(const ArchivoTemporalBloqueado &) = delete;
    ArchivoTemporalBloqueado &operator=(const ArchivoTemporalBloqueado &) = delete;

private:
    QString m_ruta;
    int m_fd;
};

QString NuevoArchivoTemporal(BaseTemporal &guardada)
{
    const QString carpeta = QDir::tempPath();
    const QDir dir(carpeta);
    // A taken name is drawn again; the bound only stops a full folder.
    for (int intento = 0; intento < 1000; ++intento) {
        const int n = sortear();
        const QString ruta = dir.filePath(QStringLiteral("QUVA") + QString::number(n, 16).toUpper()
                                          + QStringLiteral(".TMP"));
        const QByteArray r = QFile::encodeName(ruta);
        const int fd = ::open(r.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            throw ErrorVeltrano(QStringLiteral("No se pudo crear el archivo temporal %1: %2")
                                    .arg(ruta, QString::fromLocal8Bit(std::strerror(errno))));
        }
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            if (error == EWOULDBLOCK) {
                // Another program's clean-up took the new empty file first and
                // deletes it; draw again.
                ::close(fd);
                continue;
            }
            ::unlink(r.constData());
            ::close(fd);
            throw ErrorVeltrano(QStringLiteral("No se pudo bloquear el archivo temporal %1: %2")
                                    .arg(ruta, QString::fromLocal8Bit(std::strerror(error))));
        }
        if (!mismoArchivo(fd, r)) {
            // Deleted by another program's clean-up before the lock was on it.
            ::close(fd);
            continue;
        }
        BaseTemporal nueva;
        nueva.bloqueo = std::make_shared<ArchivoTemporalBloqueado>(ruta, fd);
        nueva.Archivo = ruta;
        guardada = nueva;
        borrarAbandonados(carpeta);
        return ruta;
    }
    throw ErrorVeltrano(QStringLiteral("No se pudo crear un archivo temporal en ") + carpeta);
}

BaseTemporal CrearBaseTemporal(BaseTemporal &guardada)
{
    NuevoArchivoTemporal(guardada);
    BaseTemporal b = guardada;
    b.bd = BaseDatos::abrirArchivoDeTrabajo(b.Archivo);
    // Work tables need no recovery after a crash: no journal file beside them.
    b.bd.escalar(QStringLiteral("pragma journal_mode = memory"));
    return b;
}
