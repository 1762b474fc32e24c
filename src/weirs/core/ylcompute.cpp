/*
 * Turns the weir-flow grid into a checked YlInput, and that input into a discharge result.
 * readYlGrid gathers the grid's values by row key and reads each one through the type's
 * ParamTable. A Reader adds the rules that link two values and reports each against a named row,
 * and the result is copied out only when every check passed. computeWeirFlow raises the press
 * counter and sends the trapezoidal weir to a single closed-form step. For the other types it
 * checks the flow type, sets m, σs and ε, and iterates the discharge with the approach velocity
 * head; every failure returns a YlResult holding a message-box title and text instead of a
 * discharge.
 */
#include "weirs/core/ylcompute.h"

#include "platform/core/inputcheck.h"
#include "platform/core/report.h"
#include "weirs/core/weirformulas.h"
#include "weirs/core/ylparams.h"

#include <array>
#include <cmath>
#include <limits>

// These are the texts that YlResult::regime and the refusal titles hold, so callers can compare
// against the same strings.
QString ylRegimeFree() { return QStringLiteral("自由泄流"); }
QString ylRegimeSubmerged() { return QStringLiteral("淹没泄流"); }
QString ylRegimeTransitional() { return QStringLiteral("过渡流态"); }
QString ylOutOfRangeTitle() { return QStringLiteral("超出范围"); }

// Wraps the flow type that weirFlowType found into the refusal that asks the user to choose
// another calculation mode.
QString ylFlowTypeRefusal(const QString& flowType)
{
    return QStringLiteral("对不起，在该条件下为") + flowType +
           QStringLiteral("，请重新选择其它计算模式！\n谢谢使用！");
}

// Any text parseNumber accepts is taken, so fractions are rounded rather than refused: 2.5 gives
// 2, 3.5 gives 4, 2.4 gives 2.
bool parseBayCount(const QString& text, int16_t& n)
{
    double v = 0;
    if (!parseNumber(text, v))
        return false;
    // Rounded as a 16-bit conversion rounds: to the nearest, halves to even.
    const double r = std::nearbyint(v);
    // The negated test also refuses NaN, which fails both comparisons; 40000 lies above 32767 and
    // is refused.
    if (!(r >= std::numeric_limits<int16_t>::min() && r <= std::numeric_limits<int16_t>::max()))
        return false;
    n = static_cast<int16_t>(r);
    return true;
}

// Computed in double and rounded once to float. With type 0's defaults B = 40, n = 3, b = 12, d =
// 1 it gives (40 − 36 + 2)/2 = 3, so each side bay is 12 + 3 = 15 wide; with n = 1 it reduces to
// (B − b)/2.
float sideBayWidth(float B, int16_t n, float b, float d)
{
    return static_cast<float>((double(B) - double(n) * double(b) + (double(n) - 1.0) * double(d)) /
                              2.0);
}

namespace {

using namespace yl;

// Refusal text naming what left the allowed range; each caller supplies the reason.
QString sorryOutOfRange(const QString& what)
{
    return QStringLiteral("对不起，") + what + QStringLiteral("，已超出范围！\n谢谢使用！");
}

// The grid's values through the checker; a rule between values is reported
// against the row whose value is at fault.
class Reader : public GridReader {
public:
    using GridReader::GridReader;
    // Fails the shared checker with the row's label, so a rule between two values names the row
    // the user has to change.
    void refuse(int row, const QString& why)
    {
        checker().fail(QStringLiteral("“%1”%2，请重新输入！").arg(label(row), why));
    }
};

}  // namespace

// Convenience form with its own checker: the message and the pass flag are taken from it once the
// reading is done.
bool readYlGrid(const YlGrid& grid, int type, YlInput& out, QString& error)
{
    InputChecker checker;
    readYlGrid(grid, type, checker, out);
    error = checker.message();
    return checker.ok();
}

