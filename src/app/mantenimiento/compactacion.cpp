#include "compactacion.h"

#include "app/mantenimiento/respaldos.h"
#include "platform/db/archivobase.h"
#include "platform/db/conexion.h"
#include "platform/db/textoslectura.h"
#include "platform/esquema/esquema.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <initializer_list>
#include <optional>

QString ErrorReglasIntegridad::texto() const
{
    return descripcion() + QStringLiteral("\n\nTabla: ") + m_tabla + QStringLiteral("\nCampo: ") + m_campo;
}

namespace {

const QStringList &catalogos()
{
    static const QStringList c = {QStringLiteral("clientes"), QStringLiteral("agentes"), QStringLiteral("proveedores"),
                                  QStringLiteral("marcas"),   QStringLiteral("lineas"),  QStringLiteral("productos"),
                                  QStringLiteral("bancos")};
    return c;
}

// The table that a rebuild makes before it takes the old table's name.
constexpr QLatin1StringView kTablaNueva{"veltrano_reglas_nueva"};

QStringList filasDeTexto(const BaseDatos &bd, const QString &sql, int columna = 0)
{
    QSqlQuery q(bd.qt());
    if (!q.exec(sql))
        throw ErrorVeltrano(q.lastError().databaseText());
    QStringList r;
    while (q.next())
        r << q.value(columna).toString();
    return r;
}

QString literal(const QString &texto)
{
    QString t = texto;
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

// The column type of a declared type. The program's own forms map back to
// their column types; any other form maps by SQLite's type affinity to a type
// of the same affinity, so a rebuilt table stores every value as it was.
ColumnaEsquema columnaDeDeclarado(const QString &nombre, const QString &declarado, bool autonumerico)
{
    ColumnaEsquema c;
    c.nombre = nombre.toLower();
    const QString t = declarado.simplified().toLower();
    auto es = [&t](std::initializer_list<const char *> formas) {
        return std::any_of(formas.begin(), formas.end(), [&t](const char *f) { return t == QLatin1String(f); });
    };
    auto contiene = [&t](std::initializer_list<const char *> partes) {
        return std::any_of(partes.begin(), partes.end(), [&t](const char *p) { return t.contains(QLatin1String(p)); });
    };
    static const QRegularExpression conTamano(QStringLiteral("^n?(?:var)?char\\s*\\(\\s*(\\d+)\\s*\\)$"));
    const auto m = conTamano.match(t);
    if (autonumerico) {
        c.tipo = TipoColumna::Autonumerico;
    } else if (m.hasMatch()) {
        c.tipo = TipoColumna::Texto;
        c.tamano = m.captured(1).toInt();
    } else if (es({"smallint", "int2"})) {
        c.tipo = TipoColumna::Entero;
    } else if (es({"tinyint"})) {
        c.tipo = TipoColumna::Byte;
    } else if (es({"datetime", "date"}) || t.startsWith(QLatin1String("timestamp"))) {
        c.tipo = TipoColumna::Fecha;
    } else if (es({"bit", "boolean", "bool"})) {
        c.tipo = TipoColumna::SiNo;
    } else if (es({"currency"})) {
        c.tipo = TipoColumna::Moneda;
    } else if (contiene({"int"})) {
        c.tipo = TipoColumna::Largo;
    } else if (contiene({"char", "clob", "text"})) {
        c.tipo = TipoColumna::Memo;
    } else if (t.isEmpty() || contiene({"blob"})) {
        c.tipo = TipoColumna::Binario;
    } else if (contiene({"real", "floa", "doub"})) {
        c.tipo = TipoColumna::Doble;
    } else {
        c.tipo = TipoColumna::Moneda; // numeric affinity
    }
    return c;
}

// The columns of a table as the file holds them, in column order.
QList<ColumnaEsquema> columnasDeTabla(const BaseDatos &bd, const QString &tabla)
{
    QSqlQuery q(bd.qt());
    if (!q.exec(QStringLiteral("pragma table_info(%1)").arg(literal(tabla))))
        throw ErrorVeltrano(q.lastError().databaseText());
    struct Fila
    {
        QString nombre, tipo;
        int pk;
    };
    QList<Fila> filas;
    int llaves = 0;
    while (q.next()) {
        filas.append({q.value(1).toString(), q.value(2).toString(), q.value(5).toInt()});
        if (q.value(5).toInt() > 0)
            ++llaves;
    }
    const TablaEsquema *delPrograma = Esquema::delPrograma().tabla(tabla);
    QList<ColumnaEsquema> r;
    for (const Fila &f : filas) {
        // Only a single integer primary key is numbered by the database.
        const bool autonumerico = llaves == 1 && f.pk == 1
                                  && f.tipo.compare(QLatin1String("integer"), Qt::CaseInsensitive) == 0;
        ColumnaEsquema c = columnaDeDeclarado(f.nombre, f.tipo, autonumerico);
        if (delPrograma) {
            if (const ColumnaEsquema *p = delPrograma->columna(c.nombre))
                c.sinDefecto = p->sinDefecto;
        }
        r << c;
    }
    return r;
}

// Where a table definition's column list starts: the first "(" outside the
// table's quoted or bracketed name.
int inicioColumnas(const QString &sql)
{
    QChar cierre;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!cierre.isNull()) {
            if (c == cierre)
                cierre = QChar();
        } else if (c == QLatin1Char('[')) {
            cierre = QLatin1Char(']');
        } else if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('\'')) {
            cierre = c;
        } else if (c == QLatin1Char('(')) {
            return i;
        }
    }
    return -1;
}

