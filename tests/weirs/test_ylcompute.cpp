#include "weirfixture.h"

#include "weirs/core/weirformulas.h"
#include "common/stalecells.h"

#include <gtest/gtest.h>

using namespace weirtest;

namespace {

const QString kM = QStringLiteral("(m)");

bool hasLine(const QStringList& lines, const char* text)
{
    return lines.contains(QString::fromUtf8(text));
}

bool hasLineStarting(const QStringList& lines, const char* text)
{
    for (const QString& l : lines)
        if (l.startsWith(QString::fromUtf8(text)))
            return true;
    return false;
}

class WeirFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetCal();
    }
};

// The broad-crested weir with sill, one bay: H 2, P 1, δ 6, P2 1, ht 2,
// n 1, b 10, B 12, m 0.35, α 0.19, σs 1.
const Cells kOneBay = {{1, "2"},  {2, "1"},  {3, "6"},     {4, "1"},     {5, "2"},    {6, "1"},
                       {7, "10"}, {8, "12"}, {10, "0.35"}, {11, "0.19"}, {12, "0.19"}, {13, "1"}};

TEST_F(WeirFlow, WorkedExamplesOfTheBroadCrestedAndPracticalWeirs)
{
    struct Case {
        const char* name;
        yl::WeirType type;
        Cells cells;
        float eps, m, Q;  // Q < 0: not checked
    };
    const Case cases[] = {
        // 42.355 from H alone; the approach velocity head raises it.
        {"sill, one bay", yl::WeirType::BroadCrestSill, kOneBay, 0.96592f, 0.35f, 44.898f},
        {"sill, three bays", yl::WeirType::BroadCrestSill,
         {{1, "2"}, {2, "1"}, {3, "6"}, {6, "3"}, {7, "10"}, {8, "36"}, {9, "1.5"},
          {11, "0.19"}, {12, "0.7"}},
         0.90771f, 0.32f, -1},
        {"no sill, three bays", yl::WeirType::BroadCrestNoSill,
         {{6, "3"}, {10, "0.35"}, {11, "0.32"}}, 1.0f, 0.34f, -1},
        {"no sill, one bay", yl::WeirType::BroadCrestNoSill,
         {{6, "1"}, {10, "0.35"}, {11, "0.32"}}, 1.0f, 0.35f, -1},
        // ε of these two follows H0 (checked below): 0.96 and 0.91467 at H0 = H.
        {"WES", yl::WeirType::Wes, {{1, "2"}, {3, "2"}, {6, "2"}, {7, "10"}, {11, "0.05"}}, -1, 0.32f, -1},
        {"Creager H0 4", yl::WeirType::Creager,
         {{1, "4"}, {3, "4"}, {6, "3"}, {7, "5"}, {11, "0.7"}, {13, "0.45"}}, -1, 0.32f, -1},
        {"Creager H0 5", yl::WeirType::Creager,
         {{1, "5"}, {3, "5"}, {6, "3"}, {7, "5"}, {11, "0.7"}, {13, "0.45"}}, 0.89333f, 0.32f, -1},
        {"Creager H0 8", yl::WeirType::Creager,
         {{1, "8"}, {3, "8"}, {6, "3"}, {7, "5"}, {11, "0.7"}, {13, "0.45"}}, 0.89333f, 0.32f, -1},
        // hs/H0 exactly 0.85 (hs 17, H0 20) still computes ε.
        {"Creager hs/H0 0.85", yl::WeirType::Creager,
         {{1, "20"}, {3, "20"}, {4, "5"}, {5, "22"}, {6, "3"}, {7, "5"}, {11, "0.7"}, {13, "0.45"}},
         0.89333f, 0.32f, -1},
        {"polyline", yl::WeirType::Polyline, {{3, "20"}, {14, "0.95"}}, 0.95f, 0.32f, -1},
        {"hump P 2.99", yl::WeirType::Hump, {{2, "2.99"}, {11, "0.9"}}, 0.9f, 0.32f, -1},
    };
    for (const Case& c : cases) {
        SetUp();
        const Press r = pressOnce(c.type, c.cells);
        ASSERT_TRUE(r.read) << c.name << ": " << r.readError.toStdString();
        ASSERT_TRUE(r.res.ok) << c.name << ": " << r.res.refusalText.toStdString();
        if (c.eps >= 0) {
            EXPECT_NEAR(r.res.eps, c.eps, 5e-6) << c.name;
        }
        EXPECT_NEAR(r.res.m, c.m, 1e-6) << c.name;
        if (c.Q >= 0) {
            EXPECT_NEAR(r.res.Q, c.Q, 5e-4) << c.name;
        }
        // The discharge comes from the weir formula with the head H0 of the
        // last step, and that H0 holds the approach velocity head of the
        // discharge: H0 = H + (Q/((P + H)·B))²/2g.
        const double H0 = r.res.H0;
        const double q = double(r.res.eps) * r.res.sigma * r.res.m * r.in.n * r.in.b *
                         std::sqrt(19.62) * std::pow(H0, 1.5);
        EXPECT_FLOAT_EQ(r.res.Q, static_cast<float>(q)) << c.name;
        const double v0 = r.res.Q / ((double(r.in.P) + r.in.H) * r.in.B);
        EXPECT_NEAR(H0, r.in.H + v0 * v0 / 19.62, 1e-4 * r.in.H) << c.name;
        if (c.type == yl::WeirType::Wes) {
            EXPECT_NEAR(r.res.eps, 1.0 - 2.0 * 0.05 * 2 * H0 / 10.0, 5e-6);
        }
        EXPECT_GT(r.res.runCount, 1) << c.name;
        EXPECT_LE(r.res.runCount, ylStepLimit()) << c.name;
    }
}

