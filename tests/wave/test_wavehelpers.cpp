// The small calculators' computations: equivalent fetch, equivalent slope
// coefficient and design wind speeds, with their sub-report lines.
#include "platform/core/report.h"
#include "wave/core/wavehelpers.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace wave;

namespace {

// r Σcos²α / Σcos α for equal lengths r, computed here in double.
double equalFetch(double r, double stepDeg, int n)
{
    double num = 0, den = 0;
    for (int i = -n; i <= n; ++i) {
        const double c = std::cos(i * stepDeg * M_PI / 180);
        num += r * c * c;
        den += c;
    }
    return num / den;
}

} // namespace

TEST(EquivalentFetch, EqualLengths)
{
    FetchInput in;
    in.lengths.fill(1500);
    EXPECT_EQ(numfmt::cutText(equivalentFetch(in), 1), QStringLiteral("1343.7"));
    EXPECT_EQ(numfmt::cutText(equivalentFetch(in), 1),
              numfmt::cutText(float(std::floor(equalFetch(1500, 7.5, 6) * 10) / 10), 1));
    in.stepCount = 6;
    in.stepText = QStringLiteral("15");
    EXPECT_EQ(numfmt::cutText(equivalentFetch(in), 1), QStringLiteral("1324.2"));
    EXPECT_EQ(numfmt::cutText(equivalentFetch(in), 1),
              numfmt::cutText(float(std::floor(equalFetch(1500, 15, 3) * 10) / 10), 1));
}

TEST(EquivalentFetch, SubReportLines)
{
    FetchInput in;
    in.lengths.fill(1500);
    in.lengths[12] = 1234.5f;
    QStringList l = fetchSubReport(in, Code::Dam);
    ASSERT_EQ(l.size(), 15);
    EXPECT_EQ(l[0], QStringLiteral("风区长度采用等效风区长度计算"));
    EXPECT_EQ(l[1], QStringLiteral("Δα=7.5°"));
    EXPECT_EQ(l[2], QStringLiteral("D-6=1500(m)"));
    EXPECT_EQ(l[8], QStringLiteral("D0=1500(m)"));
    EXPECT_EQ(l[14], QStringLiteral("D6=1234.5(m)"));
    in.stepCount = 6;
    in.stepText = QStringLiteral("15");
    l = fetchSubReport(in, Code::Dike);
    ASSERT_EQ(l.size(), 9);
    EXPECT_EQ(l[1], QStringLiteral("Δα=15°"));
    EXPECT_EQ(l[2], QStringLiteral("r-3=1500(m)"));
    EXPECT_EQ(l[8], QStringLiteral("r3=1500(m)"));
}

TEST(EquivalentSlope, DikeCodePlatformFormulaAndItsBounds)
{
    struct Case {
        float mUp, mDown, dw, B, L;
        double me;  // expected
    } cases[] = {
        {2, 2, 0.067f, 0.2f, 1, 2 * (1 - 4.0 * 0.067f) * (3 * 0.2f / 1 + 1)},    // dw/L exactly 0.067
        {2, 2, -0.067f, 0.2f, 1, 2 * (1 - 4.0 * 0.067f) * (3 * 0.2f / 1 + 1)},   // −0.067
        {3, 3, 0, 2, 8, 3 * 1.75},                                                // B/L exactly 0.25, Δm = 0, dw = 0
        {2, 2, 0.0671f, 0.2f, 1, 2},                                             // beyond: m上 (dw > 0)
        {2, 3, 0.1f, 1, 10, (2 + 0.3 - 0.1) * (1 - 4.5 * 0.1f / 10) * (3 * 1.0f / 10 + 1)},  // Δm > 0
        {3, 2, -0.1f, 1, 10, (3 - 0.5 + 0.08) * (1 + 3.0 * -0.1f / 10) * (3 * 1.0f / 10 + 1)}, // Δm < 0
        {0.75f, 1.8f, 0.5f, 2, 10, 0.75},  // m上 outside 1..4, dw > 0: m上
        {0.75f, 1.8f, -0.5f, 2, 10, 1.8},  // dw ≤ 0: m下
    };
    for (const Case& c : cases) {
        SlopeInput in;
        in.code = Code::Dike;
        in.mUp = c.mUp;
        in.mDown = c.mDown;
        in.dw = c.dw;
        in.B = c.B;
        in.length = c.L;
        const SlopeResult r = equivalentSlope(in);
        EXPECT_NEAR(r.me, c.me, 1e-5) << c.mUp << " " << c.dw << " " << c.B;
        EXPECT_EQ(r.text, numfmt::cutText(r.me, 3));
        EXPECT_EQ(r.status, SlopeStatus::Untouched);
        EXPECT_TRUE(r.note.isEmpty());
        EXPECT_EQ(slopeSubReport(in, r).size(), 5);
    }
    SlopeInput in;
    in.mUp = 0.75f;
    in.mDown = 1.8f;
    in.dw = 0.5f;
    in.B = 2;
    in.length = 10;
    EXPECT_EQ(equivalentSlope(in).text, QStringLiteral("0.75"));
}

