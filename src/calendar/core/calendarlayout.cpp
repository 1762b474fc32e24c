#include "calendar/core/calendarlayout.h"

#include <cmath>

namespace callayout {

namespace {
// Nearest whole number, halves to the even neighbour.
int roundHalfEven(double v)
{
    const double f = std::floor(v);
    const double diff = v - f;
    if (diff > 0.5)
        return int(f) + 1;
    if (diff < 0.5)
        return int(f);
    return (int(f) % 2 == 0) ? int(f) : int(f) + 1;
}
} // namespace

int snappedWidth(int requested)
{
    if (requested <= kBaseWidth)
        return kBaseWidth;
    return kBaseWidth + 7 * roundHalfEven((requested - kBaseWidth) / 7.0);
}

int cellWidth(int sw)
{
    return (sw - 10) / 7 + 1;
}

int centredOffset(int space, int textWidth)
{
    return roundHalfEven((space - textWidth) / 2.0);
}

int hitCell(int sw, int x, int y)
{
    if (y <= kGridTop - 1)
        return -1;
    const int w = cellWidth(sw);
    const int col = (x - 2) / w; // both divisions drop the remainder towards zero
    const int row = (y - kGridTop) / kRowHeight;
    const int cell = col + 7 * row;
    if (col < 0 || col > 6 || cell < 0 || cell > 36)
        return -1;
    return cell;
}

SpinButton hitSpinButton(int x, int y)
{
    if (!(y > 2 && y < 19))
        return SpinButton::None;
    if (x > 1 && x < 13)
        return SpinButton::Left;
    if (x > 38 && x < 50)
        return SpinButton::Right;
    if (x > 50 && x < 62)
        return SpinButton::DropDown;
    return SpinButton::None;
}

} // namespace callayout