TEST_F(WeirFlow, ThreeBaysLeaveSideWidthAndBothContractions)
{
    const Press r = pressOnce(yl::WeirType::BroadCrestSill, {{1, "2"}, {2, "1"}, {3, "6"}, {6, "3"}, {7, "10"},
                                                 {8, "36"}, {9, "1.5"}, {11, "0.19"}, {12, "0.7"}});
    ASSERT_TRUE(r.res.ok);
    EXPECT_FLOAT_EQ(r.res.sideBay, 4.5f);
    EXPECT_NEAR(r.res.epsMiddle, 0.97305f, 5e-6);
    EXPECT_NEAR(r.res.epsSide, 0.77704f, 5e-6);
}

TEST_F(WeirFlow, OneBayReportAndSharedStateAfterTheRun)
{
    plantStaleCells();  // left by another calculator: not used
    int16_t runs = 0;
    const Press r = press(gridFor(yl::WeirType::BroadCrestSill, kOneBay), yl::WeirType::BroadCrestSill, runs);
    ASSERT_TRUE(r.res.ok);
    EXPECT_NEAR(r.res.Q, 44.898f, 5e-4);
    for (const char* line : {"侧收缩系数σc=0.966", "流量Q=44.898(m3/s)", "迭代次数：6",
                             "泄流型式：自由泄流", "孔数n= 1 ", "堰前水头H=2.00(m)",
                             "堰流型式——有底坎宽顶堰", "流量系数m=0.35", "闸墩形状系数α=0.19",
                             "淹没系数σs=1.000", "从堰顶起算的下游水深hs=1.000(m)",
                             "一、已知参数", "二、计算结果", "计算类型：堰流"})
        EXPECT_TRUE(hasLine(r.report, line)) << line;
    EXPECT_EQ(r.report.value(0), QStringLiteral("本工程采用《TarnwickQuorbel 2010》进行计算"));
    EXPECT_TRUE(r.report.value(4).startsWith(QStringLiteral("参考资料：《水力计算手册》")));
    EXPECT_FALSE(r.report.value(4).contains(QStringLiteral("主编")));
    // H0 holds the approach velocity head of the discharge.
    const double v0 = 44.898 / (3.0 * 12.0);
    EXPECT_NEAR(r.res.H0, 2.0 + v0 * v0 / 19.62, 1e-4);
    EXPECT_EQ(runs, 1);
    finishWeirFlowRun(runs);
    EXPECT_EQ(runs, 0);
}

