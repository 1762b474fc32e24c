// The picture of the ski-jump window, drawn in code: a white line drawing
// on black. QtGui only.
#pragma once

#include <QImage>

// The spillway with its flip bucket and the jet: heads and levels, the lip
// angle θ, depth h and velocity v at the lip, the lip height a above the
// tailwater, the tailwater depth ht, the scour depths, the entry angle β
// and the distances xp, L′, Lc and L1.
QImage skiJumpDiagram();
