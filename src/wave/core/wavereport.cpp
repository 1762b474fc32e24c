#include "wave/core/wavereport.h"

#include "wave/core/waveparams.h"

namespace wave {

namespace {

QString cut3(float v) { return numfmt::cutText(v, 3); }
QString cut4(float v) { return numfmt::cutText(v, 4); }
QString num3(float v) { return numfmt::itemText(numfmt::cutValue(v, 3)); }
QString num(float v) { return numfmt::itemText(v); }

QString r0Line(const RunResult& r)
{
    return QStringLiteral("无风情况下，光滑不透水护面(KΔ=1)、H=1m时的爬高值(m)：R0=") + num3(r.runup.slopeFactor)
        + QStringLiteral("(m)");
}

void bridgeLines(ReportWriter& rep, const ReportTexts& t, const RunResult& r)
{
    rep.line(QStringLiteral("因为1.25<m<1.5，计算采用m=1.5和m=1.25的计算值按内插法确定。"));
    rep.line(r0Line(r));
    rep.line(QStringLiteral("当m=1.25时，累积频率为P=") + t.frequency + QStringLiteral("%时的波浪爬高值：Rp1.25=")
             + cut3(r.R1) + QStringLiteral("(m)"));
    rep.line(QStringLiteral("当m=1.5时，累积频率为P=") + t.frequency + QStringLiteral("%时的波浪爬高值：Rp1.5=")
             + cut3(r.R2) + QStringLiteral("(m)"));
}

void rpLine(ReportWriter& rep, const ReportTexts& t, const RunResult& r)
{
    rep.line(QStringLiteral("累积频率为P=") + t.frequency + QStringLiteral("%时的波浪爬高值：Rp=") + cut3(r.Rp)
             + QStringLiteral("(m)"));
}

void takeIn(ReportWriter& rep, const QStringList& lines)
{
    for (const QString& l : lines)
        rep.line(l);
}

void writeDike(ReportWriter& rep, const ReportTexts& t, float m, const RunResult& r)
{
    const Elements& e = r.elements;
    rep.line();
    rep.line(QStringLiteral("一、波浪要素确定"));
    takeIn(rep, t.windLines);
    rep.line(QStringLiteral("计算风速：V=") + t.boxes.value(kBoxWind) + QStringLiteral("(m / s)"));
    takeIn(rep, t.fetchLines);
    rep.line(QStringLiteral("风区长度：F=") + t.boxes.value(kBoxFetch) + QStringLiteral("(m )"));
    rep.line(QStringLiteral("水域的平均水深：d=") + t.boxes.value(kBoxDepth) + QStringLiteral("(m )"));
    rep.line(QStringLiteral("风浪达到稳定状态的最小风时：tmin=") + cut4(e.minDuration) + QStringLiteral("(s )"));
    rep.line(QStringLiteral("平均波高：H=") + cut3(e.heightMean) + QStringLiteral("(m )"));
    rep.line(QStringLiteral("平均波周期：T=") + cut4(e.period) + QStringLiteral("(s )"));
    rep.line(QStringLiteral("堤前波浪的波长：L=") + cut3(e.length) + QStringLiteral("(m)"));
    rep.line();
    rep.line(QStringLiteral("二、风壅水面高度计算"));
    rep.line(QStringLiteral("综合摩阻系数：K=") + t.boxes.value(kBoxSetupK));
    rep.line(QStringLiteral("风向与垂直于堤轴线的法线的夹角：β=") + t.boxes.value(kBoxBeta) + QStringLiteral("°"));
    rep.line(QStringLiteral("风壅水面高度：e=") + cut3(r.setup) + QStringLiteral("(m)"));
    rep.line();
    rep.line(QStringLiteral("三、波浪爬高计算"));
    takeIn(rep, t.slopeLines);
    rep.line(QStringLiteral("斜坡坡率：m=") + t.boxes.value(kBoxSlope));
    rep.line(QStringLiteral("斜坡的糙率及渗透性系数：KΔ=") + t.boxes.value(kBoxKDelta));
    rep.line(QStringLiteral("无维量：V/√(gd)=") + num3(r.runup.windDepthNumber));
    rep.line(QStringLiteral("经验系数：Kv=") + cut3(r.runup.Kw));
    rep.line(QStringLiteral("爬高累积频率：P=") + t.frequency + QStringLiteral("%"));
    rep.line(QStringLiteral("平均波高与水域的平均水深之比：H/d=") + num3(r.runup.heightDepthRatio));
    rep.line(QStringLiteral("爬高累积频率换算系数：Kp=") + num(r.runup.freqRatio));
    if (t.obliquity) {
        rep.line(QStringLiteral("来波波向线与堤轴线的法线的夹角：β'=") + t.boxes.value(kBoxObliquity)
                 + QStringLiteral("°"));
        rep.line(QStringLiteral("经验系数：Kβ=") + num3(r.runup.Kbeta));
    }
    if (m <= kGentleSlopeEnd)
        rep.line(r0Line(r));
    if (r.bridged)
        bridgeLines(rep, t, r);
    rpLine(rep, t, r);
    if (t.convert) {
        rep.line();
        rep.line(QStringLiteral("四、不同累积频率波高换算"));
        rep.line(QStringLiteral("爬高累积频率：P=") + t.conversion + QStringLiteral("%"));
        if (r.conversionRatio) {
            rep.line(QStringLiteral("累积频率波高与平均波高之比：Hp/H=") + num3(*r.conversionRatio));
            rep.line(QStringLiteral("P=") + t.conversion + QStringLiteral("%时的累积频率波高：Hp=")
                     + cut3(r.freqWaveHeight) + QStringLiteral("(m)"));
        } else {
            rep.line(conversionBeyondTableLine());
        }
    }
}

void writeDam(ReportWriter& rep, const ReportTexts& t, float m, const RunResult& r)
{
    const Elements& e = r.elements;
    rep.line(QStringLiteral("工程等级：") + t.gradeText);
    rep.line();
    rep.line(QStringLiteral("一、波浪要素确定"));
    rep.line(t.methodNote);
    takeIn(rep, t.windLines);
    rep.line(QStringLiteral("计算风速：W=") + t.boxes.value(kBoxWind) + QStringLiteral("(m / s)"));
    takeIn(rep, t.fetchLines);
    rep.line(QStringLiteral("风区长度：D=") + t.boxes.value(kBoxFetch) + QStringLiteral("(m )"));
    rep.line(QStringLiteral("水域的平均水深：Hm=") + t.boxes.value(kBoxDepth) + QStringLiteral("(m )"));
    rep.line(QStringLiteral("平均波高：hm=") + cut3(e.heightMean) + QStringLiteral("(m )"));
    rep.line(QStringLiteral("平均波周期：Tm=") + cut4(e.period) + QStringLiteral("(s )"));
    rep.line(QStringLiteral("坝迎水面前水深：H=") + numfmt::generalText(r.damDepth) + QStringLiteral("(m)"));
    const QString height = numfmt::cutText(e.formulaHeight, 3);
    if (t.formula != Formula::Putian && e.heightClass == HeightClass::PutianUsed)
        rep.line(QStringLiteral("因为不符合本公式适用范围条件，计算采用莆田试验站公式进行"));
    if (t.formula == Formula::Hedi && e.heightClass != HeightClass::PutianUsed && e.hasFormulaHeight)
        rep.line(QStringLiteral("波高：h2%=") + height + QStringLiteral("(m )"));
    if (t.formula == Formula::Guanting && e.heightClass == HeightClass::FivePercent && e.hasFormulaHeight)
        rep.line(QStringLiteral("波高：h5%=") + height + QStringLiteral("(m )"));
    if (t.formula == Formula::Guanting && e.heightClass == HeightClass::TenPercent && e.hasFormulaHeight)
        rep.line(QStringLiteral("波高：h10%=") + height + QStringLiteral("(m )"));
    rep.line(QStringLiteral("平均波长：Lm=") + cut3(e.length) + QStringLiteral("(m)"));
    rep.line(QStringLiteral("平均波高与水域的平均水深之比：hm/Hm=") + num3(r.hdRatio));
    rep.line(QStringLiteral("累积频率为14%时的波高与平均波高之比：hp/hm=") + num3(r.ratio14.value_or(0)));
    rep.line(QStringLiteral("有效波高(取累积频率为14%的波高h14%)：hs=") + cut3(r.hs) + QStringLiteral("(m)"));
    rep.line();
    rep.line(QStringLiteral("二、风壅水面高度计算"));
    rep.line(QStringLiteral("综合摩阻系数：K=") + t.boxes.value(kBoxSetupK));
    rep.line(QStringLiteral("计算风向与坝轴线法线的夹角：β=") + t.boxes.value(kBoxBeta) + QStringLiteral("°"));
    rep.line(QStringLiteral("风壅水面高度：e=") + cut3(r.setup) + QStringLiteral("(m)"));
    rep.line();
    rep.line(QStringLiteral("三、波浪爬高计算"));
    takeIn(rep, t.slopeLines);
    rep.line(QStringLiteral("斜坡坡率：m=") + t.boxes.value(kBoxSlope));
    rep.line(QStringLiteral("斜坡的糙率及渗透性系数：KΔ=") + t.boxes.value(kBoxKDelta));
    rep.line(QStringLiteral("无维量：W/√(gH)=") + num3(r.runup.windDepthNumber));
    rep.line(QStringLiteral("经验系数：Kw=") + cut3(r.runup.Kw));
    rep.line(QStringLiteral("爬高累积频率：P=") + t.frequency + QStringLiteral("%"));
    rep.line(QStringLiteral("平均波高与坝迎水面前水深之比：hm/H=") + num3(r.runup.heightDepthRatio));
    rep.line(QStringLiteral("不同累积频率下的爬高与平均爬高比值：Rp/Rm=") + num(r.runup.freqRatio));
    if (t.obliquity) {
        rep.line(QStringLiteral("来波波向线与坝轴线法线的夹角：β'=") + t.boxes.value(kBoxObliquity)
                 + QStringLiteral("°"));
        rep.line(QStringLiteral("经验系数：Kβ=") + num3(r.runup.Kbeta));
    }
    if (m <= kGentleSlopeEnd)
        rep.line(r0Line(r));
    if (!r.bridged)
        rep.line(QStringLiteral("平均波浪爬高值：Rm=") + cut3(r.Rp / r.runup.freqRatio) + QStringLiteral("(m)"));
    else
        bridgeLines(rep, t, r);
    rpLine(rep, t, r);
}

} // namespace

QString subReportSuffix(SubReport s)
{
    switch (s) {
    case SubReport::Wind:
        return QStringLiteral("_V.txt");
    case SubReport::Wind10:
        return QStringLiteral("_W.txt");
    case SubReport::Fetch:
        return QStringLiteral("_Fe.txt");
    case SubReport::Slope:
        return QStringLiteral("_me.txt");
    }
    return QString();
}

QList<SubReport> subReportsOf(Code code)
{
    return {code == Code::Dike ? SubReport::Wind : SubReport::Wind10, SubReport::Fetch, SubReport::Slope};
}

QString conversionBeyondTableLine()
{
    return QStringLiteral("平均波高与水域的平均水深之比H/d超出了波高换算表的范围（0.5），不能进行不同累积频率波高换算");
}

QHash<int, QString> usedValueTexts(const RunInput& u)
{
    auto text = [](float v) {
        QString t = numfmt::generalText(v);
        const qsizetype e = t.indexOf(QLatin1Char('E'));
        if (e >= 0) {
            qsizetype digits = e + 2;  // after "E+" or "E-"
            while (digits < t.size() - 1 && t[digits] == QLatin1Char('0'))
                t.remove(digits, 1);
        }
        return t;
    };
    return {{kBoxWind, text(u.W)},       {kBoxFetch, text(u.F)}, {kBoxDepth, text(u.d)},
            {kBoxSetupK, text(u.K)},     {kBoxBeta, text(u.betaDeg)}, {kBoxSlope, text(u.m)},
            {kBoxKDelta, text(u.KDelta)}, {kBoxObliquity, text(u.obliquity)}, {kBoxDamDepth, text(u.H)}};
}

void writeWaveReport(ReportWriter& rep, const ReportTexts& t, float m, const RunResult& r)
{
    rep.line(QStringLiteral("本工程采用Surgemont V2.10 波浪爬高计算软件进行计算"));
    rep.line(QStringLiteral("计算日期：") + numfmt::shortDate(t.started.date()) + QStringLiteral("  ")
             + numfmt::longTime(t.started.time()));
    rep.line(QStringLiteral("工程名称：") + t.projectName);
    rep.line(QStringLiteral("设计规范采用：") + t.codeText);
    rep.line(QStringLiteral("计算方法：") + t.methodText);
    if (t.code == Code::Dike)
        writeDike(rep, t, m, r);
    else
        writeDam(rep, t, m, r);
}

} // namespace wave
