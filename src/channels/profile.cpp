#include "channels/profile.h"

#include "channels/section.h"
#include "platform/mdlcal.h"
#include "platform/report.h"

#include <array>
#include <cmath>

namespace {

constexpr int kLastSection = 5000;       // sections 0..5000 at most
constexpr int kSimpsonIntervals = 10000;

const QString kChooseControlEnd = QStringLiteral("请重新选择控制端！");
const QString kChooseControlEndOrDepth = QStringLiteral("请重新选择控制端或重新输入起始水深！");

QString hyphens(int n) { return QString(n, QLatin1Char('-')); }

// Text of a non-negative step length for the result grid: rounded to three
// decimals, then in the general form (" 12.345", " .5", " 0").
QString gridLength(float v)
{
    const float rounded = numfmt::fixed(std::fabs(v), 3, false).toFloat();
    return numfmt::generalForm(rounded);
}

ProfileRow gridRow(float depth, float length)
{
    ProfileRow r;
    const float len = std::fabs(length);
    r.depthText = numfmt::f3(depth);
    r.lengthText = gridLength(len);
    r.depth = depth;
    r.length = numfmt::fixed(len, 3, false).toFloat();
    return r;
}

void setRow(ProfileResult& res, int k, const ProfileRow& row)
{
    if (res.rows.size() < static_cast<size_t>(k) + 1)
        res.rows.resize(static_cast<size_t>(k) + 1);
    res.rows[static_cast<size_t>(k)] = row;
}

void append(ProfileResult& res, const ColumnLine& line) { res.lines += line.lines(); }

// Stops the march with a line saying where and why.
void failAt(ProfileResult& res, int section, const QString& why)
{
    const QString text = QStringLiteral("第%1断面处计算中止：%2").arg(section).arg(why);
    res.lines << text;
    res.message = text;
    res.status = ProfileStatus::Failed;
}

void failBefore(ProfileResult& res, const QString& why)
{
    res.lines << why;
    res.message = why;
    res.status = ProfileStatus::Failed;
}

bool isFinite(double v) { return std::isfinite(v); }

// Inputs every profile needs, checked before anything is computed.
struct Inputs {
    float i = 0, q = 0, n = 0, h = 0, L = 0;
    int controlEnd = 0;
};

bool readInputs(Inputs& in, ProfileResult& res)
{
    const mdlCAL& c = cal();
    in.i = c.BedSlope;
    in.q = c.DischargeQ;
    in.n = c.Roughness;
    in.h = c.FlowDepth;
    in.L = c.LengthL;
    in.controlEnd = c.ControlEnd;
    QString why;
    if (!(isFinite(in.L) && in.L > 0))
        why = QStringLiteral("流程长L必须大于0！");
    else if (!(isFinite(in.q) && in.q > 0))
        why = QStringLiteral("流量Q必须大于0！");
    else if (!(isFinite(in.n) && in.n > 0))
        why = QStringLiteral("糙率n必须大于0！");
    else if (!(isFinite(in.h) && in.h > 0))
        why = QStringLiteral("起始水深h必须大于0！");
    else if (!isFinite(in.i))
        why = QStringLiteral("底坡i不是有效数值！");
    if (why.isEmpty())
        return true;
    res.status = ProfileStatus::Refused;
    res.message = why;
    res.lines << why;
    return false;
}

// The characteristic depths, each checked. h0 is asked only for a falling bed.
struct Depths {
    float h0 = 0, hk = 0, ik = 0;
};

bool computeDepths(const Inputs& in, Depths& d, ProfileResult& res)
{
    DepthStatus st = DepthStatus::Ok;
    if (in.i > 0) {
        d.h0 = CalcNormalDepth(&st);
        if (st != DepthStatus::Ok || !(d.h0 > 0)) {
            failBefore(res, QStringLiteral("正常水深无法求得，不能推算水面线：") + depthStatusText(st));
            return false;
        }
    }
    d.hk = CalcCriticalDepth(&st);
    if (st != DepthStatus::Ok || !(d.hk > 0)) {
        failBefore(res, QStringLiteral("临界水深无法求得，不能推算水面线：") + depthStatusText(st));
        return false;
    }
    d.ik = CalcCriticalSlope(&st);
    if (st != DepthStatus::Ok || !(isFinite(d.ik) && d.ik > 0)) {
        failBefore(res, QStringLiteral("临界坡无法求得，不能推算水面线：") + depthStatusText(st));
        return false;
    }
    return true;
}

bool limitPassed(const ProfileClass& cls, float h)
{
    if (!cls.hasLimit)
        return false;
    if (cls.limit > 0)
        return h > cls.limit;
    return h < -cls.limit;
}

// Classification shared by both methods: fills `cls`, writes the type line,
// leaves start depth and step in the shared state. False when refused.
bool classify(const Inputs& in, const Depths& d, ProfileClass& cls, ProfileResult& res)
{
    cls = ClassifyProfile(in.i, d.ik, d.h0, d.hk, in.h, in.controlEnd);
    if (cls.refused) {
        res.status = ProfileStatus::Refused;
        res.message = cls.refusal;
        return false;
    }
    res.lines << cls.typeLine;
    cal().FlowDepth = cls.startDepth;
    cal().DepthStep = cls.step;
    return true;
}

// What both methods do first: read and check the inputs, find the
// characteristic depths and classify the profile. False when the profile
// is refused or cannot be computed; `res` then says why.
bool prepare(Inputs& in, Depths& d, ProfileClass& cls, ProfileResult& res)
{
    return readInputs(in, res) && computeDepths(in, d, res) && classify(in, d, cls, res);
}

// A profile that has passed its limit depth ends there: the limit becomes
// the current depth and the level at L.
float settleAtLimit(const ProfileClass& cls)
{
    const float H = std::fabs(cls.limit);
    cal().FlowDepth = H;
    cal().InterpResult = H;
    return H;
}

// Closes the profile at section k: its row carries the level and the length
// of the last step, and no row follows it.
void closeAt(ProfileResult& res, int k, float level, float lastLength)
{
    setRow(res, k, gridRow(level, lastLength));
    res.rows.resize(static_cast<size_t>(k) + 1);
    res.levelAtL = level;
    res.status = ProfileStatus::Ok;
}

// ---------------------------------------------------------------- step method

struct StepSection {
    float h = 0, A = 0, chi = 0, v = 0, R = 0, C = 0, E = 0;
};

// The march of the step method. With `writeLines` false it writes no lines (used to
// find where a profile ends); rows and the closing are computed either way.
void stepMarch(const Inputs& in, const ProfileClass& cls, bool writeLines, ProfileResult& res)
{
    mdlCAL& c = cal();
    const float hs = cls.startDepth;
    const float step = cls.step;
    const float L = in.L;
    float sum = 0;
    StepSection prev;

    auto closing = [&](int k, float level, float lastLength) {
        if (writeLines) {
            res.lines << hyphens(160);
            res.lines << ProfileClosingLine(L, level, true);
        }
        closeAt(res, k, level, lastLength);
        c.LoopIndex = static_cast<int16_t>(k);
    };

    c.FlowDepth = hs;
    for (int k = 0; k <= kLastSection; ++k) {
        c.SubSection[0] = c.FlowDepth;
        const float h = hs + static_cast<float>(k) * step;
        if (limitPassed(cls, h)) {
            const float H = settleAtLimit(cls);
            closing(k, H, L - std::fabs(sum));
            return;
        }
        c.FlowDepth = h;
        bool geometryOk = true;
        CalcSectionElements(h, &geometryOk);
        StepSection s;
        s.h = h;
        s.A = c.FlowArea;
        s.chi = c.WettedPerimeter;
        if (!geometryOk || !(s.A > 0 && s.chi > 0 && isFinite(s.A) && isFinite(s.chi))) {
            c.LoopIndex = static_cast<int16_t>(k);
            failAt(res, k, QStringLiteral("水深h=%1m处断面要素无法计算（水深超出断面或面积为0）")
                               .arg(numfmt::f3(h)));
            return;
        }
        s.v = in.q / s.A;
        s.R = s.A / s.chi;
        s.C = static_cast<float>(std::pow(static_cast<double>(s.R), 1.0 / 6.0) / in.n);
        s.E = static_cast<float>(s.h + std::pow(static_cast<double>(s.v), 2.0) / 19.62);
        c.HydraulicRadius = s.R;
        c.ChezyC = s.C;

        float dl = 0;
        float prevSum = sum;
        if (k >= 1) {
            const float dE = s.E - prev.E;
            const float vm = (s.v + prev.v) / 2;
            const float Cm = (s.C + prev.C) / 2;
            const float Rm = (s.R + prev.R) / 2;
            const float J = static_cast<float>(std::pow(static_cast<double>(vm), 2.0)
                                               / (std::pow(static_cast<double>(Cm), 2.0) * Rm));
            const float iJ = in.i - J;
            if (iJ == 0) {
                c.LoopIndex = static_cast<int16_t>(k);
                failAt(res, k, QStringLiteral("底坡与摩阻坡降相等（i-J=0），分段长度无法计算"));
                return;
            }
            dl = dE / iJ;
            if (!isFinite(dl) || !isFinite(sum + dl)) {
                c.LoopIndex = static_cast<int16_t>(k);
                failAt(res, k, QStringLiteral("分段长度超出数值范围，无法计算"));
                return;
            }
            sum = sum + dl;
            if (writeLines) {
                ColumnLine mid;
                mid.put(QStringLiteral("----"))
                    .at(70, numfmt::fixed(dE, 4, true))
                    .at(130, numfmt::fixed(J, 7, true))
                    .at(140, numfmt::fixed(iJ, 7, true))
                    .at(155, numfmt::fixed(dl, 3, false));
                append(res, mid);
            }
        }
        if (writeLines) {
            ColumnLine row;
            row.put(numfmt::printedNumber(k))
                .at(10, numfmt::f3(h))
                .at(20, numfmt::f3Plain(s.A))
                .at(30, numfmt::f3Plain(s.v))
                .at(40, numfmt::f3(s.E))
                .at(70, numfmt::f3Plain(s.chi))
                .at(80, numfmt::f3Plain(s.R))
                .at(90, numfmt::f3(s.C))
                .at(165, numfmt::f3Plain(sum));
            append(res, row);
        }
        setRow(res, k, gridRow(h, dl));

        if (std::fabs(sum) >= L) {
            // Level at L between this section and the one before it.
            if (k == 0 || !Interpolate(L, prev.h, std::fabs(prevSum), h, std::fabs(sum))) {
                c.LoopIndex = static_cast<int16_t>(k);
                failAt(res, k, QStringLiteral("流程长L处水深无法插值"));
                return;
            }
            closing(k, c.InterpResult, L - std::fabs(prevSum));
            return;
        }
        prev = s;
    }
    c.LoopIndex = static_cast<int16_t>(kLastSection + 1);
    failAt(res, kLastSection,
           QStringLiteral("已推算%1个断面，仍未达到流程长L或控制水深").arg(kLastSection + 1));
}

// -------------------------------------------------------- exponent method

bool simpson(float a, float b, float x, bool minus)
{
    static std::array<float, kSimpsonIntervals + 1> F;
    const float d = (b - a) / kSimpsonIntervals;
    int k = 0;
    for (k = 0; k <= kSimpsonIntervals; ++k) {
        const float t = a + static_cast<float>(k) * d;
        const double p = std::pow(static_cast<double>(t), static_cast<double>(x));
        F[static_cast<size_t>(k)] = static_cast<float>(1.0 / (minus ? 1.0 - p : 1.0 + p));
    }
    double odd = 0;
    for (k = 1; k <= kSimpsonIntervals - 1; k += 2)
        odd += F[static_cast<size_t>(k)];
    double even = 0;
    for (k = 2; k <= kSimpsonIntervals - 2; k += 2)
        even += F[static_cast<size_t>(k)];
    cal().LoopIndex = static_cast<int16_t>(k);
    const double r = (static_cast<double>(F[0]) + F[kSimpsonIntervals] + 4 * odd + 2 * even)
                     * static_cast<double>(b - a) / 30000;
    if (!isFinite(r) || !isFinite(static_cast<float>(r)))
        return false;
    cal().IntegralResult = static_cast<float>(r);
    return true;
}

struct Exponents {
    float x = 0, y = 0;
};

// K = C·A·√R and W = A·√(A/B) at depth h.
bool conveyance(float h, float n, double& lgK, double& lgW)
{
    mdlCAL& c = cal();
    bool ok = true;
    CalcSectionElements(h, &ok);
    if (!ok)
        return false;
    const float A = c.FlowArea, chi = c.WettedPerimeter, B = c.TopWidth;
    if (!(A > 0 && chi > 0 && B > 0))
        return false;
    const float R = A / chi;
    const float C = static_cast<float>(std::pow(static_cast<double>(R), 1.0 / 6.0) / n);
    const float K = static_cast<float>(C * A * std::sqrt(static_cast<double>(R)));
    const float W = static_cast<float>(A * std::sqrt(static_cast<double>(A / B)));
    lgK = std::log10(static_cast<double>(K));
    lgW = std::log10(static_cast<double>(W));
    return isFinite(lgK) && isFinite(lgW);
}

// Value of a varied-flow function at the depths of one section, kept so that
// the next section integrates on from it.
struct FlowFunction {
    bool minus = true;     // 1/(1 - t^p) or 1/(1 + t^p)
    float p = 0;           // exponent of the integrand
    bool fromControl = false; // above 1: counted from the control section
    float arg = 0;         // argument at the last section
    float value = 0;       // value at the last section
    bool reachedOne = false; // refused because the argument reached 1

