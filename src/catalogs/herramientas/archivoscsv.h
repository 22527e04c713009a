#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

class BaseDatos;
struct CampoBase;

// The replenishment and obsolete-stock files: headerless lines of fields
// separated by ",", no quoting, CR LF, Windows-1252 text, "." decimals.

// A text value as a field: a "," or a line break inside it becomes a blank,
// so every line keeps its field count.
QString CampoCsv(const QString &texto);
// Windows-1252 bytes of a text; a character the code page lacks becomes "?".
QByteArray TextoCp1252(const QString &texto);
// The same bytes, for a file whose every character must be the text's own:
// none when the code page lacks a character, whose place in the text (a
// UTF-16 index; a character outside the basic plane is two and is lacked by
// its first) goes in *posicionFaltante.
std::optional<QByteArray> TextoCp1252Estricto(const QString &texto, qsizetype *posicionFaltante = nullptr);

// Writes the lines to `ruta` whole (QSaveFile): before each line `seguir`
// (given the line's index) may stop the writing, and the lines written so far
// stay; a failure throws and keeps the previous file. Answers the lines
// written.
int EscribirArchivoCsv(const QString &ruta, const QList<QStringList> &lineas,
                       const std::function<bool(int)> &seguir = {});

// The replenishment statement for the 13 months ending with the month of
// `fecha`; the special purchase orders are those of `hoy`. Its values go in
// *valores, in order.
QString SentenciaLpa(const BaseDatos &bd, const QDate &fecha, const QDate &hoy, QVariantList *valores);
// One field of the replenishment file, by the column's type and name.
QString CampoLpa(const QVariant &valor, const CampoBase &campo);
// The lines of the replenishment file from the statement's rows.
QList<QStringList> LineasLpa(const BaseDatos &bd, const QDate &fecha, const QDate &hoy);

// The lines of the obsolete-stock file: every product with stock in
// warehouse 1, without a last-purchase date first, then the oldest purchase,
// then by code; the days counted to `hoy`.
QList<QStringList> LineasObsoletos(const BaseDatos &bd, const QDate &hoy);
// The obsolete-stock file of the company's setting: empty when the name is
// empty or holds a folder separator.
QString RutaObsoletos(const QString &carpetaEmpresa, const QString &nombre);