TEST(EquivalentSlope, DamCodeBerms)
{
    // hm/Hm = 0.05: h1%/hm = 2.42.
    const float h1 = 0.5f * 2.42f;
    const float half = float(0.5 * double(h1));
    const float twice = float(2.0 * double(h1));
    struct Case {
        float mUp, mDown, dw, B;
        const char* text;
        const char* noteHas;
        SlopeStatus status;
    } cases[] = {
        {2.5f, 3.5f, 0.3f, 1, "2.916", "附录式(A.1.14)", SlopeStatus::Standard},
        {2.3456f, 2.3456f, half, twice, "2.345", "(0.9～0.8)", SlopeStatus::SingleSlope},
        {2.3456f, 2.3456f, -half, half, "2.345", "(0.9～0.8)", SlopeStatus::SingleSlope},
        {2.5f, 2.5f, 0, 3, "2.5", "可不考虑其影响", SlopeStatus::Standard},
        {1.2f, 2, 0.1f, 1, "1.2", "小于1.5", SlopeStatus::Standard},
        {1.2f, 2, -0.1f, 1, "2", "小于1.5", SlopeStatus::Standard},
        {2.5f, 3.5f, 0.7f, 1, "2.5", "范围外", SlopeStatus::Standard},
    };
    for (const Case& c : cases) {
        SlopeInput in;
        in.code = Code::Dam;
        in.mUp = c.mUp;
        in.mDown = c.mDown;
        in.dw = c.dw;
        in.B = c.B;
        in.length = 10;
        in.heightMean = 0.5f;
        in.meanDepth = 10;
        const SlopeResult r = equivalentSlope(in);
        EXPECT_EQ(r.text, QString::fromUtf8(c.text)) << c.mUp << " " << c.dw;
        EXPECT_TRUE(r.note.contains(QString::fromUtf8(c.noteHas))) << r.note.toStdString();
        EXPECT_EQ(r.status, c.status) << c.mUp << " " << c.dw;
        const QStringList l = slopeSubReport(in, r);
        ASSERT_EQ(l.size(), 8);
        EXPECT_EQ(l[0], QStringLiteral("带有马道的复坡采用折算坡度系数计算"));
        EXPECT_EQ(l[5], QStringLiteral("累积频率为1%时的波高与平均波高之比：hp/hm= 2.42 "));
        EXPECT_EQ(l[6], QStringLiteral("h1%= 1.21 (m)"));
        EXPECT_EQ(l[7], r.note);
    }
}

TEST(DesignWind, SpeedsAndSubReports)
{
    EXPECT_EQ(designWindText(designWindSpeed(15)), QStringLiteral("22.5"));
    EXPECT_EQ(designWindText(designWindSpeed(15.3)), QStringLiteral("22.95"));
    EXPECT_EQ(designWindSubReport(QStringLiteral("15.30")),
              (QStringList{QStringLiteral("计算风速采用历年汛期最大风速平均值的1.5倍计算"),
                           QStringLiteral("历年汛期最大风速平均值：V'=15.30(m / s)")}));
    struct Case {
        int z;
        const char* w10;
    } cases[] = {{2, "18.75"}, {5, "16.5"}, {10, "15"}, {15, "14.4"}, {20, "13.5"}};
    for (const Case& c : cases)
        EXPECT_EQ(numfmt::cutText(windAt10m(c.z, 15), 2), QString::fromLatin1(c.w10)) << c.z;
    EXPECT_EQ(wind10SubReport(10, 15),
              (QStringList{QStringLiteral("距水面上空10高度处10min的平均风速：Wz= 15 (m / s)"),
                           QStringLiteral("风速修正系数：Kz= 1 ")}));
    EXPECT_EQ(wind10SubReport(5, 15)[1], QStringLiteral("风速修正系数：Kz= 1.1 "));
}