    // First section: from 0; at or above 1, where the integral from 0 does
    // not exist, the value is counted from here (0).
    bool start(float a)
    {
        arg = a;
        fromControl = minus && a >= 1.0f;
        if (fromControl) {
            value = 0;
            return true;
        }
        return fromZero(a);
    }
    // Next section. False when the step would reach or cross 1.
    bool next(float a)
    {
        if (minus) {
            const float lo = a < arg ? a : arg;
            const float hi = a < arg ? arg : a;
            if ((fromControl && lo <= 1.0f) || (!fromControl && hi >= 1.0f)) {
                reachedOne = true;
                return false;
            }
        }
        bool ok;
        if (fromControl) {
            ok = SimpsonMinus(arg, a, p);
            if (ok)
                value = value + cal().IntegralResult;
        } else {
            ok = fromZero(a);
        }
        arg = a;
        return ok;
    }

private:
    // The integral from 0 to a as the value.
    bool fromZero(float a)
    {
        if (!(minus ? SimpsonMinus(0, a, p) : SimpsonPlus(0, a, p)))
            return false;
        value = cal().IntegralResult;
        return true;
    }
};

} // namespace

// ------------------------------------------------------------- public API

ProfileClass ClassifyProfile(float i, float ik, float h0, float hk, float h, int controlEnd)
{
    ProfileClass c;
    auto refuse = [&c](const QString& text) {
        c.refused = true;
        c.refusal = text;
        return c;
    };
    auto type = [&c](const QString& line, float start, float step, bool hasLimit, float limit) {
        c.typeLine = line;
        c.startDepth = start;
        c.step = step;
        c.hasLimit = hasLimit;
        c.limit = limit;
        return c;
    };
    constexpr float up = 0.02f, down = -0.02f;
    if (controlEnd < 1 || controlEnd > 3)
        return refuse(kChooseControlEnd);

    if (i > 0 && ik > i) { // mild
        switch (controlEnd) {
        case 1:
            return refuse(kChooseControlEnd);
        case 2:
            if (h >= h0)
                return type(QStringLiteral("水面曲线为aⅠ型壅水曲线"), h, down, true, -h0);
            if (h > hk)
                return type(QStringLiteral("水面曲线为bⅠ型降水曲线"), h, up, true, h0);
            return type(QStringLiteral("水面曲线为bⅠ型降水曲线，因为下游水深hs≤hk，取计算水深hp=hk"),
                        hk, up, true, h0);
        default:
            return type(QStringLiteral("水面曲线为cⅠ型壅水曲线"), h, up, true, hk);
        }
    }
    if (i > 0 && ik < i) { // steep
        switch (controlEnd) {
        case 1:
            if (h <= hk)
                return type(QStringLiteral("水面曲线为bⅡ型降水曲线"), h, down, true, -h0);
            return refuse(kChooseControlEndOrDepth);
        case 2:
            return type(QStringLiteral("水面曲线为aⅡ型壅水曲线"), h, down, true, -hk);
        default:
            return type(QStringLiteral("水面曲线为cⅡ型壅水曲线"), h, up, true, h0);
        }
    }
    if (i > 0) { // critical
        switch (controlEnd) {
        case 1:
            return type(QStringLiteral("水面曲线为cⅢ型壅水曲线"), h, up, true, hk);
        case 2:
            if (h >= hk)
                return type(QStringLiteral("水面曲线为aⅢ型壅水曲线"), h, down, true, -hk);
            return refuse(kChooseControlEndOrDepth);
        default:
            return refuse(kChooseControlEnd);
        }
    }
    const bool horizontal = (i == 0);
    switch (controlEnd) {
    case 1:
        return refuse(kChooseControlEnd);
    case 2:
        return type(horizontal ? QStringLiteral("水面曲线为bo型降水曲线，计算水深同hk")
                               : QStringLiteral("水面曲线为b'型降水曲线"),
                    h > hk ? h : hk, up, false, 0);
    default:
        return type(horizontal ? QStringLiteral("水面曲线为co型壅水曲线")
                               : QStringLiteral("水面曲线为c'型壅水曲线"),
                    h, up, true, hk);
    }
}

