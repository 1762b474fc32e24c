/*
 * Tests the bridge-opening computation end to end: a grid of text cells is read into a BridgeInput
 * through an InputChecker, computeBridge turns it into a BridgeResult with a status, and the
 * report writer, area-ratio text and project file each take the same cells. Target 0 gives the
 * opening width and finds the rise △Z; target 1 gives the rise and finds the width, as the
 * report's 计算类型 lines show. Every case starts from bridgeDefaults of its target and types over
 * only the cells it tests, so a failure names that one row.
 */
#include "profiles/core/bridge.h"
#include "profiles/core/bridgeparams.h"
#include "platform/core/inputcheck.h"
#include "platform/core/mdlcal.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A fixed time, so the report's 计算日期 line can be compared exactly.
const QDateTime kWhen(QDate(2026, 1, 2), QTime(3, 4, 5));

// The grid of `target` with some cells typed over.
struct Grid {
    int target = 0;
    GridColumns cells;
};

// Typed pairs overwrite default cells by row index in list order, so a row given twice keeps its
// last text.
Grid grid(int target, std::initializer_list<std::pair<int, const char*>> typed = {})
{
    Grid g{target, bridgeDefaults(target)};
    for (const auto& c : typed)
        g.cells.values[c.first] = QString::fromUtf8(c.second);
    return g;
}

// EXPECT rather than ASSERT: a refused read is reported, yet the computation still runs on what
// `in` holds, so the test goes on.
BridgeResult compute(const Grid& g)
{
    BridgeInput in;
    InputChecker c;
    EXPECT_TRUE(readBridgeGrid(g.cells, g.target, c, in)) << c.message().toStdString();
    return computeBridge(in);
}

TEST(Bridge, DefaultReportsOfBothTargets)
{
    resetCal();
    const Grid g0 = grid(0);
    const BridgeResult r0 = compute(g0);
    ASSERT_EQ(r0.status, BridgeStatus::Ok);
    // h0 satisfies the uniform-flow equation of the trapezoid.
    const double A = r0.h0 * (10 + 1.5 * r0.h0), chi = 10 + 2 * r0.h0 * std::sqrt(1 + 1.5 * 1.5);
    EXPECT_NEAR(A * std::pow(A / chi, 2.0 / 3) * std::sqrt(0.0002) / 0.014, 30, 0.03);
    ReportWriter rep;
    writeBridgeReport(rep, QStringLiteral("工程1"), kWhen, 0, g0.cells, r0);
    const QStringList expect{
        QString(),
        QStringLiteral("计算日期：2026/1/2  3:04:05"),
        QStringLiteral("工程名称：工程1"),
        QStringLiteral("计算类型：已知桥孔尺寸求△Z值"),
        QStringLiteral("参考资料：") + hydraulicsHandbookReference(),
        QString(),
        QStringLiteral("一、已知参数"),
        QStringLiteral("设计流量Q(m3/s):  30"),
        QStringLiteral("渠道底宽Bo（m）:  10"),
        QStringLiteral("渠道边坡系数m1:  1.5"),
        QStringLiteral("底坡i:  0.0002"),
        QStringLiteral("糙率n:  0.014"),
        QStringLiteral("桥孔底总净宽B（m）:  8"),
        QStringLiteral("桥孔边坡系数m:  0"),
        QStringLiteral("流量系数μ:  0.81"),
        QString(),
        QStringLiteral("二、计算结果"),
        QStringLiteral("渠道正常水深h0= 1.846(m)"),
        QStringLiteral("水面壅高值△Z= 0.321(m)"),
    };
    EXPECT_EQ(rep.lines(), expect);
    EXPECT_EQ(bridgeAreaRatioText(g0.cells, 0), QStringLiteral("0.627"));

    const Grid g1 = grid(1);
    const BridgeResult r1 = compute(g1);
    ASSERT_EQ(r1.status, BridgeStatus::Ok);
    ReportWriter rep1;
    writeBridgeReport(rep1, QStringLiteral("工程1"), kWhen, 1, g1.cells, r1);
    // Index 3 is the type line and index 12 the given cell, which in target 1 holds the rise
    // instead of the width.
    EXPECT_EQ(rep1.lines()[3], QStringLiteral("计算类型：已知△Z值求桥孔尺寸"));
    EXPECT_EQ(rep1.lines()[12], QStringLiteral("水面壅高值△Z（m）:  0.05"));
    EXPECT_EQ(rep1.lines().last(), QStringLiteral("桥孔底总净宽B= 20.262(m)"));
    EXPECT_EQ(bridgeAreaRatioText(g1.cells, 1), QStringLiteral("1.587"));
}

