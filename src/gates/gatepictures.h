// The diagrams of the gate-outflow and side-weir windows, drawn in code:
// white line drawings on black. QtGui only.
#pragma once

#include <QImage>

// The gate on its sill: 0 broad-crested sill, 1 practical-weir sill,
// 2 practical weir with a breast wall; head, opening, contracted depth and
// tailwater marked.
QImage gateDiagram(int which);
// The side weir: (a) plan view with the diversion angle α and length b,
// (b) subcritical and (c) supercritical flow along the weir.
QImage sideWeirDiagram();