QString ProfileClosingLine(float lengthL, float level, bool interpolated)
{
    return (interpolated ? QStringLiteral("经插值计算，流程为") : QStringLiteral("经计算，流程为"))
           + numfmt::printedNumber(lengthL) + QStringLiteral("m时的水面线高度为") + numfmt::f3(level);
}

bool SimpsonMinus(float a, float b, float x)
{
    const float lo = a < b ? a : b;
    const float hi = a < b ? b : a;
    if (!(lo < 1.0f && hi < 1.0f) && !(lo > 1.0f && hi > 1.0f))
        return false;
    return simpson(a, b, x, true);
}

bool SimpsonPlus(float a, float b, float x) { return simpson(a, b, x, false); }

ProfileResult ProfileByStepMethod()
{
    ProfileResult res;
    Inputs in;
    Depths d;
    ProfileClass cls;
    if (!prepare(in, d, cls, res))
        return res;

    res.lines << QString();
    res.lines << hyphens(41) + QStringLiteral("分段累计法推算水面线表") + hyphens(41);
    res.lines << QStringLiteral("断面  h(m)  ω(m2)  v(m/s) h+v2/2g(m) Δ(h+v2/2g)(m) x(m)  R(m)  "
                                "C(m(1/2)/s)             J             i-J           Δl(m)           ΣΔl(m)");
    res.lines << hyphens(157);
    stepMarch(in, cls, true, res);
    return res;
}

