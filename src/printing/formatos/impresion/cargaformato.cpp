/*
 * Turns the stored rows of a print format into the values one print works with, or into a refusal
 * carrying the message to show. CargarFormato drives it: it checks the kind, builds the key, has
 * LeerFormatoDocumento read the tables, then passes one FormatoActual through CargarReporte,
 * CargarSecciones and CargarImpresora in that order. The result receives that format only at the
 * very end, so an early return leaves `formato` empty and `rechazo` set. A number refused by
 * Entero16 becomes a refusal here, while an error thrown by the read itself goes on to the caller.
 */
#include "cargaformato.h"

#include "printing/formatos/tiposformato.h"

#include "platform/error.h"

#include <cmath>
#include <limits>

namespace {

// Turns a kind the table lacks into an error, so callers can use the reference without testing it.
const TipoDocumentoFormato &tipoFormatoReporte(TipoDocumentoReporte tipo)
{
    const TipoDocumentoFormato *t = TipoPorCodigo(int(tipo));
    if (!t)
        throw ErrorVeltrano(QStringLiteral("No se encuentra una instrucción shape para este diseño reporte"));
    return *t;
}

} // namespace

qint16 Entero16(const QVariant &valor, const QString &columna)
{
    bool ok = false;
    const double d = valor.toDouble(&ok);
    // The range is tested on the rounded value: 2.5 gives 2, 3.5 gives 4, 32767.4 passes as 32767
    // and 32767.5 is refused because it rounds to 32768.
    const double r = std::nearbyint(d);
    // An empty value is tested for itself so that it is refused rather than read as 0, and NaN
    // because it compares false with both bounds.
    if (valor.isNull() || !ok || std::isnan(d) || r < std::numeric_limits<qint16>::min()
        || r > std::numeric_limits<qint16>::max())
        throw ErrorVeltrano(QStringLiteral("%1 «%2» no es un número de -32768 a 32767")
                                .arg(columna, valor.isNull() ? QString() : valor.toString()));
    return qint16(r);
}

QString ClaveFormato(TipoDocumentoReporte tipo, const QString &serie)
{
    return tipoFormatoReporte(tipo).palabra + QLatin1Char('-') + serie;
}

QString EnvolverSentencia(TipoDocumentoReporte tipo, const QString &sentencia)
{
    // With key column k and statement s this gives "select t.*, t.k as no_ from (s) as t where t.k
    // = ?". A column name cannot be bound, so it comes from the kind's table. Both texts go in
    // through one arg call, so a "%1" inside the stored statement is not taken for a placeholder.
    const QString &columna = tipoFormatoReporte(tipo).columnaClave;
    return QStringLiteral("select t.*, t.%1 as no_ from (%2) as t where t.%1 = ?").arg(columna, sentencia);
}

std::optional<RechazoFormato> CargarReporte(const FilaGuardada &reporte, TipoDocumentoReporte tipo,
                                            const QString &serie, FormatoActual &f)
{
    f.Tipo = qint16(tipo);
    f.Serie = serie;
    // Set before the numbers are read, since the refusal below names the format by it.
    f.Clave = reporte.valor(QStringLiteral("reporte")).toString();
    try {
        f.ReportNumber = Entero16(reporte.valor(QStringLiteral("reportnumber")), QStringLiteral("ReportNumber"));
        f.Orientation = Entero16(reporte.valor(QStringLiteral("orientation")), QStringLiteral("Orientation"));
        f.BottomMargin = Entero16(reporte.valor(QStringLiteral("bottommargin")), QStringLiteral("BottomMargin"));
        f.LeftMargin = Entero16(reporte.valor(QStringLiteral("leftmargin")), QStringLiteral("LeftMargin"));
        f.RightMargin = Entero16(reporte.valor(QStringLiteral("rightmargin")), QStringLiteral("RightMargin"));
        f.TopMargin = Entero16(reporte.valor(QStringLiteral("topmargin")), QStringLiteral("TopMargin"));
        f.ReportWidth = Entero16(reporte.valor(QStringLiteral("reportwidth")), QStringLiteral("ReportWidth"));
        // Each part may fit and the sum still not: 30000 + 2000 + 1000 is 33000, which is refused.
        // The sum is made as int, so it reaches the check without wrapping.
        f.AnchoMinimo = Entero16(int(f.ReportWidth) + f.LeftMargin + f.RightMargin,
                                 QStringLiteral("ReportWidth + LeftMargin + RightMargin"));
    } catch (const ErrorVeltrano &error) {
        return RechazoFormato{
            QStringLiteral("El formato %1 no se puede imprimir: %2").arg(f.Clave, error.descripcion()), Icono::Critico};
    }
    const QVariant sentencia = reporte.valor(QStringLiteral("sentencia"));
    f.Sentencia = sentencia.isNull() ? QString() : sentencia.toString();
    // Only the first "|" divides the statement: "a|b|c" gives "a" for the header and "b|c" for the
    // lines.
    const qsizetype barra = f.Sentencia.indexOf(QLatin1Char('|'));
    if (barra < 0)
        return RechazoFormato{QStringLiteral("No existe una instrucción shape apropiada para este reporte"),
                              Icono::Exclamacion};
    f.Grupo = f.Sentencia.left(barra);
    f.Detalles = f.Sentencia.mid(barra + 1);
    f.GrupoDocumento = EnvolverSentencia(tipo, f.Grupo);
    f.DetallesDocumento = EnvolverSentencia(tipo, f.Detalles);
    return std::nullopt;
}

