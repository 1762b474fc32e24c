#include "gates/core/gateflow.h"

#include "gates/core/gateparams.h"
#include "platform/core/inputcheck.h"
#include "platform/core/report.h"
#include "weirs/core/weirformulas.h"
#include "weirs/core/ylcompute.h"

#include <cmath>

namespace {

float f(double v) { return static_cast<float>(v); }

// The layout of the two lists' choice; a pair that picks none is refused.
bool chosenLayout(int sill, int gate, InputChecker& checker, zkl::LayoutRows& rows)
{
    rows = zkl::layoutRows(sill, gate);
    return checker.require(rows.rowCount != 0, QStringLiteral("请先选择堰流型式和闸门型式！"));
}

}  // namespace

void readGateGrid(const GridColumns& grid, int sillIndex, int gateIndex, InputChecker& checker, GateInput& out)
{
    using namespace zkl;
    LayoutRows rows;
    if (!chosenLayout(sillIndex, gateIndex, checker, rows))
        return;
    const Sill sill = Sill(sillIndex);
    const Gate gate = Gate(gateIndex);
    ParamValues values;
    for (int row = 2; row < rows.rowCount; ++row)
        values.set(gateRowKey(rows, row), grid.value(row));
    ParamReader p(gateParams(), values, checker);
    auto at = [&](int row) { return p.number(gateRowKey(rows, row)); };
    GateInput in;
    in.sill = sill;
    in.gate = gate;
    in.H = at(row::H);
    in.P = at(row::P);
    in.delta = at(row::Delta);
    in.P2 = at(row::P2);
    in.ht = at(row::Ht);
    if (p.ok() && !parseBayCount(grid.value(row::N), in.n))
        checker.fail(inputNotNumberText(grid.label(row::N)));
    if (p.ok() && in.n < 1)
        checker.fail(inputNeedText(grid.label(row::N), Need::Positive));
    in.b = at(row::B);
    in.B = at(row::ApproachB);
    in.e = at(row::E);
    in.phi = at(row::Phi);
    if (gate == Gate::RadialGate) {
        in.C = at(rows.C);
        in.R = at(rows.R);
    }
    if (sill == Sill::BreastWall) {
        in.Hd = at(rows.Hd);
        in.D = at(rows.D);
        in.mu = at(rows.mu);
    }
    in.eps = at(rows.eps);
    in.sigma = at(rows.sigma);
    if (!p.ok())
        return;
    // The approach velocity divides by the flow area in front of the sill.
    if (!checker.require((in.P + in.H) * in.B != 0.0f,
                         QStringLiteral("“%1”与“%2”之和为零，无法计算行近流速，请重新输入！")
                             .arg(grid.label(row::P), grid.label(row::H))))
        return;
    if (gate == Gate::RadialGate) {
        float theta = 0;
        if (!checker.require(gateAngle(in.C, in.e, in.R, theta),
                             QStringLiteral("“%1”、“%2”与“%3”不能构成弧形闸门的夹角θ（要求0<|C－e|≤R），请重新输入！")
                                 .arg(grid.label(rows.C), grid.label(row::E), grid.label(rows.R))))
            return;
    }
    out = in;
}

bool gateAngle(float C, float e, float R, float& theta)
{
    if (R == 0.0f)
        return false;
    const float x = (C - e) / R;
    if (x == 0.0f || std::fabs(x) > 1.0f || std::isnan(x))
        return false;
    const double t = std::atan(std::sqrt(1.0 - double(x) * double(x)) / double(x));
    theta = f(t * 180.0 / 3.1415927);
    return true;
}

float conjugateDepth(float hc, float Q, float b)
{
    const float q = Q / b;
    return f((std::sqrt(8.0 * double(q) * double(q) / (9.81 * double(hc) * double(hc) * double(hc)) + 1.0) -
              1.0) *
             double(hc) / 2.0);
}