ProfileResult ProfileByExponentMethod()
{
    ProfileResult res;
    Inputs in;
    Depths d;
    ProfileClass cls;
    if (!prepare(in, d, cls, res))
        return res;

    mdlCAL& c = cal();
    const bool adverse = in.i < 0;
    const bool horizontal = in.i == 0;
    const float slope = std::fabs(in.i); // the bed slope itself stays as entered

    // On an adverse bed the functions are those of the normal depth that the
    // magnitude of the slope would give.
    float h0 = d.h0;
    if (adverse) {
        c.BedSlope = slope;
        DepthStatus st = DepthStatus::Ok;
        h0 = CalcNormalDepth(&st);
        c.BedSlope = in.i;
        if (st != DepthStatus::Ok || !(h0 > 0)) {
            failBefore(res, QStringLiteral("逆坡的正常水深（按|i|计）无法求得：") + depthStatusText(st));
            return res;
        }
    }

    // The exponents are fitted over the depth range of this profile, from
    // the control depth to the depth where the profile ends (found by a march
    // of the step method that writes nothing). On a horizontal bed the
    // friction slope is expressed through the critical depth, so there the
    // fit runs from hk to the middle of the profile.
    const float hs = cls.startDepth;
    float hEnd = hs;
    {
        const float keepInterp = c.InterpResult;
        ProfileResult probe;
        stepMarch(in, cls, false, probe);
        if (probe.ok())
            hEnd = probe.levelAtL;
        else if (!probe.rows.empty())
            hEnd = probe.rows.back().depth;
        c.InterpResult = keepInterp;
        c.FlowDepth = hs;
    }
    float h1 = hs;
    float h2 = horizontal ? (hs + hEnd) / 2 : hEnd;
    if (horizontal)
        h1 = d.hk;
    if (std::fabs(h2 - h1) < 0.5f * std::fabs(cls.step)) {
        // Too narrow a range to fit: take one depth step beside the first.
        h2 = h1 + std::fabs(cls.step);
    }

    Exponents e;
    {
        double lgK1, lgW1, lgK2, lgW2;
        const bool ok1 = conveyance(h1, in.n, lgK1, lgW1);
        const bool ok2 = conveyance(h2, in.n, lgK2, lgW2);
        const double lgh = std::log10(static_cast<double>(h1)) - std::log10(static_cast<double>(h2));
        if (ok1 && ok2 && lgh != 0) {
            e.x = static_cast<float>(std::fabs(2 * (lgK2 - lgK1) / lgh));
            e.y = static_cast<float>(std::fabs(2 * (lgW2 - lgW1) / lgh));
        }
        const float e1 = e.x - e.y + 1;
        if (!(ok1 && ok2 && lgh != 0 && isFinite(e.x) && isFinite(e.y) && e.x > 0
              && std::fabs(e1) > 1e-4f)) {
            failBefore(res, QStringLiteral("水深%1m至%2m间的水力指数无法求得，不能用水力指数法推算")
                                .arg(numfmt::f3(h1), numfmt::f3(h2)));
            return res;
        }
        c.HydExponentX = e.x;
    }
    const float x = e.x, y = e.y;
    const float e1 = x - y + 1;
    const float j = x / e1;
    const double ry = horizontal ? 0.0 : std::pow(static_cast<double>(d.hk) / h0, static_cast<double>(y));
    const float L = in.L;

    res.lines << QStringLiteral("水力指数x=") + numfmt::f3(x);
    res.lines << QStringLiteral("水力指数y=") + numfmt::f3(y);
    if (!horizontal && !adverse) {
        const float eta = hs / h0;
        const double u = std::pow(static_cast<double>(eta), static_cast<double>(e1));
        if (eta >= 1.0f || u >= 1.0)
            // Above 1 the integral from 0 does not exist; the functions are
            // then counted from the control section (their differences, which
            // give the step lengths, are exact).
            res.lines << QStringLiteral("注：η≥1或u≥1时，f(η)、g(u)自控制断面起算");
    }
    res.lines << QString();
    res.lines << hyphens(20) + QStringLiteral("水力指数法推算水面线表") + hyphens(20);
    {
        ColumnLine head;
        if (horizontal) {
            head.put(QStringLiteral("断面")).at(8, QStringLiteral("h(m)")).at(18, QStringLiteral("ξ"))
                .at(28, QStringLiteral("Δl(m)")).at(36, QStringLiteral("ΣΔl(m)"));
        } else {
            const QString z = adverse ? QStringLiteral("ζ") : QStringLiteral("η");
            head.put(QStringLiteral("断面")).at(8, QStringLiteral("h(m)")).at(18, z)
                .at(28, z + QStringLiteral("'")).at(40, QStringLiteral("f(%1)").arg(z))
                .at(60, QStringLiteral("f(%1')").arg(z)).at(70, QStringLiteral("Δl(m)"))
                .at(80, QStringLiteral("ΣΔl(m)"));
        }
        append(res, head);
    }
    res.lines << hyphens(92);

    // Varied-flow functions: ∫dη/(1 - η^x) and ∫du/(1 - u^j) on a falling
    // bed; on an adverse bed the flow is decelerated by the slope as well as
    // by friction, and the functions are ∫dη/(1 + η^x) and ∫du/(1 + u^j).
    FlowFunction f{!adverse, x};
    FlowFunction g{!adverse, j};
    float sum = 0;
    float hPrev = hs;
    c.FlowDepth = hs;
    for (int k = 0; k <= kLastSection; ++k) {
        c.SubSection[0] = c.FlowDepth;
        const float h = hs + static_cast<float>(k) * cls.step;
        c.FlowDepth = h;
        if (limitPassed(cls, h)) {
            const float H = settleAtLimit(cls);
            res.lines << hyphens(160);
            res.lines << ProfileClosingLine(L, H, false);
            closeAt(res, k, H, L - std::fabs(sum));
            return res;
        }

        float dl = 0;
        float eta = 0, u = 0, xi = 0;
        if (horizontal) {
            xi = h / d.hk;
            if (k >= 1) {
                const double xp = hPrev / d.hk;
                dl = static_cast<float>((static_cast<double>(d.hk) / d.ik)
                                        * ((std::pow(xi, e1) - std::pow(xp, e1)) / e1
                                           - (std::pow(xi, x + 1.0) - std::pow(xp, x + 1.0)) / (x + 1.0)));
            }
        } else {
            eta = h / h0;
            u = static_cast<float>(std::pow(static_cast<double>(eta), static_cast<double>(e1)));
            const float fPrev = f.value, gPrev = g.value;
            const float etaPrev = f.arg;
            const bool ok = (k == 0) ? (f.start(eta) && g.start(u)) : (f.next(eta) && g.next(u));
            if (!ok) {
                failAt(res, k, (f.reachedOne || g.reachedOne) ? QStringLiteral("水深h=%1m处η或u达到1（正常水深），水力指数法在此无解")
                                           .arg(numfmt::f3(h))
                                     : QStringLiteral("水深h=%1m处积分值超出数值范围").arg(numfmt::f3(h)));
                return res;
            }
            if (k >= 1) {
                const double dEta = static_cast<double>(eta) - static_cast<double>(etaPrev);
                const double dF = static_cast<double>(f.value - fPrev);
                const double dG = static_cast<double>(g.value - gPrev);
                const double v = adverse ? -(static_cast<double>(h0) / slope) * (dEta - dF - ry * dG / e1)
                                         : (static_cast<double>(h0) / slope) * (dEta - dF + ry * dG / e1);
                dl = static_cast<float>(v);
            }
        }
        const float prevSum = sum;
        if (k >= 1) {
            if (!isFinite(dl) || !isFinite(sum + dl)) {
                failAt(res, k, QStringLiteral("分段长度超出数值范围，无法计算"));
                return res;
            }
            sum = sum + dl;
            res.lines << QStringLiteral("----");
        }
        ColumnLine row;
        row.put(numfmt::printedNumber(k)).at(10, numfmt::f3(h));
        if (horizontal) {
            row.at(20, numfmt::fixed(xi, 5, false));
            if (k >= 1)
                row.at(30, numfmt::fixed(dl, 3, false)).at(40, numfmt::fixed(sum, 3, false));
            else
                row.at(30, numfmt::fixed(sum, 3, false));
        } else {
            row.at(20, numfmt::fixed(eta, 5, false))
                .at(30, numfmt::fixed(u, 5, false))
                .at(40, numfmt::fixed(f.value, 5, true))
                .at(50, numfmt::fixed(g.value, 5, true));
            if (k >= 1)
                row.at(60, numfmt::fixed(dl, 3, false)).at(72, numfmt::fixed(sum, 3, false));
            else
                row.at(60, numfmt::fixed(sum, 3, false));
        }
        append(res, row);
        setRow(res, k, gridRow(h, dl));

        if (std::fabs(sum) >= L) {
            if (k == 0 || !Interpolate(L, hPrev, std::fabs(prevSum), h, std::fabs(sum))) {
                failAt(res, k, QStringLiteral("流程长L处水深无法插值"));
                return res;
            }
            res.lines << hyphens(92);
            res.lines << ProfileClosingLine(L, c.InterpResult, true);
            closeAt(res, k, c.InterpResult, L - std::fabs(prevSum));
            return res;
        }
        hPrev = h;
    }
    failAt(res, kLastSection,
           QStringLiteral("已推算%1个断面，仍未达到流程长L或控制水深").arg(kLastSection + 1));
    return res;
}
