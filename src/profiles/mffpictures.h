// The section diagrams of the reach-profile window, ImgS(0..3): the
// compound section with berms, the trapezoid, the circle and the trapezoid
// with an arc bottom, each with the symbols of its table rows. QtGui only.
#pragma once

#include <QImage>

// `form` 0 compound, 1 trapezoid, 2 circle, 3 arc-bottom trapezoid (the
// order of the form list).
QImage mffFormDiagram(int form);
// Their size (all four alike), known before they are drawn.
QSize mffFormDiagramSize();
