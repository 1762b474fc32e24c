// A bracketed root finder for the iterative solves of the calculators:
// bisection with the caller's bracket, tolerances, iteration limit and
// evaluation precision. Widget-free; it shows nothing and touches no shared
// state. A caller that reports an iteration count takes `iterations`.
#pragma once

#include <functional>

enum class RootStatus {
    Found,         // the residual met the tolerances (or the bracket is pinned, below)
    NoSignChange,  // every trial lay on one side of the root: none in the bracket
    NotConverged,  // every iteration used, the root bracketed but not met
    NotEvaluable,  // the equation could not be evaluated at the first trial
};

// The equation evaluated at one trial value.
struct RootSample {
    bool ok = false;      // false: no value here (the trial repeats the last residual)
    double residual = 0;  // > 0 means the root lies above the trial
    double scale = 0;     // the size of the equation's largest term, > 0
};

enum class RootPrecision {
    Single,  // trial values formed and kept as float, as single-precision callers do
    Double,
};

struct BisectionSpec {
    double lo = 0;
    double hi = 0;
    // The search stops at the first trial whose residual is below
    // `absTolerance` in magnitude and, when `relTolerance` > 0, at most
    // `relTolerance` times the equation's scale.
    double absTolerance = 0.001;
    double relTolerance = 0;
    // Iterations are numbered 0..lastIteration.
    int lastIteration = 2000;
    RootPrecision precision = RootPrecision::Single;
    // When every iteration was used on a bracket that shrank around a sign
    // change and the last residual is within this fraction of the scale, the
    // root is pinned to the precision of the trial values: Found.
    double pinnedRelResidual = 1e-4;
};

struct RootResult {
    RootStatus status = RootStatus::NotEvaluable;
    // Found at a trial: that trial. Every iteration used: the midpoint formed
    // after the last evaluation (not evaluated itself). NotEvaluable: the
    // first trial.
    double x = 0;
    // The number of the iteration that stopped the search; lastIteration + 1
    // when every iteration was used.
    int iterations = 0;
    // Residual and scale of the last trial evaluated.
    double residual = 0;
    double scale = 0;
    // NoSignChange: true when the root lies above the bracket (the residual
    // stayed positive), false when below.
    bool rootAbove = false;

    bool found() const { return status == RootStatus::Found; }
};

// The first trial is the middle of the bracket. After each trial the end on
// the residual's side moves to it: lo when the residual is positive, hi
// otherwise. A trial that cannot be evaluated (sample.ok false) takes the
// residual of the trial before it.
RootResult bisectRoot(const BisectionSpec& spec, const std::function<RootSample(double)>& equation);

// True when |residual| <= rel * scale: the answer satisfies its equation to
// that fraction of its largest term.
bool withinRelative(double residual, double scale, double rel);
