// The gradually varied water-surface profile through reaches of different
// section types, free of widgets: the elements of the four section forms
// (compound section with berms, trapezoid, circle, trapezoid with an arc
// bottom tangent to its side slopes), the normal and critical depth of a
// reach, the specific energy, the step residual with the mean friction
// slope, the curve type with its depth bracket, and the march from section
// 0 to K. Depths, areas and residuals in double precision; Q, n, alpha, the
// start depth and the table values single, as typed.
#pragma once

#include <QString>
#include <vector>

enum class MffForm { None = 0, Compound = 1, Trapezoid = 2, Circle = 3, ArcTrapezoid = 4 };

// One section type: the form and the values its form reads.
struct MffType {
    MffForm form = MffForm::Trapezoid;
    float n = 0;
    float B = 0;   // bottom width, or the radius of a circle
    float M1 = 0;  // side slope (trapezoids) or left lower slope (compound)
    float M2 = 0, HA = 0, HBo = 0, BA = 0, BBo = 0, MA = 0, MB = 0;  // compound
    bool arc = false;                                                // compound
};

// Area, wetted perimeter and water-surface width at a depth.
struct MffElements {
    double A = 0, chi = 0, Bt = 0;
};

// At depth h from the lowest point of the section.
MffElements ReachSectionElements(const MffType& t, double h);

// The arc bottom of width B under side slope M, tangent to the slopes:
// radius B*sqrt(1 + M^2)/2, half-angle arctan(1/M), height R - R cos(theta).
struct MffArc {
    double R = 0, theta = 0, f = 0;
};
MffArc reachArc(float B, float M);

// The residuals of the depth searches.
double normalResidual(const MffType& t, float Q, float i, double h);
double criticalResidual(const MffType& t, float Q, float alpha, double h);

// The bisection with a trailing bracket end: evaluate at hi, then halve
// towards the side where the sign changed, ending when the bracket is
// below 0.005 m. At most 200 rounds.
enum class MffSolve { Found, NoSignChange, NotConverged };
struct MffDepth {
    double h = 0;
    MffSolve status = MffSolve::Found;
};
// Normal (`critical` false) or critical depth over [0, 20 m] ([0, 2R] for
// a circle).
MffDepth SolveReachDepth(const MffType& t, float Q, float i, float alpha, bool critical);

// Velocity, hydraulic radius, Chezy coefficient and specific energy of a
// section at a depth.
struct MffEnergy {
    double v = 0, Rh = 0, C = 0, E = 0, A = 0;
};
MffEnergy SectionEnergy(const MffType& t, float Q, float alpha, double h);

// (E_p - E) + (i - J)*dL with the mean friction slope J = v^2/(C^2 R) over
// the means of the two sections.
double StepResidual(const MffEnergy& before, const MffEnergy& here, float i, float dL);

// The curve type from the depth before and the reach's h0, hk and slope, and
// the bracket of the depth sought (a circle's upper end at most 2R).
struct MffCurve {
    QString name;
    double lo = 0, hi = 0;
};
MffCurve ClassifyCurve(double hPrev, double h0, double hk, float i, const MffType& t);

struct MffSection {
    int type = 0;  // index into the types, 0-based
    float dL = 0;
    float i = 0;
};

struct MffInput {
    float Q = 0;
    float H0 = 0;
    float alpha = 1;
    std::vector<MffType> types;
    std::vector<MffSection> sections;  // 0..K
};

struct MffRow {
    double h = 0, h0 = 0;
    float hk = 0;
    double v = 0, dL = 0, L = 0;
    QString curve;
};

enum class MffStop {
    None,
    NoNormalDepth,    // the normal-depth residual kept one sign (or did not converge)
    NoCriticalDepth,  // the same for the critical depth
    EmptyBracket,     // the curve's bracket has its upper end not above its lower
    NoDepth,          // the step residual kept one sign over the bracket
    NotConverged,     // the step bisection used every round
};

// The most rounds of every bisection of the march.
constexpr int kMffMaxRounds = 200;

struct MffResult {
    std::vector<MffRow> rows;  // sections 0.. computed
    MffStop stop = MffStop::None;
    int stopSection = -1;
    bool ok() const { return stop == MffStop::None; }
};

MffResult computeReachProfile(const MffInput& in);
