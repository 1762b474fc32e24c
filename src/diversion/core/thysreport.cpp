#include "diversion/core/thysreport.h"

#include "platform/core/report.h"

namespace thys {

namespace {

QString spaces(int n) { return QString(n, QLatin1Char(' ')); }

QString periodName(const Texts& t, int row)
{
    return QStringLiteral("第%1行（时段t=%2h）").arg(row).arg(t.hydro.value(row - 1).value(0));
}

}  // namespace

QString stopText(const Texts& t, const ThysResult& res)
{
    const QString v = numfmt::f3Plain(res.stopValue);
    const QString top = numfmt::f3Plain(res.stopLimit);
    switch (res.stop) {
    case ThysStop::None:
        return QString();
    case ThysStop::StartAbove:
        return QStringLiteral("计算中止于%1：起调水位 %2 m 高于泄流与库容曲线的最高水位 %3 m，"
                              "查不到起调时的泄流量。")
            .arg(periodName(t, res.stopRow), v, top);
    case ThysStop::IndicationAbove:
        return QStringLiteral("计算中止于%1：时段末的 V/Δt+Q/2 = %2 m3/s 大于泄流与库容曲线最高点的 "
                              "%3 m3/s，水库水位已超出曲线范围。")
            .arg(periodName(t, res.stopRow), v, top);
    case ThysStop::LevelAbove:
        return QStringLiteral("计算中止于%1：水位 %2 m 高于泄流与库容曲线的最高水位 %3 m。")
            .arg(periodName(t, res.stopRow), v, top);
    case ThysStop::LevelBelow:
        if (res.stopRow == 1)
            return QStringLiteral("计算中止于%1：起调水位 %2 m 低于泄流与库容曲线的最低水位 %3 m，"
                                  "查不到起调时的泄流量。")
                .arg(periodName(t, res.stopRow), v, top);
        return QStringLiteral("计算中止于%1：水位 %2 m 低于泄流与库容曲线的最低水位 %3 m。")
            .arg(periodName(t, res.stopRow), v, top);
    case ThysStop::IndicationBelow:
        return QStringLiteral("计算中止于%1：时段末的 V/Δt+Q/2 = %2 m3/s 小于泄流与库容曲线最低点的 "
                              "%3 m3/s，水库水位已低于曲线范围。")
            .arg(periodName(t, res.stopRow), v, top);
    case ThysStop::BadSegment:
        return QStringLiteral("计算中止于%1：泄流与库容曲线中相邻两点的横坐标相同，无法插值。")
            .arg(periodName(t, res.stopRow));
    }
    return QString();
}

void writeReport(ReportWriter& rep, const QString& projectName, const QDateTime& when,
                 const Texts& t, const ThysResult& res)
{
    rep.headerTypeFirst(projectName, caption(), when);
    rep.line(QStringLiteral("参考资料：（1）《水利水电工程施工组织设计手册》(1 施工规划)，中国水利水电出版社，1996.8"));
    rep.blank();
    rep.line(QStringLiteral("一、已知参数"));
    for (int b : {BoxZ0, BoxPeriod, BoxNT})
        rep.line(boxLabel(b) + QStringLiteral("：") + t.boxes[b]);
    rep.blank();
    rep.line(QStringLiteral("------------泄流曲线与库容曲线-------------"));
    rep.line(QStringLiteral("NO.  上游水位(m)  泄流量(m3/s)  库容量V(万m3)"));
    for (const QStringList& row : t.curve)
        rep.line(row.value(0) + spaces(5) + row.value(1) + spaces(12) + row.value(2) + spaces(10)
                 + row.value(3));
    rep.line(QString(43, QLatin1Char('-')));
    rep.blank();
    rep.line(QStringLiteral("-----设计洪水过程线-----"));
    rep.line(QStringLiteral("时段t(h) 入库流量I(m3/s)"));
    for (const QStringList& row : t.hydro)
        rep.line(row.value(0) + spaces(15) + row.value(1));
    rep.line(QString(24, QLatin1Char('-')));
    rep.blank();
    rep.line(QStringLiteral("二、计算结果"));
    const QString stars(53, QLatin1Char('*'));
    rep.line(stars);
    rep.line(QStringLiteral("时段t(h) 入库流量I(m3/s) 上游水位(m)   泄流量Q(m3/s）"));
    for (int r = 0; r < static_cast<int>(res.rows.size()); ++r) {
        const QStringList row = t.hydro.value(r);
        rep.line(row.value(0) + spaces(15) + row.value(1) + spaces(8)
                 + numfmt::f3Plain(res.rows[r].Z) + spaces(6) + numfmt::f3Plain(res.rows[r].Q));
    }
    if (!res.ok()) {
        rep.line(stopText(t, res));
        return;
    }
    rep.line(stars);
    rep.line(QStringLiteral("最大下泄流量：") + spaces(10) + numfmt::f3Plain(res.Qmax)
             + QStringLiteral(" m3/s"));
    rep.line(QStringLiteral("水库最高水位：") + spaces(10) + numfmt::f3Plain(res.Zmax)
             + QStringLiteral(" m"));
}

}  // namespace thys
