#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "platform/db/archivobase.h"

struct Conexion;

// Backup copies of the file-kind company database in the company's "bak"
// folder: one per weekday and hour, named after the database file, so each
// copy replaces the one taken a week earlier at the same weekday and hour.

// The weekday of a copy's name: 1 for Sunday to 7 for Saturday.
int DiaSemanaCopia(const QDate &fecha);

// "<carpetaBak>/<nombreBase>_<weekday>_<hour, two digits>", without an
// extension of its own: empresa.mdb on a Tuesday at 14:05 gives empresa.mdb_3_14.
QString NombreCopiaRespaldo(const QString &carpetaBak, const QString &nombreBase, const QDateTime &momento);

// A consistent copy of a file-kind database through SQLite's online backup,
// so rows that other workstations commit while it runs never leave a torn copy:
// the copy holds the database as one committed state. It copies in steps and
// lets the file go between them, so saves of other workstations go on, and it
// gives up (BaseOcupada) when the file stays busy past the limit or is taken
// by this same program. Written beside the destination and renamed over it at
// the end, so a failure leaves the old copy (or none) and never half a copy.
// Throws ErrorVeltrano.
void CopiarBaseArchivo(const QString &origen, const QString &destino, const PasosCopia &pasos = {});

// How long a partial copy must have been left untouched to be taken for the
// remains of a run that was cut off (a copy still being written changes all
// the time).
constexpr int kMinutosCopiaParcial = 15;

// Removes from `carpetaBak` the partial copies of the database `nombreBase`
// that a cut-off backup or compaction left (the temporary names beside a
// weekly or a compacted copy) and that have not changed since `antesDe`.
// Answers how many went.
int BorrarCopiasParciales(const QString &carpetaBak, const QString &nombreBase,
                          const QDateTime &antesDe = QDateTime::currentDateTime().addSecs(-60 * kMinutosCopiaParcial));

// A new, unique name beside `destino` in its folder, reserved as an empty file
// (SQLite takes an empty file as an empty database) that only its owner, and
// the installation's group on a folder of the group, reads (ModoArchivoPrivado).
QString NombreTemporalJunto(const QString &destino);
// Puts `desde` in the place of `hacia` in one step, replacing it.
void ReemplazarArchivo(const QString &desde, const QString &hacia);

// The copy of the session's database taken now (or at `momento`): refuses the
// server kind, whose data the server keeps. Partial copies that earlier runs
// left go first. Answers the copy's path; throws ErrorVeltrano.
QString GuardarCopiaRespaldo(const Conexion &conexion, const QString &carpetaBak,
                             const QDateTime &momento = QDateTime::currentDateTime(), const PasosCopia &pasos = {});

// The scheduler's decision at one tick, taken from the clock alone, so a tick
// missed while a copy runs or the machine sleeps changes nothing.
struct DecisionRespaldo
{
    bool copiar = false; // a copy is due now
    qint64 segundos = 0; // time since the last copy (0 when the clock went back)
    QString cronometro;  // that time as "hh:mm:ss"
};

// Whether the user's menu rights give "&Guardar" (the first item of the
// utilities menu): the scheduled copies are taken only where the user may
// take one by hand.
bool RespaldoPermitido(const QString &permisosMenu);

// The hours between two scheduled copies: the company's setting, and 1 for a
// setting below 1 (a missing value), which would otherwise copy at every tick.
int HorasEntreCopias(int respaldar);

// Whether a copy is due at `ahora` when the last one (or the scheduler's start)
// was at `ultimaCopia`, one every `horas` hours.
DecisionRespaldo DecidirRespaldo(const QDateTime &ahora, const QDateTime &ultimaCopia, int horas);

// Seconds as hours, minutes and seconds, two digits each, joined by ":".
QString TextoCronometro(qint64 segundos);
