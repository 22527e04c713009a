/*
 * Converts the stored texts of a list definition into rows, marks and levels that can be edited,
 * converts those back into text, and writes the result to the `tablas` rows of the chosen users.
 * ColumnasDeSentencia gives default rows for a query; ConservarAjustes or AplicarCadenaColumnas
 * can then lay earlier settings over them, and CadenaColumnas writes them out as lines. Rights,
 * passwords and sort order each have a reader and a writer that must agree on separators and
 * positions. No function here keeps state between calls: the caller holds the rows and passes a
 * filled DisenoGuardado to GuardarDiseno.
 */
#include "disenolista.h"

#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "lists/definiciones/definiciones.h"
#include "platform/db/basedatos.h"
#include "platform/db/lecturausuario.h"
#include "platform/error.h"
#include "platform/redondeo.h"
#include "platform/secretos/secretos.h"

#include <QHash>

#include <cmath>
#include <limits>

namespace {

const QChar kFinLineaDiseno(13);
const QChar kSeparadorDiseno(QLatin1Char('|'));

// The result is 1 or 2, so a row loaded from text keeps its check boxes: a stored 0 becomes 2 and
// not kSinCasilla, which would make conCasillas() false.
int casillaDeTexto(const QString &texto)
{
    const double v = ValorNumerico(texto);
    return v == kCasillaMarcada || v == kCasillaDesmarcada ? int(v) : kCasillaDesmarcada;
}

// The stored form of a password item: a stored hash stays as it is; a
// password typed here, or a clear one from an older writer, becomes the hash
// of its capitals (one hash per distinct password of the save: hashing is
// slow on purpose).
QString contrasenaGuardada(const ContrasenaDiseno &c, QHash<QString, QString> &hechas)
{
    // No password stays empty and is not hashed, because an empty item is how the stored text says
    // there is none.
    if (c.Valor.isEmpty())
        return QString();
    // The typed mark is tested first, so a typed text that happens to look like a hash is still
    // hashed as a password.
    if (!c.Tecleada && EsHashContrasena(c.Valor))
        return c.Valor;
    const QString mayusculas = c.Valor.toUpper();
    // The key is the capitals, so "abc" and "ABC" in two rows cost one hash and share it.
    auto it = hechas.constFind(mayusculas);
    if (it == hechas.constEnd())
        it = hechas.insert(mayusculas, HashContrasena(mayusculas));
    return *it;
}

// Gathers the columns to write once, then uses the same two lists for either an update or an
// insert. It confirms nothing itself; GuardarDiseno owns the unit of work around it.
void escribirDiseno(const BaseDatos &bd, const QString &tabla, const QString &usuario, const DisenoGuardado &d)
{
    QStringList columnas;
    QVariantList valores;
    // Names and values grow together, so index i means the same column in both; the placeholders
    // of the update and the loop of the insert rely on that.
    const auto poner = [&](const QString &columna, const QVariant &valor) {
        columnas << columna;
        valores << valor;
    };
    if (d.AplicarSql) {
        poner(QStringLiteral("sentencia"), d.Sentencia);
        poner(QStringLiteral("busqueda"), d.Sentencia);
        poner(QStringLiteral("cadena"), d.Cadena);
    }
    if (d.AplicarPermisos)
        poner(QStringLiteral("permisos"), d.Permisos);
    if (d.AplicarSeguridad)
        poner(QStringLiteral("seguridad"), d.Seguridad);
    if (d.AplicarOrdenar)
        poner(QStringLiteral("ordenar"), d.Ordenar);
    // These four are written whatever the switches say, so the update has at least one assignment
    // even with all switches off.
    poner(QStringLiteral("extender"), d.Extender);
    poner(QStringLiteral("renglon"), d.Renglon);
    poner(QStringLiteral("altura"), d.Altura);
    poner(QStringLiteral("posicion"), 1);

    Consulta c(bd, QStringLiteral("select usuario from tablas where tabla = ? and usuario = ? ") + bd.bloqueoDeFilas());
    if (c.primeraFila({tabla, usuario})) {
        QStringList asignaciones;
        for (const QString &columna : std::as_const(columnas))
            asignaciones << columna + QStringLiteral(" = ?");
        // The values must follow the order of the question marks: first the assignments, then the
        // list and user of the where clause.
        bd.ejecutar(QStringLiteral("update tablas set ") + asignaciones.join(QStringLiteral(", "))
                        + QStringLiteral(" where tabla = ? and usuario = ?"),
                    valores + QVariantList{tabla, usuario});
        return;
    }
    Registro r(bd, QStringLiteral("tablas"));
    // Runs before the values are set, so it cannot overwrite them. In a new row, a column whose
    // switch is off keeps what this call leaves there.
    InicializarRegistro(r);
    r.fijar(QStringLiteral("tabla"), tabla);
    r.fijar(QStringLiteral("usuario"), usuario);
    for (int i = 0; i < columnas.size(); ++i)
        r.fijar(columnas.at(i), valores.at(i));
    r.insertar();
}

} // namespace

