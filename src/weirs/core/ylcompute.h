// The weir-flow computation of the weir-flow calculator: reading and checking
// the parameter grid, the discharge of the seven weir types with their
// flow-type check, side contraction and outflow regime, and the values the
// report prints. Inputs in, results out: no shared cell is read or written.
// QtCore only.
#pragma once

#include "platform/core/gridreader.h"
#include "platform/core/paramtable.h"
#include "weirs/core/ylparams.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// The grid as the window holds it (column 0 labels, column 1 values).
using YlGrid = GridColumns;

// Converts the bay-count text: a number rounded to the nearest whole number,
// halves to even, that fits a 16-bit integer. False otherwise.
bool parseBayCount(const QString& text, int16_t& n);

// bs = (B − n·b + (n − 1)·d)/2, the width that a side bay adds to its own
// bay width, in single precision.
float sideBayWidth(float B, int16_t n, float b, float d);

namespace yl {
// Bay-width tips of the broad-crested weir without sill, for the buttons
// Cmd5 and Cmd6, from the texts of rows 6 to 9 (n, b, B, d). False when a
// text is not a number or n lies outside the 16-bit range: the tips then
// stay as they were.
bool bayWidthTips(const QString& n, const QString& b, const QString& B, const QString& d,
                  QString& cmd5Tip, QString& cmd6Tip);
}  // namespace yl

// The values of one run, read from the grid by weir type (the rows a type
// does not use stay 0).
struct YlInput {
    yl::WeirType type = yl::WeirType::BroadCrestSill;
    int secondIndex = -1;   // Cbo2's index
    QString typeName;       // Cbo1's text
    QString secondName;     // Cbo2's text
    float H = 0, P = 0, delta = 0, P2 = 0, ht = 0;
    int16_t n = 0;
    float b = 0, B = 0;
    float d = 0;                          // pier thickness (types 0, 1, 3)
    float m = 0;                          // discharge coefficient (0, 2, 3, 4, 5)
    float mm = 0, ms = 0;                 // middle- and side-bay coefficients (1)
    float alphaPier = 0, alphaAbut = 0;   // shape coefficients α (0)
    float sigma = 0;                      // submergence coefficient σs (0 to 5)
    float Hd = 0;                         // design head (2, 4)
    float k = 0;                          // pier contraction coefficient (2)
    float xiK = 0, a = 0, xi0 = 0;        // abutment, pier position, pier shape (3)
    float faceAlpha = 0;                  // upstream-face angle in degrees (3)
    float sigmaC = 0;                     // side contraction typed in (4, 5)
    float crestB = 0;                     // horizontal crest length (4)
    float m1 = 0, m2 = 0;                 // face slopes (6)
    // The Creager-Ofitserov weir's regime as its submergence lookup decided
    // it (empty: free outflow, no lookup made) and the critical drop
    // (Δz/P2)k read off its chart. The window keeps both as its own.
    QString creagerRegime;
    float criticalDrop = 0;
};

// Reads the rows that weir type `type` uses. Every value is checked: a cell
// that is empty or not a number, and every value that leaves a formula
// undefined or the discharge negative (H ≤ 0, b ≤ 0, B ≤ 0, n < 1, a
// negative P, pier thickness or coefficient m, α, ξ, σs, σc, P ≤ 0 on the
// trapezoidal weir, hs above H there, P2 ≤ 0 where Δz/P2 is printed,
// b + bs ≤ 0 where the side bays' contraction ratio takes it) stops the
// reading with a message naming the row. Returns false with the message in
// `error`.
bool readYlGrid(const YlGrid& grid, int type, YlInput& in, QString& error);

// The same into a checker that the window's run chain holds; `in` is set
// only when every value passed.
void readYlGrid(const YlGrid& grid, int type, InputChecker& checker, YlInput& in);

struct YlResult {
    bool ok = false;
    // A refusal: the title and the text of its message box.
    QString refusalTitle;
    QString refusalText;

    int runCount = 0;  // steps of this press's discharge iteration ("迭代次数：")
    QString regime;    // 自由泄流 / 淹没泄流 / 过渡流态
    float hs = 0;      // tailwater depth over the crest
    float sigma = 0;   // submergence coefficient used
    float eps = 0;     // side contraction used (types 0 to 5)
    float m = 0;       // discharge coefficient used (2.6·m for a submerged trapezoidal weir)
    float B = 0;       // the approach width the report prints (n·b on the trapezoidal weir)
    float Q = 0;       // discharge
    float H0 = 0;      // head of the last step, raised by the approach velocity head
    // The side bays of a weir of several bays (types 0 and 1): the width
    // bs a side bay adds, and on type 0 the contraction of a middle and of
    // a side bay (0 for one bay).
    float sideBay = 0;
    float epsMiddle = 0, epsSide = 0;
    float pickedChart = 0;  // (Δz/P2)k of the Creager-Ofitserov weir
    float dzOverP2 = 0;     // Δz/P2 of the Creager-Ofitserov weir
};

// One press of "开始计算" after the inputs were read: raises `runCount`,
// checks the flow type and computes the discharge.
// The discharge and the approach velocity head are iterated from this
// press's inputs alone: step 1 from v₀ = 0 (H0 = H), each next step from
// v₀ = Q/((P + H)·B) of the step before, until Q changes by less than
// 0.001 % (at most ylStepLimit() steps; not settled by then is refused). The
// trapezoidal weir takes no approach velocity: one step. A computed side
// contraction that is not positive is refused as out of range. A refusal
// leaves `runCount` raised.
YlResult computeWeirFlow(const YlInput& in, int16_t& runCount);
int ylStepLimit();  // 50

// What a completed run leaves: the press counter back to 0.
void finishWeirFlowRun(int16_t& runCount);

// Texts of the refusals, for the window and tests.
QString ylFlowTypeRefusal(const QString& flowType);
QString ylOutOfRangeTitle();  // "超出范围"
QString ylRegimeFree();       // "自由泄流"
QString ylRegimeSubmerged();  // "淹没泄流"
QString ylRegimeTransitional();  // "过渡流态"