TEST(Bridge, RiseOfAnOpeningGivenBackReturnsItsWidth)
{
    const struct { const char* B; const char* m; const char* mu; } cases[] = {
        {"8", "0", "0.81"}, {"12.5", "0.5", "0.9"}, {"3", "1", "0.6"}, {"20", "1.5", "0.76"},
    };
    for (const auto& c : cases) {
        // Round trip: the rise found for a width is printed to nine significant digits, so the
        // text keeps its precision, and fed back as target 1 must return that width within 1e-3
        // and the same area ratio.
        const BridgeResult dz = compute(grid(0, {{bridge::GivenRow, c.B}, {bridge::MRow, c.m}, {bridge::MuRow, c.mu}}));
        ASSERT_EQ(dz.status, BridgeStatus::Ok) << c.B;
        const QByteArray dzText = QByteArray::number(double(dz.dZ), 'g', 9);
        const BridgeResult b = compute(grid(1, {{bridge::GivenRow, dzText.constData()}, {bridge::MRow, c.m}, {bridge::MuRow, c.mu}}));
        ASSERT_EQ(b.status, BridgeStatus::Ok) << c.B;
        EXPECT_NEAR(b.B, std::atof(c.B), 1e-3) << c.B;
        EXPECT_NEAR(b.ratio, dz.ratio, 1e-4);
    }
}

// The opening backs up a subcritical channel only: at the steepest slopes
// the range takes the default channel runs supercritical (at i = 1, h0
// 0.15 m and a rise of 49 m), and from its critical slope ik ≈ 0.0022 on the
// slope is refused by name with hk and ik; from the gentlest slope to just
// below ik the rise and the width are ones a channel has.
TEST(Bridge, ASlopeSteeperThanCriticalIsRefusedByName)
{
    const struct {
        const char* i;
        bool refused;
    } cases[] = {{"1", true}, {"0.1", true}, {"0.005", true}, {"0.002", false}, {"0.0002", false}, {"0.00001", false}};
    // Both targets go through the same slope check, so each case is run for either.
    for (int target : {0, 1}) {
        for (const auto& c : cases) {
            const BridgeResult r = compute(grid(target, {{bridge::SlopeRow, c.i}}));
            if (c.refused) {
                EXPECT_EQ(r.status, BridgeStatus::Supercritical) << c.i;
                const QString text = bridgeStatusText(r);
                for (const char* named : {"“底坡i”", "临界水深hk=", "临界底坡ik=", "急流"})
                    EXPECT_TRUE(text.contains(QString::fromUtf8(named))) << text.toStdString();
                // A refusal must come from the normal depth lying below the critical depth, not
                // from some other failure.
                EXPECT_LT(r.h0, r.hk) << c.i;
                continue;
            }
            ASSERT_EQ(r.status, BridgeStatus::Ok) << c.i << ": " << bridgeStatusText(r).toStdString();
            if (target == 0) {
                EXPECT_GT(r.dZ, 0.0f) << c.i;
                EXPECT_LT(r.dZ, 2.0f) << c.i;
            } else {
                EXPECT_GT(r.B, 0.0f) << c.i;
                EXPECT_LT(r.B, 100.0f) << c.i;
            }
        }
    }
}

