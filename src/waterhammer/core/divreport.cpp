/*
 * Writes the calculation report of a diversion-system transient: a header and references, then the
 * known parameters (the main boxes in the window's order, then every pipe-table row of each pipe),
 * then a curve section for each pipe whose outlet is a surge chamber, valve or turbine, and
 * finally the results. Text is laid out by character columns: CharLine for the tabbed curve rows,
 * ColumnLine for parameter values and rowLine for blank-separated table rows. The results part
 * states why a run stopped and which iterations fell short, then writes the result table's two
 * title rows and its data rows, asking `progress` before every data row.
 */
#include "waterhammer/core/divreport.h"

#include "platform/core/report.h"
#include "waterhammer/core/divresultcells.h"
#include "waterhammer/core/sjfparams.h"

#include <algorithm>

namespace sjf {

namespace {

// Shared by the main parameters and every pipe-table row, so all their values line up.
constexpr int kValueColumn = 36;   // display column of every parameter value

// Items placed at character-counted tab columns (the curve sections): a
// run of blanks up to column n; past it, column n of a new line.
class CharLine {
public:
    CharLine& put(const QString& item)
    {
        m_lines.last() += item;
        return *this;
    }
    // Columns are 1-based and counted in QString characters, not display width. For example, after
    // put("时间tc(s)") the line holds 7 characters, so tab(10, …) adds 2 blanks and the item starts
    // at column 10. Had the line held 12 characters, a new line of 9 blanks would begin instead.
    CharLine& tab(int column, const QString& item)
    {
        if (m_lines.last().size() > column - 1)
            m_lines << QString(column - 1, QLatin1Char(' '));
        else
            m_lines.last() += QString(column - 1 - m_lines.last().size(), QLatin1Char(' '));
        m_lines.last() += item;
        return *this;
    }
    void to(ReportWriter& rep) const
    {
        for (const QString& l : m_lines)
            rep.line(l);
    }

private:
    // Starts with one empty line, so put() and tab() always have a last line to extend.
    QStringList m_lines{QString()};
};

// Every cell, the last one included, is followed by `blanks` spaces.
QString rowLine(const QStringList& cells, int blanks)
{
    QString s;
    const QString gap(blanks, QLatin1Char(' '));
    for (const QString& c : cells)
        s += c + gap;
    return s;
}

// A text that is no count gives 0 points, and a larger count is cut to kMaxCurvePoints.
int curveCount(const QString& text)
{
    int n = 0;
    return roundedCount(text, n) ? std::clamp(n, 0, kMaxCurvePoints) : 0;
}

// The caption row puts the y caption at column 10 and the point rows put the y value at column 15;
// the closing rule is `hyphens` long.
void curveSection(ReportWriter& rep, const QString& title, const QString& xCaption, const QString& yCaption,
                  int n, const CellCurve& x, const CellCurve& y, int hyphens)
{
    rep.line();
    rep.line(title);
    CharLine().put(xCaption).tab(10, yCaption).to(rep);
    for (int i = 1; i <= n; ++i)
        CharLine().put(x.at(i).shown()).tab(15, y.at(i).shown()).to(rep);
    rep.line(QString(hyphens, QLatin1Char('-')));
}

// The pipe's own characteristic table in the editor's layout: two caption
// rows, then a, τ and the groups, five blanks after every cell.
void turbineTableSection(ReportWriter& rep, const PipeBoundary& b, bool variable)
{
    int rows = 0, groups = 0;
    if (variable) {
        roundedCount(b.VarSpeedParams[vs::OpeningCount], rows);
        roundedCount(b.VarSpeedParams[vs::UnitSpeedCount], groups);
    } else {
        roundedCount(b.BoundaryParams.at(bp::OpeningCount), rows);
        roundedCount(b.BoundaryParams.at(bp::UnitSpeedCount), groups);
    }
    rows = std::clamp(rows, 0, kMaxTableRows);
    groups = std::clamp(groups, 0, kMaxTableGroups);
    // Cells per unit-speed group: flow and efficiency for a variable-speed turbine; flow, relative
    // head and velocity for a constant-speed one.
    const int w = variable ? 2 : 3;
    const QStringList captions = turbineGroupCaptions(w);
    // The first caption row repeats each group's unit speed over its w cells, so both caption rows
    // have 2 + groups·w cells, as every data row does.
    QStringList row0{QStringLiteral("单位转速n1'(r/min)"), QStringLiteral("单位转速n1'(r/min)")};
    QStringList row1{QStringLiteral("导叶开度a(mm)"), QStringLiteral("导叶相对开度τ")};
    for (int g = 1; g <= groups; ++g)
        for (int k = 0; k < w; ++k) {
            row0 << b.TurbineUnitSpeed.at(g).shown();
            row1 << captions[k];
        }
    const QString dashes(31, QLatin1Char('-'));
    rep.line(dashes + QStringLiteral("Q(H、a、n)曲线(水轮机综合特性曲线)") + dashes);
    rep.line(rowLine(row0, 5));
    rep.line(rowLine(row1, 5));
    for (int r = 1; r <= rows; ++r) {
        QStringList cells{b.TurbineOpeningA.at(r).shown(), b.TurbineRelOpening.at(r).shown()};
        for (int g = 1; g <= groups; ++g) {
            cells << b.TurbineUnitFlow.at(r, g).shown();
            if (variable) {
                cells << b.TurbineEfficiency.at(r, g).shown();
            } else {
                cells << b.TurbineRelHead.at(r, g).shown() << b.TurbineVelocity.at(r, g).shown();
            }
        }
        rep.line(rowLine(cells, 5));
    }
    rep.line(QString(94, QLatin1Char('-')));
}

} // namespace

// Level t lies at time (t − 1)·Δt, so a stop at level 236 with Δt = 0.01 s is reported at 2.350 s.
// A stop that carries its own message is shown as that message instead.
QString divStopText(const DivResult& r, float dt)
{
    if (!r.stop.message.isEmpty())
        return r.stop.message;
    return QStringLiteral("计算到第%1秒时管段%2%3，计算中止；计算说明书和计算结果表格只列出此前已算完的时段。")
        .arg(numfmt::f3Plain(float(r.stop.level - 1) * dt))
        .arg(r.stop.pipe)
        .arg(r.stop.cause);
}

bool writeDivReport(ReportWriter& rep, const DivReportHead& head, const SjfProject& project,
                    const DivInput& in, const DivSetup& s, const DivResult& r, const DivResultCells& table,
                    const std::function<bool(qint64 done, qint64 total)>& progress)
{
    rep.header(head.projectName, head.caption, head.started);
    rep.line(QStringLiteral("参考资料：(1)、《水击理论与水击计算》(1981年 清华大学出版社)"));
    rep.line(QStringLiteral("          (2)、《水工设计手册(第七卷 水电站建筑物)》(1989年 水利电力出版社 华东水利学院 主编)"));
    rep.line(QStringLiteral("          (3)、高等学校教材《小型水电站》（水利电力出版社 1990年4月）"));
    rep.line();
    rep.line(QStringLiteral("一、已知参数"));

    // Main parameters in the window's order (the file holds 0..6, then 16).
    const auto box = [&](int index) {
        // Finds the file slot that holds window index `index`; an index absent from kMainBoxOrder
        // prints an empty value.
        for (size_t k = 0; k < kMainBoxOrder.size(); ++k)
            if (kMainBoxOrder[k] == index)
                return project.mainBoxes[k];
        return QString();
    };
    // The entry with index −1 prints a blank line between the levels and the time settings.
    const struct {
        const char* label;
        int index;
    } mains[] = {{"上游水位(m)：", 0},          {"下游尾水水位(m)：", 16},      {"引水系统基准面高程(m)：", 1},
                 {"", -1},                      {"计算最长时间Tmax(s)：", 2}, {"管段数量m：", 3},
                 {"最短管道分段数n：", 4},      {"水的体积弹性模量Ew(N/m2)：", 5}, {"水的密度ρ(kg/m3)：", 6}};
    for (const auto& mline : mains) {
        if (mline.index < 0) {
            rep.line();
            continue;
        }
        rep.line(ColumnLine().put(QString::fromUtf8(mline.label)).at(kValueColumn, box(mline.index)));
    }

    const int m = project.pipeCount();
    const QStringList& captions = pipeRowCaptions();
    for (int p = 1; p <= m; ++p) {
        rep.line();
        for (int row = 0; row < kPipeTableRows; ++row) {
            const QString label = captions[row] + QStringLiteral("：");
            // A row the project table lacks prints an empty value, as cell() reads it in
            // divinput.cpp.
            const QString value = row < project.table.size() ? project.table[row].value(p - 1) : QString();
            rep.line(ColumnLine().put(label).at(kValueColumn, value));
        }
    }

    // Curve sections of the outlets that have one.
    for (int p = 1; p <= m; ++p) {
        const PipeBoundary& b = project.model.pipe(p);
        // Uses the code as the run read it, where a name in the table overrides the stored code; a
        // pipe beyond the read input falls back to the stored code.
        const BoundaryCode code
            = p <= int(in.pipes.size()) ? in.pipes[size_t(p - 1)].outCode : b.OutletBoundaryCode;
        if (code == BoundaryCode::SurgeChamber) {
            rep.line();
            rep.line(QStringLiteral("-----调压室水位流量变化曲线-----"));
            CharLine()
                .put(QStringLiteral("时间tc(s)"))
                .tab(10, QStringLiteral("调压室水位（m）"))
                .tab(20, QStringLiteral("隧洞流量（m3/s）"))
                .to(rep);
            const int n = curveCount(b.BoundaryParams.at(bp::SurgePoints));
            for (int i = 1; i <= n; ++i)
                CharLine()
                    .put(b.SurgeCurveTime.at(i).shown())
                    .tab(15, b.SurgeCurveLevel.at(i).shown())
                    .tab(25, b.SurgeCurveTunnelFlow.at(i).shown())
                    .to(rep);
            rep.line(QString(32, QLatin1Char('-')));
        } else if (code == BoundaryCode::Valve) {
            curveSection(rep, QStringLiteral("-----阀门开关时间曲线-----"), QStringLiteral("时间tc(s)"),
                         QStringLiteral("阀门相对开度τ"), curveCount(b.BoundaryParams.at(bp::ValvePoints)),
                         b.OpeningCurveTime, b.OpeningCurveTau, 26);
        } else if (code == BoundaryCode::TurbineConstSpeed || code == BoundaryCode::TurbineVarSpeed) {
            const bool variable = code == BoundaryCode::TurbineVarSpeed;
            // A variable-speed turbine keeps its point count in VarSpeedParams; it is clamped at
            // the call below, as curveCount clamps the others.
            int vane = 0;
            if (variable)
                roundedCount(b.VarSpeedParams[vs::VanePoints], vane);
            else
                vane = curveCount(b.BoundaryParams.at(bp::VanePoints));
            curveSection(rep, QStringLiteral("-----导叶开关时间曲线-----"), QStringLiteral("时间tc(s)"),
                         QStringLiteral("导叶相对开度τ"), std::clamp(vane, 0, kMaxCurvePoints), b.OpeningCurveTime,
                         b.OpeningCurveTau, 26);
            if (variable && b.runawayFlag() == 1) {
                int nr = 0;
                roundedCount(b.VarSpeedParams[vs::RunawayPoints], nr);
                curveSection(rep, QStringLiteral("-------飞逸特性曲线-------"), QStringLiteral("导叶开度ao(mm)"),
                             QStringLiteral("单位飞逸转速n'1r(r/min)"), std::clamp(nr, 0, kMaxCurvePoints),
                             b.RunawayOpening, b.RunawayUnitSpeed, 26);
            }
            turbineTableSection(rep, b, variable);
        }
    }

    rep.line();
    rep.line(QStringLiteral("二、计算结果"));
    // stop.level is 0 when the march reached its last level, so this text appears only for an
    // early stop.
    if (r.stop.level > 0) {
        rep.line();
        rep.line(divStopText(r, s.dt));
    }
    // Each note dates its first short level at (firstLevel − 1)·Δt, the same way divStopText does.
    for (const DivIterationNote& n : r.notes)
        rep.line(QStringLiteral("注：管段%1%2的迭代计算有%3个时段未达到精度要求（首次在第%4秒），采用最后一次迭代值。")
                     .arg(n.pipe)
                     .arg(n.what)
                     .arg(n.count)
                     .arg(numfmt::f3Plain(float(n.firstLevel - 1) * s.dt)));
    rep.line();
    rep.line(QStringLiteral("【各管道计算断面水击测压管水头及阀门开度计算结果】"));
    // Rows 0 and 1 of the table are its titles, joined with 10 and 9 blanks; the data rows start
    // at row 2.
    rep.line(rowLine(table.titleRow(0), 10));
    rep.line(rowLine(table.titleRow(1), 9));
    // The data rows: each cell appended in place to one byte string (the
    // cells are ASCII), kept by the report as those bytes.
    const int rows = table.rowCount();
    // One buffer serves every row; clear() keeps its capacity, so a long table does not allocate
    // for each row.
    std::string row;
    for (int k = 2; k < rows; ++k) {
        // `progress` gets the data rows written so far and their total. Returning false leaves the
        // report unfinished here, and the call returns false.
        if (progress && !progress(k - 2, rows - 2))
            return false;
        row.clear();
        table.appendRow(row, k, 5);
        rep.asciiRow(row.data(), qsizetype(row.size()));
    }
    return true;
}

} // namespace sjf
