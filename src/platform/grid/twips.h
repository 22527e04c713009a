#pragma once

// Widths and heights are given in twips, as the layouts of the system write
// them: 15 twips to a pixel at 96 dots per inch.
constexpr int TwipsPorPixel = 15;
inline int TwipsAPixeles(int twips)
{
    return (twips + TwipsPorPixel / 2) / TwipsPorPixel;
}
inline int PixelesATwips(int pixeles)
{
    return pixeles * TwipsPorPixel;
}