// The column list of a definition as compared: blanks collapsed, lower case
// (the stored text is the text that made the table, its name aside).
QString columnasComparables(const QString &sql)
{
    const int i = inicioColumnas(sql);
    return i < 0 ? QString() : sql.mid(i).simplified().toLower();
}

bool esTexto(TipoColumna t)
{
    return t == TipoColumna::Texto || t == TipoColumna::Memo;
}

// Stored rows that a column's new rules would refuse. They are never changed:
// the table keeps its old form and the pass stops here.
void comprobarFilas(const BaseDatos &bd, const QString &tabla, const ColumnaEsquema &c, const ReglaColumna &r)
{
    const QString n = QLatin1Char('[') + c.nombre + QLatin1Char(']');
    auto hay = [&](const QString &condicion) {
        return bd.escalar(QStringLiteral("select count(*) from [%1] where %2").arg(tabla, condicion)).toLongLong() > 0;
    };
    if ((r.requerido || c.tipo == TipoColumna::SiNo) && hay(n + QStringLiteral(" is null")))
        throw ErrorVeltrano(QStringLiteral("Hay filas sin valor en el campo, que ahora lo requiere."));
    if (!r.longitudCero && esTexto(c.tipo) && hay(n + QStringLiteral(" = ''")))
        throw ErrorVeltrano(QStringLiteral("Hay filas con el texto vacío en el campo, que ahora no lo admite."));
    if (c.tipo == TipoColumna::Texto && hay(QStringLiteral("length(%1) > %2").arg(n).arg(c.tamano)))
        throw ErrorVeltrano(
            QStringLiteral("Hay filas con un texto de más de %1 caracteres en el campo.").arg(c.tamano));
    if (!r.validacion.isEmpty() && hay(QStringLiteral("not (%1)").arg(r.validacion)))
        throw ErrorVeltrano(QStringLiteral("Hay filas que no cumplen la regla de validación %1.").arg(r.validacion));
}