GateStep gateStep(const GateInput& in, float Qprev)
{
    using namespace zkl;
    GateStep s;
    s.hs = in.ht - in.P2;
    s.v0 = Qprev / ((in.P + in.H) * in.B);
    s.H0 = f(double(in.H) + double(s.v0) * double(s.v0) / 19.62);
    if (in.gate == Gate::RadialGate) {
        gateAngle(in.C, in.e, in.R, s.theta);
    }

    const float eh = in.e / in.H;  // kept in single precision for the range checks
    if (eh < 0.1f) {
        s.refusal = 1;
        s.refusalText = gateRefusalText(1);
        return s;
    }
    const QString flow = weirFlowType(in.delta, in.H);
    const QString wanted = in.sill == Sill::BroadCrest ? flowTypeBroadCrest() : flowTypePractical();
    if (flow != wanted) {
        s.refusal = 2;
        s.refusalText = gateRefusalText(2, flow);
        return s;
    }
    const float limit = in.sill == Sill::BroadCrest ? 0.65f : 0.75f;
    if (eh > limit) {
        s.refusal = 3;
        s.refusalText = gateRefusalText(3);
        return s;
    }
    if (in.sill == Sill::BroadCrest && in.gate == Gate::RadialGate && (s.theta <= 25.0f || s.theta > 90.0f)) {
        s.refusal = 4;
        s.refusalText = gateRefusalText(4, numfmt::f3Plain(s.theta));
        return s;
    }

    s.hc = in.eps * in.e;
    s.hc2 = conjugateDepth(s.hc, Qprev, in.b);
    s.submerged = s.hc2 < in.ht;
    s.sigma = s.submerged ? in.sigma : 1.0f;

    const double e = in.e, H = in.H, th = s.theta;
    if (in.sill == Sill::BreastWall && in.e >= in.D) {
        // The gate is clear of the opening: the breast wall's orifice
        // discharges under the acting head, without σs.
        s.orificeOpening = true;
        s.mu = in.mu;
        s.Hz = s.submerged ? f(double(in.H) - double(s.hs)) : f(double(in.H) - double(in.D) / 2.0);
        if (s.Hz < 0.0f) {
            s.failed = true;
            s.refusalText = QStringLiteral("作用水头Hz=%1(m)小于零，无法计算流量，请检查参数！")
                                .arg(numfmt::f3Plain(s.Hz));
            return s;
        }
        s.Q = f(double(s.mu) * double(in.D) * double(in.n) * double(in.b) * std::sqrt(19.62 * double(s.Hz)));
    } else {
        if (in.sill == Sill::BroadCrest)
            s.mu = in.gate == Gate::PlaneGate ? f(0.6 - 0.18 * e / H)
                                        : f((0.97 - 0.81 * th / 180.0) - (0.56 - 0.81 * th / 180.0) * e / H);
        else
            s.mu = in.gate == Gate::PlaneGate ? f(0.745 - 0.274 * e / H) : f(0.685 - 0.19 * e / H);
        if (!gateFlowDischarge(s.mu, s.sigma, in.e, in.n, in.b, s.H0, s.Q)) {
            s.failed = true;
            s.refusalText = QStringLiteral("流量计算结果不是有效数值，请检查参数！");
            return s;
        }
    }
    if (!std::isfinite(s.Q)) {
        s.failed = true;
        s.refusalText = QStringLiteral("流量计算结果不是有效数值，请检查参数！");
        return s;
    }
    return s;
}

int gateStepLimit() { return 50; }

GateResult computeGateOutflow(const GateInput& in)
{
    GateResult r;
    float Q = 0.0f;
    for (int k = 1; k <= gateStepLimit(); ++k) {
        const GateStep s = gateStep(in, Q);
        r.last = s;
        r.steps = k;
        if (s.refusal != 0 || s.failed) {
            r.refusal = s.refusal;
            r.refusalTitle = s.refusal != 0 ? gateRefusalTitle() : InputChecker::title();
            r.refusalText = s.refusalText;
            return r;
        }
        // The first step starts from no discharge at all: it never counts
        // as settled.
        if (k > 1 && std::fabs(double(s.Q) - double(Q)) < 1e-5 * std::fabs(double(s.Q))) {
            r.settled = true;
            break;
        }
        if (k > 1 && s.Q == Q) {
            r.settled = true;
            break;
        }
        Q = s.Q;
    }
    if (r.last.submerged && in.sill != zkl::Sill::BroadCrest) {
        const SigmaFormula sf = sigmaFormula(in.gate, in.H, in.P2, in.ht, in.e, in.phi);
        if (sf.rootOk) {
            r.hasExitDepth = true;
            r.exitDepth = f(double(sf.x) * double(in.H));
        }
    }
    return r;
}

SigmaFormula sigmaFormula(zkl::Gate gate, float H, float P2, float ht, float e, float phi)
{
    SigmaFormula s;
    const double eh = double(e) / double(H);
    s.mu = gate == zkl::Gate::PlaneGate ? f(0.745 - 0.274 * eh) : f(0.685 - 0.19 * eh);
    const double ratio = double(s.mu) / double(phi);
    s.a = f((1.0 - ratio * ratio) * double(H) / double(e));
    const double phi2 = double(phi) * double(phi);
    s.beta = f(double(P2) / double(H) - 4.0 * phi2 * eh * (1.0 + double(e) / double(ht)));
    s.gamma = f((double(P2) / double(H)) * (double(ht) / double(H)) - (double(ht) / double(H)) * (double(ht) / double(H)) +
                4.0 * phi2 * eh * (1.0 - double(e) / double(ht)));
    const double disc = double(s.beta) * double(s.beta) / 4.0 - double(s.gamma);
    if (!(disc >= 0.0) || !std::isfinite(disc))
        return s;
    s.x = f(-double(s.beta) / 2.0 + std::sqrt(disc));
    s.rootOk = std::isfinite(s.x);
    if (!s.rootOk)
        return s;
    const double ratio2 = (1.0 - double(s.x)) / (1.0 - double(s.a) * eh);
    if (!(ratio2 >= 0.0) || !std::isfinite(ratio2))
        return s;
    s.sigma = f(std::sqrt(ratio2));
    s.sigmaOk = std::isfinite(s.sigma);
    return s;
}

