// Water-surface profiles of gradually varied steady flow in a prismatic
// channel: the profile type, and the profile itself by the step method
// ("分段累计法", profile.cpp) or by the hydraulic-exponent method
// ("水力指数法", profileexponent.cpp).
//
// Both methods are functions of their inputs (ProfileData: the section,
// Q, n, i, alpha, the start depth, L and the control end). Neither shows a
// message, touches a widget, words a line or touches shared state: the
// result holds numbers and statuses, and the report unit
// (channels/core/mqfreport.h) turns them into the report lines and messages.
//   - status Refused: nothing was computed (`refusal` says why).
//   - status Failed: `stop` says where and why the profile stopped; the
//     table rows computed up to there are kept. `rows` holds the sections
//     computed so far.
//   - status Ok: the table and the closing at L (or at the limit depth);
//     `rows` holds exactly the sections of the profile (the last one at L,
//     or at the limit depth with the rest of L as its step length, so that
//     the step lengths add up to L).
// The window copies `rows` into its hidden result grid MSFlexGrid2: column 0
// depthText, column 1 lengthText (row 0 is the control section).
#pragma once

#include "channels/core/section.h"
#include "platform/core/report.h"

#include <QString>
#include <vector>

enum class ProfileStatus {
    Ok,       // the profile closed at L or at its limit depth
    Refused,  // nothing computed: the control end or the inputs do not fit
    Failed,   // the march stopped before closing; see ProfileResult::stop
};

// The typed inputs of one profile.
struct ProfileData {
    SectionDims section;  // the channel's section
    float alpha = 0;      // kinetic-energy coefficient (the critical depth)
    float Q = 0;          // discharge
    float h = 0;          // depth at the control section
    float L = 0;          // length of the profile
    float i = 0;          // bed slope
    float n = 0;          // roughness
    int controlEnd = 0;   // 1 upstream end, 2 downstream end, 3 contracted section
};

// Why a profile was refused before anything was computed.
enum class ProfileRefusal {
    None,
    ChooseControlEnd,          // the control end does not fit the profile
    ChooseControlEndOrDepth,   // neither does the start depth
    LengthNotPositive,
    DischargeNotPositive,
    RoughnessNotPositive,
    DepthNotPositive,
    SlopeNotANumber,
    // Control end 3: the start depth is at or above hk, where no flow
    // leaves a contracted section (`startDepth`, `boundDepth` hk).
    ContractedNotSupercritical,
    // The start depth is already past the depth the profile ends at, so
    // no section would be computed (`startDepth`, `boundDepth` the limit;
    // the type is decided).
    StartPastLimit,
};

// The profile types, as the bed slope, the depths and the control end give
// them.
enum class ProfileType {
    A1, B1, B1FromHk, C1,  // mild bed (B1FromHk: start depth at or below hk, taken as hk)
    B2, A2, C2,            // steep bed
    C3, A3,                // critical bed
    B0, C0,                // horizontal bed
    BAdverse, CAdverse,    // adverse bed
};

// Where and why a profile stopped.
enum class ProfileStop {
    None,
    NormalDepth,         // before the table: no normal depth (`depthStatus`)
    CriticalDepth,       // no critical depth (`depthStatus`)
    CriticalSlope,       // no critical slope (`depthStatus`)
    AdverseNormalDepth,  // exponent method: no normal depth for |i| (`depthStatus`)
    Exponents,           // exponent method: no exponents between stopDepth and stopDepth2
    SectionElements,     // at `stopSection`, depth stopDepth: no section elements
    SlopeEqualsFriction, // at `stopSection`: i - J = 0
    StepOutOfRange,      // at `stopSection`: a step length out of range
    Interpolation,       // at `stopSection`: the level at L cannot be interpolated
    ReachesOne,          // at `stopSection`, depth stopDepth: eta or u reaches 1
    IntegralOutOfRange,  // at `stopSection`, depth stopDepth: an integral out of range
    TooManySections,     // every section used without closing
};

// One row of the hidden result grid MSFlexGrid2: numbers only; the texts
// are written when the grid is filled, not for every step of the march.
struct ProfileRow {
    float depth = 0;     // the section's depth
    float length = 0;    // the step leading here, rounded to three decimals;
                         // non-negative; 0 for the control section
    // Column 0: the depth with 3 decimals.
    QString depthText() const { return numfmt::f3(depth); }
    // Column 1: the step's length in the general form, " 12.345".
    QString lengthText() const { return numfmt::generalForm(length); }
};

// One section of the step method's table; the step values lead to it from
// the section before (none for section 0).
struct StepSectionRow {
    int k = 0;
    float h = 0, A = 0, v = 0, E = 0, chi = 0, R = 0, C = 0, sum = 0;
    float dE = 0, J = 0, iJ = 0, dl = 0;
};

// One section of the exponent method's table (xi on a horizontal bed, eta,
// u and the functions f, g otherwise).
struct ExponentSectionRow {
    int k = 0;
    float h = 0, xi = 0, eta = 0, u = 0, f = 0, g = 0, dl = 0, sum = 0;
};

