/*
 * Turns the bridge calculator's grid into data and back: one static parameter table supplies each
 * row's label, default and range, and rowKeys(target) puts key "B" or "dZ" on row 5.
 * readBridgeGrid() checks the grid rows top-down into a BridgeInput for computeBridge(). Its
 * result feeds the status message, the live area ratio and the report lines. The project file
 * stores the option index first, then the eight row texts, and the reader reads them back in that
 * order.
 */
#include "profiles/core/bridgeparams.h"

#include "platform/core/inputcheck.h"
#include "platform/core/paramtable.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"
#include "platform/core/reporthead.h"

namespace {

// Why the approach channel has no normal depth, as the user can act on it.
QString normalDepthFailure(DepthStatus status)
{
    // Maps each failure of the normal-depth search to a message naming the check the user can
    // make. Any other status gets the generic message.
    switch (status) {
    case DepthStatus::NoRoot:
        return QStringLiteral("在0～60 m的水深范围内找不到解，设计流量可能超出渠道的过流能力，"
                              "请检查渠道参数。");
    case DepthStatus::TooSmall:
        return QStringLiteral("正常水深小于0.0005 m，请检查设计流量、底坡和糙率。");
    case DepthStatus::NotConverged:
        return QStringLiteral("迭代2001次仍未达到允许误差，请检查渠道参数。");
    default:
        return QStringLiteral("渠道断面、设计流量、底坡或糙率的取值无法计算，请检查参数。");
    }
}

}  // namespace

namespace bridge {

QString caption() { return QStringLiteral("桥孔"); }
QString projectExtension() { return QStringLiteral(".qk"); }

QString targetCaption(int target)
{
    return target == 1 ? QStringLiteral("已知△Z值求桥孔尺寸") : QStringLiteral("已知桥孔尺寸求△Z值");
}

const ParamTable& bridgeParams()
{
    // Built on the first call by the lambda and shared afterwards. The two side slopes use one
    // range, nonNegative(100).
    static const ParamTable t = [] {
        const ParamRange slope = ParamRange::nonNegative(100);
        ParamTable t;
        t.number("Q", QStringLiteral("设计流量Q(m3/s)"), QStringLiteral("30"), ParamRange::positive(1e5));
        t.number("Bo", QStringLiteral("渠道底宽Bo（m）"), QStringLiteral("10"), ParamRange::nonNegative(1e4));
        t.number("m1", QStringLiteral("渠道边坡系数m1"), QStringLiteral("1.5"), slope);
        t.number("i", QStringLiteral("底坡i"), QStringLiteral("0.0002"), ParamRange::positive(1));
        t.number("n", QStringLiteral("糙率n"), QStringLiteral("0.014"), ParamRange::positive(0.5));
        t.number("B", QStringLiteral("桥孔底总净宽B（m）"), QStringLiteral("8"), ParamRange::nonNegative(1e4));
        t.number("dZ", QStringLiteral("水面壅高值△Z（m）"), QStringLiteral("0.05"), ParamRange::positive(100));
        t.number("m", QStringLiteral("桥孔边坡系数m"), QStringLiteral("0"), slope);
        t.number("mu", QStringLiteral("流量系数μ"), QStringLiteral("0.81"), ParamRange::openClosed(0, 1));
        return t;
    }();
    return t;
}

QStringList rowKeys(int target)
{
    // Only target 1 puts "dZ" on row 5. Every other value, including bad ones, is treated as
    // target 0 with "B".
    return {"Q", "Bo", "m1", "i", "n", target == 1 ? "dZ" : "B", "m", "mu"};
}

QString rowLabel(int row, int target)
{
    // A row outside 0..7 gives an empty label rather than indexing past the key list.
    return row >= 0 && row < RowCount ? bridgeParams().at(rowKeys(target)[row]).label : QString();
}

QString rowDefault(int row, int target)
{
    return row >= 0 && row < RowCount ? bridgeParams().at(rowKeys(target)[row]).defaultText : QString();
}

QString muTipText()
{
    return QStringList{
        QStringLiteral("若为单孔桥，当桥孔与渠道断面相同时，则△Z=0；"),
        QStringLiteral("若单孔桥有墩台（渐变段）收缩时，则μ2=1.0，μ=μ1。"),
        QStringLiteral("若为多孔桥，当桥孔与渠道的边坡相同（墩台不阻水）时，μ1=1.0，μ=μ2；"),
        QStringLiteral("当桥孔与渠道的边坡不相同而有墩台阻水时，μ=μ1μ2。μ1、μ2值可查图表")}
        .join(QStringLiteral("\r\n"));
}

QList<InletRow> inletTable()
{
    return {{QStringLiteral("扭曲面"), QStringLiteral("0.9")},
            {QStringLiteral("锥形护坡"), QStringLiteral("0.81")},
            {QStringLiteral("八字翼墙"), QStringLiteral("0.76")},
            {QStringLiteral("淹没拱脚的拱桥"), QStringLiteral("0.6")}};
}

QList<PierRow> pierTable()
{
    return {{QStringLiteral("方形头尾"), {QStringLiteral("0.91"), QStringLiteral("0.87"), QStringLiteral("0.86")}},
            {QStringLiteral("半圆头尾"), {QStringLiteral("0.94"), QStringLiteral("0.92"), QStringLiteral("0.95")}},
            {QStringLiteral("90°头尾"), {QStringLiteral("0.95"), QStringLiteral("0.94"), QStringLiteral("0.92")}},
            {QStringLiteral("双圆柱墩"), {QStringLiteral("0.91"), QStringLiteral("0.89"), QStringLiteral("0.88")}},
            {QStringLiteral("双圆柱墩"), {QStringLiteral("0.91"), QStringLiteral("0.89"), QStringLiteral("0.88")}}};
}

QStringList pierSigmas() { return {QStringLiteral("0.9"), QStringLiteral("0.8"), QStringLiteral("0.7")}; }

}  // namespace bridge

