/*
 * Loads a stored format into a DocumentoFormato, checking the values on the way. LeerFormato opens
 * a unit of work and locks the format, then leerFormato runs leerReporte, leerSecciones and
 * leerControles over one shared LecturaFormato; the order matters, since the objects are fitted to
 * the width the report row gave. Faults have two sizes: one in the report row's main values or too
 * many rows replaces the whole result through formatoRechazado, while a bad section, object or
 * lesser value is left out with its reason in rechazos.
 */
#include "lecturaformato.h"

#include "reglasformato.h"
#include "tiposformato.h"

#include <QHash>

#include <cmath>
#include <optional>

namespace {

// A null reads as empty text, which the checks on enumerated texts then refuse unless the list
// holds an empty entry.
QString textoGuardado(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// A whole number from minimo to maximo, or none.
std::optional<int> enteroGuardadoEntre(const QVariant &v, int minimo, int maximo)
{
    bool ok = false;
    const double d = v.toDouble(&ok);
    // The range is tested on the double, before the conversion to int can overflow. 2.5 fails
    // against its floor, and a NaN fails there too because it equals nothing.
    if (v.isNull() || !ok || d != std::floor(d) || d < minimo || d > maximo)
        return std::nullopt;
    return int(d);
}

QString valorNoValido(const QString &propiedad, const QString &valor)
{
    return QStringLiteral("%1 «%2» no es un valor válido").arg(propiedad, valor);
}

// A number from 0 to maximo: empty when it is one, else why not.
QString motivoNumeroGuardado(const QString &propiedad, const QVariant &v, int maximo)
{
    bool ok = false;
    const double d = v.toDouble(&ok);
    // NaN needs its own test: both range comparisons below are false for it, so it would pass as a
    // good number.
    if (v.isNull() || !ok || std::isnan(d))
        return valorNoValido(propiedad, textoGuardado(v));
    // Fractions are accepted here, unlike in enteroGuardadoEntre: 12.5 passes when maximo is 100.
    if (d < 0 || d > maximo)
        return QStringLiteral("%1 %2 está fuera de 0 a %3").arg(propiedad, textoGuardado(v)).arg(maximo);
    return QString();
}

// An enumerated text (or, with no list, a flag) with its number beside it:
// the designer shows the text and printing reads the number, so both must
// say the same. An accepted text becomes the list's own (the same text,
// shared by every object that holds it).
QString motivoTextoGuardado(const QString &propiedad, QString &valor, const QVariant &numero, const QStringList *lista)
{
    // The position in the list is the number expected beside the text, so "No" goes with 0 and
    // "Si" with 1; "Si" beside 0 is refused. The match minds letter case.
    static const QStringList siNo{QStringLiteral("No"), QStringLiteral("Si")};
    const QStringList &textos = lista ? *lista : siNo;
    const int codigo = int(textos.indexOf(valor));
    if (codigo < 0)
        return valorNoValido(propiedad, valor);
    bool ok = false;
    // A value that is no number converts to 0 and would agree with the first text of the list, so
    // ok is tested as well, after the conversion has set it.
    if (numero.isNull() || numero.toDouble(&ok) != codigo || !ok)
        return QStringLiteral("%1 %2 no corresponde a «%3»").arg(propiedad, textoGuardado(numero), valor);
    valor = textos.at(codigo);
    return QString();
}

// A picture is a file of the images folder, named by its title alone.
bool esTituloImagen(const QString &nombre)
{
    return !nombre.contains(QLatin1Char('/')) && !nombre.contains(QLatin1Char('\\'))
           && !nombre.contains(QStringLiteral(".."));
}

// The installed families by their upper-cased names, the first of each name.
QHash<QString, QString> familiasPorNombre(const QStringList &fuentes)
{
    // Gives the same answer as FuenteInstalada, but as a table built once per reading, so that a
    // format with many objects does not search the font list for each.
    QHash<QString, QString> h;
    for (const QString &f : fuentes) {
        const QString mayusculas = f.toUpper();
        if (!h.contains(mayusculas))
            h.insert(mayusculas, f);
    }
    return h;
}

// The result for a format refused whole: a fresh document with the one reason, holding nothing of
// what had been read. Its kind comes from the key's word, or is "Facturas" when that word is no
// known kind.
LecturaFormato formatoRechazado(const QString &clave, const QString &motivo)
{
    const QString palabra = PalabraDeClave(clave);
    const QString tipo = TipoPorPalabra(palabra) ? palabra : QStringLiteral("Facturas");
    LecturaFormato r{DocumentoFormato(tipo), {motivo}, true};
    r.documento.reporte[ColumnaReporte::Documento] = tipo;
    return r;
}

// The report row; false when there is none.
bool leerReporte(const BaseDatos &bd, const QString &clave, const QString &equipo, LecturaFormato &r, QString &motivo)
{
    using namespace ColumnaReporte;
    // With this workstation's printer row (the first, should there be more).
    Consulta q(
        bd,
        QStringLiteral("select r.bottommargin, r.leftmargin, r.rightmargin, r.topmargin, r.reportwidth, "
                       "r.orientation, r.sentencia, r.documento, r.serie, r.renglones, r.sorientation, i.equipo, "
                       "i.impresora, i.vistapreliminar, i.vistaimpresoras from reporte r left join impresoras i "
                       "on i.reporte = ? and i.equipo = ? where r.reporte = ? limit 1"),
        Preparacion::PorConexion);
    // The values follow the question marks: key and workstation for the join, then the key for the
    // report. The left join keeps the report row when the workstation has no printer row.
    if (!q.primeraFila({clave, equipo, clave}))
        return false;
    const QString documento = textoGuardado(q.valor(7));
    const QString palabra = PalabraDeClave(clave);
    // A hyphen in the key marks a series. The key's word is then checked in place of the stored
    // kind, but a stored kind that is not a known one goes to the check as it is.
    const bool conSerie = clave.contains(QLatin1Char('-'));
    // The key decides the kind shown, and the stored kind must be one too.
    const QString revisado = TipoPorPalabra(documento) && conSerie ? palabra : documento;
    motivo = MotivoRechazoReporte(revisado, q.valor(4), {q.valor(0), q.valor(1), q.valor(2), q.valor(3)},
                                  textoGuardado(q.valor(6)));
    // True with a motive set means that the row exists but is refused; nothing has been written to
    // r yet, and leerFormato turns the motive into a whole refusal.
    if (!motivo.isEmpty())
        return true;

    FilaFormato &f = r.documento.reporte;
    f[Estado] = QStringLiteral("A");
    f[Nombre] = QStringLiteral("Reporte");
    f[BottomMargin] = TextoNumero(q.valor(0));
    f[LeftMargin] = TextoNumero(q.valor(1));
    f[RightMargin] = TextoNumero(q.valor(2));
    f[TopMargin] = TextoNumero(q.valor(3));
    f[ReportWidth] = TextoNumero(q.valor(4));
    // Column 10 is the text and column 5 its number. When they disagree the document keeps the
    // orientation it started with and the rest of the row is still read.
    QString orientacion = textoGuardado(q.valor(10));
    const QString mala = motivoTextoGuardado(QStringLiteral("Orientation"), orientacion, q.valor(5),
                                             &ListasFormato::Orientation());
    if (mala.isEmpty())
        f[Orientation] = orientacion;
    else
        r.rechazos << QStringLiteral("Reporte: ") + mala;
    f[Sql] = textoGuardado(q.valor(6));

    // The join demands equality on equipo, so a null there means that no printer row was found,
    // which is no fault and leaves no reason.
    if (!q.valor(11).isNull()) {
        const QString preliminar = textoGuardado(q.valor(13)), impresoras = textoGuardado(q.valor(14));
        QString malo;
        for (const auto &[nombre, valor] : {std::pair{QStringLiteral("VistaPreliminar"), preliminar},
                                            std::pair{QStringLiteral("VistaImpresoras"), impresoras}}) {
            if (malo.isEmpty() && valor != QLatin1String("Si") && valor != QLatin1String("No"))
                malo = valorNoValido(nombre, valor);
        }
        // The printer row is taken whole or not at all: one bad flag also leaves out the printer's
        // name. The first bad flag is the one reported.
        if (malo.isEmpty()) {
            f[Impresora] = textoGuardado(q.valor(12));
            f[VistaPreliminar] = preliminar;
            f[VistaImpresoras] = impresoras;
        } else {
            r.rechazos << QStringLiteral("Impresora: ") + malo;
        }
    }

    f[Documento] = documento;
    f[Serie] = textoGuardado(q.valor(8));
    // The bounds are those of a signed 16-bit integer. A value outside them, or with a fraction,
    // costs just this property.
    if (!enteroGuardadoEntre(q.valor(9), -32768, 32767))
        r.rechazos << QStringLiteral("Reporte: ")
                          + valorNoValido(QStringLiteral("Renglones"), textoGuardado(q.valor(9)));
    else
        f[Renglones] = TextoNumero(q.valor(9));
    // For a key with a series, the kind and series in the key replace the stored ones written
    // above.
    if (conSerie) {
        f[Documento] = palabra;
        f[Serie] = SerieDeClave(clave);
    }
    return true;
}

// The section rows; false when there are more than seven.
bool leerSecciones(const BaseDatos &bd, const QString &clave, LecturaFormato &r)
{
    using namespace ColumnaSeccion;
    // Asks for one row more than a format may have, so that an eighth row shows there are too many
    // without reading the rest.
    Consulta q(bd,
               QStringLiteral("select seccion, height, forcepagebreak, keeptogether, visible, sforcepagebreak, "
                              "skeeptogether, svisible from [reporte secciones] where reporte = ? "
                              "order by seccion limit %1")
                   .arg(kSeccionesFormato + 1),
               Preparacion::PorConexion);
    q << clave;
    q.ejecutar();
    // The rows are gathered before any is judged, so a format with too many sections is refused
    // before its sections change the document.
    QList<QVariantList> filas;
    while (q.siguiente())
        filas << q.filaActual(8);
    if (filas.size() > kSeccionesFormato)
        return false;
    // Marks accepted sections, not those seen: if the first of two rows for section 3 has a bad
    // Height, the second can still be taken; had the first been good, the second would be
    // "repetida".
    std::array<bool, kSeccionesFormato> leida{};
    for (const QVariantList &v : filas) {
        const QString nombre = QStringLiteral("Sección ") + textoGuardado(v.at(0));
        const int s = enteroGuardadoEntre(v.at(0), 0, kSeccionesFormato - 1).value_or(-1);
        QString salto = textoGuardado(v.at(5)), junta = textoGuardado(v.at(6)), visible = textoGuardado(v.at(7));
        QString motivo;
        if (s < 0)
            motivo = QStringLiteral("no es una sección válida");
        else if (leida[std::size_t(s)])
            motivo = QStringLiteral("está repetida");
        // The checks run until one gives a reason, so a row reports its first fault. They work on
        // local copies, and the document is touched after the last has passed.
        if (motivo.isEmpty())
            motivo = motivoNumeroGuardado(QStringLiteral("Height"), v.at(1), kPosicionMaxima);
        if (motivo.isEmpty())
            motivo = motivoTextoGuardado(QStringLiteral("ForcePageBreak"), salto, v.at(2),
                                         &ListasFormato::ForcePageBreak());
        if (motivo.isEmpty())
            motivo = motivoTextoGuardado(QStringLiteral("KeepTogether"), junta, v.at(3), nullptr);
        if (motivo.isEmpty())
            motivo = motivoTextoGuardado(QStringLiteral("Visible"), visible, v.at(4), nullptr);
        if (!motivo.isEmpty()) {
            r.rechazos << nombre + QStringLiteral(": ") + motivo;
            continue;
        }
        leida[std::size_t(s)] = true;
        r.seccionesLeidas[std::size_t(s)] = true;
        FilaFormato &f = r.documento.secciones[std::size_t(s)];
        f[Estado] = QStringLiteral("A");
        f[Nombre] = nombre;
        f[Height] = TextoNumero(v.at(1));
        f[ForcePageBreak] = salto;
        f[KeepTogether] = junta;
        f[Visible] = visible;
        // Rows come in section order, so the last accepted section ends up active, unless
        // leerControles then finds objects and chooses again.
        r.documento.SeccionActiva = s;
    }
    return true;
}

// The select of a format's object rows: section, number, name, then each
// property's column and its text twin, in the order of the table.
QString seleccionControles()
{
    // leerControles finds its values by position: these three are columns 0 to 2 and the
    // properties start at 3. Both functions must walk PropiedadesObjeto in the same way, or values
    // would land in the wrong property.
    QStringList columnas{QStringLiteral("seccion"), QStringLiteral("numero"), QStringLiteral("control")};
    for (const PropiedadObjeto &p : PropiedadesObjeto()) {
        columnas << QLatin1Char('[') + p.columna.toLower() + QLatin1Char(']');
        if (p.conTexto())
            columnas << QLatin1Char('[') + p.columnaTexto().toLower() + QLatin1Char(']');
    }
    // In the database's order: the reading places them by section, kind and
    // number itself, so the database need not sort them.
    return QStringLiteral("select %1 from [reporte controles] where reporte = ? limit %2")
        .arg(columnas.join(QStringLiteral(", ")))
        .arg(kControlesMaximos + 1);
}

// The kind and number of a stored object name: a kind word as it is
// spelled and a number from 1 to 50 without leading zeros; 0 for any other
// name.
int numeroDeControl(const QString &control, TipoObjeto &tipo)
{
    // The first kind word that starts the name settles it, and no later kind is tried. After the
    // word, "7" gives 7, while "07", "0", "123" and "51" give 0.
    for (const ClaseObjeto &c : ClasesObjeto()) {
        if (!control.startsWith(c.palabra))
            continue;
        const QStringView cifras = QStringView(control).mid(c.palabra.size());
        if (cifras.isEmpty() || cifras.size() > 2 || cifras.front() == QLatin1Char('0'))
            return 0;
        int n = 0;
        for (const QChar ch : cifras) {
            if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
                return 0;
            n = 10 * n + (ch.unicode() - u'0');
        }
        // Set before the range check, so tipo may have changed even when 0 is returned; callers
        // must test the number before relying on the kind.
        tipo = c.tipo;
        return n <= kObjetosPorSeccion ? n : 0;
    }
    return 0;
}

// The object rows; false when there are more than a format can hold.
bool leerControles(const BaseDatos &bd, const QString &clave, const QStringList &fuentes, LecturaFormato &r)
{
    // The text depends on constant tables alone, so it is built at the first call and kept.
    static const QString sql = seleccionControles();
    // Compiled once per connection: the designer and printing open formats
    // again and again.
    Consulta q(bd, sql, Preparacion::PorConexion);
    q << clave;
    q.ejecutar();
    const QHash<QString, QString> familias = familiasPorNombre(fuentes);
    DocumentoFormato &d = r.documento;
    // The width comes from the row leerReporte has just filled in; it counts as 0 when it is
    // missing, has a fraction or is out of range.
    const int ancho = enteroGuardadoEntre(d.reporte[ColumnaReporte::ReportWidth], 0, kAnchoReporteMaximo).value_or(0);
    int leidas = 0;
    while (q.siguiente()) {
        // Counts the rows read, refused ones included. The select allows one row beyond the
        // maximum so that this test can see the excess.
        if (++leidas > kControlesMaximos)
            return false;
        const QVariant seccion = q.valor(0);
        const QString control = textoGuardado(q.valor(2));
        const int s = enteroGuardadoEntre(seccion, 0, kSeccionesFormato - 1).value_or(-1);
        TipoObjeto tipo = TipoObjeto::Etiqueta;
        const int n = numeroDeControl(control, tipo);
        QString motivo;
        // The order matters: section and number must be known good before they are used to ask
        // about the kind's place or to reach an object. The stored numero must also equal the
        // number in the name, so a control numbered 3 with numero 4 is refused.
        if (s < 0)
            motivo = QStringLiteral("no es una sección válida");
        else if (n == 0)
            motivo = QStringLiteral("no es un control válido");
        else if (!TipoEnSeccion(tipo, s))
            motivo = QStringLiteral("las funciones sólo van en las secciones 4 y 6");
        else if (!enteroGuardadoEntre(q.valor(1), n, n))
            motivo = QStringLiteral("Numero %1 no corresponde al control").arg(textoGuardado(q.valor(1)));
        else if (d.objeto(tipo, s, n).enUso())
            motivo = QStringLiteral("está repetido");
        // Filled in its place; emptied again when refused.
        FilaFormato descarte;
        // A row already refused is pointed at a throwaway, so the object that holds the place, as
        // with a repeated row, is left untouched.
        FilaFormato &f = motivo.isEmpty() ? d.objeto(tipo, s, n) : descarte;
        const std::size_t k = std::size_t(IndiceTipo(tipo));
        // Height, Left, Top and Width, in the order of the table.
        std::array<int, 4> medidas{};
        int medida = 0;
        int c = 3;
        for (const PropiedadObjeto &p : PropiedadesObjeto()) {
            const int columna = c;
            // Advances for properties that are skipped too, which keeps the positions in step with
            // the select: if the first property has a text twin it fills columns 3 and 4, and the
            // next starts at 5.
            c += p.conTexto() ? 2 : 1;
            const int col = p.columnaPorTipo[k];
            // Column 0 in columnaPorTipo means that this kind lacks the property, so whatever is
            // stored there is not checked. After a first fault the remaining properties are passed
            // over as well.
            if (!motivo.isEmpty() || col == 0)
                continue;
            const QVariant valor = q.valor(columna);
            switch (p.forma) {
            case FormaPropiedad::Posicion:
                motivo = motivoNumeroGuardado(p.columna, valor, kPosicionMaxima);
                // The measures are stored in the order the position properties come, and Geometria
                // below is built in that same order; the remainder keeps the index within the
                // array.
                medidas[std::size_t(medida++ % 4)] = valor.toInt();
                f[col] = TextoNumero(valor);
                break;
            case FormaPropiedad::Color:
                motivo = motivoNumeroGuardado(p.columna, valor, kColorMaximo);
                f[col] = TextoNumero(valor);
                break;
            case FormaPropiedad::TamanoFuente:
                motivo = motivoNumeroGuardado(p.columna, valor, kTamanoFuenteMaximo);
                f[col] = TextoNumero(valor);
                break;
            case FormaPropiedad::Lista:
                // The text is in the column after the number. It is placed first because the check
                // takes it by reference and swaps in the list's shared copy.
                f[col] = textoGuardado(q.valor(columna + 1));
                motivo = motivoTextoGuardado(p.columna, f[col], valor, &p.lista(tipo));
                break;
            case FormaPropiedad::SiNo:
                f[col] = textoGuardado(q.valor(columna + 1));
                motivo = motivoTextoGuardado(p.columna, f[col], valor, nullptr);
                break;
            case FormaPropiedad::Texto:
                f[col] = textoGuardado(valor);
                break;
            case FormaPropiedad::Fuente: {
                const QString guardada = textoGuardado(valor);
                // A family that is not installed keeps the stored name and is no reason for
                // refusal.
                f[col] = familias.value(guardada.toUpper(), guardada);
                break;
            }
            case FormaPropiedad::Imagen:
                f[col] = textoGuardado(valor);
                if (!esTituloImagen(f[col]))
                    motivo = valorNoValido(p.columna, f[col]);
                break;
            }
        }
        if (!motivo.isEmpty()) {
            // Properties are written as they are checked, so a refusal halfway has to clear those
            // already placed. The address tells whether the real object was being filled.
            if (&f != &descarte)
                f = FilaFormato(Clase(tipo).columnas);
            r.rechazos << QStringLiteral("Sección %1 - %2: %3").arg(textoGuardado(seccion), control, motivo);
            // The same reason goes into both lists: rechazos holds it among those of the report,
            // printer and sections, rechazosObjetos keeps the objects' apart.
            r.rechazosObjetos << r.rechazos.constLast();
            continue;
        }
        // Written after every property has passed, with the same "A" that the report and section
        // rows receive as their state.
        f[1] = QStringLiteral("A");
        f[2] = control;
        // Kept inside its section.
        const Geometria guardada{medidas[0], medidas[1], medidas[2], medidas[3]};
        const Geometria dentro = AjustarASeccion(guardada, ancho);
        // An object that already fits keeps its measures as the texts stored; they are rewritten
        // just when fitting changed them.
        if (!(dentro == guardada))
            d.fijarGeometria(tipo, s, n, dentro);
    }

    // By section, kind and number, whatever order the database gave: each
    // listed and selected as it is read.
    for (int s = 0; s < kSeccionesFormato; ++s) {
        // Each object found replaces the selection, so the last one in the highest section that
        // has any stays selected: with objects in sections 1 and 3, section 3 ends active. With no
        // objects, the section chosen by leerSecciones stays.
        d.paraCadaObjetoEnUso(s, [&](const ClaseObjeto &c, int n) {
            d.Controles << DocumentoFormato::Entrada(c.tipo, s, n);
            d.SeccionActiva = s;
            d.TipoSeleccionado = c.palabra;
            // Leaves a single entry of Actual set, the one of the selected object's kind.
            d.Actual.fill(0);
            d.Actual[std::size_t(IndiceTipo(c.tipo))] = n;
        });
    }
    return true;
}

} // namespace

// Judges a stored row by its place, with the same rules for section and name as leerControles. It
// tells that the place is filled, not by which row, so the second of two rows for one object also
// gives true.
bool ObjetoLeido(const LecturaFormato &lectura, const QVariant &seccion, const QString &control)
{
    const int s = enteroGuardadoEntre(seccion, 0, kSeccionesFormato - 1).value_or(-1);
    TipoObjeto tipo = TipoObjeto::Etiqueta;
    const int n = numeroDeControl(control, tipo);
    // Section, number and kind are tested before the object is reached, since they serve as its
    // indexes.
    return s >= 0 && n > 0 && TipoEnSeccion(tipo, s) && lectura.documento.objeto(tipo, s, n).enUso();
}

// Ignores letter case and returns the installed spelling of the first match, or the name as given
// when there is none.
QString FuenteInstalada(const QStringList &fuentes, const QString &nombre)
{
    const QString buscado = nombre.toUpper();
    for (const QString &f : fuentes) {
        if (f.toUpper() == buscado)
            return f;
    }
    return nombre;
}

namespace {

// Runs the three readings in order and stops at the first that refuses the format whole; smaller
// faults stay in r and do not stop it.
LecturaFormato leerFormato(const BaseDatos &bd, const QString &clave, const QString &equipo, const QStringList &fuentes)
{
    LecturaFormato r{DocumentoFormato(clave), {}, false};
    QString motivo;
    r.conReporte = leerReporte(bd, clave, equipo, r, motivo);
    // A missing report row is not a refusal: the document takes the key as its kind, and the
    // section and object rows are still read.
    if (!r.conReporte)
        r.documento.reporte[ColumnaReporte::Documento] = clave;
    if (!motivo.isEmpty())
        return formatoRechazado(clave, motivo);
    if (!leerSecciones(bd, clave, r))
        return formatoRechazado(clave, QStringLiteral("Reporte: tiene más de %1 secciones").arg(kSeccionesFormato));
    if (!leerControles(bd, clave, fuentes, r))
        return formatoRechazado(clave, QStringLiteral("Reporte: tiene más de 1,850 controles"));
    return r;
}

} // namespace

LecturaFormato LeerFormato(const BaseDatos &bd, const QString &clave, const QString &equipo, const QStringList &fuentes)
{
    UnidadDeTrabajo t(bd);
    // Taken inside the unit and before the first select, so that the report, section and object
    // rows belong to the same save.
    BloquearFormato(bd, clave, true);
    LecturaFormato r = leerFormato(bd, clave, equipo, fuentes);
    // It only read: a refused format ends the unit as well as a read one
    // (and leaves a unit it joined free to go on).
    t.confirmar();
    return r;
}
