// The diagrams of the headrace window's "示意图" frame, one per section
// shape, each with the shape's name under it: the open-channel sketches
// where they show the symbols of this window's rows, and the circle (B, θ,
// h, d) and the U shape (B, r, h) drawn here with their top widths.
#pragma once

#include <QImage>

// The diagram of shape list index k (0 .. 5); null outside.
QImage headraceDiagram(int k);
