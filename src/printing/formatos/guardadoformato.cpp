/*
 * Turns a format held as text cells into database rows, and deletes such rows again. A save checks
 * the key and the report values, locks the key, removes the old section and object rows, writes
 * the objects and counts them, and from the counts picks the layout number for the report row. The
 * check and the writing read number cells through the same small converters, so what is judged is
 * what is stored. Both public operations that change data work inside a UnidadDeTrabajo and take
 * effect when it is confirmed.
 */
#include "guardadoformato.h"

#include "reglasformato.h"
#include "tiposformato.h"

#include "common/texto/texto.h"
#include "platform/error.h"

#include <algorithm>
#include <cmath>

namespace {

// The capacity of each section in the layouts 1 to 4; layout 5 holds 50.
constexpr int kCapacidades[4][kSeccionesFormato] = {
    {5, 5, 15, 10, 10, 10, 5},
    {10, 10, 20, 15, 15, 10, 10},
    {15, 15, 25, 20, 20, 15, 15},
    {20, 20, 30, 30, 30, 20, 20},
};

// A number cell: the tolerant parser's reading, where a negative value is
// stored as 0 (prefixing "0" would hide the minus and store -35 as 35).
double celdaNumero(const QString &celda)
{
    // With 0.0 as the first argument, a reading that is not a number also gives 0, because the
    // comparison with it is false.
    return std::max(0.0, ValorNumerico(celda));
}

// A number cell for a whole-number column, to the nearest whole number.
QVariant celdaEntera(const QString &celda)
{
    // Under the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives
    // 4.
    const double v = std::nearbyint(celdaNumero(celda));
    // Below 9e15 a double holds whole numbers exactly and fits a qlonglong. A larger value stays a
    // double, since converting it could overflow.
    return v < 9e15 ? QVariant(qlonglong(v)) : QVariant(v);
}

// The match is exact: "No", an empty cell or another spelling such as "SI" gives 0.
int celdaMarca(const QString &celda)
{
    return celda == QLatin1String("Si") ? 1 : 0;
}

// The statement that adds an object row, every column named: the columns a
// kind does not write take a new row's values.
QString insercionControl()
{
    // The column order is a contract with escribirObjetos, which binds its values by position:
    // section, number, key, control name, then the properties in the order of PropiedadesObjeto().
    QStringList columnas{QStringLiteral("seccion"), QStringLiteral("numero"), QStringLiteral("reporte"),
                         QStringLiteral("control")};
    for (const PropiedadObjeto &p : PropiedadesObjeto()) {
        columnas << p.columna.toLower();
        // The text column directly follows its number column. conTexto() must hold for just the
        // forms that escribirObjetos binds twice, Lista and SiNo, or the later values shift to
        // wrong columns.
        if (p.conTexto())
            columnas << p.columnaTexto().toLower();
    }
    QStringList nombres, marcas;
    for (const QString &c : columnas) {
        nombres << QLatin1Char('[') + c + QLatin1Char(']');
        marcas << QStringLiteral("?");
    }
    return QStringLiteral("insert into [reporte controles] (%1) values (%2)")
        .arg(nombres.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
}

// Writes the objects in use of one kind and records in `conteo` how many went into each section.
// The rows are plain inserts, so the key's old rows must be gone before the call.
void escribirObjetos(const BaseDatos &bd, const DocumentoFormato &d, const QString &clave, TipoObjeto tipo,
                     ConteoObjetos &conteo)
{
    // The text is the same for every kind, so it is built once.
    static const QString sql = insercionControl();
    const ClaseObjeto &clase = Clase(tipo);
    const std::size_t k = std::size_t(IndiceTipo(tipo));
    for (int s = 0; s < kSeccionesFormato; ++s) {
        // A section skipped here keeps its count from the caller, which starts at 0.
        if (!TipoEnSeccion(tipo, s))
            continue;
        int n = 0;
        for (int r = 1; r <= kObjetosPorSeccion; ++r) {
            const FilaFormato &f = d.objeto(tipo, s, r);
            if (!f.enUso())
                continue;
            // `r` is the record's place and `n` the stored number, which closes gaps: records 2
            // and 5 in use are stored as 1 and 2. The control name is built from `n` too, so the
            // two agree.
            ++n;
            Consulta c(bd, sql, Preparacion::PorConexion);
            c << s << n << clave << QString(clase.palabra + QString::number(n));
            for (const PropiedadObjeto &p : PropiedadesObjeto()) {
                // Column 0 means the kind lacks this property. A value is still bound for it,
                // because the statement names every column.
                const int col = p.columnaPorTipo[k];
                const QString celda = col ? f[col] : QString();
                switch (p.forma) {
                case FormaPropiedad::Posicion: {
                    // For a line, 15 becomes 0 and 16 stays 16; for other kinds both stay as they
                    // are.
                    QVariant v = celdaEntera(celda);
                    // A line keeps a size or place of more than 15 twips; below
                    // that it lies on its section's edge or is flat.
                    if (tipo == TipoObjeto::Linea && v.toDouble() <= 15)
                        v = 0;
                    c << v;
                    break;
                }
                case FormaPropiedad::Color:
                    c << (col ? celdaEntera(celda) : QVariant(0));
                    break;
                case FormaPropiedad::TamanoFuente:
                    // The size is not rounded, so 8.25 keeps its fraction. A kind without a font
                    // size stores null, not 0.
                    c << (col ? QVariant(celdaNumero(celda)) : QVariant());
                    break;
                case FormaPropiedad::Lista:
                    // A choice is stored twice: the number the parser reads from its text, then
                    // the text itself.
                    c << celdaEntera(celda) << celda;
                    break;
                case FormaPropiedad::SiNo:
                    c << celdaMarca(celda) << celda;
                    break;
                case FormaPropiedad::Texto:
                case FormaPropiedad::Fuente:
                case FormaPropiedad::Imagen:
                    c << celda;
                    break;
                }
            }
            c.ejecutar();
        }
        conteo[k][std::size_t(s)] = n;
    }
}

void escribirImpresora(const BaseDatos &bd, const QString &clave, const QString &equipo, const FilaFormato &r)
{
    using namespace ColumnaReporte;
    // The key and the workstation come last so that one list fits both statements: they are the
    // update's condition and the insert's last two columns.
    const QVariantList valores{r[Impresora], r[VistaPreliminar], r[VistaImpresoras], clave, equipo};
    // An update that touches no row means this workstation has no printer row for the format yet,
    // so one is added.
    if (bd.ejecutar(QStringLiteral("update impresoras set impresora = ?, vistapreliminar = ?, vistaimpresoras = ? "
                                   "where reporte = ? and equipo = ?"),
                    valores)
        == 0)
        bd.ejecutar(QStringLiteral("insert into impresoras (impresora, vistapreliminar, vistaimpresoras, reporte, "
                                   "equipo) values (?, ?, ?, ?, ?)"),
                    valores);
}

void escribirReporte(const BaseDatos &bd, const QString &clave, const FilaFormato &r, int numeroReporte,
                     const QString &equipo)
{
    using namespace ColumnaReporte;
    escribirImpresora(bd, clave, equipo, r);
    // The key decides the kind and the series, as the reader takes them.
    const QVariantList valores{numeroReporte,
                               celdaEntera(r[BottomMargin]),
                               celdaEntera(r[LeftMargin]),
                               celdaEntera(r[RightMargin]),
                               celdaEntera(r[TopMargin]),
                               celdaEntera(r[ReportWidth]),
                               celdaEntera(r[Orientation]),
                               r[Sql],
                               PalabraDeClave(clave),
                               SerieDeClave(clave),
                               celdaEntera(r[Renglones]),
                               r[Orientation],
                               clave};
    // As with the printer row, the list serves the update and the insert alike. Its order must
    // match both column lists, with the key last.
    if (bd.ejecutar(QStringLiteral("update reporte set reportnumber = ?, bottommargin = ?, leftmargin = ?, "
                                   "rightmargin = ?, topmargin = ?, reportwidth = ?, orientation = ?, sentencia = ?, "
                                   "documento = ?, serie = ?, renglones = ?, sorientation = ? where reporte = ?"),
                    valores)
        == 0)
        bd.ejecutar(QStringLiteral("insert into reporte (reportnumber, bottommargin, leftmargin, rightmargin, "
                                   "topmargin, reportwidth, orientation, sentencia, documento, serie, renglones, "
                                   "sorientation, reporte) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    valores);
}

// Writes a row for each of the seven sections, even one of height 0. These are inserts only and
// count on GuardarFormato having deleted the old rows.
void escribirSecciones(const BaseDatos &bd, const DocumentoFormato &d, const QString &clave)
{
    using namespace ColumnaSeccion;
    for (int s = 0; s < kSeccionesFormato; ++s) {
        const FilaFormato &f = d.secciones[std::size_t(s)];
        Consulta c(bd,
                   QStringLiteral("insert into [reporte secciones] (seccion, reporte, height, forcepagebreak, "
                                  "keeptogether, visible, sforcepagebreak, skeeptogether, svisible) "
                                  "values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   Preparacion::PorConexion);
        // The page break is stored as number and text, the two flags as 1 or 0 and text. The
        // numbers come first and the three texts last, as the statement lists them.
        c << s << clave << celdaEntera(f[Height]) << celdaEntera(f[ForcePageBreak]) << celdaMarca(f[KeepTogether])
          << celdaMarca(f[Visible]) << f[ForcePageBreak] << f[KeepTogether] << f[Visible];
        c.ejecutar();
    }
}

// A save stores only what can be opened again.
void comprobarClave(const DocumentoFormato &d, const QString &clave)
{
    using namespace ColumnaReporte;
    const QString serie = SerieDeClave(clave);
    // A bare kind word such as "Facturas" is refused, and so is a series that LimpiarSerie would
    // alter, since it would not match its cleaned form later.
    if (!clave.contains(QLatin1Char('-')) || serie.isEmpty() || LimpiarSerie(serie) != serie)
        throw ErrorVeltrano(QStringLiteral("El reporte %1 no tiene una serie válida").arg(clave), 5);
    const FilaFormato &r = d.reporte;
    // The values pass through celdaEntera first, so the rule judges what would be stored: a margin
    // of -35 is judged as 0.
    const QString motivo = MotivoRechazoReporte(PalabraDeClave(clave), celdaEntera(r[ReportWidth]),
                                                {celdaEntera(r[BottomMargin]), celdaEntera(r[LeftMargin]),
                                                 celdaEntera(r[RightMargin]), celdaEntera(r[TopMargin])},
                                                r[Sql]);
    if (!motivo.isEmpty())
        throw ErrorVeltrano(motivo, 5);
}

} // namespace

// Capacity is counted per kind, not per section in total: 5 labels and 5 fields in section 0 still
// fit layout 1. With 12 labels there, layouts 1 and 2 (5 and 10) fail and layout 3 (15) is the
// answer.
int CalcularReportNumber(const ConteoObjetos &conteo)
{
    // The capacities never shrink from one layout to the next, so the first that fits is the
    // smallest.
    for (int diseno = 0; diseno < 4; ++diseno) {
        bool cabe = true;
        for (const ClaseObjeto &c : ClasesObjeto()) {
            for (int s = 0; s < kSeccionesFormato && cabe; ++s) {
                if (TipoEnSeccion(c.tipo, s)
                    && conteo[std::size_t(IndiceTipo(c.tipo))][std::size_t(s)] > kCapacidades[diseno][s])
                    cabe = false;
            }
        }
        if (cabe)
            return diseno + 1;
    }
    return 5;
}

void GuardarFormato(const BaseDatos &bd, const DocumentoFormato &documento, const QString &clave, const QString &equipo)
{
    // Checking before the unit of work opens means a refused format leaves its stored rows
    // untouched.
    comprobarClave(documento, clave);
    UnidadDeTrabajo t(bd);
    // The lock comes before the deletes, so the whole replacement runs under it.
    BloquearFormato(bd, clave);
    // Old rows are deleted, not updated, because objects are renumbered: going from 8 labels to 5
    // would otherwise leave three stale rows.
    bd.ejecutar(QStringLiteral("delete from [reporte secciones] where reporte = ?"), {clave});
    bd.ejecutar(QStringLiteral("delete from [reporte controles] where reporte = ?"), {clave});
    ConteoObjetos conteo{};
    // The objects go before the report row, because its layout number depends on the counts
    // gathered here.
    for (const ClaseObjeto &c : ClasesObjeto())
        escribirObjetos(bd, documento, clave, c.tipo, conteo);
    escribirReporte(bd, clave, documento.reporte, CalcularReportNumber(conteo), equipo);
    escribirSecciones(bd, documento, clave);
    // An exception before this point leaves the unit unconfirmed, and the format stays as it was.
    t.confirmar();
}

void BorrarFormato(const BaseDatos &bd, const QString &clave)
{
    UnidadDeTrabajo t(bd);
    BloquearFormato(bd, clave);
    // No workstation is named in the condition, so the printer rows of all of them go. Table names
    // cannot be bound values, so they come from this fixed list, while the key is bound.
    for (const char *tabla : {"[reporte controles]", "[reporte secciones]", "reporte", "impresoras"})
        bd.ejecutar(QStringLiteral("delete from %1 where reporte = ?").arg(QLatin1String(tabla)), {clave});
    t.confirmar();
}
