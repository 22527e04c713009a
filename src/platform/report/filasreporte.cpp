#include "filasreporte.h"

#include "platform/db/comandojerarquico.h"

FilasReporte::FilasReporte(QStringList columnas)
    : m_columnas(std::move(columnas))
{}

FilasReporte::FilasReporte(const ConjuntoJerarquico &conjunto)
    : m_columnas(conjunto.columnas)
    , m_filas(conjunto.filas)
{
    for (const ConjuntoJerarquico::Capitulo &c : conjunto.capitulos) {
        std::vector<FilasReporte> hijos;
        hijos.reserve(c.hijos.size());
        for (const ConjuntoJerarquico &h : c.hijos)
            hijos.emplace_back(h);
        fijarCapitulo(c.nombre, std::move(hijos));
    }
}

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

void FilasReporte::fijarCapitulo(const QString &nombre, std::vector<FilasReporte> hijos)
{
    hijos.resize(m_filas.size());
    for (Capitulo &c : m_capitulos) {
        if (c.nombre.compare(nombre, Qt::CaseInsensitive) == 0) {
            c.hijos = std::move(hijos);
            return;
        }
    }
    m_capitulos.append({nombre, std::move(hijos)});
}

QStringList FilasReporte::capitulos() const
{
    QStringList r;
    for (const Capitulo &c : m_capitulos)
        r << c.nombre;
    return r;
}

const FilasReporte *FilasReporte::capitulo(const QString &nombre, int fila) const
{
    for (const Capitulo &c : m_capitulos) {
        if (c.nombre.compare(nombre, Qt::CaseInsensitive) == 0)
            return &c.hijos.at(std::size_t(fila));
    }
    return nullptr;
}

void FilasReporte::fijarHijos(std::vector<FilasReporte> hijos)
{
    fijarCapitulo(QStringLiteral("registro"), std::move(hijos));
}