QString SqlSinOrden(const QString &sql)
{
    QString texto = QuitarBlancos(sql);
    const qsizetype orden = texto.toLower().indexOf(QLatin1String(" order by"));
    // With no order clause the index is -1, and truncate takes a negative position as 0, which
    // would empty the query.
    if (orden >= 0)
        texto.truncate(orden);
    return QuitarBlancos(texto);
}

QList<ColumnaDiseno> ColumnasDeSentencia(const BaseDatos &bd, const QString &sql)
{
    // The query runs as its administrator wrote it: that is what the
    // designer is for. It may only read, and only as one statement, and it
    // runs where it can do nothing else.
    bd.comprobarLectura(sql);
    // Declared before the query that uses its connection, so it is destroyed after it.
    const UsoDeLectura lectura(bd);
    // Only the field descriptions are wanted, so the query becomes a derived table cut to one row,
    // and that row is not read.
    Consulta c(lectura.bd(), QStringLiteral("select * from (") + sql + QStringLiteral(") as t limit 1"));
    c.ejecutar();
    QList<ColumnaDiseno> columnas;
    for (int i = 0; i < c.columnas(); ++i) {
        const CampoBase campo = c.campo(i);
        const FormatoColumna f = FormatoPredeterminado(campo.tipo, campo.tamano);
        // The inner braces fill the inherited items 2 to 8 in order; the hidden mark and the
        // filter start empty.
        columnas << ColumnaDiseno{{QString::number(campo.tipo), QString::number(f.AlineacionTitulo),
                                   QString::number(f.Alineacion), QString::number(f.Ancho), f.Formato, QString(),
                                   QString()},
                                  campo.nombre};
    }
    return columnas;
}

// The type is left as the new query gives it, since the field may have changed type under the same
// name. Names are compared with their letter case, and the first earlier row that matches wins.
void ConservarAjustes(QList<ColumnaDiseno> &columnas, const QList<ColumnaDiseno> &anteriores)
{
    for (ColumnaDiseno &c : columnas) {
        for (const ColumnaDiseno &a : anteriores) {
            if (a.Campo != c.Campo)
                continue;
            c.AlineacionTitulo = a.AlineacionTitulo;
            c.Alineacion = a.Alineacion;
            c.Ancho = a.Ancho;
            c.Formato = a.Formato;
            c.Oculta = a.Oculta;
            c.Filtro = a.Filtro;
            break;
        }
    }
}

