#include "channels/smxpictures.h"

#include "platform/sketch.h"

#include <QPainterPath>

#include <functional>

namespace {

constexpr int kWidth = 265, kHeight = 165;
constexpr double kX0 = 36, kX1 = 243;  // extent of the channel drawn
constexpr double kZoneX = 21;  // x of the zone letters, right of the line names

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

class Picture : public Sketch {
public:
    Picture() : Sketch({kWidth, kHeight}, lineDrawingOnBlack()) {}

    // The channel bed with hatching below it.
    void bed(const Line& y) { ground({kX0, y(kX0)}, {kX1, y(kX1)}); }

    // A reference line (N-N, k-k) with its letter at both ends.
    void reference(const Line& y, Qt::PenStyle style, const QString& name, double dy = 4)
    {
        line({kX0, y(kX0)}, {kX1, y(kX1)}, style, 1);
        label(QPointF(4, y(kX0) + dy), name);
        label(QPointF(kX1 + 5, y(kX1) + dy), name);
    }

    // A water-surface profile, a cubic from `a` to `b` with the two control
    // points given, and its name starting at `at`.
    void profile(QPointF a, QPointF c1, QPointF c2, QPointF b, QPointF at, const QString& name,
                 const QString& subscript = {})
    {
        QPainterPath path(a);
        path.cubicTo(c1, c2, b);
        surfaceLine(path);
        label(at, name, subscript);
    }

    // The zone letters left of the channel: the first above the top line,
    // `above` pixels up, each further one between two neighbouring lines
    // (listed from the top down to the bed).
    void zones(const QStringList& letters, const QVector<Line>& lines, double above)
    {
        label(QPointF(kZoneX, lines[0](kX0) - above), letters[0]);
        for (int k = 1; k < letters.size() && k < lines.size(); ++k)
            label(QPointF(kZoneX, (lines[k - 1](kX0) + lines[k](kX0)) / 2 + 4), letters[k]);
    }

    // A letter with an optional subscript, starting at `at` on its baseline.
    void label(QPointF at, const QString& base, const QString& subscript = {})
    {
        text(at, base, subscript, Anchor::Baseline);
    }

    // A depth between the bed and a line at x, with arrow heads at both ends
    // and its name beside it, `at` of the way down from the line.
    void depth(double x, const Line& bedY, const Line& lineY, const QString& sub, double at = 0.5)
    {
        const double top = lineY(x), bottom = bedY(x);
        dimension({x, top}, {x, bottom});
        label(QPointF(x + 3, top + (bottom - top) * at + 5), QStringLiteral("h"), sub);
    }