// The unique constraints of a table's definition (not the numbered key), which
// the rebuilt definition does not carry: they come back as unique indexes.
QStringList restriccionesUnicas(const BaseDatos &bd, const QString &tabla)
{
    QStringList r;
    QSqlQuery q(bd.qt());
    if (!q.exec(QStringLiteral("pragma index_list(%1)").arg(literal(tabla))))
        throw ErrorVeltrano(q.lastError().databaseText());
    QStringList indices;
    while (q.next())
        if (q.value(3).toString() != QLatin1String("c"))
            indices << q.value(1).toString();
    int n = 0;
    for (const QString &indice : std::as_const(indices)) {
        QStringList columnas;
        for (const QString &c : filasDeTexto(bd, QStringLiteral("pragma index_info(%1)").arg(literal(indice)), 2))
            columnas << QLatin1Char('[') + c + QLatin1Char(']');
        r << QStringLiteral("create unique index [%1_unico%2] on [%1] (%3)")
                 .arg(tabla)
                 .arg(++n)
                 .arg(columnas.join(QLatin1String(", ")));
    }
    return r;
}

// The rebuild, inside the caller's unit of work: a new table with the rules,
// the rows copied, the old table dropped, the new one renamed, the indexes made
// again and the numbering counter kept.
void reconstruir(const BaseDatos &bd, const QString &tabla, const QString &definicion,
                 const QList<ColumnaEsquema> &columnas)
{
    const QStringList indices = TextosDeLectura(bd,
                                                QStringLiteral("select sql from sqlite_master where type = 'index' "
                                                               "and tbl_name = ? and sql is not null order by name"),
                                                {tabla});
    const QStringList unicas = restriccionesUnicas(bd, tabla);
    QVariant secuencia;
    if (bd.escalar(QStringLiteral("select count(*) from sqlite_master where name = 'sqlite_sequence'")).toInt() > 0)
        secuencia = bd.escalar(QStringLiteral("select seq from sqlite_sequence where name = ?"), {tabla});

    QStringList nombres;
    for (const ColumnaEsquema &c : columnas)
        nombres << QLatin1Char('[') + c.nombre + QLatin1Char(']');
    const QString lista = nombres.join(QLatin1String(", "));

    bd.ejecutar(QStringLiteral("drop table if exists [%1]").arg(kTablaNueva));
    bd.ejecutar(QStringLiteral("create table [%1] %2").arg(kTablaNueva, definicion.mid(inicioColumnas(definicion))));
    bd.ejecutar(QStringLiteral("insert into [%1] (%2) select %2 from [%3]").arg(kTablaNueva, lista, tabla));
    bd.ejecutar(QStringLiteral("drop table [%1]").arg(tabla));
    bd.ejecutar(QStringLiteral("alter table [%1] rename to [%2]").arg(kTablaNueva, tabla));
    for (const QString &sql : indices)
        bd.ejecutar(sql);
    for (const QString &sql : unicas)
        bd.ejecutar(sql);
    if (!secuencia.isNull()) {
        // A number once given is never given again, even when its row is gone.
        if (bd.ejecutar(QStringLiteral("update sqlite_sequence set seq = max(seq, ?) where name = ?"),
                        {secuencia, tabla})
            == 0)
            bd.ejecutar(QStringLiteral("insert into sqlite_sequence (name, seq) values (?, ?)"), {tabla, secuencia});
    }
}

// One table: its catalog rows without a status, then its rules. Answers whether
// it was rebuilt. `campo` names the column being worked on, for a refusal.
bool aplicarEnTabla(const BaseDatos &bd, const QString &tabla, QString &campo)
{
    const QString nombre = tabla.toLower();
    if (catalogos().contains(nombre)) {
        // Lands by itself: a rule of the table refused below leaves no stored
        // catalog row without a status all the same.
        campo = QStringLiteral("status");
        bd.ejecutar(QStringLiteral("update [%1] set status = 'ALTA' where status is null or status = ''").arg(tabla));
    }
    campo.clear();
    UnidadDeTrabajo t(bd);
    TablaEsquema definida{nombre, columnasDeTabla(bd, tabla)};
    Esquema unaTabla;
    unaTabla.tablas << definida;
    const QString definicion = unaTabla.sentencias(TipoBase::Access).constFirst();
    const QString actual = bd.escalar(QStringLiteral("select sql from sqlite_master where type = 'table' and name = ?"),
                                      {tabla})
                               .toString();
    if (columnasComparables(definicion) == columnasComparables(actual)) {
        t.confirmar();
        return false;
    }
    for (const ColumnaEsquema &c : std::as_const(definida.columnas)) {
        campo = c.nombre;
        comprobarFilas(bd, tabla, c, ReglasIntegridad(nombre, c));
    }
    campo.clear();
    reconstruir(bd, tabla, definicion, definida.columnas);
    t.confirmar();
    return true;
}

} // namespace

