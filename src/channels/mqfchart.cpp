#include "channels/mqfchart.h"

#include "platform/chartcanvas.h"
#include "platform/core/report.h"

#include <algorithm>
#include <cmath>

QSize profileChartSize() { return {800, 300}; }

ProfileChartRange profileChartRange(const ProfileChartData& d)
{
    ProfileChartRange r;
    const double L = d.L, i = d.i;
    if (!(L > 0) || !std::isfinite(i))
        return r;
    // Height range: the largest depth that is drawn above the highest bed,
    // down to the lowest bed. For a falling bed this is the range
    // 0 .. ymax with ymax = max(depths) + iL.
    double depth = std::max({double(d.levelAtL), double(d.hk), double(d.startDepth)});
    if (i > 0)
        depth = std::max(depth, double(d.h0));
    for (const ProfileRow& r : d.rows)
        depth = std::max(depth, double(r.depth));
    const double zTop = depth + std::max(i * L, 0.0);
    const double zBottom = std::min(i * L, 0.0);
    const double span = zTop - zBottom;
    if (!(span > 0) || !std::isfinite(span))
        return r;
    r.ok = true;
    r.left = 0;
    r.right = 1.2 * L;
    r.top = zTop + 0.1 * span;
    r.bottom = zBottom - 0.3 * span;
    return r;
}

QImage drawProfileChart(const ProfileChartData& d)
{
    const ProfileChartRange range = profileChartRange(d);
    ChartCanvas c(profileChartSize());
    if (!range.ok || !c.setScale(range.left, range.top, range.right, range.bottom))
        return {};
    const double L = d.L, i = d.i;
    auto bed = [&](double x) { return i >= 0 ? i * (L - x) : i * x; };
    // Text offsets are fractions of the height range.
    const double span = (range.top - range.bottom) / 1.4;
    const double zBottom = range.bottom + 0.3 * span;
    c.setFont(ChartCanvas::cjkFont(9));
    const QColor red(255, 0, 0), blue(0, 0, 255);

    c.setColor(Qt::black);
    c.line(0, bed(0), L, bed(L));
    c.text(L, bed(L) - 0.01 * span, QStringLiteral("渠底i=") + numfmt::fixed(d.i, 3, true));

    c.line(0, bed(0) + d.hk, L, bed(L) + d.hk, red);
    c.text(L, bed(L) + d.hk, QStringLiteral("Hk-Hk(") + numfmt::fixed(d.hk, 3, true) + QStringLiteral("m)"));
    if (i > 0) {
        c.line(0, bed(0) + d.h0, L, bed(L) + d.h0, red);
        c.text(L, bed(L) + d.h0,
               QStringLiteral("Ho-Ho(") + numfmt::fixed(d.h0, 3, true) + QStringLiteral("m)"));
    }

    // The water surface, one segment per step, from the control section.
    double x = d.fromDownstream ? L : 0.0;
    for (size_t k = 1; k < d.rows.size(); ++k) {
        const double dl = d.rows[k].length;
        const double xNew = d.fromDownstream ? x - dl : x + dl;
        c.line(x, d.rows[k - 1].depth + bed(x), xNew, d.rows[k].depth + bed(xNew), blue);
        x = xNew;
    }

    c.setFont(ChartCanvas::cjkFont(12, QStringLiteral("黑体")));
    c.setColor(blue);
    c.text(0.4 * L, zBottom - 0.05 * span, QStringLiteral("明 渠 水 面 线 图"));
    return c.image();
}
