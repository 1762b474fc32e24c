// The diagrams of the arc-weir, oblique-weir and ski-jump windows, drawn in
// code: white line drawings on black. QtGui only.
#pragma once

#include "weirs/core/planweir.h"

#include <QImage>

// The plan view of the weir: the banks, the flow, the weir between the
// banks with its length b (arc weir: radius R, central angle β, angle α at
// the bank; oblique weir: angle α between the axis and the bank), and the
// window's caption under it.
QImage planWeirDiagram(PlanWeirKind kind);

// The spillway with its flip bucket and the jet: heads and levels, the lip
// angle θ, depth h and velocity v at the lip, the lip height a above the
// tailwater, the tailwater depth ht, the scour depths, the entry angle β
// and the distances xp, L′, Lc and L1.
QImage skiJumpDiagram();