QStringList AplicarReglasIntegridad(const BaseDatos &bd)
{
    QStringList reconstruidas;
    const QStringList tablas = bd.tablas();
    for (const QString &tabla : tablas) {
        QString campo;
        try {
            if (aplicarEnTabla(bd, tabla, campo))
                reconstruidas << tabla;
        } catch (const ErrorReglasIntegridad &) {
            throw;
        } catch (const ErrorVeltrano &e) {
            throw ErrorReglasIntegridad(e.descripcion(), tabla, campo);
        }
    }
    return reconstruidas;
}

QStringList NombresCopiasCompactadas(const QString &carpetaBak, const QString &nombreBase)
{
    QStringList r;
    for (int i = 1; i <= 3; ++i)
        r << QStringLiteral("%1/%2.bk%3").arg(carpetaBak, nombreBase).arg(i);
    return r;
}

namespace {

// The run under the file's exclusive lock. A refusal of the integrity pass is
// kept in `fallo`: the caller shows it once the lock is gone.
void compactarTomada(const Conexion &conexion, const QString &carpetaBak, std::optional<ErrorReglasIntegridad> &fallo)
{
    std::optional<BaseTomada> tomada;
    try {
        tomada.emplace(conexion.RutaBase);
    } catch (const BaseOcupada &) {
        throw CompactacionRechazada(
            QStringLiteral("No se puede compactar la base de datos porque está en uso en otro equipo o en otra "
                           "ventana. Cierre el programa en los demás equipos y las ventanas abiertas, y vuelva a "
                           "intentarlo."));
    } catch (const ErrorVeltrano &e) {
        // A file that does not open: the integrity pass reports it, and there
        // is nothing to copy or compact.
        fallo.emplace(e.descripcion(), QString(), QString());
        return;
    }
    try {
        AplicarReglasIntegridad(tomada->bd());
    } catch (const ErrorReglasIntegridad &e) {
        fallo = e;
    }
    if (!QFileInfo(carpetaBak).isDir() || !QFileInfo(conexion.RutaBase).isFile())
        return;
    BorrarCopiasParciales(carpetaBak, conexion.NombreBase);

    // The three copies are made beside their names and take their places only
    // when all three are complete: the previous three stay until then.
    const QStringList copias = NombresCopiasCompactadas(carpetaBak, conexion.NombreBase);
    QStringList parciales;
    try {
        for (const QString &copia : copias) {
            parciales << NombreTemporalJunto(copia);
            tomada->compactarEn(parciales.constLast());
        }
        for (int i = 0; i < copias.size(); ++i)
            ReemplazarArchivo(parciales.at(i), copias.at(i));
    } catch (...) {
        for (const QString &p : std::as_const(parciales))
            QFile::remove(p);
        throw;
    }
    tomada->reponerDesde(copias.constFirst());
}

} // namespace

void CompactarBaseArchivo(const Conexion &conexion, const QString &carpetaBak,
                          const std::function<void(const ErrorReglasIntegridad &)> &alFallarReglas)
{
    if (conexion.SqlServer || !conexion.Access)
        throw CompactacionRechazada(QStringLiteral("La compactación se aplica sólo a una base de datos de archivo "
                                                   "(Access); la base de datos del servidor no se compacta desde "
                                                   "aquí."));
    std::optional<ErrorReglasIntegridad> fallo;
    try {
        compactarTomada(conexion, carpetaBak, fallo);
    } catch (...) {
        if (fallo)
            alFallarReglas(*fallo);
        throw;
    }
    if (fallo)
        alFallarReglas(*fallo);
}
