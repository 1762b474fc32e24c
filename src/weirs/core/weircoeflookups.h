// The coefficient lookups of the discharge-coefficient window's four small
// buttons: σφ, σH and kα of the Creager-Ofitserov profile from handbook
// tables 3-3-3, 3-3-4 and 3-3-5, and the slope correction c of the WES
// profile from the inset of the WES chart. Each button's request is made
// from the grid's value column; a value that is no number, or a zero
// divisor, refuses the lookup with a message naming its row. QtCore only.
#pragma once

#include "lookup/core/lookuprequest.h"
#include "lookup/core/lookuptable.h"
#include "platform/core/gridreader.h"

namespace wc {

// The four buttons by their lookup kind.
enum class CoefButton {
    ShapeSigmaPhi,    // Cmd2, 表3-3-3 into row 9
    HeadSigmaH,       // Cmd5, 表3-3-4 into row 10
    InclineKalpha,    // Cmd6, 表3-3-5 into row 11
    WesSlopeC,        // Cmd7, the WES chart's inset into row 6
};

// The tables as the window lays them out: header blocks, the body filled
// from the value list.
LookupTable shapeCoefTable();    // 表3-3-3
LookupTable headCoefTable();     // 表3-3-4
LookupTable inclineCoefTable();  // 表3-3-5
// The value lists (items joined by CR LF, each after the first with its
// leading blank) that fill the bodies.
QString shapeCoefList();
QString headCoefList();
QString inclineCoefList();

// An angle as the query lines show it: as many digits as it needs, no
// trailing zeros ("45").
QString angleText(float degrees);

// The request of `button` from the grid of the Creager-Ofitserov (the
// three tables) or WES (c) profile. Returns false with the reason in
// `error` when a value the button reads is no number or a divisor is 0.
bool coefButtonRequest(CoefButton button, const GridColumns& grid, lookup::Request& req, QString* error);

}  // namespace wc
