#include "profiles/core/mffcalc.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPiSingle = 3.1415927;

MffElements trapezoid(double B, double M, double h)
{
    return {(B + M * h) * h, B + 2 * h * std::sqrt(1 + M * M), B + 2 * M * h};
}

MffElements circle(double R, double h)
{
    const double x = std::fabs(R - h) / R;
    double theta = std::acos(std::min(x, 1.0));
    MffElements e;
    e.Bt = 2 * R * std::sin(theta);
    if (h >= R)
        theta = kPiSingle - theta;
    e.chi = 2 * R * theta;
    e.A = theta * R * R - (R - h) * e.Bt / 2;
    return e;
}

void addArcSegment(MffElements& e, const MffArc& arc, double B)
{
    const double R = arc.R;
    e.A += arc.theta * R * R - B * std::sqrt(std::max(R * R - (B / 2) * (B / 2), 0.0)) / 2;
    e.chi += 2 * arc.theta * R - B;
}

MffElements stages(const MffType& t, double h)
{
    const double B = t.B, M1 = t.M1, M2 = t.M2, HA = t.HA, HBo = t.HBo, BA = t.BA, BBo = t.BBo;
    const double MA = t.MA, MB = t.MB;
    const double s1 = std::sqrt(1 + M1 * M1), s2 = std::sqrt(1 + M2 * M2);
    const double sA = std::sqrt(1 + MA * MA), sB = std::sqrt(1 + MB * MB);
    const double X = B + (M1 + M2) * HA;
    MffElements e;
    if (h <= HA) {
        e.A = ((2 * B + (M1 + M2) * h) / 2) * h;
        e.chi = B + (s1 + s2) * h;
        e.Bt = B + (M1 + M2) * h;
    } else if (h <= HBo) {
        e.A = ((B + X) / 2) * HA + ((2 * (X + BA) + (MA + M2) * (h - HA)) / 2) * (h - HA);
        e.chi = B + s1 * HA + BA + sA * (h - HA) + s2 * h;
        e.Bt = X + BA + (MA + M2) * (h - HA);
    } else {
        const double Y = X + BA + (MA + M2) * (HBo - HA);
        e.A = ((B + X) / 2) * HA + ((2 * (X + BA) + (MA + M2) * (HBo - HA)) / 2) * (HBo - HA)
              + ((2 * (Y + BBo) + (MA + MB) * (h - HBo)) / 2) * (h - HBo);
        e.chi = B + s1 * HA + BA + sA * (h - HA) + s2 * HBo + BBo + sB * (h - HBo);
        e.Bt = Y + BBo + (MA + MB) * (h - HBo);
    }
    return e;
}

}  // namespace

MffArc reachArc(float B, float M)
{
    MffArc a;
    a.R = B * std::sqrt(1 + double(M) * M) / 2;
    a.theta = std::atan(1 / (double(M) + 1e-30));
    a.f = a.R - a.R * std::cos(a.theta);
    return a;
}

MffElements ReachSectionElements(const MffType& t, double h)
{
    switch (t.form) {
    case MffForm::Trapezoid:
        return trapezoid(t.B, t.M1, h);
    case MffForm::Circle:
        return circle(t.B, h);
    case MffForm::ArcTrapezoid: {
        const MffArc arc = reachArc(t.B, t.M1);
        if (h < arc.f)
            return circle(arc.R, h);
        MffElements e = trapezoid(t.B, t.M1, h - arc.f);
        addArcSegment(e, arc, t.B);
        return e;
    }
    case MffForm::Compound: {
        const MffArc arc = reachArc(t.B, t.M1);
        if (!t.arc)
            return stages(t, h);
        if (h <= arc.f)
            return circle(arc.R, h);
        MffElements e = stages(t, h - arc.f);
        addArcSegment(e, arc, t.B);
        return e;
    }
    case MffForm::None:
        break;
    }
    return {};
}

double normalResidual(const MffType& t, float Q, float i, double h)
{
    const MffElements e = ReachSectionElements(t, h);
    return 1 - double(Q) * t.n * std::pow(e.chi, 2.0 / 3.0) / (std::sqrt(double(i)) * std::pow(e.A, 5.0 / 3.0));
}

double criticalResidual(const MffType& t, float Q, float alpha, double h)
{
    const MffElements e = ReachSectionElements(t, h);
    return 1 - double(alpha) * Q * Q * e.Bt / (9.810001 * e.A * e.A * e.A);
}

namespace {

// The trailing-end bisection shared by the depth searches and the step:
// `done(a, b, Fm)` is the stop rule after each round.
template <class F, class Done>
MffDepth trailingBisection(double a, double b, F residual, Done done)
{
    MffDepth d;
    double Fb = residual(b);
    bool crossed = false;
    for (int round = 1;; ++round) {
        if (round > kMffMaxRounds) {
            d.status = MffSolve::NotConverged;
            return d;
        }
        const double m = (a + b) / 2;
        const double Fm = residual(m);
        d.h = m;
        if (Fm == 0) {
            crossed = true;
            break;
        }
        if (Fm * Fb < 0) {
            a = b;
            crossed = true;
        }
        b = m;
        Fb = Fm;
        if (done(a, b, Fm))
            break;
    }
    d.status = crossed ? MffSolve::Found : MffSolve::NoSignChange;
    return d;
}

}  // namespace