void readSigmaButtonGrid(const GridColumns& grid, int sillIndex, int gateIndex, InputChecker& checker,
                         SigmaButtonInput& out)
{
    using namespace zkl;
    LayoutRows rows;
    if (!chosenLayout(sillIndex, gateIndex, checker, rows))
        return;
    const Sill sill = Sill(sillIndex);
    const Gate gate = Gate(gateIndex);
    GridReader r(grid, checker);
    SigmaButtonInput in;
    in.sill = sill;
    in.gate = gate;
    in.H = r.at(row::H, kHead);
    in.P2 = r.at(row::P2, kHeight);
    in.ht = r.at(row::Ht, ParamRange::positive(500.0));
    in.b = r.at(row::B, kWidth);
    in.e = r.at(row::E, kOpeningPositive);
    in.phi = r.at(row::Phi, kCoefficient);
    in.eps = r.at(rows.eps, kContraction);
    if (r.ok())
        out = in;
}

SigmaButtonResult sigmaButton(const SigmaButtonInput& in)
{
    SigmaButtonResult r;
    r.hs = in.ht - in.P2;
    r.dz = in.H - r.hs;
    r.hc = in.eps * in.e;
    r.hc2 = conjugateDepth(r.hc, in.windowQ, in.b);
    if (r.hc2 >= in.ht) {
        r.kind = SigmaButtonResult::Kind::Free;
        return r;
    }
    if (in.sill == zkl::Sill::BroadCrest) {
        r.kind = SigmaButtonResult::Kind::Chart;
        return r;
    }
    r.formula = sigmaFormula(in.gate, in.H, in.P2, in.ht, in.e, in.phi);
    if (!r.formula.rootOk) {
        r.kind = SigmaButtonResult::Kind::NoRoot;
        r.message = QStringLiteral("淹没出流时闸后堰顶水深无实数解（β²/4<γ），无法计算淹没系数σs，请检查参数！");
    } else if (!r.formula.sigmaOk) {
        r.kind = SigmaButtonResult::Kind::NoRoot;
        r.message = QStringLiteral("闸后堰顶相对水深x=%1，淹没系数σs无实数解，请检查参数！")
                        .arg(numfmt::f3Plain(r.formula.x));
    } else {
        r.kind = SigmaButtonResult::Kind::Formula;
    }
    return r;
}

EpsTable epsTable(zkl::Gate gate)
{
    EpsTable t;
    if (gate == zkl::Gate::PlaneGate) {
        t.name = QStringLiteral("表3-4-1");
        t.title = QStringLiteral("平板闸门垂直收缩系数ε");
        t.axisLabel = QStringLiteral("闸门相对开度(e／H)");
        t.queryLabel = QStringLiteral("e/H=");
        const char* v[] = {"0.615", "0.618", "0.620", "0.622", "0.625", "0.630",
                           "0.630", "0.638", "0.645", "0.650", "0.660", "0.675"};
        for (int k = 0; k < 12; ++k) {
            t.axis << QStringLiteral(" ") + QString::number(0.10 + 0.05 * k, 'f', 2);
            t.values << QStringLiteral(" ") + QString::fromLatin1(v[k]);
        }
    } else {
        t.name = QStringLiteral("表3-4-2");
        t.title = QStringLiteral("弧形闸门垂直收缩系数ε");
        t.axisLabel = QStringLiteral("θ(°)");
        t.queryLabel = QStringLiteral("θ=");
        const char* v[] = {"0.789", "0.766", "0.742", "0.720", "0.698", "0.678",
                           "0.662", "0.646", "0.635", "0.627", "0.622", "0.620"};
        for (int k = 0; k < 12; ++k) {
            t.axis << QStringLiteral(" ") + QString::number(35 + 5 * k);
            t.values << QStringLiteral(" ") + QString::fromLatin1(v[k]);
        }
    }
    return t;
}

QString epsTableTip() { return QStringLiteral("垂直收缩系数ε，点击可以选取ε值"); }

QString gateRefusalTitle() { return QStringLiteral("重新选择"); }

QString gateRefusalText(int number, const QString& detail)
{
    switch (number) {
    case 1:
        return QStringLiteral("对不起，由于e/H<0.1，已经超出应用范围，请重新选择参数！\n谢谢使用！");
    case 2:
        return QStringLiteral("对不起，在该条件下为") + detail + QStringLiteral("，请重新选择其它计算模式！\n谢谢使用！");
    case 3:
        return QStringLiteral("对不起，在该条件下为堰流，请按堰流进行计算！\n谢谢使用！");
    case 4:
        return QStringLiteral("对不起，在该条件下夹角θ=") + detail +
               QStringLiteral("°，\n已经超出应用范围，请重新选择参数！\n谢谢使用！");
    default:
        return QString();
    }
}