void readYlGrid(const YlGrid& grid, int type, InputChecker& checker, YlInput& out)
{
    // An unknown index has no ParamTable or row keys, so the reading stops before any row is
    // touched.
    if (type < 0 || type >= kWeirTypeCount) {
        checker.fail(QStringLiteral("请选择堰流型式！"));
        return;
    }
    Reader r(grid, checker);
    InputChecker& in = r.checker();
    ParamValues values;
    // Row 0 holds the type list and is skipped; every other grid row is stored under its key, so
    // the ParamReader finds values by key rather than by position.
    for (int row = 1; row < grid.values.size(); ++row)
        values.set(ylRowKey(type, row), grid.value(row));
    ParamReader p(ylParams(type), values, in);
    // Reads the row's key through ParamReader with the type's table, whose entries carry the label
    // and the range from rangeOf.
    auto at = [&](int row) { return p.number(ylRowKey(type, row)); };
    YlInput v;
    v.type = weirTypeAt(type);
    v.H = at(1);
    v.P = at(2);
    v.delta = at(3);
    v.P2 = at(4);
    v.ht = at(5);
    // The bay count is parsed here rather than through the table so that it lands in an int16_t;
    // it is checked only while every earlier row passed.
    if (in.ok()) {
        if (!parseBayCount(grid.value(6), v.n))
            in.fail(inputNotNumberText(grid.label(6)));
        else if (v.n < 1)
            r.refuse(6, QStringLiteral("至少为1"));
    }
    v.b = at(7);
    // The trapezoidal weir takes n·b as its approach width.
    v.B = at(8);

    // Discharge, shape, submergence and contraction coefficients are never
    // negative: a negative one would make a negative discharge.
    switch (v.type) {
    // Rows 9 and up differ per type and follow kTypeKeys; a type leaves the fields it does not
    // read at 0.
    case WeirType::BroadCrestSill:
        v.d = at(9);
        v.m = at(10);
        v.alphaPier = at(11);
        v.alphaAbut = at(12);
        v.sigma = at(13);
        // The side bays' contraction ratio b/(b + bs) needs a positive b + bs.
        if (in.ok() && v.n != 1 && double(v.b) + sideBayWidth(v.B, v.n, v.b, v.d) <= 0.0)
            r.refuse(8, QStringLiteral("过小：边孔宽b+bs=b+(B-n·b+(n-1)·d)/2不大于0"));
        break;
    case WeirType::BroadCrestNoSill:
        v.d = at(9);
        v.mm = at(10);
        v.ms = at(11);
        v.sigma = at(12);
        break;
    // Row 10 is the pier-type list and is not read into YlInput.
    case WeirType::Wes:
        v.Hd = at(9);
        v.k = at(11);
        v.m = at(12);
        v.sigma = at(13);
        break;
    case WeirType::Creager:
        v.d = at(9);
        v.m = at(10);
        v.xiK = at(11);
        v.a = at(12);
        v.xi0 = at(13);
        v.faceAlpha = at(14);
        v.sigma = at(15);
        break;
    // Row 10 holds the section list; fields are read by key, so the order of the reads here does
    // not matter.
    case WeirType::Polyline:
        v.m = at(9);
        v.sigma = at(13);
        v.sigmaC = at(14);
        v.Hd = at(11);
        v.crestB = at(12);
        break;
    case WeirType::Hump:
        v.m = at(9);
        v.sigma = at(10);
        v.sigmaC = at(11);
        break;
    case WeirType::Trapezoidal:
        // With H = 10, P2 = 5 and ht = 16, hs = 11 exceeds 10 and row 5 is refused.
        v.m1 = at(9);
        v.m2 = at(10);
        // Submerged flow takes √(H − hs); hs above H is always submerged.
        if (in.ok() && double(v.ht) - double(v.P2) > double(v.H))
            r.refuse(5, QStringLiteral("过大：堰顶以上的下游水深hs=ht-P2大于堰前水头H"));
        break;
    default:
        break;
    }
    // out stays untouched on any failure, so a caller keeps its previous input.
    if (in.ok())
        out = v;
}

