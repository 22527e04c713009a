/*
 * Reads the text description of a company's tables into tables, indexes and seed rows, and turns
 * it into the statements of both kinds of database, SQLite file and PostgreSQL server. Lector
 * splits a line and raises errors with their place; Esquema::agregar builds the lists, where an
 * index or row may name only a table read before it. sentencias renders the structure, crearEn
 * runs it on an empty database, and the agregar...En and crearIndicesNuevosEn methods bring an
 * older database up to date by adding what it lacks. The last functions create or drop a whole
 * file or server database around that.
 */
#include "esquema.h"

#include "platform/db/cadenaado.h"
#include "platform/db/erroresbase.h"
#include "platform/error.h"
#include "platform/permisosarchivo.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Reads the words of a schema line: a bracketed name is one word.
class Lector
{
public:
    // The second argument is only the place named in errors, such as a file and "línea 3"; the
    // position starts at the line's first character.
    Lector(const QString &linea, const QString &donde)
        : s(linea)
        , lugar(donde)
    {}

    // Skips blanks first, so trailing spaces, or the carriage return that a split on line feeds
    // leaves behind, count as the end of the line.
    bool fin()
    {
        saltarBlancos();
        return i >= s.size();
    }

    // The next word; the empty text only at the end of the line. Every word read
    // moves past at least one character, so no loop over the words can stall on a
    // character that is not a word (an "=" where a name belongs) or on "[]".
    QString palabra()
    {
        saltarBlancos();
        if (i >= s.size())
            return {};
        // Between brackets, blanks and "=" belong to the name: [notas cliente] is one word. The
        // letter case is kept here; callers lower it where names must match.
        if (s.at(i) == QLatin1Char('[')) {
            const int cierre = s.indexOf(QLatin1Char(']'), i);
            // error does not return, so from here on cierre is a real position.
            if (cierre < 0)
                error(QStringLiteral("falta ']'"));
            const QString r = s.mid(i + 1, cierre - i - 1);
            if (r.trimmed().isEmpty())
                error(QStringLiteral("nombre vacío entre corchetes"));
            i = cierre + 1;
            return r;
        }
        const int inicio = i;
        // A bare word also stops at "=", so that clave=5 gives clave and leaves the sign for
        // esperar.
        while (i < s.size() && !s.at(i).isSpace() && s.at(i) != QLatin1Char('='))
            ++i;
        if (i == inicio)
            error(QStringLiteral("se esperaba un nombre antes de '%1'").arg(s.at(i)));
        return s.mid(inicio, i - inicio);
    }

    // Consumes one required sign after any blanks; another sign, or the end of the line, is an
    // error.
    void esperar(QChar c)
    {
        saltarBlancos();
        if (i >= s.size() || s.at(i) != c)
            error(QStringLiteral("se esperaba '%1'").arg(c));
        ++i;
    }

