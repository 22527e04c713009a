#include "archivobase.h"

#include "platform/bloqueos.h"
#include "platform/permisosarchivo.h"
#include "sqliteespanol.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QSqlDriver>

#include <sqlite3.h>

#include <memory>

namespace {

// "Permission denied": the number under which a file in use is reported.
constexpr qint32 kArchivoEnUso = 70;

struct CerrarSqlite
{
    void operator()(sqlite3 *bd) const { sqlite3_close_v2(bd); }
};
using SqlitePropio = std::unique_ptr<sqlite3, CerrarSqlite>;

QString textoSqlite(sqlite3 *bd)
{
    return bd ? QString::fromUtf8(sqlite3_errmsg(bd)) : QString();
}

QMutex &candado()
{
    static QMutex m;
    return m;
}

QSet<QString> &tomadas()
{
    static QSet<QString> t;
    return t;
}

QString clave(const QString &ruta)
{
    const QString canonica = QFileInfo(ruta).canonicalFilePath();
    return canonica.isEmpty() ? QFileInfo(ruta).absoluteFilePath() : canonica;
}

SqlitePropio abrir(const QString &ruta, int banderas)
{
    sqlite3 *crudo = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(ruta).constData(), &crudo, banderas, nullptr);
    SqlitePropio bd(crudo);
    if (rc != SQLITE_OK)
        throw ErrorVeltrano(QStringLiteral("No se puede abrir el archivo %1: %2").arg(ruta, textoSqlite(crudo)), 75);
    return bd;
}

sqlite3 *manejador(const BaseDatos &bd)
{
    return *static_cast<sqlite3 *const *>(bd.qt().driver()->handle().constData());
}

// Runs a backup to its end: in steps of `pasos.paginas` (all at once with -1),
// with a pause between steps, retrying a busy source until the deadline.
//
// A save by another connection between two steps makes SQLite start the copy
// over, so a workstation that saves more often than a whole copy takes would
// keep it from ever ending. After a few such restarts the rest is copied in
// one step: the other workstations then wait for the copy (within their busy
// timeout) instead of the copy waiting for them forever.
int copiarPaginas(sqlite3_backup *copia, const PasosCopia &pasos, const QDeadlineTimer &limite)
{
    constexpr int kReinicios = 3;
    int paginas = pasos.paginas;
    int reinicios = 0;
    int restantes = -1;
    for (;;) {
        const int rc = sqlite3_backup_step(copia, paginas);
        if (rc == SQLITE_DONE)
            return rc;
        if (rc != SQLITE_OK && rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
            return rc;
        if (limite.hasExpired())
            return SQLITE_BUSY;
        if (rc == SQLITE_OK) {
            const int ahora = sqlite3_backup_remaining(copia);
            if (restantes >= 0 && ahora >= restantes && ++reinicios >= kReinicios)
                paginas = -1;
            restantes = ahora;
            if (pasos.entrePasos)
                pasos.entrePasos();
        }
        sqlite3_sleep(pasos.pausaMs);
    }
}

// Sets the journal mode; answers whether the file has it now.
bool cambiarDiario(sqlite3 *bd, const char *modo)
{
    sqlite3_stmt *st = nullptr;
    const QByteArray sql = QByteArray("pragma journal_mode = ") + modo;
    bool hecho = false;
    if (sqlite3_prepare_v2(bd, sql.constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        hecho = qstricmp(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)), modo) == 0;
    sqlite3_finalize(st);
    return hecho;
}

} // namespace