QString FaltaRequerida(const QList<ColumnaDiseno> &columnas, const QString &requerido1, const QString &requerido2)
{
    // `nombre` must arrive in lower case, as only the field's name is lowered here. A field with
    // the right name but another type does not end the search, so a later one of the same name can
    // still satisfy it.
    const auto presente = [&](const QString &nombre, std::initializer_list<int> tipos) {
        for (const ColumnaDiseno &c : columnas) {
            if (c.Campo.toLower() != nombre)
                continue;
            const double tipo = ValorNumerico(c.Tipo);
            for (const int t : tipos)
                if (tipo == t)
                    return true;
        }
        return false;
    };
    const QString r1 = requerido1.toLower();
    const QString r2 = requerido2.toLower();
    if (!r1.isEmpty() && !presente(r1, {202}))
        return QStringLiteral("Se require la columna de ") + r1 + QStringLiteral(" con el tipo de datos 202");
    if (!r2.isEmpty() && !presente(r2, {2, 3}))
        return QStringLiteral("Se require la columna de ") + r2 + QStringLiteral(" con el tipo de datos 2");
    return QString();
}

void AplicarCadenaColumnas(QList<ColumnaDiseno> &columnas, const QString &cadena)
{
    for (ColumnaDiseno &c : columnas) {
        // The cast assigns only the inherited part, so the row keeps its own Campo. Unlike
        // ConservarAjustes, this also takes the stored type. A field without a line keeps its
        // current settings.
        if (const std::optional<ColumnaCadena> linea = BuscarColumnaCadena(c.Campo, cadena))
            static_cast<ColumnaCadena &>(c) = *linea;
    }
}

// Each of the eight items is followed by a separator, the last included. A field "a" of type 202
// with alignments 0 and 1, width 900 and no format or hidden mark gives "a|202|0|1|900||||" and
// character 13.
QString CadenaColumnas(const QList<ColumnaDiseno> &columnas)
{
    QString cadena;
    for (const ColumnaDiseno &c : columnas) {
        for (const QString *item :
             {&c.Campo, &c.Tipo, &c.AlineacionTitulo, &c.Alineacion, &c.Ancho, &c.Formato, &c.Oculta})
            cadena += *item + kSeparadorDiseno;
        // The filter is the filter dialog's: a new layout starts unfiltered.
        cadena += kSeparadorDiseno;
        cadena += kFinLineaDiseno;
    }
    return cadena;
}

QList<bool> MarcasDePermisos(const QString &permisos, int botones)
{
    QList<bool> marcas(botones, false);
    // Bounded by both lengths: a text shorter than the toolbar leaves the remaining buttons
    // unmarked. "011" for two buttons gives marked, unmarked.
    for (int p = 0; p < botones && p < permisos.size(); ++p)
        marcas[p] = permisos.at(p) == QLatin1Char('0');
    return marcas;
}

QString CadenaPermisos(const QList<bool> &marcados)
{
    QString permisos;
    for (const bool m : marcados)
        permisos += m ? QLatin1Char('0') : QLatin1Char('1');
    return permisos;
}

// Reads character by character and fills a row when its line's character 13 arrives. Rows the text
// does not reach keep their password and flags, but lose the typed mark.
void CargarSeguridad(QList<OperacionSeguridad> &filas, const QString &seguridad)
{
    for (OperacionSeguridad &f : filas) {
        f.Usuario.Tecleada = false;
        f.Gerente.Tecleada = false;
    }
    QStringList items;
    QString item;
    int linea = 0;
    for (const QChar ch : seguridad) {
        if (ch != kSeparadorDiseno && ch != kFinLineaDiseno) {
            item += ch;
            continue;
        }
        // Tested before adding, so the fifth item is the one that throws; a separator after the
        // fourth item is enough to cause it. Rows of earlier lines have already been changed by
        // then.
        if (items.size() == 4)
            throw ErrorVeltrano(
                QStringLiteral("Subíndice fuera del intervalo (línea %1 de la seguridad de la lista)").arg(linea + 1),
                9);
        items << item;
        item.clear();
        if (ch != kFinLineaDiseno)
            continue;
        // A short line is filled up with empty items, so the reads of positions 0 to 3 below stay
        // in range.
        while (items.size() < 4)
            items << QString();
        // A line for a row without check boxes is skipped but still counted below, which keeps
        // lines and rows in step with CadenaSeguridad, where every row writes a line.
        if (linea < filas.size() && filas.at(linea).conCasillas()) {
            OperacionSeguridad &f = filas[linea];
            f.Usuario = ContrasenaDiseno{items.at(0), false};
            f.SolicitarUsuario = casillaDeTexto(items.at(1));
            f.Gerente = ContrasenaDiseno{items.at(2), false};
            f.SolicitarGerente = casillaDeTexto(items.at(3));
        }
        items.clear();
        ++linea;
    }
}

