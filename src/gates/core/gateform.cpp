#include "gates/core/gateform.h"

#include "gates/core/gateparams.h"
#include "lookup/core/lookuptable.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"
#include "platform/core/reporthead.h"
#include "weirs/core/ylreport.h"

using namespace numfmt;

void writeGateProject(ProjectFileWriter& w, const GateProject& p, const QStringList& labels)
{
    w.add(p.sill).add(p.gate);
    for (int row = 0; row < p.values.size(); ++row)
        w.add(p.values[row], labels.value(row));
}

bool readGateProject(ProjectFileReader& r, GateProject& p, QString* error)
{
    GateProject t;
    if (!readIndexField(r, zkl::SillCount, t.sill, error) || !readIndexField(r, zkl::GateCount, t.gate, error))
        return false;
    if (!readTextFields(r, zkl::layoutRows(t.sill, t.gate).rowCount, t.values, error))
        return false;
    p = t;
    return true;
}

namespace {

const QString kM = QStringLiteral("(m)");
QString par(float v) { return fRegPlain(v); }

}  // namespace

void writeGateReport(ReportWriter& rep, const QString& projectName, const QDateTime& when,
                     const GateInput& in, const GateResult& res)
{
    writeEmptyLineHead(rep, when, ReportDateForm::DateBlankTime,
                       {QStringLiteral("工程名称：") + projectName,
                        QStringLiteral("计算类型：") + zkl::caption(),
                        QStringLiteral("参考资料：") + hydraulicsHandbookReference()});
    rep.blank();
    rep.line(QStringLiteral("一、已知参数"));
    rep.line(QStringLiteral("堰流型式——") + in.sillName);
    rep.line(QStringLiteral("闸门型式——") + in.gateName);
    writeSillKnownLines(rep, in.H, in.P, in.delta, in.P2, in.ht, int(in.n), in.b, in.B);
    rep.line(QStringLiteral("闸门开启高度e=") + par(in.e) + kM);
    rep.line(QStringLiteral("流速系数ф=") + par(in.phi));
    const bool radial = in.gate == zkl::Gate::RadialGate;
    if (radial) {
        rep.line(QStringLiteral("弧形门转轴高度C=") + par(in.C) + kM);
        rep.line(QStringLiteral("弧形门的半径R=") + par(in.R) + kM);
    }
    if (in.sill == zkl::Sill::BreastWall) {
        rep.line(QStringLiteral("设计水头Hd=") + par(in.Hd) + kM);
        rep.line(QStringLiteral("孔高D=") + par(in.D) + kM);
        rep.line(QStringLiteral("流量系数μ=") + f3Plain(res.last.mu));
    }
    rep.line(QStringLiteral("垂直收缩系数ε=") + par(in.eps));
    if (radial)
        rep.line(QStringLiteral("夹角θ=") + f3Plain(res.last.theta) + QStringLiteral("°"));
    rep.blank();
    rep.line(QStringLiteral("二、计算结果"));
    const GateStep& s = res.last;
    rep.line(QStringLiteral("迭代次数：") + QString::number(res.steps));
    rep.line(QStringLiteral("收缩断面水深hc= ") + f3Plain(s.hc) + kM);
    rep.line(QStringLiteral("收缩断面水深的共轭水深hc''= ") + f3Plain(s.hc2) + kM);
    rep.line(QStringLiteral("泄流型式：") + (s.submerged ? QStringLiteral("淹没出流") : QStringLiteral("自由出流")));
    rep.line(QStringLiteral("从堰顶起算的下游水深hs=") + f3Plain(s.hs) + kM);
    if (s.orificeOpening)
        rep.line(QStringLiteral("作用水头Hz=") + f3Plain(s.Hz));
    if (res.hasExitDepth)
        rep.line(QStringLiteral("紧靠闸门出口处的堰顶水深h=") + f3Plain(res.exitDepth));
    rep.line(QStringLiteral("流量系数μo=") + f3Plain(s.mu));
    rep.line(QStringLiteral("淹没系数σs=") + f3Plain(s.sigma));
    rep.line(QStringLiteral("流量Q=") + f3Plain(s.Q) + QStringLiteral("(m3/s)"));
    if (!res.settled)
        rep.line(QStringLiteral("注意：迭代%1次后流量仍未稳定（相邻两次之差不小于0.001%），以上结果仅为最后一次迭代的结果！")
                     .arg(res.steps));
}

QString gateUnsettledText()
{
    return QStringLiteral("迭代%1次后流量仍未稳定，计算说明书中的流量仅为最后一次迭代的结果！").arg(gateStepLimit());
}

LookupTable epsLookupTable(zkl::Gate gate)
{
    const EpsTable e = epsTable(gate);
    LookupTable t;
    t.title = e.name;
    t.coefLabel = QStringLiteral("ε");
    t.tooltip = epsTableTip();
    t.resize(3, 13);
    t.fixedRows = 2;
    t.fixedCols = 1;
    t.setText(0, 0, e.name);
    for (int c = 1; c <= 12; ++c)
        t.setText(0, c, e.title);
    t.spans << CellSpan{0, 1, 1, 12};
    // Rows 1 and 2 go in as one text, cells joined by CR LF.
    const QStringList cells = QStringList{e.axisLabel} + e.axis + QStringList{QStringLiteral(" ε")} + e.values;
    t.layBody(1, 2, cells.join(QStringLiteral("\r\n")));
    return t;
}
