/*
 * Turns record codes and sizes into colours, pens and positions by plain arithmetic, keeping no
 * state between calls. Codes outside the listed ones fall back to a default instead of failing.
 */
#include "dibujoobjetos.h"

#include "common/texto/texto.h"

#include <QSize>

#include <algorithm>
#include <cmath>

QColor ColorDeRegistro(const QString &texto)
{
    // Clamped while still a double, so the cast to int cannot overflow: negative values give
    // black, too large ones white.
    const double v = std::clamp(std::nearbyint(ValorNumerico(texto)), 0.0, double(0xFFFFFF));
    const int n = int(v);
    // Red is the lowest byte: 255 is pure red, 16711680 pure blue.
    return QColor(n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF);
}

int CodigoInicial(const QString &texto)
{
    if (texto.isEmpty() || !texto.at(0).isDigit())
        return 0;
    return texto.at(0).digitValue();
}

PlumaObjeto PlumaDeCodigo(int codigo, const QColor &colorObjeto, Qt::PenStyle estiloCero)
{
    static const Qt::PenStyle estilos[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                           Qt::DashDotDotLine};
    if (codigo <= 0)
        return {estiloCero, QColor(0x80, 0x80, 0x80)};
    // Codes above 5 stay solid, which also keeps the index inside the table.
    return {codigo <= 5 ? estilos[codigo - 1] : Qt::SolidLine, colorObjeto};
}

int PosicionTexto(int anchoPanel, int anchoTexto, int codigo)
{
    switch (codigo) {
    case 1:
        return anchoPanel - anchoTexto;
    case 2:
        return (anchoPanel - anchoTexto) / 2;
    default:
        return 0;
    }
}

QString PalabraFuncion(const QString &tipo)
{
    return tipo.mid(8).toUpper();
}

QPoint PosicionImagen(int W, int H, int w, int h, int codigo)
{
    // Halves taken down, also when the picture is larger than the pane.
    const auto mitad = [](int d) { return int(std::floor(d / 2.0)); };
    // With W 10 and w 13 the floor gives -2, where integer division would give -1.
    const int centroX = mitad(W - w), centroY = mitad(H - h);
    const int derecha = W - w - 1, abajo = H - h;
    switch (codigo) {
    case 1:
        return {centroX, 0};
    case 2:
        return {derecha, 0};
    case 3:
        return {derecha, centroY};
    case 4:
        return {derecha, abajo};
    case 5:
        return {centroX, abajo};
    case 6:
        return {0, abajo};
    case 7:
        return {0, centroY};
    case 8:
        return {centroX, centroY};
    default:
        return {0, 0};
    }
}

QRect CajaFigura(const QSize &panel, int figura)
{
    if (figura != 1 && figura != 3 && figura != 5)
        return QRect(QPoint(0, 0), panel);
    // A pane of 100 x 40 gives a side of 40 and a box starting at (30, 0).
    const int lado = std::min(panel.width(), panel.height());
    return QRect((panel.width() - lado) / 2, (panel.height() - lado) / 2, lado, lado);
}
