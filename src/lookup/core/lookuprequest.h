// A request to the lookup window ("计算图表查询") and what the window makes
// of it, without widgets.
//
// The asking window fills one LookupRequest: who asks (caller), what it asks
// for (kind), its own list indices, the quantities the set-up reads and,
// for a table or captions of its own, those too. The window runs
// lookupSetUp() on it (the query ratios, the query lines, the box x, the
// handbook table or the chart it shows) and, when it closes, handBackFor()
// says where the value goes: a cell of the asking window, or a coefficient
// that the asking handler takes from the outcome. Nothing here reads another
// window: whatever the set-up needs of the caller travels in the request.
#pragma once

#include "lookup/core/lookuptable.h"

#include <QString>
#include <optional>

namespace lookup {

// Who asks.
enum Caller {
    CoefficientWindow = 0,  // the discharge-coefficient calculator
    WeirFlowWindow = 1,     // the weir-flow calculator
    GateOutflowWindow = 2,  // the gate-outflow calculator
};

// The kinds of the weir-flow window's requests. Its chart of the critical
// drop and its σs window without a table have kinds of their own, so that
// closing them hands nothing back into a grid row.
enum WeirFlowKind {
    WeirPierShape = 0,         // ξ0, 表3-3-8 (into row 13)
    WeirCreagerSigma = 1,      // σs, 表3-3-6
    WeirLowCreagerSigma = 2,   // σs, 表3-3-7
    WeirCreagerDrop = 3,       // the chart of the critical drop (Δz/P2)k
    WeirCreagerNoTable = 4,    // σs where neither table applies
    WeirBroadCrestedSigma = 5, // σs, 表3-2-8
};

// The chart pictures the window can show in its table's place. The charts
// themselves are drawn by the chart reader; a set-up only names one.
enum class Chart {
    None,
    Wes,           // m/md and c of the WES profile
    WesPier0,      // pier contraction k of the WES weir, by pier type
    WesPier1,
    WesPier2,
    WesSubmerged,  // σs of the WES weir
    CreagerDrop,   // critical relative drop of the Creager-Ofitserov weir
    GateSubmerged, // σs of gate outflow
};

// The quantities a set-up may read (single precision, as the caller's grid
// gives them). A quantity a request does not use stays 0; a ratio with a
// zero divisor is undefined and its step is left out.
struct Quantities {
    float H = 0;          // head over the crest
    float H0 = 0;         // total head
    float P = 0;          // weir height (P1 of the polyline weir)
    float thetaRad = 0;   // upstream slope or wing-wall angle
    float f = 0;          // entrance bevel height
    float b = 0;          // bay width
    float B = 0;          // approach width
    float r = 0;          // arc wing-wall radius
    float e = 0;          // wing-wall bevel width
    float delta = 0;      // crest thickness
    float Hd = 0;         // design head
    float hs = 0;         // downstream depth over the crest
    float a = 0;          // pier position (Creager-Ofitserov weir)
    float alphaDeg = 0;   // upstream-face angle
    float gateE = 0;      // gate opening
    float gateThetaDeg = 0;  // radial-gate angle
};

struct Request {
    int caller = -1;       // Caller; any other value asks for nothing
    int kind = 0;          // the kind of value within the caller
    int typeIndex = -1;    // the caller's weir type (its Cbo1), -1 none
    int secondIndex = -1;  // the caller's second list (entrance, wing wall,
                           // section; the gate type of the gate window)
    Quantities q;
    float coefC = 1.0f;    // the WES slope correction c kept by the asker

    // What the asker lays out itself; each given part replaces what the
    // set-up made.
    std::optional<LookupTable> table;
    std::optional<int> rowAxisCol;
    std::optional<int> colAxisRow;
    std::optional<float> rowQuery;
    std::optional<float> colQuery;
    std::optional<QString> queryLine0;  // first query line
    std::optional<QString> queryLine7;  // second query line
    std::optional<QString> queryLine8;  // the line below them (a table's
                                        // third quantity, not an axis)
    std::optional<Chart> chart;
    // The query x of a chart that writes it at every click (the weir's m on
    // the Creager-Ofitserov drop chart, H0/Hd on a pier chart); for a table,
    // the query x the box starts with.
    std::optional<float> chartQuery;
    std::optional<bool> magnifier;      // the switch "启用放大镜" shown
    std::optional<bool> magnifierEnabled;  // the switch usable (default: yes)
    bool showMagnifier = false;         // the magnifier shown with the lookup
};

// What the window shows for a request.
struct SetUp {
    std::optional<LookupTable> table;  // no table: the grid stays empty
    Chart chart = Chart::None;         // a chart hides the grid
    bool magnifier = false;
    int rowAxisCol = 0;
    int colAxisRow = 0;
    float rowQuery = 0;
    float colQuery = 0;
    QString queryLine0;
    QString queryLine7;
    std::optional<QString> x;          // the query written into the box x
};

// The set-up of a request, the asker's own parts applied last.
SetUp lookupSetUp(const Request& req);

// Where the value of a closed lookup goes.
enum class Target {
    Nothing,
    AskerRow,          // a value cell of the asking window (text of y)
    WeirCoefM,         // a coefficient the asking handler takes from the outcome
    SubmergenceSigma,
    ContractionEps,
};

struct HandBack {
    Target target = Target::Nothing;
    int row = -1;      // AskerRow: the row of the asker's grid
    QString text;      // AskerRow: y as it stands
    float value = 0;   // the coefficients: the number
};

// The hand-back of the result `y` for `req`. An empty or non-numeric y
// hands back nothing.
HandBack handBackFor(const Request& req, const QString& y);

}  // namespace lookup
