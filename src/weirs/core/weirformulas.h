// The weir and gate discharge formulas and the weir-flow classification,
// as plain functions of their inputs: no state, no shared cell. The
// weir-flow, gate-outflow, side-weir and discharge-coefficient calculators
// all call them. No window code.
#pragma once

#include <QString>

#include <cstdint>

// Texts of the weir-flow classification, from thin to thick crests. Callers
// compare a flow type with these character for character.
QString flowTypeThinPlate();   // "薄壁堰流"
QString flowTypePractical();   // "实用堰流"
QString flowTypeBroadCrest();  // "宽顶堰流"
QString flowTypeShortFlume();  // "短渠水流"

// Q = ε·σ·m·n·b·√19.62·H0^1.5, formed in double precision and stored in
// single precision. A negative H0 or a product that is not a finite
// single-precision number computes nothing: Q keeps its value and false is
// returned.
bool weirFlowDischarge(float eps, float sigma, float m, int16_t n, float b, float H0, float& Q);

// The gate formula: Q = μ·σ·e·n·b·√(19.62·H0), same precision and failure
// rules (Q untouched on false).
bool gateFlowDischarge(float mu, float sigma, float e, int16_t n, float b, float H0, float& Q);

// The flow type by δ/H rounded to single precision against the
// single-precision limits 0.67, 2.5 and 10, each limit belonging to the
// thicker class above it. Empty where H = 0 or the ratio is no number.
QString weirFlowType(float delta, float head);