namespace {

// Side contraction of the broad-crested weir with sill:
// 1 − α·x^0.25·(1 − x)/(0.2 + P/H)^(1/3).
float contraction(double x, float alpha, float P, float H)
{
    // x is the bay's width ratio. P/H uses the head H, not H0, so the value stays fixed for the
    // whole iteration; with P = 5 and H = 10 the denominator is 0.7^(1/3) ≈ 0.888.
    const double denom = std::pow(0.2 + double(P) / double(H), 1.0 / 3.0);
    return static_cast<float>(1.0 - double(alpha) * std::pow(x, 0.25) * (1.0 - x) / denom);
}

// Regime of the broad-crested weirs: hs/H against 0.8, which counts as
// submerged.
QString broadCrestRegime(float hs, float H)
{
    // The ratio is rounded to float before the comparison; hs = 2 and H = 10 give 0.2, which is
    // free outflow.
    return static_cast<float>(double(hs) / double(H)) >= 0.8f ? ylRegimeSubmerged()
                                                             : ylRegimeFree();
}

// σs below 1 reduces the discharge and is taken as submerged flow; σs = 1 is free outflow.
QString sigmaRegime(float sigma) { return sigma < 1.0f ? ylRegimeSubmerged() : ylRegimeFree(); }

// A refusal keeps ok false and carries only the message and the run count.
YlResult refusal(const QString& title, const QString& text, int runCount)
{
    YlResult r;
    r.refusalTitle = title;
    r.refusalText = text;
    r.runCount = runCount;
    return r;
}

// The flow-type check of types 0 to 4: false (with the refusal in `r`) when
// the crest makes another kind of flow than the type presumes.
bool flowTypeIs(const YlInput& in, const QString& wanted, YlResult& r, int runCount)
{
    // An empty flow type also fails the comparison, and the refusal then names no type.
    const QString type = weirFlowType(in.delta, in.H);
    if (type.isEmpty() || type != wanted) {
        r = refusal(QStringLiteral("重新选择"), ylFlowTypeRefusal(type), runCount);
        return false;
    }
    return true;
}

// One row of the trapezoidal weir's coefficients, selected by trapezoidRange.
struct TrapezoidRange {
    double m0, mH;          // m = m0 + mH·H/P
    float freeUpTo;         // free outflow up to hs/H
    float transitionBelow;  // transitional below hs/H
    double s0, sR;          // σs = s0 − sR·hs/H in the transitional state
};

// The slope range of the trapezoidal weir, the first that holds; -1 none.
int trapezoidRange(float m1, float m2)
{
    // The ranges are tried in order. m1 = 0.75 and m2 = 1.5 skip range 0 because m1 ≥ 0.6, and
    // they match range 1; a negative m2, or an m2 above every matching bound, gives −1.
    if (m1 < 0.6f && m2 >= 0.0f && m2 <= 0.75f)
        return 0;
    if (m1 >= 0.6f && m1 < 1.5f && m2 >= 0.0f && m2 <= 1.5f)
        return 1;
    if (m1 >= 1.5f && m2 >= 0.0f && m2 <= 3.0f)
        return 2;
    return -1;
}

// Indexed by trapezoidRange's result, in the field order of TrapezoidRange.
const TrapezoidRange kRanges[3] = {
    {0.31, 0.23, 0.6f, 0.7f, 1.018, 0.03},
    {0.29, 0.32, 0.45f, 0.8f, 1.09, 0.2},
    {0.28, 0.37, 0.25f, 0.8f, 1.032, 0.124},
};

YlResult trapezoidal(const YlInput& in, float hsCrest, int runCount)
{
    float sigma = 1.0f;
    // The approach width is n·b; the typed B plays no part here, so its row accepts any value.
    const float approachB = static_cast<float>(double(in.n) * double(in.b));
    const int range = trapezoidRange(in.m1, in.m2);
    if (range < 0)
        return refusal(ylOutOfRangeTitle(),
                       sorryOutOfRange(QStringLiteral("上游面坡度m1与下游面坡度m2不在台形堰的适用范围内")),
                       runCount);
    const TrapezoidRange& t = kRanges[range];
    const double H = in.H, B = approachB, hs = hsCrest;
    // Divides by P, which the table keeps at 0.01 or more for this type. With H = 10 and P = 2.5
    // in range 1: m = 0.29 + 0.32·10/2.5 = 1.57.
    const float m = static_cast<float>(t.m0 + t.mH * H / double(in.P));
    float mUsed = m;
    const float ratio = static_cast<float>(hs / H);
    double q = 0;
    QString regime;
    // With hs = 2 and H = 10, the ratio 0.2 lies at or below every range's free bound (0.6, 0.45,
    // 0.25), so all three ranges give free outflow.
    if (ratio <= t.freeUpTo) {
        regime = ylRegimeFree();
        q = double(m) * B * std::sqrt(19.62) * std::pow(H, 1.5);
    } else if (ratio < t.transitionBelow) {
        regime = ylRegimeTransitional();
        // In range 1, a ratio of 0.6 gives σs = 1.09 − 0.2·0.6 = 0.97.
        sigma = static_cast<float>(t.s0 - t.sR * double(ratio));
        q = double(sigma) * double(m) * B * std::sqrt(19.62) * std::pow(H, 1.5);
    } else {
        regime = ylRegimeSubmerged();
        // Submerged flow replaces the H^1.5 form with 2.6·m·B·hs·√(2g(H − hs)), and the report
        // shows 2.6·m as m; hs ≤ H was enforced when the grid was read.
        mUsed = static_cast<float>(2.6 * double(m));
        q = 2.6 * double(m) * B * hs * std::sqrt(19.62 * (H - hs));
    }
    const float Q = static_cast<float>(q);
    // Both checks are needed: the double can be finite while its float conversion overflows to
    // infinity.
    if (!std::isfinite(q) || !std::isfinite(Q))
        return refusal(QStringLiteral("出错啦！"),
                       QStringLiteral("对不起，流量超出了数值范围，请检查输入参数！"), runCount);

    YlResult r;
    r.ok = true;
    r.runCount = runCount;
    r.regime = regime;
    r.hs = hsCrest;
    r.sigma = sigma;
    r.m = mUsed;
    r.B = approachB;
    r.Q = Q;
    r.H0 = in.H;
    return r;
}

}  // namespace

