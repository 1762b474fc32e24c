#include "channels/mqfprofilerun.h"

#include "channels/mqflayout.h"
#include "channels/profile.h"
#include "channels/section.h"
#include "platform/core/mdlcal.h"

ProfileRun computeProfileRun(const MqfReportHead& head, int method, int controlEndIndex,
                             const QString& controlEndText, const QString& inletText,
                             const MqfGrid& grid, const ProfileInput& in)
{
    ProfileRun run;
    mdlCAL& c = cal();
    applySectionToState(in.section);
    c.DischargeQ = in.Q;
    c.FlowDepth = in.h;
    c.LengthL = in.L;
    c.BedSlope = in.i;
    c.Roughness = in.n;
    c.EnergyCoefAlpha = in.alpha;
    c.ControlEnd = static_cast<int16_t>(mqf::controlEndCode(controlEndIndex));

    ReportWriter& rep = run.report;
    writeProfileReportHead(rep, head, method, controlEndText, inletText, grid, in);

    // The characteristic depths; a depth that cannot be found stops here.
    auto stop = [&](const QString& why) {
        run.outcome = ProfileRun::Outcome::Stopped;
        run.message = why;
        return run;
    };
    DepthStatus st = DepthStatus::Ok;
    float h0 = 0;
    if (in.i > 0) {
        h0 = CalcNormalDepth(&st);
        if (st == DepthStatus::Ok && h0 < kSmallestShownDepth)
            st = DepthStatus::TooSmall;
        if (st != DepthStatus::Ok)
            return stop(QStringLiteral("未能求得正常水深：") + depthStatusText(st));
        rep.line(QStringLiteral("正常水深ho=") + numfmt::f3(h0) + QStringLiteral("(m)"));
    } else {
        // The normal-depth search has no root here; its first trial depth
        // is no result to print or to scale the chart by.
        rep.line(QStringLiteral("正常水深ho：底坡i≤0，平坡或逆坡渠道中不存在均匀流"));
    }
    const float hk = CalcCriticalDepth(&st);
    if (st == DepthStatus::Ok && hk < kSmallestShownDepth)
        st = DepthStatus::TooSmall;
    if (st != DepthStatus::Ok)
        return stop(QStringLiteral("未能求得临界水深：") + depthStatusText(st));
    rep.line(QStringLiteral("临界水深hk=") + numfmt::f3(hk) + QStringLiteral("(m)"));
    const float ik = CalcCriticalSlope(&st);
    if (st != DepthStatus::Ok)
        return stop(QStringLiteral("未能求得临界坡：") + depthStatusText(st));
    rep.line(QStringLiteral("临界坡ik=") + numfmt::f5(ik));

    ProfileData data;
    data.Q = in.Q;
    data.h = in.h;
    data.L = in.L;
    data.i = in.i;
    data.n = in.n;
    data.controlEnd = c.ControlEnd;
    const ProfileResult res = method == 0 ? ProfileByStepMethod(data) : ProfileByExponentMethod(data);
    if (res.status == ProfileStatus::Refused)
        return stop(profileMessage(res));
    for (const QString& l : profileLines(res))
        rep.line(l);
    rep.blank();
    rep.line(QStringLiteral("三、图形结果"));

    run.rows = res.rows;
    ProfileChartData& chart = run.chart;
    chart.L = in.L;
    chart.i = in.i;
    chart.h0 = h0;
    chart.hk = hk;
    chart.startDepth = in.h;
    chart.levelAtL = res.ok() ? res.levelAtL : 0.0f;
    chart.fromDownstream = c.ControlEnd == 2;
    chart.rows = res.rows;

    run.outcome = res.ok() ? ProfileRun::Outcome::Ok : ProfileRun::Outcome::Failed;
    run.message = profileMessage(res);
    return run;
}

QString profileDocumentText(const ReportWriter& report)
{
    QString text = report.windowText();
    for (int k = 0; k < 6; ++k)
        text += QLatin1Char('\n') + QString(58, QLatin1Char(' '));
    return text;
}