void CargarSecciones(const QList<FilaGuardada> &secciones, FormatoActual &f)
{
    f.SeccionHeight.fill(0);
    f.SeccionKeepTogether.fill(0);
    f.SeccionForcePageBreak.fill(0);
    f.SeccionVisible.fill(false);
    for (const FilaGuardada &s : secciones) {
        const QVariant numero = s.valor(QStringLiteral("seccion"));
        bool ok = false;
        // The test below guards the array index: 2.5, -1 and 7 are passed over, and so is NaN,
        // which differs from its own floor. The other columns of such a row are not converted, so
        // a bad value there does not refuse the format.
        const double n = numero.toDouble(&ok);
        // A row of no section places nothing.
        if (numero.isNull() || !ok || n != std::floor(n) || n < 0 || n > 6)
            continue;
        const auto i = std::size_t(n);
        // A stored 300 becomes 285 and a stored 10 becomes 0. The subtraction is done in int, so
        // even -32768 reaches the lower bound without wrapping.
        const qint16 alto = Entero16(s.valor(QStringLiteral("height")), QStringLiteral("Height"));
        // The band is drawn 15 twips lower than on the design canvas; an empty
        // band stays empty.
        f.SeccionHeight[i] = qint16(std::max(0, alto - 15));
        f.SeccionKeepTogether[i] = Entero16(s.valor(QStringLiteral("keeptogether")), QStringLiteral("KeepTogether"));
        f.SeccionForcePageBreak[i] = Entero16(s.valor(QStringLiteral("forcepagebreak")),
                                              QStringLiteral("ForcePageBreak"));
        // Any number that does not round to 0 shows the band, -1 as well as 1.
        f.SeccionVisible[i] = Entero16(s.valor(QStringLiteral("visible")), QStringLiteral("Visible")) != 0;
    }
}

void CargarImpresora(const std::optional<FilaGuardada> &impresora, const QString &impresoraActual, FormatoActual &f)
{
    // The defaults go in first, so both early returns below leave a complete printer and mode.
    f.ImpresoraPredeterminada = impresoraActual;
    f.Impresora = impresoraActual;
    f.Vista = QStringLiteral("SN");
    if (!impresora)
        return;
    const auto primera = [&](const char *columna) {
        return impresora->valor(QLatin1String(columna)).toString().left(1);
    };
    // "Si" and "No" give "SN". An empty column adds no letter, so the pair matches no mode, and
    // the stored printer is then ignored along with it.
    const QString vista = primera("vistapreliminar") + primera("vistaimpresoras");
    static const QStringList modos{QStringLiteral("SN"), QStringLiteral("SS"), QStringLiteral("NS"),
                                   QStringLiteral("NN")};
    if (!modos.contains(vista))
        return;
    f.Vista = vista;
    const QString guardada = impresora->valor(QStringLiteral("impresora")).toString();
    if (guardada != QLatin1String("Default"))
        f.Impresora = guardada;
}

FormatoCargado CargarFormato(const BaseDatos &bd, int tipo, const QString &serie, const QString &equipo,
                             const QString &impresoraActual)
{
    FormatoCargado r;
    // Tested before the cast below, so that only a listed kind becomes a TipoDocumentoReporte.
    if (!EsTipoDocumentoReporte(tipo)) {
        r.rechazo = {QStringLiteral("No se encuentra una instrucción shape para este diseño reporte"), Icono::Critico};
        return r;
    }
    const auto clase = TipoDocumentoReporte(tipo);
    const QString clave = ClaveFormato(clase, serie);
    LecturaFormatoDocumento lectura = LeerFormatoDocumento(bd, clave, equipo);
    if (!lectura.reporte) {
        r.rechazo = {QStringLiteral("Se requiere un reporte diseño para el documento\r\r") + clave, Icono::Exclamacion};
        return r;
    }
    // Refused whole as the designer refuses it, with the designer's reason;
    // a statement without its "|" keeps printing's own message.
    if (lectura.rechazadoEntero
        && lectura.reporte->valor(QStringLiteral("sentencia")).toString().contains(QLatin1Char('|'))) {
        r.rechazo = {QStringLiteral("El formato %1 no se puede imprimir: %2")
                         .arg(lectura.clave, lectura.rechazos.join(QLatin1Char('\n'))),
                     Icono::Critico};
        return r;
    }
    FormatoActual f;
    if (std::optional<RechazoFormato> rechazo = CargarReporte(*lectura.reporte, clase, serie, f)) {
        r.rechazo = *rechazo;
        return r;
    }
    // Runs after CargarReporte because the message below needs the f.Clave it sets. A single
    // section value that does not fit refuses the whole format.
    try {
        CargarSecciones(lectura.secciones, f);
    } catch (const ErrorVeltrano &error) {
        r.rechazo = {QStringLiteral("El formato %1 no se puede imprimir: %2").arg(f.Clave, error.descripcion()),
                     Icono::Critico};
        return r;
    }
    CargarImpresora(lectura.impresora, impresoraActual, f);
    // Objects left out do not stop the print: the format is still handed over, with the notice
    // beside it. The text is built before `f` is moved away below.
    if (!lectura.objetosRechazados.isEmpty())
        r.aviso = QStringLiteral("El formato %1 se imprime sin lo que no se pudo leer de él:\n\n%2")
                      .arg(f.Clave, lectura.objetosRechazados.join(QLatin1Char('\n')));
    r.formato = std::move(f);
    r.objetos = std::move(lectura.objetos);
    return r;
}
