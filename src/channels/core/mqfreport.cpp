#include "channels/core/mqfreport.h"

#include "channels/core/mqflayout.h"
#include "channels/core/mqfparams.h"
#include "platform/core/report.h"

#include <cmath>

using namespace numfmt;

namespace {

const QString kM = QStringLiteral("(m)");
const QString kM2 = QStringLiteral("(m2)");
const QString kQ = QStringLiteral("(m3/s)");
const QString kV = QStringLiteral("(m/s)");
const QString kC = QStringLiteral("(m^(1/2)/s)");
const QString kHandbook = hydraulicsHandbookReference();

void head(ReportWriter& rep, const MqfReportHead& h)
{
    rep.header(h.projectName, h.caption, h.when);
}

// The known-data lines of the section's dimensions as the parameter table
// words them; the two-stage section reports its berm width in place of the
// upper bottom width.
void sectionNumbers(ReportWriter& rep, int mode, int listIndex, const UniformSection& s,
                    const ParamValues& values)
{
    const ParamTable& t = mqf::params(mode);
    for (const QString& key : mqf::sectionKeys(mode, listIndex)) {
        if (key == QLatin1String("b2"))
            rep.line(QStringLiteral("马道宽b2= ") + fReg(bermWidth(s.b1, s.b2, s.h1, s.m2)) + kM);
        else
            for (const QString& l : knownDataLines(t, values, {key}))
                rep.line(l);
    }
}

void elementLines(ReportWriter& rep, const QString& prefix, const FlowElements& e, bool rc)
{
    rep.line(prefix + QStringLiteral("过水断面面积A=") + f3(e.A) + kM2);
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
    for (size_t k = 0; k < res.solutions.size(); ++k) {
        const VelocitySolution& s = res.solutions[k];
        if (!s.accepted) {
            if (res.ok)
                rep.line(k == 0 ? QStringLiteral("第一组解的底宽b为负值，不是可行的梯形断面，已舍去。")
                                : QStringLiteral("第二组解的底宽b为负值，不是可行的梯形断面，已舍去。"));
            continue;
        }
        trapezoidFound(rep, s.h0, s.b, s.el, true);
        rep.line(velocityDashes());
    }
}

// The line that says, in the report, where and why a target stopped.
QString uniformFailureLine(const UniformResult& res)
{
    switch (res.failure) {
    case UniformFailure::None:
        return {};
    case UniformFailure::BadShape:
        return QStringLiteral("断面形式不正确，请重新选择！");
    case UniformFailure::NotOffered:
        return QStringLiteral("您好，暂不提供此项计算，请重新选择！");
    case UniformFailure::DischargeNotPositive:
        return QStringLiteral("流量Q必须大于0。");
    case UniformFailure::SlopeNotPositive:
        return QStringLiteral("底坡i必须大于0：平坡或逆坡渠道中不存在均匀流。");
    case UniformFailure::RoughnessNotPositive:
        return QStringLiteral("糙率n必须大于0。");
    case UniformFailure::AlphaNotPositive:
        return QStringLiteral("动能修正系数α必须大于0。");
    case UniformFailure::DepthNotPositive:
        return QStringLiteral("水深h必须大于0。");
    case UniformFailure::SideSlopeNegative:
        return QStringLiteral("边坡系数m不能为负值。");
    case UniformFailure::RatioNegative:
        return QStringLiteral("宽深比β不能为负值。");
    case UniformFailure::RatioAndSideSlopeZero:
        return QStringLiteral("宽深比β与边坡系数m不能同时为0。");
    case UniformFailure::VelocityNotPositive:
        return QStringLiteral("流速v必须大于0。");
    case UniformFailure::BermNegative:
        return QStringLiteral("上断面渠底宽b2过小：马道宽(b2-b1-2·m2·h1)/2为负值，请检查参数。");
    case UniformFailure::SectionInvalid:
        return QStringLiteral("断面尺寸不合理（不能为负值，断面须能过水），请检查参数。");
    case UniformFailure::DepthAboveDiameter:
        return QStringLiteral("水深h不能大于圆形断面的直径d。");
    case UniformFailure::NormalDepth:
        return QStringLiteral("未能求得正常水深：") + depthStatusText(res.depthStatus);
    case UniformFailure::CriticalDepth:
        return QStringLiteral("正常水深已求得，但未能求得临界水深：") + depthStatusText(res.depthStatus);
    case UniformFailure::ElementsAtDepth:
        return QStringLiteral("给定水深下无法计算断面要素，请检查参数。");
    case UniformFailure::DischargeAtDepth:
        return QStringLiteral("给定水深下无法计算过流能力，请检查参数。");
    case UniformFailure::SlopeAtDepth:
        return QStringLiteral("给定水深下无法计算底坡，请检查参数。");
    case UniformFailure::RoughnessAtDepth:
        return QStringLiteral("给定水深下无法计算糙率，请检查参数。");
    case UniformFailure::WidthAboveBracket:
        return QStringLiteral("底宽b在0～60 m范围内无解：所需底宽超过60 m，请增大水深或检查参数。");
    case UniformFailure::WidthBelowBracket:
        return QStringLiteral("底宽b在0～60 m范围内无解：给定水深下底宽为0时过流能力已超过Q，"
                              "请减小水深或检查参数。");
    case UniformFailure::WidthNotConverged:
        return QStringLiteral("迭代2001次仍未达到允许误差，未能求得底宽b，请检查参数。");
    case UniformFailure::RatioDepth:
        return QStringLiteral("无法由宽深比求得正常水深，请检查参数。");
    case UniformFailure::NoVelocitySolution:
        return QStringLiteral("解不存在，给定的参数中可能是v或n太大，或者Q或i太小，请重新选定参数！");
    }
    return {};
}

QString hyphens(int n) { return QString(n, QLatin1Char('-')); }

// The line that says where and why a profile stopped.
QString profileStopText(const ProfileResult& res)
{
    const QString h = numfmt::f3(res.stopDepth);
    auto at = [&res](const QString& why) {
        return QStringLiteral("第%1断面处计算中止：%2").arg(res.stopSection).arg(why);
    };
    switch (res.stop) {
    case ProfileStop::None:
        return {};
    case ProfileStop::NormalDepth:
        return QStringLiteral("正常水深无法求得，不能推算水面线：") + depthStatusText(res.depthStatus);
    case ProfileStop::CriticalDepth:
        return QStringLiteral("临界水深无法求得，不能推算水面线：") + depthStatusText(res.depthStatus);
    case ProfileStop::CriticalSlope:
        return QStringLiteral("临界坡无法求得，不能推算水面线：") + depthStatusText(res.depthStatus);
    case ProfileStop::AdverseNormalDepth:
        return QStringLiteral("逆坡的正常水深（按|i|计）无法求得：") + depthStatusText(res.depthStatus);
    case ProfileStop::Exponents:
        return QStringLiteral("水深%1m至%2m间的水力指数无法求得，不能用水力指数法推算")
            .arg(h, numfmt::f3(res.stopDepth2));
    case ProfileStop::SectionElements:
        return at(QStringLiteral("水深h=%1m处断面要素无法计算（水深超出断面或面积为0）").arg(h));
    case ProfileStop::SlopeEqualsFriction:
        return at(QStringLiteral("底坡与摩阻坡降相等（i-J=0），分段长度无法计算"));
    case ProfileStop::StepOutOfRange:
        return at(QStringLiteral("分段长度超出数值范围，无法计算"));
    case ProfileStop::Interpolation:
        return at(QStringLiteral("流程长L处水深无法插值"));
    case ProfileStop::ReachesOne:
        return at(QStringLiteral("水深h=%1m处η或u达到1（正常水深），水力指数法在此无解").arg(h));
    case ProfileStop::IntegralOutOfRange:
        return at(QStringLiteral("水深h=%1m处积分值超出数值范围").arg(h));
    case ProfileStop::TooManySections:
        return at(QStringLiteral("已推算%1个断面，仍未达到流程长L或控制水深").arg(res.stopSection + 1));
    }
    return {};
}

void stepTable(QStringList& lines, const ProfileResult& res)
{
    lines << QString();
    lines << hyphens(41) + QStringLiteral("分段累计法推算水面线表") + hyphens(41);
    lines << QStringLiteral("断面  h(m)  ω(m2)  v(m/s) h+v2/2g(m) Δ(h+v2/2g)(m) x(m)  R(m)  "
                            "C(m(1/2)/s)             J             i-J           Δl(m)           ΣΔl(m)");
    lines << hyphens(157);
    for (const StepSectionRow& s : res.stepRows) {
        if (s.k >= 1) {
            ColumnLine mid;
            mid.put(QStringLiteral("----"))
                .at(70, fixed(s.dE, 4, true))
                .at(130, fixed(s.J, 7, true))
                .at(140, fixed(s.iJ, 7, true))
                .at(155, fixed(s.dl, 3, false));
            lines += mid.lines();
        }
        ColumnLine row;
        row.put(printedNumber(s.k))
            .at(10, f3(s.h))
            .at(20, f3Plain(s.A))
            .at(30, f3Plain(s.v))
            .at(40, f3(s.E))
            .at(70, f3Plain(s.chi))
            .at(80, f3Plain(s.R))
            .at(90, f3(s.C))
            .at(165, f3Plain(s.sum));
        lines += row.lines();
    }
    if (res.ok()) {
        lines << hyphens(160);
        lines << ProfileClosingLine(res.L, res.levelAtL, true);
    }
}

void exponentTable(QStringList& lines, const ProfileResult& res)
{
    const bool horizontal = res.bed == ProfileBed::Horizontal;
    lines << QStringLiteral("水力指数x=") + f3(res.x);
    lines << QStringLiteral("水力指数y=") + f3(res.y);
    if (res.fromControl)
        lines << QStringLiteral("注：η≥1或u≥1时，f(η)、g(u)自控制断面起算");
    lines << QString();
    lines << hyphens(20) + QStringLiteral("水力指数法推算水面线表") + hyphens(20);
    ColumnLine head;
    if (horizontal) {
        head.put(QStringLiteral("断面")).at(8, QStringLiteral("h(m)")).at(18, QStringLiteral("ξ"))
            .at(28, QStringLiteral("Δl(m)")).at(36, QStringLiteral("ΣΔl(m)"));
    } else {
        const QString z = res.bed == ProfileBed::Adverse ? QStringLiteral("ζ") : QStringLiteral("η");
        head.put(QStringLiteral("断面")).at(8, QStringLiteral("h(m)")).at(18, z)
            .at(28, z + QStringLiteral("'")).at(40, QStringLiteral("f(%1)").arg(z))
            .at(60, QStringLiteral("f(%1')").arg(z)).at(70, QStringLiteral("Δl(m)"))
            .at(80, QStringLiteral("ΣΔl(m)"));
    }
    lines += head.lines();
    lines << hyphens(92);
    for (const ExponentSectionRow& s : res.exponentRows) {
        if (s.k >= 1)
            lines << QStringLiteral("----");
        ColumnLine row;
        row.put(printedNumber(s.k)).at(10, f3(s.h));
        if (horizontal) {
            row.at(20, fixed(s.xi, 5, false));
            if (s.k >= 1)
                row.at(30, fixed(s.dl, 3, false)).at(40, fixed(s.sum, 3, false));
            else
                row.at(30, fixed(s.sum, 3, false));
        } else {
            row.at(20, fixed(s.eta, 5, false))
                .at(30, fixed(s.u, 5, false))
                .at(40, fixed(s.f, 5, true))
                .at(50, fixed(s.g, 5, true));
            if (s.k >= 1)
                row.at(60, fixed(s.dl, 3, false)).at(72, fixed(s.sum, 3, false));
            else
                row.at(60, fixed(s.sum, 3, false));
        }
        lines += row.lines();
    }
    if (res.ok()) {
        lines << hyphens(res.atLimit ? 160 : 92);
        lines << ProfileClosingLine(res.L, res.levelAtL, !res.atLimit);
    }
}

}  // namespace

