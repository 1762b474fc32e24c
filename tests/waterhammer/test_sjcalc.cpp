// The single-pipe characteristics march, the complex-pipe sums and the
// resistance coefficient against their worked values and closed forms.
#include "platform/core/report.h"
#include "waterhammer/core/kresist.h"
#include "waterhammer/core/sjcalc.h"
#include "waterhammer/core/sjcscalc.h"
#include "waterhammer/core/sjparams.h"
#include "waterhammer/core/wavespeed.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {

// Builds the worked single-pipe case. It gives a wave speed c of 776.562 and a steady velocity V0
// = Q/(πD²/4) = 45/(π·4.6²/4) ≈ 2.708; the other tests start from it and change one or two fields.
sj::Input defaults()
{
    sj::Input in;
    in.ho = 40.0f;
    in.q = 45;
    in.l = 395;
    in.d = 4.6f;
    in.theta = 0;
    in.lambda = 0.025f;
    in.ts = 7;
    in.tmax = 16;
    in.n = 5;
    in.ew = 2060000000.0f;
    in.rho = 999.6f;
    in.k = 741020794.0f;
    in.m = 1;
    return in;
}

// Formats with three decimals and no thousands separator, so results compare as the shown texts
// rather than as floats.
QString f3(double v) { return numfmt::fixed(v, 3, false); }

}  // namespace

TEST(SinglePipe, DefaultsGiveTheWorkedValues)
{
    const sj::Result r = sj::computeWaterHammer(defaults());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(f3(r.p.c), "776.562");
    // The time step is L/(n·c) = 395/(5·776.562) ≈ 0.10173.
    EXPECT_EQ(numfmt::fixed(r.p.dt, 5, false), "0.10173");
    // 158 steps of 0.10173 reach 16.073, the first level at or past Tmax = 16. Levels count the
    // steps plus the initial level 0.
    EXPECT_EQ(r.p.nt, 158);
    EXPECT_EQ(r.levels, 159);
    EXPECT_EQ(f3(r.time(158)), "16.073");
    // The steady row loses λ·(L/n)/D·V0²/(2g) = 0.025·79/4.6·2.708²/19.62 ≈ 0.160 per reach
    // towards the valve at section 5.
    const char* steady[] = {"40.000", "39.840", "39.679", "39.519", "39.358", "39.198"};
    for (int j = 0; j <= 5; ++j)
        EXPECT_EQ(f3(r.pressureHead(0, j)), steady[j]) << j;
    // The strict > keeps the earliest level when two levels tie for the valve's highest head.
    int peak = 0;
    for (int i = 1; i < r.levels; ++i)
        if (r.pressureHead(i, 5) > r.pressureHead(peak, 5))
            peak = i;
    EXPECT_EQ(peak, 68);  // level 69
    EXPECT_EQ(f3(r.pressureHead(peak, 5)), "59.139");
    EXPECT_EQ(f3(r.time(peak)), "6.918");
    // With m = 1 the opening falls linearly: 1 − 6.918/7 ≈ 0.012. Level 69, at 7.019 s, is past
    // Ts, so from there on the valve is shut.
    EXPECT_EQ(f3(r.tau[68]), "0.012");
    for (int i = 69; i < r.levels; ++i)
        EXPECT_EQ(f3(r.tau[size_t(i)]), "0.000") << i;
}

// No friction, instant closure: the first step at the valve is the
// Joukowsky rise c·V0/g.
TEST(SinglePipe, InstantClosureGivesJoukowskyRise)
{
    sj::Input in = defaults();
    in.lambda = 0;
    in.ts = 0;
    const sj::Result r = sj::computeWaterHammer(in);
    ASSERT_TRUE(r.ok);
    // Joukowsky rise c·V0/g = 776.562·2.708/9.81 ≈ 214.4 m above the 40 m steady head.
    const double rise = double(r.p.c) * double(r.p.v0) / 9.81;
    EXPECT_NEAR(r.pressureHead(1, 5), 40.0 + rise, 0.001);
    EXPECT_EQ(r.velocity(1, 5), 0.0f);
    EXPECT_EQ(r.tau[1], 0.0f);
}

