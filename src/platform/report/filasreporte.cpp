#include "filasreporte.h"

FilasReporte::FilasReporte(QStringList columnas)
    : m_columnas(std::move(columnas))
{}

void FilasReporte::agregar(QVariantList valores)
{
    while (valores.size() < m_columnas.size())
        valores.append(QVariant());
    m_filas.push_back(std::move(valores));
}

int FilasReporte::columna(const QString &nombre) const
{
    for (int i = 0; i < m_columnas.size(); ++i) {
        if (m_columnas.at(i).compare(nombre, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant FilasReporte::valor(int fila, const QString &campo) const
{
    const int c = columna(campo);
    return c < 0 ? QVariant() : m_filas.at(std::size_t(fila)).at(c);
}

void FilasReporte::fijarHijos(std::vector<FilasReporte> hijos)
{
    m_hijos = std::move(hijos);
    m_hijos.resize(m_filas.size());
}
