/*
 * Turns the river-closure inputs and result rows into report text. writeReport writes the header,
 * the seven gap parameters and the typed curve, then the result table built row by row with
 * rowText, and a note for each settled width whose diverted discharge left the curve. documentText
 * pads the finished lines for display before the chart. unsettledNotice gathers the unsettled
 * widths into one message. Every number goes through f3, so a width reads the same in its table
 * row, its note and the notice.
 */
#include "diversion/core/ldjlreport.h"

#include "platform/core/report.h"

namespace ldjl {

namespace {

// Three decimals for every value the report prints, so the same width gives the same text wherever
// it appears.
QString f3(float v) { return numfmt::fixed(v, 3, false); }

QString stars() { return QString(64, QLatin1Char('*')); }

}  // namespace

QString rowText(const Row& r)
{
    // An unsettled width has no level, discharge or power to print, so only its width goes out,
    // followed by the note.
    if (!r.settled)
        return f3(r.B) + QStringLiteral("  该宽度下截流流量的分配未能稳定（分流流量与龙口泄流量之和"
                                        "与Q相差超过0.1%），无计算结果，图中略去");
    return f3(r.B) + QStringLiteral("  ") + f3(r.H) + QStringLiteral("  ") + f3(r.Qg)
           + QStringLiteral("   ") + f3(r.V) + QStringLiteral("    ") + f3(r.q)
           + QStringLiteral("     ") + f3(r.Z) + QStringLiteral("   ") + f3(r.N);
}

void writeReport(ReportWriter& rep, const QString& projectName, const QDateTime& when,
                 const Texts& t, int np, const Result& res)
{
    rep.headerTypeFirst(projectName, caption(), when);
    rep.line(QStringLiteral("参考资料：（1）《水利水电工程施工组织设计手册》(1 施工规划)，"
                            "中国水利水电出版社，1996.8"));
    rep.line(QString(10, QLatin1Char(' '))
             + QStringLiteral("（2）《施工水力学》，水利电力出版社，1992年 "));
    rep.blank();
    rep.line(QStringLiteral("一、已知参数"));
    // Only boxes BoxQ through BoxMo are listed, seven in all; x and NP are not part of the known
    // data.
    for (int b = BoxQ; b <= BoxMo; ++b)
        rep.line(boxLabel(b) + QStringLiteral("：") + t.boxes[b]);
    rep.line(QStringLiteral("-----分流曲线【▽H～Qd】-----"));
    rep.line(QStringLiteral("上游水位(m)  分流流量(m3/s)"));
    // Stops at np or at the rows the grid holds, whichever is fewer, so a short grid is never read
    // past its end; value() gives an empty text for a missing cell.
    for (int k = 0; k < np && k < t.curve.size(); ++k)
        rep.line(ColumnLine().at(5, t.curve[k].value(0)).at(20, t.curve[k].value(1)));
    rep.line(QString(29, QLatin1Char('-')));
    rep.blank();
    rep.line(QStringLiteral("二、计算结果"));
    rep.line(QStringLiteral("------------------------参数意义------------------------"));
    rep.line(QStringLiteral("B——龙口宽度(指戗堤顶而非水面宽)(m)"));
    rep.line(QStringLiteral("H——上游水位(m)        Qg——龙口泄流量(m3/s)"));
    rep.line(QStringLiteral("V——龙口平均流速(m/s)  q——龙口单宽流量(m3/（s·m)）"));
    rep.line(QStringLiteral("Z——上下游落差(m)      N——龙口单宽功率(kw）"));
    rep.line(QString(56, QLatin1Char('-')));
    rep.line(stars());
    rep.line(QStringLiteral(" B(m)     H(m)    Qg(m3/s)  V(m/s)  q(m3/（s·m)  Z(m)   N(kw）"));
    for (const Row& r : res.rows)
        rep.line(rowText(r));
    rep.line(stars());
    // A note goes only to a row that settled and lies outside the curve; an unsettled row already
    // carries its own note in the table.
    for (const Row& r : res.rows) {
        if (!r.settled || !r.outside)
            continue;
        rep.line(QStringLiteral("注：龙口宽度B=%1m时，分流流量Qd=%2m3/s超出分流曲线的流量范围，"
                                "上游水位按曲线端段外延求得。")
                     .arg(f3(r.B), f3(r.Qd)));
    }
    rep.blank();
    rep.line(QStringLiteral("三、图形结果"));
}

QString documentText(const QStringList& lines)
{
    QString text = reportWindowText(lines);
    // Six lines of 58 blanks are added after the report text, ahead of the chart.
    for (int k = 0; k < 6; ++k)
        text += QLatin1Char('\n') + QString(58, QLatin1Char(' '));
    return text;
}

QString unsettledNotice(const Result& res)
{
    QStringList widths;
    for (const Row& r : res.rows)
        if (!r.settled)
            widths << f3(r.B);
    // An empty text means every width settled, so the caller has no notice to show.
    if (widths.isEmpty())
        return QString();
    return QStringLiteral("龙口宽度%1m时，截流流量在分流建筑物与龙口之间的分配未能稳定，"
                          "这些宽度没有计算结果（计算说明书中已注明，图中略去）。\r\n"
                          "请检查分流曲线是否过陡、设计截流流量是否过小。")
        .arg(widths.join(QStringLiteral("、")));
}

}  // namespace ldjl
