/*
 * Reads all that one print needs of a stored format inside one unit of work: the format row, its
 * sections, the workstation's printer row and its design objects, each row kept as column names
 * and values. It then runs the designer's reader, LeerFormato, on the same key and keeps only the
 * objects that reader accepted. A key without a format row comes back early with `reporte` empty.
 */
#include "lecturaformatodocumento.h"

#include "printing/formatos/lecturaformato.h"
#include "printing/formatos/reglasformato.h"

#include "platform/error.h"

#include <QLocale>
#include <QSet>

// The rows of one statement share a single list of names. The names must arrive in lower case,
// since the lookups lower only the name asked for.
FilaGuardada::FilaGuardada(std::shared_ptr<const QStringList> columnas, QVariantList valores)
    : m_columnas(std::move(columnas))
    , m_valores(std::move(valores))
{}

// Tells a missing column from an empty one, which valor() alone does not.
bool FilaGuardada::tiene(const QString &columna) const
{
    return m_columnas && m_columnas->contains(columna.toLower());
}

QVariant FilaGuardada::valor(const QString &columna) const
{
    if (!m_columnas)
        return QVariant();
    const qsizetype i = m_columnas->indexOf(columna.toLower());
    return i < 0 ? QVariant() : m_valores.value(i);
}

namespace {

// Every row of the statement, at most `maximo` (and one more, to tell that
// there were more).
QList<FilaGuardada> leerFilasGuardadas(const BaseDatos &bd, const QString &sql, const QVariantList &valores, int maximo)
{
    Consulta c(bd, sql, Preparacion::PorConexion);
    c.enlazar(valores);
    c.ejecutar();
    auto columnas = std::make_shared<QStringList>();
    for (int i = 0; i < c.columnas(); ++i)
        *columnas << c.campo(i).nombre.toLower();
    QList<FilaGuardada> filas;
    // The size is tested before the next row is fetched: with a maximum of 7, at most 8 rows are
    // read.
    while (filas.size() <= maximo && c.siguiente())
        filas.append(FilaGuardada(columnas, c.filaActual(int(columnas->size()))));
    return filas;
}

} // namespace

LecturaFormatoDocumento LeerFormatoDocumento(const BaseDatos &bd, const QString &clave, const QString &equipo)
{
    LecturaFormatoDocumento r;
    r.clave = clave;
    // Asked before the unit of work begins. Inside a caller's transaction the isolation level is
    // left as it is.
    const bool propia = !bd.enTransaccion();
    UnidadDeTrabajo t(bd);
    // One snapshot for the four reads: a format saved meanwhile is read
    // whole, before or after its save.
    if (propia && bd.esServidor())
        bd.ejecutar(QStringLiteral("set transaction isolation level repeatable read, read only"));
    BloquearFormato(bd, clave, true);

    const QList<FilaGuardada> reportes = leerFilasGuardadas(
        bd, QStringLiteral("select * from reporte where reporte = ? limit 1"), {clave}, 1);
    if (reportes.isEmpty()) {
        t.confirmar();
        return r;
    }
    r.reporte = reportes.first();
    // From here on the key is the one stored in the row, and the other tables are searched with
    // it.
    r.clave = r.reporte->valor(QStringLiteral("reporte")).toString();
    if (r.reporte->valor(QStringLiteral("sentencia")).toString().size() > kCaracteresSentencia)
        throw ErrorVeltrano(QStringLiteral("El formato %1 tiene una sentencia de más de %2 caracteres")
                                .arg(r.clave, QLocale(QLocale::English).toString(kCaracteresSentencia)));

    r.secciones = leerFilasGuardadas(bd, QStringLiteral("select * from [reporte secciones] where reporte = ?"),
                                     {r.clave}, 7);
    const QList<FilaGuardada> impresoras = leerFilasGuardadas(
        bd, QStringLiteral("select * from impresoras where reporte = ? and equipo = ? limit 1"), {r.clave, equipo}, 1);
    if (!impresoras.isEmpty())
        r.impresora = impresoras.first();
    r.objetos = leerFilasGuardadas(bd, QStringLiteral("select * from [reporte controles] where reporte = ?"), {r.clave},
                                   kControlesMaximos);
    // The read stops one row past the maximum, so a longer list is refused here instead of being
    // printed in part.
    if (r.objetos.size() > kControlesMaximos)
        throw ErrorVeltrano(QStringLiteral("El formato %1 tiene más de %2 controles")
                                .arg(r.clave, QLocale(QLocale::English).toString(kControlesMaximos)));

    // What the designer would open of it, in the same snapshot: a stored row
    // prints only when the designer shows it, so what the user sees there is
    // what prints.
    const LecturaFormato disenador = LeerFormato(bd, r.clave, equipo, {});
    r.rechazadoEntero = disenador.rechazadoEntero;
    r.rechazos = disenador.rechazos;
    r.objetosRechazados = disenador.rechazosObjetos;
    // For a format refused whole the objects stay unfiltered; CargarFormato answers with a refusal
    // before handing them on.
    if (!r.rechazadoEntero) {
        QSet<QString> tomados;
        QList<FilaGuardada> leidos;
        for (FilaGuardada &f : r.objetos) {
            const QVariant seccion = f.valor(QStringLiteral("seccion"));
            const QString control = f.valor(QStringLiteral("control")).toString();
            if (!ObjetoLeido(disenador, seccion, control))
                continue;
            // Section 2 and control "E16" make "2 E16". Of several rows with the same pair, the
            // first one read stays.
            const QString objeto = QString::number(seccion.toInt()) + QLatin1Char(' ') + control;
            if (tomados.contains(objeto))
                continue;
            tomados.insert(objeto);
            // The row is moved out of r.objetos, whose list is replaced after the loop.
            leidos.append(std::move(f));
        }
        r.objetos = std::move(leidos);
    }
    t.confirmar();
    return r;
}
