#include "platform/chartcanvas.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace {

bool isInk(QRgb px) { return px != qRgb(255, 255, 255); }

int inkIn(const QImage& img, const QRect& r)
{
    int n = 0;
    const QRect inside = r & img.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            n += isInk(img.pixel(x, y));
    return n;
}

TEST(ChartCanvas, ImageHasTheRequestedSizeAndBackground)
{
    ChartCanvas c(QSize(533, 200));
    EXPECT_EQ(c.image().size(), QSize(533, 200));
    EXPECT_EQ(inkIn(c.image(), c.image().rect()), 0);
    ChartCanvas grey(QSize(10, 4), QColor(200, 200, 200));
    EXPECT_EQ(grey.image().pixel(9, 3), qRgb(200, 200, 200));
}

TEST(ChartCanvas, MappingIsExactAtTheRangeEnds)
{
    struct Case {
        QRectF area;
        double xMin, xMax, yMin, yMax;
    };
    const Case cases[] = {
        {QRectF(0, 0, 533, 200), 0, 1.2 * 360, -0.3 * 4.123, 1.1 * 4.123},
        {QRectF(41.5, 13.25, 300.3, 123.7), 0.1, 0.7, 1e-4, 3e-4},
        {QRectF(10, 10, 100, 50), 1000, -1000, 7.77, -2.5},   // reversed axes
        {QRectF(0, 0, 1, 1), -1e-9, 1e-9, 1e9, 1e9 + 1},
    };
    for (const auto& k : cases) {
        ChartCanvas c(QSize(600, 300));
        ASSERT_TRUE(c.setPlotArea(k.area, k.xMin, k.xMax, k.yMin, k.yMax));
        EXPECT_EQ(c.toPixel(k.xMin, k.yMin), k.area.bottomLeft());
        EXPECT_EQ(c.toPixel(k.xMax, k.yMax), k.area.topRight());
        EXPECT_EQ(c.toPixel(k.xMin, k.yMax), k.area.topLeft());
        EXPECT_EQ(c.toPixel(k.xMax, k.yMin), k.area.bottomRight());
        const QPointF mid = c.toPixel((k.xMin + k.xMax) / 2, (k.yMin + k.yMax) / 2);
        EXPECT_NEAR(mid.x(), k.area.center().x(), 1e-6);
        EXPECT_NEAR(mid.y(), k.area.center().y(), 1e-6);
        const QPointF back = c.toWorld(c.toPixel(k.xMin + (k.xMax - k.xMin) / 3, k.yMax));
        EXPECT_NEAR(back.x(), k.xMin + (k.xMax - k.xMin) / 3, std::fabs(k.xMax - k.xMin) * 1e-12);
    }

    // A picture-box scale spans the whole image: (left, top) at the
    // top-left corner, (right, bottom) at the bottom-right one.
    ChartCanvas c(QSize(533, 200));
    const double L = 360, ymax = 4.36;
    ASSERT_TRUE(c.setScale(0, 1.1 * ymax, 1.2 * L, -0.3 * ymax));
    EXPECT_EQ(c.toPixel(0, 1.1 * ymax), QPointF(0, 0));
    EXPECT_EQ(c.toPixel(1.2 * L, -0.3 * ymax), QPointF(533, 200));
    EXPECT_NEAR(c.toPixel(L, 0).x(), 533.0 * 5 / 6, 1e-9);
}

TEST(ChartCanvas, EmptyOrInvalidRangesDrawNothing)
{
    const double nan = std::nan("");
    const double bad[][4] = {
        {0, 1, 0, -1},     // no width (a channel of length 0)
        {0, 0, 10, 0},     // no height
        {0, nan, 10, 0},
        {0, 1, INFINITY, 0},
    };
    for (const auto& b : bad) {
        ChartCanvas c(QSize(100, 50));
        EXPECT_FALSE(c.setScale(b[0], b[1], b[2], b[3]));
        EXPECT_FALSE(c.hasScale());
        c.line(0, 0, 10, 1);
        EXPECT_TRUE(c.text(0, 0, "x").isEmpty());
        EXPECT_EQ(inkIn(c.image(), c.image().rect()), 0);
    }
}

TEST(ChartCanvas, LineColoursThePixelsAlongItsPathOnly)
{
    ChartCanvas c(QSize(400, 200));
    ASSERT_TRUE(c.setScale(0, 10, 40, -10));
    c.setLineWidth(2);
    c.line(4, 5, 36, -5, QColor(0, 0, 255));
    const QPointF a = c.toPixel(4, 5), b = c.toPixel(36, -5);
    for (double t = 0.05; t < 1.0; t += 0.05) {
        const QPointF p = a + (b - a) * t;
        const QRgb px = c.image().pixel(qRound(p.x()), qRound(p.y()));
        EXPECT_GT(qBlue(px), 200) << "t=" << t;
        EXPECT_LT(qRed(px), 160) << "t=" << t;
    }
    // Away from the line: untouched.
    EXPECT_EQ(inkIn(c.image(), QRect(0, 0, 400, 20)), 0);
    EXPECT_EQ(inkIn(c.image(), QRect(0, 180, 400, 20)), 0);
    EXPECT_EQ(inkIn(c.image(), QRect(0, 0, 30, 200)), 0);

    // A polyline bends through its points; clear wipes everything.
    c.polyline({QPointF(0, 0), QPointF(20, 9), QPointF(40, 0)}, Qt::red);
    const QPoint top = c.toPixel(20, 9).toPoint();
    EXPECT_GT(qRed(c.image().pixel(top.x(), top.y() + 1)), 200);
    c.clear();
    EXPECT_EQ(inkIn(c.image(), c.image().rect()), 0);
}

