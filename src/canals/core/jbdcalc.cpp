#include "canals/core/jbdcalc.h"

#include "canals/core/dhxfixedpoint.h"
#include "channels/core/section.h"

#include <cmath>

namespace {

constexpr double kTwoG = 19.62;
constexpr float kStartGuess = 1.0f;

double sq(float x) { return static_cast<double>(x) * static_cast<double>(x); }
bool isFiniteValue(double x) { return std::isfinite(x); }

// Area and wetted perimeter of a trapezoid from the section routine.
bool trapezoidElements(float b, float m, float h, float& A, float& chi)
{
    SectionDims d;
    d.shape = 1;
    d.b = b;
    d.m = m;
    const SectionElements e = sectionElements(d, h);
    A = e.A;
    chi = e.chi;
    return e.ok;
}

float chezy(float R, float n)
{
    return static_cast<float>(std::pow(static_cast<double>(R), 1.0 / 6.0) / n);
}

}  // namespace

TransitionEval evaluateTransition(const TransitionInput& in, float g)
{
    TransitionEval e;
    e.hE = in.outlet ? in.h + g : in.h - g;
    if (!(e.hE > 0.0f))
        return e;
    e.As = (in.bS + in.mS * in.h) * in.h;
    e.vs = in.Q / e.As;
    e.Ae = (in.bE + in.mE * e.hE) * e.hE;
    e.ve = in.Q / e.Ae;

    float A = 0, chi = 0;
    if (!trapezoidElements(in.bS, in.mS, in.h, A, chi))
        return e;
    const float startArea = A;
    e.Rs = A / chi;
    e.Cs = chezy(e.Rs, in.n);

    if (!trapezoidElements(in.bE, in.mE, e.hE, A, chi))
        return e;
    e.Rm = (A / chi + e.Rs) / 2;
    // The second Chezy value is taken at the mean radius, not at the end
    // section's own radius.
    e.Cm = (chezy(e.Rm, in.n) + e.Cs) / 2;
    e.Am = (startArea + A) / 2;
    e.J = static_cast<float>(sq(in.Q) / (sq(e.Am) * sq(e.Cm) * e.Rm));

    double dZ = 0;
    if (!in.outlet)
        dZ = (in.alphaE * sq(e.ve) - in.alphaS * sq(e.vs)) / kTwoG
             + in.zeta * (sq(e.ve) - sq(e.vs)) / kTwoG + in.L * e.J;
    else
        dZ = (in.alphaS * sq(e.vs) - in.alphaE * sq(e.ve)) / kTwoG
             - in.zeta * (sq(e.vs) - sq(e.ve)) / kTwoG - in.L * e.J;
    e.dZ = static_cast<float>(dZ);

    e.ok = e.As > 0.0f && e.Ae > 0.0f && isFiniteValue(e.vs) && isFiniteValue(e.ve)
           && isFiniteValue(e.Rs) && isFiniteValue(e.Cs) && isFiniteValue(e.Rm)
           && isFiniteValue(e.Cm) && isFiniteValue(e.J) && isFiniteValue(e.dZ);
    return e;
}

TransitionResult computeTransition(const TransitionInput& in)
{
    TransitionResult r;
    auto evaluate = [&](float g) {
        const TransitionEval e = evaluateTransition(in, g);
        if (!e.ok) {
            r.error = e.hE > 0.0f
                          ? QStringLiteral("渐变段末端断面（水深%1m）的水力要素无法计算，"
                                           "请检查末端底宽、边坡系数和糙率！")
                                .arg(static_cast<double>(e.hE), 0, 'g', 6)
                          : QStringLiteral("迭代中渐变段末端水深降至0或以下（水深%1m），无法计算。"
                                           "请检查设计流量、水深和末端断面尺寸！")
                                .arg(static_cast<double>(e.hE), 0, 'g', 6);
            return false;
        }
        r.last = e;
        r.dZ = e.dZ;
        return true;
    };
    const FixedPointOutcome fp = relativeFixedPoint(kStartGuess, [&](float g, float& next) {
        if (!evaluate(g))
            return false;
        next = r.dZ;
        return true;
    });
    if (!fp.ok)
        return r;
    const float endDepth = in.outlet ? in.h + r.dZ : in.h - r.dZ;
    if (!(endDepth > 0.0f)) {
        // The evaluations ran out on an estimate no end depth can carry.
        r.error = QStringLiteral("迭代%1次未收敛，且按最后的估计值渐变段末端水深为%2m（不大于0），"
                                 "无法计算。请检查设计流量、水深和末端断面尺寸！")
                      .arg(fp.evaluations)
                      .arg(static_cast<double>(endDepth), 0, 'g', 6);
        return r;
    }
    r.evaluations = fp.evaluations;
    r.lastChange = fp.lastChange;
    r.settled = fp.settled;
    r.ok = true;
    return r;
}
