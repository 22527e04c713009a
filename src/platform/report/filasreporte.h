#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

class ConjuntoJerarquico;

// The order of two values read from a database, as a sort in memory of read
// rows uses it: a null first, numbers (and yes/no) by their value, dates and
// times by their moment, texts without regard to case, a number before a
// text. Negative, zero or positive.
int CompararValoresReporte(const QVariant &a, const QVariant &b);

// The rows a report prints, held in memory apart from any connection. A flat
// set has rows only; a hierarchical one gives each row, for each of its named
// chapters ("n2", "registro"), its child rows, which may have chapters of
// their own. Fields and chapters are found by name without regard to case.
class FilasReporte
{
public:
    FilasReporte() = default;
    explicit FilasReporte(QStringList columnas);
    // The rows of a hierarchical command, chapters and all.
    explicit FilasReporte(const ConjuntoJerarquico &conjunto);

    const QStringList &columnas() const { return m_columnas; }
    int filas() const { return int(m_filas.size()); }
    bool vacia() const { return m_filas.empty(); }

    void agregar(QVariantList valores);
    // The column's index, matched without regard to case; -1 when it has none.
    int columna(const QString &nombre) const;
    // The row's value of that field; a null value when the set has no such field.
    QVariant valor(int fila, const QString &campo) const;
    const QVariantList &fila(int fila) const { return m_filas.at(std::size_t(fila)); }

    // The child rows of a chapter, one set per row: set for all rows at once,
    // after them.
    void fijarCapitulo(const QString &nombre, std::vector<FilasReporte> hijos);
    QStringList capitulos() const;
    // The chapter's child rows of the row; null when the set has no such chapter.
    const FilasReporte *capitulo(const QString &nombre, int fila) const;

    // The first chapter ("registro" when set by fijarHijos).
    bool tieneHijos() const { return !m_capitulos.isEmpty(); }
    void fijarHijos(std::vector<FilasReporte> hijos);
    const FilasReporte &hijos(int fila) const { return m_capitulos.first().hijos.at(std::size_t(fila)); }

private:
    struct Capitulo
    {
        QString nombre;
        std::vector<FilasReporte> hijos;
    };
    QStringList m_columnas;
    std::vector<QVariantList> m_filas;
    QList<Capitulo> m_capitulos;
};
