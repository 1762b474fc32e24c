// Geometry of the calendar control: its width steps, the day-grid cells, the
// centring of texts and the hit tests of the mouse. Pixels of the control,
// origin top left.
#pragma once

namespace callayout {

constexpr int kBaseWidth = 290;
constexpr int kHeight = 235;
constexpr int kRowHeight = 28;
constexpr int kGridTop = 46;

// The width the control takes for a requested width: 290, or 290 plus a
// multiple of 7 (the nearest, halves to even).
int snappedWidth(int requested);
// Width of a day-grid column at control width `sw` (41 at 290).
int cellWidth(int sw);
// Left of text `textWidth` pixels wide centred in `space` pixels: half the
// free room rounded to the nearest, halves to even.
int centredOffset(int space, int textWidth);
// The day-grid cell (0..36) under (x, y), or -1 when the press picks none.
int hitCell(int sw, int x, int y);
// A button of a spin box: the left arrow, the right arrow, the drop-down.
enum class SpinButton { None, Left, Right, DropDown };
// The spin-box button under (x, y) of a spin box; bounds are exclusive.
SpinButton hitSpinButton(int x, int y);

} // namespace callayout
