/*
 * Holds a print format in memory as rows of text cells: one for the report, one per section and a
 * fixed number of places for each object type in each section where that type may go. A new
 * document starts with default rows and empty places; adding an object fills a free place, lists
 * it in Controles and makes it the selected one. Access to an object goes through objeto, which
 * checks the place first. Geometry is converted between cells and whole numbers on the way in and
 * out.
 */
#include "documentoformato.h"

#include "tiposformato.h"

#include "common/texto/texto.h"
#include "platform/error.h"

#include <algorithm>
#include <cmath>

namespace {

// Kept free between an object and its section's right edge.
constexpr int kMargenDerecho = 35;

// Halves go to the even neighbour under the default rounding mode, so 2.5 gives 2 and 3.5 gives 4.
// The clamp comes before the cast because converting a double outside the range of int is
// undefined.
int enteroDeCelda(const QString &texto)
{
    const double v = std::nearbyint(ValorNumerico(texto));
    return int(std::clamp(v, -2147483648.0, 2147483647.0));
}

} // namespace

// Moves an object left before it narrows it. In a section 11520 wide the limit is 11485: left
// 11000 with width 1200 moves to left 10285 and keeps its width, while width 12000 goes to left 0
// and is cut to 11485. Height and top are only kept from being negative; nothing here ties them to
// the section's height.
Geometria AjustarASeccion(Geometria g, int anchoSeccion)
{
    g.alto = std::max(g.alto, 0);
    g.izquierda = std::max(g.izquierda, 0);
    g.arriba = std::max(g.arriba, 0);
    g.ancho = std::max(g.ancho, 0);
    // Sums are made in 64 bits, since left plus width can exceed an int. In a section narrower
    // than the margin the limit is negative, and the object ends at left 0 with width 0.
    const qint64 limite = qint64(anchoSeccion) - kMargenDerecho;
    if (qint64(g.izquierda) + g.ancho > limite)
        g.izquierda = int(std::max<qint64>(limite - g.ancho, 0));
    if (qint64(g.izquierda) + g.ancho > limite)
        g.ancho = int(std::max<qint64>(limite - g.izquierda, 0));
    return g;
}

DocumentoFormato::DocumentoFormato(const QString &clave)
    : reporte(ColumnaReporte::Columnas)
{
    using namespace ColumnaReporte;
    reporte[Estado] = QStringLiteral("A");
    reporte[Nombre] = QStringLiteral("Reporte");
    reporte[BottomMargin] = QStringLiteral("360");
    reporte[LeftMargin] = QStringLiteral("720");
    reporte[RightMargin] = QStringLiteral("720");
    reporte[TopMargin] = QStringLiteral("360");
    reporte[ReportWidth] = QStringLiteral("11520");
    reporte[Orientation] = ListasFormato::Orientation().at(0);
    reporte[Sql] = SentenciaPredeterminada(clave);
    reporte[Impresora] = QStringLiteral("Default");
    reporte[VistaPreliminar] = QStringLiteral("Si");
    reporte[VistaImpresoras] = QStringLiteral("No");
    reporte[Documento] = QStringLiteral("Nuevo");
    reporte[Renglones] = QStringLiteral("0");

    // Indexed by section number: sections 2, 3 and 5 open with a height, the others closed at 0.
    static const int alturas[kSeccionesFormato] = {0, 0, 1860, 240, 0, 240, 0};
    Controles << QStringLiteral("Reporte");
    for (int s = 0; s < kSeccionesFormato; ++s) {
        FilaFormato f(ColumnaSeccion::Columnas);
        f[ColumnaSeccion::Estado] = QStringLiteral("A");
        // The stored name has no space before the number, while the entry in Controles has one;
        // Entrada builds its object entries on the form with the space.
        f[ColumnaSeccion::Nombre] = QStringLiteral("Sección%1").arg(s);
        f[ColumnaSeccion::Height] = QString::number(alturas[s]);
        f[ColumnaSeccion::ForcePageBreak] = ListasFormato::ForcePageBreak().at(0);
        f[ColumnaSeccion::KeepTogether] = QStringLiteral("No");
        f[ColumnaSeccion::Visible] = QStringLiteral("Si");
        secciones[std::size_t(s)] = f;
        Controles << QStringLiteral("Sección %1").arg(s);
    }

    for (const ClaseObjeto &c : ClasesObjeto()) {
        for (int s = 0; s < kSeccionesFormato; ++s) {
            // Each allowed pair gets all its rows at once, sized for its class. Pairs that are not
            // allowed keep an empty list, which is why objeto must check the place before it
            // indexes.
            if (TipoEnSeccion(c.tipo, s))
                m_objetos[std::size_t(IndiceTipo(c.tipo))][std::size_t(s)] = QList<FilaFormato>(
                    kObjetosPorSeccion, FilaFormato(c.columnas));
        }
    }
}

