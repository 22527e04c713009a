/*
 * Holds the fixed tables that tie a design object's numbered record columns to its stored
 * properties. Both tables are laid out in the order of TipoObjeto: one has a row per kind, the
 * other gives each property an array with one column number per kind. List properties also point
 * at the texts they accept, and PropiedadObjeto::lista picks between them by kind. Each table and
 * list is built on first use and then stays constant, so the references and pointers handed out
 * remain valid while the program runs.
 */
#include "propiedadesformato.h"

#include <QList>

const std::array<ClaseObjeto, kTiposObjeto> &ClasesObjeto()
{
    // The rows must follow the enum, since Clase indexes them by its value. The column count is
    // one more than the highest column used in PropiedadesObjeto: Etiqueta ends at FontSize in 23,
    // hence 24. The last number must match the Height row there, with Left, Top and Width in the
    // next three columns.
    static const std::array<ClaseObjeto, kTiposObjeto> clases{{
        {TipoObjeto::Etiqueta, QStringLiteral("Etiqueta"), 24, 5},
        {TipoObjeto::Dato, QStringLiteral("Dato"), 26, 5},
        {TipoObjeto::Imagen, QStringLiteral("Imagen"), 17, 4},
        {TipoObjeto::Shape, QStringLiteral("Shape"), 15, 4},
        {TipoObjeto::Linea, QStringLiteral("Línea"), 13, 4},
        {TipoObjeto::Funcion, QStringLiteral("Función"), 27, 5},
    }};
    return clases;
}

const ClaseObjeto &Clase(TipoObjeto tipo)
{
    return ClasesObjeto()[std::size_t(IndiceTipo(tipo))];
}

bool TipoEnSeccion(TipoObjeto tipo, int seccion)
{
    // Sections run from 0 to 6; the check comes first so that a number outside them is refused for
    // every kind, not just for a Función.
    if (seccion < 0 || seccion >= kSeccionesFormato)
        return false;
    return tipo != TipoObjeto::Funcion || seccion == 4 || seccion == 6;
}

namespace ListasFormato {

// Each use defines one function with its own static list, so callers can keep the address of the
// result. The variadic part takes the texts, whose commas would otherwise split them into separate
// macro parameters.
#define VELTRANO_LISTA(nombre, ...) \
    const QStringList &nombre() \
    { \
        static const QStringList l{__VA_ARGS__}; \
        return l; \
    }

// Keep the texts in number order without gaps, because the position is the number: "2 -
// rptOrientLandscape" must be at index 2. A text inserted in the middle would shift the meaning of
// those after it.
VELTRANO_LISTA(Orientation, "0 - rptOrientDefault", "1 - rptOrientPortrait", "2 - rptOrientLandscape")
VELTRANO_LISTA(ForcePageBreak, "0 - rptPageBreakNone", "1 - rptPageBreakBefore", "2 - rptPageBreakAfter",
               "3 - rptPageBreakBeforeAndAfter")
VELTRANO_LISTA(Alignment, "0 - JustifyLeft", "1 - JustifyRight", "2 - JustifyCenter")
VELTRANO_LISTA(BackStyle, "0 - Transparent", "1 - Opaque")
VELTRANO_LISTA(BorderStyle, "0 - Transparent", "1 - Solid", "2 - Dashes", "3 - Dots", "4 - Dash-Dot",
               "5 - Dash-Dot-Dot")
VELTRANO_LISTA(BorderStyleImagen, "0 - Transparent", "1 - Opaque")
// "TopLef" and "Sland" are the texts the property box offers.
VELTRANO_LISTA(PictureAlignment, "0 - TopLef", "1 - Top", "2 - TopRight", "3 - Right", "4 - BottomRight", "5 - Bottom",
               "6 - BottomLeft", "7 - Left", "8 - Center")
VELTRANO_LISTA(SizeMode, "0 - SizeClip", "1 - SizeStretch", "2 - SizeZoom")
VELTRANO_LISTA(Shape, "0 - Rectangle", "1 - Square", "2 - Oval", "3 - Circle", "4 - RoundedRectangle",
               "5 - RoundedSquare")
VELTRANO_LISTA(LineSlant, "0 - SlandNWSE", "1 - SlandNEWS")
VELTRANO_LISTA(FunctionType, "0 - FuncSum", "1 - FuncAv", "2 - FuncMin", "3 - FuncMax", "4 - FuncRCnt", "5 - FuncVCnt",
               "6 - FuncSDEV", "7 - FuncSERR")

#undef VELTRANO_LISTA

} // namespace ListasFormato

