#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The six kinds of design object, in the order the writers run and count them.
enum class TipoObjeto { Etiqueta, Dato, Imagen, Shape, Linea, Funcion };
inline constexpr int kTiposObjeto = 6;
inline constexpr int kSeccionesFormato = 7;
inline constexpr int kObjetosPorSeccion = 50;

// A kind of design object: its word (the stored `Control` begins with it),
// how many columns its record has (column 0 holds nothing), and the column
// of its Height, followed by Left, Top and Width.
struct ClaseObjeto
{
    TipoObjeto tipo;
    QString palabra;
    int columnas;
    int columnaAlto;
};

const std::array<ClaseObjeto, kTiposObjeto> &ClasesObjeto();
const ClaseObjeto &Clase(TipoObjeto tipo);
inline int IndiceTipo(TipoObjeto tipo)
{
    return int(tipo);
}
// Whether the kind lives in the section: a Función only in sections 4 and 6.
bool TipoEnSeccion(TipoObjeto tipo, int seccion);

// The texts the property box offers for each enumerated property; a text's
// place in its list is the number it begins with.
namespace ListasFormato {
const QStringList &Orientation();
const QStringList &ForcePageBreak();
const QStringList &Alignment();
const QStringList &BackStyle();
const QStringList &BorderStyle();
const QStringList &BorderStyleImagen();
const QStringList &PictureAlignment();
const QStringList &SizeMode();
const QStringList &Shape();
const QStringList &LineSlant();
const QStringList &FunctionType();
} // namespace ListasFormato

// What a property holds, which decides how the writer converts its cell and
// what the reader accepts back.
enum class FormaPropiedad {
    Posicion,     // twips, 0 to 32767
    Color,        // RGB value, 0 to 16777215
    TamanoFuente, // points, 0 to 400, may carry a fraction
    Lista,        // an enumerated text, its number in the number column
    SiNo,         // "Si" or "No", 1 or 0 in the number column
    Texto,        // free text
    Fuente,       // a font name
    Imagen,       // a picture's file title in the images folder
};

// One stored column of `[reporte controles]` (with its "s" twin for a list
// or a flag), and the record column that feeds it for each kind (0: the kind
// does not write it).
struct PropiedadObjeto
{
    QString columna;
    FormaPropiedad forma;
    std::array<int, kTiposObjeto> columnaPorTipo;
    // The texts a list property accepts (an Imagen's own for BorderStyle).
    const QStringList *textos = nullptr;
    const QStringList *textosImagen = nullptr;

    QString columnaTexto() const { return QLatin1Char('s') + columna; }
    bool conTexto() const { return forma == FormaPropiedad::Lista || forma == FormaPropiedad::SiNo; }
    // The texts a list property accepts for the kind.
    const QStringList &lista(TipoObjeto tipo) const;
};

// The stored properties of a design object, in the order of the table.
const QList<PropiedadObjeto> &PropiedadesObjeto();
