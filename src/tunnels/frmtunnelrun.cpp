// The tunnel window's run of "开始计算" and its opening of a project.
#include "tunnels/frmtunnel.h"

#include "platform/calcreport.h"
#include "platform/core/gridreader.h"
#include "platform/core/inputcheck.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"
#include "platform/paramgrid.h"
#include "platform/runchain.h"
#include "tunnels/core/dischargecurve.h"
#include "tunnels/core/tunnelproject.h"
#include "tunnels/core/tunnelrun.h"
#include "tunnels/dischargechart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>

using namespace tunnel;

TunnelGrids FrmTunnel::grids() const
{
    TunnelGrids g;
    g.calcType = m_layout.calcType;
    g.target = m_layout.target;
    g.downstream = m_layout.downstream;
    const GridColumns params = MSFlexGrid1->columns();
    g.paramLabels = params.labels;
    g.paramValues = params.values;
    auto rows = [](const ParamGrid* grid) {
        QList<QStringList> out;
        // Data rows start at row 2 and take every column, numbering column 0 included.
        for (int r = 2; r < grid->Rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid->Cols(); ++c)
                cells << grid->TextMatrix(r, c);
            out << cells;
        }
        return out;
    };
    // Curve rows are read only for a curve downstream condition; otherwise curveRows stays empty.
    if (g.downstream == Downstream::Curve)
        g.curveRows = rows(MSFlexGrid2);
    g.segmentRows = rows(MSFlexGrid3);
    const GridColumns conds = MSFlexGrid4->columns();
    g.conditionLabels = conds.labels;
    g.conditionValues = conds.values;
    return g;
}

void FrmTunnel::writeProject(ProjectFileWriter& w) const { writeTunnelProject(w, grids()); }

void FrmTunnel::CmdCAL1_Click()
{
    // The frame's run writes back an open edit before it reads anything; a
    // count written back there resizes its table (paramCommitted).
    syncGridSizes();

    struct RunInput {
        TunnelGrids grids;
        TunnelInput in;
    };
    // The compute step fills `last`; it keeps its starting value if the run stops before
    // computing.
    TunnelRunResult last;
    CalcSteps<RunInput, TunnelRunResult> steps;
    steps.writeProject = [this](ProjectFileWriter& w) { writeProject(w); };
    steps.readInputs = [this](InputChecker& c, RunInput& r) {
        r.grids = grids();
        r.in.calcType = r.grids.calcType;
        // A type that is not built yet checks nothing: it only says so.
        if (!tunnelTypeAvailable(r.grids.calcType))
            return;
        QString err;
        if (!checkTunnelInputs(r.grids, r.in, err))
            c.fail(err);
    };
    steps.compute = [this, &last](const RunInput& r) {
        // Each run starts from the carry the previous compute left and stores the new one, so runs
        // depend on their order.
        last = computeTunnelRun({r.in, m_carry});
        m_carry = last.carry;
        return last;
    };
    // The report step draws the chart into this image, and it is used again after the run to fill
    // Pic2.
    QImage chart;
    steps.writeReport = [&chart](const RunContext& run, const RunInput& r, const TunnelRunResult& res) {
        if (res.kind != TunnelRunResult::Kind::Done)
            return CalcReport::nothing({res.title, res.message, MsgIcon::Information});
        ReportWriter rep;
        writeTunnelRunReport(rep, TunnelReportHead{run.projectName, run.started}, r.grids, r.in, res);
        if (r.in.calcType != CalcType::Curve)
            return CalcReport::text(rep);
        // The discharge curve: the report text, then the chart, as
        // "<name>计算说明书.rtf".
        chart = DrawDischargeCurve(res.curveRows, res.curveSteps, r.in.inletFloor);
        return CalcReport::rich(dischargeCurveDocumentText(rep), chart);
    };
    const RunOutcome outcome = m_frame.run(steps);
    if (outcome == RunOutcome::Completed && m_layout.calcType == CalcType::Curve) {
        // The table keeps at least one row, for row 0. Rows from 1 take curveRows[1] on, so with
        // 12 curve rows, rows 1 to 11 are filled and row 0 is written below.
        MSFlexGrid7->setRows(std::max<int>(1, last.curveRows.size()));
        for (int r = 1; r < last.curveRows.size(); ++r)
            for (int c = 0; c < last.curveRows[r].size(); ++c)
                MSFlexGrid7->setTextMatrix(r, c, last.curveRows[r][c]);
        Pic2->setPixmap(QPixmap::fromImage(chart));
        // The rich-text report replaces this project's text report.
        const RunContext& ctx = m_frame.context();
        // The deleted file is "<name>.txt" in the project file's folder.
        QFile::remove(QFileInfo(ctx.projectPath).absoluteDir().filePath(ctx.projectName + QStringLiteral(".txt")));
    }
    // Row 0 of the curve table: the starting point, as the last completed
    // pass left it.
    for (int c = 0; c < last.curveRow0.size(); ++c)
        MSFlexGrid7->setTextMatrix(0, c, last.curveRow0[c]);
}

void FrmTunnel::CmdOpen_Click()
{
    TunnelGrids p;
    const QString path = m_frame.open([&](ProjectFileReader& r, QString* err) {
        return readTunnelProject(r, p, err);
    });
    // An empty path means nothing was opened, and the window stays as it was.
    if (path.isEmpty())
        return;
    // The options are replayed through their handlers in the order type, target, downstream, so
    // the layout, rows and frames are rebuilt before the saved values are written. Writing the
    // values first would let applyLayout overwrite them.
    const int type = static_cast<int>(p.calcType), target = static_cast<int>(p.target),
              downstream = static_cast<int>(p.downstream);
    Opt2[type]->setChecked(true);
    Opt2_Click(type);
    Opt[target]->setChecked(true);
    Opt_Click(target);
    Opt1[downstream]->setChecked(true);
    Opt1_Click(downstream);
    // Values go in by row index, so the rows must match the layout that the replayed options
    // produced.
    for (int r = 0; r < p.paramValues.size(); ++r)
        MSFlexGrid1->setTextMatrix(r, 1, p.paramValues[r]);
    auto fill = [](ParamGrid* g, const QList<QStringList>& rows) {
        // Two title rows plus one row per saved row. The numbering column comes from the saved
        // cells themselves.
        g->setRows(rows.size() + 2);
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                g->setTextMatrix(r + 2, c, rows[r][c]);
    };
    fill(MSFlexGrid3, p.segmentRows);
    if (p.downstream == Downstream::Curve)
        fill(MSFlexGrid2, p.curveRows);
    for (int r = 0; r < p.conditionValues.size(); ++r)
        MSFlexGrid4->setTextMatrix(r, 1, p.conditionValues[r]);
    // The radius row belongs to the chart method only.
    MSFlexGrid4->setRowShown(ConditionRadiusRow,
                             MSFlexGrid4->TextMatrix(row::condition("lkMethod"), 1) == lkMethodItems().value(1));
}
