// Where the main window and its docked companion go, as pure functions of the
// geometry the window system reports. Positions and sizes are in the screen's
// logical pixels (what Qt reports); the window's own quantities are handled
// in twips at 15 per logical pixel, and the edge tolerances that are stated
// in device pixels are scaled by the screen's device pixel ratio.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// What one auto-hide step does with the main window.
struct AutoHideMove {
    enum Kind {
        None,      // leave the window where it is
        Park,      // move it off the screen but for a thin strip
        BringBack  // move it back under the pointer and show it
    };
    Kind kind = None;
    QPoint topLeft;  // the window frame's new top-left corner (Park, BringBack)
};

// One tick of the auto-hide docking. `frame` is the main window's outer
// rectangle, `screen` the rectangle of the screen it is on, `pointer` the
// mouse position. A window that touches the top, left or right edge of the
// screen parks when the pointer is outside it (the border line counts as
// outside) and comes back when the pointer is strictly inside the strip
// left on screen. With `leaveAlone` (a minimized window, or one hidden in
// the tray) nothing is done.
AutoHideMove autoHideStep(const QRect& frame, const QRect& screen, const QPoint& pointer,
                          bool leaveAlone, double devicePixelRatio = 1.0);

// Top-left corner of a companion window of outer size `companion` docked to
// the main window (outer rectangle `mainFrame`): against its left side, its
// bottom level with the main window's bottom, where that lies wholly within
// `available` (the screen's available area); otherwise the place within
// `available` nearest to that, so that the companion is always seen (with
// the main window at the screen's left edge, parked there or maximised, it
// stands inside the main window's lower-left corner). A companion larger
// than `available` keeps to its top-left corner. An empty `available` (no
// screen known) leaves the docked place as it is.
QPoint companionDockPosition(const QRect& mainFrame, const QSize& companion, const QRect& available);

// Where the main window first stands, `frame` its outer size: in the middle
// of `available` (the screen's available area), so that it is wholly on the
// screen and clear of the edges at which it tucks itself away; on an area
// too small for that, at least kStartClearance pixels from its top and left
// edges.
constexpr int kStartClearance = 16;
QPoint mainWindowStartPosition(const QSize& frame, const QRect& available);