QString depthStatusText(DepthStatus status)
{
    switch (status) {
    case DepthStatus::Ok:
        return {};
    case DepthStatus::NonPositiveSlope:
        return QStringLiteral("底坡i必须大于0：平坡或逆坡渠道中不存在均匀流，无法求正常水深。");
    case DepthStatus::NoRoot:
        return QStringLiteral("在计算水深范围内（0～60 m，圆形断面为0～2倍直径）找不到解，"
                              "给定流量可能超出断面的过流能力，请检查参数。");
    case DepthStatus::NotConverged:
        return QStringLiteral("迭代2001次仍未达到允许误差，未能求得水深，请检查参数。");
    case DepthStatus::BadInput:
        return QStringLiteral("断面尺寸、流量、糙率或动能修正系数的取值无法计算，请检查参数。");
    case DepthStatus::TooSmall:
        return QStringLiteral("所求水深小于0.0005 m（按三位小数显示为0.000），给定参数下得不到可用的水深，"
                              "请检查流量、底坡、糙率或动能修正系数。");
    }
    return {};
}

QString uniformMessage(const UniformResult& res)
{
    if (res.failure == UniformFailure::NoVelocitySolution)
        return QStringLiteral("您好，您给定的参数中可能是v或n太大，\n或者Q或i太小，请重新选定参数！谢谢使用！");
    return uniformFailureLine(res);
}

