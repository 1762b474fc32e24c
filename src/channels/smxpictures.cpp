#include "channels/smxpictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

constexpr int kWidth = 265, kHeight = 165;
constexpr double kX0 = 36, kX1 = 243;
constexpr double kZoneX = 21;  // x of the zone letters, right of the line names  // extent of the channel drawn

using Line = std::function<double(double)>;  // y of a line at x

// A straight line through (kX0, y0) and (kX1, y1).
Line straight(double y0, double y1)
{
    return [=](double x) { return y0 + (y1 - y0) * (x - kX0) / (kX1 - kX0); };
}

Line offset(const Line& base, double dy)
{
    return [=](double x) { return base(x) + dy; };
}

class Sketch {
public:
    explicit Sketch(QImage& img) : p_(&img)
    {
        p_.setRenderHint(QPainter::Antialiasing);
        p_.setRenderHint(QPainter::TextAntialiasing);
        font_ = p_.font();
        font_.setPixelSize(13);
        font_.setItalic(true);
        sub_ = font_;
        sub_.setPixelSize(10);
        sub_.setItalic(false);
    }

    // The channel bed with hatching below it.
    void bed(const Line& y)
    {
        p_.setPen(QPen(Qt::white, 1.6));
        p_.drawLine(QPointF(kX0, y(kX0)), QPointF(kX1, y(kX1)));
        p_.setPen(QPen(Qt::white, 0.8));
        for (double x = kX0 + 4; x < kX1; x += 9)
            p_.drawLine(QPointF(x, y(x)), QPointF(x - 5, y(x) + 6));
    }

    // A reference line (N-N, k-k) with its letter at both ends.
    void reference(const Line& y, Qt::PenStyle style, const QString& name, double dy = 4)
    {
        p_.setPen(QPen(Qt::white, 1, style));
        p_.drawLine(QPointF(kX0, y(kX0)), QPointF(kX1, y(kX1)));
        text(QPointF(4, y(kX0) + dy), name);
        text(QPointF(kX1 + 5, y(kX1) + dy), name);
    }

    // A water-surface curve, a cubic from `a` to `b` with the two control
    // points given.
    void curve(QPointF a, QPointF c1, QPointF c2, QPointF b)
    {
        QPainterPath path(a);
        path.cubicTo(c1, c2, b);
        p_.setPen(QPen(Qt::white, 1.8));
        p_.setBrush(Qt::NoBrush);
        p_.drawPath(path);
    }

    // A letter with an optional subscript.
    void text(QPointF at, const QString& base, const QString& subscript = {})
    {
        p_.setPen(Qt::white);
        p_.setFont(font_);
        p_.drawText(at, base);
        if (!subscript.isEmpty()) {
            const double w = QFontMetricsF(font_).horizontalAdvance(base);
            p_.setFont(sub_);
            p_.drawText(at + QPointF(w + 0.5, 3.5), subscript);
        }
    }

    // A depth between the bed and a line at x, with arrow heads at both ends
    // and its name beside it, `at` of the way down from the line.
    void depth(double x, const Line& bedY, const Line& lineY, const QString& sub, double at = 0.5)
    {
        const double top = lineY(x), bottom = bedY(x);
        p_.setPen(QPen(Qt::white, 0.9));
        p_.drawLine(QPointF(x, top), QPointF(x, bottom));
        for (double y : {top, bottom}) {
            const double dir = y == top ? 1 : -1;
            p_.setBrush(Qt::white);
            p_.drawPolygon(QPolygonF({QPointF(x, y), QPointF(x - 2.5, y + 6 * dir),
                                      QPointF(x + 2.5, y + 6 * dir)}));
        }
        text(QPointF(x + 3, top + (bottom - top) * at + 5), QStringLiteral("h"), sub);
    }

    // The slope family under the drawing.
    void slope(const QString& relation, bool critical)
    {
        text(QPointF(kWidth / 2.0 - 18, kHeight - 6), QStringLiteral("i") + relation
                                                          + (critical ? QStringLiteral("i") : QString()),
             critical ? QStringLiteral("k") : QString());
    }