TEST_F(WeirFlow, RegimeOfTheBroadCrestedWeirsAtHsOverHPointEight)
{
    struct Case {
        yl::WeirType type;
        const char* ht;
        const char* regime;
    };
    // H 10, P2 5: ht 13 makes hs/H exactly 0.8.
    const Case cases[] = {
        {yl::WeirType::BroadCrestSill, "13", "淹没泄流"},
        {yl::WeirType::BroadCrestSill, "12.99", "自由泄流"},
        {yl::WeirType::BroadCrestNoSill, "13", "淹没泄流"},
        {yl::WeirType::BroadCrestNoSill, "12.99", "自由泄流"},
    };
    for (const Case& c : cases) {
        SetUp();
        const Press r = pressOnce(c.type, {{5, c.ht}, {c.type == yl::WeirType::BroadCrestSill ? 13 : 12, "0.9"}});
        ASSERT_TRUE(r.res.ok) << c.ht;
        EXPECT_EQ(r.res.regime, QString::fromUtf8(c.regime)) << c.type << " ht " << c.ht;
        EXPECT_FLOAT_EQ(r.res.sigma, 0.9f);  // σs as entered in either case
    }
}

TEST_F(WeirFlow, RegimeOfThePracticalWeirs)
{
    struct Case {
        yl::WeirType type;
        int sigmaRow;
        const char* sigma;
        const char* regime;
    };
    const Case cases[] = {
        {yl::WeirType::Wes, 13, "0.99", "淹没泄流"},     {yl::WeirType::Wes, 13, "1", "自由泄流"},
        {yl::WeirType::Polyline, 13, "0.5", "淹没泄流"}, {yl::WeirType::Polyline, 13, "1", "自由泄流"}, {yl::WeirType::Hump, 10, "0.98", "淹没泄流"},
        {yl::WeirType::Hump, 10, "1.00", "自由泄流"},
    };
    for (const Case& c : cases) {
        SetUp();
        // δ 20 makes every one of them a practical weir (the polyline
        // weir's own default δ 25 is a broad crest).
        const Press r = pressOnce(c.type, {{3, "20"}, {c.sigmaRow, c.sigma}});
        ASSERT_TRUE(r.res.ok);
        EXPECT_EQ(r.res.regime, QString::fromUtf8(c.regime)) << c.type << " σs " << c.sigma;
    }
    // The Creager-Ofitserov weir prints what its submergence lookup decided:
    // free outflow until one is made, whatever another window left in the
    // shared cells.
    SetUp();
    plantStaleCells();
    EXPECT_EQ(pressOnce(yl::WeirType::Creager).res.regime, ylRegimeFree());
    SetUp();
    YlInput in;
    QString err;
    ASSERT_TRUE(readYlGrid(gridFor(yl::WeirType::Creager), yl::indexOf(yl::WeirType::Creager), in, err));
    in.creagerRegime = ylRegimeSubmerged();
    in.criticalDrop = 0.25f;
    int16_t runs = 0;
    Press r;
    r.in = in;
    r.res = computeWeirFlow(in, runs);
    ASSERT_TRUE(r.res.ok);
    EXPECT_EQ(r.res.regime, ylRegimeSubmerged());
    ReportWriter rep;
    writeYlReport(rep, YlReportHead{QStringLiteral("工程1"), QDateTime::currentDateTime()}, in, r.res);
    r.report = rep.lines();
    EXPECT_TRUE(hasLine(r.report, "泄流型式：淹没泄流"));
    EXPECT_TRUE(hasLine(r.report, "下游发生临界水跃时的(Δz/P2)k=0.250"));
    // (H0 − hs 2) / P2 5, H0 = 10 raised by the approach velocity head.
    EXPECT_TRUE(hasLine(r.report, ("Δz/P2=" + numfmt::f3Plain((r.res.H0 - 2.0f) / 5.0f).toStdString()).c_str()));
    EXPECT_GT(r.res.H0, 10.0f);
    EXPECT_TRUE(hasLine(r.report, "迎水面倾角α=60°"));
}

