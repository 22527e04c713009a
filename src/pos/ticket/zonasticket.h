#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class BaseDatos;
class InterfazUsuario;

// One line of a zone ticket with its note's header values.
struct FilaZona
{
    QString remision;
    QDateTime atendio; // the sale's hora, its fecha when empty
    QString referencia;
    QString obs;
    QString usuario;
    QString descripcion;
    double cantidad = 0;
};

// The zones of a note's products, ascending; lines whose product is gone or
// has no zone are on none.
QStringList ZonasDeRemision(const BaseDatos &bd, const QString &remision);
QList<FilaZona> LeerFilasZona(const BaseDatos &bd, const QString &remision, const QString &zona);

// The text of one zone ticket; no lines without rows.
QStringList RenglonesZona(const QList<FilaZona> &filas, bool reimpresion);

// Prints a ticket per zone of the note on the printer that the zone names,
// zones in ascending order. A zone without a printer shows the missing-printer
// warning titled "Impresión en Zonas" and the others go on; any other failure
// goes to MostrarError and ends the run. Answers the printer left current.
QString ImprimirZonas(const BaseDatos &bd, const QString &remision, bool reimpresion, const QString &impresoraActual,
                      InterfazUsuario &ui);
