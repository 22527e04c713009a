/*
 * Makes the backup copies of a file-kind database and works out whether a scheduled one is due.
 * GuardarCopiaRespaldo drives a copy: it checks the connection and the folder, sweeps old partial
 * copies, derives the name and hands both paths to CopiarBaseArchivo, which fills a temporary file
 * and renames it over the destination. The scheduling functions keep no state: the caller supplies
 * the clock, the last copy's time and the interval.
 */
#include "respaldos.h"

#include "app/ventanaprincipal/permisosmenu.h"
#include "platform/db/archivobase.h"
#include "platform/db/conexion.h"
#include "platform/error.h"
#include "platform/permisosarchivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

QString NombreTemporalJunto(const QString &destino)
{
    QTemporaryFile t(destino + QStringLiteral(".XXXXXX"));
    // The file must outlive this object, because the caller fills it by name after the return; the
    // caller then has to rename or remove it.
    t.setAutoRemove(false);
    if (!t.open())
        throw ErrorVeltrano(QStringLiteral("No se puede escribir el archivo ") + destino, 75);
    // A copy holds the company's data: its owner reads it, and the
    // installation's group when the folder is the group's.
    if (!ProtegerArchivoAbierto(t, destino))
        throw ErrorVeltrano(QStringLiteral("No se puede escribir el archivo ") + destino, 75);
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

// The remainder turns Sunday's 7 into 0, so Sunday gives 1, Monday 2 and Saturday 7.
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

void CopiarBaseArchivo(const QString &origen, const QString &destino, const PasosCopia &pasos)
{
    if (!QFileInfo(QFileInfo(destino).path()).isDir())
        throw ErrorVeltrano(QStringLiteral("No se encuentra la carpeta ") + QFileInfo(destino).path(), 76);
    if (!QFileInfo(origen).isFile())
        throw ErrorVeltrano(QStringLiteral("No se encuentra el archivo ") + origen, 53);
    // The temporary file lies in the destination's own folder, so the rename stays within one file
    // system; across two it would fail.
    const QString parcial = NombreTemporalJunto(destino);
    try {
        CopiarBaseEnLinea(origen, parcial, pasos);
        ReemplazarArchivo(parcial, destino);
    } catch (...) {
        // Any failure in the copy or the rename drops the partial file and passes the same error
        // on to the caller.
        QFile::remove(parcial);
        throw;
    }
}

// Matches whole names only: for empresa.mdb, empresa.mdb_3_14.a1B2c3 can go, while the finished
// empresa.mdb_3_14 stays because it lacks the six-character ending. A file that cannot be removed
// is left out of the count and raises no error.
int BorrarCopiasParciales(const QString &carpetaBak, const QString &nombreBase, const QDateTime &antesDe)
{
    // The names NombreTemporalJunto gives beside a weekly copy or a compacted
    // copy of this database: the copy's name, a point and six letters or digits.
    const QRegularExpression parcial(QStringLiteral("^%1(?:_[1-7]_[0-2][0-9]|\\.bk[1-3])\\.[A-Za-z0-9]{6}$")
                                         .arg(QRegularExpression::escape(nombreBase)));
    int borradas = 0;
    const QFileInfoList archivos = QDir(carpetaBak).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo &f : archivos) {
        // One still being written (on this or another workstation) changes
        // all the time: only a partial copy left alone for a while is dead.
        if (parcial.match(f.fileName()).hasMatch() && f.lastModified() < antesDe && QFile::remove(f.filePath()))
            ++borradas;
    }
    return borradas;
}

QString GuardarCopiaRespaldo(const Conexion &conexion, const QString &carpetaBak, const QDateTime &momento,
                             const PasosCopia &pasos)
{
    if (conexion.SqlServer || !conexion.Access)
        throw ErrorVeltrano(QStringLiteral("Las copias de respaldo se toman sólo de una base de datos de archivo "
                                           "(Access); la base de datos del servidor se respalda en el servidor."));
    if (!QFileInfo(carpetaBak).isDir())
        throw ErrorVeltrano(QStringLiteral("No se encuentra la carpeta ") + carpetaBak, 76);
    BorrarCopiasParciales(carpetaBak, conexion.NombreBase);
    const QString copia = NombreCopiaRespaldo(carpetaBak, conexion.NombreBase, momento);
    CopiarBaseArchivo(conexion.RutaBase, copia, pasos);
    return copia;
}

// The menu counts from 0 and the item from 1, as in MarcasDeCadena: the first item of the fourth
// menu.
bool RespaldoPermitido(const QString &permisosMenu)
{
    return ItemPermitido(permisosMenu, 3, 1);
}

int HorasEntreCopias(int respaldar)
{
    return respaldar < 1 ? 1 : respaldar;
}

DecisionRespaldo DecidirRespaldo(const QDateTime &ahora, const QDateTime &ultimaCopia, int horas)
{
    DecisionRespaldo d;
    d.segundos = qMax<qint64>(0, ultimaCopia.secsTo(ahora));
    // With 2 hours the limit is 7200 seconds: at 7199 no copy is due, at 7200 one is. Multiplying
    // in 64 bits keeps a large setting from overflowing an int.
    d.copiar = d.segundos >= qint64(HorasEntreCopias(horas)) * 3600;
    d.cronometro = TextoCronometro(d.segundos);
    return d;
}

// Hours do not wrap at a day: 3725 seconds give 01:02:05 and 360000 give 100:00:00, since the
// width of 2 is a minimum.
QString TextoCronometro(qint64 segundos)
{
    const qint64 s = qMax<qint64>(0, segundos);
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}