const QStringList &PropiedadObjeto::lista(TipoObjeto tipo) const
{
    // Gives properties without texts an empty list to refer to, since the function returns a
    // reference and cannot return a temporary.
    static const QStringList ninguna;
    // Only BorderStyle has separate texts for an Imagen: it accepts two there, so "2 - Dashes"
    // belongs to the other kinds' six. An Imagen's remaining list properties, such as SizeMode,
    // have no second list and fall through to textos.
    if (tipo == TipoObjeto::Imagen && textosImagen)
        return *textosImagen;
    return textos ? *textos : ninguna;
}

// Each array is read with IndiceTipo, so its six places must keep the enum's order. Caption takes
// column 16 of an Etiqueta alone, which puts its later shared properties one column after those of
// a Dato: ForeColor is 17 against 16, FontSize 23 against 22. A new column number must stay below
// the kind's count in ClasesObjeto. Rows that name no lists leave both pointers null.
const QList<PropiedadObjeto> &PropiedadesObjeto()
{
    using F = FormaPropiedad;
    // Columns by kind: Etiqueta, Dato, Imagen, Shape, Línea, Función.
    static const QList<PropiedadObjeto> propiedades{
        {QStringLiteral("Alignment"), F::Lista, {3, 3, 0, 0, 0, 3}, &ListasFormato::Alignment()},
        {QStringLiteral("Height"), F::Posicion, {5, 5, 4, 4, 4, 5}},
        {QStringLiteral("Left"), F::Posicion, {6, 6, 5, 5, 5, 6}},
        {QStringLiteral("Top"), F::Posicion, {7, 7, 6, 6, 6, 7}},
        {QStringLiteral("Width"), F::Posicion, {8, 8, 7, 7, 7, 8}},
        {QStringLiteral("CanGrow"), F::SiNo, {10, 10, 0, 0, 0, 10}},
        {QStringLiteral("BackColor"), F::Color, {12, 12, 9, 9, 0, 12}},
        {QStringLiteral("BackStyle"), F::Lista, {13, 13, 10, 10, 0, 13}, &ListasFormato::BackStyle()},
        {QStringLiteral("BorderColor"), F::Color, {14, 14, 11, 11, 9, 14}},
        {QStringLiteral("BorderStyle"),
         F::Lista,
         {15, 15, 12, 12, 10, 15},
         &ListasFormato::BorderStyle(),
         &ListasFormato::BorderStyleImagen()},
        {QStringLiteral("Caption"), F::Texto, {16, 0, 0, 0, 0, 0}},
        {QStringLiteral("ForeColor"), F::Color, {17, 16, 0, 0, 0, 16}},
        {QStringLiteral("Visible"), F::SiNo, {18, 17, 16, 14, 12, 17}},
        {QStringLiteral("FontName"), F::Fuente, {20, 19, 0, 0, 0, 19}},
        {QStringLiteral("FontBold"), F::SiNo, {21, 20, 0, 0, 0, 20}},
        {QStringLiteral("FontItalic"), F::SiNo, {22, 21, 0, 0, 0, 21}},
        {QStringLiteral("FontSize"), F::TamanoFuente, {23, 22, 0, 0, 0, 22}},
        {QStringLiteral("DataField"), F::Texto, {0, 24, 0, 0, 0, 24}},
        {QStringLiteral("DataFormat"), F::Texto, {0, 25, 0, 0, 0, 25}},
        {QStringLiteral("FunctionType"), F::Lista, {0, 0, 0, 0, 0, 26}, &ListasFormato::FunctionType()},
        {QStringLiteral("Picture"), F::Imagen, {0, 0, 13, 0, 0, 0}},
        {QStringLiteral("PictureAlignment"), F::Lista, {0, 0, 14, 0, 0, 0}, &ListasFormato::PictureAlignment()},
        {QStringLiteral("SizeMode"), F::Lista, {0, 0, 15, 0, 0, 0}, &ListasFormato::SizeMode()},
        {QStringLiteral("Shape"), F::Lista, {0, 0, 0, 13, 0, 0}, &ListasFormato::Shape()},
        {QStringLiteral("LineSlant"), F::Lista, {0, 0, 0, 0, 11, 0}, &ListasFormato::LineSlant()},
    };
    return propiedades;
}