    QPainter& painter() { return p_; }

private:
    QPainter p_;
    QFont font_, sub_;
};

QImage blank()
{
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    img.fill(Qt::black);
    return img;
}

const QString kI = QStringLiteral("Ⅰ"), kII = QStringLiteral("Ⅱ"), kIII = QStringLiteral("Ⅲ");

// Mild slope: N-N above k-k; aⅠ backwater, bⅠ drawdown, cⅠ backwater.
QImage mild()
{
    QImage img = blank();
    Sketch s(img);
    const Line bed = straight(112, 140);
    const Line n = offset(bed, -52), k = offset(bed, -26);
    s.bed(bed);
    s.reference(n, Qt::DashLine, QStringLiteral("N"));
    s.reference(k, Qt::DashDotLine, QStringLiteral("k"));
    s.text(QPointF(kZoneX, n(kX0) - 22), QStringLiteral("a"));
    s.text(QPointF(kZoneX, (n(kX0) + k(kX0)) / 2 + 4), QStringLiteral("b"));
    s.text(QPointF(kZoneX, (k(kX0) + bed(kX0)) / 2 + 4), QStringLiteral("c"));
    // aⅠ: from the normal depth upstream to a level pool downstream.
    s.curve({44, n(44)}, {64, n(64)}, {84, n(80) - 3}, {118, n(80) - 3});
    s.text(QPointF(88, n(80) - 9), QStringLiteral("a"), kI);
    // bⅠ: from the normal depth down to the critical depth at a drop.
    s.curve({118, n(118)}, {150, n(150)}, {172, n(172) + 6}, {180, k(180)});
    s.text(QPointF(150, (n(150) + k(150)) / 2 + 6), QStringLiteral("b"), kI);
    // cⅠ: rising from below the critical depth up to it (a jump follows).
    s.curve({192, bed(192) - 7}, {208, bed(208) - 10}, {222, bed(222) - 14}, {230, k(230)});
    s.text(QPointF(200, bed(200) - 12), QStringLiteral("c"), kI);
    s.depth(56, bed, n, QStringLiteral("0"), 0.25);
    s.depth(104, bed, k, QStringLiteral("k"));
    s.slope(QStringLiteral("<"), true);
    return img;
}

// Steep slope: k-k above N-N; aⅡ rises to a horizontal line, bⅡ, cⅡ.
QImage steep()
{
    QImage img = blank();
    Sketch s(img);
    const Line bed = straight(88, 146);
    const Line k = offset(bed, -44), n = offset(bed, -22);
    s.bed(bed);
    s.reference(k, Qt::DashDotLine, QStringLiteral("k"));
    s.reference(n, Qt::DashLine, QStringLiteral("N"));
    s.text(QPointF(kZoneX, k(kX0) - 18), QStringLiteral("a"));
    s.text(QPointF(kZoneX, (k(kX0) + n(kX0)) / 2 + 4), QStringLiteral("b"));
    s.text(QPointF(kZoneX, (n(kX0) + bed(kX0)) / 2 + 4), QStringLiteral("c"));
    // aⅡ: from the critical depth after a jump, rising to a level surface.
    const double level = k(150) - 18;
    s.painter().setPen(QPen(Qt::white, 1, Qt::DotLine));
    s.painter().drawLine(QPointF(150, level), QPointF(kX1, level));
    s.curve({150, k(150)}, {152, k(150) - 12}, {166, level}, {196, level});
    s.text(QPointF(168, level - 6), QStringLiteral("a"), kII);
    // bⅡ: from the critical depth at the inlet down towards the normal depth.
    s.curve({56, k(56)}, {68, k(64) + 12}, {90, n(90) - 1}, {122, n(122)});
    s.text(QPointF(86, (k(86) + n(86)) / 2 - 2), QStringLiteral("b"), kII);
    // cⅡ: rising from below towards the normal depth.
    s.curve({172, bed(172) - 6}, {192, bed(192) - 11}, {214, n(214) + 1}, {240, n(240)});
    s.text(QPointF(200, bed(200) - 1), QStringLiteral("c"), kII);
    s.depth(44, bed, k, QStringLiteral("k"), 0.75);
    s.depth(134, bed, n, QStringLiteral("0"));
    s.slope(QStringLiteral(">"), true);
    return img;
}