GridColumns bridgeDefaults(int target)
{
    GridColumns g;
    for (int row = 0; row < bridge::RowCount; ++row) {
        g.labels << bridge::rowLabel(row, target);
        g.values << bridge::rowDefault(row, target);
    }
    return g;
}

bool readBridgeGrid(const GridColumns& grid, int target, InputChecker& c, BridgeInput& in)
{
    using namespace bridge;
    GridReader r(grid, c);
    // The values are read into a local copy, so a failed read leaves the caller's `in` unchanged.
    BridgeInput t;
    t.target = target == 1 ? BridgeTarget::OpeningFromRise : BridgeTarget::RiseFromOpening;
    const QStringList keys = rowKeys(target);
    ParamValues values;
    for (int row = 0; row < RowCount; ++row)
        values.set(keys[row], r.text(row));
    ParamReader p(bridgeParams(), values, c);
    t.Q = p.number("Q");
    t.Bo = p.number("Bo");
    t.m1 = p.number("m1");
    // The condition holds while an earlier row has already failed, so that first message is kept.
    // The check sits between m1 and i so its message comes in row order. With both Bo and m1 at 0
    // the channel has no area.
    c.require(!c.ok() || t.Bo > 0 || t.m1 > 0,
              QStringLiteral("“%1”与“%2”不能同时为0，请重新输入！")
                  .arg(r.label(BoRow), r.label(M1Row)));
    t.i = p.number("i");
    t.n = p.number("n");
    // The opening's width, or the rise of the water surface.
    t.given = p.number(keys[GivenRow]);
    t.m = p.number("m");
    t.mu = p.number("mu");
    // One check for all rows: `c` holds only the first failure, so reading on after it changes
    // nothing.
    if (!c.ok())
        return false;
    in = t;
    return true;
}

