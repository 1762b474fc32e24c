#include "lookup/chartart.h"

#include <QDir>
#include <gtest/gtest.h>

#include "lookup/core/chartdata.h"

using lookup::Chart;

namespace {

const Chart kCharts[] = {Chart::CreagerDrop, Chart::Wes,          Chart::WesPier0,     Chart::WesPier1,
                         Chart::WesPier2,    Chart::WesSubmerged, Chart::GateSubmerged};

// The picture frames and calibrations as the handbook pictures carry them:
// corners, then (a, f, A) across and up.
struct Calib {
    Chart chart;
    double left, top, right, bottom;
    double ha, hf, hA, va, vf, vA;
};
const Calib kCalib[] = {
    {Chart::CreagerDrop, -0.2, 2.3, 5.2, -0.5, 0.234, 1.0341262, 0, 0.187, 0.8880995, 0.5},
    {Chart::Wes, 0.65, 1.35, 1.25, -0.1, 0.703, 0.6423983, 0.7, -0.008, 0.973236, 0},
    {Chart::WesPier0, -0.5, 1.6, 0.15, -0.3, -0.136, 0.7633588, -0.1, 0.009, 0.9009009, 0},
    {Chart::WesPier1, -0.5, 1.6, 0.15, -0.3, -0.136, 0.74349445, -0.1, -0.002, 0.8945687, 0},
    {Chart::WesPier2, -0.5, 1.6, 0.15, -0.3, -0.144, 0.7352941, -0.05, -0.002, 0.88832486, 0},
    {Chart::WesSubmerged, 0.8, 1.25, 5.2, -0.1, 1.362, 4 / 3.329, 1, -0.002, 1.2 / 1.228, 0},
    {Chart::GateSubmerged, -0.1, 0.8, 1.1, -0.1, -0.012, 0.9285051, 0, 0.061, 1.125402, 0},
};

// Where the chart value (h, v) must appear in a picture of `size`.
QPointF expectedPixel(const Calib& c, QSize size, double h, double v)
{
    const double X = (h - c.hA) / c.hf + c.ha;
    const double Y = (v - c.vA) / c.vf + c.va;
    return {(X - c.left) / (c.right - c.left) * size.width(), (Y - c.top) / (c.bottom - c.top) * size.height()};
}

// The inset of the WES chart sits on the main zone's values.
QPointF expectedInsetPixel(const Calib& wes, QSize size, double pHd, double c)
{
    return expectedPixel(wes, size, 0.725 + (pHd - 0.21) / 8, 0.7 + (c - 0.98) / 0.1);
}

template <class Pred> bool anyNear(const QImage& img, QPointF at, Pred pred)
{
    const int x0 = int(std::floor(at.x())), y0 = int(std::floor(at.y()));
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int x = x0 + dx, y = y0 + dy;
            if (img.rect().contains(x, y) && pred(QColor(img.pixel(x, y))))
                return true;
        }
    return false;
}

bool isInk(const QColor& c) { return c.red() + c.green() + c.blue() < 450; }
bool isCurve(const QColor& c) { return c.blue() - c.red() > 50 && c.blue() - c.green() > 30; }

TEST(ChartArt, PrintedValuesAndCurvesStandWhereTheCalibrationPutsThem)
{
    for (const Calib& cal : kCalib) {
        SCOPED_TRACE(int(cal.chart));
        chart::Art art;
        QString why;
        ASSERT_TRUE(chart::renderChart(cal.chart, art, &why)) << why.toStdString();
        const QImage& img = art.image;
        ASSERT_EQ(img.size(), chart::pictureSize(cal.chart));
        if (qEnvironmentVariableIsSet("CHART_PICTURES_DIR"))
            img.save(QDir(qEnvironmentVariable("CHART_PICTURES_DIR")).filePath(QStringLiteral("chart%1.png").arg(int(cal.chart))));

        ASSERT_FALSE(art.printed.empty());
        bool insetSeen = false;
        for (const chart::PrintedValue& p : art.printed) {
            // The tick stands on the frame's bottom edge (a horizontal
            // value) or its left edge; only its own coordinate is pinned.
            QPointF want;
            if (p.inset) {
                insetSeen = true;
                want = p.horizontal ? expectedInsetPixel(cal, img.size(), p.value, 1.0)
                                    : expectedInsetPixel(cal, img.size(), 1.0, p.value);
            } else {
                want = expectedPixel(cal, img.size(), p.value, p.value);
            }
            if (p.horizontal)
                EXPECT_NEAR(p.pixel.x(), want.x(), 1.0) << p.text.toStdString();
            else
                EXPECT_NEAR(p.pixel.y(), want.y(), 1.0) << p.text.toStdString();
            EXPECT_TRUE(anyNear(img, p.pixel, isInk)) << "no tick at " << p.text.toStdString();
        }
        EXPECT_EQ(insetSeen, cal.chart == Chart::Wes);

        // Every tenth point of every curve (and each curve's ends) is drawn
        // within one pixel of its calibrated place.
        for (const QString& file : chart::curveFiles(cal.chart)) {
            ChartCurves curves;
            ASSERT_TRUE(loadChartFile(file, curves));
            const bool inset = file.contains(QLatin1String("inset"));
            for (const ChartCurve& c : curves)
                for (size_t k = 0; k < c.points.size(); ++k) {
                    if (k % 10 != 0 && k + 1 != c.points.size())
                        continue;
                    const QPointF v = c.points[k];
                    const QPointF at = inset ? expectedInsetPixel(cal, img.size(), v.x(), v.y())
                                             : expectedPixel(cal, img.size(), v.x(), v.y());
                    if (!img.rect().contains(at.toPoint()))
                        continue;
                    EXPECT_TRUE(anyNear(img, at, isCurve))
                        << c.name.toStdString() << " point " << k << " (" << v.x() << ", " << v.y() << ")";
                }
        }
    }
}

TEST(ChartArt, ApproximateChartsCarryTheCaption)
{
    // Only the Creager-Ofitserov drop and the gate chart come from theory
    // close to the handbook; the WES charts are drawn from approximate
    // curves.
    for (Chart c : kCharts) {
        chart::Art art;
        ASSERT_TRUE(chart::renderChart(c, art));
        const bool approximate = c != Chart::CreagerDrop && c != Chart::GateSubmerged;
        EXPECT_EQ(art.approximate, approximate) << int(c);
        EXPECT_EQ(art.captionBox.isEmpty(), !approximate) << int(c);
        if (!approximate)
            continue;
        // The caption is drawn, whole, inside the picture.
        const QRect box = art.captionBox.toAlignedRect();
        EXPECT_TRUE(art.image.rect().contains(box)) << int(c);
        int ink = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                ink += isInk(QColor(art.image.pixel(x, y))) ? 1 : 0;
        EXPECT_GT(ink, 40) << int(c);
    }
}

TEST(ChartArt, EachChartIsDrawnOnceAndKept)
{
    for (Chart c : kCharts) {
        const QImage& first = chart::cachedChart(c);
        ASSERT_FALSE(first.isNull()) << int(c);
        EXPECT_EQ(&chart::cachedChart(c), &first);
    }
    QString why;
    EXPECT_TRUE(chart::cachedChart(Chart::None, &why).isNull());
    EXPECT_FALSE(why.isEmpty());
}

}  // namespace
