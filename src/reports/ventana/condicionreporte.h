#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>

// A report's filter as a condition text and the values bound to its marks,
// in order: every filter of the report windows is built on it, so that no
// value the user chose reaches the statement's text.
struct CondicionReporte
{
    QString texto;
    QVariantList valores;

    // " and <condicion>", its one mark bound to `valor`.
    void agregar(const QString &condicion, const QVariant &valor);
    // The same for a catalogue number the user chose: 0 (or less) means all
    // and adds nothing.
    void agregarNumero(const QString &condicion, qint32 numero);
    // A condition no row meets (a number that names no record).
    void agregarNinguno();
    // The same for a text the user chose: empty means all.
    void agregarTexto(const QString &condicion, const QString &valor);
};

// The period on a date column, both days whole:
// "(<fecha> >= ? and <fecha> < ?)" bound to `desde` and the day after `hasta`.
CondicionReporte CondicionPeriodo(const QString &fecha, const QDate &desde, const QDate &hasta);