QString profileRefusalText(ProfileRefusal why)
{
    switch (why) {
    case ProfileRefusal::None:
        return {};
    case ProfileRefusal::ChooseControlEnd:
        return QStringLiteral("请重新选择控制端！");
    case ProfileRefusal::ChooseControlEndOrDepth:
        return QStringLiteral("请重新选择控制端或重新输入起始水深！");
    case ProfileRefusal::LengthNotPositive:
        return QStringLiteral("流程长L必须大于0！");
    case ProfileRefusal::DischargeNotPositive:
        return QStringLiteral("流量Q必须大于0！");
    case ProfileRefusal::RoughnessNotPositive:
        return QStringLiteral("糙率n必须大于0！");
    case ProfileRefusal::DepthNotPositive:
        return QStringLiteral("起始水深h必须大于0！");
    case ProfileRefusal::SlopeNotANumber:
        return QStringLiteral("底坡i不是有效数值！");
    case ProfileRefusal::ContractedNotSupercritical:
        return QStringLiteral("控制端为“上游端收缩断面处”时，起始水深h应小于临界水深hk："
                              "闸、坝下游收缩断面处的水流为急流。请重新输入起始水深或重新选择控制端！");
    case ProfileRefusal::StartPastLimit:
        return QStringLiteral("起始水深h已越过水面曲线的终止水深，不能计算任何断面。请重新选择控制端或重新输入起始水深！");
    }
    return {};
}

