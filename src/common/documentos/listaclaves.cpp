/*
 * Turns key lists, row ids and texts into the forms the database takes, and runs statement
 * templates over the listed documents. LeerListaClaves yields the keys, and EjecutarPorClaves cuts
 * the template at its markers, rebuilds it for each batch and binds keys and plain values in text
 * order. An absent list and an empty one are opposites throughout: the first means every document,
 * the second none.
 */
#include "listaclaves.h"

#include "platform/db/basedatos.h"
#include "platform/error.h"

#include <QSet>

namespace {

constexpr qsizetype kClavesPorLote = kClavesPorSentencia;

[[noreturn]] void listaNoValida(const QString &lista)
{
    throw ErrorVeltrano(QStringLiteral("La lista de documentos no es válida: ") + lista);
}

// A statement template cut at its "{en:...}" markers.
struct Plantilla
{
    QStringList textos;      // n + 1 pieces of statement text around n markers
    QStringList expresiones; // the expression of each marker
};

// "delete from t where {en:clave} and x = ?" gives the texts "delete from t where " and " and x =
// ?" around the expression "clave". The last text is added even when empty, so there is one more
// text than expressions. An expression ends at the first closing brace, so it cannot contain one.
Plantilla partir(const QString &plantilla)
{
    Plantilla p;
    int desde = 0;
    for (;;) {
        const int i = plantilla.indexOf(QLatin1String("{en:"), desde);
        if (i < 0)
            break;
        const int fin = plantilla.indexOf(QLatin1Char('}'), i);
        if (fin < 0)
            throw ErrorVeltrano(QStringLiteral("Sentencia mal formada: ") + plantilla);
        p.textos << plantilla.mid(desde, i - desde);
        p.expresiones << plantilla.mid(i + 4, fin - i - 4);
        desde = fin + 1;
    }
    p.textos << plantilla.mid(desde);
    return p;
}

} // namespace

// Keys keep the order of their first appearance and repeats are dropped, so a document cannot fall
// into two batches: '2-A','','1-A','2-A' gives 2-A, 1-A. A list of empty keys alone gives a list
// without keys, not std::nullopt.
std::optional<QStringList> LeerListaClaves(const QString &lista)
{
    const int n = lista.size();
    int i = 0;
    auto saltarBlancos = [&] {
        while (i < n && lista.at(i).isSpace())
            ++i;
    };
    saltarBlancos();
    if (i == n)
        return std::nullopt;
    QStringList claves;
    QSet<QString> vistas;
    for (;;) {
        saltarBlancos();
        if (i == n || lista.at(i) != QLatin1Char('\''))
            listaNoValida(lista);
        ++i;
        QString clave;
        for (;;) {
            if (i == n)
                listaNoValida(lista);
            const QChar c = lista.at(i++);
            if (c != QLatin1Char('\'')) {
                // Two quotes in a row are one quote of the key: 'O''B' reads as O'B. A quote
                // followed by anything else, or by the end, closes the literal.
                clave += c;
            } else if (i < n && lista.at(i) == QLatin1Char('\'')) {
                clave += c;
                ++i;
            } else {
                break;
            }
        }
        if (!clave.isEmpty() && !vistas.contains(clave)) {
            vistas.insert(clave);
            claves << clave;
        }
        saltarBlancos();
        if (i == n)
            break;
        if (lista.at(i) != QLatin1Char(','))
            listaNoValida(lista);
        // Past a comma the loop demands another literal, so a trailing comma is refused.
        ++i;
    }
    return claves;
}

QString ListaClaves(const QStringList &claves)
{
    // An empty text here would be read back as every document.
    if (claves.isEmpty())
        return QStringLiteral("''");
    QStringList literales;
    literales.reserve(claves.size());
    for (QString c : claves)
        literales << QLatin1Char('\'') + c.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
    return literales.join(QLatin1Char(','));
}

std::optional<QString> ArregloDeFilas(const QStringList &filas)
{
    QStringList citadas;
    citadas.reserve(filas.size());
    for (const QString &f : filas) {
        // "(page,item)": digits around one comma, in parentheses.
        const qsizetype coma = f.indexOf(QLatin1Char(','));
        bool pagina = false, elemento = false;
        // The shortest id, "(1,2)", has five characters. For "(12,3)" the comma is at 3, so the
        // page is "12" and the item "3". They must fit 32 and 16 bits; a second comma makes the
        // item fail.
        if (f.size() < 5 || !f.startsWith(QLatin1Char('(')) || !f.endsWith(QLatin1Char(')')) || coma < 0)
            return std::nullopt;
        f.mid(1, coma - 1).toUInt(&pagina);
        f.mid(coma + 1, f.size() - coma - 2).toUShort(&elemento);
        if (!pagina || !elemento)
            return std::nullopt;
        citadas << QLatin1Char('"') + f + QLatin1Char('"');
    }
    return QString(QLatin1Char('{') + citadas.join(QLatin1Char(',')) + QLatin1Char('}'));
}

