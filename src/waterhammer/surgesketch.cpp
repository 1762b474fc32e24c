#include "waterhammer/surgesketch.h"

#include "platform/sketch.h"
#include "waterhammer/core/surgeparams.h"

#include <QPolygonF>

namespace surge {

namespace {

// The tunnel along the bottom (y 0 … 1.2) from the reservoir side to the
// penstock, open where the chamber stands between x0 and x1.
void tunnel(Sketch& s, double x0, double x1)
{
    s.water(QPolygonF{{-6, 0}, {6, 0}, {6, 1.2}, {-6, 1.2}});
    s.outline(QPolygonF{{-6, 0}, {6, 0}});
    s.outline(QPolygonF{{-6, 1.2}, {x0, 1.2}});
    s.outline(QPolygonF{{x1, 1.2}, {6, 1.2}});
    s.arrow({-5.4, 0.6}, {-3.8, 0.6});
    s.arrow({3.8, 0.6}, {5.4, 0.6});
}

// A vertical shaft from the tunnel roof up to `top`, water up to `level`.
void shaft(Sketch& s, double x0, double x1, double top, double level)
{
    s.water(QPolygonF{{x0, 1.2}, {x1, 1.2}, {x1, level}, {x0, level}});
    s.outline(QPolygonF{{x0, 1.2}, {x0, top}});
    s.outline(QPolygonF{{x1, 1.2}, {x1, top}});
}

void differential(Sketch& s)
{
    tunnel(s, -1, 1);
    // Outer chamber around the riser; the riser's ports near its foot.
    s.water(QPolygonF{{-3.5, 1.2}, {3.5, 1.2}, {3.5, 7.2}, {-3.5, 7.2}});
    s.outline(QPolygonF{{-1, 1.2}, {-3.5, 1.2}, {-3.5, 11}});
    s.outline(QPolygonF{{1, 1.2}, {3.5, 1.2}, {3.5, 11}});
    shaft(s, -1, 1, 9, 8.6);
    s.painter().fillRect(QRectF(s.toPixel({-1.05, 2.4}), s.toPixel({-0.95, 1.8})), Qt::white);
    s.painter().fillRect(QRectF(s.toPixel({0.95, 2.4}), s.toPixel({1.05, 1.8})), Qt::white);
    s.surface(-3.5, -1, 7.2);
    s.surface(1, 3.5, 7.2);
    s.surface(-1, 1, 8.6);
    s.line({-4.5, 9}, {4.5, 9}, Qt::DashLine);
    s.text({5.4, 9}, QStringLiteral("Z"), QStringLiteral("s"));
    s.hdim(-1, 1, 10, QStringLiteral("D"));
    s.hdim(-3.5, 3.5, 11.5, QStringLiteral("Dp"));
    s.text({0, 4.5}, QStringLiteral("F"), QStringLiteral("c"));
    s.text({2.3, 4.5}, QStringLiteral("F"), QStringLiteral("p"));
    s.text({2.3, 2}, QStringLiteral("F"), QStringLiteral("o"));
}

void throttled(Sketch& s)
{
    tunnel(s, -0.6, 0.6);
    // A short throttle neck, then the chamber.
    s.water(QPolygonF{{-0.6, 1.2}, {0.6, 1.2}, {0.6, 2.2}, {-0.6, 2.2}});
    s.outline(QPolygonF{{-0.6, 1.2}, {-0.6, 2.2}, {-3, 2.2}, {-3, 11}});
    s.outline(QPolygonF{{0.6, 1.2}, {0.6, 2.2}, {3, 2.2}, {3, 11}});
    s.water(QPolygonF{{-3, 2.2}, {3, 2.2}, {3, 8}, {-3, 8}});
    s.surface(-3, 3, 8);
    s.text({0, 5}, QStringLiteral("F"), QStringLiteral("c"));
    s.text({1.6, 1.7}, QStringLiteral("F"), QStringLiteral("o"));
}

void simple(Sketch& s)
{
    tunnel(s, -2.2, 2.2);
    shaft(s, -2.2, 2.2, 11, 8);
    s.surface(-2.2, 2.2, 8);
    s.hdim(-2.2, 2.2, 10, QString());
    s.text({0, 5}, QStringLiteral("F"), QStringLiteral("c"));
}

void twin(Sketch& s)
{
    tunnel(s, -1, 1);
    // Lower chamber: a gallery either side of the shaft, Z3 … Z2.
    const double z3 = 2.5, z2 = 4, z1 = 8.5, top = 11;
    s.water(QPolygonF{{-1, 1.2}, {1, 1.2}, {1, 6.5}, {-1, 6.5}});
    s.water(QPolygonF{{-4.5, z3}, {4.5, z3}, {4.5, z2}, {-4.5, z2}});
    s.outline(QPolygonF{{-1, 1.2}, {-1, z3}, {-4.5, z3}, {-4.5, z2}, {-1, z2}, {-1, z1}, {-4.5, z1}, {-4.5, top}});
    s.outline(QPolygonF{{1, 1.2}, {1, z3}, {4.5, z3}, {4.5, z2}, {1, z2}, {1, z1}, {4.5, z1}, {4.5, top}});
    s.surface(-1, 1, 6.5);
    s.line({-5.5, z1}, {-4.5, z1}, Qt::DashLine);
    s.line({-5.5, z2}, {-4.5, z2}, Qt::DashLine);
    s.line({-5.5, z3}, {-4.5, z3}, Qt::DashLine);
    s.text({-6, z1}, QStringLiteral("Z"), QStringLiteral("1"));
    s.text({-6, z2}, QStringLiteral("Z"), QStringLiteral("2"));
    s.text({-6, z3}, QStringLiteral("Z"), QStringLiteral("3"));
    s.text({2.8, 9.8}, QStringLiteral("F"), QStringLiteral("1"));
    s.text({0, 5.5}, QStringLiteral("F"), QStringLiteral("2"));
    s.text({2.8, 3.25}, QStringLiteral("F"), QStringLiteral("3"));
}

} // namespace

QImage chamberSketch(int type)
{
    type = validType(type);
    Sketch s({240, 280});
    s.setWindow(QRectF(-6.5, -0.5, 13, 12.5), QRectF(0, 0, 240, 250));
    switch (type) {
    case 2: throttled(s); break;
    case 3: simple(s); break;
    case 4: twin(s); break;
    default: differential(s); break;
    }
    s.caption(caption(type), Qt::AlignBottom);
    return s.picture();
}

} // namespace surge