    // The value of a row's column, quoted or bare. Unlike palabra it gives no meaning to "=" or
    // brackets: a bare a=b is one value, read up to the next blank.
    QString valor()
    {
        saltarBlancos();
        if (i < s.size() && s.at(i) == QLatin1Char('"')) {
            QString r = QString::fromLatin1("", 0); // "" is the empty text, not a missing value
            ++i;
            while (i < s.size()) {
                if (s.at(i) == QLatin1Char('"')) {
                    // A doubled quote stands for one quote, so "12"" x" reads as 12" x. Looking
                    // one character ahead tells it from the closing quote, which is why this test
                    // comes before the return.
                    if (i + 1 < s.size() && s.at(i + 1) == QLatin1Char('"')) {
                        r += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    return r;
                }
                r += s.at(i++);
            }
            error(QStringLiteral("falta la comilla de cierre"));
        }
        const int inicio = i;
        while (i < s.size() && !s.at(i).isSpace())
            ++i;
        return s.mid(inicio, i - inicio);
    }

    // Being noreturn, it can stand as the last statement of a function that must answer a value,
    // as in tipoDePalabra.
    [[noreturn]] void error(const QString &que) const
    {
        throw ErrorVeltrano(QStringLiteral("Esquema, %1: %2").arg(lugar, que));
    }

private:
    void saltarBlancos()
    {
        while (i < s.size() && s.at(i).isSpace())
            ++i;
    }

    QString s;
    QString lugar;
    int i = 0;
};

// Cuts the line at the first "#" outside double quotes. A doubled quote inside a value flips the
// flag twice and so leaves it unchanged: in a="1"" #2" # nota only the final # nota is dropped.
QString quitarComentario(const QString &linea)
{
    bool enComillas = false;
    for (int i = 0; i < linea.size(); ++i) {
        const QChar c = linea.at(i);
        if (c == QLatin1Char('"'))
            enComillas = !enComillas;
        else if (c == QLatin1Char('#') && !enComillas)
            return linea.left(i);
    }
    return linea;
}

// Matches the type word exactly as written, so Texto is unknown here, while agregar lowers table
// and column names. The reader comes along to raise the error with its place.
TipoColumna tipoDePalabra(const QString &p, Lector &l)
{
    static const QList<QPair<QString, TipoColumna>> tipos = {
        {QStringLiteral("entero"), TipoColumna::Entero},
        {QStringLiteral("largo"), TipoColumna::Largo},
        {QStringLiteral("doble"), TipoColumna::Doble},
        {QStringLiteral("moneda"), TipoColumna::Moneda},
        {QStringLiteral("fecha"), TipoColumna::Fecha},
        {QStringLiteral("sino"), TipoColumna::SiNo},
        {QStringLiteral("byte"), TipoColumna::Byte},
        {QStringLiteral("texto"), TipoColumna::Texto},
        {QStringLiteral("memo"), TipoColumna::Memo},
        {QStringLiteral("binario"), TipoColumna::Binario},
        {QStringLiteral("autonumerico"), TipoColumna::Autonumerico}};
    for (const auto &t : tipos)
        if (t.first == p)
            return t.second;
    l.error(QStringLiteral("tipo desconocido: ") + p);
}

// PostgreSQL takes a quoted name literally, case included, so lowering it here gives the
// statements one spelling to agree on. An inner quote is doubled: A"b becomes "a""b".
QString nombreServidor(const QString &nombre)
{
    QString n = nombre.toLower();
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// Brackets let SQLite read a name with blanks, such as [ordenes de compra], as one identifier.
QString nombreArchivo(const QString &nombre)
{
    return QLatin1Char('[') + nombre.toLower() + QLatin1Char(']');
}

QString literal(const QString &texto)
{
    QString t = texto;
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

// ALTA and BAJA give 'ALTA', 'BAJA', ready to stand inside the parentheses of an "in".
QString listaLiterales(const QStringList &valores)
{
    QStringList r;
    for (const QString &v : valores)
        r << literal(v);
    return r.join(QLatin1String(", "));
}

// Byte, SiNo and Autonumerico are left out, so R7 in ReglasIntegridad gives them no default of 0;
// SiNo brings its own in definicionArchivo.
bool esNumerica(TipoColumna t)
{
    return t == TipoColumna::Entero || t == TipoColumna::Largo || t == TipoColumna::Moneda || t == TipoColumna::Doble;
}

bool esTexto(TipoColumna t)
{
    return t == TipoColumna::Texto || t == TipoColumna::Memo;
}

// One family of documents. The columns in claves are required in whichever of its tablas have
// them, while status and valores give the default and the allowed values of the status column in
// the cabeceras alone.
struct ReglaDocumento
{
    QStringList tablas;
    QStringList claves;
    QStringList cabeceras;
    QString status;
    QStringList valores; // empty: no validation rule
};

// Names are in lower case because ReglasIntegridad lowers what it looks up and then wants an exact
// match. A new kind of document needs an entry here for its key to be required and its status
// checked. An empty last list, as in remisiones, leaves the status with a default but no check.
const QList<ReglaDocumento> &reglasDocumentos()
{
    static const QList<ReglaDocumento> r = {
        {{"ordenes de compra", "ordenes de compra detalles"},
         {"orden"},
         {"ordenes de compra"},
         "POR SURTIR",
         {"POR SURTIR", "SURTIDO", "BACKORDER", "BAJA"}},
        {{"compras", "compras detalles"}, {"compra"}, {"compras"}, "POR PAGAR", {"POR PAGAR", "LIQUIDADA", "BAJA"}},
        {{"contrarecibos", "contrarecibos detalles"},
         {"contrarecibo", "compra"},
         {"contrarecibos"},
         "ALTA",
         {"ALTA", "BAJA"}},
        {{"cotizaciones", "cotizaciones detalles"}, {"cotizacion"}, {"cotizaciones"}, "ALTA", {"ALTA", "BAJA"}},
        {{"pedidos", "pedidos detalles"},
         {"pedido"},
         {"pedidos"},
         "POR SURTIR",
         {"POR SURTIR", "SURTIDO", "BACKORDER", "BAJA"}},
        {{"remisiones", "remisiones detalles"}, {"remision"}, {"remisiones"}, "POR FACTURAR", {}},
        {{"facturas", "facturas detalles", "facturas resumen"},
         {"factura"},
         {"facturas"},
         "POR COBRAR",
         {"POR COBRAR", "LIQUIDADO", "BAJA"}},
        {{"produccion", "produccion detalles"},
         {"produccion"},
         {"produccion"},
         "EN PROCESO",
         {"EN PROCESO", "CERRADA", "BAJA"}},
        {{"traspasos", "traspasos detalles"}, {"traspaso"}, {"traspasos"}, "APLICADO", {"APLICADO", "BAJA"}},
        {{"cxc", "cxc detalles", "cxp", "cxp detalles"}, {"pago"}, {"cxc", "cxp"}, "ALTA", {"ALTA", "BAJA"}},
        {{"notas cliente", "notas cliente detalles", "notas proveedor", "notas proveedor detalles"},
         {"nota"},
         {"notas cliente", "notas proveedor"},
         "ALTA",
         {"ALTA", "BAJA"}},
        {{"ajustes de inventario", "ajustes de inventario detalles"},
         {"ajuste"},
         {"ajustes de inventario"},
         "ALTA",
         {"ALTA", "BAJA"}},
    };
    return r;
}

// The tables that rule R5 applies to, in lower case because the lookup is exact.
const QStringList &catalogos()
{
    static const QStringList c = {"clientes", "agentes", "proveedores", "marcas", "lineas", "productos", "bancos"};
    return c;
}

// One column as SQLite takes it in create table or add column, with its ReglasIntegridad written
// as constraints. A Largo column pago in cxc gives [pago] INTEGER NOT NULL DEFAULT 0. A check
// whose result is null passes in SQLite, so NOT NULL is what keeps nulls out.
QString definicionArchivo(const TablaEsquema &t, const ColumnaEsquema &c)
{
    QString d = nombreArchivo(c.nombre) + QLatin1Char(' ');
    const QString n = nombreArchivo(c.nombre);
    switch (c.tipo) {
    case TipoColumna::Entero:
        d += QLatin1String("SMALLINT");
        break;
    case TipoColumna::Largo:
        d += QLatin1String("INTEGER");
        break;
    case TipoColumna::Doble:
        d += QLatin1String("DOUBLE");
        break;
    case TipoColumna::Moneda:
        d += QLatin1String("CURRENCY");
        break;
    case TipoColumna::Fecha:
        d += QLatin1String("DATETIME");
        break;
    case TipoColumna::SiNo:
        d += QLatin1String("BIT NOT NULL DEFAULT 0");
        break;
    case TipoColumna::Byte:
        d += QLatin1String("TINYINT");
        break;
    case TipoColumna::Texto:
        // SQLite does not enforce the length in VARCHAR, so a check does. The size fills both %1
        // places: 30 gives VARCHAR(30) and length(...) <= 30. The collation ES must be registered
        // on the connection, which RegistrarFuncionesEspanol does.
        d += QStringLiteral("VARCHAR(%1) COLLATE ES CHECK (length(%2) <= %1)").arg(c.tamano).arg(n);
        break;
    case TipoColumna::Memo:
        d += QLatin1String("LONGTEXT COLLATE ES");
        break;
    case TipoColumna::Binario:
        d += QLatin1String("BLOB");
        break;
    case TipoColumna::Autonumerico:
        // SQLite allows AUTOINCREMENT only on an INTEGER PRIMARY KEY. Returning here keeps the
        // rules below from adding a default or more constraints to it.
        return d + QLatin1String("INTEGER PRIMARY KEY AUTOINCREMENT");
    }
    const ReglaColumna r = ReglasIntegridad(t.nombre, c);
    if (r.requerido)
        d += QLatin1String(" NOT NULL");
    if (!r.longitudCero)
        d += QStringLiteral(" CHECK (%1 <> '')").arg(n);
    // sinDefecto takes away the default alone; NOT NULL and the checks stay.
    if (!r.defecto.isEmpty() && !c.sinDefecto)
        d += QLatin1String(" DEFAULT ") + r.defecto;
    if (!r.validacion.isEmpty())
        d += QStringLiteral(" CHECK (%1)").arg(r.validacion);
    return d;
}

// The length is part of the name, 30 giving texto_30, so columns of equal length share one domain.
// sentencias and asegurarDominio create it under this same name.
QString dominioTexto(int tamano)
{
    return QStringLiteral("texto_%1").arg(tamano);
}

// The server's column carries a type and, unless sinDefecto is set, a default chosen by type;
// ReglasIntegridad is not consulted. Lengths and ranges live in the domains, so texto_N, memo,
// moneda and byte must exist before a table names them.
QString definicionServidor(const ColumnaEsquema &c)
{
    QString d = nombreServidor(c.nombre) + QLatin1Char(' ');
    switch (c.tipo) {
    case TipoColumna::Entero:
        d += QLatin1String("smallint");
        break;
    case TipoColumna::Largo:
        d += QLatin1String("integer");
        break;
    case TipoColumna::Doble:
        d += QLatin1String("double precision");
        break;
    case TipoColumna::Moneda:
        d += QLatin1String("moneda");
        break;
    case TipoColumna::Fecha:
        d += QLatin1String("timestamp(0)");
        break;
    case TipoColumna::SiNo:
        d += QLatin1String("boolean");
        break;
    case TipoColumna::Byte:
        d += QLatin1String("byte");
        break;
    case TipoColumna::Texto:
        d += dominioTexto(c.tamano);
        break;
    case TipoColumna::Memo:
        d += QLatin1String("memo");
        break;
    case TipoColumna::Binario:
        // Leaves before the defaults, since the general one below, 0, is no value for a bytea.
        return d + QLatin1String("bytea");
    case TipoColumna::Autonumerico:
        // "By default" lets an insert give its own number, which "always" would refuse. An
        // identity column cannot carry a default as well, hence the early return.
        return d + QLatin1String("integer generated by default as identity");
    }
    if (c.sinDefecto)
        return d;
    // PostgreSQL also gives this default to the rows already stored when agregarColumnasNuevasEn
    // adds the column, so old rows do not read as null unless sinDefecto is set.
    switch (c.tipo) {
    case TipoColumna::Fecha:
        d += QLatin1String(" default '1900-01-01 00:00:00'");
        break;
    case TipoColumna::SiNo:
        d += QLatin1String(" default false");
        break;
    case TipoColumna::Texto:
    case TipoColumna::Memo:
        d += QLatin1String(" default ''");
        break;
    default:
        d += QLatin1String(" default 0");
        break;
    }
    return d;
}

// Seed values stay text until the insert and get their type here. Text that is not a number gives
// 0; a yes/no is true for 1, S or s and false otherwise; dates are read in ISO form.
QVariant valorDeFila(const ColumnaEsquema &c, const QString &texto)
{
    switch (c.tipo) {
    case TipoColumna::Entero:
    case TipoColumna::Largo:
    case TipoColumna::Byte:
    case TipoColumna::Autonumerico:
        return texto.toInt();
    case TipoColumna::Doble:
    case TipoColumna::Moneda:
        return texto.toDouble();
    case TipoColumna::SiNo:
        return texto == QLatin1String("1") || texto.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
    case TipoColumna::Fecha:
        return QDateTime::fromString(texto, Qt::ISODate);
    default:
        return texto;
    }
}

} // namespace

// Autonumerico answers as Largo: apart from who hands out its numbers it is an integer column, as
// its definitions on both kinds of database show.
int ColumnaEsquema::tipoAdo() const
{
    switch (tipo) {
    case TipoColumna::Entero:
        return TipoAdo::Entero;
    case TipoColumna::Largo:
    case TipoColumna::Autonumerico:
        return TipoAdo::Largo;
    case TipoColumna::Doble:
        return TipoAdo::Doble;
    case TipoColumna::Moneda:
        return TipoAdo::Moneda;
    case TipoColumna::Fecha:
        return TipoAdo::Fecha;
    case TipoColumna::SiNo:
        return TipoAdo::SiNo;
    case TipoColumna::Byte:
        return TipoAdo::Byte;
    case TipoColumna::Texto:
        return TipoAdo::Texto;
    case TipoColumna::Memo:
        return TipoAdo::Memo;
    case TipoColumna::Binario:
        return TipoAdo::Binario;
    }
    return TipoAdo::Texto;
}

// Ignores case and answers null when there is no such column. The pointer goes into the table's
// own list, so it must not be kept across a change to that list.
const ColumnaEsquema *TablaEsquema::columna(const QString &n) const
{
    for (const auto &c : columnas)
        if (c.nombre.compare(n, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// Like columna: case is ignored, null means absent, and the pointer lasts only until the list of
// tables changes.
const TablaEsquema *Esquema::tabla(const QString &n) const
{
    for (const auto &t : tablas)
        if (t.nombre.compare(n, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

// The condition of a partial index after "donde": a column of its table, a
// comparison and a number or the empty text (''), so that the statement is the same on both kinds and
// the saves can repeat it word for word (an index serves only a statement whose
// condition implies its own).
static void leerCondicionIndice(Lector &l, const TablaEsquema &t, IndiceEsquema &i)
{
    i.condicionColumna = l.palabra().toLower();
    if (!t.columna(i.condicionColumna))
        l.error(QStringLiteral("el índice %1 se condiciona a una columna que no existe: %2")
                    .arg(i.nombre, i.condicionColumna));
    // palabra stops at "=", so <= arrives here as "<" and the next read then fails on the sign.
    // That leaves <>, < and > as the comparisons a condition can use.
    i.condicionOperador = l.palabra();
    static const QStringList operadores = {QStringLiteral("<>"), QStringLiteral("<"), QStringLiteral(">")};
    if (!operadores.contains(i.condicionOperador))
        l.error(QStringLiteral("el índice %1 lleva una comparación que no se conoce: %2")
                    .arg(i.nombre, i.condicionOperador));
    bool ok = false;
    i.condicionValor = l.palabra();
    i.condicionValor.toDouble(&ok);
    if ((!ok && i.condicionValor != QLatin1String("''")) || !l.fin())
        l.error(QStringLiteral("se esperaba: donde <columna> <comparación> <número o ''> en el índice ") + i.nombre);
}

// Feeds the texts in order into one schema, so a later text may index or fill the tables of an
// earlier one. A text without an origin is named by its position: the second is "texto 2" in
// errors.
Esquema Esquema::leer(const QStringList &textos, const QStringList &origenes)
{
    Esquema e;
    for (int f = 0; f < textos.size(); ++f)
        e.agregar(textos.at(f), f < origenes.size() ? origenes.at(f) : QStringLiteral("texto %1").arg(f + 1));
    return e;
}

// Adds one text to what the schema already holds, and checks repeated names and references against
// all of it. Each line is one statement or one column. An error throws at once and leaves the
// lines before it in the schema.
void Esquema::agregar(const QString &texto, const QString &origen)
{
    Esquema &e = *this;
    // Starts from the indexes already read, because an index name must be unique across all the
    // texts and not just within this one.
    QSet<QString> nombresIndices;
    for (const auto &i : indices)
        nombresIndices.insert(i.nombre);
    {
        const QStringList lineas = texto.split(QLatin1Char('\n'));
        // The table that indented columns join. It is null until this text opens a table, so a
        // text cannot add columns to a table of an earlier one.
        TablaEsquema *actual = nullptr;
        for (int n = 0; n < lineas.size(); ++n) {
            // Comments are cut before the blank test, so a line that holds nothing else is
            // skipped.
            const QString linea = quitarComentario(lineas.at(n));
            if (linea.trimmed().isEmpty())
                continue;
            // Lines count from 1 and skipped ones count too, so the number in an error matches
            // what an editor shows.
            Lector l(linea, QStringLiteral("%1, línea %2").arg(origen).arg(n + 1));
            // Columns are indented; statements start at the line's beginning, so a
            // column may be named like a statement word (`tablas` has a column `tabla`).
            const bool columna = linea.at(0).isSpace();
            const QString primera = l.palabra();
            if (columna) {
                if (!actual)
                    l.error(QStringLiteral("columna fuera de una tabla: ") + primera);
            } else if (primera == QLatin1String("tabla")) {
                const QString nombre = l.palabra().toLower();
                // 0 means that no fill factor was asked for: "tabla pedidos llenado 90" gives 90,
                // and "tabla pedidos" stays at 0.
                int llenado = 0;
                if (!nombre.isEmpty() && !l.fin()) {
                    bool ok = l.palabra() == QLatin1String("llenado");
                    if (ok)
                        llenado = l.palabra().toInt(&ok);
                    // Covers a wrong word, a missing or unreadable number and one out of range.
                    // Words left after the number are caught by the next test.
                    if (!ok || llenado < 10 || llenado > 100)
                        l.error(QStringLiteral("se esperaba: llenado <10 a 100>"));
                }
                if (nombre.isEmpty() || !l.fin())
                    l.error(QStringLiteral("se esperaba: tabla <nombre> [llenado <porcentaje>]"));
                if (e.tabla(nombre))
                    l.error(QStringLiteral("tabla repetida: ") + nombre);
                e.tablas.append(TablaEsquema{nombre, {}, llenado});
                // Taken again after each append, which may move the list's elements and leave the
                // former pointer dangling. Index and row lines do not change it, so an indented
                // line after them still joins the latest table.
                actual = &e.tablas.last();
            } else if (primera == QLatin1String("indice")) {
                IndiceEsquema i;
                i.nombre = l.palabra().toLower();
                i.tabla = l.palabra().toLower();
                const TablaEsquema *t = e.tabla(i.tabla);
                if (!t)
                    l.error(QStringLiteral("el índice %1 nombra una tabla que no existe: %2").arg(i.nombre, i.tabla));
                if (nombresIndices.contains(i.nombre))
                    l.error(QStringLiteral("índice repetido: ") + i.nombre);
                nombresIndices.insert(i.nombre);
                while (!l.fin()) {
                    const QString p = l.palabra().toLower();
                    // unico counts once and only before the first column; elsewhere the word is
                    // looked up as a column. donde needs at least one column before it, and its
                    // condition ends the line.
                    if (p == QLatin1String("unico") && i.columnas.isEmpty() && !i.unico) {
                        i.unico = true;
                        continue;
                    }
                    if (p == QLatin1String("donde") && !i.columnas.isEmpty()) {
                        leerCondicionIndice(l, *t, i);
                        break;
                    }
                    if (!t->columna(p))
                        l.error(QStringLiteral("el índice %1 nombra una columna que no existe: %2").arg(i.nombre, p));
                    i.columnas << p;
                }
                if (i.columnas.isEmpty())
                    l.error(QStringLiteral("el índice no tiene columnas: ") + i.nombre);
                e.indices << i;
            } else if (primera == QLatin1String("fila")) {
                FilaEsquema fila;
                fila.tabla = l.palabra().toLower();
                const TablaEsquema *t = e.tabla(fila.tabla);
                if (!t)
                    l.error(QStringLiteral("fila de una tabla que no existe: ") + fila.tabla);
                // Reads pairs such as clave=1 nombre="Caja chica"; blanks may surround the sign,
                // and a name with blanks goes in brackets. Columns not named here are left out of
                // the insert, so the database fills them with their default.
                while (!l.fin()) {
                    const QString col = l.palabra().toLower();
                    l.esperar(QLatin1Char('='));
                    if (!t->columna(col))
                        l.error(QStringLiteral("fila con una columna que no existe: %1.%2").arg(fila.tabla, col));
                    fila.valores.append({col, l.valor()});
                }
                e.filas << fila;
            } else {
                l.error(QStringLiteral("se esperaba tabla, indice o fila, o una columna con sangría: ") + primera);
            }
            // The chain above has only made sure that a table is open; the word it read, primera,
            // is already the column's name, and the reader now stands at the type.
            if (columna) {
                ColumnaEsquema c;
                c.nombre = primera.toLower();
                if (actual->columna(c.nombre))
                    l.error(QStringLiteral("columna repetida: %1.%2").arg(actual->nombre, c.nombre));
                c.tipo = tipoDePalabra(l.palabra(), l);
                // Only texto takes a length, from 1 to 255, as in "clave texto 20". Other types
                // leave it alone, and a number after them is refused below as an unknown option.
                if (c.tipo == TipoColumna::Texto) {
                    bool ok = false;
                    c.tamano = l.palabra().toInt(&ok);
                    if (!ok || c.tamano <= 0 || c.tamano > 255)
                        l.error(QStringLiteral("tamaño de texto no válido en ") + c.nombre);
                }
                while (!l.fin()) {
                    const QString opcion = l.palabra();
                    if (opcion == QLatin1String("sindefecto"))
                        c.sinDefecto = true;
                    else
                        l.error(QStringLiteral("opción desconocida: ") + opcion);
                }
                actual->columnas << c;
            }
        }
    }
}

// Reads the schema held in the program's resources on the first call and shares it afterwards.
// Files go in name order, so their names decide which tables exist by the time an index or a row
// mentions them. If reading throws, the static stays unset and the next call tries again.
const Esquema &Esquema::delPrograma()
{
    static const Esquema e = [] {
        QDir dir(QStringLiteral(":/esquema"));
        const QStringList archivos = dir.entryList({QStringLiteral("*.esquema")}, QDir::Files, QDir::Name);
        QStringList textos;
        for (const QString &a : archivos) {
            QFile f(dir.filePath(a));
            if (!f.open(QIODevice::ReadOnly))
                throw ErrorVeltrano(QStringLiteral("No se puede leer el esquema: ") + a);
            textos << QString::fromUtf8(f.readAll());
        }
        return leer(textos, archivos);
    }();
    return e;
}

// Builds one column's rules in steps, and a later step overwrites what an earlier one set, so the
// order of the blocks is part of the rules. The text column status of pedidos, for example,
// becomes required in R3 and gets the default 'POR SURTIR' and its four allowed values in R4.
ReglaColumna ReglasIntegridad(const QString &tablaOriginal, const ColumnaEsquema &c)
{
    ReglaColumna r;
    const QString tabla = tablaOriginal.toLower();
    const QString col = c.nombre.toLower();
    const bool texto = esTexto(c.tipo);

    // R1: texts have no default and accept the empty text.
    // R2: positive numbers and the fiscal schemes. A numeric rule on a text column
    // would refuse valid data, so it applies to numeric columns only.
    static const QStringList positivos = {"folio", "numero", "cliente", "proveedor", "metodo",
                                          "marca", "linea",  "tienda",  "ingreso",   "egreso"};
    if (positivos.contains(col) && !texto)
        r.validacion = QStringLiteral("[%1] > 0").arg(col);
    if (col == QLatin1String("esquema"))
        r.validacion = QStringLiteral("[esquema] in ('CBB', 'CFD', 'CFDI', 'NOTA')");
    // R3: required columns.
    static const QStringList requeridos = {"folio", "numero", "cliente", "proveedor", "metodo",  "esquema",
                                           "fecha", "tienda", "status",  "equipo",    "usuario", "periodo"};
    if (requeridos.contains(col)) {
        r.requerido = true;
        r.longitudCero = false;
    }
    // R4: document keys and header statuses.
    for (const ReglaDocumento &d : reglasDocumentos()) {
        if (!d.tablas.contains(tabla))
            continue;
        if (d.claves.contains(col)) {
            r.requerido = true;
            r.longitudCero = false;
        }
        // Detail tables are in tablas but not in cabeceras: in pedidos detalles the key pedido is
        // required, yet a status column would get neither this default nor the list.
        if (d.cabeceras.contains(tabla) && col == QLatin1String("status")) {
            r.defecto = literal(d.status);
            if (!d.valores.isEmpty())
                r.validacion = QStringLiteral("[status] in (%1)").arg(listaLiterales(d.valores));
        }
    }
    // Being required does not depend on the column's name here, so a column added to inventario in
    // the schema becomes required as well.
    if (tabla == QLatin1String("inventario")) {
        r.requerido = true;
        r.longitudCero = false;
        if (!texto
            && (col == QLatin1String("documento") || col == QLatin1String("almacen") || col == QLatin1String("item")))
            r.validacion = QStringLiteral("[%1] > 0").arg(col);
    }
    // R5: catalogs.
    if (catalogos().contains(tabla)) {
        if (col == QLatin1String("status")) {
            r.defecto = QStringLiteral("'ALTA'");
            r.validacion = QStringLiteral("[status] in ('ALTA', 'BAJA')");
        } else if (col == QLatin1String("moneda")) {
            // Stands for a text column; were moneda a number, R7 below would replace this with 0.
            r.defecto = QStringLiteral("'MXN'");
        }
    }
    // R6: detail lines.
    if (tabla.contains(QLatin1String("detalles"))
        && (col == QLatin1String("descripcion") || col == QLatin1String("codigo") || col == QLatin1String("unidad"))) {
        r.requerido = true;
        r.longitudCero = false;
    }
    // R7: numbers default to 0.
    if (esNumerica(c.tipo))
        r.defecto = QStringLiteral("0");
    // Undoes for other types what the steps above set by name alone. Without it a numeric folio
    // would carry a check against the empty text.
    if (!texto)
        r.longitudCero = true;
    return r;
}

// The columns keep the schema's order. A fill factor means something only to PostgreSQL, so the
// file kind leaves it out; 90 adds "with (fillfactor = 90)".
static QString sentenciaTabla(const TablaEsquema &t, TipoBase tipo)
{
    QStringList defs;
    for (const auto &c : t.columnas)
        defs << (tipo == TipoBase::Sql ? definicionServidor(c) : definicionArchivo(t, c));
    const QString nombre = tipo == TipoBase::Sql ? nombreServidor(t.nombre) : nombreArchivo(t.nombre);
    QString s = QStringLiteral("create table %1 (\n    %2\n)").arg(nombre, defs.join(QLatin1String(",\n    ")));
    if (tipo == TipoBase::Sql && t.llenado > 0)
        s += QStringLiteral(" with (fillfactor = %1)").arg(t.llenado);
    return s;
}

// The order is needed: the extension brings citext, the domains build on it, the tables use the
// domains and the indexes need the tables. Seed rows are not among the statements; crearEn inserts
// them afterwards.
QStringList Esquema::sentencias(TipoBase tipo) const
{
    QStringList s;
    if (tipo == TipoBase::Sql) {
        s << QStringLiteral("create extension if not exists citext");
        QSet<int> tamanos;
        for (const auto &t : tablas)
            for (const auto &c : t.columnas)
                if (c.tipo == TipoColumna::Texto)
                    tamanos.insert(c.tamano);
        // A set has no stable order, so sorting keeps the statements the same from run to run.
        // Lengths 50, 10 and 50 give texto_10 and then texto_50, once each.
        QList<int> orden(tamanos.begin(), tamanos.end());
        std::sort(orden.begin(), orden.end());
        for (int n : orden)
            s << QStringLiteral("create domain %1 as citext check (char_length(value) <= %2)")
                     .arg(dominioTexto(n))
                     .arg(n);
        s << QStringLiteral("create domain memo as citext") << QStringLiteral("create domain moneda as numeric(19, 4)")
          << QStringLiteral("create domain byte as smallint check (value between 0 and 255)");
    }
    for (const auto &t : tablas)
        s << sentenciaTabla(t, tipo);
    for (const auto &i : indices)
        s << sentenciaIndice(i, tipo);
    return s;
}

// Serves new databases and updates alike, so an index comes out the same either way. On the server
// a unique index x on columns a and b of t gives: create unique index "x" on "t" ("a", "b").
QString Esquema::sentenciaIndice(const IndiceEsquema &i, TipoBase tipo)
{
    const auto nombre = [tipo](const QString &n) {
        return tipo == TipoBase::Sql ? nombreServidor(n) : nombreArchivo(n);
    };
    QStringList cols;
    for (const auto &c : i.columnas)
        cols << nombre(c);
    QString s = QStringLiteral("create %1index %2 on %3 (%4)")
                    .arg(i.unico ? QStringLiteral("unique ") : QString(), nombre(i.nombre), nombre(i.tabla),
                         cols.join(QLatin1String(", ")));
    // The value goes in as it is, since leerCondicionIndice lets through only a number or the
    // empty text with its quotes.
    if (!i.condicionColumna.isEmpty())
        s += QStringLiteral(" where %1 %2 %3").arg(nombre(i.condicionColumna), i.condicionOperador, i.condicionValor);
    return s;
}

// Runs the structure and the seed rows as one unit of work, confirmed only after the last row. The
// database must not have these tables yet, because a plain create table fails on one that exists.
void Esquema::crearEn(const BaseDatos &base) const
{
    UnidadDeTrabajo t(base);
    for (const QString &s : sentencias(base.tipo())) {
        QSqlQuery q(base.qt());
        if (!q.exec(s))
            throw ErrorVeltrano(
                QStringLiteral("No se pudo crear la base de datos: %1\n%2").arg(q.lastError().text(), s));
    }
    insertarFilas(base, filas);
    t.confirmar();
}

// The column names a table of the database has now, lower-cased; empty when
// the table is missing. Read past the connection's cache of columns, which
// may predate the change.
static QSet<QString> columnasEnBase(const BaseDatos &base, const QString &tabla)
{
    QSet<QString> nombres;
    if (base.esServidor()) {
        // attnum above 0 leaves out PostgreSQL's system columns, and attisdropped the removed
        // ones, which stay listed in its catalog.
        Consulta c(base, QStringLiteral("select a.attname from pg_attribute a join pg_class k on k.oid = a.attrelid "
                                        "join pg_namespace n on n.oid = k.relnamespace where n.nspname = 'public' "
                                        "and k.relname = ? and a.attnum > 0 and not a.attisdropped"));
        c << tabla.toLower();
        c.ejecutar();
        while (c.siguiente())
            nombres.insert(c.valor(0).toString().toLower());
        return nombres;
    }
    QSqlQuery q(base.qt());
    const QString sentencia = QStringLiteral("pragma table_info(%1)").arg(literal(tabla.toLower()));
    if (!q.exec(sentencia))
        throw ErrorVeltrano(
            QStringLiteral("No se pueden leer las columnas de %1: %2").arg(tabla, q.lastError().text()));
    while (q.next())
        nombres.insert(q.value(1).toString().toLower());
    return nombres;
}

// A text of a length no column had before needs its domain first.
static void asegurarDominio(const BaseDatos &base, const ColumnaEsquema &c)
{
    // PostgreSQL's create domain has no "if not exists", so the catalog is asked first. Two new
    // columns of the same new length work too: the second finds the domain made for the first.
    if (c.tipo == TipoColumna::Texto
        && base.escalar(QStringLiteral("select count(*) from pg_type where typname = ?"), {dominioTexto(c.tamano)})
                   .toInt()
               == 0)
        base.ejecutar(QStringLiteral("create domain %1 as citext check (char_length(value) <= %2)")
                          .arg(dominioTexto(c.tamano))
                          .arg(c.tamano));
}

// Turns a refusal into an exception that carries the statement, so a caller inside a unit of work
// does not reach its confirmar.
static void ejecutarActualizacion(const BaseDatos &base, const QString &sentencia)
{
    QSqlQuery q(base.qt());
    if (!q.exec(sentencia))
        throw ErrorVeltrano(
            QStringLiteral("No se pudo actualizar la base de datos: %1\n%2").arg(q.lastError().text(), sentencia));
}

// Creates the tables the database lacks, each with its domains, indexes and seed rows, in one unit
// of work, and answers their names. A table with any column counts as present and is left alone,
// so seed rows added to the schema for it later are not inserted here.
QStringList Esquema::agregarTablasNuevasEn(const BaseDatos &base) const
{
    QStringList agregadas;
    UnidadDeTrabajo t(base);
    for (const TablaEsquema &tabla : tablas) {
        if (!columnasEnBase(base, tabla.nombre).isEmpty())
            continue;
        if (base.esServidor())
            for (const ColumnaEsquema &c : tabla.columnas)
                asegurarDominio(base, c);
        ejecutarActualizacion(base, sentenciaTabla(tabla, base.tipo()));
        for (const IndiceEsquema &i : indices)
            if (i.tabla.compare(tabla.nombre, Qt::CaseInsensitive) == 0)
                ejecutarActualizacion(base, sentenciaIndice(i, base.tipo()));
        QList<FilaEsquema> suyas;
        for (const FilaEsquema &f : filas)
            if (f.tabla.compare(tabla.nombre, Qt::CaseInsensitive) == 0)
                suyas << f;
        insertarFilas(base, suyas);
        agregadas << tabla.nombre;
    }
    t.confirmar();
    return agregadas;
}

// Adds the columns that existing tables lack and answers them as table.column. Missing tables are
// skipped, since agregarTablasNuevasEn makes them whole. Only a column's absence is looked at: a
// type, length or default changed in the schema does not reach a column already there.
QStringList Esquema::agregarColumnasNuevasEn(const BaseDatos &base) const
{
    const bool servidor = base.esServidor();
    QStringList agregadas;
    UnidadDeTrabajo t(base);
    for (const TablaEsquema &tabla : tablas) {
        const QSet<QString> actuales = columnasEnBase(base, tabla.nombre);
        if (actuales.isEmpty())
            continue;
        for (const ColumnaEsquema &c : tabla.columnas) {
            if (actuales.contains(c.nombre.toLower()))
                continue;
            if (servidor)
                asegurarDominio(base, c);
            // Uses the same definition as create table, so an added column has the type, default
            // and checks it would have in a new database.
            const QString sentencia = QStringLiteral("alter table %1 add column %2")
                                          .arg(servidor ? nombreServidor(tabla.nombre) : nombreArchivo(tabla.nombre),
                                               servidor ? definicionServidor(c) : definicionArchivo(tabla, c));
            ejecutarActualizacion(base, sentencia);
            agregadas << tabla.nombre + QLatin1Char('.') + c.nombre;
        }
    }
    t.confirmar();
    return agregadas;
}

// The index names a database has now, lower-cased, with whether each is whole:
// on the server an index left unfinished (a build that failed midway) stays
// behind unusable, and is made again.
static QHash<QString, bool> indicesEnBase(const BaseDatos &base)
{
    QHash<QString, bool> nombres;
    // SQLite has no notion of an index left invalid by a failed build, so the file kind answers 1,
    // whole, for each one.
    Consulta c(base, base.esServidor()
                         ? QStringLiteral("select k.relname, x.indisvalid from pg_index x "
                                          "join pg_class k on k.oid = x.indexrelid "
                                          "join pg_namespace n on n.oid = k.relnamespace where n.nspname = 'public'")
                         : QStringLiteral("select name, 1 from sqlite_master where type = 'index'"));
    c.ejecutar();
    while (c.siguiente())
        nombres.insert(c.valor(0).toString().toLower(), c.valor(1).toBool());
    return nombres;
}

// A table made before the schema asked for room on its pages gets it now; the
// rows already stored stay where they are, and the pages written from now on
// (new rows, and the versions of rewritten ones that move) keep the room.
static void ajustarLlenado(const BaseDatos &base, const QList<TablaEsquema> &tablas)
{
    if (!base.esServidor())
        return;
    Consulta c(base,
               QStringLiteral("select k.relname, coalesce(array_to_string(k.reloptions, ','), '') from pg_class k "
                              "join pg_namespace n on n.oid = k.relnamespace where n.nspname = 'public' "
                              "and k.relkind = 'r'"));
    c.ejecutar();
    QHash<QString, QString> opciones;
    while (c.siguiente())
        opciones.insert(c.valor(0).toString(), c.valor(1).toString());
    for (const TablaEsquema &t : tablas) {
        // A schema table that the database lacks has no entry and is skipped, so a lookup with no
        // result must be tested before its options are split.
        const auto actual = opciones.constFind(t.nombre);
        // Options are compared one by one, not as a piece of the text, or a wanted fillfactor=10
        // would seem present in fillfactor=100. With 0 the schema asks for nothing, and a factor
        // set earlier stays.
        if (t.llenado == 0 || actual == opciones.cend()
            || actual->split(QLatin1Char(',')).contains(QStringLiteral("fillfactor=%1").arg(t.llenado)))
            continue;
        ejecutarActualizacion(
            base, QStringLiteral("alter table %1 set (fillfactor = %2)").arg(nombreServidor(t.nombre)).arg(t.llenado));
    }
}

// Makes the indexes that are absent or not whole, each in its own unit of work: if one fails, say
// on repeated values under unico, those before it stay and the next run continues from there.
// Indexes of missing tables are skipped. Fill factors come last, so a failed index leaves them for
// that next run.
QStringList Esquema::crearIndicesNuevosEn(const BaseDatos &base) const
{
    const QHash<QString, bool> actuales = indicesEnBase(base);
    QStringList creados;
    for (const IndiceEsquema &i : indices) {
        const auto actual = actuales.constFind(i.nombre.toLower());
        if ((actual != actuales.cend() && *actual) || columnasEnBase(base, i.tabla).isEmpty())
            continue;
        UnidadDeTrabajo t(base);
        // Happens only on the server, because the file kind reports its indexes as whole; hence
        // the server's quoting. The unusable index still holds the name, so it must go before the
        // create below.
        if (actual != actuales.cend())
            base.ejecutar(QStringLiteral("drop index ") + nombreServidor(i.nombre));
        const QString sentencia = sentenciaIndice(i, base.tipo());
        QSqlQuery q(base.qt());
        if (!q.exec(sentencia))
            throw ErrorVeltrano(
                QStringLiteral("No se pudo actualizar la base de datos: %1\n%2").arg(q.lastError().text(), sentencia));
        t.confirmar();
        creados << i.nombre;
    }
    ajustarLlenado(base, tablas);
    return creados;
}

// Inserts one statement per row, in the order given, with the values bound. The rows' tables and
// columns must belong to this schema, as the lookups here rely on finding them; agregar has
// checked that for rows read from a text.
void Esquema::insertarFilas(const BaseDatos &base, const QList<FilaEsquema> &filas) const
{
    UnidadDeTrabajo t(base);
    for (const FilaEsquema &f : filas) {
        const TablaEsquema *tabla = this->tabla(f.tabla);
        QStringList nombres, marcas;
        QVariantList valores;
        for (const auto &v : f.valores) {
            nombres << QLatin1Char('[') + v.first + QLatin1Char(']');
            marcas << QStringLiteral("?");
            valores << valorDeFila(*tabla->columna(v.first), v.second);
        }
        base.ejecutar(QStringLiteral("insert into [%1] (%2) values (%3)")
                          .arg(f.tabla, nombres.join(QLatin1String(", ")), marcas.join(QLatin1String(", "))),
                      valores);
    }
    t.confirmar();
}

// Makes the file with its structure and seed rows and answers it open. A file that already exists
// is refused before the try, so the cleanup there does not remove it.
BaseDatos CrearBaseArchivo(const QString &ruta, const Esquema &esquema)
{
    if (QFileInfo::exists(ruta))
        throw ErrorVeltrano(QStringLiteral("Ya existe el archivo: ") + ruta);
    // Every user of the program saves into it; nobody else reads it.
    if (!CrearArchivoPrivado(ruta, UsoGrupo::Escritura))
        throw ErrorVeltrano(QStringLiteral("No se puede crear el archivo: ") + ruta);
    // The file exists from here on, still empty, which SQLite takes as an empty database. A
    // failure must remove it, or the next attempt would stop at the existence check above.
    try {
        BaseDatos b = BaseDatos::abrirArchivo(ruta);
        esquema.crearEn(b);
        return b;
    } catch (...) {
        QFile::remove(ruta);
        throw;
    }
}

// A session cannot connect to a database that does not exist yet, nor drop the one it is connected
// to, so both jobs go through the database postgres with the other settings unchanged.
static BaseDatos conexionMantenimiento(const DestinoConexion &destino)
{
    DestinoConexion admin = destino;
    admin.base = QStringLiteral("postgres");
    return BaseDatos::abrir(admin);
}

// Without a plantilla the server makes an empty database and esquema fills it; with one, the
// server copies that database whole and esquema is not used. PostgreSQL refuses the copy while
// other sessions are connected to the template.
BaseDatos CrearBaseServidor(const DestinoConexion &destino, const Esquema &esquema, const QString &plantilla)
{
    if (destino.base.isEmpty())
        throw ErrorVeltrano(QStringLiteral("Falta el nombre de la base de datos (Initial Catalog)"));
    {
        BaseDatos admin = conexionMantenimiento(destino);
        // PostgreSQL refuses create database inside a transaction, so no UnidadDeTrabajo is opened
        // around it.
        QSqlQuery q(admin.qt());
        // template0 is the template PostgreSQL lets one copy with a different encoding or locale;
        // template1 would have to match them.
        const QString sql = plantilla.isEmpty()
                                ? QStringLiteral(
                                      "create database %1 template template0 encoding 'UTF8' locale_provider icu "
                                      "icu_locale 'es' locale 'C.UTF-8'")
                                      .arg(nombreServidor(destino.base))
                                : QStringLiteral("create database %1 template %2")
                                      .arg(nombreServidor(destino.base), nombreServidor(plantilla));
        // A failure here, for instance because the name is taken, throws before the try below, so
        // a database that was already there is not dropped by its cleanup.
        if (!q.exec(sql)) {
            const ErrorVeltrano e = ErrorDeBaseDatos(q.lastError());
            throw ErrorVeltrano(
                QStringLiteral("No se pudo crear la base de datos %1: %2").arg(destino.base, e.descripcion()),
                e.numero());
        }
    }
    try {
        BaseDatos b = BaseDatos::abrir(destino);
        if (plantilla.isEmpty()) {
            esquema.crearEn(b);
            // The column types just made must be known to this connection.
            b = BaseDatos();
            b = BaseDatos::abrir(destino);
        }
        return b;
    } catch (...) {
        try {
            // A failure of the cleanup is swallowed so that the throw below passes on the first
            // error, the one that tells why the database could not be made.
            BorrarBaseServidor(destino);
        } catch (...) {
        }
        throw;
    }
}

// A database that does not exist counts as dropped. With force, PostgreSQL ends the sessions still
// connected to it, which would otherwise make the drop fail; their unsaved work is lost.
void BorrarBaseServidor(const DestinoConexion &destino)
{
    BaseDatos admin = conexionMantenimiento(destino);
    QSqlQuery q(admin.qt());
    if (!q.exec(QStringLiteral("drop database if exists %1 with (force)").arg(nombreServidor(destino.base)))) {
        const ErrorVeltrano e = ErrorDeBaseDatos(q.lastError());
        throw ErrorVeltrano(
            QStringLiteral("No se pudo borrar la base de datos %1: %2").arg(destino.base, e.descripcion()), e.numero());
    }
}