MffDepth SolveReachDepth(const MffType& t, float Q, float i, float alpha, bool critical)
{
    const double hi = t.form == MffForm::Circle ? 2.0 * t.B : 20.0;
    auto residual = [&](double h) {
        const double F = critical ? criticalResidual(t, Q, alpha, h) : normalResidual(t, Q, i, h);
        return std::isfinite(F) ? F : -1e300;
    };
    return trailingBisection(0.0, hi, residual,
                             [](double a, double b, double) { return std::fabs(b - a) < 0.005; });
}

MffEnergy SectionEnergy(const MffType& t, float Q, float alpha, double h)
{
    const MffElements e = ReachSectionElements(t, h);
    MffEnergy en;
    en.A = e.A;
    en.Rh = e.A / e.chi;
    en.C = std::pow(en.Rh, 1.0 / 6.0) / t.n;
    en.v = Q / e.A;
    en.E = h + alpha * en.v * en.v / 19.62;
    return en;
}

double StepResidual(const MffEnergy& before, const MffEnergy& here, float i, float dL)
{
    const double v = (here.v + before.v) / 2;
    const double R = (here.Rh + before.Rh) / 2;
    const double C = (here.C + before.C) / 2;
    const double J = v * v / C / C / R;
    return (before.E - here.E) + (i - J) * dL;
}

MffCurve ClassifyCurve(double hp, double h0, double hk, float i, const MffType& t)
{
    MffCurve c;
    auto set = [&c](const char* name, double lo, double hi) {
        c.name = QString::fromLatin1(name);
        c.lo = lo;
        c.hi = hi;
    };
    if (i <= 0 && hp - hk > 0.001)
        set("bo", hk + 0.1, hp + 10);
    else if (i <= 0 && hp - hk < 0.001)
        set("Co", 0, hk - 0.1);
    else if (h0 > hk && hp - h0 > 0.001)
        set("a1", h0 / 2, h0 + 10);
    else if (h0 > hk && hp - hk > 0.001)
        set("b1", hk, 1.5 * h0);
    else if (h0 > hk)
        set("C1", 0, hk - 0.1);
    else if (h0 == hk && hp - h0 > 0.001)
        set("a3", h0, h0 + 10);
    else if (h0 == hk && hp - h0 < 0.001)
        set("C3", 0, h0);
    else if (hp - hk > 0.001)
        set("a2", hk, hk + 10);
    else if (hp - h0 > 0.001)
        set("b2", h0 / 2, hk);
    else
        set("C2", 0, h0);
    if (t.form == MffForm::Circle && c.hi > 2.0 * t.B)
        c.hi = 2.0 * t.B;
    return c;
}

MffResult computeReachProfile(const MffInput& in)
{
    MffResult res;
    MffEnergy before;
    double Lsum = 0;
    for (size_t S = 0; S < in.sections.size(); ++S) {
        const MffSection& sec = in.sections[S];
        const MffType& t = in.types[size_t(sec.type)];
        auto stopAt = [&res, S](MffStop why) {
            res.stop = why;
            res.stopSection = int(S);
            return res;
        };
        MffRow row;
        row.dL = sec.dL;
        if (sec.i > 0) {
            const MffDepth d = SolveReachDepth(t, in.Q, sec.i, in.alpha, false);
            if (d.status != MffSolve::Found)
                return stopAt(MffStop::NoNormalDepth);
            row.h0 = d.h;
        }
        const MffDepth dk = SolveReachDepth(t, in.Q, sec.i, in.alpha, true);
        if (dk.status != MffSolve::Found)
            return stopAt(MffStop::NoCriticalDepth);
        row.hk = float(dk.h);
        const double hp = S == 0 ? double(in.H0) : res.rows.back().h;
        const MffCurve curve = ClassifyCurve(hp, row.h0, row.hk, sec.i, t);
        row.curve = curve.name;
        if (S == 0) {
            row.h = in.H0;
            row.L = 0;
        } else {
            if (!(curve.hi > curve.lo))
                return stopAt(MffStop::EmptyBracket);
            auto residual = [&](double h) {
                const double F = StepResidual(before, SectionEnergy(t, in.Q, in.alpha, h), sec.i, sec.dL);
                return std::isfinite(F) ? F : -1e300;
            };
            const MffDepth d = trailingBisection(curve.lo, curve.hi, residual, [](double a, double b, double Fm) {
                const double w = std::fabs(a - b);
                return (w <= 0.005 && std::fabs(Fm) <= 0.05) || w <= 0.001;
            });
            if (d.status == MffSolve::NotConverged)
                return stopAt(MffStop::NotConverged);
            if (d.status == MffSolve::NoSignChange)
                return stopAt(MffStop::NoDepth);
            row.h = d.h;
            Lsum += sec.dL;
            row.L = Lsum;
        }
        before = SectionEnergy(t, in.Q, in.alpha, row.h);
        row.v = before.v;
        res.rows.push_back(row);
    }
    return res;
}
