// The plan view of the arc and oblique weirs, drawn in code: a white line
// drawing on black. QtGui only.
#pragma once

#include "weirs/core/planweir.h"

#include <QImage>

// The plan view of the weir: the banks, the flow, the weir between the
// banks with its length b (arc weir: radius R, central angle β, angle α at
// the bank; oblique weir: angle α between the axis and the bank), and the
// window's caption under it.
QImage planWeirDiagram(PlanWeirKind kind);
