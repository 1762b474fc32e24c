#include "weirs/core/planweirparams.h"

#include "platform/core/inputcheck.h"
#include "platform/core/paramtable.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"
#include "platform/core/reporthead.h"

#include <array>

namespace {

bool isArc(PlanWeirKind kind) { return kind == PlanWeirKind::Arc; }

QString times(QChar c, int n) { return QString(n, c); }
QString blanks(int n) { return times(QLatin1Char(' '), n); }
QString ideo(int n) { return times(QChar(0x3000), n); }

const QChar kHeavy(0x2501);  // ━
const QChar kLight(0x2500);  // ─

QString arcTip()
{
    const QStringList lines{
        ideo(2) + blanks(13) + ideo(1) + QStringLiteral("弧形堰形状系数η") + blanks(20),
        times(kHeavy, 4) + QChar(0x252F) + times(kHeavy, 23),
        ideo(4) + QChar(0x2502) + blanks(22) + QStringLiteral("α") + blanks(22),
        QStringLiteral("河槽形状") + QChar(0x251C) + times(kLight, 23),
        blanks(8) + QChar(0x2502) + blanks(2) + QStringLiteral("15°") + blanks(1) + ideo(1)
            + blanks(1) + QStringLiteral("30°") + ideo(1) + blanks(2) + QStringLiteral("45°")
            + blanks(1) + ideo(1) + blanks(1) + QStringLiteral("60°") + blanks(2) + ideo(1)
            + QStringLiteral("75°") + ideo(1) + blanks(1) + QStringLiteral("90°") + blanks(1),
        times(kHeavy, 4) + QChar(0x253F) + times(kHeavy, 23),
        QStringLiteral(" 宽河床 │ 0.71    0.35    0.20    0.11    0.04     0   "),
        times(kLight, 4) + QChar(0x253C) + times(kLight, 23),
        QStringLiteral(" 窄河床 │ 0.83    0.48    0.28    0.13    0.04     0   "),
        times(kHeavy, 4) + QChar(0x2537) + times(kHeavy, 23),
    };
    return lines.join(QStringLiteral("\r\n"));
}

QString obliqueTip()
{
    const QStringList lines{
        ideo(3) + blanks(11) + QStringLiteral("斜交堰修正系数kb") + blanks(16),
        times(kHeavy, 4) + QChar(0x252F) + times(kHeavy, 19),
        blanks(2) + QStringLiteral("角度α│") + blanks(2) + QStringLiteral("15°") + blanks(1)
            + ideo(1) + blanks(1) + QStringLiteral("30°") + ideo(1) + blanks(2)
            + QStringLiteral("45°") + blanks(1) + ideo(1) + blanks(1) + QStringLiteral("60°")
            + ideo(1) + blanks(1) + QStringLiteral("90°") + blanks(1),
        times(kHeavy, 4) + QChar(0x253F) + times(kHeavy, 19),
        QStringLiteral("    kb  │ 0.86    0.91    0.94    0.96    1.0  "),
        times(kHeavy, 4) + QChar(0x2537) + times(kHeavy, 19),
    };
    return lines.join(QStringLiteral("\r\n"));
}

}  // namespace

namespace planweir {

QString caption(PlanWeirKind kind)
{
    return isArc(kind) ? QStringLiteral("弧形堰") : QStringLiteral("斜交堰");
}

QString windowName(PlanWeirKind kind)
{
    return isArc(kind) ? QStringLiteral("FrmHXY") : QStringLiteral("FrmXJY");
}

QString projectExtension(PlanWeirKind kind)
{
    return isArc(kind) ? QStringLiteral(".hxy") : QStringLiteral(".xjy");
}

QString targetCaption(int target)
{
    return target == 1 ? QStringLiteral("已知 Q 求 H") : QStringLiteral("已知 H 求 Q");
}

const int* screenOrder()
{
    static const int order[BoxCount] = {KnownBox, HeightBox, LengthBox, MBox, CoefBox};
    return order;
}

QString boxLabel(PlanWeirKind kind, int index, int target)
{
    switch (index) {
    case CoefBox:
        return isArc(kind) ? QStringLiteral("弧形堰形状系数η") : QStringLiteral("斜交堰修正系数kb");
    case MBox: return QStringLiteral("正堰的流量系数m");
    case LengthBox:
        return isArc(kind) ? QStringLiteral("沿弧长度b(m)") : QStringLiteral("沿轴长度b(m)");
    case KnownBox:
        return target == 1 ? QStringLiteral("已知流量Q(m3/s)") : QStringLiteral("堰上水头H(m)");
    case HeightBox: return QStringLiteral("堰坎高度P(m)");
    default: return {};
    }
}

QString boxDefault(PlanWeirKind kind, int index, int target)
{
    switch (index) {
    case CoefBox: return isArc(kind) ? QStringLiteral("0.04") : QStringLiteral("0.96");
    case MBox: return QStringLiteral("0.32");
    case LengthBox: return QStringLiteral("100");
    case KnownBox: return target == 1 ? QStringLiteral("100") : QStringLiteral("5");
    case HeightBox: return QStringLiteral("5");
    default: return {};
    }
}

QString tipText(PlanWeirKind kind) { return isArc(kind) ? arcTip() : obliqueTip(); }

QString boxKey(int index)
{
    static const char* const keys[BoxCount] = {"coef", "m", "b", "known", "P"};
    return index >= 0 && index < BoxCount ? QString::fromLatin1(keys[index]) : QString();
}

}  // namespace planweir

