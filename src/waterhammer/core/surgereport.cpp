#include "waterhammer/core/surgereport.h"

#include "platform/core/report.h"

namespace surge {

namespace {

QString rule90()
{
    return QStringLiteral("-*-").repeated(30);
}

QString caseName(LoadCase k)
{
    switch (k) {
    case LoadCase::GivenSeries: return QStringLiteral("给定的任意使用工况");
    case LoadCase::Rejection: return QStringLiteral("突然丢弃满负荷工况");
    case LoadCase::Acceptance: break;
    }
    return QStringLiteral("突然开启满负荷工况");
}

QString extremeLine(const char* name, const Extreme& e, bool spaced)
{
    return QString::fromUtf8(name) + QString::number(e.step) + (spaced ? QStringLiteral(")= ") : QStringLiteral(")="))
           + fn2(e.value);
}

} // namespace

QString fn2(double v)
{
    return numfmt::fixed(v, 2, false);
}

QString fn4(double v)
{
    return numfmt::fixed(v, 4, false);
}

void writeReportHead(ReportWriter& rep, const QString& projectName, const QString& caption,
                     const QDateTime& when, const QStringList& labels, const QStringList& cells)
{
    rep.header(projectName, caption, when);
    rep.line(QStringLiteral("参考资料：(1)《调压井水力计算理论与方法》"));
    rep.line(QString(10, QLatin1Char(' ')) + QStringLiteral("(2)《水利水电工程设计计算程序集》"));
    rep.line();
    rep.line(QStringLiteral("一、已知参数"));
    for (int i = 0; i < labels.size(); ++i)
        rep.line(labels[i] + QStringLiteral(":  ") + cells.value(i));
    rep.line();
    rep.line(QStringLiteral("二、计算结果"));
}

QString notComputedText(const Input& in, const CaseResult& c)
{
    const Common& m = in.common;
    const bool rejection = c.which == LoadCase::Rejection;
    const QString level = rejection ? QStringLiteral("水库最高水位Zo") : QStringLiteral("水库最低水位Z");
    const double loss = c.zc.empty() ? 0.0 : -c.zc[0];
    QString where = QStringLiteral("%1（%2m）").arg(level, fn2(c.reservoirLevel));
    if (loss > 0)
        where += QStringLiteral("减去引水隧洞水头损失（%1m）后为%2m，").arg(fn2(loss), fn2(c.reservoirLevel - loss));
    return QStringLiteral("%1不高于水轮机导水叶安装高程Zd（%2m），水轮机起始水头不为正，本工况不计算，请检查%3和Zd！")
        .arg(where, fn2(m.Zd), rejection ? QStringLiteral("Zo") : QStringLiteral("Z"));
}

QString headHeldText(const Result& res, const CaseResult& c)
{
    if (c.headHeldStep < 0)
        return QString();
    const QString level = c.which == LoadCase::Rejection ? QStringLiteral("Zo") : QStringLiteral("Z");
    return QStringLiteral("注：自t=%1s（第%2时段）起，水轮机水头（%3+调压室水位-Zd）不为正，"
                          "水轮机导水叶全开流量保持前一时段的值。")
        .arg(fn2(double(c.headHeldStep) * res.dt))
        .arg(c.headHeldStep)
        .arg(level);
}

QString notComputedNotice(const Input& in, const Result& res)
{
    QStringList why;
    for (const CaseResult& c : res.cases)
        if (!c.computed)
            why << caseName(c.which) + QStringLiteral("：") + notComputedText(in, c);
    return why.join(QLatin1Char('\n'));
}

void writeCaseBlock(ReportWriter& rep, const Input& in, const Result& res, const CaseResult& c)
{
    const bool differential = in.type == ChamberType::Differential;
    const int M = in.common.M;
    rep.line();
    rep.line(rule90());
    rep.line(QStringLiteral("计算工况：") + caseName(c.which));
    if (!c.computed) {
        rep.line(notComputedText(in, c));
        rep.line(rule90());
        return;
    }
    const QString held = headHeldText(res, c);
    if (!held.isEmpty())
        rep.line(held);
    rep.line(extremeLine("引水隧洞最大流量QE(", c.Qmax, true));
    rep.line(extremeLine("引水隧洞最小流量QE(", c.Qmin, false));
    rep.line(extremeLine("升管最高水位Zc(", c.zcMax, true));
    rep.line(extremeLine("升管最低水位Zc(", c.zcMin, false));
    if (differential) {
        rep.line(extremeLine("外室最高水位Zp(", c.zpMax, true));
        rep.line(extremeLine("外室最低水位Zp(", c.zpMin, false));
    }
    if (c.which == LoadCase::Rejection)
        rep.line(QStringLiteral("调压井最高水位Zman=") + fn2(in.common.Zo + double(c.zcMax.value)));
    else
        rep.line(QStringLiteral("调压井最低水位Zmin=") + fn2(c.reservoirLevel + double(c.zcMin.value)));
    rep.line(ColumnLine().at(4, QStringLiteral(" T=") + fn2(double(res.T))));
    rep.line(ColumnLine().at(4, QStringLiteral("dt=") + fn4(res.dt)));
    rep.line();
    if (differential) {
        rep.line(QStringLiteral("时段(s)     升管水位    外室水位   隧洞流量   阻抗孔流量     溢流量"));
        rep.line(QString(67, QLatin1Char('-')));
    } else {
        rep.line(QStringLiteral("时段(s)    水位   隧洞流量  隧洞流速"));
        rep.line(QString(36, QLatin1Char('-')));
    }
    const QString six(6, QLatin1Char(' '));
    const QString five(5, QLatin1Char(' '));
    for (int i = 0; i <= M; i += 5) {
        const size_t s = size_t(i);
        if (differential)
            rep.line(QString::number(i) + six + fn2(c.zc[s]) + six + fn2(c.zp[s]) + six + fn2(c.Q[s]) + six
                     + fn2(c.Qp[s]) + six + fn2(double(c.Qov[s])));
        else
            rep.line(QString::number(i) + five + fn2(c.zc[s]) + five + fn2(c.Q[s]) + five
                     + fn2(c.Q[s] / in.common.F));
    }
    rep.line(rule90());
}

void writeReport(ReportWriter& rep, const QString& projectName, const QString& caption, const QDateTime& when,
                 const QStringList& labels, const QStringList& cells, const Input& in, const Result& res)
{
    writeReportHead(rep, projectName, caption, when, labels, cells);
    for (const CaseResult& c : res.cases)
        writeCaseBlock(rep, in, res, c);
}

} // namespace surge
