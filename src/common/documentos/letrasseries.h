#pragma once

#include <QList>
#include <QString>

#include <optional>

class BaseDatos;

// An invoice and a credit note are keyed by their folio and their series'
// letters ("1-A") and their sealed files are named after the key in the
// company's one XML folder: an invoice series and a credit-note series with
// the same letters would give invoice 1-A and credit note 1-A one file, the
// later one taking the other's place. So the letters of a series belong to
// one of the two tables only (empty letters too: "1.xml").

// The series of the other table (the credit-note series when `deNotas` is
// false) that uses `letras`, the lowest number of any status; none when no
// series there does.
std::optional<qint32> SerieDeOtroDocumento(const BaseDatos &bd, bool deNotas, const QString &letras);

// "Las letras A ya son de la serie 3 de Folios Notas: ..." for a series of
// the table `deNotas` whose letters are those of series `otra` of the other.
QString MensajeLetrasDeOtroDocumento(bool deNotas, const QString &letras, qint32 otra);

// Throws ErrorVeltrano with that message when another document kind's series
// uses the letters.
void RevisarLetrasDeOtroDocumento(const BaseDatos &bd, bool deNotas, const QString &letras);

// The letters that series of both tables use, with the numbers of each, in
// the letters' order.
struct LetrasCompartidas
{
    QString letras;
    QList<qint32> facturas;
    QList<qint32> notas;
};
QList<LetrasCompartidas> SeriesConLetrasCompartidas(const BaseDatos &bd);

// What the start-up check says of them: one paragraph per letters, naming the
// series of each table; empty when none share.
QString AvisoLetrasCompartidas(const QList<LetrasCompartidas> &compartidas);