// A row with no passwords and flags 1 and 2 gives "|1||2" and character 13: three separators and
// none at the end, as CargarSeguridad needs. One table of hashes serves all the rows.
QString CadenaSeguridad(const QList<OperacionSeguridad> &filas)
{
    QHash<QString, QString> hechas;
    QString seguridad;
    for (const OperacionSeguridad &f : filas) {
        seguridad += contrasenaGuardada(f.Usuario, hechas) + kSeparadorDiseno + QString::number(f.SolicitarUsuario)
                     + kSeparadorDiseno + contrasenaGuardada(f.Gerente, hechas) + kSeparadorDiseno
                     + QString::number(f.SolicitarGerente) + kFinLineaDiseno;
    }
    return seguridad;
}

QString ContrasenaMostrada(const ContrasenaDiseno &contrasena, bool mostrar)
{
    if (contrasena.Valor.isEmpty())
        return QString();
    return mostrar && contrasena.Tecleada ? contrasena.Valor : kMascaraContrasena;
}

OrdenDiseno LeerOrden(const QString &ordenar)
{
    OrdenDiseno orden;
    QString texto = ordenar;
    texto.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    // The added comma ends the last key like the others. "[fecha] desc,[numero] asc" becomes
    // "fecha desc,numero asc,": two levels are filled, then the text is empty and the loop stops
    // at the third. Keys beyond the third are not read.
    texto = QuitarBlancos(texto).toLower() + QLatin1Char(',');
    for (NivelOrden &nivel : orden) {
        const qsizetype coma = texto.indexOf(QLatin1Char(','));
        if (coma < 0)
            break;
        const QString clave = QuitarBlancos(texto.left(coma));
        texto = QuitarBlancos(texto.mid(coma + 1));
        const qsizetype blanco = clave.indexOf(QLatin1Char(' '));
        // The key is already consumed, so this level stays empty while the next key goes to the
        // next level.
        if (blanco < 0)
            continue;
        nivel.Campo = clave.left(blanco);
        nivel.Descendente = QuitarBlancos(clave.mid(blanco + 1)) == QLatin1String("desc");
    }
    return orden;
}

QString CadenaOrdenar(const OrdenDiseno &orden, const QStringList &campos)
{
    QStringList claves;
    for (const NivelOrden &nivel : orden) {
        // Stops at the first gap instead of skipping it: with level 2 empty, level 3 is not
        // written even if it names a field.
        if (nivel.Campo.isEmpty() || !campos.contains(nivel.Campo, Qt::CaseInsensitive))
            break;
        claves << QLatin1Char('[') + nivel.Campo + QLatin1Char(']')
                      + (nivel.Descendente ? QStringLiteral(" desc") : QStringLiteral(" asc"));
    }
    return claves.join(QLatin1Char(','));
}

int AlturaRenglon(const QString &texto)
{
    bool ok = false;
    const double valor = QuitarBlancos(texto).toDouble(&ok);
    if (!ok || !std::isfinite(valor))
        throw ErrorVeltrano(QStringLiteral("No coinciden los tipos: ") + texto, 13);
    // Rounded before the range test, so 32767.4 is accepted as 32767, while 2.5 gives 2 and 3.5
    // gives 4.
    const double entero = Round(valor, 0);
    // What the list reads back: a whole number from 0 to 32767.
    if (entero < 0 || entero > kMaximoDefinicion)
        throw ErrorVeltrano(QStringLiteral("La altura del renglón debe ser un número entero de 0 a %1: %2")
                                .arg(kMaximoDefinicion)
                                .arg(texto),
                            6);
    return int(entero);
}

