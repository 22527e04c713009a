/*
 * Works out the band stack in plain twips without touching a widget: the tops of the title bars
 * are summed from the section heights, and each drop is turned back into the one height or bar
 * place it sets. As the tops below the first are not stored, a changed height moves every band
 * under it.
 */
#include "bandas.h"

#include <algorithm>

namespace {

// Kept free under and beside a section's objects.
constexpr int kMargenObjetos = 35;
// Kept free between the furthest object and the width bar.
constexpr int kMargenAncho = 30;

} // namespace

int Bandas::arribaTitulo(int i) const
{
    // With the starting heights e(3) lies at 1230 + 225 + 225 + 1020 = 2700. An i above 7 gives
    // the top of e(7).
    int arriba = arribaPrimerTitulo;
    for (int s = 0; s < i && s < kSeccionesFormato; ++s)
        arriba += kAltoTitulo + alto[std::size_t(s)];
    return arriba;
}

void AjustarSecciones(Bandas &bandas, const ObjetosPorSeccion &objetos)
{
    for (int s = 0; s < kSeccionesFormato; ++s) {
        int fondo = 0;
        for (const Geometria &g : objetos[std::size_t(s)]) {
            fondo = std::max(fondo, g.arriba + g.alto);
            if (g.izquierda + g.ancho + kMargenAncho + Bandas::kMargenIzquierdo > bandas.izquierdaBarra)
                bandas.izquierdaBarra = g.izquierda + g.ancho + Bandas::kMargenIzquierdo + kMargenAncho;
        }
        // A lowest bottom of 400 in a band 315 high makes it 435; a band without objects keeps its
        // height.
        int &alto = bandas.alto[std::size_t(s)];
        if (fondo > 0 && alto < fondo + kMargenObjetos)
            alto = fondo + kMargenObjetos;
    }
}

void SoltarTituloEnTitulo(Bandas &bandas, int i, int j)
{
    if (i < 1 || i >= Bandas::kTitulos || j < 0 || j >= Bandas::kTitulos)
        return;
    // On the next bar down, section i - 1 grows by a title and the whole band below it; on itself
    // nothing changes.
    bandas.alto[std::size_t(i - 1)] = std::max(0, bandas.arribaTitulo(j) - bandas.arribaSeccion(i - 1));
}

void SoltarTituloEnSeccion(Bandas &bandas, int i, int j, int y, int agarreY)
{
    if (i < 1 || i >= Bandas::kTitulos || j < 0 || j >= kSeccionesFormato)
        return;
    const int alto = bandas.arribaSeccion(j) - bandas.arribaTitulo(i - 1) - Bandas::kAltoTitulo + (y - agarreY);
    bandas.alto[std::size_t(i - 1)] = std::max(0, alto);
}

void SoltarTituloEnFondo(Bandas &bandas, int i, int y, int agarreY)
{
    if (i < 1 || i >= Bandas::kTitulos)
        return;
    const int arribaNueva = y - agarreY;
    const int alto = arribaNueva - bandas.arribaTitulo(i - 1) - Bandas::kAltoTitulo;
    bandas.alto[std::size_t(i - 1)] = std::max(0, alto);
}

// A width bar dropped left of the rulers' column leaves an empty report,
// never a negative width.
void SoltarBarraEnBanda(Bandas &bandas, int x)
{
    bandas.izquierdaBarra = std::max(x, 0) + Bandas::kMargenIzquierdo;
}

void SoltarBarraEnFondo(Bandas &bandas, int x, int agarreX)
{
    bandas.izquierdaBarra = std::max(x - agarreX, int(Bandas::kMargenIzquierdo));
}

Geometria SoltarDentro(Geometria g, int anchoSeccion, int altoSeccion)
{
    // In a pane 10800 wide, an object 2000 wide dropped at 9500 ends at 10800 - 35 - 2000 = 8765.
    if (g.izquierda + g.ancho > anchoSeccion - kMargenObjetos)
        g.izquierda = anchoSeccion - kMargenObjetos - g.ancho;
    if (g.arriba + g.alto > altoSeccion - kMargenObjetos)
        g.arriba = altoSeccion - kMargenObjetos - g.alto;
    g.izquierda = std::max(0, g.izquierda);
    g.arriba = std::max(0, g.arriba);
    return g;
}
