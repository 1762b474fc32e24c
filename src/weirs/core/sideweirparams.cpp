#include "weirs/core/sideweirparams.h"

#include "platform/core/inputcheck.h"
#include "platform/core/paramtable.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"
#include "platform/core/reporthead.h"

#include <array>

#include <cmath>

using namespace numfmt;

namespace cy {

QString caption() { return QStringLiteral("侧堰"); }
QString projectExtension() { return QStringLiteral(".cy"); }

QStringList typeItems()
{
    return {QStringLiteral("已知堰宽b，求泄流量Q"), QStringLiteral("已知泄流量Q，求堰宽b")};
}

QString givenLabel(int type)
{
    return type == 0 ? QStringLiteral("侧堰堰宽b(m)") : QStringLiteral("侧堰泄流量Q(m3/s)");
}

QString givenDefault(int type) { return type == 0 ? QStringLiteral("35") : QStringLiteral("500"); }

QStringList paramLabels(int type)
{
    return {QStringLiteral("计算类型选择"), QStringLiteral("侧堰首端河渠流量Q1(m3/s)"), givenLabel(type),
            QStringLiteral("侧堰堰高P(m)"), QStringLiteral("河渠宽度B(m)"), QStringLiteral("正堰流量系数m"),
            QStringLiteral("分水角α(°)")};
}

QStringList paramDefaults(int type)
{
    return {typeItems().value(type), QStringLiteral("2500"), givenDefault(type), QStringLiteral("7"),
            QStringLiteral("50"), QStringLiteral("0.316"), QStringLiteral("90")};
}

QString rowKey(int row)
{
    static const char* const keys[] = {"", "Q1", "given", "P", "B", "m", "alpha"};
    return row >= 1 && row <= 6 ? QString::fromLatin1(keys[row]) : QString();
}

const ParamTable& params(int type)
{
    static const std::array<ParamTable, 2> tables = [] {
        std::array<ParamTable, 2> all;
        for (int k = 0; k < 2; ++k) {
            const QStringList labels = paramLabels(k), defaults = paramDefaults(k);
            const ParamRange ranges[] = {ParamRange::any(),
                                         ParamRange::positive(1e5),
                                         ParamRange::positive(k == 0 ? 1e4 : 1e5),
                                         ParamRange::nonNegative(300.0),
                                         ParamRange::positive(1e4),
                                         ParamRange::closed(0.1, 1.0),
                                         ParamRange::openClosed(0.0, 90.0)};
            for (int row = 1; row <= 6; ++row)
                all[size_t(k)].number(rowKey(row), labels[row], defaults[row], ranges[row]);
        }
        return all;
    }();
    return tables[type == 0 ? 0 : 1];
}

QStringList curveFixedTexts()
{
    const QString title = QStringLiteral("下游水位～流量关系曲线");
    const QString count = QStringLiteral("曲线点个数");
    return {title, title, title, count, count, QString(),
            QStringLiteral("序号"), QStringLiteral("下游水深hs(m)"), QStringLiteral("流量Q(m3/s)")};
}

QStringList defaultCurveHs()
{
    return {QStringLiteral("4.5"), QStringLiteral("7.5"), QStringLiteral("10"), QStringLiteral("12"),
            QStringLiteral("15")};
}

QStringList defaultCurveQ()
{
    return {QStringLiteral("500"), QStringLiteral("1000"), QStringLiteral("1500"), QStringLiteral("2000"),
            QStringLiteral("2500")};
}

QString defaultPointCount() { return QStringLiteral("5"); }

bool curveRowsForCount(const QString& text, int& rows)
{
    double n = 0;
    if (!parseNumber(text, n))
        return false;
    const double r = std::nearbyint(n + 3.0);  // halves to even
    if (!(r >= 4.0 && r <= 1003.0))
        return false;
    rows = int(r);
    return true;
}

void readSideWeirInputs(const GridColumns& grid, int type, const Curve& curve, InputChecker& checker,
                        SideWeirInput& out)
{
    ParamValues values;
    for (int row = 1; row <= 6; ++row)
        values.set(rowKey(row), grid.value(row));
    ParamReader r(params(type), values, checker);
    SideWeirInput in;
    in.type = type;
    in.Q1 = r.number(rowKey(row::Q1));
    in.given = r.number(rowKey(row::Given));
    in.P = r.number(rowKey(row::P));
    in.B = r.number(rowKey(row::B));
    in.m = r.number(rowKey(row::M));
    in.alpha = r.number(rowKey(row::Alpha));
    if (!r.ok())
        return;
    const int n = int(std::min(curve.hs.size(), curve.Q.size()));
    for (int k = 0; k < n; ++k) {
        const QString point = QStringLiteral("第%1点").arg(k + 1);
        in.hs << rangedNumber(checker, point + QStringLiteral("下游水深hs(m)"), curve.hs[k],
                               ParamRange::nonNegative(500.0));
        in.Q << rangedNumber(checker, point + QStringLiteral("流量Q(m3/s)"), curve.Q[k],
                              ParamRange::nonNegative(1e5));
        if (!checker.ok())
            return;
    }
    if (!checker.require(n >= 2, QStringLiteral("下游水位～流量关系曲线至少需要两个点，请增加曲线点个数！")))
        return;
    for (int k = 1; k < n; ++k)
        if (!checker.require(in.Q[k] > in.Q[k - 1],
                             QStringLiteral("下游水位～流量关系曲线须按流量由小到大输入，第%1点的流量不大于第%2点，请重新输入！")
                                 .arg(k + 1)
                                 .arg(k)))
            return;
    if (type == 1 && !checker.require(in.given < in.Q1,
                                      QStringLiteral("“%1”须小于“%2”，请重新输入！")
                                          .arg(grid.label(row::Given), grid.label(row::Q1))))
        return;
    out = in;
}

void writeSideWeirProject(ProjectFileWriter& w, const SideWeirProject& p, const QStringList& labels)
{
    w.add(p.countText, QStringLiteral("曲线点个数"));
    for (int k = 0; k < p.params.size(); ++k)
        w.add(p.params[k], labels.value(k));
    for (const QString& t : p.curveCells)
        w.add(t, QStringLiteral("下游水位～流量关系曲线"));
}

bool readSideWeirProject(ProjectFileReader& r, SideWeirProject& p, QString* error)
{
    SideWeirProject t;
    if (!r.next(t.countText, error))
        return false;
    if (!curveRowsForCount(t.countText, t.curveRows))
        return r.refuseAt(r.position() - 1, QStringLiteral("的曲线点个数“%1”不正确").arg(t.countText), error);
    if (!readTextFields(r, row::Count, t.params, error))
        return false;
    t.type = typeItems().indexOf(t.params.value(row::Type));
    if (t.type < 0)
        return r.refuseAt(r.position() - row::Count + row::Type,
                          QStringLiteral("的计算类型“%1”不正确").arg(t.params.value(row::Type)), error);
    if (!readTextFields(r, 3 * t.curveRows, t.curveCells, error))
        return false;
    p = t;
    return true;
}

void writeSideWeirReport(ReportWriter& rep, const QString& projectName, const QDateTime& when,
                         const QString& typeText, const SideWeirInput& in, const SideWeirResult& res)
{
    writeEmptyLineHead(rep, when, ReportDateForm::DateBlankTime,
                       {QStringLiteral("工程名称：") + projectName, QStringLiteral("计算类型：") + caption(),
                        QStringLiteral("参考资料：") + hydraulicsHandbookReference()});
    rep.blank();
    rep.line(QStringLiteral("一、已知参数"));
    rep.line(QStringLiteral("计算类型：") + typeText);
    rep.line(QStringLiteral("侧堰首端河渠流量Q1=") + fRegPlain(in.Q1) + QStringLiteral("(m3/s)"));
    if (in.type == 0)
        rep.line(QStringLiteral("侧堰堰宽b=") + fRegPlain(in.given) + QStringLiteral("(m)"));
    else
        rep.line(QStringLiteral("侧堰泄流量Q=") + fRegPlain(in.given) + QStringLiteral("(m3/s)"));
    rep.line(QStringLiteral("侧堰堰高P=") + fRegPlain(in.P) + QStringLiteral("(m)"));
    rep.line(QStringLiteral("河渠宽度B=") + fRegPlain(in.B) + QStringLiteral("(m)"));
    rep.line(QStringLiteral("正堰流量系数m=") + f3Plain(in.m));
    rep.line(QStringLiteral("分水角α=") + generalText(in.alpha) + QStringLiteral("(°)"));
    if (res.hasC)
        rep.line(QStringLiteral("侧堰流量系数C=") + f3Plain(res.C) + QStringLiteral("(取C=0.95m)"));
    rep.blank();
    rep.line(QStringLiteral("二、计算结果"));
    if (in.type == 0) {
        rep.blank();
        rep.line(QStringLiteral("特别提示："));
        rep.line(QStringLiteral("采用“已知堰宽b，求泄流量Q”的计算模式，其结果仅作参考！"));
        rep.blank();
    }
    rep.line(QStringLiteral("侧堰首端河渠断面水深h1=") + f3Plain(res.h1) + QStringLiteral("(m)"));
    rep.line(QStringLiteral("侧堰末端河渠断面水深h2=") + f3Plain(res.h2) + QStringLiteral("(m)"));
    if (in.type == 0) {
        rep.line(QStringLiteral("侧堰泄流量Q=") + f3Plain(res.Q) + QStringLiteral("(m3/s)"));
        if (!res.converged)
            rep.line(QStringLiteral("注意：迭代100次仍未达到精度要求，以上结果为第100次迭代的结果！"));
    } else {
        rep.line(QStringLiteral("侧堰堰宽b=") + f3Plain(res.b) + QStringLiteral("(m)"));
        rep.line(QStringLiteral("验算侧堰泄流量Q=") + f3Plain(res.Qcheck) + QStringLiteral("(m3/s)"));
    }
}

QString sideWeirNotConvergedText()
{
    return QStringLiteral("迭代100次仍未达到精度要求，计算结果仅作参考！");
}

}  // namespace cy
