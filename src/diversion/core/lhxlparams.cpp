/*
 * Holds the combined-discharge window's inputs as optional numbers: a tailwater level and
 * discharge per case, plus a level and discharge for each case, structure and point. It moves them
 * between cell texts, the project file and the computation. Text enters through parseElem, which
 * checks only that a cell is numeric; storeCase commits one case's cells and readProject rebuilds
 * a whole Data, and each writes its target only after every cell has parsed. Ranges, gaps and the
 * shape of each curve are left to checkData. writeProject and readProject walk the same order:
 * boxes, structure names, then per case the tailwater pair and each structure's points.
 */
#include "diversion/core/lhxlparams.h"

#include "platform/core/inputcheck.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"

namespace lhxl {

QString caption() { return QStringLiteral("联合泄流曲线计算"); }
QString projectExtension() { return QStringLiteral(".lqh"); }

const ParamTable& params()
{
    // The table is built once, on first use. Declaration order matters: box() indexes the table by
    // position, and readProject takes the first three entries as the case, structure and point
    // counts.
    static const ParamTable table = [] {
        ParamTable t;
        t.whole(QStringLiteral("cases"), QStringLiteral("下游水位流量个数"), QStringLiteral("10"),
                ParamRange::closed(1, 200));
        t.whole(QStringLiteral("structures"), QStringLiteral("泄流建筑物个数"), QStringLiteral("3"),
                ParamRange::closed(1, 20));
        t.whole(QStringLiteral("points"), QStringLiteral("     各泄流曲线中   曲线点数最多的个数"),
                QStringLiteral("10"), ParamRange::closed(2, 200));
        // One shared range, kMinLevel..kMaxLevel, serves both the tailwater levels and the curve
        // levels.
        const ParamRange level = ParamRange::closed(kMinLevel, kMaxLevel);
        const QString m = QStringLiteral("m"), flow = QStringLiteral("m3/s");
        t.number(QStringLiteral("tailLevel"), QStringLiteral("下游水位(m)"), QString(), level).withUnit(m);
        // The tailwater discharge is what the structures must pass: a case
        // without flow has no level to find.
        t.number(QStringLiteral("tailDischarge"), QStringLiteral("相应下游过流量(m3/s)"), QString(),
                 ParamRange::positive(kMaxFlow))
            .withUnit(flow);
        t.text(QStringLiteral("name"), QStringLiteral("泄流建筑物名称"));
        // A curve point's discharge may be zero (nonNegative), whereas the tailwater discharge
        // must be positive.
        t.number(QStringLiteral("level"), QStringLiteral("上游水位(m)"), QString(), level).withUnit(m);
        t.number(QStringLiteral("discharge"), QStringLiteral("泄流量(m3/s)"), QString(),
                 ParamRange::nonNegative(kMaxFlow))
            .withUnit(flow);
        return t;
    }();
    return table;
}

namespace {

// Positional access: box b is the b-th declared parameter, so the boxes must be declared first.
const Param& box(int b) { return params()[b]; }

}  // namespace

// An index outside 0..BoxCount-1 gives an empty text or 0 and never reaches the table.
QString boxLabel(int b) { return b >= 0 && b < BoxCount ? box(b).label : QString(); }
QString boxDefault(int b) { return b >= 0 && b < BoxCount ? box(b).defaultText : QString(); }
// The range ends are truncated to int for the whole-number message; the case box, for example,
// gives 1 and 200.
int boxMin(int b) { return b >= 0 && b < BoxCount ? int(box(b).range.low) : 0; }
int boxMax(int b) { return b >= 0 && b < BoxCount ? int(box(b).range.high) : 0; }

QStringList inputRowLabels()
{
    const ParamTable& t = params();
    return {t.at(QStringLiteral("tailLevel")).label, t.at(QStringLiteral("tailDischarge")).label,
            t.at(QStringLiteral("name")).label, QStringLiteral("NO.")};
}
QString levelHeader() { return params().at(QStringLiteral("level")).label; }
QString dischargeHeader() { return params().at(QStringLiteral("discharge")).label; }
QString defaultName(int s) { return QString::number(s) + QStringLiteral("# 泄流建筑物"); }
QString inputFrameTitle() { return QStringLiteral("不同下游水位条件下各泄流曲线数据"); }
QString inputTabTitle() { return QStringLiteral("泄流曲线簇数据输入"); }
QString resultTabTitle() { return QStringLiteral("计算结果"); }
QString resultTitle() { return QStringLiteral("联合泄流曲线表"); }
QString caseSelectorText() { return QStringLiteral("第    个下游水位"); }
QString caseSelectorTip() { return QStringLiteral("下（上）一个断面"); }
QString editOpenCaption() { return QStringLiteral("输入数据"); }
QString editCloseCaption() { return QStringLiteral("完  成"); }

QStringList resultHeaderRow0()
{
    const QString joint = QStringLiteral("联合泄流曲线");
    return {QStringLiteral("NO."), joint, joint, joint};
}
QStringList resultHeaderRow1()
{
    return {QStringLiteral("NO."), QStringLiteral("上游水位(m)"), QStringLiteral("下游水位(m)"),
            QStringLiteral("泄流量(m3/s)")};
}
QString resultStructureHeader() { return QStringLiteral("分 流 曲 线  (m3/s)"); }
QString resultDefaultName(int s)
{
    return QStringLiteral("    ") + QString::number(s) + QStringLiteral("#     泄流建筑物");
}

// An empty element is shown as an empty cell, so a cell saved empty reads back empty.
QString elemText(const Elem& e) { return e ? numfmt::generalText(*e) : QString(); }

bool parseElem(const QString& key, const QString& text, Elem& e)
{
    // Blank or whitespace-only text is a valid empty element, not an error, so an incomplete case
    // can still be stored and saved.
    if (text.trimmed().isEmpty()) {
        e.reset();
        return true;
    }
    // The declared quantities, any value: the ranges are a rule of the
    // computation (checkData), a stored case may still be incomplete.
    static const ParamTable typed = [] {
        ParamTable t;
        for (const char* k : {"tailLevel", "tailDischarge", "level", "discharge"}) {
            const Param& p = params().at(QString::fromLatin1(k));
            t.number(p.key, p.label, QString()).withUnit(p.unit);
        }
        return t;
    }();
    // The text passes through the common reader, so a cell counts as a number by the same rule as
    // other inputs. The checker is local and only its outcome is used.
    ParamValues value;
    value.set(key, text);
    InputChecker in;
    ParamReader r(typed, value, in);
    r.number(key);
    if (!r.ok())
        return false;
    // The element is set only after the check passes, so refused text leaves e as it was.
    e = heldNumber(text);
    return true;
}

void Data::resize(int C, int S, int P)
{
    // Builds a fresh Data and copies the overlap of the old and new shapes into it. Shrinking
    // drops the cells beyond the new sizes, and growing leaves the new cells empty. For example,
    // going from 10×3×10 to 12×3×10 keeps cases 1..10 and adds two empty ones.
    Data n;
    n.cases = C;
    n.structures = S;
    n.points = P;
    n.tailLevel.assign(C, Elem());
    n.tailDischarge.assign(C, Elem());
    // Each curve quantity is one flat vector of C·S·P elements; the defaults of 10, 3 and 10 give
    // 300.
    n.curveLevel.assign(size_t(C) * S * P, Elem());
    n.curveDischarge.assign(size_t(C) * S * P, Elem());
    for (int c = 0; c < C && c < cases; ++c) {
        n.tailLevel[c] = tailLevel[c];
        n.tailDischarge[c] = tailDischarge[c];
        for (int s = 0; s < S && s < structures; ++s)
            for (int p = 0; p < P && p < points; ++p) {
                n.level(c, s, p) = level(c, s, p);
                n.discharge(c, s, p) = discharge(c, s, p);
            }
    }
    // Names are kept by position, and each new structure gets a 1-based default: growing from 3 to
    // 4 structures adds "4# 泄流建筑物".
    for (int s = 0; s < S; ++s)
        n.names << (s < names.size() ? names[s] : defaultName(s + 1));
    *this = std::move(n);
}

Data makeData(int cases, int structures, int points)
{
    Data d;
    d.resize(cases, structures, points);
    return d;
}

// The box defaults, read as integers, give the opening shape: 10 cases, 3 structures and 10
// points.
Data defaultData()
{
    return makeData(boxDefault(BoxCases).toInt(), boxDefault(BoxStructures).toInt(),
                    boxDefault(BoxPoints).toInt());
}

CaseCells caseCells(const Data& d, int c)
{
    CaseCells cells;
    cells.tailLevel = elemText(d.tailLevel[c]);
    cells.tailDischarge = elemText(d.tailDischarge[c]);
    // One row per point, with two cells per structure in structure order: level, then discharge.
    for (int p = 0; p < d.points; ++p) {
        QStringList row;
        for (int s = 0; s < d.structures; ++s)
            row << elemText(d.level(c, s, p)) << elemText(d.discharge(c, s, p));
        cells.points << row;
    }
    return cells;
}

namespace {

QString structureName(const Data& d, int s)
{
    return QStringLiteral("第%1号泄流建筑物“%2”").arg(s + 1).arg(d.names.value(s));
}

}  // namespace

bool storeCase(Data& d, int c, const CaseCells& cells, QString& error)
{
    // Works on a copy. The first cell that is not a number returns its message and leaves d
    // untouched, so a case is stored whole or not at all.
    Data n = d;
    const QStringList rows = inputRowLabels();
    auto refuse = [&](const QString& where, const QString& text) {
        error = QStringLiteral("第%1个下游水位：%2的“%3”不是数值，请修改后再点“完  成”！")
                    .arg(c + 1).arg(where, text);
        return false;
    };
    if (!parseElem(QStringLiteral("tailLevel"), cells.tailLevel, n.tailLevel[c]))
        return refuse(rows[0], cells.tailLevel);
    if (!parseElem(QStringLiteral("tailDischarge"), cells.tailDischarge, n.tailDischarge[c]))
        return refuse(rows[1], cells.tailDischarge);
    for (int p = 0; p < d.points; ++p) {
        // value() yields an empty row or cell when the grid holds fewer; that parses as an empty
        // element rather than failing.
        const QStringList row = cells.points.value(p);
        for (int s = 0; s < d.structures; ++s) {
            // The level is read one column left of levelColumn(s), and the discharge at
            // levelColumn(s) itself.
            const QString lv = row.value(levelColumn(s) - 1), q = row.value(levelColumn(s));
            if (!parseElem(QStringLiteral("level"), lv, n.level(c, s, p)))
                return refuse(structureName(d, s) + QStringLiteral("第%1点的").arg(p + 1) + levelHeader(), lv);
            if (!parseElem(QStringLiteral("discharge"), q, n.discharge(c, s, p)))
                return refuse(structureName(d, s) + QStringLiteral("第%1点的").arg(p + 1) + dischargeHeader(), q);
        }
    }
    d = std::move(n);
    return true;
}

void writeProject(ProjectFileWriter& w, const QString (&boxes)[BoxCount], const Data& d)
{
    // The box texts go out with their trimmed labels as descriptions, followed by one name per
    // structure. readProject reads them back in this same order.
    for (int b = 0; b < BoxCount; ++b)
        w.add(boxes[b], boxLabel(b).trimmed());
    for (int s = 0; s < d.structures; ++s)
        w.add(d.names.value(s), QStringLiteral("第%1号泄流建筑物名称").arg(s + 1));
    // Case by case: the tailwater pair, then each structure's points as level and discharge pairs.
    // Empty elements are written as empty texts.
    for (int c = 0; c < d.cases; ++c) {
        w.add(elemText(d.tailLevel[c])).add(elemText(d.tailDischarge[c]));
        for (int s = 0; s < d.structures; ++s)
            for (int p = 0; p < d.points; ++p)
                w.add(elemText(d.level(c, s, p))).add(elemText(d.discharge(c, s, p)));
    }
}

bool readProject(ProjectFileReader& r, Data& d, QString* error)
{
    // The counts are gathered before anything is built, because they fix the shape of the data
    // that follows.
    int counts[BoxCount] = {};
    for (int b = 0; b < BoxCount; ++b) {
        QString text;
        if (!r.next(text, error))
            return false;
        ParamValues value;
        value.set(box(b).key, text);
        InputChecker in;
        ParamReader boxes(params(), value, in);
        // Each box must be a whole number within its declared range. A failure points at the item
        // just read (position − 1) and names the range, for example 1～200 for the cases.
        counts[b] = boxes.whole(box(b).key);
        if (!in.ok())
            return r.refuseAt(r.position() - 1,
                              QStringLiteral("的“%1”（%2）不是 %3～%4 之间的整数")
                                  .arg(boxLabel(b).trimmed(), text)
                                  .arg(boxMin(b))
                                  .arg(boxMax(b)),
                              error);
    }
    // The counts fix the shape. After the names, the reader expects 2 + 2·S·P texts per case: 62
    // for 3 structures of 10 points.
    Data n = makeData(counts[0], counts[1], counts[2]);
    // One name per structure follows the boxes.
    if (!readTextFields(r, n.structures, n.names, error))
        return false;
    // Reads one text and parses it with the quantity's key. Empty text is accepted as an empty
    // element; non-numeric text is refused at its position.
    auto element = [&](const QString& key, Elem& e) {
        QString text;
        if (!r.next(text, error))
            return false;
        if (parseElem(key, text, e))
            return true;
        return r.refuseAt(r.position() - 1, QStringLiteral("的值“%1”不是数值").arg(text), error);
    };
    for (int c = 0; c < n.cases; ++c) {
        if (!element(QStringLiteral("tailLevel"), n.tailLevel[c])
            || !element(QStringLiteral("tailDischarge"), n.tailDischarge[c]))
            return false;
        for (int s = 0; s < n.structures; ++s)
            for (int p = 0; p < n.points; ++p)
                if (!element(QStringLiteral("level"), n.level(c, s, p))
                    || !element(QStringLiteral("discharge"), n.discharge(c, s, p)))
                    return false;
    }
    // d is replaced only after the whole file has been read, so a failed read leaves the window's
    // data as it was.
    d = std::move(n);
    return true;
}

namespace {

// False with the range message when v lies outside the range declared for
// `key`; `label` names the cell.
bool outOf(const Elem& v, const QString& key, const QString& label, QString& error)
{
    // checkData calls this only after the element is known to be filled.
    const ParamRange& range = params().at(key).range;
    if (v.within(range))
        return true;
    error = outOfRangeText(label, range);
    return false;
}

}  // namespace

// Checks case by case and stops at the first problem with one message: first the tailwater pair,
// then each structure's curve point by point.
bool checkData(const Data& d, QString& error)
{
    const QStringList rows = inputRowLabels();
    for (int c = 0; c < d.cases; ++c) {
        const QString theCase = QStringLiteral("第%1个下游水位").arg(c + 1);
        // Both tailwater values are required. The message names the level when it is missing,
        // otherwise the discharge. Because the discharge range is positive, a zero discharge is
        // refused by the range check that follows.
        if (!d.tailLevel[c] || !d.tailDischarge[c]) {
            error = QStringLiteral("%1的“%2”为空，请输入后再计算！")
                        .arg(theCase, d.tailLevel[c] ? rows[1] : rows[0]);
            return false;
        }
        if (!outOf(d.tailLevel[c], QStringLiteral("tailLevel"), theCase + QStringLiteral("的") + rows[0], error)
            || !outOf(d.tailDischarge[c], QStringLiteral("tailDischarge"),
                      theCase + QStringLiteral("的") + rows[1], error))
            return false;
        for (int s = 0; s < d.structures; ++s) {
            const QString where = theCase + QStringLiteral("、") + structureName(d, s);
            int filled = 0;
            for (int p = 0; p < d.points; ++p) {
                const Elem& z = d.level(c, s, p);
                const Elem& q = d.discharge(c, s, p);
                // A point with both cells empty is skipped, so trailing empty points up to the
                // point count are allowed.
                if (!z && !q)
                    continue;
                const QString point = where + QStringLiteral("的第%1点").arg(p + 1);
                // filled counts the filled points before p, so it falls behind p only when an
                // earlier point was empty. For example, with points 1 and 3 filled, filled is 1 at
                // p = 2, so point 3 is refused.
                if (filled < p) {
                    error = QStringLiteral("%1之前有空点，泄流曲线应从第1点起连续输入！").arg(point);
                    return false;
                }
                // A point with only one cell filled is refused, and the message names the empty
                // cell.
                if (!z || !q) {
                    error = QStringLiteral("%1的“%2”为空，请输入后再计算！")
                                .arg(point, z ? dischargeHeader() : levelHeader());
                    return false;
                }
                if (!outOf(z, QStringLiteral("level"), point + QStringLiteral("的") + levelHeader(), error)
                    || !outOf(q, QStringLiteral("discharge"), point + QStringLiteral("的") + dischargeHeader(),
                              error))
                    return false;
                // Levels must rise strictly. Since p is 0-based, .arg(p) names the previous point
                // in 1-based terms: p = 3 is compared with point 3.
                if (p > 0 && !(*z > *d.level(c, s, p - 1))) {
                    error = QStringLiteral("%1的上游水位必须大于第%2点的上游水位，请重新输入！").arg(point).arg(p);
                    return false;
                }
                // The levels are found by bisection on the total release:
                // a structure passes more, never less, as the level rises.
                if (p > 0 && *q < *d.discharge(c, s, p - 1)) {
                    // Equal discharges at successive points pass; only a fall is refused.
                    error = QStringLiteral("%1的泄流量不能小于第%2点的泄流量，泄流曲线应随水位升高而增大，请重新输入！")
                                .arg(point)
                                .arg(p);
                    return false;
                }
                ++filled;
            }
            // A curve needs at least two filled points, and filled + 1 names the first empty one:
            // with one filled point, the message names point 2.
            if (filled < 2) {
                error = QStringLiteral("%1的泄流曲线至少需要2个点，第%2点为空，请输入后再计算！")
                            .arg(where).arg(filled + 1);
                return false;
            }
        }
    }
    return true;
}

}  // namespace lhxl