QString bridgeStatusText(const BridgeResult& r)
{
    using namespace bridge;
    switch (r.status) {
    case BridgeStatus::Ok:
        return {};
    case BridgeStatus::NoNormalDepth:
        return QStringLiteral("渠道正常水深h0未能求得：") + normalDepthFailure(r.depth);
    case BridgeStatus::NoOpeningArea:
        // This status arises only with the opening given (target 0), so the labels are those of
        // that target's rows 5 and 6.
        return QStringLiteral("桥孔过水面积ωq=(B+m·h0)·h0不大于0，无法计算，"
                              "请检查“%1”与“%2”！")
            .arg(rowLabel(GivenRow, 0), rowLabel(MRow, 0));
    case BridgeStatus::BadCoefficient:
        // Target 1 labels here, since row 5 then holds ΔZ, whose check raises this status
        // alongside μ.
        return QStringLiteral("“%1”与“%2”的值必须大于0，请重新输入！")
            .arg(rowLabel(MuRow, 1), rowLabel(GivenRow, 1));
    case BridgeStatus::NoWidth:
        return QStringLiteral("按给定的水面壅高值求得桥孔底总净宽B=%1(m)，不大于0："
                              "桥孔过水面积小于m·h0²，此桥孔尺寸不成立，请检查“%2”与“%3”！")
            .arg(numfmt::f3Plain(r.B), rowLabel(GivenRow, 1), rowLabel(MRow, 1));
    case BridgeStatus::Supercritical:
        // ik gets five decimals because critical slopes are small, while depths get three.
        return QStringLiteral("“底坡i”过大：渠道正常水深h0=%1(m)低于临界水深hk=%2(m)，底坡大于临界底坡ik=%3，"
                              "渠道水流为急流。桥孔壅水计算只适用于缓流渠道，底坡应小于ik，请检查底坡、糙率和设计流量！")
            .arg(numfmt::f3Plain(r.h0), numfmt::f3Plain(r.hk), numfmt::fixed(r.ik, 5, false));
    }
    return {};
}

QString bridgeAreaRatioText(const GridColumns& grid, int target)
{
    BridgeInput in;
    InputChecker c;
    // A fresh checker: a failing cell gives an empty ratio and reports nothing.
    if (!readBridgeGrid(grid, target, c, in))
        return {};
    const BridgeResult r = computeBridge(in);
    // The ratio exists for Ok and NoWidth results. Example: h0 = 2, Bo = 10, m1 = 1.5 gives ω0 =
    // 26, and with ωq = 16 the text is "0.615".
    if (r.status == BridgeStatus::NoNormalDepth || !r.ratioValid)
        return {};
    return numfmt::f3Plain(r.ratio);
}

void writeBridgeProject(ProjectFileWriter& w, int target, const GridColumns& grid)
{
    // The option index goes first, as readBridgeProject() expects, followed by the eight value
    // texts in row order.
    w.add(target, QStringLiteral("计算类型"));
    for (int row = 0; row < bridge::RowCount; ++row)
        w.add(grid.value(row), grid.label(row));
}

bool readBridgeProject(ProjectFileReader& r, BridgeProject& p, QString* error)
{
    BridgeProject t;
    // An index field limited by 2 and then exactly RowCount text fields. Reading into `t` leaves
    // `p` unchanged when either read fails.
    if (!readIndexField(r, 2, t.target, error) || !readTextFields(r, bridge::RowCount, t.values, error))
        return false;
    p = t;
    return true;
}

void writeBridgeReport(ReportWriter& rep, const QString& projectName, const QDateTime& when,
                       int target, const GridColumns& grid, const BridgeResult& r)
{
    using namespace bridge;
    writeEmptyLineHead(rep, when, ReportDateForm::DateBlankTime,
                       {QStringLiteral("工程名称：") + projectName,
                        QStringLiteral("计算类型：") + targetCaption(target),
                        QStringLiteral("参考资料：") + hydraulicsHandbookReference()});
    rep.line();
    rep.line(QStringLiteral("一、已知参数"));
    for (int row = 0; row < RowCount; ++row)
        rep.line(grid.label(row) + QStringLiteral(":  ") + grid.value(row));
    rep.line();
    rep.line(QStringLiteral("二、计算结果"));
    rep.line(QStringLiteral("渠道正常水深h0= ") + numfmt::f3Plain(r.h0) + QStringLiteral("(m)"));
    // Writes only h0 and the sought value, B for target 1 and ΔZ otherwise. The result's status is
    // not consulted here.
    if (target == 1)
        rep.line(QStringLiteral("桥孔底总净宽B= ") + numfmt::f3Plain(r.B) + QStringLiteral("(m)"));
    else
        rep.line(QStringLiteral("水面壅高值△Z= ") + numfmt::f3Plain(r.dZ) + QStringLiteral("(m)"));
}
