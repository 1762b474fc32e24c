// The diagram of the side-weir window, drawn in code: a white line drawing
// on black. QtGui only.
#pragma once

#include <QImage>

// The side weir: (a) plan view with the diversion angle α and length b,
// (b) subcritical and (c) supercritical flow along the weir.
QImage sideWeirDiagram();
