#include "channels/mqfreport.h"

#include "channels/mqflayout.h"
#include "platform/report.h"

using namespace numfmt;

namespace {

const QString kM = QStringLiteral("(m)");
const QString kQ = QStringLiteral("(m3/s)");
const QString kV = QStringLiteral("(m/s)");
const QString kC = QStringLiteral("(m^(1/2)/s)");
const QString kHandbook = hydraulicsHandbookReference();

void head(ReportWriter& rep, const MqfReportHead& h)
{
    rep.header(h.projectName, h.caption, h.when);
}

// "渠底宽度b= 10.00(m)"-style lines of a section as its numbers.
void sectionNumbers(ReportWriter& rep, int listIndex, const UniformSection& s,
                    const MqfGrid& grid, int firstRow)
{
    auto typed = [&](int row) { return grid.value(firstRow + row); };
    switch (listIndex) {
    case 0:
        rep.line(QStringLiteral("渠底宽度b= ") + fReg(s.b) + kM);
        rep.line(QStringLiteral("边坡系数m=") + fReg(s.m));
        break;
    case 1:
        rep.line(QStringLiteral("直径d=") + fReg(s.D) + kM);
        break;
    case 2:
        rep.line(QStringLiteral("半径r=") + fReg(s.r) + kM);
        break;
    case 4:
        rep.line(QStringLiteral("渠底宽度b1= ") + fReg(s.b1) + kM);
        rep.line(QStringLiteral("马道宽b2= ") + fReg(bermWidth(s.b1, s.b2, s.h1, s.m2)) + kM);
        rep.line(QStringLiteral("下断面高度h1= ") + fReg(s.h1) + kM);
        rep.line(QStringLiteral("上边坡系数m1=") + fReg(s.m1));
        rep.line(QStringLiteral("下边坡系数m2=") + fReg(s.m2));
        break;
    case 5:
        rep.line(QStringLiteral("渠底宽度b=") + typed(0) + kM);
        rep.line(QStringLiteral("边坡系数m=") + typed(1));
        rep.line(QStringLiteral("弧底矢高f=") + typed(2) + kM);
        break;
    case 6: {
        static const char* const names[11] = {
            "渠底宽度b=",      "左平台宽b1=",     "右平台宽b2=",     "左平台高度h1=",
            "右平台高度h2=",   "下左边坡系数m1=", "下右边坡系数m2=", "上左边坡系数m3=",
            "上右边坡系数m4=", "主槽糙率n1=",     "上断面糙率n2="};
        for (int k = 0; k < 11; ++k)
            rep.line(QString::fromUtf8(names[k]) + typed(k) + (k <= 4 ? kM : QString()));
        break;
    }
    default:
        break;  // the parabola has no dimension
    }
}

void elementLines(ReportWriter& rep, const QString& prefix, const FlowElements& e, bool rc)
{
    rep.line(prefix + QStringLiteral("过水断面面积A=") + f3(e.A) + kM);
    rep.line(prefix + QStringLiteral("湿周X=") + f3(e.chi) + kM);
    rep.line(prefix + QStringLiteral("水面宽B=") + f3(e.B) + kM);
    if (rc) {
        rep.line(prefix + QStringLiteral("水力半径R=") + f3(e.R) + kM);
        rep.line(prefix + QStringLiteral("谢才系数C=") + f3(e.C) + kC);
    }
}

const QString kNormal = QStringLiteral("正常水深");

void velocityLine(ReportWriter& rep, float v)
{
    rep.line(QStringLiteral("渠道流速V=") + f3(v) + kV);
}

// The elements at the normal depth, and the composite roughness where the
// section has one.
void normalElements(ReportWriter& rep, const UniformResult& res)
{
    elementLines(rep, kNormal, res.el, res.showRC);
    if (res.hasCompositeN)
        rep.line(QStringLiteral("综合糙率n=") + f6(res.compositeN));
}

// A trapezoid found with its normal depth: depth and bottom width, then its
// elements.
void trapezoidFound(ReportWriter& rep, float h0, float b, const FlowElements& el, bool rc)
{
    rep.line(QStringLiteral("正常水深ho=") + f3Plain(h0) + kM);
    rep.line(QStringLiteral("底宽b=") + f3Plain(b) + kM);
    rep.blank();
    elementLines(rep, kNormal, el, rc);
}

void results(ReportWriter& rep, int target, const UniformResult& res)
{
    switch (target) {
    case 0:
        normalElements(rep, res);
        rep.line(QStringLiteral("正常水深ho=") + f3(res.h0) + kM);
        velocityLine(rep, res.V);
        if (res.hasCritical) {
            rep.blank();
            elementLines(rep, QStringLiteral("临界水深"), res.critical, res.showRC);
            rep.line(QStringLiteral("临界水深hk=") + f3(res.hk) + kM);
            rep.line(QStringLiteral("临界坡ik=") + f5(res.ik));
        }
        break;
    case 1:
        normalElements(rep, res);
        rep.line(QStringLiteral("渠道过流量Q=") + f3Plain(res.Q) + kQ);
        velocityLine(rep, res.V);
        break;
    case 2:
        elementLines(rep, kNormal, res.el, res.showRC);
        rep.line(QStringLiteral("底坡i=") + f6Plain(res.i));
        velocityLine(rep, res.V);
        break;
    case 3:
        elementLines(rep, kNormal, res.el, res.showRC);
        rep.line(QStringLiteral("糙率n=") + f6Plain(res.n));
        velocityLine(rep, res.V);
        break;
    case 4:
        rep.line(QStringLiteral("底宽b=") + f3Plain(res.b) + kM);
        rep.blank();
        elementLines(rep, kNormal, res.el, res.showRC);
        velocityLine(rep, res.V);
        break;
    case 5:
        trapezoidFound(rep, res.h0, res.b, res.el, res.showRC);
        velocityLine(rep, res.V);
        break;
    default:
        break;
    }
}

void velocitySolutions(ReportWriter& rep, const UniformResult& res)
{
    rep.line(velocityDashes());
    for (const VelocitySolution& s : res.solutions) {
        if (!s.accepted) {
            if (res.ok)
                rep.line(s.note);
            continue;
        }
        trapezoidFound(rep, s.h0, s.b, s.el, true);
        rep.line(velocityDashes());
    }
}

}  // namespace