QString ArregloDeTextos(const QStringList &textos)
{
    QStringList citados;
    citados.reserve(textos.size());
    // Backslashes are doubled first; done after the quotes, that step would double the backslashes
    // just added to escape them.
    for (QString t : textos)
        citados << QLatin1Char('"')
                       + t.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
                             .replace(QLatin1Char('"'), QLatin1String("\\\""))
                       + QLatin1Char('"');
    return QString(QLatin1Char('{') + citados.join(QLatin1Char(',')) + QLatin1Char('}'));
}

int EjecutarDeLaConexion(const BaseDatos &bd, const QString &sql, const QVariantList &valores)
{
    if (!bd.esServidor())
        return bd.ejecutar(sql, valores);
    Consulta c(bd, sql, Preparacion::PorConexion);
    c.enlazar(valores).ejecutar();
    return c.filasAfectadas();
}

void EjecutarPorClaves(const BaseDatos &bd, const QString &plantilla, const std::optional<QStringList> &claves,
                       const QVariantList &valores, Preparacion preparacion)
{
    EjecutarPorClaves(bd, plantilla, claves, valores, preparacion, {});
}

void EjecutarPorClaves(const BaseDatos &bd, const QString &plantilla, const std::optional<QStringList> &claves,
                       const QVariantList &valores, Preparacion preparacion,
                       const std::function<void(const Consulta &)> &fila)
{
    if (claves && claves->isEmpty())
        return;
    const Plantilla p = partir(plantilla);
    // With no list the loop still runs once, with an empty batch. A list of 1200 keys runs as 500,
    // 500 and 200, and no transaction is opened here to join them.
    const qsizetype total = claves ? claves->size() : 1;
    for (qsizetype inicio = 0; inicio < total; inicio += kClavesPorLote) {
        const QStringList lote = claves ? claves->mid(inicio, kClavesPorLote) : QStringList();
        QString marcas;
        if (claves) {
            marcas.reserve(lote.size() * 3);
            for (qsizetype k = 0; k < lote.size(); ++k)
                marcas += k == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
        }
        QString sql;
        QVariantList enlazados;
        qsizetype siguienteValor = 0;
        // Keeps bound values in step with the marks. For "x = ? where {en:clave} and y = ?" with
        // values 5, 9 and keys 1-A, 2-A it binds 5, 1-A, 2-A, 9. Each "?" character of the text
        // counts, even inside a literal; those of an expression do not, so expressions must have
        // none.
        auto agregarTexto = [&](const QString &texto) {
            sql += texto;
            const qsizetype marcasTexto = texto.count(QLatin1Char('?'));
            for (qsizetype k = 0; k < marcasTexto; ++k) {
                if (siguienteValor >= valores.size())
                    throw ErrorVeltrano(QStringLiteral("Faltan valores para la sentencia: ") + plantilla);
                enlazados << valores.at(siguienteValor++);
            }
        };
        for (qsizetype k = 0; k < p.expresiones.size(); ++k) {
            agregarTexto(p.textos.at(k));
            if (claves) {
                sql += QStringLiteral("%1 in (%2)").arg(p.expresiones.at(k), marcas);
                for (const QString &c : lote)
                    enlazados << c;
            } else {
                sql += QStringLiteral("1 = 1");
            }
        }
        agregarTexto(p.textos.last());
        // Each batch size makes a different statement text, so this limit keeps a template to at
        // most 64 texts per connection.
        const bool deLaConexion = claves && preparacion == Preparacion::PorConexion
                                  && lote.size() <= kClavesDeLaConexion;
        if (fila) {
            // Read straight through otherwise, as BaseDatos::ejecutar runs a
            // statement: one round trip where a prepared one takes three.
            Consulta c = deLaConexion ? Consulta(bd, sql, Preparacion::PorConexion)
                                      : Consulta(bd, sql, Lectura::Perezosa);
            c.enlazar(enlazados).ejecutar();
            // `fila` receives the open query itself, which moves on once it returns, so it must
            // take its values during the call.
            while (c.siguiente())
                fila(c);
        } else if (deLaConexion) {
            EjecutarDeLaConexion(bd, sql, enlazados);
        } else {
            bd.ejecutar(sql, enlazados);
        }
    }
}
