// The diagrams of the gate-outflow window, drawn in code:
// white line drawings on black. QtGui only.
#pragma once

#include <QImage>

// The gate on its sill: 0 broad-crested sill, 1 practical-weir sill,
// 2 practical weir with a breast wall; head, opening, contracted depth and
// tailwater marked.
QImage gateDiagram(int which);
