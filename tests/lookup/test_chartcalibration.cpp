/*
 * Checks how picture coordinates become chart readings and how chart curve files are parsed and
 * loaded. The reading cases go through `chart::readAt`, which returns the horizontal and vertical
 * values, whether the point lies in the WES inset, and the plotted point; `chart::readoutText`
 * formats that reading. The frame tests convert pixels to picture coordinates and back. The data
 * tests give `parseChartCsv` malformed text, which it must refuse with a reason. They also load
 * every compiled-in curve file by name and check interpolated values on two of the curves.
 */
#include "lookup/core/chartcalibration.h"
#include "lookup/core/chartdata.h"

#include <gtest/gtest.h>

using lookup::Chart;

namespace {

// One reading: picture coordinates (X, Y) in, with the expected float values, inset flag and
// readout text for that spot.
struct ReadCase {
    const char* what;
    Chart chart;
    double X, Y;           // picture coordinates
    float h, v;            // chart values under the mouse
    bool inset;
    const char* readout;
};

// Positions are the Part's printed values, placed by their own a and f.
TEST(ChartCalibration, ReadsChartValuesAtPictureCoordinates)
{
    // Picture abscissas for main-zone values 0.80 and 0.89 on the WES chart: (h − A) / f + a with
    // the horizontal calibration (a 0.703, f 0.6423983, A 0.7).
    const double wesU80 = (0.80 - 0.7) / 0.6423983 + 0.703;
    const double wesU89 = (0.89 - 0.7) / 0.6423983 + 0.703;
    // Picture ordinate for a vertical value of 1.00: A is 0, so it is 1.00 / f + a with f 0.973236
    // and a −0.008.
    const double wesW100 = 1.00 / 0.973236 - 0.008;
    // Creager far corner: (5.069 − 0.234) × 1.0341262 ≈ 5.000 across and (1.876 − 0.187) ×
    // 0.8880995 + 0.5 ≈ 2.000 up. At wesU80 the main-zone value (0.80, 1.00) falls in the inset.
    // Its inset reading is (0.80 − 0.725) × 8 + 0.21 = 0.81 and (1.00 − 0.7) × 0.1 + 0.98 = 1.01.
    // At 0.89 the same ordinate reads as main zone.
    const ReadCase cases[] = {
        {"KO origin", Chart::CreagerDrop, 0.234, 0.187, 0.0f, 0.5f, false, "【0.000, 0.500】"},
        {"KO far corner", Chart::CreagerDrop, 5.069, 1.876, 5.0f, 2.0f, false, "【5.000, 2.000】"},
        {"WES in the inset", Chart::Wes, wesU80, wesW100, 0.81f, 1.01f, true, "【0.810, 1.010】"},
        {"WES at the inset's bound", Chart::Wes, wesU89, wesW100, 0.89f, 1.00f, false, "【0.890, 1.000】"},
        {"WES main zone low", Chart::Wes, 0.703, -0.008, 0.7f, 0.0f, false, "【0.700, 0.000】"},
        {"pier 0 base", Chart::WesPier0, -0.136, 0.009, -0.1f, 0.0f, false, "【-0.100, 0.000】"},
        {"pier 1 base", Chart::WesPier1, -0.136, -0.002, -0.1f, 0.0f, false, "【-0.100, 0.000】"},
        {"pier 2 base", Chart::WesPier2, -0.144, -0.002, -0.05f, 0.0f, false, "【-0.050, 0.000】"},
        {"σs chart far corner", Chart::WesSubmerged, 1.362 + 3.329, -0.002 + 1.228, 5.0f, 1.2f, false,
         "【5.000, 1.200】"},
        {"gate chart origin", Chart::GateSubmerged, -0.012, 0.061, 0.0f, 0.0f, false, "【0.000, 0.000】"},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The tolerance is 2e-5 because the readings are floats; the readout must still round to
        // three places as written.
        const chart::Reading r = chart::readAt(c.chart, c.X, c.Y);
        EXPECT_NEAR(r.horizontal, c.h, 2e-5);
        EXPECT_NEAR(r.vertical, c.v, 2e-5);
        EXPECT_EQ(r.inset, c.inset);
        EXPECT_EQ(chart::readoutText(r), QString::fromUtf8(c.readout));
    }
}

// The plotted point swaps its axes on every chart except the Creager drop chart and the WES inset.
TEST(ChartCalibration, PointXIsTheAbscissaOfEachChart)
{
    // The Creager-Ofitserov chart and the WES inset take the horizontal
    // value as x; every other chart plots its abscissa upwards.
    const chart::Reading ko = chart::readAt(Chart::CreagerDrop, 5.069, 1.876);
    EXPECT_FLOAT_EQ(ko.pointX, ko.horizontal);
    EXPECT_FLOAT_EQ(ko.pointY, ko.vertical);
    // At X 0.75 the WES main abscissa is about 0.730, inside the inset, so the inset branch is
    // taken.
    const chart::Reading inset = chart::readAt(Chart::Wes, 0.75, 1.0);
    ASSERT_TRUE(inset.inset);
    EXPECT_FLOAT_EQ(inset.pointX, inset.horizontal);
    // X 1.0 and Y 0.5 lie in the main zone of each of these charts, so none of them takes the
    // inset branch.
    for (Chart c : {Chart::Wes, Chart::WesPier1, Chart::WesSubmerged, Chart::GateSubmerged}) {
        const chart::Reading r = chart::readAt(c, 1.0, 0.5);
        ASSERT_FALSE(r.inset);
        EXPECT_FLOAT_EQ(r.pointX, r.vertical);
        EXPECT_FLOAT_EQ(r.pointY, r.horizontal);
    }
}

// On the WES chart the tracking tip depends on the zone under the pointer, inset or main. The
// Creager tip is asked with a default-constructed reading.
TEST(ChartCalibration, TipsFollowTheZone)
{
    EXPECT_EQ(chart::trackingTip(Chart::Wes, chart::readAt(Chart::Wes, 0.75, 1.0)), QStringLiteral("单击图表交互输入c值"));
    EXPECT_EQ(chart::trackingTip(Chart::Wes, chart::readAt(Chart::Wes, 1.0, 1.0)),
              QStringLiteral("单击图表交互输入m/md值"));
    EXPECT_EQ(chart::trackingTip(Chart::CreagerDrop, {}),
              QStringLiteral("单击图表交互输入(Δz/P2)k值，重新输入m值可以进行插值计算"));
    EXPECT_EQ(chart::openingTip(Chart::WesSubmerged), QStringLiteral("单击图表交互输入数据,手动输入σs进行插值计算"));
    EXPECT_EQ(chart::openingTip(Chart::GateSubmerged), QStringLiteral("单击图表交互输入数据进行插值计算"));
}

TEST(ChartCalibration, PixelsAndPictureCoordinatesRoundTrip)
{
    const chart::Frame f = chart::frameOf(Chart::CreagerDrop);
    const QSize size(480, 380);
    // The Creager frame's top-left corner (−0.2, 2.3) is pixel (0, 0) and its bottom-right corner
    // (5.2, −0.5) is the far pixel corner. So picture Y grows upward while pixel y grows downward.
    EXPECT_EQ(chart::pictureToPixel(f, size, {-0.2, 2.3}), QPointF(0, 0));
    EXPECT_EQ(chart::pictureToPixel(f, size, {5.2, -0.5}), QPointF(480, 380));
    // The conversion must invert exactly, to 1e-9, for an interior pixel.
    const QPointF p = chart::pixelToPicture(f, size, {120, 95});
    const QPointF back = chart::pictureToPixel(f, size, p);
    EXPECT_NEAR(back.x(), 120, 1e-9);
    EXPECT_NEAR(back.y(), 95, 1e-9);
}

// Every malformed text must fail with a non-empty reason: no header, a wrong header, no rows, a
// wrong field count, a non-number, a nameless row, or a name that comes back after another curve
// has started.
TEST(ChartData, RefusesMalformedFiles)
{
    const struct {
        const char* what;
        const char* text;
    } bad[] = {
        {"empty", ""},
        {"no header", "m=0.42,0.0,1.0\n"},
        {"wrong header", "name,x,y\nm=0.42,0.0,1.0\n"},
        {"header only", "curve,x,y\n"},
        {"two fields", "curve,x,y\nm=0.42,0.0\n"},
        {"four fields", "curve,x,y\nm=0.42,0.0,1.0,2\n"},
        {"not a number", "curve,x,y\nm=0.42,abc,1.0\n"},
        {"no name", "curve,x,y\n,0.0,1.0\n"},
        {"split curve", "curve,x,y\na,0,1\nb,0,1\na,1,1\n"},
    };
    for (const auto& b : bad) {
        ChartCurves out;
        QString why;
        EXPECT_FALSE(parseChartCsv(QByteArray(b.text), out, &why)) << b.what;
        EXPECT_FALSE(why.isEmpty()) << b.what;
    }
    // Rows with the same name form one curve, in the order of the file; two names give two curves.
    ChartCurves out;
    ASSERT_TRUE(parseChartCsv("curve,x,y\na,0,1\na,0.5,2\nb,1,3\n", out));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].name, QStringLiteral("a"));
    EXPECT_EQ(out[0].points.back(), QPointF(0.5, 2));
    EXPECT_EQ(out[1].points.front(), QPointF(1, 3));
}

