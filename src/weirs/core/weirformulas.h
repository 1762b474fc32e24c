// The weir and gate discharge formulas and the weir-flow classification of
// the shared calculation module. They keep no state of their own: a caller
// fills the input cells of cal(), calls the routine and reads the result
// cells afterwards. The weir-flow, gate-outflow, side-weir and
// discharge-coefficient calculators all call them. No window code.
#pragma once

#include <QString>

#include <cstdint>

// Texts of the weir-flow classification, from thin to thick crests. Callers
// compare FlowTypeText with these character for character.
QString flowTypeThinPlate();   // "薄壁堰流"
QString flowTypePractical();   // "实用堰流"
QString flowTypeBroadCrest();  // "宽顶堰流"
QString flowTypeShortFlume();  // "短渠水流"

// DischargeQ = ContractionEps · SubmergenceSigma · WeirCoefM · BayCount ·
// BayWidth · √19.62 · HeadH0^1.5, formed in double precision and stored in
// single precision. A negative HeadH0 or a product that is not a finite
// single-precision number computes nothing: DischargeQ keeps its value and
// false is returned.
bool CalcWeirFlow();

// DischargeQ = WeirCoefM (μ) · SubmergenceSigma · GateOpening · BayCount ·
// BayWidth · √(19.62 · HeadH0); same precision and failure rules.
bool CalcGateFlow();

// The gate formula as a plain function of its inputs: Q = μ·σ·e·n·b·
// √(19.62·H0), same precision and failure rules (Q untouched on false).
bool gateFlowDischarge(float mu, float sigma, float e, int16_t n, float b, float H0, float& Q);

// CrestHeadRatio = δ/H rounded to single precision, and FlowTypeText by that
// ratio against the single-precision limits 0.67, 2.5 and 10, each limit
// belonging to the thicker class above it. H = 0 (or a ratio that is not a
// number) changes nothing and returns false. Callers pass CrestThickness and
// HeadH.
bool ClassifyWeirFlow(float delta, float head);

// The same classification as a plain function of its inputs: the flow-type
// text, empty where ClassifyWeirFlow would return false. No cell is read or
// written.
QString weirFlowType(float delta, float head);

// The sill and approach geometry of one press: head H, sill heights P and
// P2, crest thickness δ, tailwater depth ht, bay count n, bay width b and
// approach width B.
struct WeirGeometry {
    float H = 0, P = 0, delta = 0, P2 = 0, ht = 0;
    int16_t n = 0;
    float b = 0, B = 0;
};

// Puts the geometry into the cells the formulas above read (HeadH,
// WeirHeightP, CrestThickness, WeirHeightP2, TailwaterDepthHt, BayCount,
// BayWidth, ApproachWidthB), so every caller fills them alike.
void setWeirGeometry(const WeirGeometry& g);