YlResult computeWeirFlow(const YlInput& in, int16_t& runCount)
{
    // Every press starts from Q = 0: v₀ = 0 and H0 = H.
    const float hs = static_cast<float>(double(in.ht) - double(in.P2));
    float H0 = in.H;
    // The counter saturates at 32767 instead of wrapping.
    if (runCount < std::numeric_limits<int16_t>::max())
        ++runCount;
    const int runs = runCount;

    // The trapezoidal weir has no flow-type check and no approach velocity, so it leaves before
    // the iteration, and its result reports the press count.
    if (in.type == WeirType::Trapezoidal)
        return trapezoidal(in, hs, runs);

    YlResult r;
    // n as a float, for the weighted averages below.
    const float n = in.n;
    QString regime;
    float m = 0, sigma = 0, eps = 0;
    switch (in.type) {
    case WeirType::BroadCrestSill: {
        m = in.m;
        sigma = in.sigma;
        if (!flowTypeIs(in, flowTypeBroadCrest(), r, runs))
            return r;
        // One bay uses the pier coefficient with x = b/B. Several bays average n − 1 middle bays
        // and one side bay: with n = 3, b = 12, d = 1 and bs = 3, x is 12/13 in the middle and
        // 12/15 at the side, and ε = (2·εm + εs)/3.
        if (in.n == 1) {
            eps = contraction(double(in.b) / double(in.B), in.alphaPier, in.P, in.H);
        } else {
            r.sideBay = sideBayWidth(in.B, in.n, in.b, in.d);
            r.epsMiddle =
                contraction(double(in.b) / (double(in.b) + double(in.d)), in.alphaPier, in.P, in.H);
            r.epsSide = contraction(double(in.b) / (double(in.b) + double(r.sideBay)), in.alphaAbut,
                                    in.P, in.H);
            eps = static_cast<float>(((double(n) - 1.0) * double(r.epsMiddle) + double(r.epsSide)) /
                                     double(n));
        }
        regime = broadCrestRegime(hs, in.H);
        break;
    }
    case WeirType::BroadCrestNoSill:
        sigma = in.sigma;
        if (!flowTypeIs(in, flowTypeBroadCrest(), r, runs))
            return r;
        // The side contraction is part of the coefficients mm and ms.
        eps = 1.0f;
        if (in.n == 1) {
            m = in.mm;
        } else {
            r.sideBay = sideBayWidth(in.B, in.n, in.b, in.d);
            // Same weighting as ε on type 0: n = 3, mm = 0.32 and ms = 0.30 give m = (0.64 +
            // 0.30)/3 ≈ 0.313.
            m = static_cast<float>(((double(n) - 1.0) * double(in.mm) + double(in.ms)) / double(n));
        }
        regime = broadCrestRegime(hs, in.H);
        break;
    case WeirType::Wes:
        m = in.m;
        sigma = in.sigma;
        if (!flowTypeIs(in, flowTypePractical(), r, runs))
            return r;
        regime = sigmaRegime(in.sigma);
        break;
    case WeirType::Creager: {
        m = in.m;
        sigma = in.sigma;
        if (!flowTypeIs(in, flowTypePractical(), r, runs))
            return r;
        // Total width of n bays and n − 1 piers: the defaults n = 3, b = 12, d = 1 give 38, within
        // B = 40.
        const float spans = static_cast<float>((double(n) - 1.0) * double(in.d) +
                                               double(n) * double(in.b));
        if (spans > in.B)
            return refusal(ylOutOfRangeTitle(),
                           sorryOutOfRange(QStringLiteral(
                               "闸孔与闸墩总宽(n-1)·d+n·b大于上游引渠宽B，侧收缩系数公式不适用")),
                           runs);
        // The regime is the one the submergence lookup decided, free outflow
        // until a lookup has decided one.
        regime = in.creagerRegime.isEmpty() ? ylRegimeFree() : in.creagerRegime;
        break;
    }
    case WeirType::Polyline:
        m = in.m;
        sigma = in.sigma;
        eps = in.sigmaC;
        if (!flowTypeIs(in, flowTypePractical(), r, runs))
            return r;
        regime = sigmaRegime(in.sigma);
        break;
    case WeirType::Hump:
        m = in.m;
        sigma = in.sigma;
        eps = in.sigmaC;
        // This weir checks the low-weir condition instead of a flow type.
        if (in.P >= 3.0f)
            return refusal(ylOutOfRangeTitle(),
                           QStringLiteral("对不起，计算适用条件为堰高P<3m低堰的情况，已超出范围！\n"
                                          "谢谢使用！"),
                           runs);
        regime = sigmaRegime(in.sigma);
        break;
    default:
        // Any other type value gets the prompt to choose a weir type.
        return refusal(QStringLiteral("提示"), QStringLiteral("请选择堰流型式！"), runs);
    }

    // The discharge and the approach velocity head from this press's own
    // inputs: step 1 from v₀ = 0 (H0 = H), each next one from the discharge
    // of the one before, v₀ = Q/((P + H)·B), until Q changes by less than
    // 0.001 % (at most ylStepLimit() steps). The contraction formulas that
    // take H0 follow it at every step.
    const double area = (double(in.P) + double(in.H)) * double(in.B);
    // Types 0, 2 and 3 derive ε from the geometry and are checked for ε > 0 at each step; types 1,
    // 4 and 5 take ε as given.
    const bool computedEps =
        in.type == WeirType::BroadCrestSill || in.type == WeirType::Wes || in.type == WeirType::Creager;
    float Q = 0.0f, Qprev = 0.0f, dz = 0.0f;
    bool settled = false;
    int steps = 0;
    for (int k = 1; k <= ylStepLimit(); ++k) {
        steps = k;
        if (k > 1) {
            const float v0 = static_cast<float>(double(Qprev) / area);
            // H0 = H + v₀²/2g with 2g = 19.62; the area (P + H)·B uses H, not H0, so it stays
            // fixed across steps.
            H0 = static_cast<float>(double(in.H) + double(v0) * double(v0) / 19.62);
        }
        if (in.type == WeirType::Wes) {
            // With the default k = 0 this gives ε = 1 whatever H0 is; k = 0.01, n = 3, H0 = 10 and
            // b = 12 give 1 − 0.6/12 = 0.95.
            eps = static_cast<float>(1.0 - 2.0 * double(in.k) * double(n) * double(H0) / double(in.b));
        } else if (in.type == WeirType::Creager) {
            dz = static_cast<float>(double(H0) - double(hs));
            // Above this ratio the contraction formula does not hold and
            // there is no ε to compute the discharge with.
            if (static_cast<float>(double(hs) / double(H0)) > 0.85f)
                return refusal(ylOutOfRangeTitle(),
                               sorryOutOfRange(QStringLiteral(
                                   "堰顶以上下游水深与总水头之比hs/H0大于0.85，侧收缩系数公式不适用")),
                               runs);
            // With the defaults H0 = 10, b = 12, ξk = 1, ξ0 = 0.8 and n = 3: x = 0.833, so ε = 1 −
            // 0.2·2.6·0.833/3 ≈ 0.856.
            double x = double(H0) / double(in.b);
            if (x > 1.0)
                x = 1.0;
            eps = static_cast<float>(
                1.0 - 0.2 * (double(in.xiK) + (double(n) - 1.0) * double(in.xi0)) * x / double(n));
        }
        // The contraction formulas hold only while they leave a positive ε.
        if (computedEps && eps <= 0.0f)
            return refusal(ylOutOfRangeTitle(),
                           sorryOutOfRange(QStringLiteral("算得的侧收缩系数σc=") +
                                           numfmt::f3Plain(eps) +
                                           QStringLiteral("不大于0，公式不适用")),
                           runs);
        // On the first step a failure comes from the inputs alone. On later steps it comes from
        // the raised head, and the loop falls through to the not-settled refusal.
        if (!weirFlowDischarge(eps, sigma, m, in.n, in.b, H0, Q)) {
            if (k > 1)
                break;  // the approach velocity ran away: not settled
            return refusal(QStringLiteral("出错啦！"),
                           QStringLiteral("对不起，流量超出了数值范围，请检查输入参数！"), runs);
        }
        // Relative test |ΔQ| < 1e−5·|Q|; the equality covers Q = 0, where the relative bound would
        // be 0.
        if (k > 1 && (Q == Qprev ||
                      std::fabs(double(Q) - double(Qprev)) < 1e-5 * std::fabs(double(Q)))) {
            settled = true;
            break;
        }
        Qprev = Q;
    }
    // Reached when a later step's discharge failed, or when all ylStepLimit() steps still moved Q.
    if (!settled)
        return refusal(ylOutOfRangeTitle(),
                       sorryOutOfRange(QStringLiteral("计入行近流速后流量迭代") +
                                       QString::number(ylStepLimit()) +
                                       QStringLiteral("次仍不收敛（行近流速过大，请检查上游堰高P与上游引渠宽B）")),
                       runs);

    r.ok = true;
    // On success, runCount holds the iteration's step count, not the press counter.
    r.runCount = steps;
    r.regime = regime;
    r.hs = hs;
    r.sigma = sigma;
    r.eps = eps;
    r.m = m;
    r.B = in.B;
    r.Q = Q;
    r.H0 = H0;
    // P2 is at least 0.01 for this type, so the ratio is defined.
    if (in.type == WeirType::Creager) {
        r.pickedChart = in.criticalDrop;
        r.dzOverP2 = static_cast<float>(double(dz) / double(in.P2));
    }
    return r;
}

