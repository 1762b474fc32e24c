/*
 * Draws the bridge-opening window's pictures from code: a line diagram of the opening in section
 * and plan, built on a Sketch in world units, and a black-on-white raster of the two coefficient
 * tables, drawn in fixed pixel geometry. The tables take their rows from bridge::inletTable(),
 * pierTable() and pierSigmas(), and bridgeTablesText() reads the same three lists, so the picture
 * and its screen-reader text stay in step. bridgeSigmaHeadingRect() works out the σ heading's box
 * with the same font and position the table drawing uses, so the window can place live text right
 * after that heading.
 */
#include "profiles/bridgepictures.h"

#include "platform/picturepainter.h"
#include "platform/sketch.h"
#include "profiles/core/bridgeparams.h"

#include <QFontMetrics>
#include <QPainterPath>

#include <cmath>

namespace {

// Table picture geometry (pixels).
constexpr int kTabW = 560, kTabH = 356;
constexpr int kLeft = 10, kRight = kTabW - 10;
constexpr int kT1Top = 30, kT1Row = 28;
// Table 2 layout: its two-row head ends at 120 + 2·26 = 172, and the five pier rows of 36 px end
// at 172 + 180 = 352, inside the picture's 356 px height.
constexpr int kT2Top = 120, kT2Head = 26, kT2Row = 36;
constexpr int kShapeCol = 250;              // width of the pier-shape column
// Integer division: (550 − 10 − 250) / 3 = 290 / 3 = 96, so the three σ columns span 288 px and
// end 2 px short of kRight.
constexpr int kSigmaW = (kRight - kLeft - kShapeCol) / 3;

// The size is set in pixels rather than points, so text matches the pixel geometry of the image
// whatever the screen's DPI.
QFont tableFont(int pixels, bool bold = false)
{
    QFont f;
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// The plan of one pier shape, centred in `r` (nose upstream, to the left).
void pierShape(QPainter& p, int index, const QRectF& r)
{
    const double cx = r.center().x(), cy = r.center().y();
    // A 70 × 14 pier plan. Index 0 to 3 pick a drawn shape, and index 4 and above fall to the
    // default twin columns.
    const double L = 70, t = 14;
    p.setPen(QPen(Qt::black, 1.3));
    p.setBrush(QColor(200, 200, 200));
    switch (index) {
    case 0:  // square nose and tail
        p.drawRect(QRectF(cx - L / 2, cy - t / 2, L, t));
        break;
    case 1:  // semicircular nose and tail
        p.drawRoundedRect(QRectF(cx - L / 2, cy - t / 2, L, t), t / 2, t / 2);
        break;
    // Each end is cut back t/2 = 7 along x and y alike, so both flanks meet at 45° and the nose
    // angle is 90°.
    case 2: {  // 90° pointed nose and tail
        QPolygonF g;
        g << QPointF(cx - L / 2, cy) << QPointF(cx - L / 2 + t / 2, cy - t / 2)
          << QPointF(cx + L / 2 - t / 2, cy - t / 2) << QPointF(cx + L / 2, cy)
          << QPointF(cx + L / 2 - t / 2, cy + t / 2) << QPointF(cx - L / 2 + t / 2, cy + t / 2);
        p.drawPolygon(g);
        break;
    }
    case 3:  // twin columns joined by a wall
        // The wall is 2t/5 = 5.6 thick and runs between two circles of radius 7, centred at cx ±
        // 28.
        p.drawRect(QRectF(cx - L / 2 + t / 2, cy - t / 5, L - t, 2 * t / 5));
        p.drawEllipse(QPointF(cx - L / 2 + t / 2, cy), t / 2, t / 2);
        p.drawEllipse(QPointF(cx + L / 2 - t / 2, cy), t / 2, t / 2);
        break;
    default:  // twin free-standing columns
        p.drawEllipse(QPointF(cx - L / 2 + t / 2, cy), t / 2, t / 2);
        p.drawEllipse(QPointF(cx + L / 2 - t / 2, cy), t / 2, t / 2);
        break;
    }
    // The brush goes back to none because cell() and drawRect() draw later with the current brush,
    // and a grey brush left here would fill every following table cell.
    p.setBrush(Qt::NoBrush);
}

}  // namespace

QImage bridgeDiagram()
{
    Sketch d({420, 300}, lineDrawingOnBlack());
    d.caption(QStringLiteral("桥孔布置及水面衔接"), Qt::AlignTop);
    // World x from −4 to 104 and y from −34 to 26. The section (y about 4 to 22.4) and the plan (y
    // −32 to −10) share this window without overlapping.
    d.setWindow(QRectF(-4, -34, 108, 60), QRectF(6, 28, 408, 268));
    // The bed falls from 6 at x = 0 to 4 at x = 100. The upstream surface sits at bed + 9.5 (h0 +
    // Δz), and downstream at bed + 7, which is 11 at x = 100.
    auto bed = [](double x) { return 6 - 0.02 * x; };
    const double h0 = 7, dz = 2.5, deck = 13;
    // Longitudinal section: bed, the bridge deck on its pier, the surface
    // drawn down from the backwater upstream to the normal depth below.
    d.ground({0, bed(0)}, {100, bed(100)});
    d.outline(QPolygonF{{40, bed(40) + deck}, {60, bed(60) + deck}, {60, bed(60) + deck + 2},
                        {40, bed(40) + deck + 2}, {40, bed(40) + deck}});
    d.outline(QPolygonF{{49, bed(49)}, {49, bed(49) + deck}});
    d.outline(QPolygonF{{51, bed(51)}, {51, bed(51) + deck}});
    QPainterPath surf(QPointF(0, bed(0) + h0 + dz));
    surf.lineTo(34, bed(34) + h0 + dz);
    // The surface drops under the deck to 0.6 below h0 near x = 46, then curves back to h0 by x =
    // 60 and runs level with the bed from there.
    surf.cubicTo(42, bed(42) + h0 + dz, 46, bed(46) + h0 - 0.6, 56, bed(56) + h0 - 0.3);
    surf.cubicTo(60, bed(60) + h0, 64, bed(64) + h0, 100, bed(100) + h0);
    d.surfaceLine(surf);
    // The dashed line marks the normal-depth level upstream, so the Δz dimension at x = 26 spans
    // from it to the backed-up surface.
    d.line({0, bed(0) + h0}, {40, bed(40) + h0}, Qt::DashLine);
    d.vdim(10, bed(10), bed(10) + h0 + dz, QStringLiteral("h1"), 12);
    d.vdim(26, bed(26) + h0, bed(26) + h0 + dz, QStringLiteral("Δz"), 13);
    d.vdim(88, bed(88), bed(88) + h0, QStringLiteral("h0"), 12);
    d.vdim(44, bed(44), bed(44) + deck, QStringLiteral("H"), 9);
    d.text({40, bed(40) + deck + 4.2}, QStringLiteral("进口"));
    d.text({50, bed(50) + deck + 4.2}, QStringLiteral("桥墩"));
    d.text({60, bed(60) + deck + 4.2}, QStringLiteral("出口"));

    // Plan: the banks B0 apart, the abutments narrowing the channel to the
    // opening, the pier d thick in the middle.
    const double top = -10, bottom = -32, open = 3;
    // The banks are at y = −10 and −32 (B0 = 22). The abutments narrow each side by 3, giving an
    // opening from −13 to −29, and the pier at −21 ± 1.2 leaves two halves of 6.8 each.
    d.outline(QPolygonF{{0, top}, {34, top}, {40, top - open}, {60, top - open}, {66, top}, {100, top}});
    d.outline(QPolygonF{{0, bottom}, {34, bottom}, {40, bottom + open}, {60, bottom + open},
                        {66, bottom}, {100, bottom}});
    const double mid = (top + bottom) / 2, half = 1.2;
    d.outline(QPolygonF{{40, mid - half}, {60, mid - half}, {60, mid + half}, {40, mid + half},
                        {40, mid - half}});
    d.vdim(10, bottom, top, QStringLiteral("B0"), 12);
    d.vdim(64, mid + half, top - open, QStringLiteral("½B"), 13);
    d.vdim(64, bottom + open, mid - half, QStringLiteral("½B"), 13);
    d.vdim(36, mid - half, mid + half, QStringLiteral("d"), -9);
    d.line({36, mid + half}, {40, mid + half}, Qt::DotLine);
    d.line({36, mid - half}, {40, mid - half}, Qt::DotLine);
    d.arrow({80, mid}, {92, mid});
    d.text({86, mid + 2.2}, QStringLiteral("水流"));
    return d.picture();
}

QString bridgeSigmaHeading() { return QStringLiteral("σ=ω/ω1"); }

QRect bridgeSigmaHeadingRect()
{
    // This must be the same 15 px font that draws the heading, or the returned width would not
    // match the drawn text.
    const QFontMetrics fm(tableFont(15));
    // x = 10 + 250 + 12 = 272 and y = 122. The height of 22 keeps the box inside the head row,
    // which runs from 120 to 146.
    const int x = kLeft + kShapeCol + 12;
    const int w = fm.horizontalAdvance(bridgeSigmaHeading());
    return QRect(x, kT2Top + 2, w, kT2Head - 4);
}

QSize bridgeTablesPictureSize() { return {kTabW, kTabH}; }

QImage bridgeTablesPicture()
{
    QImage img(kTabW, kTabH, QImage::Format_RGB32);
    img.fill(Qt::white);
    PicturePainter p(img);
    p.setPen(Qt::black);

    auto cell = [&](const QRect& r, const QString& text, int align = Qt::AlignCenter) {
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(r);
        p.drawText(r.adjusted(4, 0, -4, 0), align, text);
    };

    // μ1 by the form of the inlet and outlet, laid across.
    p.setFont(tableFont(15, true));
    p.drawText(QRect(kLeft, 4, kRight - kLeft, 22), Qt::AlignCenter,
               QStringLiteral("表5-3-4  与桥孔进出口型式有关的流量系数μ1"));
    p.setFont(tableFont(14));
    const QList<bridge::InletRow> inlet = bridge::inletTable();
    // With the four inlet forms: (540 − 110) / 4 = 107 px per column, by integer division.
    const int firstW = 110, colW = (kRight - kLeft - firstW) / inlet.size();
    cell(QRect(kLeft, kT1Top, firstW, kT1Row), QStringLiteral("进出口型式"));
    cell(QRect(kLeft, kT1Top + kT1Row, firstW, kT1Row), QStringLiteral("μ1"));
    for (int k = 0; k < inlet.size(); ++k) {
        const int x = kLeft + firstW + k * colW;
        cell(QRect(x, kT1Top, colW, kT1Row), inlet[k].form);
        cell(QRect(x, kT1Top + kT1Row, colW, kT1Row), inlet[k].mu1);
    }

    // μ2 by the shape of the piers, at three area ratios.
    p.setFont(tableFont(15, true));
    p.drawText(QRect(kLeft, kT2Top - 26, kRight - kLeft, 22), Qt::AlignCenter,
               QStringLiteral("表5-3-5  与桥墩形状有关的流量系数μ2"));
    p.setFont(tableFont(14));
    cell(QRect(kLeft, kT2Top, kShapeCol, 2 * kT2Head), QStringLiteral("桥墩形状"));
    // The σ heading row is one unfilled rectangle across all three σ columns, not a centred cell,
    // so the heading sits left-aligned at bridgeSigmaHeadingRect() and leaves room after it for
    // the window's live ratio.
    p.drawRect(QRect(kLeft + kShapeCol, kT2Top, 3 * kSigmaW, kT2Head));
    p.setFont(tableFont(15));
    p.drawText(bridgeSigmaHeadingRect(), Qt::AlignLeft | Qt::AlignVCenter, bridgeSigmaHeading());
    p.setFont(tableFont(14));
    const QStringList sigmas = bridge::pierSigmas();
    for (int k = 0; k < 3; ++k)
        cell(QRect(kLeft + kShapeCol + k * kSigmaW, kT2Top + kT2Head, kSigmaW, kT2Head), sigmas[k]);
    const QList<bridge::PierRow> piers = bridge::pierTable();
    for (int row = 0; row < piers.size(); ++row) {
        const int y = kT2Top + 2 * kT2Head + row * kT2Row;
        const QRect shape(kLeft, y, kShapeCol, kT2Row);
        p.drawRect(shape);
        p.drawText(shape.adjusted(8, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, piers[row].shape);
        // The label takes the left 120 px of the shape column, and the shape is centred in the
        // remaining 130 px (x 130 to 260, centre 195).
        pierShape(p, row, QRectF(kLeft + 120, y, kShapeCol - 120, kT2Row));
        for (int k = 0; k < 3; ++k)
            cell(QRect(kLeft + kShapeCol + k * kSigmaW, y, kSigmaW, kT2Row), piers[row].mu2[k]);
    }
    return p.picture();
}

QString bridgeTablesText()
{
    QStringList inlet;
    // For example, "扭曲面，μ1=0.9". The rows are joined with "；", and each pier row lists all three σ
    // values as "σ=0.9时μ2=0.91" and so on.
    for (const bridge::InletRow& row : bridge::inletTable())
        inlet << row.form + QStringLiteral("，μ1=") + row.mu1;
    const QStringList sigmas = bridge::pierSigmas();
    QStringList piers;
    for (const bridge::PierRow& row : bridge::pierTable()) {
        QStringList mu2;
        for (int k = 0; k < 3; ++k)
            mu2 << QStringLiteral("σ=") + sigmas[k] + QStringLiteral("时μ2=") + row.mu2[k];
        piers << row.shape + QStringLiteral("，") + mu2.join(QStringLiteral("，"));
    }
    return QStringLiteral("表5-3-4  与桥孔进出口型式有关的流量系数μ1：") + inlet.join(QStringLiteral("；"))
           + QStringLiteral("。表5-3-5  与桥墩形状有关的流量系数μ2：") + piers.join(QStringLiteral("；"))
           + QStringLiteral("。");
}