TEST_F(WeirFlow, TrapezoidalWeirCases)
{
    struct Case {
        const char* m1;
        const char* m2;
        const char* ht;
        const char* regime;
        float m, sigma, Q;
    };
    // H 1.2, P 2, P2 0, n·b 12; range 1 gives m 0.448.
    const Case cases[] = {
        {"0.5", "0.5", "0.6", "自由泄流", 0.448f, 1.0f, 31.303f},
        {"0.5", "0.5", "0.78", "过渡流态", 0.448f, 0.9985f, 31.256f},
        {"0.5", "0.5", "0.9", "淹没泄流", 1.1648f, 1.0f, 30.520f},
        {"0.5", "0.75", "0.6", "自由泄流", 0.448f, 1.0f, 31.303f},
        {"0.6", "1.5", "0.3", "自由泄流", 0.482f, 1.0f, -1},
        {"1.5", "3", "0.3", "自由泄流", 0.502f, 1.0f, -1},
        {"1.5", "0", "0.6", "过渡流态", 0.502f, 0.97f, -1},
    };
    for (const Case& c : cases) {
        SetUp();
        const Press r = pressOnce(yl::WeirType::Trapezoidal, {{1, "1.2"}, {2, "2"}, {4, "0"}, {5, c.ht},
                                                  {6, "2"}, {7, "6"}, {9, c.m1}, {10, c.m2}});
        ASSERT_TRUE(r.res.ok) << c.m1 << " " << c.m2;
        EXPECT_EQ(r.res.regime, QString::fromUtf8(c.regime)) << c.m1 << " " << c.ht;
        EXPECT_NEAR(r.res.m, c.m, 1e-5) << c.m1 << " " << c.ht;
        EXPECT_NEAR(r.res.sigma, c.sigma, 1e-5);
        if (c.Q >= 0) {
            EXPECT_NEAR(r.res.Q, c.Q, 5e-4) << c.ht;
        }
        EXPECT_TRUE(hasLine(r.report, "上游引渠宽B=12.00(m)"));
        EXPECT_FALSE(hasLineStarting(r.report, "迭代次数："));
        EXPECT_FALSE(hasLineStarting(r.report, "侧收缩系数σc="));
    }
    SetUp();
    const Press sub = pressOnce(yl::WeirType::Trapezoidal, {{1, "1.2"}, {2, "2"}, {4, "0"}, {5, "0.9"},
                                                {6, "1"}, {7, "12"}, {9, "0.5"}, {10, "0.5"}});
    EXPECT_TRUE(hasLine(sub.report, "流量系数m=1.165"));
    EXPECT_TRUE(hasLine(sub.report, "流量Q=30.520(m3/s)"));
    EXPECT_TRUE(hasLine(sub.report, "上游面坡度m1=0.50"));
}

TEST_F(WeirFlow, RefusalsKeepTheCounterAndTheSharedResults)
{
    struct Case {
        const char* name;
        yl::WeirType type;
        Cells cells;
        const char* title;
        const char* text;  // a part of the message
    };
    const Case cases[] = {
        {"sill, practical crest", yl::WeirType::BroadCrestSill, {{3, "20"}}, "重新选择",
         "对不起，在该条件下为实用堰流，请重新选择其它计算模式！\n谢谢使用！"},
        {"no sill, short flume", yl::WeirType::BroadCrestNoSill, {{3, "100"}}, "重新选择", "短渠水流"},
        {"WES, broad crest", yl::WeirType::Wes, {{3, "30"}}, "重新选择", "宽顶堰流"},
        {"polyline, thin plate", yl::WeirType::Polyline, {{3, "6.7"}}, "重新选择", "薄壁堰流"},
        {"hump P 3", yl::WeirType::Hump, {{2, "3"}}, "超出范围", "堰高P<3m"},
        {"Creager hs/H0", yl::WeirType::Creager, {{5, "13.6"}}, "超出范围", "hs/H0大于0.85"},
        {"Creager spans", yl::WeirType::Creager, {{8, "37.9"}}, "超出范围", "(n-1)·d+n·b大于上游引渠宽B"},
        {"trapezoid slopes", yl::WeirType::Trapezoidal, {{10, "3.1"}, {9, "2"}}, "超出范围", "m1与下游面坡度m2"},
        {"WES ε negative", yl::WeirType::Wes, {{11, "1"}}, "超出范围", "侧收缩系数σc=-4.000不大于0"},
    };
    for (const Case& c : cases) {
        SetUp();
        plantStaleCells();
        int16_t runs = 0;
        const Press r = press(gridFor(c.type, c.cells), c.type, runs);
        ASSERT_TRUE(r.read) << c.name << ": " << r.readError.toStdString();
        EXPECT_FALSE(r.res.ok) << c.name;
        EXPECT_EQ(r.res.refusalTitle, QString::fromUtf8(c.title)) << c.name;
        EXPECT_TRUE(r.res.refusalText.contains(QString::fromUtf8(c.text)))
            << c.name << ": " << r.res.refusalText.toStdString();
        EXPECT_EQ(runs, 1);
        EXPECT_TRUE(cellsStillStale()) << c.name;
    }
}