// Critical slope: N-N and k-k coincide; aⅢ and cⅢ.
QImage critical()
{
    QImage img = blank();
    Sketch s(img);
    const Line bed = straight(100, 146);
    const Line nk = offset(bed, -40);
    s.bed(bed);
    s.reference(nk, Qt::DashLine, QStringLiteral("N"), -3);
    s.reference(nk, Qt::DashLine, QStringLiteral("k"), 11);
    s.text(QPointF(kZoneX, nk(kX0) - 20), QStringLiteral("a"));
    s.text(QPointF(kZoneX, (nk(kX0) + bed(kX0)) / 2 + 4), QStringLiteral("c"));
    // aⅢ: a nearly level surface above the line.
    s.curve({80, nk(80)}, {100, nk(80)}, {120, nk(80)}, {140, nk(80)});
    s.text(QPointF(110, nk(80) - 6), QStringLiteral("a"), kIII);
    // cⅢ: a nearly level surface rising to the line from below.
    s.curve({150, nk(210)}, {170, nk(210)}, {190, nk(210)}, {210, nk(210)});
    s.text(QPointF(165, nk(210) + 14), QStringLiteral("c"), kIII);
    s.depth(56, bed, nk, QStringLiteral("k"));
    s.slope(QStringLiteral("="), true);
    return img;
}

// Horizontal bed: k-k only; b0 drawdown and c0 rising.
QImage horizontal()
{
    QImage img = blank();
    Sketch s(img);
    const Line bed = straight(132, 132);
    const Line k = offset(bed, -34);
    s.bed(bed);
    s.reference(k, Qt::DashDotLine, QStringLiteral("k"));
    s.text(QPointF(kZoneX, k(kX0) - 20), QStringLiteral("b"));
    s.text(QPointF(kZoneX, (k(kX0) + bed(kX0)) / 2 + 4), QStringLiteral("c"));
    s.curve({44, k(44) - 46}, {88, k(44) - 44}, {114, k(44) - 30}, {126, k(126)});
    s.text(QPointF(76, k(70) - 42), QStringLiteral("b"), QStringLiteral("0"));
    s.curve({150, bed(150) - 10}, {180, bed(180) - 13}, {205, bed(205) - 20}, {215, k(215)});
    s.text(QPointF(170, bed(170) - 16), QStringLiteral("c"), QStringLiteral("0"));
    s.depth(232, bed, k, QStringLiteral("k"));
    s.slope(QStringLiteral("=0"), false);
    return img;
}

// Adverse slope: the bed rises downstream; b' drawdown and c' rising.
QImage adverse()
{
    QImage img = blank();
    Sketch s(img);
    const Line bed = straight(140, 116);
    const Line k = offset(bed, -30);
    s.bed(bed);
    s.reference(k, Qt::DashDotLine, QStringLiteral("k"));
    s.text(QPointF(kZoneX, k(kX0) - 22), QStringLiteral("b"));
    s.text(QPointF(kZoneX, (k(kX0) + bed(kX0)) / 2 + 4), QStringLiteral("c"));
    s.curve({44, k(44) - 42}, {88, k(44) - 42}, {114, k(114) - 26}, {126, k(126)});
    s.text(QPointF(76, k(70) - 42), QStringLiteral("b'"));
    s.curve({150, bed(150) - 8}, {175, bed(175) - 11}, {198, bed(198) - 16}, {208, k(208)});
    s.text(QPointF(168, bed(168) - 14), QStringLiteral("c'"));
    s.depth(230, bed, k, QStringLiteral("k"));
    s.slope(QStringLiteral("<0"), false);
    return img;
}

}  // namespace

QImage profileTypePicture(int index)
{
    switch (index) {
    case 0: return mild();
    case 1: return steep();
    case 2: return critical();
    case 3: return horizontal();
    case 4: return adverse();
    default: return {};
    }
}