void CopiarBaseEnLinea(const QString &origen, const QString &destino, const PasosCopia &pasos)
{
    if (BaseTomadaPorEstePrograma(origen))
        throw BaseOcupada(QStringLiteral("No se puede copiar la base de datos mientras se compacta; vuelva a "
                                         "intentarlo cuando termine."),
                          kArchivoEnUso);
    if (!QFileInfo(origen).isFile())
        throw ErrorVeltrano(QStringLiteral("No se encuentra el archivo ") + origen, 53);
    const QDeadlineTimer limite(pasos.limiteMs);
    SqlitePropio fuente;
    try {
        // Read-write without creating, so a journal left by a workstation that
        // stopped half-way is rolled back before the copy reads.
        fuente = abrir(origen, SQLITE_OPEN_READWRITE);
    } catch (const ErrorVeltrano &) {
        fuente = abrir(origen, SQLITE_OPEN_READONLY);
    }
    // Waiting is the loop's: each attempt gives up at once.
    sqlite3_busy_timeout(fuente.get(), 0);
    RegistrarFuncionesEspanol(fuente.get());
    // A copy holds the company's data: made for its owner (and the
    // installation's group) before a page goes into it.
    if (!QFileInfo::exists(destino) && !CrearArchivoPrivado(destino))
        throw ErrorVeltrano(QStringLiteral("No se puede escribir el archivo ") + destino, 75);
    SqlitePropio salida = abrir(destino, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // The file is renamed into place only once complete: no journal is needed.
    sqlite3_exec(salida.get(), "pragma journal_mode = off", nullptr, nullptr, nullptr);
    sqlite3_backup *copia = sqlite3_backup_init(salida.get(), "main", fuente.get(), "main");
    if (!copia)
        throw ErrorVeltrano(QStringLiteral("No se puede copiar la base de datos: ") + textoSqlite(salida.get()));
    const int rc = copiarPaginas(copia, pasos, limite);
    const int fin = sqlite3_backup_finish(copia);
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        throw BaseOcupada(QStringLiteral("No se puede copiar la base de datos: otro equipo la tuvo ocupada más de "
                                         "%1 segundos. Vuelva a intentarlo más tarde.")
                              .arg((pasos.limiteMs + 999) / 1000),
                          kArchivoEnUso);
    if (rc != SQLITE_DONE)
        throw ErrorVeltrano(QStringLiteral("No se puede copiar la base de datos: ")
                            + QString::fromUtf8(sqlite3_errstr(rc)));
    if (fin != SQLITE_OK)
        throw ErrorVeltrano(QStringLiteral("No se puede copiar la base de datos: ") + textoSqlite(salida.get()));
    // The pages came from a file in write-ahead log mode, whose header the
    // copy takes too; a copy is one file that may end up anywhere (a network
    // folder, a removable disk), so it is marked for the rollback journal. The
    // database that is opened from it chooses its journal again.
    if (!cambiarDiario(salida.get(), "delete"))
        throw ErrorVeltrano(QStringLiteral("No se puede copiar la base de datos: ") + textoSqlite(salida.get()));
    if (sqlite3_close(salida.release()) != SQLITE_OK)
        throw ErrorVeltrano(QStringLiteral("No se puede escribir el archivo ") + destino, 75);
}

BaseTomada::BaseTomada(const QString &ruta, int esperaMs)
    : m_bd(BaseDatos::abrirArchivo(ruta))
{
    // In write-ahead log mode every open connection keeps a lock on the file,
    // idle or not: this program's idle ones let go of it for the while (a
    // busy one, like another workstation's, makes the taking below fail).
    if (m_bd.registroAnticipado())
        BaseDatos::soltarInactivas(ruta, m_bd);
    m_bd.ejecutar(QStringLiteral("pragma busy_timeout = %1").arg(qMax(0, esperaMs)));
    m_bd.ejecutar(QStringLiteral("pragma locking_mode = exclusive"));
    try {
        // In exclusive mode the lock this takes stays after the commit, until
        // the connection closes.
        m_bd.ejecutar(QStringLiteral("begin exclusive"));
        m_bd.ejecutar(QStringLiteral("commit"));
    } catch (const ErrorVeltrano &e) {
        throw BaseOcupada(e.descripcion(), kArchivoEnUso);
    }
    m_clave = clave(ruta);
    QMutexLocker l(&candado());
    tomadas().insert(m_clave);
    BloqueoTomado();
}

BaseTomada::~BaseTomada()
{
    m_bd = BaseDatos();
    QMutexLocker l(&candado());
    tomadas().remove(m_clave);
    BloqueoSoltado();
}

void BaseTomada::compactarEn(const QString &destino) const
{
    Consulta q(m_bd, QStringLiteral("vacuum into ?"));
    q << destino;
    q.ejecutar();
}

void BaseTomada::reponerDesde(const QString &copia) const
{
    SqlitePropio fuente = abrir(copia, SQLITE_OPEN_READONLY);
    // The copy must be whole before it takes the database's place (its
    // indexes are checked in the order of the Spanish collation).
    RegistrarFuncionesEspanol(fuente.get());
    {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(fuente.get(), "pragma quick_check", -1, &st, nullptr);
        const bool sana = st && sqlite3_step(st) == SQLITE_ROW
                          && qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)), "ok") == 0;
        sqlite3_finalize(st);
        if (!sana)
            throw ErrorVeltrano(QStringLiteral("La copia compactada está dañada: ") + copia);
    }
    sqlite3 *destino = manejador(m_bd);
    sqlite3_backup *paso = sqlite3_backup_init(destino, "main", fuente.get(), "main");
    if (!paso)
        throw ErrorVeltrano(QStringLiteral("No se puede compactar la base de datos: ") + textoSqlite(destino));
    // One step: the file is written in one transaction under the lock.
    PasosCopia entera;
    entera.paginas = -1;
    entera.pausaMs = 0;
    const int rc = copiarPaginas(paso, entera, QDeadlineTimer(0));
    const int fin = sqlite3_backup_finish(paso);
    if (rc != SQLITE_DONE || fin != SQLITE_OK)
        throw ErrorVeltrano(QStringLiteral("No se puede compactar la base de datos: ")
                            + QString::fromUtf8(sqlite3_errstr(rc != SQLITE_DONE ? rc : fin)));
    // In write-ahead log mode the pages went to the log: move them into the
    // file now, which also cuts it to its compacted size, rather than leave a
    // log as large as the database beside it.
    if (m_bd.registroAnticipado())
        m_bd.escalar(QStringLiteral("pragma wal_checkpoint(truncate)"));
}

bool BaseTomadaPorEstePrograma(const QString &ruta)
{
    QMutexLocker l(&candado());
    return !tomadas().isEmpty() && tomadas().contains(clave(ruta));
}
