// The natural-river water-surface profile, free of widgets: the flow area,
// wetted perimeter, hydraulic radius, mean velocity and Chezy coefficient of
// a surveyed cross-section at a level, the energy balance between two
// sections, the level of each section by bisection from the level of the
// section before, and the march from the start section downwards the list.
// QtCore at most; single precision as the stored values are.
#pragma once

#include <vector>

// One cross-section as the computation takes it: the terrain points from one
// bank top to the other (X horizontal distance, Y elevation), the distance
// L from the section before (signed: the direction of numbering), the local
// loss coefficient GG of the reach that ends here and the roughness n.
struct HdInputSection {
    float L = 0;
    float GG = 0;
    float n = 0;
    std::vector<float> X;
    std::vector<float> Y;
    int NP() const { return static_cast<int>(Y.size()); }
};

struct HdInput {
    float Q = 0;   // discharge (m3/s)
    float Z0 = 0;  // level at section 1 (m)
    std::vector<HdInputSection> sections;
};

// Elements of a section at a level. `ok` is false when the level wets no
// bed (no area or no wetted perimeter): then R, V and C are not defined and
// stay 0.
struct HdElements {
    float W = 0;    // flow area
    float chi = 0;  // wetted perimeter
    float R = 0;    // W / chi
    float V = 0;    // Q / W
    float C = 0;    // R^(1/6) / n
    bool ok = false;
};

// The strips between neighbouring terrain points: a point exactly at the
// level is wet as the left point of a segment; the right point of a segment
// whose left point is dry must lie strictly below the level to count.
HdElements CalcRiverSectionElements(const HdInputSection& s, float Z, float Q);

// Energy residual of a section at its trial level (elements `cur` at level
// Z) against the section before (level Z1, elements `prev`):
// (Z1 - Z) + (1.1 - GG)(V1^2 - V^2)/19.62 + L Q^2 / (W^2 C^2 R) over the
// reach means. Zero is the balance.
float hdResidual(float Z1, const HdElements& prev, float Z, const HdElements& cur, float GG,
                 float L, float Q);

// How the march ended.
enum class HdStop {
    None,          // every section computed
    Overtopped,    // the level in hand lies above a bank top of `stopSection`
    NoLevel,       // no sign change of the residual between bank top and bed
    NotConverged,  // the bisection used every round
    NoArea,        // the level found wets nothing (section 1: Z0 at or below the bed)
};

// The most rounds of the level bisection.
constexpr int kHdMaxRounds = 200;

struct HdSectionResult {
    float Z = 0, W = 0, V = 0;
};

struct HdResult {
    std::vector<HdSectionResult> sections;  // the sections computed, 1 first
    HdStop stop = HdStop::None;
    int stopSection = 0;                    // 1-based, when stop != None
    // GG of every section after the run: a section whose level left less
    // than 0.05 m2 of flow area has its coefficient raised by 0.2, for the
    // next run (also when that section stopped the march).
    std::vector<float> GG;
    bool ok() const { return stop == HdStop::None; }
};

// Section 1 at Z0; every further section k from the level of k-1: the
// overtopping check with that level, then the bisection between the lower
// bank top and the lowest point (stopping when the bracket is below
// 0.002 m, or at a residual of exactly 0), then the local-loss raise.
HdResult computeRiverProfile(const HdInput& in);
