#pragma once

#include "lecturaformatodocumento.h"

#include "platform/report/disenoreporte.h"
#include "platform/report/filasreporte.h"
#include "printing/formatos/formatoactual.h"

#include <QChar>
#include <QList>

#include <initializer_list>

// What the routine of a kind of design object has at hand for one stored
// object: the layout's control it fills, the stored row, the band's number,
// the whole layout, the format and the document's rows (its header rows, each
// with its chapter "registro" of lines).
struct ObjetoAplicado
{
    ControlReporte &control;
    const FilaGuardada &fila;
    int seccion;
    DisenoReporte &diseno;
    const FormatoActual &formato;
    const FilasReporte &registros;
    const QString &imagenes; // the images folder the pictures are read from
};

using AplicarObjeto = void (*)(const ObjetoAplicado &objeto);

// A kind of design object as the format's rows name it: the first letter of
// the stored Control, the letter of its controls in the layout, whether it
// lives only in "s4" and "s6", and the routine that copies a row onto its
// control.
struct ClaseAplicable
{
    QChar letra;
    QChar letraObjeto;
    bool soloPies;
    AplicarObjeto aplicar;
};

// The kinds whose rows are applied, in the order they are tested. A row of
// "E", "D", "I", "S", "L" or "F" whose kind has no routine here is passed
// over, as is a row of any other letter (a lower-case one included).
const QList<ClaseAplicable> &ClasesAplicables();

// The layout given the format: the seven bands' height, keep-together, page
// break and visibility, then every stored design object, in the order given,
// copied onto the control of its band, kind and number (the row read later
// standing over an earlier one). Throws ErrorVeltrano on the first row that
// fails (a Numero that is no 16-bit number, a band or a control the layout
// lacks, a value a property refuses), naming the format's key and the
// object ("s2e16"): nothing of a format half applied prints.
DisenoReporte AplicarFormato(DisenoReporte diseno, const FormatoActual &formato, const QList<FilaGuardada> &objetos,
                             const FilasReporte &registros, const QString &imagenes = QString());

// How a stored value reaches its property.
enum class ConversionGuardada {
    Igual,   // as stored, converted by the property
    Logico,  // a number: true when it is not 0
    Menos15, // a number less 15 (a height: the control sits 15 twips lower)
    Borde,   // a border style: 0 none, 1 to 5 a border (drawn solid)
};

struct PropiedadGuardada
{
    const char *columna;
    const char *propiedad;
    ConversionGuardada conversion = ConversionGuardada::Igual;
};

// Copies the row's columns onto the control's properties, one by one in
// the order given; throws ErrorVeltrano at the first value refused.
void CopiarPropiedades(ControlReporte &control, const FilaGuardada &fila,
                       std::initializer_list<PropiedadGuardada> propiedades);

// The runs of columns the kinds share, copied in the designer's order. A
// box: height (by `alto`: a text's, a picture's or a shape's 15 twips less,
// a line's as stored), left, top and width.
void CopiarCaja(ControlReporte &control, const FilaGuardada &fila,
                ConversionGuardada alto = ConversionGuardada::Menos15);
// A text's box: alignment, then the box ...
void CopiarCajaTexto(ControlReporte &control, const FilaGuardada &fila);
// ... and, after its own columns, its font, colours, border, growth and
// visibility, the last.
void CopiarAspectoTexto(ControlReporte &control, const FilaGuardada &fila);
// A picture's or a shape's box and back: height, left, top, width, back
// colour and style, border colour and style.
void CopiarCajaYFondo(ControlReporte &control, const FilaGuardada &fila);

// The kinds' routines.
void AplicarEtiqueta(const ObjetoAplicado &objeto);
