// Sizes and positions in the windows are stated in twips (1/1440 inch). At
// the logical 96 dots per inch that Qt lays widgets out in, a pixel is 15
// twips; Qt scales logical pixels on high-density screens itself.
#pragma once

#include <QRect>

#include <cmath>

constexpr int TwipsPerPixel = 15;

// Nearest whole pixel of a length in twips.
constexpr int twipsToPx(int twips)
{
    return twips >= 0 ? (twips + TwipsPerPixel / 2) / TwipsPerPixel
                      : -((-twips + TwipsPerPixel / 2) / TwipsPerPixel);
}

constexpr int pxToTwips(int px) { return px * TwipsPerPixel; }

// Nearest whole pixel of a fractional length in twips (halves away from zero).
inline int twipsToPx(double twips) { return int(std::lround(twips / TwipsPerPixel)); }

// A rectangle given in twips, in whole pixels.
inline QRect twipRect(int left, int top, int width, int height)
{
    return QRect(twipsToPx(left), twipsToPx(top), twipsToPx(width), twipsToPx(height));
}
