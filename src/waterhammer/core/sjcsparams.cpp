#include "waterhammer/core/sjcsparams.h"

#include "platform/core/countbox.h"
#include "platform/core/inputcheck.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"
#include "waterhammer/core/sjcalc.h"

#include <cmath>
#include <utility>

namespace sjcswin {

QString caption() { return QStringLiteral("复杂管道水击参数计算"); }
QString topic() { return QStringLiteral("水击计算"); }
QString extension() { return QStringLiteral(".sjcs"); }

const QStringList& boxKeys()
{
    static const QStringList k{"n", "Ew", "rho", "Ts", "Ho"};
    return k;
}

const ParamTable& params()
{
    static const ParamTable t = [] {
        ParamTable t;
        t.number("n", QStringLiteral("管段数量"), QStringLiteral("7"));
        // Ew and ρ serve the resistance calculator's wave speed, not this
        // computation; the report prints them as typed, so they are held to
        // the values water has all the same.
        t.number("Ew", QStringLiteral("水的体积弹性模量Ew(N/m2)"), QStringLiteral("2060000000"), ParamRange::closed(1e9, 3e9));
        t.number("rho", QStringLiteral("水的密度ρ(kg/m3)"), QStringLiteral("999.6"), ParamRange::closed(900, 1300));
        t.number("Ts", QStringLiteral("阀门关闭时间Ts(s)"), QStringLiteral("7"), ParamRange::closed(0.1, 1e4));
        t.number("Ho", QStringLiteral("最大水头Ho(m)"), QStringLiteral("450"), ParamRange::closed(0.5, 3000));
        return t;
    }();
    return t;
}

const ParamTable& columnParams()
{
    static const ParamTable t = [] {
        const QStringList h = headers();
        ParamTable t;
        // Qi and Di give the velocity beside them and are printed with the
        // segment; left empty they are not needed.
        t.number("Qi", h[ColQ], QString(), ParamRange::nonNegative(1e4));
        t.number("Li", h[ColL], QString(), ParamRange::closed(0.1, 1e5));
        t.number("Di", h[ColD], QString(), ParamRange::closed(0.01, 30));
        // Flow towards the valve; a segment may stand still.
        t.number("Vi", h[ColV], QString(), ParamRange::nonNegative(50));
        t.number("Ci", h[ColC], QString(), ParamRange::closed(sj::kMinWaveSpeed, sj::kMaxWaveSpeed));
        return t;
    }();
    return t;
}

QStringList headers()
{
    return {QStringLiteral("管段编号"), QStringLiteral("管段恒定流时流量Qi(m3/s)"), QStringLiteral("管段长度Li(m)"),
            QStringLiteral("管段内径Di(m)"), QStringLiteral("管段流速Vi(m/s)"), QStringLiteral("管段波速Ci(m/s)"),
            QStringLiteral("备注")};
}

QList<int> columnWidthsTwips() { return {900, 2400, 1500, 1500, 1700, 1700, 1800}; }

void writeProject(ProjectFileWriter& w, const Texts& t)
{
    const ParamTable& p = params();
    for (int b = 0; b < BoxCount; ++b)
        w.add(t.boxes.value(b), p.at(boxKeys()[b]).label);
    const QStringList h = headers();
    for (int r = 0; r < t.rows.size(); ++r)
        for (int c = 0; c < 6; ++c)
            w.add(t.rows[r].value(c), r == 0 ? h[c + 1]
                                              : QStringLiteral("第%1段%2").arg(r).arg(h[c + 1]));
}

int segmentCount(const QString& text)
{
    int n = 0;
    return parseRoundedCount(text, 0, kMaxSegments, n) ? n : -1;
}

qint64 projectSizeLimit()
{
    return projectSizeBound(BoxCount + 6 * qint64(kMaxSegments + 1));
}

bool readProject(ProjectFileReader& r, Texts& t, QString* error)
{
    Texts read;
    for (int b = 0; b < BoxCount; ++b) {
        QString s;
        if (!r.next(s, error))
            return false;
        read.boxes << s;
    }
    const int n = segmentCount(read.boxes[BoxN]);
    if (n < 0)
        return r.refuseAt(r.position() - BoxCount + BoxN,
                          QStringLiteral("的管段数量“%1”不是0～%2的整数")
                              .arg(read.boxes[BoxN])
                              .arg(kMaxSegments),
                          error);
    for (int row = 0; row <= n; ++row) {
        QStringList cells;
        for (int c = 0; c < 6; ++c) {
            QString s;
            if (!r.next(s, error))
                return false;
            cells << s;
        }
        read.rows << cells;
    }
    t = read;
    return true;
}

sjcs::Input readInput(const Texts& t, InputChecker& in)
{
    sjcs::Input s;
    ParamValues values;
    for (int b = 0; b < BoxCount; ++b)
        values.set(boxKeys()[b], t.boxes.value(b));
    ParamReader r(params(), values, in);
    const int n = segmentCount(t.boxes.value(BoxN));
    if (!in.require(n >= 1, QStringLiteral("“%1”须为1～%2的整数，请重新输入！").arg(r.label("n")).arg(kMaxSegments)))
        return s;
    r.number("Ew");
    r.number("rho");
    s.ho = r.number("Ho");
    s.ts = r.number("Ts");
    const QStringList h = headers();
    const ParamTable& cols = columnParams();
    for (int row = 1; row <= n && in.ok(); ++row) {
        const QStringList cells = t.rows.value(row);
        auto cell = [&](const char* key, int col) {
            return rangedNumber(in, QStringLiteral("第%1段的%2").arg(row).arg(h[col]), cells.value(col - 1),
                                cols.at(QString::fromLatin1(key)).range);
        };
        for (const auto& [key, col] : {std::pair{"Qi", ColQ}, std::pair{"Di", ColD}})
            if (!cells.value(col - 1).trimmed().isEmpty())
                cell(key, col);
        sjcs::Segment seg;
        seg.l = cell("Li", ColL);
        seg.v = cell("Vi", ColV);
        seg.c = cell("Ci", ColC);
        s.segments.push_back(seg);
    }
    return s;
}

QString velocityText(const QString& q, const QString& d)
{
    float qv = 0, dv = 0;
    if (!parseNumber(q, qv) || !parseNumber(d, dv) || dv == 0)
        return QString();
    const float v = sjcs::segmentVelocity(qv, dv);
    if (!std::isfinite(v))
        return QString();
    return numfmt::fixed(v, 3, false);
}

void writeReport(ReportWriter& rep, const QString& projectName, const QDateTime& started,
                 const Texts& t, const sjcs::Result& res)
{
    rep.header(projectName, caption(), started);
    rep.line(QStringLiteral("参考资料：(1)、《水击理论与水击计算》（清华大学出版社，1981年）"));
    rep.line(QStringLiteral("          (2)、《水工设计手册(第七卷 水电站建筑物)》(水利电力出版社，1989年)"));
    rep.line(QStringLiteral("          (3)、高等学校教材《小型水电站》（水利电力出版社，1990年4月）"));
    rep.line();
    rep.line(QStringLiteral("一、已知参数"));
    // The values stand under one another at display column 36.
    auto known = [&](const QString& label, int box) {
        rep.line(ColumnLine().put(label).at(36, t.boxes.value(box)));
    };
    known(QStringLiteral("管段数量n："), BoxN);
    known(QStringLiteral("水的体积弹性模量Ew(N/m2)："), BoxEw);
    known(QStringLiteral("水的密度ρ(kg/m3)："), BoxRho);
    known(QStringLiteral("最大水头Ho(m)："), BoxHo);
    known(QStringLiteral("阀门关闭时间Ts(s)："), BoxTs);
    rep.line();
    rep.line(QStringLiteral("【分段参数】"));
    const QString rule(115, QLatin1Char('-'));
    rep.line(rule);
    rep.line(headers().join(QStringLiteral("  ")));
    const int n = int(t.rows.size()) - 1;
    static const int tabs[] = {15, 40, 55, 70, 85, 100};
    for (int row = 1; row <= n; ++row) {
        ColumnLine l;
        l.put(QString::number(row));
        for (int c = 0; c < 6; ++c)
            l.at(tabs[c], t.rows[row].value(c));
        rep.line(l);
    }
    rep.line(rule);
    rep.line();
    rep.line(QStringLiteral("二、计算结果"));
    auto f3 = [](float v) { return numfmt::fixed(v, 3, false); };
    auto f7 = [](float v) { return numfmt::fixed(v, 7, false); };
    rep.line(QStringLiteral("1.∑Li=") + f3(res.sumL));
    rep.line(QStringLiteral("2.∑(Li·Vi)=") + f3(res.sumLV));
    rep.line(QStringLiteral("3.∑(Li/Ci）=") + f3(res.sumLC));
    rep.line(QStringLiteral("4.平均流速Vc=∑(Li·Vi)/∑Li=") + f3(res.vc));
    rep.line(QStringLiteral("5.平均波速Cc=∑Li/∑(Li/Ci)=") + f3(res.cc));
    rep.line(QStringLiteral("6.水管特性系数ρc=Cc·Vc/(2g·Ho)=") + f7(res.rhoC));
    rep.line(QStringLiteral("7.水管特性系数σc=（∑Li）·Vc/(g·Ho·Ts)=") + f7(res.sigmaC));
}

}  // namespace sjcswin