enum class ProfileBed { Falling, Horizontal, Adverse };

struct ProfileResult {
    ProfileStatus status = ProfileStatus::Failed;
    ProfileRefusal refusal = ProfileRefusal::None;
    // The depths a refusal of the start depth names: the start depth and
    // the depth it should stay below (or above).
    float startDepth = 0, boundDepth = 0;

    bool exponentMethod = false;
    bool typed = false;            // the profile type was decided
    ProfileType type = ProfileType::A1;

    // Exponent method: the exponents and the functions' origin.
    bool hasExponents = false;
    float x = 0, y = 0;
    bool fromControl = false;  // eta >= 1 or u >= 1: functions counted from the control section
    ProfileBed bed = ProfileBed::Falling;

    std::vector<StepSectionRow> stepRows;
    std::vector<ExponentSectionRow> exponentRows;

    // Ok: the closing. `atLimit` true when the profile ended at its limit
    // depth (the level is that depth), false when the level at L was
    // interpolated.
    bool atLimit = false;
    float L = 0;
    float levelAtL = 0;

    // Failed: where and why.
    ProfileStop stop = ProfileStop::None;
    DepthStatus depthStatus = DepthStatus::Ok;
    int stopSection = 0;
    float stopDepth = 0, stopDepth2 = 0;

    std::vector<ProfileRow> rows;

    // The loop count the run ended with: the section of the step method's
    // march that closed or stopped it (5001 when every section was used),
    // the last integration's count of the exponent method (10000), or the
    // iterations of the depth search that stopped it before the table.
    int iterations = 0;

    bool ok() const { return status == ProfileStatus::Ok; }
};

// The profile type as decided from the slopes and depths.
struct ProfileClass {
    bool refused = false;
    ProfileRefusal refusal = ProfileRefusal::None;
    ProfileType type = ProfileType::A1;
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
// A contracted section (control end 3) below a gate carries supercritical
// flow: a start depth at or above hk is refused there.
ProfileClass ClassifyProfile(float i, float ik, float h0, float hk, float h, int controlEnd);

// Step method: sections 0.02 m apart in depth, each step length from the
// energy difference and the mean friction slope of its two sections.
ProfileResult ProfileByStepMethod(const ProfileData& in);

// Hydraulic-exponent method: the step lengths from the varied-flow
// functions with the hydraulic exponents x and y of the profile's depth range.
ProfileResult ProfileByExponentMethod(const ProfileData& in);

// Simpson's rule with 10000 intervals for the varied-flow functions
// ∫a^b dt/(1 - t^x) (simpsonMinus) and ∫a^b dt/(1 + t^x) (simpsonPlus).
// simpsonMinus refuses (ok false, loops 0) an interval that reaches t = 1,
// where its integrand is infinite; either refuses a non-finite result (ok
// false, loops counted).
struct SimpsonResult {
    bool ok = false;
    float value = 0;
    int loops = 0;  // the loop counter as the summation left it (10000), 0 when refused before
};
SimpsonResult simpsonMinus(float a, float b, float x);
SimpsonResult simpsonPlus(float a, float b, float x);

// ---------------------------------------------------------------------------
// What the step method (profile.cpp) and the exponent method
// (profileexponent.cpp) share: the checks of the inputs, the characteristic
// depths and the classification before either runs, the rows and the
// closing of a march, and the step method's march itself, which the exponent
// method runs without a table to find where its profile ends. Nothing else
// uses it.
namespace profilemarch {

constexpr int kLastSection = 5000; // sections 0..5000 at most

// The characteristic depths, each checked. h0 is asked only for a falling bed.
struct Depths {
    float h0 = 0, hk = 0, ik = 0;
};

ProfileRow gridRow(float depth, float length);
void setRow(ProfileResult& res, int k, const ProfileRow& row);
void failAt(ProfileResult& res, int section, ProfileStop why, float depth = 0);
void failBefore(ProfileResult& res, ProfileStop why, DepthStatus st = DepthStatus::Ok);

// The channel's flow as the depth searches take it.
ChannelFlow flowOf(const ProfileData& in);

// What both methods do first: read and check the inputs, find the
// characteristic depths and classify the profile. False when the profile
// is refused or cannot be computed; `res` then says why.
bool prepare(const ProfileData& in, Depths& d, ProfileClass& cls, ProfileResult& res);

// True once depth h is past the profile's limit depth.
bool limitPassed(const ProfileClass& cls, float h);
// A profile that has passed its limit depth ends there: the limit becomes
// the level at L.
float settleAtLimit(const ProfileClass& cls);
// Closes the profile at section k: its row carries the level and the length
// of the last step, and no row follows it.
void closeAt(ProfileResult& res, int k, float level, float lastLength, bool atLimit);

// The march of the step method. With `keepTable` false it keeps no table rows
// (used to find where a profile ends); grid rows and the closing are
// computed either way.
void stepMarch(const ProfileData& in, const ProfileClass& cls, bool keepTable, ProfileResult& res);

} // namespace profilemarch