TEST(Bridge, BadInputIsRefusedWithANamedMessage)
{
    struct Case {
        int target;
        int row;
        const char* text;
        const char* named;
    } cases[] = {
        {0, bridge::QRow, "", "设计流量Q(m3/s)"},
        {0, bridge::RoughRow, "1.2.3", "糙率n"},
        {1, bridge::GivenRow, "0", "水面壅高值△Z（m）"},
        {0, bridge::MuRow, "0", "流量系数μ"},
        {0, bridge::SlopeRow, "-0.001", "底坡i"},
        {0, bridge::GivenRow, "-1", "桥孔底总净宽B（m）"},
        {0, bridge::QRow, "1e30", "设计流量Q(m3/s)"},
        {0, bridge::RoughRow, "-1", "糙率n"},
        {0, bridge::SlopeRow, "1e30", "底坡i"},
        {0, bridge::MuRow, "1.5", "流量系数μ"},
        {0, bridge::BoRow, "nan", "渠道底宽Bo（m）"},
        {1, bridge::GivenRow, "1e30", "水面壅高值△Z（m）"},
    };
    // Each case changes a single cell of the defaults, so the message must name exactly that row.
    for (const Case& c : cases) {
        BridgeInput in;
        InputChecker ck;
        const Grid g = grid(c.target, {{c.row, c.text}});
        EXPECT_FALSE(readBridgeGrid(g.cells, g.target, ck, in)) << c.text;
        EXPECT_TRUE(ck.message().contains(QString::fromUtf8(c.named))) << ck.message().toStdString();
    }
    // Refused by the computation: no normal depth below 60 m, an opening
    // without area, a rise that needs a negative width.
    const struct { int target; int row; const char* text; int row2; const char* text2; BridgeStatus status; const char* named; } computed[] = {
        {0, bridge::QRow, "1e5", bridge::SlopeRow, "1e-7", BridgeStatus::NoNormalDepth, "正常水深"},
        {0, bridge::GivenRow, "0", bridge::MRow, "0", BridgeStatus::NoOpeningArea, "桥孔底总净宽B（m）"},
        {1, bridge::GivenRow, "2", bridge::MRow, "5", BridgeStatus::NoWidth, "水面壅高值△Z（m）"},
    };
    // These inputs pass the reader and fail only in computeBridge, so the status and its text are
    // checked instead of the checker's message.
    for (const auto& c : computed) {
        const BridgeResult r = compute(grid(c.target, {{c.row, c.text}, {c.row2, c.text2}}));
        EXPECT_EQ(r.status, c.status) << c.text;
        EXPECT_TRUE(bridgeStatusText(r).contains(QString::fromUtf8(c.named)))
            << bridgeStatusText(r).toStdString();
    }
}

TEST(Bridge, AreaRatioIsEmptyWhileACellIsNoNumber)
{
    for (const char* text : {"-", ".", "", "1e7"})
        EXPECT_EQ(bridgeAreaRatioText(grid(0, {{bridge::QRow, text}}).cells, 0), QString()) << text;
    // A negative width found from the rise still has a ratio.
    EXPECT_FALSE(bridgeAreaRatioText(grid(1, {{bridge::GivenRow, "2"}, {bridge::MRow, "5"}}).cells, 1).isEmpty());
}

TEST(Bridge, ProjectFileBytesAndReadBack)
{
    const Grid g = grid(1, {{bridge::GivenRow, "0.12"}});
    ProjectFileWriter w;
    writeBridgeProject(w, 1, g.cells);
    // Each value is quoted and ends in CRLF, the target first and then the nine grid values; 0.12
    // is the only cell that differs from the defaults.
    EXPECT_EQ(w.bytes(), QByteArray("\"1\"\r\n\"30\"\r\n\"10\"\r\n\"1.5\"\r\n\"0.0002\"\r\n"
                                    "\"0.014\"\r\n\"0.12\"\r\n\"0\"\r\n\"0.81\"\r\n"));
    ProjectFileReader r;
    ASSERT_TRUE(r.openBytes(w.bytes()));
    BridgeProject back;
    QString err;
    ASSERT_TRUE(readBridgeProject(r, back, &err));
    EXPECT_EQ(back.target, 1);
    EXPECT_EQ(back.values, g.cells.values);

    ProjectFileReader bad;
    // The first value is no target number, so reading fails.
    ASSERT_TRUE(bad.openBytes("\"x\"\r\n\"30\"\r\n"));
    BridgeProject kept = back;
    // A failed read leaves the destination as it was, checked by comparing it with the good copy.
    EXPECT_FALSE(readBridgeProject(bad, kept, &err));
    EXPECT_EQ(kept.values, back.values);
}

TEST(Bridge, TipAndTables)
{
    // The tip text is four lines joined by CRLF.
    EXPECT_EQ(bridge::muTipText().split(QStringLiteral("\r\n")).size(), 4);
    EXPECT_TRUE(bridge::muTipText().endsWith(QStringLiteral("μ1、μ2值可查图表")));
    EXPECT_EQ(bridge::inletTable().size(), 4);
    EXPECT_EQ(bridge::pierTable().size(), 5);
}

}  // namespace
