/*
 * Reads a parent statement and its nested child statements, each run once, and joins their rows in
 * memory into a tree. LeerComandoJerarquico reads the parent rows with leer and hands them to
 * relacionar for each chapter. relacionar reads the child rows, calls itself for the chapters
 * below them, and only then deals the child rows out to the parents by the text key that clave
 * builds. The vectors run in parallel: entry i of a chapter's hijos belongs to row i of filas, so
 * both must keep the same length and order.
 */
#include "comandojerarquico.h"

#include "platform/error.h"
#include "platform/ui/trabajolargo.h"

#include <QHash>

namespace {

ConjuntoJerarquico leer(const BaseDatos &base, const QString &formaAccess, const QString &formaSqlServer,
                        const QVariantList &valores)
{
    Consulta consulta(base, base.sql(formaAccess, formaSqlServer));
    consulta.enlazar(valores);
    consulta.ejecutar();
    QStringList columnas;
    // The names come from the statement and not from a row, so an empty result still has the
    // columns that indices looks up later.
    for (int c = 0; c < consulta.columnas(); ++c)
        columnas << consulta.campo(c).nombre;
    ConjuntoJerarquico r(columnas);
    TrabajoLargo trabajo;
    while (consulta.siguiente()) {
        r.filas.push_back(consulta.filaActual(int(columnas.size())));
        TrabajoLargo::avance(qint64(r.filas.size()));
    }
    return r;
}

QList<int> indices(const QStringList &columnas, const QStringList &nombres, const QString &capitulo)
{
    QList<int> r;
    for (const QString &n : nombres) {
        // -1 means not found yet. The loop stops at the first match, so of two columns with the
        // same name the first one is used.
        int encontrada = -1;
        for (int c = 0; c < columnas.size() && encontrada < 0; ++c) {
            if (columnas.at(c).compare(n, Qt::CaseInsensitive) == 0)
                encontrada = c;
        }
        if (encontrada < 0)
            throw ErrorVeltrano(QStringLiteral("El capítulo %1 no tiene la columna %2").arg(capitulo, n));
        r << encontrada;
    }
    return r;
}

// The relate key of a row: its values as text, so that a number read as an
// integer on one kind and as a decimal on the other still matches.
QString clave(const QVariantList &fila, const QList<int> &columnas)
{
    QString r;
    for (int c : columnas) {
        const QVariant v = fila.at(c);
        if (v.isNull())
            return QString(); // a null relates to nothing
        const bool numero = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
        r += numero ? QString::number(v.toDouble(), 'g', 17) : v.toString();
        // The separator closes each part, so the values "1", "23" and "12", "3" give different
        // keys, and a key without nulls is never empty.
        r += QChar(0x1F);
    }
    return r;
}

void relacionar(const BaseDatos &base, ConjuntoJerarquico &padre, const CapituloComando &capitulo)
{
    if (capitulo.columnasPadre.size() != capitulo.columnasHijo.size() || capitulo.columnasPadre.isEmpty())
        throw ErrorVeltrano(QStringLiteral("El capítulo %1 no relaciona sus columnas una a una").arg(capitulo.nombre));
    ConjuntoJerarquico hijos = leer(base, capitulo.formaAccess, capitulo.formaSqlServer, capitulo.valores);
    // The grandchildren must be in hijos before its rows are copied out below, or the copies would
    // lack them.
    for (const CapituloComando &nieto : capitulo.capitulos)
        relacionar(base, hijos, nieto);
    const QList<int> dePadre = indices(padre.columnas, capitulo.columnasPadre, capitulo.nombre);
    const QList<int> deHijo = indices(hijos.columnas, capitulo.columnasHijo, capitulo.nombre);

    ConjuntoJerarquico::Capitulo r;
    r.nombre = capitulo.nombre;
    r.hijos.assign(padre.filas.size(), ConjuntoJerarquico(hijos.columnas));
    // Parents may share a key: if rows 0 and 2 both have key 1, the list is 0, 2 and a child with
    // key 1 is copied to both.
    QHash<QString, QList<int>> porClave;
    for (int p = 0; p < int(padre.filas.size()); ++p) {
        const QString k = clave(padre.filas.at(std::size_t(p)), dePadre);
        if (!k.isNull())
            porClave[k] << p;
    }
    for (std::size_t h = 0; h < hijos.filas.size(); ++h) {
        // A child with a null gives an empty key, which is never in the hash, so it is dropped
        // like a child that has no parent.
        const auto encontrados = porClave.constFind(clave(hijos.filas.at(h), deHijo));
        if (encontrados == porClave.constEnd())
            continue;
        for (int p : *encontrados) {
            ConjuntoJerarquico &destino = r.hijos[std::size_t(p)];
            destino.filas.push_back(hijos.filas.at(h));
            // The grandchildren of this child row follow it.
            if (destino.capitulos.size() < hijos.capitulos.size()) {
                for (const ConjuntoJerarquico::Capitulo &c : std::as_const(hijos.capitulos))
                    destino.capitulos.append({c.nombre, {}});
            }
            // Pushed in the same pass as the row itself, so that entry n of each chapter's hijos
            // matches row n of destino.filas.
            for (int c = 0; c < hijos.capitulos.size(); ++c)
                destino.capitulos[c].hijos.push_back(hijos.capitulos.at(c).hijos.at(h));
        }
    }
    // A parent with no child rows still names the grandchildren's chapters.
    for (ConjuntoJerarquico &destino : r.hijos) {
        if (destino.capitulos.size() < hijos.capitulos.size()) {
            for (const ConjuntoJerarquico::Capitulo &c : std::as_const(hijos.capitulos))
                destino.capitulos.append({c.nombre, {}});
        }
    }
    padre.capitulos.append(std::move(r));
}

} // namespace

ComandoJerarquico::ComandoJerarquico(const QString &sql, const QVariantList &valores)
    : formaAccess(sql)
    , formaSqlServer(sql)
    , valores(valores)
{}

ConjuntoJerarquico::ConjuntoJerarquico(QStringList columnas)
    : columnas(std::move(columnas))
{}

ConjuntoJerarquico LeerComandoJerarquico(const BaseDatos &base, const ComandoJerarquico &comando)
{
    ConjuntoJerarquico r = leer(base, comando.formaAccess, comando.formaSqlServer, comando.valores);
    for (const CapituloComando &capitulo : comando.capitulos)
        relacionar(base, r, capitulo);
    return r;
}