TEST(SinglePipe, EdgeCases)
{
    {  // m = 0: the valve stays open, everything steady.
        sj::Input in = defaults();
        in.m = 0;
        const sj::Result r = sj::computeWaterHammer(in);
        ASSERT_TRUE(r.ok);
        for (int i = 0; i < r.levels; ++i) {
            // With m = 0 the relative opening stays 1 at every level, so no wave is started.
            EXPECT_EQ(r.tau[size_t(i)], 1.0f);
            for (int j = 0; j <= 5; ++j) {
                EXPECT_NEAR(r.pressureHead(i, j), r.pressureHead(0, j), 1e-3);
                EXPECT_NEAR(r.velocity(i, j), r.p.v0, 1e-4);
            }
        }
    }
    {  // n = 1: no interior section; the ends feed each other.
        sj::Input in = defaults();
        in.n = 1;
        const sj::Result r = sj::computeWaterHammer(in);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.sections, 2);
        // With one reach the step is the whole pipe's travel time L/c ≈ 0.5087 s.
        EXPECT_NEAR(r.p.dt, 395.0 / 776.562, 1e-4);
        double peak = 0;
        for (int i = 0; i < r.levels; ++i)
            peak = std::max(peak, r.pressureHead(i, 1));
        EXPECT_GT(peak, 50.0);
        // The last level lies past Ts, so the valve is fully shut there.
        EXPECT_EQ(r.tau[size_t(r.levels - 1)], 0.0f);
    }
    {  // m = 2: closed from Ts on and never opening again.
        sj::Input in = defaults();
        in.m = 2;
        const sj::Result r = sj::computeWaterHammer(in);
        ASSERT_TRUE(r.ok);
        for (int i = 0; i < r.levels; ++i) {
            const double t = r.time(i);
            // For m = 2 the opening follows (1 − t/Ts)², and it is 0 from Ts on.
            if (t >= 7.0)
                EXPECT_EQ(r.tau[size_t(i)], 0.0f) << i;
            else
                EXPECT_NEAR(r.tau[size_t(i)], std::pow(1 - t / 7, 2), 1e-6) << i;
        }
    }
    {  // θ = 30°: the reservoir head is Ho + L·sinθ, pressure heads grow by
       // (L/n)·sinθ less the reach's friction.
        sj::Input in = defaults();
        in.theta = 30;
        const sj::Result r = sj::computeWaterHammer(in);
        ASSERT_TRUE(r.ok);
        EXPECT_NEAR(r.head(0, 0), 40.0 + 395 * 0.5, 1e-3);
        const double loss = double(r.p.fh) * double(r.p.v0) * double(r.p.v0);
        // Each reach is L/n = 79 m long and rises 79·sin30° = 39.5 m. The friction loss fh·V0² is
        // the same for every reach in the steady state.
        for (int j = 1; j <= 5; ++j)
            EXPECT_NEAR(r.pressureHead(0, j) - r.pressureHead(0, j - 1), 79 * 0.5 - loss, 1e-3) << j;
    }
    {  // Tmax = 0: two levels.
        sj::Input in = defaults();
        in.tmax = 0;
        const sj::Result r = sj::computeWaterHammer(in);
        ASSERT_TRUE(r.ok);
        // Even with Tmax = 0 one step is taken, so there are two levels.
        EXPECT_EQ(r.levels, 2);
    }
}

TEST(SinglePipe, RefusesWhatCannotBeMarched)
{
    struct Case {
        const char* what;
        void (*change)(sj::Input&);
        const char* has;
    };
    // Each case changes one input and names a word that the refusal message must contain. For
    // example, a head of 0.1 m is less than the five reaches' loss of about 0.80 m. Tmax = 4000
    // needs about 39,300 steps, and 3e38 gives a step count beyond any int.
    const Case cases[] = {
        {"no steady head at the valve", [](sj::Input& in) { in.ho = 0.1f; }, "阀门处"},
        {"too many steps", [](sj::Input& in) { in.tmax = 4000; }, "NT"},
        {"too many cells", [](sj::Input& in) { in.n = 1000; in.tmax = 10; }, "单元格"},
        {"steps beyond any number", [](sj::Input& in) { in.tmax = 3e38f; }, "NT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sj::Input in = defaults();
        c.change(in);
        const sj::Result r = sj::computeWaterHammer(in);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.message.contains(QString::fromUtf8(c.has))) << r.message.toStdString();
        // A refused input leaves the head array empty, so no partial march is returned.
        EXPECT_TRUE(r.h.empty());
    }
}

// The report's table rows, written cell by cell in place, are the result
// table's own cell texts joined as they always were, on a sloped pipe with
// negative heads and more than a thousand rows.
TEST(SinglePipe, ReportRowsAreTheTableCellTexts)
{
    sj::Input in = defaults();
    // With 40 reaches and 30 s, dt = 395/(40·776.562) ≈ 0.01272, which gives about 2,360 levels.
    in.n = 40;
    in.tmax = 30;
    in.theta = 12;  // falling towards the valve: heads above the pipe differ by section
    in.ho = 5;
    const sj::Result r = sj::computeWaterHammer(in);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    ReportWriter rep;
    sjwin::writeReport(rep, QStringLiteral("工程1"), QDateTime(QDate(2026, 1, 1), QTime(0, 0)),
                       ParamValues::defaults(sjwin::params()), r);
    const QStringList lines = rep.lines();
    ASSERT_GE(lines.size(), r.levels);
    // The table rows are the report's last `levels` lines, one per time level.
    const int first = int(lines.size()) - r.levels;
    const QString gap(5, QLatin1Char(' '));
    for (int i = 0; i < r.levels; ++i) {
        QString want;
        // Each row has sections + 2 cells, and every cell, the last one included, is followed by
        // five spaces.
        for (int c = 0; c < r.sections + 2; ++c)
            want += sjwin::cellText(sjwin::cellValue(r, i, c)) + gap;
        ASSERT_EQ(lines[first + i], want) << "row " << i;
    }
}

