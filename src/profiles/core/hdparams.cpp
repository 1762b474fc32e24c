#include "profiles/core/hdparams.h"

#include "platform/core/countbox.h"
#include "platform/core/inputcheck.h"
#include "platform/core/paramtable.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"
#include "platform/core/reporthead.h"

#include <algorithm>

namespace hd {

QString caption() { return QStringLiteral("天然河道水面曲线计算"); }
QString projectExtension() { return QStringLiteral(".hd"); }

// The five boxes, in the window's and the file's order. The counts are
// whole numbers checked where they take effect (and again by the reader);
// the discharge and the start level carry the ranges the reader refuses by.
const ParamTable& boxTable()
{
    static const ParamTable table = [] {
        ParamTable t;
        t.text(QStringLiteral("river"), QStringLiteral("河流名称"), QStringLiteral("湘江"));
        t.whole(QStringLiteral("N"), QStringLiteral("河流横断面个数"), QStringLiteral("5"),
                ParamRange::closed(1, MaxSections));
        t.number(QStringLiteral("Q"), QStringLiteral("流量（m3/s）"), QStringLiteral("1446"),
                 ParamRange::positive(1e6));
        t.number(QStringLiteral("Z0"), QStringLiteral("起始断面水位（m）"), QStringLiteral("103.64"),
                 ParamRange::closed(-1e4, 1e4));
        t.whole(QStringLiteral("NP"), QStringLiteral("横断面最多的地形点个数"), QStringLiteral("19"),
                ParamRange::closed(2, MaxPoints));
        return t;
    }();
    return table;
}

ParamValues boxValues(const QStringList& boxes) { return ParamValues::fromTexts(boxTable().keys(), boxes); }

QString boxLabel(int box) { return boxTable().paramAt(box).label; }

QString boxDefault(int box) { return boxTable().paramAt(box).defaultText; }

// A section's own values, rows 0..3 of the grid in this order. The point
// count is checked against the limit in force where it is taken.
const ParamTable& sectionTable()
{
    static const ParamTable table = [] {
        ParamTable t;
        t.number(QStringLiteral("L"), QStringLiteral("距前一个断面的距离L"), QStringLiteral("0"),
                 ParamRange::nonNegative(1e5));
        t.number(QStringLiteral("GG"), QStringLiteral("河段的局部阻力系数GG"), QStringLiteral("0"),
                 ParamRange::closed(-100, 100));
        t.whole(QStringLiteral("NP"), QStringLiteral("该断面地形点个数"), QStringLiteral("19"),
                ParamRange::closed(2, MaxPoints));
        t.number(QStringLiteral("n"), QStringLiteral("该断面平均糙率n"), QStringLiteral("0.048"),
                 ParamRange::positive(0.5));
        return t;
    }();
    return table;
}

QString rowLabel(int row)
{
    if (row >= LRow && row <= NRow)
        return sectionTable()[row].label;
    if (row == HeadRows - 2)
        return pointsHeading();
    if (row == HeadRows - 1)
        return xHeading();
    return QString();
}

QString rowDefault(int row) { return row >= LRow && row <= NRow ? sectionTable()[row].defaultText : QString(); }

QString sideLabel(int row) { return row < 4 ? QStringLiteral("横 断 面 数 据") : QStringLiteral("NO."); }
QString pointsHeading() { return QStringLiteral("地形点坐标（m）"); }
QString xHeading() { return QStringLiteral("横坐标 X"); }
QString yHeading() { return QStringLiteral("纵坐标 Y"); }

}  // namespace hd

HeldNumber HdRecord::cell(int index) const
{
    if (index < 1 || index > int(cells.size()))
        return HeldNumber();
    return cells[size_t(index) - 1];
}

void HdData::setCount(int n)
{
    N = std::max(n, 0);
    sections.resize(size_t(N));
}

void HdData::setPointLimit(int np)
{
    np = std::max(np, 0);
    for (HdRecord& r : sections) {
        const int keep = std::min(r.NP, np);
        std::vector<HeldNumber> cells(size_t(keep) * 2);
        for (int j = 1; j <= keep; ++j) {
            cells[size_t(j) - 1] = r.Y(j);
            cells[size_t(keep + j) - 1] = r.X(j);
        }
        r.NP = keep;
        r.cells = std::move(cells);
    }
    NPmax = np;
}

