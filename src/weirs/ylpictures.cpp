/*
 * Draws the weir-flow window's ten diagrams, their names and text, and the icons of the grid's
 * picture buttons. diagramPicture makes one sketch of DiagramWidth by DiagramHeight in the diagram
 * style, wraps it in Draw and runs the panel function for the index. Every panel works in pixels
 * with y growing downwards, several splitting the picture into 279-pixel-wide columns. Bodies,
 * beds, water lines and dimensions all go through Draw, so the set shares one look, and the
 * abutment table serves both that picture's captions and diagramText.
 */
#include "weirs/ylpictures.h"

#include "platform/picturepainter.h"
#include "platform/sketch.h"

#include <QFont>
#include <QPainterPath>
#include <QStringList>
#include <QPolygonF>

#include <cmath>

namespace yl {

namespace {

const QColor kInk(20, 20, 20);
const QColor kWater(0, 0, 220);
const QColor kBody(215, 215, 215);

// The diagrams use the kit's sketch with dark ink, blue water lines, a 1.3 px outline and upright
// text.
SketchStyle diagramStyle()
{
    SketchStyle st;
    st.ink = kInk;
    st.surface = kWater;
    st.outlineWidth = 1.3;
    st.italic = false;
    return st;
}

// The diagrams' drawing vocabulary on the kit's sketch, in pixels: weir
// bodies filled grey, beds hatched below, water surfaces as smooth curves
// through their points, dimensions with arrows.
class Draw {
public:
    explicit Draw(Sketch& s) : s_(s) {}

    void bed(double x0, double x1, double y) { s_.ground(QPointF(x0, y), QPointF(x1, y), 7); }

    void body(const QPolygonF& poly)
    {
        QPainterPath path;
        path.addPolygon(poly);
        path.closeSubpath();
        body(path);
    }
    // The fill is drawn with no pen inside save/restore so that neither the grey brush nor the
    // empty pen stays on the painter for what the sketch draws next; the outline then goes over
    // the fill.
    void body(const QPainterPath& path)
    {
        QPainter& p = s_.painter();
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(kBody);
        p.drawPath(path);
        p.restore();
        s_.outline(path);
    }

    void water(const QVector<QPointF>& pts)
    {
        // With fewer than two points there is nothing to join and nothing is drawn.
        if (pts.size() < 2)
            return;
        QPainterPath path(pts[0]);
        for (int i = 1; i < pts.size(); ++i) {
            const QPointF a = pts[i - 1], b = pts[i];
            // Both control points sit halfway across the step at the height of their own end, so
            // the curve leaves and reaches every point level; from (0, 10) to (40, 30) the
            // controls are (20, 10) and (20, 30).
            const double dx = (b.x() - a.x()) / 2;
            path.cubicTo(QPointF(a.x() + dx, a.y()), QPointF(b.x() - dx, b.y()), b);
        }
        s_.surfaceLine(path);
    }

    void line(QPointF a, QPointF b, double width = 1.2, Qt::PenStyle style = Qt::SolidLine)
    {
        s_.line(a, b, style, width);
    }

    // A vertical dimension with its name right of it, or left of it.
    void vdim(double x, double y0, double y1, const QString& name, bool left = false)
    {
        // The label is pushed off the dimension line by half its own width plus 5 px, measured at
        // the style's font size, so a wider name stands farther out.
        const double w = QFontMetricsF(font()).horizontalAdvance(name);
        s_.vdim(x, y0, y1, name, left ? -(w / 2 + 5) : w / 2 + 5);
    }
    void hdim(double y, double x0, double x1, const QString& name) { s_.hdim(x0, x1, y, name); }