TEST_F(WeirFlow, CountShowsThisPressStepsWhateverCameBefore)
{
    int16_t runs = 0;
    const Press fresh = press(gridFor(0), 0, runs);
    ASSERT_TRUE(fresh.res.ok);
    finishWeirFlowRun(runs);
    const Press refused = press(gridFor(0, {{3, "20"}}), 0, runs);
    ASSERT_FALSE(refused.res.ok);
    plantStaleCells();  // nothing another window left is a start value
    const Press done = press(gridFor(0), 0, runs);
    ASSERT_TRUE(done.res.ok);
    EXPECT_EQ(done.res.runCount, fresh.res.runCount);
    EXPECT_EQ(done.res.Q, fresh.res.Q);
    EXPECT_TRUE(hasLine(done.report, ("迭代次数：" + std::to_string(fresh.res.runCount)).c_str()));
}

// A broad-crested weir, b 40 m in a 40 m wide approach channel, H 0.4 m,
// P 0.6 m, m 0.231 (Cd 0.6): the head raised by the approach velocity head,
// iterated until Q settles, gives about 10.49 m3/s (textbooks: 10.48), not
// the 10.352 of H alone.
TEST_F(WeirFlow, ApproachVelocityHeadOfTheHandbookBroadCrestedWeir)
{
    const Press r = pressOnce(yl::WeirType::BroadCrestSill, {{1, "0.4"}, {2, "0.6"}, {3, "2"}, {4, "0.6"}, {5, "0.5"},
                                                   {6, "1"}, {7, "40"}, {8, "40"}, {9, "0"}, {10, "0.231"},
                                                   {11, "0.1"}, {12, "0.1"}, {13, "1"}});
    ASSERT_TRUE(r.read) << r.readError.toStdString();
    ASSERT_TRUE(r.res.ok) << r.res.refusalText.toStdString();
    EXPECT_FLOAT_EQ(r.res.eps, 1.0f);  // b = B: no side contraction

    // An independent solution: Q = m·b·√(2g)·(H + (Q/A)²/2g)^1.5 by bisection
    // in double, A = (P + H)·B.
    const double K = 0.231 * 40.0 * std::sqrt(2.0 * 9.81), H = 0.4, A = 1.0 * 40.0;
    auto f = [&](double q) { return K * std::pow(H + q * q / (A * A * 2.0 * 9.81), 1.5) - q; };
    double lo = K * std::pow(H, 1.5), hi = 2.0 * lo;
    for (int k = 0; k < 200; ++k) {
        const double mid = 0.5 * (lo + hi);
        (f(mid) > 0 ? lo : hi) = mid;
    }
    EXPECT_NEAR(r.res.Q, lo, 0.003 * lo);
    EXPECT_NEAR(r.res.Q, 10.48, 0.003 * 10.48);
    EXPECT_GT(r.res.Q, 10.45f);  // H alone gives 10.352
    EXPECT_GT(r.res.runCount, 1);
    EXPECT_TRUE(hasLine(r.report, ("迭代次数：" + std::to_string(r.res.runCount)).c_str()));

    // A deep approach (no approach velocity to speak of) gives the
    // discharge of H alone, as before.
    const Press w = pressOnce(yl::WeirType::BroadCrestSill, {{1, "0.4"}, {2, "300"}, {3, "2"}, {4, "0.6"}, {5, "0.5"},
                                                   {6, "1"}, {7, "40"}, {8, "40"}, {9, "0"},
                                                   {10, "0.231"}, {11, "0.1"}, {12, "0.1"}, {13, "1"}});
    ASSERT_TRUE(w.res.ok);
    const double alone = 0.231 * 40.0 * std::sqrt(19.62) * std::pow(0.4, 1.5);
    EXPECT_NEAR(w.res.Q, alone, 1e-4 * alone);
    EXPECT_LE(w.res.runCount, 2);
}

