// Sketches of the seven open-channel sections, drawn with the shared Sketch:
// the section outline, the water surface and the symbols of the section's
// grid rows. The open-channel window's "示意图" frame shows all seven and the
// headrace sketch of the unsteady-flow windows four of them, so they sit in
// the kit rather than with either topic. QtGui only.
#pragma once

#include <QImage>
#include <QSize>

// Width and height of every sketch, in pixels.
QSize sectionSketchSize();
// The sketch of section list index `index` (0 trapezoid .. 6 compound
// section with berms); an index outside 0..6 gives a null image.
QImage sectionSketch(int index);
