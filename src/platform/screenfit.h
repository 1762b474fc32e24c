// Windows that fit the screen. A window larger than the screen's available
// area (the screen less its panels) is made to fit it when it is shown:
//   - a window whose layout can shrink that far is made smaller;
//   - one that cannot (a fixed size, a page that needs more room) keeps its
//     controls as they are laid out, in a scrolled page (`ScreenFitArea`)
//     that fills the window, the window made as large as the area allows.
// Either way it is moved into the area, and the control that takes the
// focus (by Tab, a key, a click) is scrolled into sight; a table that takes
// it, at its current cell. On a screen large enough for it a window is left
// exactly as it is.
//
// The keeper (windowkeeper.h) fits every kept window when it is shown and
// scrolls the control that takes the focus into sight; a window need do
// nothing for it.
#pragma once

#include <QRect>

class QWidget;

// The part of the screen `window` stands on (or of the first screen) that a
// window may take, or the area set for tests.
QRect availableArea(const QWidget* window);

// Tests: the area every window is fitted to, as if the screen were that
// large; an empty rectangle goes back to the screen's own.
void setAvailableAreaForTests(const QRect& area);

// Fits `window` into availableArea() now (see above).
void fitToScreen(QWidget* window);

// Scrolls `focused` into sight when its window was fitted into a scrolled
// page (at its current cell, a table larger than the view).
void scrollIntoSight(QWidget* focused);