    // The slope family under the drawing.
    void family(const QString& relation, bool critical)
    {
        label(QPointF(kWidth / 2.0 - 18, kHeight - 6),
              QStringLiteral("i") + relation + (critical ? QStringLiteral("i") : QString()),
              critical ? QStringLiteral("k") : QString());
    }
};

const QString kI = QStringLiteral("Ⅰ"), kII = QStringLiteral("Ⅱ"), kIII = QStringLiteral("Ⅲ");

// Mild slope: N-N above k-k; aⅠ backwater, bⅠ drawdown, cⅠ backwater.
QImage mild()
{
    Picture s;
    const Line bed = straight(112, 140);
    const Line n = offset(bed, -52), k = offset(bed, -26);
    s.bed(bed);
    s.reference(n, Qt::DashLine, QStringLiteral("N"));
    s.reference(k, Qt::DashDotLine, QStringLiteral("k"));
    s.zones({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, {n, k, bed}, 22);
    // aⅠ: from the normal depth upstream to a level pool downstream.
    s.profile({44, n(44)}, {64, n(64)}, {84, n(80) - 3}, {118, n(80) - 3},
              QPointF(88, n(80) - 9), QStringLiteral("a"), kI);
    // bⅠ: from the normal depth down to the critical depth at a drop.
    s.profile({118, n(118)}, {150, n(150)}, {172, n(172) + 6}, {180, k(180)},
              QPointF(150, (n(150) + k(150)) / 2 + 6), QStringLiteral("b"), kI);
    // cⅠ: rising from below the critical depth up to it (a jump follows).
    s.profile({192, bed(192) - 7}, {208, bed(208) - 10}, {222, bed(222) - 14}, {230, k(230)},
              QPointF(200, bed(200) - 12), QStringLiteral("c"), kI);
    s.depth(56, bed, n, QStringLiteral("0"), 0.25);
    s.depth(104, bed, k, QStringLiteral("k"));
    s.family(QStringLiteral("<"), true);
    return s.picture();
}

// Steep slope: k-k above N-N; aⅡ rises to a horizontal line, bⅡ, cⅡ.
QImage steep()
{
    Picture s;
    const Line bed = straight(88, 146);
    const Line k = offset(bed, -44), n = offset(bed, -22);
    s.bed(bed);
    s.reference(k, Qt::DashDotLine, QStringLiteral("k"));
    s.reference(n, Qt::DashLine, QStringLiteral("N"));
    s.zones({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, {k, n, bed}, 18);
    // aⅡ: from the critical depth after a jump, rising to a level surface.
    const double level = k(150) - 18;
    s.line({150, level}, {kX1, level}, Qt::DotLine, 1);
    s.profile({150, k(150)}, {152, k(150) - 12}, {166, level}, {196, level},
              QPointF(168, level - 6), QStringLiteral("a"), kII);
    // bⅡ: from the critical depth at the inlet down towards the normal depth.
    s.profile({56, k(56)}, {68, k(64) + 12}, {90, n(90) - 1}, {122, n(122)},
              QPointF(86, (k(86) + n(86)) / 2 - 2), QStringLiteral("b"), kII);
    // cⅡ: rising from below towards the normal depth.
    s.profile({172, bed(172) - 6}, {192, bed(192) - 11}, {214, n(214) + 1}, {240, n(240)},
              QPointF(200, bed(200) - 1), QStringLiteral("c"), kII);
    s.depth(44, bed, k, QStringLiteral("k"), 0.75);
    s.depth(134, bed, n, QStringLiteral("0"));
    s.family(QStringLiteral(">"), true);
    return s.picture();
}

// Critical slope: N-N and k-k coincide; aⅢ and cⅢ.
QImage critical()
{
    Picture s;
    const Line bed = straight(100, 146);
    const Line nk = offset(bed, -40);
    s.bed(bed);
    s.reference(nk, Qt::DashLine, QStringLiteral("N"), -3);
    s.reference(nk, Qt::DashLine, QStringLiteral("k"), 11);
    s.zones({QStringLiteral("a"), QStringLiteral("c")}, {nk, bed}, 20);
    // aⅢ: a nearly level surface above the line.
    s.profile({80, nk(80)}, {100, nk(80)}, {120, nk(80)}, {140, nk(80)},
              QPointF(110, nk(80) - 6), QStringLiteral("a"), kIII);
    // cⅢ: a nearly level surface rising to the line from below.
    s.profile({150, nk(210)}, {170, nk(210)}, {190, nk(210)}, {210, nk(210)},
              QPointF(165, nk(210) + 14), QStringLiteral("c"), kIII);
    s.depth(56, bed, nk, QStringLiteral("k"));
    s.family(QStringLiteral("="), true);
    return s.picture();
}

// Horizontal bed: k-k only; b0 drawdown and c0 rising.
QImage horizontal()
{
    Picture s;
    const Line bed = straight(132, 132);
    const Line k = offset(bed, -34);
    s.bed(bed);
    s.reference(k, Qt::DashDotLine, QStringLiteral("k"));
    s.zones({QStringLiteral("b"), QStringLiteral("c")}, {k, bed}, 20);
    s.profile({44, k(44) - 46}, {88, k(44) - 44}, {114, k(44) - 30}, {126, k(126)},
              QPointF(76, k(70) - 42), QStringLiteral("b"), QStringLiteral("0"));
    s.profile({150, bed(150) - 10}, {180, bed(180) - 13}, {205, bed(205) - 20}, {215, k(215)},
              QPointF(170, bed(170) - 16), QStringLiteral("c"), QStringLiteral("0"));
    s.depth(232, bed, k, QStringLiteral("k"));
    s.family(QStringLiteral("=0"), false);
    return s.picture();
}

// Adverse slope: the bed rises downstream; b' drawdown and c' rising.
QImage adverse()
{
    Picture s;
    const Line bed = straight(140, 116);
    const Line k = offset(bed, -30);
    s.bed(bed);
    s.reference(k, Qt::DashDotLine, QStringLiteral("k"));
    s.zones({QStringLiteral("b"), QStringLiteral("c")}, {k, bed}, 22);
    s.profile({44, k(44) - 42}, {88, k(44) - 42}, {114, k(114) - 26}, {126, k(126)},
              QPointF(76, k(70) - 42), QStringLiteral("b'"));
    s.profile({150, bed(150) - 8}, {175, bed(175) - 11}, {198, bed(198) - 16}, {208, k(208)},
              QPointF(168, bed(168) - 14), QStringLiteral("c'"));
    s.depth(230, bed, k, QStringLiteral("k"));
    s.family(QStringLiteral("<0"), false);
    return s.picture();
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