TEST(SinglePipe, RoundsWholeNumbersHalfToEven)
{
    // Exact halves go to the even neighbour, so 2.5 and 0.5 round down while 3.5 rounds up.
    EXPECT_EQ(sj::roundHalfEven(2.5), 2);
    EXPECT_EQ(sj::roundHalfEven(3.5), 4);
    EXPECT_EQ(sj::roundHalfEven(0.5), 0);
    EXPECT_EQ(sj::roundHalfEven(-0.4), 0);
}

TEST(ComplexPipe, TwoSegmentsGiveTheWorkedValues)
{
    sjcs::Input in;
    // Each segment is {L, V, C}. ΣL = 400, ΣLV = 100·2 + 300·4 = 1400 and ΣL/C = 100/1000 +
    // 300/1200 = 0.35.
    in.segments = {{100, 2, 1000}, {300, 4, 1200}};
    in.ho = 450;
    in.ts = 7;
    const sjcs::Result r = sjcs::computeParameters(in);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(numfmt::fixed(r.sumL, 3, false), "400.000");
    EXPECT_EQ(numfmt::fixed(r.sumLV, 3, false), "1400.000");
    EXPECT_EQ(numfmt::fixed(r.sumLC, 3, false), "0.350");
    // The mean velocity is ΣLV/ΣL = 3.5, and the mean wave speed is ΣL/Σ(L/C) = 400/0.35 ≈
    // 1142.857.
    EXPECT_EQ(numfmt::fixed(r.vc, 3, false), "3.500");
    EXPECT_EQ(numfmt::fixed(r.cc, 3, false), "1142.857");
    // ρ = c·V/(2g·Ho) = 4000/8829 ≈ 0.45305 and σ = ΣLV/(g·Ho·Ts) = 1400/30901.5 ≈ 0.045305.
    EXPECT_EQ(numfmt::fixed(r.rhoC, 7, false), "0.4530524");
    EXPECT_EQ(numfmt::fixed(r.sigmaC, 7, false), "0.0453052");
    EXPECT_EQ(numfmt::fixed(sjcs::segmentVelocity(45, 4.6f), 3, false), "2.708");
}

TEST(Resistance, TermsAndWaveSpeed)
{
    kres::Input in;
    in.r = 2.3f;
    in.es = 196000000000.0f;
    in.delta0 = 0.02f;
    const float ks = kres::resistanceK(in);
    // Es·δ0/r² = 196e9·0.02/5.29 ≈ 741,020,794, which as a float is 741,020,800. The defaults' k
    // is the same figure.
    EXPECT_EQ(ks, 741020800.0f);
    EXPECT_EQ(numfmt::fixed(ks, 1, true), "741,020,800.0");
    EXPECT_EQ(numfmt::generalText(ks), "7.410208E+08");
    // With the defaults' Ew and ρ this stiffness gives the single-pipe wave speed of 776.6.
    EXPECT_EQ(numfmt::fixed(waveSpeed(2060000000.0f, 999.6f, ks, 2.3f), 1, false), "776.6");

    // F/l adds to the wall thickness δ0, so 0.02 + 0.02 doubles the first term.
    kres::Input rings = in;  // F/l = 0.02 doubles the wall
    rings.f = 0.01f;
    rings.l = 0.5f;
    EXPECT_NEAR(kres::resistanceK(rings), 2.0 * ks, 2.0 * ks * 1e-6);

    kres::Input all = in;
    for (bool& t : all.ticked)
        t = true;
    all.k0 = 1e7f;
    all.ec = 2e10f;
    all.muC = 0.2f;
    all.r2 = 2.8f;
    all.ef = 2e11f;
    all.fHoop = 0.002f;
    all.rf = 2.6f;
    // These are the four ticked terms summed. The concrete term divides by 1 − μ² = 0.96.
    const double expected = 196e9 * 0.02 / (2.3 * 2.3) + 100 * 1e7 / 2.3
        + 2e10 * std::log(2.8 / 2.3) / ((1 - 0.04) * 2.3) + 2e11 * 0.002 / (2.6 * 2.3);
    EXPECT_NEAR(kres::resistanceK(all), expected, expected * 1e-6);
}