FilaFormato &DocumentoFormato::objeto(TipoObjeto tipo, int seccion, int numero)
{
    // The place checked; then the row of this document alone, never one it
    // still shares with a copy of it.
    std::as_const(*this).objeto(tipo, seccion, numero);
    // Object numbers start at 1 and list positions at 0.
    return m_objetos[std::size_t(IndiceTipo(tipo))][std::size_t(seccion)][numero - 1];
}

const FilaFormato &DocumentoFormato::objeto(TipoObjeto tipo, int seccion, int numero) const
{
    if (!TipoEnSeccion(tipo, seccion) || numero < 1 || numero > kObjetosPorSeccion)
        throw ErrorVeltrano(QStringLiteral("No existe el objeto %1 en la sección %2")
                                .arg(Clase(tipo).palabra + QString::number(numero))
                                .arg(seccion),
                            9);
    return m_objetos[std::size_t(IndiceTipo(tipo))][std::size_t(seccion)].at(numero - 1);
}

// Visits the objects class by class, in the order of ClasesObjeto, and by rising number within a
// class. Types not allowed in the section are skipped first, because objeto would throw for them.
void DocumentoFormato::paraCadaObjetoEnUso(int seccion,
                                           const std::function<void(const ClaseObjeto &, int)> &hacer) const
{
    for (const ClaseObjeto &c : ClasesObjeto()) {
        if (!TipoEnSeccion(c.tipo, seccion))
            continue;
        for (int n = 1; n <= kObjetosPorSeccion; ++n)
            if (objeto(c.tipo, seccion, n).enUso())
                hacer(c, n);
    }
}

Geometria DocumentoFormato::geometria(TipoObjeto tipo, int seccion, int numero) const
{
    const FilaFormato &f = objeto(tipo, seccion, numero);
    // The geometry takes four neighbouring columns from columnaAlto on: height, left, top and
    // width. fijarGeometria writes the same order, so the two must change together.
    const int c = Clase(tipo).columnaAlto;
    return {enteroDeCelda(f[c]), enteroDeCelda(f[c + 1]), enteroDeCelda(f[c + 2]), enteroDeCelda(f[c + 3])};
}

// Stores the values as given; fitting them to the section is the work of AjustarASeccion and is
// not done here.
void DocumentoFormato::fijarGeometria(TipoObjeto tipo, int seccion, int numero, const Geometria &g)
{
    FilaFormato &f = objeto(tipo, seccion, numero);
    const int c = Clase(tipo).columnaAlto;
    f[c] = QString::number(g.alto);
    f[c + 1] = QString::number(g.izquierda);
    f[c + 2] = QString::number(g.arriba);
    f[c + 3] = QString::number(g.ancho);
}

// Takes the lowest free number: with 1 and 3 in use, the new object is 2. Answers 0, with nothing
// changed in the selection or the list, when the type may not go in the section or all its places
// are taken.
int DocumentoFormato::agregarObjeto(TipoObjeto tipo, int seccion)
{
    if (!TipoEnSeccion(tipo, seccion))
        return 0;
    for (int n = 1; n <= kObjetosPorSeccion; ++n) {
        FilaFormato &f = objeto(tipo, seccion, n);
        if (f.enUso())
            continue;
        // The whole row is replaced, so no property of an object that held this place before
        // survives.
        f = NuevoObjeto(tipo, n);
        Controles << Entrada(tipo, seccion, n);
        SeccionActiva = seccion;
        TipoSeleccionado = Clase(tipo).palabra;
        // Every type's number is zeroed before one is set, so at most one object is current.
        Actual.fill(0);
        Actual[std::size_t(IndiceTipo(tipo))] = n;
        return n;
    }
    return 0;
}