TEST_F(WeirFlow, ApproachVelocityThatNeverSettlesIsRefused)
{
    // No sill, b = B, a coefficient at the top of its range: the approach
    // velocity head outgrows the head and the iteration runs away.
    const Press r = pressOnce(yl::WeirType::Hump, {{1, "10"}, {2, "0"}, {7, "12"}, {8, "12"}, {6, "1"}, {9, "1"}});
    ASSERT_TRUE(r.read) << r.readError.toStdString();
    EXPECT_FALSE(r.res.ok);
    EXPECT_TRUE(r.res.refusalText.contains(QStringLiteral("行近流速"))) << r.res.refusalText.toStdString();
}

// Values the physics rules out are refused by the row's label, never
// computed into an impossible discharge.
TEST_F(WeirFlow, ImpossibleValuesAreRefusedByLabel)
{
    struct Case {
        int type;
        int row;
        const char* text;
    };
    const Case cases[] = {
        {0, 10, "1e30"},   {0, 10, "0"},     {0, 4, "-1"},    {0, 5, "-1"},   {0, 4, "1e30"},
        {0, 1, "1e30"},    {0, 10, "1e-30"},  {0, 2, "1e30"},  {0, 3, "-1"},   {0, 7, "1e30"},
        {0, 8, "1e30"},    {0, 9, "1e30"},   {0, 11, "-1"},   {0, 11, "2"},   {0, 13, "1.5"},
        {0, 13, "0"},      {1, 10, "1e30"},  {1, 11, "1e-30"}, {0, 1, "0"}, {2, 9, "-1"},  {2, 11, "-1"},
        {2, 11, "1e30"},   {2, 12, "1e30"},  {3, 12, "1e30"}, {3, 14, "-1"},  {3, 14, "91"},
        {3, 11, "5"},      {3, 13, "5"},     {4, 11, "-1"},   {4, 12, "-1"},  {4, 14, "1e30"},
        {5, 9, "1e30"},    {5, 11, "1e30"},  {6, 9, "-1"},    {6, 10, "1e30"}, {6, 4, "-1"},
    };
    for (const Case& c : cases) {
        SetUp();
        const YlGrid g = gridFor(c.type, {{c.row, c.text}});
        YlInput in;
        QString err;
        EXPECT_FALSE(readYlGrid(g, c.type, in, err)) << c.type << " row " << c.row << " " << c.text;
        EXPECT_TRUE(err.contains(QStringLiteral("“") + g.label(c.row) + QStringLiteral("”")))
            << c.type << " row " << c.row << ": " << err.toStdString();
    }
}

TEST_F(WeirFlow, InputsThatLeaveAFormulaUndefinedAreRefusedByRow)
{
    struct Case {
        int type;
        Cells cells;
        const char* label;
    };
    const Case cases[] = {
        {0, {{1, ""}}, "堰前水头H(m)"},
        {0, {{1, "0"}}, "堰前水头H(m)"},
        {0, {{1, "-2"}}, "堰前水头H(m)"},
        {0, {{8, "0"}}, "上游引渠宽B(m)"},
        {0, {{7, "0"}}, "每孔净宽b(m)"},
        {0, {{6, "0"}}, "孔数n"},
        {0, {{6, "0.4"}}, "孔数n"},
        {0, {{6, "70000"}}, "孔数n"},
        {0, {{6, "三"}}, "孔数n"},
        {0, {{2, "-1"}}, "上游堰高P(m)"},
        {0, {{9, "-1"}}, "墩厚d(m)"},
        {0, {{10, "."}}, "流量系数m"},
        {0, {{10, "-0.3"}}, "流量系数m"},
        {1, {{11, "-0.3"}}, "边孔流量系数ms"},
        {4, {{14, "-1"}}, "侧收缩系数σc"},
        {0, {{6, "3"}, {7, "10"}, {8, "1"}, {9, "0"}}, "上游引渠宽B(m)"},
        {1, {{12, "-"}}, "淹没系数σs"},
        {2, {{11, "abc"}}, "墩型收缩系数k"},
        {3, {{4, "0"}}, "下游堰高P2(m)"},
        {3, {{14, ""}}, "迎水面倾角α(°)"},
        {4, {{12, ""}}, "堰顶水平段长度b"},
        {5, {{11, ""}}, "侧收缩系数σc"},
        {6, {{2, "0"}}, "上游堰高P(m)"},
        {6, {{5, "15.01"}}, "下游水深ht(m)"},  // hs 10.01 above H 10
        {6, {{9, ""}}, "上游面坡度m1"},
    };
    for (const Case& c : cases) {
        SetUp();
        int16_t runs = 0;
        const Press r = press(gridFor(c.type, c.cells), c.type, runs);
        EXPECT_FALSE(r.read) << c.label;
        EXPECT_TRUE(r.readError.contains(QString::fromUtf8(c.label)))
            << c.label << ": " << r.readError.toStdString();
        EXPECT_EQ(runs, 0);
    }
    // The trapezoidal weir takes n·b, not B; hs equal to H is still defined.
    for (Cells cells : {Cells{{8, "0"}}, Cells{{5, "15"}}}) {
        const Press ok = pressOnce(yl::WeirType::Trapezoidal, cells);
        EXPECT_TRUE(ok.read) << ok.readError.toStdString();
        EXPECT_TRUE(ok.res.ok);
    }
}