TEST(ChartCanvas, ChineseTextIsDrawnInItsBoxAtTheAnchor)
{
    ChartCanvas c(QSize(533, 200));
    ASSERT_TRUE(c.setScale(0, 11, 432, -3));
    c.setFont(ChartCanvas::cjkFont(12, QStringLiteral("黑体")));
    c.setColor(QColor(0, 0, 255));
    const QRectF box = c.text(0.4 * 360, -0.05 * 10, QStringLiteral("明 渠 水 面 线 图"));
    ASSERT_FALSE(box.isEmpty());
    EXPECT_EQ(box.topLeft(), c.toPixel(0.4 * 360, -0.05 * 10));
    const QRect inside = box.toAlignedRect();
    EXPECT_GT(inkIn(c.image(), inside), 40);
    EXPECT_EQ(inkIn(c.image(), c.image().rect()), inkIn(c.image(), inside.adjusted(-1, -1, 1, 1)));

    // Every glyph has ink: no character was dropped for want of a font.
    const double cell = box.width() / 11;   // 6 characters and 5 blanks
    for (int k = 0; k < 6; ++k) {
        const QRect glyph(qRound(box.left() + 2 * k * cell), inside.top(), qRound(cell), inside.height());
        EXPECT_GT(inkIn(c.image(), glyph), 5) << "glyph " << k;
    }

    // Other anchors place the box around the point.
    const QRectF right = c.text(432, 0, "Hk-Hk(1.234m)", Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_DOUBLE_EQ(right.right(), 533);
    EXPECT_DOUBLE_EQ(right.center().y(), c.toPixel(0, 0).y());
}

TEST(ChartCanvas, TicksAreRoundValuesInsideTheRange)
{
    struct Case {
        double from, to;
        double step;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {0, 10, 0, {0, 2, 4, 6, 8, 10}},
        {-0.3, 1.1, 0, {0, 0.5, 1.0}},
        {-0.3, 1.1, 0.2, {-0.2, 0, 0.2, 0.4, 0.6, 0.8, 1.0}},
        {0, 432, 0, {0, 100, 200, 300, 400}},
        {10, 0, 0, {0, 2, 4, 6, 8, 10}},        // reversed range
        {0.1, 0.35, 0.05, {0.1, 0.15, 0.2, 0.25, 0.3, 0.35}},
        {5, 5, 0, {}},
        {0, 1, 1e-9, {}},                      // would be a billion ticks
    };
    for (const auto& k : cases) {
        const auto got = ChartCanvas::ticks(k.from, k.to, 6, k.step);
        ASSERT_EQ(got.size(), k.expected.size()) << k.from << ".." << k.to;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i], k.expected[i], 1e-12) << k.from << ".." << k.to;
            if (k.expected[i] == 0) {
                EXPECT_FALSE(std::signbit(got[i]));
            }
        }
    }
}

TEST(ChartCanvas, AxesDrawTicksAtTheirValuesAndLegendSitsInTheCorner)
{
    ChartCanvas c(QSize(500, 300));
    const QRectF area(60, 30, 400, 220);
    ASSERT_TRUE(c.setPlotArea(area, 0, 10, 0, 5));
    c.axes({0, QStringLiteral("距离 x(m)")}, {1, QStringLiteral("高程 z(m)")});
    // Tick marks below the x axis at 0, 2, ..., 10 and left of the y axis
    // at 0, 1, ..., 5; no tick halfway between.
    for (double t = 0; t <= 10; t += 2) {
        const int x = qRound(c.toPixel(t, 0).x());
        EXPECT_GT(inkIn(c.image(), QRect(x - 1, int(area.bottom()) + 2, 3, 2)), 0) << "x tick " << t;
    }
    EXPECT_EQ(inkIn(c.image(), QRect(qRound(c.toPixel(1, 0).x()) - 1, int(area.bottom()) + 2, 3, 2)), 0);
    for (double t = 0; t <= 5; t += 1) {
        const int y = qRound(c.toPixel(0, t).y());
        EXPECT_GT(inkIn(c.image(), QRect(int(area.left()) - 3, y - 1, 2, 3)), 0) << "y tick " << t;
    }
    EXPECT_EQ(inkIn(c.image(), area.toRect().adjusted(2, 2, -2, -2)), 0);   // inside stays clear

    c.legend({{Qt::red, QStringLiteral("临界水深线")}, {Qt::blue, QStringLiteral("水面线")}},
             Qt::TopRightCorner);
    const QRect corner(int(area.right()) - 120, int(area.top()) + 1, 119, 60);
    EXPECT_GT(inkIn(c.image(), corner), 100);
    EXPECT_EQ(inkIn(c.image(), QRect(int(area.left()) + 2, int(area.top()) + 2, 150, 150)), 0);
}

TEST(ChartCanvas, SavesThePngOrReportsThePath)
{
    ChartCanvas c(QSize(64, 32));
    c.line(0, 0, 64, 32);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("工程1.png"));
    ASSERT_TRUE(c.savePng(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QImage back = QImage::fromData(f.readAll(), "PNG");
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), c.image());

    QString error;
    const QString missing = dir.filePath(QStringLiteral("无/工程1.png"));
    EXPECT_FALSE(c.savePng(missing, &error));
    EXPECT_TRUE(error.contains(missing));
}

} // namespace