TEST(ChartData, EveryCompiledInFileLoadsWithItsCurves)
{
    const struct {
        const char* file;
        std::vector<const char*> curves;
    } files[] = {
        {"PicKO.csv", {"m=0.42", "m=0.45", "m=0.48"}},
        {"PicWES.csv", {"P/Hd=0.20", "P/Hd=0.33", "P/Hd=0.50", "P/Hd=0.67", "P/Hd=1.00", "P/Hd=1.33"}},
        {"PicWES_inset.csv", {"slope=3V:1H", "slope=3V:2H", "slope=3V:3H"}},
        {"PicWESk0.csv", {"nose=round"}},
        {"PicWESk1.csv", {"nose=round"}},
        {"PicWESk2.csv", {"nose=square-rounded", "nose=round", "nose=pointed"}},
        {"PicWESss.csv", {"sigma_s=0.99", "sigma_s=0.98", "sigma_s=0.96", "sigma_s=0.95", "sigma_s=0.94",
                          "sigma_s=0.92", "sigma_s=0.90", "sigma_s=0.85", "sigma_s=0.80", "sigma_s=0.70",
                          "sigma_s=0.60", "sigma_s=0.50"}},
        {"PicZK.csv", {"e/H=0.05", "e/H=0.10", "e/H=0.15", "e/H=0.20", "e/H=0.30", "e/H=0.40", "e/H=0.50",
                       "e/H=0.60"}},
    };
    // Each file must load by name, with its curves in the listed order and at least two points in
    // each curve. An unknown name must fail.
    for (const auto& f : files) {
        ChartCurves curves;
        QString why;
        ASSERT_TRUE(loadChartFile(QString::fromLatin1(f.file), curves, &why)) << f.file << " " << why.toStdString();
        ASSERT_EQ(curves.size(), f.curves.size()) << f.file;
        for (size_t k = 0; k < curves.size(); ++k) {
            EXPECT_EQ(curves[k].name, QString::fromLatin1(f.curves[k])) << f.file;
            EXPECT_GE(curves[k].points.size(), 2u) << f.file;
        }
    }
    ChartCurves none;
    EXPECT_FALSE(loadChartFile(QStringLiteral("PicNone.csv"), none));
}

