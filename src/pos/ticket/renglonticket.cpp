/*
 * Lays out one ticket line from pieces that either keep their width or give columns up.
 * RenglonTicket adds the widths and lets `ceder` take the excess from the gaps, then from the
 * texts; if some excess is left, `repartir` starts again from the untouched pieces and spreads
 * them over several lines.
 */
#include "renglonticket.h"

#include <algorithm>

PiezaRenglon Entera(const QString &texto)
{
    return {PiezaRenglon::Clase::Entera, texto, int(texto.size()), int(texto.size())};
}

PiezaRenglon Hueco(int ancho, int minimo)
{
    // A minimum above the width would make `ceder` take a negative number of columns, so it is
    // capped at the width.
    return {PiezaRenglon::Clase::Hueco, QString(), ancho, std::min(minimo, ancho)};
}

PiezaRenglon Texto(const QString &texto, int ancho)
{
    return {PiezaRenglon::Clase::Texto, texto, ancho, 0};
}

namespace {

// The columns the rooms of one class give up, in order, towards `exceso`.
void ceder(QList<PiezaRenglon> &piezas, PiezaRenglon::Clase clase, int &exceso)
{
    for (PiezaRenglon &p : piezas) {
        if (exceso <= 0)
            return;
        if (p.clase != clase)
            continue;
        // With a text of 30 columns, a gap of 1 and an amount of 12 characters, 43 columns exceed
        // 40 by 3: the gap is at its minimum and gives none, the text drops to 27.
        const int cede = std::min(exceso, p.ancho - p.minimo);
        p.ancho -= cede;
        exceso -= cede;
    }
}

// The whole pieces without their padding, packed into lines of `ancho`
// columns one blank apart, each line right-aligned; the rooms' texts first
// on a line of their own.
QStringList repartir(const QList<PiezaRenglon> &piezas, int ancho)
{
    QStringList textos, enteras;
    for (const PiezaRenglon &p : piezas) {
        const QString t = p.texto.trimmed();
        if (t.isEmpty())
            continue;
        (p.clase == PiezaRenglon::Clase::Entera ? enteras : textos) << t;
    }
    QStringList lineas;
    if (!textos.isEmpty())
        lineas << textos.join(QLatin1Char(' ')).left(ancho);
    QString linea;
    for (const QString &t : std::as_const(enteras)) {
        // Pieces of 20 and 15 characters share a line (20 + 1 + 15 = 36); a third of 10 would need
        // 47 and starts the next.
        if (!linea.isEmpty() && linea.size() + 1 + t.size() > ancho) {
            lineas << linea.rightJustified(ancho, QLatin1Char(' '));
            linea.clear();
        }
        linea = linea.isEmpty() ? t : linea + QLatin1Char(' ') + t;
    }
    if (!linea.isEmpty())
        lineas << linea.rightJustified(ancho, QLatin1Char(' '));
    return lineas;
}

} // namespace

QStringList RenglonTicket(const QList<PiezaRenglon> &piezas, int ancho)
{
    QList<PiezaRenglon> p = piezas;
    int total = 0;
    for (const PiezaRenglon &x : p)
        total += x.ancho;
    int exceso = total - ancho;
    ceder(p, PiezaRenglon::Clase::Hueco, exceso);
    ceder(p, PiezaRenglon::Clase::Texto, exceso);
    if (exceso > 0)
        return repartir(piezas, ancho);
    QString linea;
    for (const PiezaRenglon &x : std::as_const(p)) {
        if (x.clase == PiezaRenglon::Clase::Entera)
            linea += x.texto;
        else if (x.clase == PiezaRenglon::Clase::Hueco)
            linea += QString(x.ancho, QLatin1Char(' '));
        else
            linea += x.texto.left(x.ancho).leftJustified(x.ancho, QLatin1Char(' '));
    }
    return {linea};
}