QString velocityDashes() { return QString(35, QLatin1Char('-')); }

void writeUniformReport(ReportWriter& rep, const MqfReportHead& h, const MqfGrid& grid,
                        int listIndex, const UniformInput& in, const UniformResult& res)
{
    const int target = static_cast<int>(in.target);
    head(rep, h);
    rep.line(QStringLiteral("计算目标：") + mqf::targetCaption(target));
    rep.line(QStringLiteral("参考资料：") + kHandbook);
    rep.blank();
    rep.line(QStringLiteral("一、已知参数"));
    if (target == 0) {
        rep.line(QStringLiteral("断面形式：") + h.sectionName);
        rep.line(QStringLiteral("流量Q=") + fRegPlain(in.Q) + kQ);
        rep.line(QStringLiteral("底坡i=") + f5(in.i));
        if (listIndex != 6)
            rep.line(QStringLiteral("糙率n=") + f5(in.n));
        rep.line(QStringLiteral("动能修正系数α=") + fReg(in.alpha));
        sectionNumbers(rep, listIndex, in.section, grid, 5);
    } else {
        for (int row = 0; row < grid.values.size(); ++row) {
            // The compound section with berms keeps an unused roughness row.
            if (row == 3 && listIndex == 6)
                continue;
            rep.line(grid.label(row) + QStringLiteral("：") + grid.value(row));
        }
    }
    rep.blank();
    rep.line(QStringLiteral("二、计算结果"));
    if (target == 6) {
        velocitySolutions(rep, res);
    } else if (res.hasMain) {
        results(rep, target, res);
    }
    if (!res.ok) {
        if (res.hasMain)
            rep.blank();
        rep.line(res.reportLine.isEmpty() ? res.message : res.reportLine);
    }
}

void writeProfileReportHead(ReportWriter& rep, const MqfReportHead& h, int method,
                            const QString& controlEnd, const QString& inlet, const MqfGrid& grid,
                            const ProfileInput& in)
{
    head(rep, h);
    rep.line(QStringLiteral("参考资料：1.《水利水电工程施工组织设计手册（第1卷 施工规划）》"
                            "第五章 施工导流水力学计算"));
    rep.line(QString(10, QLatin1Char(' ')) + QStringLiteral("2.") + kHandbook);
    rep.line(QStringLiteral("计算方法：") + mqf::methodCaption(method));
    rep.blank();
    rep.line(QStringLiteral("一、已知参数"));
    rep.line(QStringLiteral("断面形式：") + h.sectionName);
    rep.line(QStringLiteral("控制端：") + controlEnd);
    rep.line(QStringLiteral("进口条件：") + inlet);
    rep.line(QStringLiteral("流量Q=") + fRegPlain(in.Q) + kQ);
    rep.line(QStringLiteral("起始水深h=") + fReg(in.h) + kM);
    rep.line(QStringLiteral("流程长L=") + fRegPlain(in.L) + kM);
    rep.line(QStringLiteral("底坡i=") + f5(in.i));
    rep.line(QStringLiteral("糙率n=") + f5(in.n));
    rep.line(QStringLiteral("动能修正系数α=") + fReg(in.alpha));
    sectionNumbers(rep, in.listIndex, in.section, grid, 9);
    rep.blank();
    rep.line(QStringLiteral("二、计算结果"));
}