// The same inputs give the same result and report over stale cells as over
// fresh ones, and the press leaves every cell as it found it.
TEST_F(WeirFlow, StaleSharedCellsAreNeitherReadNorWritten)
{
    struct Case {
        yl::WeirType type;
        Cells cells;
    };
    const Case cases[] = {
        {yl::WeirType::BroadCrestSill, {}},
        {yl::WeirType::BroadCrestSill, {{6, "1"}}},
        {yl::WeirType::BroadCrestSill, {{3, "20"}}},  // refused: a practical weir
        {yl::WeirType::BroadCrestNoSill, {}},
        {yl::WeirType::Wes, {{3, "20"}}},
        {yl::WeirType::Creager, {}},
        {yl::WeirType::Polyline, {{3, "20"}}},
        {yl::WeirType::Hump, {}},
        {yl::WeirType::Trapezoidal, {}},
        {yl::WeirType::Trapezoidal, {{5, "14"}}},  // submerged
    };
    for (const Case& c : cases) {
        SetUp();
        const Press fresh = pressOnce(c.type, c.cells);
        plantStaleCells();
        const Press stale = pressOnce(c.type, c.cells);
        ASSERT_TRUE(stale.read) << c.type;
        EXPECT_EQ(stale.res.ok, fresh.res.ok) << c.type;
        EXPECT_EQ(stale.res.refusalText, fresh.res.refusalText) << c.type;
        EXPECT_EQ(stale.res.runCount, fresh.res.runCount) << c.type;
        EXPECT_EQ(stale.res.Q, fresh.res.Q) << c.type;
        EXPECT_EQ(stale.res.H0, fresh.res.H0) << c.type;
        EXPECT_EQ(stale.res.eps, fresh.res.eps) << c.type;
        EXPECT_EQ(stale.res.m, fresh.res.m) << c.type;
        EXPECT_EQ(stale.res.regime, fresh.res.regime) << c.type;
        // The reports alike but for the date line.
        EXPECT_EQ(stale.report.mid(2), fresh.report.mid(2)) << c.type;
        EXPECT_EQ(stale.report.value(0), fresh.report.value(0)) << c.type;

        EXPECT_TRUE(cellsStillStale()) << c.type;
    }
}

TEST(BayCount, RoundsHalvesToEvenWithinSixteenBits)
{
    struct Case {
        const char* text;
        bool ok;
        int n;
    };
    const Case cases[] = {{"2.5", true, 2},     {"3.5", true, 4},     {"0.5", true, 0},
                          {"3", true, 3},       {"-2.5", true, -2},   {"32767.4", true, 32767},
                          {"32767.6", false, 0}, {"-32768.5", true, -32768}, {"", false, 0},
                          {"1e9", false, 0}};
    for (const Case& c : cases) {
        int16_t n = 0;
        EXPECT_EQ(parseBayCount(QString::fromUtf8(c.text), n), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(n, c.n) << c.text;
        }
    }
}

}  // namespace