const ParamTable& planWeirParams(PlanWeirKind kind, int target)
{
    using namespace planweir;
    static const std::array<ParamTable, 4> tables = [] {
        std::array<ParamTable, 4> all;
        for (int k = 0; k < 4; ++k) {
            const PlanWeirKind kind = k < 2 ? PlanWeirKind::Arc : PlanWeirKind::Oblique;
            const bool arc = isArc(kind);
            const int target = k % 2;
            ParamTable& t = all[size_t(k)];
            auto put = [&](int index, const ParamRange& range) {
                t.number(boxKey(index), boxLabel(kind, index, target), boxDefault(kind, index, target), range);
            };
            put(CoefBox, arc ? ParamRange::closed(0.0, 1.0) : ParamRange::positive(1.0));
            put(MBox, ParamRange::closed(0.1, 1.0));
            put(LengthBox, ParamRange::positive(1e4));
            put(KnownBox, ParamRange::positive(target == 1 ? planWeirLargestDischarge() : planWeirLargestHead()));
            // The oblique weir's formulas do not use P; it is read all the
            // same, so that a box holding no number is not passed over.
            put(HeightBox, arc ? ParamRange::positive(300.0) : ParamRange::nonNegative(300.0));
        }
        return all;
    }();
    return tables[size_t((isArc(kind) ? 0 : 2) + (target == 1 ? 1 : 0))];
}

PlanWeirBoxes planWeirDefaults(PlanWeirKind kind)
{
    PlanWeirBoxes b;
    for (int k = 0; k < planweir::BoxCount; ++k)
        b.texts << planweir::boxDefault(kind, k, 0);
    return b;
}

bool readPlanWeirBoxes(PlanWeirKind kind, const PlanWeirBoxes& boxes, InputChecker& c,
                       PlanWeirInput& in)
{
    using namespace planweir;
    const bool arc = isArc(kind);
    ParamValues values;
    for (int k = 0; k < BoxCount; ++k)
        values.set(boxKey(k), boxes.text(k));
    ParamReader r(planWeirParams(kind, boxes.target), values, c);
    PlanWeirInput t;
    t.kind = kind;
    t.target = boxes.target == 1 ? PlanWeirTarget::HeadFromDischarge
                                 : PlanWeirTarget::DischargeFromHead;
    t.known = r.number(boxKey(KnownBox));
    t.P = r.number(boxKey(HeightBox));
    t.b = r.number(boxKey(LengthBox));
    t.m = r.number(boxKey(MBox));
    t.coef = r.number(boxKey(CoefBox));
    if (c.ok() && arc && t.target == PlanWeirTarget::DischargeFromHead
        && !(1.0 - double(t.known) * t.coef / t.P > 0))
        c.fail(QStringLiteral("“%1”与“%2”之积不小于“%3”：修正系数kR=1−η·H/P不大于0，"
                              "请重新输入！")
                   .arg(boxLabel(kind, CoefBox, 0), boxLabel(kind, KnownBox, 0),
                        boxLabel(kind, HeightBox, 0)));
    if (!c.ok())
        return false;
    in = t;
    return true;
}

