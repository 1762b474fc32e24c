// The pictures of the stilling-basin and side-channel spillway windows,
// drawn in code: white line drawings on black, as the other dissipator
// diagrams. QtGui only.
#pragma once

#include "dissipators/core/dxljump.h"

#include <QImage>

// The diagram of a structure: the deepened basin below a gate (E0, the
// velocity head, hc, hc″, ht, Δz, S, Lk), the solid end sill (H10, hc,
// hc″, hs, ht, c, Lk) or the combined basin (the velocity head, H1, H10,
// hc, hc″, S, c, hc1, ht), titled with its name.
QImage basinDiagram(BasinType type);

// The side channel in section and plan: the distance x from the upstream
// end, two neighbouring sections with their discharges, velocities and
// depths, the surface and bed drops between them, the end depth H0, the
// critical depth HK, the bottom widths BU and B0 and the length Lm.
QImage spillwayDiagram();
