#include "canals/core/tzitaparams.h"

#include "platform/core/inputcheck.h"
#include "platform/core/paramtable.h"
#include "platform/core/report.h"

#include <cmath>
#include <utility>

namespace tzita {

QString caption() { return QStringLiteral("T(卜)形岔管局部水头损失计算"); }
QString folderName() { return QStringLiteral("水头损失计算"); }
QString projectExtension() { return QStringLiteral(".tst"); }

QStringList caseCaptions()
{
    return {QStringLiteral("分流的局部水头损失计算"), QStringLiteral("合流的局部水头损失计算")};
}
QString caseFrameCaption() { return QStringLiteral("计算目标"); }
QString paramFrameCaption() { return QStringLiteral("基本参数"); }
QString pictureFrameCaption() { return QStringLiteral("计算示意图"); }

namespace {

// The six boxes, declared once per flow case (only the main flow's label
// differs): labels, defaults and the plausible ranges of real junctions
// (angles the empirical formulas were fitted for; near 0° the dividing
// coefficients grow without bound, past 90° the branch points backwards).
ParamTable makeTable(int caseIndex)
{
    ParamTable t;
    t.number(QStringLiteral("D"), QStringLiteral("主管直径D(m)"), QStringLiteral("5.6"),
             ParamRange::positive(kMaxDiameter));
    t.number(QStringLiteral("D2"), QStringLiteral("支管直径D2(m)"), QStringLiteral("4"),
             ParamRange::positive(kMaxDiameter));
    t.number(QStringLiteral("theta"), QStringLiteral("主管与支管的交角θ(°)"), QStringLiteral("60"),
             ParamRange::closed(kMinAngle, kMaxAngle));
    t.number(QStringLiteral("r"), QStringLiteral("支管与主管连接处的修圆半径r(m)"), QStringLiteral("2"),
             ParamRange::nonNegative(kMaxDiameter));
    t.number(QStringLiteral("Q"),
             caseIndex == Combining ? QStringLiteral("合流后的主管流量Q3(m3/s)")
                                    : QStringLiteral("分流前的主管流量Q1(m3/s)"),
             QStringLiteral("70"), ParamRange::positive(kMaxFlow));
    t.number(QStringLiteral("Q2"), QStringLiteral("支管流量Q2(m3/s)"), QStringLiteral("30"),
             ParamRange::nonNegative(kMaxFlow));
    return t;
}

}  // namespace

const ParamTable& params(int caseIndex)
{
    static const ParamTable dividing = makeTable(Dividing);
    static const ParamTable combining = makeTable(Combining);
    return caseIndex == Combining ? combining : dividing;
}

QStringList labels(int caseIndex)
{
    QStringList l;
    const ParamTable& t = params(caseIndex);
    for (int k = 0; k < t.size(); ++k)
        l << t[k].label;
    return l;
}

QStringList defaults()
{
    QStringList d;
    const ParamTable& t = params(Dividing);
    for (int k = 0; k < t.size(); ++k)
        d << t[k].defaultText;
    return d;
}

QString impossibleResult(const TBranchResult& r)
{
    if (!r.ok)
        return QStringLiteral("计算结果超出数值范围：请检查主管、支管直径和流量的取值！");
    if (double(r.v) > kMaxVelocity)
        return QStringLiteral("主管流速v=%1 m/s，超出实际工程的范围（不大于%2 m/s），请检查主管直径和流量！")
            .arg(double(r.v), 0, 'g', 6)
            .arg(kMaxVelocity);
    const std::pair<const char*, double> zetas[] = {
        {"ζ2", r.zeta2}, {"ζ3", r.zeta3}, {"ζ32", double(r.zeta32)}};
    for (const auto& z : zetas) {
        if (std::fabs(z.second) > kMaxCoefficient)
            return QStringLiteral("局部水头损失系数%1=%2，超出经验公式的适用范围，"
                                  "请检查支管与主管的直径比和流量比！")
                .arg(QString::fromUtf8(z.first))
                .arg(z.second, 0, 'g', 6);
    }
    return QString();
}

}  // namespace tzita

