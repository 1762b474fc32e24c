// Tab in reading order. A keyboard user meets a window's controls as a
// sighted reader reads them: top to bottom and left to right, a column at a
// time where the window is laid out in columns (a group beside a group, a
// table beside a column of options), whatever order the code made them in.
//
// The order is taken from the geometry of what is shown now, through the
// widget tree: the children of a container that hold controls are cut into
// bands (top to bottom) and each band into columns (left to right), again
// and again until a part cannot be cut. Parts that lie over one another (a
// panel floated over a page, a switch over a group's caption) are opened,
// their controls read among the others where they stand; what still cannot
// be cut is read by its top edge, then its left. A group box, a tab page, a row of buttons is read whole
// before what stands beside it. Only what Tab can reach counts: a control
// shown, enabled and taking the focus by Tab; a control behind another tab
// page or hidden is skipped. A grid (any item view) is one stop, followed by
// what floats over its cells (a count box, an open editor); a spin box is
// one stop with its text. A tab control is a plain container: its tab bar
// is a stop where it stands (a strip on top read before the page, one at
// the right edge after it), since a control that handed Tab to a part of
// its own would be met before all its parts.
//
// The keeper (windowkeeper.h) moves the focus through this order at each
// Tab and Shift+Tab pressed in a kept window; a window need do nothing for
// it, and an order a window set itself with QWidget::setTabOrder() counts
// for nothing there.
#pragma once

#include <QList>

class QWidget;

// The controls within `scope` (a window, or a part of one) that Tab stops
// at now, in reading order; with `also` among them where it stands when it
// is a control within `scope` that is no stop (one that took the focus by a
// click).
QList<QWidget*> readingOrder(QWidget* scope, QWidget* also = nullptr);