QString planWeirStatusText(const PlanWeirInput& in, const PlanWeirResult& r)
{
    switch (r.status) {
    case PlanWeirStatus::Ok:
        return {};
    case PlanWeirStatus::BadInput:
        return QStringLiteral("参数超出公式的计算范围，无法计算，请检查参数！");
    case PlanWeirStatus::NoReduction:
        return QStringLiteral("η·H不小于堰坎高度P，修正系数kR=1−η·H/P不大于0，无法计算，"
                              "请检查参数！");
    case PlanWeirStatus::AbovePeak:
        return QStringLiteral("已知流量Q=%1(m3/s)超过该弧形堰所能通过的最大流量%2(m3/s)"
                              "（堰上水头H=%3(m)，修正系数kR=0.400时），"
                              "无相应的堰上水头，请检查参数！")
            .arg(numfmt::fRegPlain(in.known), numfmt::fixed(r.qPeak, 2, false),
                 numfmt::fixed(r.hPeak, 3, false));
    case PlanWeirStatus::NotFound:
        return QStringLiteral("未能求得满足已知流量Q的堰上水头H，请检查参数！");
    case PlanWeirStatus::BeyondRealWork:
        if (!(double(r.H) <= planWeirLargestHead()))
            return QStringLiteral("算得的堰上水头H=%1(m)超出实际工程范围（不大于%2m），请检查参数！")
                .arg(numfmt::generalText(r.H), QString::number(planWeirLargestHead()));
        return QStringLiteral("算得的泄流量Q=%1(m3/s)超出实际工程范围（不大于%2m3/s），请检查参数！")
            .arg(numfmt::generalText(r.Q), QString::number(planWeirLargestDischarge()));
    }
    return {};
}

void writePlanWeirProject(ProjectFileWriter& w, PlanWeirKind kind, const PlanWeirBoxes& boxes)
{
    w.add(boxes.target, QStringLiteral("计算类型"));
    for (int k = 0; k < planweir::BoxCount; ++k)
        w.add(boxes.text(k), planweir::boxLabel(kind, k, boxes.target));
}

bool readPlanWeirProject(ProjectFileReader& r, PlanWeirBoxes& boxes, QString* error)
{
    PlanWeirBoxes t;
    if (!readIndexField(r, 2, t.target, error) || !readTextFields(r, planweir::BoxCount, t.texts, error))
        return false;
    boxes = t;
    return true;
}

void writePlanWeirReport(ReportWriter& rep, PlanWeirKind kind, const QString& projectName,
                         const QDateTime& when, const PlanWeirBoxes& boxes,
                         const PlanWeirResult& r)
{
    using namespace planweir;
    const bool arc = isArc(kind);
    const bool qGiven = boxes.target == 1;
    writeEmptyLineHead(
        rep, when, arc ? ReportDateForm::DateTime : ReportDateForm::DateBlankTime,
        {QStringLiteral("工程名称：") + projectName, QStringLiteral("计算类型：") + caption(kind),
         QStringLiteral("参考资料：《水利水电工程施工组织设计手册（第1卷 施工规划）》"
                        "第五章 施工导流水力学计算")});
    rep.line();
    rep.line(QStringLiteral("一、已知参数"));
    rep.line(qGiven ? QStringLiteral("已知流量Q=") + boxes.text(KnownBox) + QStringLiteral("(m3/s)")
                    : QStringLiteral("堰上水头H=") + boxes.text(KnownBox) + QStringLiteral("(m)"));
    rep.line(QStringLiteral("堰坎高度P=") + boxes.text(HeightBox) + QStringLiteral("(m)"));
    rep.line((arc ? QStringLiteral("沿弧长度b=") : QStringLiteral("沿轴长度b="))
             + boxes.text(LengthBox) + QStringLiteral("(m)"));
    rep.line(QStringLiteral("正堰的流量系数m=") + boxes.text(MBox));
    rep.line((arc ? QStringLiteral("弧形堰形状系数η=") : QStringLiteral("斜交堰修正系数kb="))
             + boxes.text(CoefBox));
    if (arc)
        rep.line(QStringLiteral("修正系数kR=") + numfmt::f3Plain(r.k));
    rep.line();
    rep.line(QStringLiteral("二、计算结果"));
    rep.line(qGiven ? QStringLiteral("堰上水头H=") + numfmt::f3Plain(r.H) + QStringLiteral("(m)")
                    : QStringLiteral("泄流量Q=") + numfmt::fRegPlain(r.Q) + QStringLiteral("(m3/s)"));
}
