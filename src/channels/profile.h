// Water-surface profiles of gradually varied steady flow in a prismatic
// channel: the profile type, and the profile itself by the step method
// ("分段累计法") or by the hydraulic-exponent method ("水力指数法").
//
// How the open-channel window uses these routines
// -----------------------------------------------
// 1. Fill the shared state from the input grid: CalcSubType and the section
//    dimensions, DischargeQ, Roughness, BedSlope, EnergyCoefAlpha, FlowDepth
//    (start depth at the control section), LengthL and ControlEnd (1 upstream
//    end, 2 downstream end, 3 contracted section at the upstream end).
// 2. Write the report up to the lines with h0, hk and ik.
// 3. Call ProfileByStepMethod() or ProfileByExponentMethod(). Neither shows
//    a message nor touches a widget; everything comes back in ProfileResult:
//    - status Refused: show `message` in a message box titled "错误" with the
//      exclamation icon; no completion message. Nothing was computed. For a
//      control end that does not fit the profile ("请重新选择控制端！",
//      "请重新选择控制端或重新输入起始水深！") `lines` is empty; for an input
//      the routine cannot take (L <= 0, Q, n or h not positive) it holds one
//      line naming it.
//    - status Failed: `lines` holds what was computed up to the failure and
//      ends with a line saying where and why the profile stopped; `message`
//      says the same in one sentence (show it, "错误"). `rows` holds the
//      sections computed so far. No completion message.
//    - status Ok: `lines` holds the type line, the table and the closing line
//      with the level at L; `rows` holds exactly the sections of the profile
//      (the last one at L, or at the limit depth with the rest of L as its
//      step length, so that the step lengths add up to L).
//    In every case append `lines` to the report as they stand.
// 4. Copy `rows` into the hidden grid MSFlexGrid2: column 0 depthText,
//    column 1 lengthText (row 0 is the control section). The chart reads the
//    grid, cal().InterpResult (the level at L) and cal().BedSlope.
//
// Side effects on the shared state, as later code reads them: FlowDepth (depth
// of the last section, or the limit depth), DepthStep (+0.02 or -0.02),
// SubSection[0] (depth of the section before the last one computed),
// InterpResult (level at L), the section elements of the last section,
// LoopIndex, and for the exponent method HydExponentX and IntegralResult.
// BedSlope is never changed.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

enum class ProfileStatus {
    Ok,       // the profile closed at L or at its limit depth
    Refused,  // nothing computed: the control end or the inputs do not fit
    Failed,   // the march stopped before closing; see ProfileResult::message
};

// One row of the hidden result grid MSFlexGrid2.
struct ProfileRow {
    QString depthText;   // column 0: depth with 3 decimals
    QString lengthText;  // column 1: length of the step leading here, " 12.345"
    float depth = 0;     // the same two values as numbers
    float length = 0;    // non-negative; 0 for the control section
};

struct ProfileResult {
    ProfileStatus status = ProfileStatus::Failed;
    QString message;          // refusal or failure text for the "错误" box
    QStringList lines;        // report lines, in order
    std::vector<ProfileRow> rows;
    float levelAtL = 0;       // also left in cal().InterpResult (Ok only)

    bool ok() const { return status == ProfileStatus::Ok; }
};

// The profile type as decided from the slopes and depths.
struct ProfileClass {
    bool refused = false;
    QString refusal;      // message text when refused
    QString typeLine;     // report line naming the type
    float startDepth = 0; // depth at the control section
    float step = 0;       // +0.02 (depth grows) or -0.02 (depth falls)
    bool hasLimit = false;
    // Signed limit depth: +H means the depth grows toward H and the profile
    // ends once it is exceeded; -H means it falls toward H and ends once it
    // is below H.
    float limit = 0;
};

// Decides the profile type. i bed slope, ik critical slope, h0 normal depth
// (ignored unless i > 0), hk critical depth, h start depth, controlEnd 1..3.
ProfileClass ClassifyProfile(float i, float ik, float h0, float hk, float h, int controlEnd);

// Step method: sections 0.02 m apart in depth, each step length from the
// energy difference and the mean friction slope of its two sections.
ProfileResult ProfileByStepMethod();

// Hydraulic-exponent method: the step lengths from the varied-flow
// functions with the hydraulic exponents x and y of the profile's depth range.
ProfileResult ProfileByExponentMethod();

// Simpson's rule with 10000 intervals for the varied-flow functions
// ∫a^b dt/(1 - t^x) (SimpsonMinus) and ∫a^b dt/(1 + t^x) (SimpsonPlus).
// On success the integral is left in cal().IntegralResult and true is
// returned. SimpsonMinus refuses (false, IntegralResult unchanged) an
// interval that reaches t = 1, where its integrand is infinite; either
// refuses a non-finite result. Both leave their last loop count in LoopIndex.
bool SimpsonMinus(float a, float b, float x);
bool SimpsonPlus(float a, float b, float x);

// The line that closes a profile: "经插值计算，流程为 500 m时的水面线高度为1.235".
// `interpolated` false gives the exponent method's depth closing "经计算，…".
QString ProfileClosingLine(float lengthL, float level, bool interpolated = true);
