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

QString headLostText(const Result& res)
{
    if (res.headLostCase < 0 || res.headLostCase >= int(res.cases.size()))
        return QString();
    const CaseResult& c = res.cases[size_t(res.headLostCase)];
    const double t = double(c.headLostStep) * res.dt;
    return QStringLiteral("%1在t=%2s时，水轮机水头（水库水位+调压室水位-导水叶安装高程Zd）与起始水头之比"
                          "无法计算或小于0，导水叶关闭规律无法给出水轮机流量，计算到此停止，请检查Zo、Z和Zd！")
        .arg(caseName(c.which), fn2(t));
}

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

void writeCaseBlock(ReportWriter& rep, const Input& in, const Result& res, const CaseResult& c)
{
    const bool differential = in.type == ChamberType::Differential;
    const int M = in.common.M;
    rep.line();
    rep.line(rule90());
    rep.line(QStringLiteral("计算工况：") + caseName(c.which));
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
