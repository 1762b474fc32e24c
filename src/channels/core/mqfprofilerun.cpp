#include "channels/core/mqfprofilerun.h"

#include "channels/core/mqflayout.h"
#include "channels/core/profile.h"
#include "channels/core/section.h"

ProfileRun computeProfileRun(const MqfReportHead& head, int method, int controlEndIndex,
                             const QString& controlEndText, const QString& inletText,
                             const MqfGrid& grid, const ProfileInput& in)
{
    ProfileRun run;
    const int controlEnd = mqf::controlEndCode(controlEndIndex);
    ChannelFlow flow;
    flow.section = sectionDims(in.section);
    flow.Q = in.Q;
    flow.n = in.n;
    flow.i = in.i;
    flow.alpha = in.alpha;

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
        const DepthResult normal = normalDepth(flow);
        h0 = normal.h;
        st = normal.status;
        // Shape 7: the composite roughness of the normal depth from here on.
        flow.n = normal.n;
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
    const DepthResult critical = criticalDepth(flow);
    const float hk = critical.h;
    st = critical.status;
    if (st == DepthStatus::Ok && hk < kSmallestShownDepth)
        st = DepthStatus::TooSmall;
    if (st != DepthStatus::Ok)
        return stop(QStringLiteral("未能求得临界水深：") + depthStatusText(st));
    rep.line(QStringLiteral("临界水深hk=") + numfmt::f3(hk) + QStringLiteral("(m)"));
    const CriticalSlopeResult slope = criticalSlope(flow);
    const float ik = slope.ik;
    st = slope.status;
    if (st != DepthStatus::Ok)
        return stop(QStringLiteral("未能求得临界坡：") + depthStatusText(st));
    rep.line(QStringLiteral("临界坡ik=") + numfmt::f5(ik));

    ProfileData data;
    data.section = flow.section;
    data.alpha = in.alpha;
    data.Q = in.Q;
    data.h = in.h;
    data.L = in.L;
    data.i = in.i;
    data.n = in.n;
    data.controlEnd = controlEnd;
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
    chart.fromDownstream = controlEnd == 2;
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