int ylStepLimit() { return 50; }

void finishWeirFlowRun(int16_t& runCount) { runCount = 0; }

namespace yl {

// Uses the same parsers as the grid reader, so the tips follow the same rounding of n.
bool bayWidthTips(const QString& n, const QString& b, const QString& B, const QString& d,
                  QString& cmd5Tip, QString& cmd6Tip)
{
    int16_t count = 0;
    float fb = 0, fB = 0, fd = 0;
    if (!parseBayCount(n, count) || !parseNumber(b, fb) || !parseNumber(B, fB) ||
        !parseNumber(d, fd))
        return false;
    const float bs = sideBayWidth(fB, count, fb, fd);
    // With n = 3, b = 12, B = 40 and d = 1, the middle tip shows B = 13 and the side tip B = 12 +
    // 3 = 15: the width each coefficient is computed for.
    if (count == 1) {
        cmd5Tip = QStringLiteral("计算流量系数m");
        cmd6Tip = QStringLiteral("计算流量系数m。当孔数n=1时，请将两栏m值填写一致，以免计算出错");
    } else {
        cmd5Tip = QStringLiteral("计算中孔流量系数mm。【 取B=") + numfmt::generalText(fb + fd) +
                  QStringLiteral(" 】");
        cmd6Tip = QStringLiteral("计算边孔流量系数ms。【 取B=") +
                  numfmt::generalText(fb + bs) + QStringLiteral(" 】");
    }
    return true;
}

}  // namespace yl
