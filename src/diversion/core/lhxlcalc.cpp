#include "diversion/core/lhxlcalc.h"

#include "diversion/core/scanlookup.h"
#include "platform/core/report.h"
#include "platform/core/rootfind.h"

#include <algorithm>
#include <cmath>

using lhxl::Data;

namespace {

// The leading filled points of one structure's curve in one case.
struct Curve {
    std::vector<float> X, Y;
};

Curve curveOf(const Data& d, int c, int s)
{
    Curve k;
    for (int p = 0; p < d.points; ++p) {
        const lhxl::Elem& z = d.level(c, s, p);
        if (!z)
            break;
        k.X.push_back(*z);
        k.Y.push_back(d.discharge(c, s, p).value_or(0.0f));
    }
    return k;
}

// Above the last filled point the structure passes that point's discharge,
// so the total never falls as the level rises.
float share(const Curve& k, float z)
{
    const ScanResult r = scanCurve(z, k.X, k.Y);
    if (r.found())
        return r.value;
    if (r.outcome == ScanOutcome::NoSegment && !k.Y.empty() && (k.X.size() < 2 || z > k.X.back()))
        return k.Y.back();
    return 0;
}

}  // namespace

float lhxlShare(const Data& d, int c, int s, float z) { return share(curveOf(d, c, s), z); }

std::vector<LhxlCaseResult> computeAllCases(const Data& d)
{
    std::vector<LhxlCaseResult> out(d.cases);
    // The brackets of all cases first: empty points count as level 0.
    for (int c = 0; c < d.cases; ++c) {
        float high = 0;
        float low = 1000000;
        for (int s = 0; s < d.structures; ++s)
            for (int p = 0; p < d.points; ++p) {
                const float z = d.level(c, s, p).value_or(0.0f);
                if (z > high)
                    high = z;
                if (z < low)
                    low = z;
            }
        out[c].levelLow = low;
        out[c].levelHigh = high;
    }
    for (int c = 0; c < d.cases; ++c) {
        LhxlCaseResult& r = out[c];
        std::vector<Curve> curves;
        for (int s = 0; s < d.structures; ++s)
            curves.push_back(curveOf(d, c, s));
        r.shares.assign(d.structures, 0.0f);
        const float target = d.tailDischarge[c].value_or(0.0f);
        // Bisection on the level in single precision: the trial is the
        // midpoint of the bracket, the end on the residual's side moves to
        // it, and 10002 evaluations at most.
        BisectionSpec spec;
        spec.lo = r.levelLow;
        spec.hi = r.levelHigh;
        spec.absTolerance = 0.0001;
        // A discharge so small that 0.0001 is no tolerance for it: the total
        // must also come within 0.1 % of the largest term.
        spec.relTolerance = 0.001;
        spec.lastIteration = 10001;
        spec.precision = RootPrecision::Single;
        const RootResult root = bisectRoot(spec, [&](double x) {
            const float z = static_cast<float>(x);
            float total = 0;
            for (int s = 0; s < d.structures; ++s) {
                r.shares[s] = share(curves[s], z);
                total = total + r.shares[s];
            }
            r.total = total;
            ++r.evaluations;
            RootSample sample;
            sample.ok = true;
            sample.residual = target - total;  // the difference in single precision
            sample.scale = std::max(std::fabs(target), std::fabs(total));
            return sample;
        });
        r.level = static_cast<float>(root.x);
        r.metTolerance = root.iterations <= spec.lastIteration;
        // Trials that all fell on one side closed in on an end of the
        // bracket: the structures cannot pass the discharge there (unless
        // the end itself satisfies it). A bracket that closed around a sign
        // change is the answer single precision can give.
        r.solved = root.status != RootStatus::NoSignChange
                   || withinRelative(root.residual, root.scale, 0.001);
    }
    return out;
}

QList<QStringList> resultRows(const Data& d, const std::vector<LhxlCaseResult>& res)
{
    QList<QStringList> rows;
    for (int c = 0; c < d.cases && c < int(res.size()); ++c) {
        QStringList row{QString(), numfmt::f3Plain(res[c].level),
                        numfmt::f3Plain(d.tailLevel[c].value_or(0.0f)),
                        numfmt::f3Plain(d.tailDischarge[c].value_or(0.0f))};
        for (float q : res[c].shares)
            row << numfmt::f3Plain(q);
        rows << row;
    }
    return rows;
}

QList<int> unsolvedCases(const std::vector<LhxlCaseResult>& res)
{
    QList<int> cases;
    for (int c = 0; c < int(res.size()); ++c)
        if (!res[c].solved)
            cases << c + 1;
    return cases;
}

QString unsolvedText(const QList<int>& cases)
{
    QStringList names;
    for (int c : cases)
        names << QStringLiteral("第%1个").arg(c);
    return QStringLiteral("%1下游水位的泄流量超出各泄流建筑物在其泄流曲线范围内所能通过的流量，"
                          "表中该行的上游水位为曲线范围的端点，不是计算结果。请补充泄流曲线后重新计算。")
        .arg(names.join(QStringLiteral("、")));
}
