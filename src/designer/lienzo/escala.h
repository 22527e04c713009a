#pragma once

#include <cmath>

// The canvas keeps every place and size in twips, the format's own unit;
// the screen shows them at 15 twips to the pixel (1440 to the inch at 96
// dots per inch).
inline constexpr int kTwipsPorPixel = 15;

inline int Pixeles(int twips)
{
    return int(std::lround(double(twips) / kTwipsPorPixel));
}

inline int Twips(double pixeles)
{
    return int(std::lround(pixeles * kTwipsPorPixel));
}

// The canvas starts below the tool bar, at this height on the window's
// scale: the horizontal ruler at 945 twips is 225 twips below the canvas's
// top.
inline constexpr int kArribaLienzo = 720;