void ComprobarNumerosDiseno(const DisenoGuardado &d)
{
    const auto comprobar = [](int valor, const QString &que) {
        if (valor < 0 || valor > kMaximoDefinicion)
            throw ErrorVeltrano(
                QStringLiteral("%1 debe ser un número entero de 0 a %2: %3").arg(que).arg(kMaximoDefinicion).arg(valor),
                6);
    };
    comprobar(d.Altura, QStringLiteral("La altura del renglón"));
    comprobar(d.Extender, QStringLiteral("Extender la última columna"));
    comprobar(d.Renglon, QStringLiteral("Seleccionar por renglón"));
    // Without the query the column text is not written either, so its numbers do not matter.
    if (!d.AplicarSql)
        return;
    // The numbers of each column's line: alignments and width.
    for (const QString &linea : d.Cadena.split(kFinLineaDiseno, Qt::SkipEmptyParts)) {
        const QStringList items = linea.split(kSeparadorDiseno);
        const QString campo = items.value(0);
        // The positions count from 0 in the order CadenaColumnas writes: field, type, title
        // alignment, alignment, width. A change to that order must be made here too.
        const std::pair<int, QString> numeros[] = {
            {2, QStringLiteral("La alineación del título de la columna %1").arg(campo)},
            {3, QStringLiteral("La alineación de la columna %1").arg(campo)},
            {4, QStringLiteral("El ancho de la columna %1").arg(campo)}};
        for (const auto &[item, que] : numeros) {
            // Read as the list reads them.
            const double valor = ValorNumerico(items.value(item));
            if (valor < 0 || valor > kMaximoDefinicion)
                throw ErrorVeltrano(QStringLiteral("%1 debe ser un número entero de 0 a %2: %3")
                                        .arg(que)
                                        .arg(kMaximoDefinicion)
                                        .arg(items.value(item)),
                                    6);
        }
    }
}

QStringList UsuariosDestino(const QString &elegido, const QList<EntradaUsuario> &lista)
{
    // The default user is saved alone, even when other entries are selected.
    if (elegido == kUsuarioPredeterminado)
        return {kUsuarioPredeterminado};
    QStringList usuarios;
    // A chosen user who is not in the list is not added; if nothing is selected either, the result
    // is empty and GuardarDiseno writes no row.
    for (const EntradaUsuario &e : lista)
        if ((e.Seleccionado || e.Usuario == elegido) && !usuarios.contains(e.Usuario))
            usuarios << e.Usuario;
    return usuarios;
}

void GuardarDiseno(const BaseDatos &bd, const QString &tabla, const QStringList &usuarios, const DisenoGuardado &d)
{
    // Checked before the unit of work opens, so a refused number touches no row.
    ComprobarNumerosDiseno(d);
    UnidadDeTrabajo t(bd);
    for (const QString &usuario : usuarios)
        escribirDiseno(bd, tabla, usuario, d);
    // Reached only when every user's row has been written; an exception in the loop leaves without
    // confirming.
    t.confirmar();
}

QStringList UsuariosDisenador(const BaseDatos &bd)
{
    QStringList usuarios{kUsuarioPredeterminado};
    Consulta c(bd, QStringLiteral("select usuario from usuarios order by usuario"));
    c.ejecutar();
    while (c.siguiente()) {
        const QString usuario = TextoDeValor(c.valor(0));
        // Already placed first, so it is skipped here to appear once.
        if (usuario != kUsuarioPredeterminado)
            usuarios << usuario;
    }
    return usuarios;
}

std::optional<QString> ContrasenaAlmacenada(const BaseDatos &bd, const QString &usuario)
{
    Consulta c(bd, QStringLiteral("select [contraseña] from usuarios where usuario = ?"));
    if (!c.primeraFila({usuario}))
        return std::nullopt;
    return TextoDeValor(c.valor(0));
}
