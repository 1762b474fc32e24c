// Uniform flow in a prismatic channel: the seven targets of the uniform-flow
// calculator, free of widgets. The window reads and checks its grid, fills a
// UniformInput, calls computeUniform() and writes the report from the
// UniformResult; nothing here shows a message, writes a file or touches
// shared state.
#pragma once

#include "channels/core/section.h"

#include <array>
#include <cstdint>

// Index of the target option button.
enum class UniformTarget {
    NormalDepth = 0,        // "求正常水深ho": h0 and its elements, hk and ik
    Discharge = 1,          // "校核过流能力Q" at a given depth
    BedSlope = 2,           // "求底坡i" at a given depth (shapes 1, 2, 3, 4, 6)
    Roughness = 3,          // "求糙率n" at a given depth (shapes 1, 2, 3, 4, 6)
    BottomWidth = 4,        // "求梯形断面底宽b" at a given depth
    WidthDepthRatio = 5,    // "梯形断面已知宽深比β，求b、ho"
    PermittedVelocity = 6,  // "梯形断面已知流速v，求b、ho" (two solutions)
};

// The section as the grid gives it. Only the fields of `shape` are read.
// Targets 4 to 6 always compute a trapezoid: they read `m` alone (and
// target 4 solves for the bottom width), whatever `shape` says.
struct UniformSection {
    int shape = 1;  // section shape code 1..7 (shape list index + 1)
    // 1 trapezoid and 6 arc-bottom trapezoid
    float b = 0;  // bottom width (shape 6: chord of the arc)
    float m = 0;  // side slope
    float f = 0;  // shape 6: rise of the arc
    // 2 circle
    float D = 0;
    // 3 U shape
    float r = 0;
    // 5 two-stage compound section, as typed: trench bottom width b1, upper
    // bottom width b2, trench height h1, upper side slope m1, trench side
    // slope m2. The berm width (b2 - b1 - 2*m2*h1)/2 is derived here.
    float b1 = 0, b2 = 0, h1 = 0, m1 = 0, m2 = 0;
    // 7 compound section with berms: grid rows 5..15 in order
    // (b, b1, b2, h1, h2, m1, m2, m3, m4, n1, n2).
    std::array<float, 11> compound2{};
};

struct UniformInput {
    UniformTarget target = UniformTarget::NormalDepth;
    UniformSection section;
    float Q = 0;      // targets 0, 2..6
    float h = 0;      // given depth: targets 1..4
    float i = 0;      // targets 0, 1, 3..6
    float n = 0;      // targets 0..2, 4..6 (not used by shape 7: n1, n2 apply)
    float alpha = 1;  // read by every target, used by target 0
    float beta = 0;   // target 5: width-depth ratio b/h
    float v = 0;      // target 6: permitted velocity
};

// Section elements at one depth: area, wetted perimeter, top width,
// hydraulic radius R = A/chi and Chezy coefficient C = R^(1/6)/n.
struct FlowElements {
    float A = 0, chi = 0, B = 0, R = 0, C = 0;
};

// One solution of target 6.
struct VelocitySolution {
    float h0 = 0, b = 0;
    FlowElements el;
    bool accepted = false;  // false: b < 0, no trapezoid
};

// Why a target computed nothing, or stopped part-way. The report unit
// (channels/core/mqfreport.h) words it.
enum class UniformFailure {
    None,
    // Refused before computing.
    BadShape,               // a section shape code outside 1..7
    NotOffered,             // slope or roughness of a compound section
    DischargeNotPositive,
    SlopeNotPositive,
    RoughnessNotPositive,
    AlphaNotPositive,
    DepthNotPositive,
    SideSlopeNegative,
    RatioNegative,
    RatioAndSideSlopeZero,
    VelocityNotPositive,
    BermNegative,           // two-stage section: (b2 - b1 - 2*m2*h1)/2 < 0
    SectionInvalid,
    DepthAboveDiameter,
    // Stopped while computing.
    NormalDepth,            // no normal depth (`depthStatus`)
    CriticalDepth,          // h0 found, no critical depth or slope (`depthStatus`)
    ElementsAtDepth,        // no section elements at the given or found depth
    DischargeAtDepth,
    SlopeAtDepth,
    RoughnessAtDepth,
    WidthAboveBracket,      // target 4: the width needed exceeds 60 m
    WidthBelowBracket,      // target 4: a zero width already carries more than Q
    WidthNotConverged,
    RatioDepth,             // target 5: no depth from the width-depth ratio
    NoVelocitySolution,     // target 6: neither root is a trapezoid
};

struct UniformResult {
    // True when everything the target asks for was computed; otherwise
    // `failure` says where and why the computation stopped.
    bool ok = false;
    UniformFailure failure = UniformFailure::None;
    DepthStatus depthStatus = DepthStatus::Ok;  // of the search that failed, if one did

    // Results at the computed or given depth (target 0: at h0). Valid when
    // `hasMain` (for target 0 the normal depth may succeed while the
    // critical depth fails: then hasMain is true and ok false).
    bool hasMain = false;
    FlowElements el;
    bool showRC = true;             // false for shapes 5 and 7 in targets 0 and 1
    bool hasCompositeN = false;     // shape 7, targets 0 and 1
    float compositeN = 0;
    float h0 = 0;  // targets 0, 5 (the depth; targets 1..4 echo the given h)
    float b = 0;   // targets 4, 5
    float Q = 0;   // target 1 (others echo the input)
    float i = 0;   // target 2 (others echo the input)
    float n = 0;   // target 3 (others echo the input; shape 7 target 0: composite)
    float V = 0;   // Q/A: targets 0..5

    // Target 0: the critical depth, its elements and the critical slope.
    bool hasCritical = false;
    FlowElements critical;
    float hk = 0, ik = 0;

    // The iteration count of the last search run (the depth searches, the
    // bottom-width search): the number of the iteration that stopped it,
    // 2001 when all were used; 0 when no search ran.
    int iterations = 0;

    // Target 6: solutions[0] from the root with +, solutions[1] with -.
    // Write the accepted ones; a rejected one is reported as dropped.
    // ok is true when at least one was accepted.
    std::array<VelocitySolution, 2> solutions;
};

// The smallest depth a result may have: the report shows depths with three
// decimals, and one below this shows as 0.000 m, which does not satisfy its
// equation. A search that ends below it has no result to show.
constexpr float kSmallestShownDepth = 0.0005f;

// Computes one target. Every value found is substituted back into its
// equation (Manning's formula, the critical condition) and is a result only
// when the residual is within 0.1 % of the largest term; otherwise the
// target takes its no-solution path. Inputs the formulas cannot take (a non-positive Q, n
// or slope where one is needed, a bad section, a depth above a circle's
// crown, a compound section for targets 2 and 3) give ok = false with the
// cause, before anything is computed.
UniformResult computeUniform(const UniformInput& in);

// The section as the section routines read it (shapes 1..7; shape 5 with
// its berm width).
SectionDims sectionDims(const UniformSection& s);

// Berm width of the two-stage section from the typed upper bottom width:
// (b2 - b1 - 2*m2*h1)/2, evaluated in single precision.
float bermWidth(float b1, float b2, float h1, float m2);