namespace {

// A refusal of the start depth with the depths it compares: the start depth,
// and hk or the depth the profile would end at.
QString startDepthRefusal(const ProfileResult& res)
{
    const QString h = QStringLiteral("起始水深h=") + f3(res.startDepth) + QStringLiteral("(m)");
    if (res.refusal == ProfileRefusal::ContractedNotSupercritical)
        return QStringLiteral("控制端为“上游端收缩断面处”，%1不小于临界水深hk=%2(m)：闸、坝下游收缩断面处的水流为急流，"
                              "起始水深应小于hk。请重新输入起始水深或重新选择控制端！")
            .arg(h, f3(res.boundDepth));
    // The profile's name without its opening words and any note after it.
    const QString name = profileTypeText(res.type).mid(5).section(QStringLiteral("，"), 0, 0);
    const bool endsAtH0 = res.type == ProfileType::A1 || res.type == ProfileType::B1
        || res.type == ProfileType::B1FromHk || res.type == ProfileType::B2 || res.type == ProfileType::C2;
    return QStringLiteral("%1已%2%3的终止水深%4=%5(m)，不能计算任何断面。请重新选择控制端或重新输入起始水深！")
        .arg(h, res.startDepth > res.boundDepth ? QStringLiteral("高于") : QStringLiteral("低于"), name,
             endsAtH0 ? QStringLiteral("ho") : QStringLiteral("hk"), f3(res.boundDepth));
}

} // namespace

QString profileTypeText(ProfileType type)
{
    switch (type) {
    case ProfileType::A1: return QStringLiteral("水面曲线为aⅠ型壅水曲线");
    case ProfileType::B1: return QStringLiteral("水面曲线为bⅠ型降水曲线");
    case ProfileType::B1FromHk:
        return QStringLiteral("水面曲线为bⅠ型降水曲线，因为下游水深hs≤hk，取计算水深hp=hk");
    case ProfileType::C1: return QStringLiteral("水面曲线为cⅠ型壅水曲线");
    case ProfileType::B2: return QStringLiteral("水面曲线为bⅡ型降水曲线");
    case ProfileType::A2: return QStringLiteral("水面曲线为aⅡ型壅水曲线");
    case ProfileType::C2: return QStringLiteral("水面曲线为cⅡ型壅水曲线");
    case ProfileType::C3: return QStringLiteral("水面曲线为cⅢ型壅水曲线");
    case ProfileType::A3: return QStringLiteral("水面曲线为aⅢ型壅水曲线");
    case ProfileType::B0: return QStringLiteral("水面曲线为bo型降水曲线，计算水深同hk");
    case ProfileType::C0: return QStringLiteral("水面曲线为co型壅水曲线");
    case ProfileType::BAdverse: return QStringLiteral("水面曲线为b'型降水曲线");
    case ProfileType::CAdverse: return QStringLiteral("水面曲线为c'型壅水曲线");
    }
    return {};
}