namespace hd {

ParamRange rowRange(int row)
{
    if (row == LRow || row == GGRow || row == NRow)
        return sectionTable()[row].range;
    return ParamRange::closed(-1e5, 1e5);  // the point coordinates
}

QString sectionValueLabel(int k, const QString& what)
{
    return QStringLiteral("第%1个断面的%2").arg(k).arg(what);
}

QString pointLabel(int k, int j, bool x)
{
    return sectionValueLabel(k, QStringLiteral("第%1个地形点的%2").arg(j).arg(x ? xHeading() : yHeading()));
}

}  // namespace hd

bool HdData::storeSection(int k, const QString& L, const QString& GG, const QString& NP,
                          const QString& n, const QStringList& xs, const QStringList& ys, QString* error)
{
    using namespace hd;
    if (k < 1 || k > N)
        return false;
    // Every cell is checked before anything is kept: a section is stored
    // whole or not at all.
    InputChecker c;
    rangedNumber(c, sectionValueLabel(k, rowLabel(LRow)), L, rowRange(LRow));
    rangedNumber(c, sectionValueLabel(k, rowLabel(GGRow)), GG, rowRange(GGRow));
    int npc = 0;
    if (c.ok() && !parseCount(NP, 2, NPmax, npc))
        c.fail(QStringLiteral("“%1”应为2～%2之间的整数，请重新输入！")
                   .arg(sectionValueLabel(k, rowLabel(NPRow)))
                   .arg(NPmax));
    rangedNumber(c, sectionValueLabel(k, rowLabel(NRow)), n, rowRange(NRow));
    std::vector<HeldNumber> cells(size_t(npc) * 2);
    for (int j = 1; j <= npc && c.ok(); ++j) {
        rangedNumber(c, pointLabel(k, j, true), xs.value(j - 1), rowRange(HeadRows));
        rangedNumber(c, pointLabel(k, j, false), ys.value(j - 1), rowRange(HeadRows));
        cells[size_t(npc + j) - 1] = heldNumber(xs.value(j - 1));
        cells[size_t(j) - 1] = heldNumber(ys.value(j - 1));
    }
    if (!c.ok()) {
        if (error)
            *error = c.message();
        return false;
    }
    HdRecord& r = sections[size_t(k) - 1];
    r.L = heldNumber(L);
    r.GG = heldNumber(GG);
    r.n = heldNumber(n);
    r.NP = npc;
    r.cells = std::move(cells);
    return true;
}

QString hdValueText(const HeldNumber& v) { return v ? numfmt::generalText(*v) : QString(); }

