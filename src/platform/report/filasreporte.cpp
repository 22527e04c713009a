/*
 * Stores report rows as lists of values under shared column names, and orders single values for
 * sorting. A hierarchical result is copied recursively, each child set becoming another object of
 * the same class. Every chapter goes through fijarCapitulo, which keeps one child set per row, so
 * rows must be in place before their chapters. Lookups are linear scans by name.
 */
#include "filasreporte.h"

#include "platform/db/comandojerarquico.h"

namespace {

// The declaration order is the sort order between classes, because CompararValoresReporte compares
// the enumerators as integers.
enum class ClaseValor { Nulo, Numero, Momento, Texto };

ClaseValor claseDe(const QVariant &v)
{
    if (v.isNull())
        return ClaseValor::Nulo;
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return ClaseValor::Numero;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return ClaseValor::Momento;
    default:
        return ClaseValor::Texto;
    }
}

template<typename T>
int signo(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Expects a value already classed as Numero, so ruling out the two floating types is enough; a
// Bool counts as whole.
bool entero(const QVariant &v)
{
    const int t = v.typeId();
    return t != QMetaType::Double && t != QMetaType::Float;
}

} // namespace

int CompararValoresReporte(const QVariant &a, const QVariant &b)
{
    const ClaseValor ca = claseDe(a), cb = claseDe(b);
    if (ca != cb)
        return signo(int(ca), int(cb));
    switch (ca) {
    case ClaseValor::Nulo:
        return 0;
    case ClaseValor::Numero:
        // Whole numbers compare exactly, past a double's 53 bits.
        if (entero(a) && entero(b))
            return signo(a.toLongLong(), b.toLongLong());
        return signo(a.toDouble(), b.toDouble());
    case ClaseValor::Momento:
        // A plain date converts to the start of its day, so it equals a date-time at 00:00 of that
        // day.
        return signo(a.toDateTime(), b.toDateTime());
    case ClaseValor::Texto:
        break;
    }
    const int k = a.toString().compare(b.toString(), Qt::CaseInsensitive);
    return k < 0 ? -1 : (k > 0 ? 1 : 0);
}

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

// A short row is padded with nulls so that valor can index any column: 1 value under 3 columns
// gains 2 nulls.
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
    // An unknown field returns before the row is checked; a known one with a row out of range
    // throws std::out_of_range.
    return c < 0 ? QVariant() : m_filas.at(std::size_t(fila)).at(c);
}

void FilasReporte::fijarCapitulo(const QString &nombre, std::vector<FilasReporte> hijos)
{
    // With 3 rows and 2 sets, the third row gets an empty set; surplus sets are dropped.
    hijos.resize(m_filas.size());
    for (Capitulo &c : m_capitulos) {
        if (c.nombre.compare(nombre, Qt::CaseInsensitive) == 0) {
            // Replacing in place keeps the chapter's position, on which hijos() depends because it
            // reads the first one.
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

// The pointer refers to storage held here, so replacing the chapter invalidates it.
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