QStringList profileLines(const ProfileResult& res)
{
    QStringList lines;
    if (res.status == ProfileStatus::Refused) {
        // A refused control end writes nothing; a refused input names itself.
        if (res.refusal != ProfileRefusal::ChooseControlEnd
            && res.refusal != ProfileRefusal::ChooseControlEndOrDepth)
            lines << profileMessage(res);
        return lines;
    }
    if (res.typed) {
        lines << profileTypeText(res.type);
        if (!res.exponentMethod)
            stepTable(lines, res);
        else if (res.hasExponents)
            exponentTable(lines, res);
    }
    if (res.status == ProfileStatus::Failed)
        lines << profileStopText(res);
    return lines;
}

QString profileMessage(const ProfileResult& res)
{
    switch (res.status) {
    case ProfileStatus::Ok:
        return {};
    case ProfileStatus::Refused:
        if (res.refusal == ProfileRefusal::ContractedNotSupercritical || res.refusal == ProfileRefusal::StartPastLimit)
            return startDepthRefusal(res);
        return profileRefusalText(res.refusal);
    case ProfileStatus::Failed:
        return profileStopText(res);
    }
    return {};
}

QString ProfileClosingLine(float lengthL, float level, bool interpolated)
{
    return (interpolated ? QStringLiteral("经插值计算，流程为") : QStringLiteral("经计算，流程为"))
           + printedNumber(lengthL) + QStringLiteral("m时的水面线高度为") + f3(level);
}

QString steepBedNote(float i, bool profile)
{
    // Up to 1:10 the sine and the tangent, and a depth normal to the bed and
    // a plumb one, agree within 0.5 %: nothing to say.
    if (!(std::fabs(i) > 0.1f))
        return {};
    const QString which = profile ? QStringLiteral("底坡|i|") : QStringLiteral("底坡i");
    const QString energy = profile ? QStringLiteral("，断面比能按h+v2/2g计（未乘cosθ）") : QString();
    return QStringLiteral("注：%1陡于1:10，公式中i取为渠底倾角θ的正弦sinθ（长度沿渠底量），"
                          "水深h垂直于渠底量%2；铅直水深为h/cosθ。")
        .arg(which, energy);
}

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
    const ParamTable& t = mqf::params(mqf::UniformMode);
    const QStringList keys = mqf::rowKeys(mqf::UniformMode, target, listIndex);
    const ParamValues values = mqf::valuesOf(grid, keys);
    // The compound section with berms keeps an unused roughness row.
    const bool ownN = listIndex == 6;
    if (target == 0) {
        rep.line(QStringLiteral("断面形式：") + h.sectionName);
        QStringList known = mqf::knownKeys(mqf::UniformMode, 0);
        if (ownN)
            known.removeAll(QStringLiteral("n"));
        for (const QString& l : knownDataLines(t, values, known))
            rep.line(l);
        sectionNumbers(rep, mqf::UniformMode, listIndex, in.section, values);
    } else {
        rep.line(t.at(QStringLiteral("section")).label + QStringLiteral("：") + grid.value(0));
        for (const QString& key : keys)
            if (!(ownN && key == QLatin1String("n")))
                rep.line(t.at(key).label + QStringLiteral("：") + values.text(key));
    }
    const bool slopeGiven = in.target != UniformTarget::BedSlope;
    if (const QString note = steepBedNote(in.i, false); slopeGiven && !note.isEmpty())
        rep.line(note);
    rep.blank();
    rep.line(QStringLiteral("二、计算结果"));
    if (target == 6) {
        velocitySolutions(rep, res);
    } else if (res.hasMain) {
        results(rep, target, res);
        if (const QString note = steepBedNote(res.i, false); !slopeGiven && !note.isEmpty())
            rep.line(note);
    }
    if (!res.ok) {
        if (res.hasMain)
            rep.blank();
        rep.line(uniformFailureLine(res));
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
    const QStringList keys = mqf::rowKeys(mqf::ProfileMode, 0, in.listIndex);
    const ParamValues values = mqf::valuesOf(grid, keys);
    for (const QString& l : knownDataLines(mqf::params(mqf::ProfileMode), values, keys.mid(2, 6)))
        rep.line(l);
    sectionNumbers(rep, mqf::ProfileMode, in.listIndex, in.section, values);
    if (const QString note = steepBedNote(in.i, true); !note.isEmpty())
        rep.line(note);
    rep.blank();
    rep.line(QStringLiteral("二、计算结果"));
}
