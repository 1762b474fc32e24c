/*
 * Draws the natural-river section sketch with white water and a black surface line: a seven-point
 * bed cut by the level Z, two axis arrows, and for each interior bed point a dashed vertical up to
 * Z with its point, strip W and segment S labels.
 */
#include "profiles/hdpictures.h"

#include "platform/sketch.h"

#include <algorithm>

QSize hdSectionSketchSize() { return {460, 260}; }

QImage hdSectionSketch()
{
    SketchStyle style;
    style.water = Qt::white;
    style.surface = Qt::black;
    Sketch s(hdSectionSketchSize(), style);
    s.setWindow(QRectF(-1.4, -1.4, 14.4, 8.0));
    const QPolygonF bed{{0.6, 5.4}, {2.2, 2.6}, {3.8, 1.4}, {5.4, 0.6}, {7.0, 1.2}, {8.6, 2.8}, {10.2, 5.6}};
    const double Z = 4.2;
    const QLineF surface = s.section(bed, Z);
    s.text({surface.x2() + 0.8, Z + 0.5}, QStringLiteral("Z"));
    // Axes.
    s.arrow({-0.6, -0.6}, {11.2, -0.6});
    s.arrow({-0.6, -0.6}, {-0.6, 6.2});
    s.text({11.0, -1.0}, QStringLiteral("X"));
    s.text({-1.0, 6.0}, QStringLiteral("Y"));
    // Strips below the level through every wet point, and the labels.
    const char* const points[] = {"1", "2", "i-1", "i", "i+1"};
    const char* const strips[] = {"1", "2", "i-1", "i", "i+1"};
    // The loop skips the first and last bed points, so k runs 1 to 5; the k - 1 < 5 guard keeps
    // the index inside the five-entry label arrays.
    for (int k = 1; k < bed.size() - 1; ++k) {
        s.line(bed[k], QPointF(bed[k].x(), Z), Qt::DashLine);
        if (k - 1 < 5) {
            s.text(bed[k] + (k >= 4 ? QPointF(1.5, -0.2) : QPointF(0.5, -0.45)), QStringLiteral("(X%1,Y%1)").arg(QString::fromLatin1(points[k - 1])));
            const QPointF mid = (bed[k] + bed[k + 1]) / 2;
            // The W label sits halfway between the segment midpoint and Z, raised 0.2 but held at
            // least 0.6 below Z: a midpoint y of 2.0 gives min(3.3, 3.6) = 3.3.
            s.text({mid.x() - 0.3, std::min((mid.y() + Z) / 2 + 0.2, Z - 0.6)}, QStringLiteral("W"), QString::fromLatin1(strips[k - 1]));
            s.text(mid + QPointF(0.35, -0.35), QStringLiteral("S"), QString::fromLatin1(strips[k - 1]));
        }
    }
    return s.picture();
}
