#include "platform/sketch.h"

#include <gtest/gtest.h>

namespace {

void expectNear(QPointF got, QPointF want, const char* what)
{
    EXPECT_NEAR(got.x(), want.x(), 1e-9) << what;
    EXPECT_NEAR(got.y(), want.y(), 1e-9) << what;
}

// User coordinates: pixels until a window is set; a window keeps one scale
// on both axes, turns y upwards and centres the drawing in its area.
TEST(Sketch, WindowMapsUserCoordinatesOntoThePicture)
{
    struct Case {
        const char* what;
        QSize size;
        QRectF user, area;
        QPointF in, out;
    };
    const Case cases[] = {
        {"no window: pixels", {280, 200}, {}, {}, {10, 20}, {10, 20}},
        {"same proportions", {200, 100}, {0, 0, 10, 5}, {}, {0, 0}, {0, 100}},
        {"same proportions, far corner", {200, 100}, {0, 0, 10, 5}, {}, {10, 5}, {200, 0}},
        {"wider drawing: centred vertically", {280, 200}, {0, 0, 10, 5}, {}, {0, 0}, {0, 170}},
        {"wider drawing, far corner", {280, 200}, {0, 0, 10, 5}, {}, {10, 5}, {280, 30}},
        {"into an area", {280, 200}, {-1, -1, 2, 2}, {20, 20, 100, 100}, {0, 0}, {70, 70}},
        {"into an area, corner", {280, 200}, {-1, -1, 2, 2}, {20, 20, 100, 100}, {1, 1}, {120, 20}},
    };
    for (const Case& c : cases) {
        Sketch s(c.size);
        if (!c.user.isNull())
            s.setWindow(c.user, c.area);
        expectNear(s.toPixel(c.in), c.out, c.what);
        expectNear(s.toUser(c.out), c.in, c.what);
    }
}

// What is drawn lands where the window puts it: water filling the lower
// left quarter of the window, an outline along its top edge.
TEST(Sketch, DrawingFollowsTheWindow)
{
    Sketch s({200, 100});
    s.setWindow(QRectF(0, 0, 10, 5));
    s.water(QPolygonF{{0, 0}, {5, 0}, {5, 2.5}, {0, 2.5}});
    s.outline(QPolygonF{{0, 4}, {10, 4}});
    const QImage img = s.picture();
    ASSERT_EQ(img.size(), QSize(200, 100));
    const QRgb water = s.style().water.rgb(), paper = s.style().background.rgb();
    EXPECT_EQ(img.pixel(50, 75), water);
    EXPECT_EQ(img.pixel(150, 75), paper);
    EXPECT_EQ(img.pixel(50, 25), paper);
    EXPECT_EQ(img.pixel(100, 20), s.style().ink.rgb());  // y = 4 is 20 pixels from the top
}

// A section holds water up to its level: the surface runs from bank to
// bank, the water fills the inside below it and nothing outside.
TEST(Sketch, SectionFillsTheInsideBelowTheLevel)
{
    QPainterPath disk;
    disk.addEllipse(QPointF(0, 0), 1, 1);
    QPainterPath trapezoid;
    trapezoid.addPolygon(QPolygonF{{0, 0}, {50, 100}, {150, 100}, {200, 0}});
    struct Case {
        const char* what;
        QPainterPath outline;
        QRectF window;  // null: pixels
        double level;
        QLineF surface;  // null: the water does not reach the outline
        QPoint wet, dry;
    };
    const Case cases[] = {
        {"trapezoid in pixels", trapezoid, {}, 50, {25, 50, 175, 50}, {100, 75}, {10, 75}},
        {"pipe, y upwards", disk, {-1, -1, 2, 2}, -0.6, {-0.8, -0.6, 0.8, -0.6}, {50, 90}, {50, 70}},
        {"below the bottom", trapezoid, {}, 120, {}, {-1, -1}, {100, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sketch s({200, 100});
        if (!c.window.isNull())
            s.setWindow(c.window, QRectF(0, 0, 100, 100));
        const QLineF got = s.section(c.outline, c.level);
        EXPECT_EQ(got.isNull(), c.surface.isNull());
        EXPECT_NEAR(got.x1(), c.surface.x1(), 0.01);
        EXPECT_NEAR(got.x2(), c.surface.x2(), 0.01);
        EXPECT_NEAR(got.y1(), c.surface.y1(), 1e-9);
        const QImage img = s.picture();
        if (c.wet.x() >= 0) {
            EXPECT_EQ(img.pixel(c.wet), s.style().water.rgb());
        }
        EXPECT_EQ(img.pixel(c.dry), s.style().background.rgb());
    }
}

// A far bank in plan is hatched on its land side, above the line; the flow
// arrow's head stands at its end; an angle mark sits on its vertex.
TEST(Sketch, HatchSideArrowHeadAndAngleMark)
{
    auto inkIn = [](const QImage& img, int x0, int x1, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += qGray(img.pixel(x, y)) < 128;
        return n;
    };
    for (bool above : {false, true}) {
        Sketch s({100, 60});
        s.ground({10, 30}, {90, 30}, 9, above);
        const QImage img = s.picture();
        EXPECT_EQ(inkIn(img, 10, 90, 22, 28) > 0, above);
        EXPECT_EQ(inkIn(img, 10, 90, 33, 38) > 0, !above);
    }
    Sketch s({100, 60});
    s.arrow({10, 30}, {80, 30});
    s.angle({50, 50}, 0, 90);
    const QImage img = s.picture();
    EXPECT_GT(inkIn(img, 70, 80, 25, 29), 0);  // the head is wider than the shaft
    EXPECT_EQ(inkIn(img, 20, 30, 25, 29), 0);
    EXPECT_GT(inkIn(img, 66, 70, 40, 50), 0);  // the arc 18 pixels right of the vertex
    EXPECT_EQ(inkIn(img, 30, 34, 40, 50), 0);  // and not on its left
}

} // namespace
