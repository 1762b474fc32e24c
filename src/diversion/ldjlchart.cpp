#include "diversion/ldjlchart.h"

#include "platform/chartcanvas.h"
#include "platform/core/report.h"

#include <algorithm>
#include <cmath>

namespace ldjl {

namespace {

const QColor kBlue(0, 0, 255), kRed(255, 0, 0), kGreen(0, 255, 0), kCyan(0, 255, 255);

// The largest value of a series over the rows drawn, rounded up.
template <class Get>
double seriesTop(const Result& res, Get get)
{
    double top = 0;
    for (const Row& r : res.rows)
        if (r.settled)
            top = std::max(top, double(get(r)));
    return std::ceil(top);
}

}  // namespace

ChartScales chartScales(const Result& res)
{
    ChartScales s;
    const int T = res.chartTransition();
    const Row* t = T > 0 ? &res.rows[size_t(T - 1)] : nullptr;
    if (t && std::floor(t->V) >= 1) {
        s.VT = int(std::floor(t->V));
        s.rN = std::floor(t->N) / s.VT;
        s.rq = std::floor(t->q) / s.VT;
        s.rZ = float(std::floor(res.Zlast)) / float(s.VT);
    } else {
        s.derived = true;
        s.VT = int(std::max(1.0, seriesTop(res, [](const Row& r) { return r.V; })));
        s.rN = s.rq = 0;
        s.rZ = 0;
    }
    // A step of 0 (or below) would put a curve at infinity: such a step is
    // taken from the largest value of its series instead.
    auto derive = [&](double top) {
        s.derived = true;
        return top > 0 ? top / s.VT : 1.0;
    };
    if (!(s.rN > 0))
        s.rN = derive(seriesTop(res, [](const Row& r) { return r.N; }));
    if (!(s.rq > 0))
        s.rq = derive(seriesTop(res, [](const Row& r) { return r.q; }));
    if (!(s.rZ > 0))
        s.rZ = float(derive(seriesTop(res, [](const Row& r) { return r.Z; })));
    return s;
}

ClosureChart closureChart(const Result& res, float B0)
{
    ClosureChart c;
    const ChartScales s = chartScales(res);
    c.scales = s;
    const int VT = s.VT;
    c.left = -15;
    c.top = VT + 1.5;
    c.right = double(B0) + 10;
    c.bottom = -1;
    const QColor black(0, 0, 0);
    auto line = [&](double x1, double y1, double x2, double y2, const QColor& col) {
        c.lines.push_back({QPointF(x1, y1), QPointF(x2, y2), col});
    };
    auto text = [&](double x, double y, const QString& t, const QColor& col) {
        c.texts.push_back({QPointF(x, y), t, col});
    };

    // The width axis.
    const int n = res.widths.n;
    line(0, 0, double(B0) + 5, 0, black);
    for (int j = 0; j <= n - 2; ++j) {
        line(5.0 * j, 0, 5.0 * j, 0.2, black);
        text(5.0 * j, -0.2, QString::number(5 * j), black);
    }
    const double tip = 5.0 * (n - 1);
    line(tip, 0, tip - 1, 0.1, black);
    line(tip, 0, tip - 1, -0.1, black);
    text(tip, -0.2, QStringLiteral("B"), black);

    // The four vertical axes.
    struct Axis {
        double a, labelX;
        QString title;
    };
    const Axis axes[4] = {{0, -1.5, QStringLiteral("V")},
                          {-3, -7, QStringLiteral("N")},
                          {-8, -11, QStringLiteral("q")},
                          {-13, -15, QStringLiteral("Z")}};
    for (int ax = 0; ax < 4; ++ax) {
        const Axis& A = axes[ax];
        line(A.a, 0, A.a, VT + 1, black);
        for (int j = 0; j <= VT; ++j) {
            line(A.a, j, A.a + 1, j, black);
            QString label;
            switch (ax) {
            case 0: label = QString::number(j); break;
            case 1: label = numfmt::fixed(j * s.rN, 0, false); break;
            case 2: label = numfmt::fixed(j * s.rq, 0, false); break;
            default: label = numfmt::fixed(float(j * s.rZ), 1, false); break;
            }
            text(A.labelX, j, label, black);
        }
        line(A.a, VT + 1, A.a - 0.5, VT + 0.8, black);
        line(A.a, VT + 1, A.a + 0.5, VT + 0.8, black);
        text(A.a, VT + 1.3, A.title, black);
    }

    // The curves through the widths tabulated with a result, right to left
    // as the gap narrows; each named 2 units right of its first point.
    struct Curve {
        QColor color;
        QString name;
        double (*y)(const Row&, const ChartScales&);
    };
    const Curve curves[4] = {
        {kBlue, QStringLiteral("V～B"), [](const Row& r, const ChartScales&) { return double(r.V); }},
        {kRed, QStringLiteral("N～B"),
         [](const Row& r, const ChartScales& sc) { return double(r.N) / sc.rN; }},
        {kGreen, QStringLiteral("q～B"),
         [](const Row& r, const ChartScales& sc) { return double(r.q) / sc.rq; }},
        {kCyan, QStringLiteral("Z～B"),
         [](const Row& r, const ChartScales& sc) { return double(r.Z) / double(sc.rZ); }},
    };
    std::vector<const Row*> drawn;
    for (const Row& r : res.rows)
        if (r.settled)
            drawn.push_back(&r);
    for (const Curve& cv : curves) {
        for (size_t i = 1; i < drawn.size(); ++i)
            line(drawn[i - 1]->B, cv.y(*drawn[i - 1], s), drawn[i]->B, cv.y(*drawn[i], s),
                 cv.color);
        if (!drawn.empty())
            text(double(drawn[0]->B) + 2, cv.y(*drawn[0], s), cv.name, cv.color);
    }
    return c;
}

QSize closureChartSize() { return {800, 540}; }

QImage DrawClosureCharts(const ClosureChart& chart)
{
    ChartCanvas canvas(closureChartSize());
    if (!canvas.setScale(chart.left, chart.top, chart.right, chart.bottom))
        return {};
    canvas.setFont(ChartCanvas::cjkFont(9));
    for (const ChartLine& l : chart.lines)
        canvas.line(l.a.x(), l.a.y(), l.b.x(), l.b.y(), l.color);
    for (const ChartText& t : chart.texts) {
        canvas.setColor(t.color);
        canvas.text(t.at.x(), t.at.y(), t.text);
    }
    canvas.setColor(Qt::black);
    return canvas.image();
}

}  // namespace ldjl
