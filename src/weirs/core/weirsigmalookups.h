// The coefficient lookups of the weir-flow window's σs, ξ0 and k buttons,
// without widgets: the handbook tables the window lays out (表3-3-8,
// 表3-2-8, 表3-3-6, 表3-3-7), the requests of each button, the reading of
// the grid rows they need, and the two σs procedures: the broad-crested
// table and the free-or-submerged decision of the Creager-Ofitserov
// profile (also taken by the polyline low weir).
//
// The procedures run their lookups through a SigmaLookupService, so the
// decision is the same whether a real lookup window answers or a test
// does. Every ratio that decides a branch is a single-precision value
// compared with single-precision constants. QtCore only.
#pragma once

#include "lookup/core/lookuprequest.h"
#include "lookup/core/lookuptable.h"
#include "platform/core/gridreader.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace yl {

// The tables as the window lays them out.
LookupTable pierShapeTable();           // 表3-3-8, ξ0
LookupTable broadCrestedSigmaTable();   // 表3-2-8
LookupTable creagerSigmaTable();        // 表3-3-6, P/H ≥ 3
LookupTable lowCreagerSigmaTable();     // 表3-3-7, P/H ≤ 2.5

// What the σs, ξ0 and k buttons read of the grid (single precision; v₀ is
// taken from Q = 0, so H0 = H).
struct SigmaInputs {
    int type = -1;       // the weir type (Cbo1)
    int second = -1;     // the pier or section type (Cbo2), -1 none
    float H = 0, P = 0, delta = 0, P2 = 0, ht = 0;
    int16_t n = 0;
    float b = 0, B = 0;
    float hs = 0;        // ht − P2
    float v0 = 0;
    float H0 = 0;        // H + v₀²/19.62
    float dz = 0;        // H0 − hs
    float m = 0;         // the weir's discharge coefficient (types 3, 4)
    float alpha = 0;     // upstream-face angle in degrees (type 3; type 4 by section)
    float Hd = 0;        // design head (types 2, 4)
    float crestB = 0;    // horizontal crest length (type 4)
    float a = 0;         // pier position (type 3)
};

// The buttons that read the grid.
enum class SigmaButton {
    PierShape,   // Cmd6 of the Creager-Ofitserov weir
    PierK,       // Cmd7 of the WES weir
    Sigma,       // Cmd8
};

// Reads what `button` needs for weir type `type` from the grid's value
// column. `alpha` is the angle kept so far (the polyline weir without a
// section type keeps it). False with a message naming the row when a value
// is no number, or H, P2 or Hd is 0.
bool readSigmaInputs(SigmaButton button, int type, int second, const GridColumns& grid, float alpha,
                     SigmaInputs& in, QString* error);

// The requests of the buttons (caller 1, kind, axes, captions, x).
lookup::Request pierShapeRequest(const SigmaInputs& in);       // 表3-3-8
lookup::Request wesPierRequest(const SigmaInputs& in);         // k chart of in.second
lookup::Request wesSigmaRequest(const SigmaInputs& in);        // WES σs chart
lookup::Request broadCrestedSigmaRequest(const SigmaInputs& in);  // 表3-2-8
lookup::Request creagerDropRequest(const SigmaInputs& in);     // (Δz/P2)k chart
// The σs window of the submerged Creager-Ofitserov weir: 表3-3-6 for
// P/H ≥ 3, 表3-3-7 for P/H ≤ 2.5, no table in between.
lookup::Request creagerSigmaRequest(const SigmaInputs& in);

// Shows one lookup and waits for it: the result y as it stands, empty when
// the lookup closed without one.
class SigmaLookupService {
public:
    virtual ~SigmaLookupService() = default;
    virtual QString lookUp(const lookup::Request& req) = 0;
};

// What a σs procedure gave: the text for a grid row, and for the
// Creager-Ofitserov decision the regime and the chart reading. A message
// ends the procedure with everything left as it was.
struct SigmaOutcome {
    bool opened = false;      // a lookup was shown
    QString message;          // ended without a result: why
    int row = -1;             // the row σs goes into, -1 none
    QString text;
    bool decided = false;     // the free-or-submerged decision was made
    QString regime;           // "自由泄流" or "淹没泄流"
    std::optional<float> drop;  // (Δz/P2)k read in this decision
    float sigma = 1;          // the σs decided
};

// Table 表3-2-8 at hs/H0: type 0 into row 13, type 1 into row 12 (y as it
// stands), type 4 into row 13 in three decimals.
SigmaOutcome LookupSigmaSBroadCrested(const SigmaInputs& in, SigmaLookupService& svc);
// The chart of the critical relative drop, the decision and, when
// submerged, σs from 表3-3-6 or 表3-3-7; σs in three decimals into row 15
// (type 3) or 13 (type 4).
SigmaOutcome LookupSigmaSCreager(const SigmaInputs& in, SigmaLookupService& svc);

// The path of the polyline low weir by its section type and r = δ/H,
// s = b/Hd.
struct PolylinePath {
    enum Way { Nothing, Creager, BroadCrested } way = Nothing;
    std::optional<float> alpha;  // the angle the Creager-Ofitserov way takes
};
PolylinePath polylineSigmaPath(int section, float r, float s);

// What Cmd8 does for weir types 0, 1, 3 and 4 (the WES chart is read
// beside the window, not here).
SigmaOutcome sigmaLookup(SigmaInputs in, SigmaLookupService& svc);

}  // namespace yl
