#pragma once

#include "platform/report/disenoreporte.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <climits>

// The bands of the fixed invoice and credit-note layouts, written as tables:
// the CFDI normal invoice whole, and every other layout as its differences
// from the layout it follows.

// A value of a change row that keeps what the layout it follows has.
inline constexpr int kIgual = INT_MIN;

// One row of a layout table. In a whole layout every control is a row; in a
// table of differences a row changes the control of that name (only what it
// gives), adds it when the band has none, or, by its kind, removes it
// ("quitar"), sets the band's height and options ("seccion") or empties the
// band ("vaciar").
//
// Kinds: "etiqueta", "campo", "suma", "linea", "forma", "imagen". `muestra` is
// a label's caption or a field's (a sum's) field; null keeps it. `otros`,
// separated by ';': "izq", "der", "cen" (alignment); "crece", "fijo"; "oculto",
// "visible"; "cap=n2" (the field's chapter); "fmt=#,##0.00" ("fmt=" none); a
// font ("Arial 11.25 negrita", "Courier New 9", "Arial 8.25 cursiva");
// "borde"; "gris" (filled light grey); "rectangulo", "redondeado"; "zoom",
// "recortar", "alinimg=7" (a picture's); "linea128" (a grey rule);
// "rojo192" (the text's colour); "nombre=x" (renames the control). For a band:
// "junta" (kept together), "suelta", "oculta", "visible".
struct FilaDiseno
{
    const char *seccion;
    const char *nombre;
    const char *tipo;
    const char *muestra = nullptr;
    int izquierda = kIgual;
    int arriba = kIgual;
    int ancho = kIgual;
    int alto = kIgual;
    const char *otros = "";
};

// Applies the rows in order. Throws ErrorVeltrano on a row naming a band the
// layout lacks, or a new control without its kind.
void AplicarFilasDiseno(DisenoReporte &diseno, const QList<FilaDiseno> &filas);

// The bands of a fixed layout, letter width, named as the layouts name them
// (Sección4 report header, Sección2 page header, Sección6 and Sección7 the
// document's group over `capituloLineas`, Sección1 detail, Sección3 page
// footer, Sección5 report footer), grouped with one level more (Sección8
// and Sección9) over the delivery notes' chapter "n3", the document's then
// over "n2".
DisenoReporte BandasDisenoFijo(const QString &nombre, bool agrupado, const QString &capituloLineas);

// The names of the fixed layouts, as the drivers spell them.
const QStringList &NombresFormatosFijos();

// The layout's bands as designed (its captions before the open rules run);
// the name as EsFormatoFijo accepts it.
DisenoReporte DisenoFijo(const QString &nombre);

// The chapter the detail band reads: "n3" in the grouped layouts, "n1" in the
// sizes layout, "n2" otherwise.
QString CapituloDetalleFijo(const QString &nombre);