void readTBranchBoxes(int caseIndex, const GridColumns& boxes, InputChecker& in, TBranchInput& out)
{
    using namespace tzita;
    // The boxes as the table's values; a box keeps its own label (the
    // window may show it otherwise), so messages name what the user sees.
    ParamTable table;
    ParamValues values;
    const ParamTable& declared = params(caseIndex);
    for (int k = 0; k < declared.size() && k < BoxCount; ++k) {
        const Param& p = declared[k];
        table.number(p.key, boxes.label(k), p.defaultText, p.range);
        values.set(p.key, boxes.value(k));
    }
    ParamReader r(table, values, in);
    TBranchInput t;
    t.combining = caseIndex == Combining;
    t.D = r.number(QStringLiteral("D"));
    t.D2 = r.number(QStringLiteral("D2"));
    t.thetaDeg = r.number(QStringLiteral("theta"));
    t.r = r.number(QStringLiteral("r"));
    // A rounding larger than the branch itself leaves the formulas' range
    // (C = 1 − 0.9·√(ρ/ψ) turns negative).
    in.require(!in.ok() || t.r <= t.D2,
               QStringLiteral("“%1”不应大于“%2”，请重新输入！").arg(boxes.label(BoxR), boxes.label(BoxD2)));
    t.Q = r.number(QStringLiteral("Q"));
    t.Q2 = r.number(QStringLiteral("Q2"));
    // The branch carries part of the main pipe's flow.
    in.require(!in.ok() || t.Q2 <= t.Q,
               QStringLiteral("“%1”不应大于“%2”，请重新输入！").arg(boxes.label(BoxQ2), boxes.label(BoxQ)));
    if (in.ok())
        out = t;
}

void writeTBranchReport(ReportWriter& rep, const QString& projectName, const QDateTime& when,
                        int caseIndex, const GridColumns& boxes, const TBranchResult& res)
{
    using numfmt::fixed;
    const bool comb = caseIndex == tzita::Combining;
    const QString v = comb ? QStringLiteral("v3") : QStringLiteral("v1");
    rep.header(projectName, QString(), when);
    rep.line(QStringLiteral("计算目标：T(卜)形岔管") + tzita::caseCaptions().value(caseIndex));
    rep.line(QStringLiteral("参考资料：《水电站调压室设计规范》(DL/T5058-1996)"));
    rep.blank();
    rep.line(QStringLiteral("一、已知参数"));
    for (int k = 0; k < tzita::BoxCount; ++k)
        rep.line(boxes.label(k) + QStringLiteral(":  ") + boxes.value(k));
    rep.blank();
    rep.line(QStringLiteral("二、计算结果"));
    rep.line((comb ? QStringLiteral("1.断面3-3的平均流速v3= ") : QStringLiteral("1.断面1-1的平均流速v1= "))
             + fixed(res.v, 3, true) + QStringLiteral("(m/s)"));
    rep.line(QStringLiteral("2.支管与主管的断面面积比ψ= ") + fixed(res.psi, 3, true));
    rep.line(QStringLiteral("3.ρ=r/D= ") + fixed(res.rho, 5, true));
    rep.line(QStringLiteral("4.ζ2= ") + fixed(res.zeta2, 5, true));
    rep.line(QStringLiteral("5.ζ3= ") + fixed(res.zeta3, 5, true));
    rep.line(QStringLiteral("6.ζ32= ") + fixed(res.zeta32, 5, true));
    rep.line(QStringLiteral("7.H2-H1=ζ2*(%1*%1/(2*gi))= ").arg(v) + fixed(res.H21, 5, true));
    rep.line(QStringLiteral("8.H3-H1=ζ3*(%1*%1/(2*gi))= ").arg(v) + fixed(res.H31, 5, true));
    rep.line(QStringLiteral("9.H3-H2=ζ32*(%1*%1/(2*gi))= ").arg(v) + fixed(res.H32, 5, true));
}
