// Sketches of the seven channel sections shown in the open-channel window's
// "示意图" frame, drawn with the shared Sketch: the section outline, the
// water surface and the symbols of the section's grid rows. QtGui only.
#pragma once

#include <QImage>
#include <QSize>

// Width and height of every sketch, in pixels.
QSize sectionSketchSize();
// The sketch of section list index `index` (0 trapezoid .. 6 compound
// section with berms); an index outside 0..6 gives a null image.
QImage sectionSketch(int index);
