#pragma once

#include "printing/formatos/documentoformato.h"

#include <QList>

#include <array>

// The band stack of the designer's canvas as numbers, in twips on the
// window's own scale (the tool bar above, the horizontal ruler at 945, the
// first title bar at 1230): seven section heights under their title bars
// e(0) to e(7), and the width bar whose left edge, less the column of the
// vertical rulers, is the report's width. The canvas widgets take their
// places from here; the rules below are what the mouse and the format do to
// it.
struct Bandas
{
    static constexpr int kMargenIzquierdo = 265; // the column of the vertical rulers
    static constexpr int kAltoTitulo = 210;
    static constexpr int kAnchoBarra = 105;
    static constexpr int kArribaPrimerTitulo = 1230;
    static constexpr int kArribaRegla = 945;
    static constexpr int kAltoRegla = 255;
    static constexpr int kTitulos = kSeccionesFormato + 1;

    std::array<int, kSeccionesFormato> alto{15, 15, 810, 315, 315, 795, 15};
    int izquierdaBarra = 11065;
    int arribaPrimerTitulo = kArribaPrimerTitulo;

    int anchoReporte() const { return izquierdaBarra - kMargenIzquierdo; }
    // The top of title bar e(i), 0 to 7, and of pane p(s), 0 to 6.
    int arribaTitulo(int i) const;
    int arribaSeccion(int s) const { return arribaTitulo(s) + kAltoTitulo; }
    // The width bar reaches from the top of e(0) to the bottom of e(7).
    int altoBarra() const { return arribaTitulo(kTitulos - 1) - arribaPrimerTitulo + kAltoTitulo; }
};

// The live objects of each section, by their place in their pane.
using ObjetosPorSeccion = std::array<QList<Geometria>, kSeccionesFormato>;

// Grows each band that holds objects to its lowest object bottom + 35, and
// the report to its furthest object's right edge + 30; nothing shrinks.
void AjustarSecciones(Bandas &bandas, const ObjetosPorSeccion &objetos);

// The drop of title bar e(i) (1 to 7; e(0) has no band above it and is never
// dragged), which sets the height of section i - 1; a negative result gives 0.
// On bar e(j):
void SoltarTituloEnTitulo(Bandas &bandas, int i, int j);
// On pane p(j), y twips below its top, the bar having been taken agarreY
// below its own top:
void SoltarTituloEnSeccion(Bandas &bandas, int i, int j, int y, int agarreY);
// On the canvas background, y on the window's scale:
void SoltarTituloEnFondo(Bandas &bandas, int i, int y, int agarreY);

// The drop of the width bar: on a title bar or a pane, x twips from its
// left edge (the drop point's place; the press offset is not taken off); on
// the background at x on the window's scale, less the press offset.
void SoltarBarraEnBanda(Bandas &bandas, int x);
void SoltarBarraEnFondo(Bandas &bandas, int x, int agarreX);

// Where a dropped object ends: its right and bottom edges 35 twips inside a
// pane of that inner size, then Left and Top at 0 or more (an object larger
// than its pane sits at 0 and the pane grows at the next restack).
Geometria SoltarDentro(Geometria objeto, int anchoSeccion, int altoSeccion);

// The bounds of the canvas: past them the designer warns once.
inline constexpr int kLimiteLienzo = 32767;