bool readHdInputs(const QStringList& boxes, const HdData& d, InputChecker& c, HdInput& in)
{
    using namespace hd;
    const ParamValues values = boxValues(boxes);
    ParamReader box(boxTable(), values, c);
    in.Q = box.number(QStringLiteral("Q"));
    in.Z0 = box.number(QStringLiteral("Z0"));
    // A count is refused with its whole range named, as where it takes effect.
    // The records follow the counts in force, so only the check remains here.
    auto checkCount = [&](const QString& key, int least, int most) {
        int v = 0;
        c.require(!c.ok() || (parseCount(box.text(key), v) && v >= least && v <= most),
                  QStringLiteral("“%1”应为%2～%3之间的整数，请重新输入！").arg(box.label(key)).arg(least).arg(most));
    };
    checkCount(QStringLiteral("N"), 1, MaxSections);
    checkCount(QStringLiteral("NP"), 2, MaxPoints);
    if (!c.ok())
        return false;
    in.sections.clear();
    for (int k = 1; k <= d.N && c.ok(); ++k) {
        const HdRecord& r = d.sections[size_t(k) - 1];
        auto missing = [k](const QString& what) {
            return QStringLiteral("第%1个断面的“%2”未输入或不是数字，请输入后再计算！").arg(k).arg(what);
        };
        // A stored value (typed, or read from a project file) within its range.
        auto inRange = [&](const HeldNumber& v, int row, const QString& label) {
            return !v || c.require(v.within(rowRange(row)), outOfRangeText(label, rowRange(row)));
        };
        if (!inRange(r.L, LRow, sectionValueLabel(k, rowLabel(LRow)))
            || !inRange(r.GG, GGRow, sectionValueLabel(k, rowLabel(GGRow)))
            || !inRange(r.n, NRow, sectionValueLabel(k, rowLabel(NRow))))
            break;
        HdInputSection s;
        // Section 1 starts the profile: its L and GG are printed, not used.
        if (k == 1) {
            s.L = r.L.value_or(0);
            s.GG = r.GG.value_or(0);
        } else {
            if (!c.require(r.L.has_value(), missing(rowLabel(LRow)))
                || !c.require(r.GG.has_value(), missing(rowLabel(GGRow))))
                break;
            s.L = *r.L;
            s.GG = *r.GG;
        }
        if (!c.require(r.NP >= 2, QStringLiteral("第%1个断面的“%2”应不少于2个，请输入该断面的地形点后再计算！")
                                      .arg(k).arg(rowLabel(NPRow)))
            || !c.require(r.n.has_value(), missing(rowLabel(NRow))))
            break;
        s.n = *r.n;
        if (!c.require(s.n > 0, QStringLiteral("第%1个断面的“%2”应大于0，请重新输入！").arg(k).arg(rowLabel(NRow))))
            break;
        for (int j = 1; j <= r.NP; ++j) {
            const auto x = r.X(j), y = r.Y(j);
            if (!c.require(x.has_value(), missing(QStringLiteral("第%1个地形点的%2").arg(j).arg(xHeading())))
                || !c.require(y.has_value(), missing(QStringLiteral("第%1个地形点的%2").arg(j).arg(yHeading()))))
                break;
            if (!inRange(x, HeadRows, pointLabel(k, j, true)) || !inRange(y, HeadRows, pointLabel(k, j, false)))
                break;
            s.X.push_back(*x);
            s.Y.push_back(*y);
        }
        in.sections.push_back(std::move(s));
    }
    return c.ok();
}

void writeHdProject(ProjectFileWriter& w, const QString& name, const QStringList& boxes,
                    const HdData& d)
{
    w.add(name, QStringLiteral("工程名称"));
    writeParams(w, hd::boxTable(), hd::boxValues(boxes));
    for (const HdRecord& r : d.sections) {
        w.add(hdValueText(r.L)).add(hdValueText(r.GG)).add(r.NP).add(hdValueText(r.n));
        for (int j = 1; j <= r.NP; ++j)
            w.add(hdValueText(r.Y(j)));
        for (int j = 1; j <= r.NP; ++j)
            w.add(hdValueText(r.X(j)));
    }
}

bool readHdProject(ProjectFileReader& r, HdProject& p, QString* error)
{
    HdProject t;
    if (!r.next(t.name, error))
        return false;
    ParamValues boxes;
    if (!readParams(r, hd::boxTable(), boxes, error))
        return false;
    for (const QString& key : hd::boxTable().keys())
        t.boxes << boxes.text(key);
    auto refuse = [error] {
        if (error)
            *error = projectNotOursText();
        return false;
    };
    int n = 0, np = 0;
    if (!parseCount(t.boxes[hd::CountBox], n) || !parseCount(t.boxes[hd::PointsBox], np) || n < 0
        || np < 0 || n > hd::MaxSections || np > hd::MaxPoints)
        return refuse();
    t.data.NPmax = np;
    t.data.N = n;
    t.data.sections.clear();
    for (int k = 0; k < n; ++k) {
        t.data.sections.emplace_back();
        HdRecord& rec = t.data.sections.back();
        QString L, GG, nn;
        int count = 0;
        if (!r.next(L, error) || !r.next(GG, error) || !r.nextInt(count, error) || !r.next(nn, error))
            return false;
        if (count < 0 || count > np)
            return refuse();
        rec.L = heldNumber(L);
        rec.GG = heldNumber(GG);
        rec.n = heldNumber(nn);
        rec.NP = count;
        rec.cells.resize(size_t(count) * 2);
        for (int c = 0; c < 2 * count; ++c) {
            QString v;
            if (!r.next(v, error))
                return false;
            rec.cells[size_t(c)] = heldNumber(v);
        }
    }
    p = std::move(t);
    return true;
}

