// Free flow over a weir of special plan shape, Q = k·m·b·√(2g)·H^1.5, with
// m the discharge coefficient of the straight, square-on weir and k the
// plan-shape correction:
//   arc weir (curved in plan, b along the arc): kR = 1 − η·H/P;
//   oblique weir (straight, set obliquely, b along its axis): kb as typed.
// Either the discharge from the head or the head from the discharge.
//
// Widget-free; inputs in, results out, no shared cell read or written.
#pragma once

enum class PlanWeirKind { Arc, Oblique };

// Index of the target option button.
enum class PlanWeirTarget {
    DischargeFromHead = 0,  // "已知 H 求 Q"
    HeadFromDischarge = 1,  // "已知 Q 求 H"
};

struct PlanWeirInput {
    PlanWeirKind kind = PlanWeirKind::Arc;
    PlanWeirTarget target = PlanWeirTarget::DischargeFromHead;
    float known = 0;  // H (m) or Q (m3/s), as the target says
    float P = 0;      // weir height (the oblique weir's formulas do not use it)
    float b = 0;      // crest length along the arc or the axis
    float m = 0;      // discharge coefficient of the normal weir
    float coef = 0;   // η (arc) or kb (oblique)
};

enum class PlanWeirStatus {
    Ok,
    BadInput,        // P, b, m, kb, H or Q outside what the formula takes
    NoReduction,     // arc weir, head given: η·H ≥ P, so kR ≤ 0
    AbovePeak,       // arc weir, discharge given: Q above the largest
                     // discharge the arc can pass (see qPeak)
    NotFound,        // no head found whose discharge is within 0.1 % of Q
    BeyondRealWork,  // the head or discharge found is beyond any real weir
                     // (above planWeirLargestHead() or planWeirLargestDischarge())
};

struct PlanWeirResult {
    PlanWeirStatus status = PlanWeirStatus::BadInput;
    float k = 0;      // kR (arc) or kb (oblique) used
    float Q = 0;      // discharge, given or computed
    float H = 0;      // head, given or computed
    // Arc weir with η > 0: the discharge at the head 0.6·P/η, where
    // (1 − η·H/P)·H^1.5 peaks; a larger discharge has no head.
    double qPeak = 0;
    double hPeak = 0;
};

PlanWeirResult computePlanWeir(const PlanWeirInput& in);

// The largest head (m) and discharge (m3/s) a result may have: those of the
// inputs' own ranges.
double planWeirLargestHead();
double planWeirLargestDischarge();

// √(2g) as the formula writes it: 19.62 to the power 0.5.
double planWeirRootTwoG();