TEST(ChartData, AnchorsOfTheCurvesAsDigitized)
{
    // Values the curve files are made to hold: the Creager-Ofitserov m = 0.45
    // curve near its minimum at H/P2 = 1 and the WES high-weir curve through
    // (1, 1) at design head.
    auto valueAt = [](const ChartCurve& c, double x, bool alongX) {
        // Linear interpolation on the first segment whose ends bracket x on the chosen axis,
        // endpoints included.
        for (size_t k = 1; k < c.points.size(); ++k) {
            const QPointF a = c.points[k - 1], b = c.points[k];
            const double ta = alongX ? a.x() : a.y(), tb = alongX ? b.x() : b.y();
            // Equal ends are skipped, so no segment parallel to the other axis divides by zero.
            if ((ta - x) * (tb - x) <= 0 && ta != tb) {
                const double t = (x - ta) / (tb - ta);
                return alongX ? a.y() + t * (b.y() - a.y()) : a.x() + t * (b.x() - a.x());
            }
        }
        // No bracketing segment gives NaN, which makes the EXPECT_NEAR below fail.
        return std::nan("");
    };
    ChartCurves ko, wes;
    ASSERT_TRUE(loadChartFile(QStringLiteral("PicKO.csv"), ko));
    ASSERT_TRUE(loadChartFile(QStringLiteral("PicWES.csv"), wes));
    // ko[1] is m=0.45 and ko[0] is m=0.42 by file order. wes[5] is P/Hd=1.33, searched along y for
    // the x at 1.0.
    EXPECT_NEAR(valueAt(ko[1], 1.0, true), 0.697, 0.001);
    EXPECT_NEAR(valueAt(ko[0], 2.0, true), 0.820, 0.001);
    EXPECT_NEAR(valueAt(wes[5], 1.0, false), 1.000, 0.001);
}

}  // namespace