namespace {

const QString kStars = QString(69, QLatin1Char('*'));

void sectionBlock(ReportWriter& rep, int k, const HdInputSection& s)
{
    rep.line(kStars);
    rep.line(QStringLiteral("-------第 %1 个断面-------").arg(k));
    rep.line(QStringLiteral("与前一断面间之距离:  L=") + numfmt::fixed(s.L, 3, false));
    rep.line(QStringLiteral("河段局部阻力系数:  GG =") + numfmt::fixed(s.GG, 3, false));
    rep.line(QStringLiteral("    糙    率:        n=") + numfmt::fixed(s.n, 4, false));
    rep.line(QStringLiteral("%1个地形点的坐标:").arg(s.NP()));
    rep.line(QStringLiteral(" NO         X          Y"));
    const QString gap(8, QLatin1Char(' '));
    for (int j = 0; j < s.NP(); ++j)
        rep.line(QString::number(j + 1) + gap + numfmt::fixed(s.X[size_t(j)], 2, false) + gap
                 + numfmt::fixed(s.Y[size_t(j)], 2, false));
}

}  // namespace

void writeHdReport(ReportWriter& rep, const QString& projectName, const QDateTime& when,
                   const QStringList& boxes, const HdInput& in, const HdResult& r)
{
    writeEmptyLineHead(rep, when, ReportDateForm::DateBlankTime,
                       {QStringLiteral("工程名称：") + projectName,
                        QStringLiteral("计算类型：天然河道水面曲线计算"),
                        QStringLiteral("参考资料：(1)《水利水电工程设计计算程序集》"),
                        QStringLiteral("          (2)《水力计算手册》(第二版，中国水利水电出版社，2006)")});
    rep.line();
    rep.line(QStringLiteral("一、已知参数"));
    for (int b = 0; b < hd::BoxCount; ++b)
        rep.line(hd::boxLabel(b) + QStringLiteral("：") + boxes.value(b));
    rep.line();
    rep.line(QStringLiteral("二、计算结果"));
    rep.line();
    const QString gap(5, QLatin1Char(' '));
    const int last = r.ok() ? int(in.sections.size()) : r.stopSection;
    for (int k = 1; k <= last && k <= int(in.sections.size()); ++k) {
        sectionBlock(rep, k, in.sections[size_t(k) - 1]);
        if (k > int(r.sections.size())) {
            // The section that stopped the march.
            if (r.stop != HdStop::Overtopped)
                rep.line(hdStopText(r));
            break;
        }
        const HdSectionResult& s = r.sections[size_t(k) - 1];
        rep.line(QString(30, QLatin1Char('-')) + QStringLiteral("计算结果") + QString(30, QLatin1Char('-')));
        rep.line(QStringLiteral("水位:  Z=") + numfmt::fixed(s.Z, 2, false) + gap
                 + QStringLiteral("过水断面积:  W=") + numfmt::fixed(s.W, 2, false) + gap
                 + QStringLiteral("平均流速:  V=") + numfmt::fixed(s.V, 2, false));
        rep.line(kStars);
    }
}

QString hdStopTitle(const HdResult& r)
{
    return r.stop == HdStop::Overtopped ? QStringLiteral("出错啦！") : QStringLiteral("提示");
}

QString hdStopText(const HdResult& r)
{
    const int k = r.stopSection;
    switch (r.stop) {
    case HdStop::None:
        return QString();
    case HdStop::Overtopped:
        return QStringLiteral("您好，出现水位漫顶，请核对或补充数据后再计算！\n断面号：%1").arg(k);
    case HdStop::NoLevel:
        return QStringLiteral("第%1个断面：在岸顶与河底之间找不到满足能量方程的水位（该断面过水能力不足），计算停止。请核对该断面的数据！").arg(k);
    case HdStop::NotConverged:
        return QStringLiteral("第%1个断面：水位二分迭代%2次仍未收敛，计算停止。").arg(k).arg(kHdMaxRounds);
    case HdStop::NoArea:
        return k == 1 ? QStringLiteral("第1个断面：起始断面水位不高于河底，断面没有过水面积，计算停止。请核对起始断面水位！")
                      : QStringLiteral("第%1个断面：求得的水位下断面没有过水面积，计算停止。请核对该断面的数据！").arg(k);
    }
    return QString();
}
