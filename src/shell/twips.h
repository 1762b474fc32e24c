// Sizes and positions in the windows are stated in twips (1/1440 inch). At
// the logical 96 dots per inch that Qt lays widgets out in, a pixel is 15
// twips; Qt scales logical pixels on high-density screens itself.
#pragma once

constexpr int TwipsPerPixel = 15;

// Nearest whole pixel of a length in twips.
constexpr int twipsToPx(int twips)
{
    return twips >= 0 ? (twips + TwipsPerPixel / 2) / TwipsPerPixel
                      : -((-twips + TwipsPerPixel / 2) / TwipsPerPixel);
}

constexpr int pxToTwips(int px) { return px * TwipsPerPixel; }