    // The second flag is taken and ignored; every text goes on its baseline.
    void text(QPointF at, const QString& t, bool = false)
    {
        s_.text(at, t, QString(), Sketch::Anchor::Baseline);
    }
    // A caption centred under a panel, on the baseline y.
    void caption(double cx, double y, const QString& t)
    {
        // Starting half the measured width left of cx centres the text; a 100 px wide caption at
        // cx 140 starts at x 90.
        const double w = QFontMetricsF(font()).horizontalAdvance(t);
        s_.text(QPointF(cx - w / 2, y), t, QString(), Sketch::Anchor::Baseline);
    }

private:
    // A fresh font of the sketch style's pixel size, used only for measuring text.
    QFont font() const
    {
        QFont f;
        f.setPixelSize(s_.style().fontPixels);
        return f;
    }
    Sketch& s_;
};

// Turns a brace list of points into a polygon for body outlines.
QPolygonF poly(std::initializer_list<QPointF> pts) { return QPolygonF(QVector<QPointF>(pts)); }

// A weir in a panel: bed at y, upstream level above the crest by `head`
// pixels, the weir body given; the water falls from the crest edge to the
// downstream bed level `down`.
void overflow(Draw& s, double x0, double x1, double bedY, const QPolygonF& weir,
              double crestY, double upLevel, double downLevel)
{
    s.bed(x0, x1, bedY);
    s.body(weir);
    const QRectF r = weir.boundingRect();
    // head is the upstream depth over the crest in pixels, positive because y grows downwards. The
    // surface drops to 60% of it above the crest at 40% across the body and to 40% at the
    // downstream edge, then falls over 30 px past the body to just above the tailwater; with crest
    // 75 and upstream level 45, head is 30 and the surface passes y 57 and 63.
    const double head = crestY - upLevel;
    s.water({QPointF(x0, upLevel), QPointF(r.left() - 6, upLevel),
             QPointF(r.left() + r.width() * 0.4, crestY - head * 0.6),
             QPointF(r.right(), crestY - head * 0.4), QPointF(r.right() + 30, downLevel - 3),
             QPointF(x1, downLevel)});
}

// 0: the four kinds of weir flow by crest thickness.
void kindsOfFlow(Draw& s)
{
    const double bedY = 120, crest = 75;
    const char* names[4] = {"薄壁堰  δ<0.67H", "折线型实用堰  0.67H<δ<2.5H", "曲线型实用堰",
                            "宽顶堰  2.5H<δ<10H"};
    for (int k = 0; k < 4; ++k) {
        // Two columns 279 px apart and two rows 160 px apart; k % 2 is the column and k / 2 the
        // row.
        const double ox = (k % 2) * 279, oy = (k / 2) * 160;
        const double x0 = ox + 15, x1 = ox + 265, y = oy + bedY, c = oy + crest;
        QPolygonF weir;
        QPainterPath curved;
        switch (k) {
        case 0:
            weir = poly({{ox + 110, y}, {ox + 110, c}, {ox + 114, c}, {ox + 114, y}});
            break;
        case 1:
            weir = poly({{ox + 95, y}, {ox + 110, c}, {ox + 145, c}, {ox + 170, y}});
            break;
        case 2:
            curved.moveTo(ox + 95, y);
            curved.lineTo(ox + 100, c + 8);
            curved.quadTo(ox + 110, c - 2, ox + 125, c + 3);
            curved.quadTo(ox + 150, c + 15, ox + 165, y);
            curved.closeSubpath();
            // The curved body is also flattened to a polygon so that its bounding box serves the
            // dimensions below like the other three.
            weir = curved.toFillPolygon();
            break;
        default:
            weir = poly({{ox + 80, y}, {ox + 80, c}, {ox + 190, c}, {ox + 190, y}});
            break;
        }
        // The curved weir gets its own water line, following its rounded crest, instead of the
        // generic overflow.
        if (k == 2) {
            s.bed(x0, x1, y);
            s.body(curved);
            s.water({QPointF(x0, c - 30), QPointF(ox + 92, c - 30), QPointF(ox + 118, c - 12),
                     QPointF(ox + 175, y - 14), QPointF(x1, y - 16)});
        } else {
            overflow(s, x0, x1, y, weir, c, c - 30, y - 16);
        }
        const QRectF r = weir.boundingRect();
        // H runs from the upstream level 30 px above the crest down to the crest, and P from the
        // crest to the bed.
        s.vdim(ox + 40, c - 30, c, QStringLiteral("H"), true);
        s.line(QPointF(ox + 36, c), QPointF(r.left(), c), 0.6, Qt::DashLine);
        s.vdim(ox + 60, c, y, QStringLiteral("P"), true);
        // δ is marked only for the polyline and broad-crested bodies; for the polyline one the
        // bounding box starts at ox + 95, so +15 lands on the crest's upstream corner at ox + 110,
        // and the mark ends at the crest's downstream corner ox + 145.
        if (k == 1 || k == 3)
            s.hdim(c + 14, r.left() + (k == 1 ? 15 : 0), k == 1 ? ox + 145 : r.right(),
                   QStringLiteral("δ"));
        s.caption(ox + 140, oy + 145, QString::fromUtf8(names[k]));
    }
}

// 1: broad-crested weir flow through a sluice and through a culvert.
void sluiceAndCulvert(Draw& s)
{
    // A sluice: sill with a raised gate.
    s.bed(15, 265, 200);
    s.body(poly({{90, 200}, {100, 160}, {200, 160}, {200, 200}}));
    s.body(poly({{140, 60}, {148, 60}, {148, 110}, {140, 110}}));
    s.water({QPointF(15, 120), QPointF(95, 120), QPointF(160, 140), QPointF(220, 172),
             QPointF(265, 176)});
    s.vdim(40, 120, 160, QStringLiteral("H"), true);
    s.line(QPointF(40, 160), QPointF(100, 160), 0.6, Qt::DashLine);
    s.caption(140, 240, QStringLiteral("闸孔出流（闸门提出水面）"));
    // A culvert: a box whose roof stays above the water.
    s.bed(295, 545, 200);
    s.body(poly({{380, 90}, {480, 90}, {480, 110}, {380, 110}}));
    // A heavier line at the bed stands for the culvert floor under the box roof.
    s.line(QPointF(380, 200), QPointF(480, 200), 2.0);
    s.water({QPointF(295, 125), QPointF(370, 125), QPointF(420, 150), QPointF(480, 165),
             QPointF(545, 170)});
    s.vdim(320, 125, 200, QStringLiteral("H"), true);
    s.caption(420, 240, QStringLiteral("无压涵洞进口"));
    s.caption(279, 290, QStringLiteral("宽顶堰流的两种情况"));
}

// 2: the WES standard profile.
void wesProfile(Draw& s)
{
    // Crest at (220, 80), Hd = 100 pixels; y grows downwards.
    const double cx = 200, cy = 70, hd = 150;
    // The profile starts at the upstream end of the curved face, 0.282·Hd back and 0.126·Hd down
    // from the crest, and two quadratic pieces reach the crest point.
    QPainterPath prof;
    prof.moveTo(cx - 0.282 * hd, cy + 0.126 * hd);
    // Three upstream arcs approximated through their end points.
    prof.quadTo(cx - 0.276 * hd, cy + 0.05 * hd, cx - 0.175 * hd, cy + 0.02 * hd);
    prof.quadTo(cx - 0.08 * hd, cy, cx, cy);
    for (double x = 0; x <= 1.35 * hd; x += 4) {
        const double xs = x / hd;
        // Solving the law for y gives y = Hd·(x/Hd)^1.85 / 2 in pixels; at x = Hd (150 px) y is 75
        // px. The loop steps 4 px up to x = 200, the last step within 1.35·Hd = 202.5, where y ≈
        // 128 px.
        const double y = std::pow(xs, 1.85) / (2.0) * hd;  // x^1.85 = 2·Hd^0.85·y
        prof.lineTo(cx + x, cy + y);
    }
    const QPointF end = prof.currentPosition();
    // From the last profile point the face goes on 40 px right and 60 down, then back left to the
    // upstream end's x to close the body.
    prof.lineTo(end.x() + 40, end.y() + 60);
    prof.lineTo(cx - 0.282 * hd, end.y() + 60);
    prof.closeSubpath();
    s.body(prof);
    s.line(QPointF(cx - 80, cy), QPointF(cx + 260, cy), 0.6, Qt::DashLine);
    s.line(QPointF(cx, cy - 20), QPointF(cx, cy + 230), 0.6, Qt::DashLine);
    s.text(QPointF(cx + 265, cy + 4), QStringLiteral("x"));
    s.text(QPointF(cx + 4, cy + 245), QStringLiteral("y"));
    s.text(QPointF(cx + 120, cy + 40), QStringLiteral("x^1.85 = 2Hd^0.85·y"));
    s.text(QPointF(20, cy + 80), QStringLiteral("上游三段圆弧："));
    s.text(QPointF(20, cy + 98), QStringLiteral("R1=0.5Hd"));
    s.text(QPointF(20, cy + 116), QStringLiteral("R2=0.2Hd"));
    s.text(QPointF(20, cy + 134), QStringLiteral("R3=0.04Hd"));
    s.hdim(cy - 10, cx - 0.175 * hd, cx, QStringLiteral("0.175Hd"));
    s.hdim(cy + 0.126 * hd + 30, cx - 0.282 * hd, cx, QStringLiteral("0.282Hd"));
    s.vdim(cx - 0.282 * hd - 6, cy, cy + 0.126 * hd, QStringLiteral("0.126Hd"), true);
    s.caption(279, 310, QStringLiteral("WES标准型剖面堰"));
}

// 3: the Creager-Ofitserov profile and the sketch of its crest.
void creagerProfile(Draw& s)
{
    QPainterPath prof;
    prof.moveTo(60, 260);
    prof.lineTo(95, 120);                      // upstream straight face
    prof.quadTo(110, 80, 150, 88);             // curved crest
    prof.quadTo(185, 100, 200, 150);           // downstream curve
    prof.lineTo(235, 230);                     // straight downstream face
    prof.quadTo(250, 260, 290, 260);           // reverse arc to the apron
    prof.closeSubpath();
    s.body(prof);
    s.bed(20, 320, 260);
    s.text(QPointF(70, 175), QStringLiteral("α"));
    s.text(QPointF(200, 135), QStringLiteral("θ1"));
    s.text(QPointF(240, 200), QStringLiteral("θ2"));
    s.text(QPointF(262, 250), QStringLiteral("R"));
    s.caption(170, 300, QStringLiteral("克-奥型剖面（直线、曲线及反弧段）"));
    // The sketch of the crest width with heads and the tailwater.
    s.bed(340, 545, 230);
    s.body(poly({{390, 230}, {410, 150}, {460, 150}, {490, 230}}));
    s.water({QPointF(340, 110), QPointF(400, 110), QPointF(435, 127), QPointF(463, 136),
             QPointF(505, 195), QPointF(545, 197)});
    s.line(QPointF(340, 95), QPointF(400, 95), 0.8, Qt::DashLine);
    s.vdim(355, 110, 150, QStringLiteral("H"), true);
    s.vdim(372, 95, 150, QStringLiteral("H0"));
    s.vdim(530, 195, 230, QStringLiteral("hs"));
    s.vdim(505, 150, 230, QStringLiteral("P"), true);
    s.hdim(165, 410, 460, QStringLiteral("δ"));
    s.caption(445, 300, QStringLiteral("堰顶宽度δ"));
}

// 4: free and submerged broad-crested flow; the polyline low weir sections.
void broadCrestRegimes(Draw& s)
{
    const char* names[2] = {"自由出流", "淹没出流"};
    for (int k = 0; k < 2; ++k) {
        const double ox = k * 279;
        s.bed(ox + 15, ox + 265, 130);
        s.body(poly({{ox + 80, 130}, {ox + 80, 90}, {ox + 190, 90}, {ox + 190, 130}}));
        // The free case keeps the tailwater at 118, below the crest at 90; the submerged case
        // raises it to 70, so hs spans the 20 px it stands above the crest.
        const double down = k == 0 ? 118 : 70;
        s.water({QPointF(ox + 15, 50), QPointF(ox + 78, 50), QPointF(ox + 110, 62),
                 QPointF(ox + 185, k == 0 ? 75 : 66), QPointF(ox + 265, down)});
        s.vdim(ox + 40, 50, 90, QStringLiteral("H"), true);
        if (k == 1)
            s.vdim(ox + 240, 70, 90, QStringLiteral("hs"));
        s.caption(ox + 140, 155, QString::fromUtf8(names[k]));
    }
    const char* secs[3] = {"Ⅰ型", "Ⅱ型", "Ⅲ型"};
    for (int k = 0; k < 3; ++k) {
        const double ox = 30 + k * 180;
        s.bed(ox, ox + 150, 280);
        QPolygonF w;
        // The three sections differ in their faces: Ⅰ slopes on both sides, Ⅱ has a vertical
        // upstream face, and Ⅲ has a steeper downstream face than Ⅰ.
        if (k == 0)
            w = poly({{ox + 30, 280}, {ox + 50, 220}, {ox + 90, 220}, {ox + 130, 280}});
        else if (k == 1)
            w = poly({{ox + 40, 280}, {ox + 40, 220}, {ox + 90, 220}, {ox + 130, 280}});
        else
            w = poly({{ox + 30, 280}, {ox + 60, 220}, {ox + 90, 220}, {ox + 110, 280}});
        s.body(w);
        // b is measured along the crest, between the second and third vertices of each section.
        s.hdim(212, w[1].x(), w[2].x(), QStringLiteral("b"));
        s.caption(ox + 75, 305, QString::fromUtf8(secs[k]));
    }
}

// 5: the downstream connection regimes of a WES practical weir.
void wesConnections(Draw& s)
{
    const char* names[4] = {"远驱水跃（自由出流）", "临界水跃（自由出流）", "淹没水跃（A区）",
                            "淹没出流（B区）"};
    // Tailwater levels from each panel's top; a smaller number is higher water, rising from panel
    // to panel.
    const double tail[4] = {128, 118, 100, 70};
    for (int k = 0; k < 4; ++k) {
        const double ox = (k % 2) * 279, oy = (k / 2) * 160;
        QPainterPath w;
        w.moveTo(ox + 40, oy + 135);
        w.lineTo(ox + 55, oy + 60);
        w.quadTo(ox + 70, oy + 45, ox + 90, oy + 55);
        w.quadTo(ox + 110, oy + 80, ox + 125, oy + 135);
        w.closeSubpath();
        s.bed(ox + 10, ox + 265, oy + 135);
        s.body(w);
        const double t = oy + tail[k];
        // The jump's foot stands at ox + 160 + (3 − k)·20, from 220 for k = 0 down to 160 for k =
        // 3, so it moves towards the weir as the tailwater rises.
        s.water({QPointF(ox + 10, oy + 25), QPointF(ox + 50, oy + 25), QPointF(ox + 80, oy + 38),
                 QPointF(ox + 110, oy + 62), QPointF(ox + 130, oy + 126), QPointF(ox + 160 + (3 - k) * 20, t),
                 QPointF(ox + 265, t)});
        // Only the two submerged panels carry the zone letter A or B.
        s.text(QPointF(ox + 200, oy + 50), k >= 2 ? QString(QLatin1Char(k == 2 ? 'A' : 'B'))
                                                  : QString());
        s.caption(ox + 140, oy + 155, QString::fromUtf8(names[k]));
    }
}

// 6: the hump weir profiles (a) and (b).
void humpProfiles(Draw& s)
{
    struct Hump {
        double ox;
        double p;         // weir height in pixels
        double crestR;    // crest arc radius as a multiple of P
        double sideR;     // side arcs as a multiple of P
        const char* name;
        const char* h;
    };
    const Hump humps[2] = {{0, 40, 2.5, 6.0, "(a)  R=2.5P，两侧圆弧6P", "P=0.24H"},
                           {279, 55, 1.05, 4.0, "(b)  R=1.05P，两侧圆弧4P", "P=0.34H"}};
    for (const Hump& h : humps) {
        const double bed = 220, cx = h.ox + 140;
        // The half base grows with the side-arc multiple: 40 + 6·6 = 76 px for (a) and 40 + 4·6 =
        // 64 px for (b); the crest-arc multiple sets how far the curve's controls reach from the
        // crest, 30 px and 12.6 px.
        const double half = 40 + h.sideR * 6;
        QPainterPath w;
        w.moveTo(cx - half, bed);
        w.cubicTo(cx - half * 0.5, bed, cx - h.crestR * 12, bed - h.p, cx, bed - h.p);
        w.cubicTo(cx + h.crestR * 12, bed - h.p, cx + half * 0.5, bed, cx + half, bed);
        w.closeSubpath();
        s.bed(h.ox + 10, h.ox + 270, bed);
        s.body(w);
        // The upstream depth is half of P divided by the ratio printed on the panel, the ratio
        // picked by P against 45 px: for (a) 40 / 0.24 / 2 ≈ 83 px above the crest, for (b) 55 /
        // 0.34 / 2 ≈ 81 px.
        const double up = bed - h.p - h.p / (h.p > 45 ? 0.34 : 0.24) * 0.5;
        s.water({QPointF(h.ox + 10, up), QPointF(cx - half, up), QPointF(cx, bed - h.p - 25),
                 QPointF(cx + half, bed - 20), QPointF(h.ox + 270, bed - 22)});
        s.vdim(cx, bed - h.p, bed, QStringLiteral("P"));
        s.vdim(h.ox + 30, up, bed - h.p, QStringLiteral("H"));
        s.text(QPointF(cx - 30, bed - h.p - 8), QString::fromUtf8(h.h), true);
        s.caption(cx, 270, QString::fromUtf8(h.name));
    }
    s.caption(279, 305, QStringLiteral("驼峰堰剖面"));
}

// 7: pier-head shapes, and a section and a plan of a practical weir.
void pierShapes(Draw& s)
{
    const char* names[4] = {"矩形", "半圆形", "尖角形 θ≤π/2", "尖圆形 90°"};
    for (int k = 0; k < 4; ++k) {
        // Four pier heads 130 px apart, each 40 px wide and 70 long, nose up; the switch draws
        // only the nose between the two sides.
        const double ox = 25 + k * 130, top = 30, w = 40, len = 70;
        QPainterPath p;
        p.moveTo(ox, top + len);
        switch (k) {
        case 0:
            p.lineTo(ox, top);
            p.lineTo(ox + w, top);
            break;
        case 1:
            p.lineTo(ox, top + w / 2);
            p.arcTo(QRectF(ox, top, w, w), 180, -180);
            break;
        case 2:
            p.lineTo(ox, top + 20);
            p.lineTo(ox + w / 2, top - 5);
            p.lineTo(ox + w, top + 20);
            break;
        default:
            p.lineTo(ox, top + 25);
            p.quadTo(ox, top + 5, ox + w / 2, top - 8);
            p.quadTo(ox + w, top + 5, ox + w, top + 25);
            break;
        }
        p.lineTo(ox + w, top + len);
        p.closeSubpath();
        s.body(p);
        s.hdim(top + len + 12, ox, ox + w, QStringLiteral("d"));
        s.caption(ox + w / 2, top + len + 35, QString::fromUtf8(names[k]));
    }
    // The two radius texts stand right of the last, pointed-round head, which ends at x 455.
    s.text(QPointF(470, 60), QStringLiteral("1.71d"), true);
    s.text(QPointF(470, 75), QStringLiteral("1.21d"), true);
    // Section: the weir with the pier nose standing back by a.
    s.bed(20, 260, 290);
    s.body(poly({{60, 290}, {80, 200}, {140, 200}, {180, 290}}));
    // The pier block sits on the crest from x 100, 20 px behind the crest's upstream corner at 80,
    // which is the set-back a.
    s.body(poly({{100, 200}, {100, 160}, {175, 160}, {175, 200}}));
    s.hdim(150, 80, 100, QStringLiteral("a"));
    s.caption(140, 315, QStringLiteral("剖面"));
    // Plan: piers between bays of width b.
    for (int k = 0; k < 3; ++k) {
        const double x = 320 + k * 75;
        // Three piers 15 px wide, 75 px apart, leave bays of 60 px; b spans 335 to 395 and d the
        // next pier's width.
        s.body(poly({{x, 180}, {x + 15, 180}, {x + 15, 280}, {x, 280}}));
    }
    s.hdim(200, 335, 395, QStringLiteral("b"));
    s.hdim(270, 395, 410, QStringLiteral("d"));
    s.line(QPointF(300, 170), QPointF(500, 170), 0.8, Qt::DashLine);
    s.caption(400, 315, QStringLiteral("平面"));
}

// 8: abutment shapes and their coefficients ξk.
const char* const kAbutments[4] = {"矩形  ξk=1.0", "圆弧形(r=d/2)  ξk=0.7", "折线形(θ≤45°)  ξk=0.7",
                                   "流线形(R=1.71d,1.21d)  ξk=0.4"};

void abutmentShapes(Draw& s)
{
    // The same table gives the captions here and the text of diagramText, so both name the same
    // four shapes with their ξk.
    const auto& names = kAbutments;
    for (int k = 0; k < 4; ++k) {
        // Two columns 279 px apart and rows 155 px apart; each abutment is a 90 px block whose
        // downstream corner takes the shape for k.
        const double ox = (k % 2) * 279 + 40, oy = (k / 2) * 155 + 20;
        QPainterPath p;
        p.moveTo(ox, oy);
        p.lineTo(ox + 90, oy);
        switch (k) {
        case 0:
            p.lineTo(ox + 90, oy + 70);
            break;
        case 1:
            p.lineTo(ox + 90, oy + 35);
            p.quadTo(ox + 90, oy + 70, ox + 125, oy + 70);
            break;
        case 2:
            p.lineTo(ox + 90, oy + 40);
            p.lineTo(ox + 120, oy + 70);
            break;
        default:
            p.lineTo(ox + 90, oy + 20);
            p.cubicTo(ox + 95, oy + 60, ox + 130, oy + 70, ox + 180, oy + 70);
            break;
        }
        p.lineTo(ox, oy + 70);
        p.closeSubpath();
        s.body(p);
        s.line(QPointF(ox + 90, oy + 95), QPointF(ox + 200, oy + 95), 0.8);
        s.text(QPointF(ox + 150, oy + 90), QStringLiteral("水流"), true);
        s.caption(ox + 100, oy + 125, QString::fromUtf8(names[k]));
    }
}

// 9: the trapezoidal weir, and notch and comb-tooth outflow.
void trapezoidalWeir(Draw& s)
{
    s.bed(20, 300, 220);
    s.body(poly({{70, 220}, {130, 130}, {180, 130}, {260, 220}}));
    s.water({QPointF(20, 95), QPointF(110, 95), QPointF(150, 110), QPointF(185, 118),
             QPointF(222, 150), QPointF(264, 196), QPointF(300, 198)});
    s.text(QPointF(78, 175), QStringLiteral("1:m1"));
    s.text(QPointF(222, 175), QStringLiteral("1:m2"));
    s.vdim(40, 95, 130, QStringLiteral("H"), true);
    s.line(QPointF(36, 130), QPointF(130, 130), 0.6, Qt::DashLine);
    s.vdim(45, 130, 220, QStringLiteral("P"), true);
    s.caption(160, 260, QStringLiteral("台形堰"));
    // Notch and comb teeth seen from downstream.
    s.body(poly({{330, 200}, {330, 110}, {380, 110}, {380, 140}, {420, 140}, {420, 110},
                 {470, 110}, {470, 200}}));
    s.caption(400, 225, QStringLiteral("缺口出流"));
    QPolygonF comb;
    comb << QPointF(330, 300);
    // Five teeth 28 px wide, each 14 px at y 250 then 14 px at 270, end at 330 + 5·28 = 470, where
    // the closing points pick up.
    for (int k = 0; k < 5; ++k) {
        const double x = 330 + k * 28;
        comb << QPointF(x, 250) << QPointF(x + 14, 250) << QPointF(x + 14, 270)
             << QPointF(x + 28, 270);
    }
    comb << QPointF(470, 250) << QPointF(470, 300);
    s.body(comb);
    s.caption(400, 320, QStringLiteral("梳齿出流"));
}

}  // namespace

QImage diagramPicture(int index)
{
    Sketch sketch(QSize(DiagramWidth, DiagramHeight), diagramStyle());
    Draw s(sketch);
    switch (index) {
    case 0: kindsOfFlow(s); break;
    case 1: sluiceAndCulvert(s); break;
    case 2: wesProfile(s); break;
    case 3: creagerProfile(s); break;
    case 4: broadCrestRegimes(s); break;
    case 5: wesConnections(s); break;
    case 6: humpProfiles(s); break;
    case 7: pierShapes(s); break;
    case 8: abutmentShapes(s); break;
    case 9: trapezoidalWeir(s); break;
    // An unknown index still returns the sketch, with nothing drawn on it.
    default: break;
    }
    return sketch.picture();
}

QString diagramName(int index)
{
    static const char* const names[DiagramCount] = {
        "堰流型式示意图", "闸孔出流与涵洞出流示意图", "WES标准剖面示意图", "克-奥剖面示意图",
        "宽顶堰自由出流与淹没出流及折线型低堰断面示意图", "WES堰下游衔接型式示意图", "驼峰堰剖面示意图",
        "闸墩墩头形状示意图", "边墩形状及形状系数", "梯形堰缺口与梳齿出流示意图"};
    return index >= 0 && index < DiagramCount ? QString::fromUtf8(names[index]) : QString();
}

QString diagramText(int index)
{
    // Only the abutment diagram carries its facts as text; any other index gives an empty string.
    if (index != 8)
        return QString();
    QStringList shapes;
    for (const char* shape : kAbutments)
        shapes << QString::fromUtf8(shape).simplified();
    return shapes.join(QStringLiteral("；"));
}

QImage buttonIcon(IconKind kind)
{
    // An 18 by 16 icon with a transparent background, so only the strokes show on the button.
    QImage img(18, 16, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    PicturePainter p(img);
    p.setPen(QPen(kInk, 1));
    switch (kind) {
    // A small trapezoid weir with a water line dropping over it.
    case IconKind::Diagram:
        p.setBrush(kBody);
        p.drawPolygon(poly({{3, 14}, {6, 7}, {11, 7}, {15, 14}}));
        p.setPen(QPen(kWater, 1.2));
        p.drawLine(QPointF(1, 4), QPointF(7, 4));
        p.drawLine(QPointF(7, 4), QPointF(16, 12));
        break;
    case IconKind::Shapes:
        p.setBrush(kBody);
        p.drawRect(QRectF(3, 6, 5, 9));
        p.drawEllipse(QRectF(10, 3, 6, 6));
        p.drawRect(QRectF(10, 8, 6, 7));
        break;
    // A white box with an italic "m".
    case IconKind::Compute: {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 1.5, 15, 13));
        QFont f = p.font();
        f.setPixelSize(11);
        f.setItalic(true);
        p.setFont(f);
        p.drawText(QRectF(1.5, 1.5, 15, 13), Qt::AlignCenter, QStringLiteral("m"));
        break;
    }
    }
    return p.picture();
}

}  // namespace yl
