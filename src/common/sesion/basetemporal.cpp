#include "basetemporal.h"

#include "platform/error.h"
#include "platform/manejadores/fuentesexternas.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <thread>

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

// Guards retenidos(): the clean-up reads it on a thread of its own.
std::mutex &candadoRetenidos()
{
    static auto *m = new std::mutex;
    return *m;
}

bool retenido(const QString &ruta)
{
    const std::lock_guard<std::mutex> l(candadoRetenidos());
    return retenidos().contains(ruta);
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

// Only names this routine makes: "QUVA", 1 to 30000 in upper-case
// hexadecimal without leading zeros, ".TMP". Checked on the entry's bytes, so
// the folder's other entries cost no text made of them.
bool esNombrePropio(const char *nombre)
{
    if (std::strncmp(nombre, "QUVA", 4) != 0)
        return false;
    const char *p = nombre + 4;
    int valor = 0, cifras = 0;
    for (; (*p >= '0' && *p <= '9') || (*p >= 'A' && *p <= 'F'); ++p, ++cifras) {
        if (cifras == 0 && *p == '0')
            return false;
        valor = valor * 16 + (*p <= '9' ? *p - '0' : *p - 'A' + 10);
        if (cifras >= 4)
            return false;
    }
    return cifras > 0 && valor <= 30000 && std::strcmp(p, ".TMP") == 0;
}

// Deletes the files of this kind that no running program holds: a holder keeps
// its lock for as long as it uses the file, so a lock that can be taken marks a
// file left behind (a crash, a killed program). Every failure is ignored.
// The folder is walked raw (a user's temp folder may hold thousands of other
// entries): only the entries of this kind's name are looked at further.
void borrarAbandonados(const QString &carpeta)
{
    const QByteArray c = QFile::encodeName(carpeta);
    const int dirFd = ::open(c.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return;
    DIR *dir = fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return;
    }
    const QDir qdir(carpeta);
    while (const dirent *e = readdir(dir)) {
        if ((e->d_type != DT_REG && e->d_type != DT_UNKNOWN) || !esNombrePropio(e->d_name))
            continue;
        const QString ruta = qdir.filePath(QFile::decodeName(e->d_name));
        if (retenido(ruta))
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
    closedir(dir);
}

// The clean-up of the folder, on a thread of its own: listing a user's temp
// folder (thousands of entries) is a wait the run that asked for a new name
// need not make. One at a time; the next name waits for the one before.
class Limpieza
{
public:
    static Limpieza &una()
    {
        static Limpieza l;
        return l;
    }

    void empezar(const QString &carpeta)
    {
        const std::lock_guard<std::mutex> l(m_candado);
        unir();
        m_hilo = std::thread([carpeta] { borrarAbandonados(carpeta); });
    }

    void esperar()
    {
        const std::lock_guard<std::mutex> l(m_candado);
        unir();
    }

    ~Limpieza() { esperar(); }

private:
    Limpieza() = default;

    void unir()
    {
        if (m_hilo.joinable())
            m_hilo.join();
    }

    std::mutex m_candado;
    std::thread m_hilo;
};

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
        const std::lock_guard<std::mutex> l(candadoRetenidos());
        retenidos().insert(m_ruta);
    }

    ~ArchivoTemporalBloqueado()
    {
        // The lock is still ours, so no other program uses the file; deleted
        // before the lock goes, so no clean-up finds it unlocked.
        const QByteArray r = QFile::encodeName(m_ruta);
        if (mismoArchivo(m_fd, r))
            ::unlink(r.constData());
        {
            const std::lock_guard<std::mutex> l(candadoRetenidos());
            retenidos().remove(m_ruta);
        }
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
        Limpieza::una().empezar(carpeta);
        return ruta;
    }
    throw ErrorVeltrano(QStringLiteral("No se pudo crear un archivo temporal en ") + carpeta);
}

void EsperarLimpiezaTemporal()
{
    Limpieza::una().esperar();
}

BaseDatos AbrirBaseTemporal(const QString &archivo)
{
    BaseDatos bd = BaseDatos::abrirArchivoDeTrabajo(archivo);
    // A work file is private to its run and worth nothing after a crash: the
    // next run makes and fills a new one. So no journal file beside it and no
    // wait for the disk at each commit (a crash may leave it half written,
    // and nobody reads it again); a commit is only the write into the page
    // cache. The journal stays, in memory, so that a failed statement still
    // rolls back.
    bd.escalar(QStringLiteral("pragma journal_mode = memory"));
    bd.ejecutar(QStringLiteral("pragma synchronous = off"));
    return bd;
}

BaseTemporal CrearBaseTemporal(BaseTemporal &guardada)
{
    NuevoArchivoTemporal(guardada);
    BaseTemporal b = guardada;
    b.bd = AbrirBaseTemporal(b.Archivo);
    return b;
}