QString DocumentoFormato::Entrada(TipoObjeto tipo, int seccion, int numero)
{
    return QStringLiteral("Sección ") + QString::number(seccion) + QStringLiteral(" - ") + Clase(tipo).palabra
           + QString::number(numero);
}

FilaFormato DocumentoFormato::NuevoObjeto(TipoObjeto tipo, int numero)
{
    const ClaseObjeto &c = Clase(tipo);
    FilaFormato f(c.columnas);
    f[1] = QStringLiteral("A");
    f[2] = c.palabra + QString::number(numero);
    // Sets a property by name if this type has it. A column of 0 in columnaPorTipo means it does
    // not, so the call does nothing; that lets one list of defaults serve several types.
    const auto fijar = [&](const QString &columna, const QString &texto) {
        for (const PropiedadObjeto &p : PropiedadesObjeto()) {
            if (p.columna == columna) {
                if (const int col = p.columnaPorTipo[std::size_t(IndiceTipo(tipo))])
                    f[col] = texto;
                return;
            }
        }
    };
    const bool texto = tipo == TipoObjeto::Etiqueta || tipo == TipoObjeto::Dato || tipo == TipoObjeto::Funcion;
    if (texto) {
        fijar(QStringLiteral("Alignment"), ListasFormato::Alignment().at(0));
        fijar(QStringLiteral("Height"), QStringLiteral("210"));
        fijar(QStringLiteral("Width"), QStringLiteral("1200"));
        fijar(QStringLiteral("CanGrow"), QStringLiteral("No"));
        fijar(QStringLiteral("BorderStyle"), ListasFormato::BorderStyle().at(0));
        // Uses the name built above, so a new object first shows its own word and number, and f[2]
        // must be set before this call.
        fijar(QStringLiteral("Caption"), f[2]);
        fijar(QStringLiteral("ForeColor"), QStringLiteral("0"));
        fijar(QStringLiteral("FontName"), QStringLiteral("Arial"));
        fijar(QStringLiteral("FontBold"), QStringLiteral("No"));
        fijar(QStringLiteral("FontItalic"), QStringLiteral("No"));
        fijar(QStringLiteral("FontSize"), QStringLiteral("8"));
        fijar(QStringLiteral("DataField"), QStringLiteral("No Enlazado"));
        fijar(QStringLiteral("FunctionType"), ListasFormato::FunctionType().at(0));
    } else {
        const bool linea = tipo == TipoObjeto::Linea;
        // A line starts flat, 1440 wide and 0 high; the other types of this branch start as
        // squares of 600.
        fijar(QStringLiteral("Height"), linea ? QStringLiteral("0") : QStringLiteral("600"));
        fijar(QStringLiteral("Width"), linea ? QStringLiteral("1440") : QStringLiteral("600"));
        fijar(QStringLiteral("BorderStyle"), tipo == TipoObjeto::Imagen ? ListasFormato::BorderStyleImagen().at(0)
                                                                        : ListasFormato::BorderStyle().at(1));
        fijar(QStringLiteral("Picture"), QStringLiteral("(Ninguna)"));
        fijar(QStringLiteral("PictureAlignment"), ListasFormato::PictureAlignment().at(8));
        fijar(QStringLiteral("SizeMode"), ListasFormato::SizeMode().at(0));
        fijar(QStringLiteral("Shape"), ListasFormato::Shape().at(4));
        fijar(QStringLiteral("LineSlant"), ListasFormato::LineSlant().at(0));
    }
    fijar(QStringLiteral("Left"), QStringLiteral("0"));
    fijar(QStringLiteral("Top"), QStringLiteral("0"));
    fijar(QStringLiteral("BackColor"), QStringLiteral("16777215"));
    fijar(QStringLiteral("BackStyle"), ListasFormato::BackStyle().at(0));
    fijar(QStringLiteral("BorderColor"), QStringLiteral("0"));
    fijar(QStringLiteral("Visible"), QStringLiteral("Si"));
    return f;
}
