#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

// The rows a report prints, held in memory apart from any connection. A flat
// set has rows only; a parent and child set gives each parent row its child
// rows (the member "registro" of a data-shaping command), which the detail
// band and the group functions read. Fields are found by name without regard
// to case.
class FilasReporte
{
public:
    FilasReporte() = default;
    explicit FilasReporte(QStringList columnas);

    const QStringList &columnas() const { return m_columnas; }
    int filas() const { return int(m_filas.size()); }
    bool vacia() const { return m_filas.empty(); }

    void agregar(QVariantList valores);
    // The column's index, matched without regard to case; -1 when it has none.
    int columna(const QString &nombre) const;
    // The row's value of that field; a null value when the set has no such field.
    QVariant valor(int fila, const QString &campo) const;
    const QVariantList &fila(int fila) const { return m_filas.at(std::size_t(fila)); }

    // The child rows of each parent row: set for all rows at once, after them.
    bool tieneHijos() const { return !m_hijos.empty(); }
    void fijarHijos(std::vector<FilasReporte> hijos);
    const FilasReporte &hijos(int fila) const { return m_hijos.at(std::size_t(fila)); }

private:
    QStringList m_columnas;
    std::vector<QVariantList> m_filas;
    std::vector<FilasReporte> m_hijos;
};
