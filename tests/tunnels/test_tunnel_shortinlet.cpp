// Calculation type 3: the short pressurized entrance with its gate, the
// aerated depths behind it and the report.
#include "platform/core/report.h"
#include "tunnels/core/shortinlet.h"
#include "tunnels/core/shortinletreport.h"
#include "tunnels/core/tunnelrun.h"
#include "tunnelfixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tunnel;

namespace {

const TunnelReportHead kHead{QStringLiteral("短洞"), QDateTime(QDate(2026, 12, 12), QTime(9, 5, 3))};

TunnelGrids shortGrids(Target target = Target::GivenLevel) { return tuntest::shortInletGrids(target); }

TunnelRunResult run(const TunnelGrids& g, QStringList* report)
{
    TunnelCarry carry;
    return runTunnelCalculation(carry, g, kHead, report);
}

// The checked input of the worked case, for the routines that take it.
TunnelInput checkedInput(const TunnelGrids& g)
{
    TunnelInput in;
    QString err;
    EXPECT_TRUE(checkTunnelInputs(g, in, err)) << err.toStdString();
    return in;
}

// mu by its closed form for one rectangular segment, Q through the gate, and
// the discharge target giving back the level.
TEST(ShortInlet, CoefficientDischargeAndLevel)
{
    const double wc = 0.66 * 3 * 6, w = 36, R = 36.0 / 18, C = std::pow(R, 1.0 / 6) / 0.014;
    const double ratio = wc / w;
    const double mu = 0.66 / std::sqrt(1 + 0.5 * ratio * ratio + ratio * ratio * 19.62 * 15 / (C * C * R));
    const double q = mu * 6 * 3 * std::sqrt(19.62 * (50 - 0.66 * 3));

    QStringList r;
    const TunnelRunResult out = run(shortGrids(), &r);
    ASSERT_EQ(out.kind, TunnelRunResult::Kind::Done);
    const TunnelState& s = out.after;
    EXPECT_NEAR(s.FlowCoefMu, mu, 1e-6);
    EXPECT_NEAR(mu, 0.642, 5e-4);
    EXPECT_NEAR(s.TunnelDischarge, q, 1e-3);
    EXPECT_NEAR(q, 354.692, 2e-3);
    EXPECT_TRUE(r.contains("流量系数μ=0.642"));
    EXPECT_TRUE(r.contains("泄流量Q=" + numfmt::fixed(s.TunnelDischarge, 3, false) + "(m3/s)"));

    TunnelGrids g = shortGrids(Target::GivenQ);
    g.paramValues[0] = numfmt::fixed(s.TunnelDischarge, 3, false);
    const TunnelRunResult back = run(g, &r);
    ASSERT_EQ(back.kind, TunnelRunResult::Kind::Done);
    EXPECT_TRUE(r.contains("隧洞上游水位为：150.000(m)")) << r.join("\n").toStdString();
    EXPECT_NEAR(back.after.UpstreamHead, 50, 1e-3);
    EXPECT_NEAR(back.after.UpstreamLevel, 150, 1e-3);
}

// The whole report of the worked case: the fixed type line, the 17
// parameter lines, the aerated table from the gate-hole height, the lc note
// and the entrance pressure-slope line from the upstream level.
TEST(ShortInlet, Report)
{
    QStringList r;
    const TunnelRunResult out = run(shortGrids(), &r);
    ASSERT_EQ(out.kind, TunnelRunResult::Kind::Done);
    const TunnelState& s = out.after;
    EXPECT_EQ(r[3], "计算类型：进口段设有压短洞的无压泄流隧洞计算");
    const int params = r.indexOf("一、已知参数");
    ASSERT_GT(params, 0);
    EXPECT_EQ(r[params + 1], "上游水位(m)=150");
    EXPECT_EQ(r[params + 17], "表面的绝对粗糙度Δ(m)=0.002");
    EXPECT_EQ(r[params + 18], "");
    for (const char* gone : {"临界坡ik=", "H/a=", "半有压流至有压流界限值k2m="})
        for (const QString& line : r)
            EXPECT_FALSE(line.startsWith(gone)) << line.toStdString();

    const int table = r.indexOf("【掺气水流的水深计算】");
    ASSERT_GT(table, 0);
    // The title's third heading is past its column: it opens a second line.
    EXPECT_EQ(r.mid(table + 1, 2), (QStringList{"断面编号 距起始断面距离(m)",
                                               QString(24, ' ') + "未掺气水流的水深h(m)掺气后的水深ha(m)"}));
    // Section 0 at the gate-hole height a = 6: ha = h + 0.002 * 10^(0.0081 v^2/(gR) + 1.77).
    const double v = s.TunnelDischarge / 36, ha = 6 + 0.002 * std::pow(10, 0.0081 * v * v / (9.81 * 2) + 1.77);
    EXPECT_NEAR(ha, 6.129, 5e-4);
    ColumnLine first;
    first.put(" 0 ").at(20, "0.000").at(40, "6.000").at(65, numfmt::fixed(ha, 3, true));
    EXPECT_EQ(r[table + 3], first.lines().first());
    const int note = r.indexOf("注：起始断面从闸后收缩断面位置开始，lc≈8.400(m)");
    ASSERT_GT(note, table + 3);

    const int slope = r.indexOf("【压坡线】");
    ASSERT_EQ(slope, note + 2);
    ASSERT_EQ(r.size(), slope + 3);
    const QStringList row = r[slope + 2].split(' ', Qt::SkipEmptyParts);
    ASSERT_EQ(row.size(), 6);
    EXPECT_NEAR(row[4].toDouble(), 147.413, 2e-3);
    EXPECT_NEAR(row[5].toDouble(), 142.465, 2e-3);
}

// Without surface roughness the aerated depth is the depth itself.
TEST(ShortInlet, SmoothSurfaceAddsNoAir)
{
    TunnelGrids g = shortGrids();
    g.paramValues[16] = "0";
    const TunnelRunResult out = run(g, nullptr);
    ASSERT_EQ(out.kind, TunnelRunResult::Kind::Done);
    TunnelInput in = checkedInput(g);
    in.inlet.b = 6;
    in.inlet.n = 0.014f;
    float h0 = 0;
    ASSERT_TRUE(CalcShortInletNormalDepth(in, out.after.TunnelDischarge, h0));
    const AeratedTable t = CalcAeratedDepths(in, out.after.TunnelDischarge, 6, 0.05f, h0);
    ASSERT_FALSE(t.rows.empty());
    for (const AeratedRow& row : t.rows)
        EXPECT_EQ(row.aerated, row.depth) << row.section;
}

// The normal depth carries Q by Manning's formula.
TEST(ShortInlet, NormalDepth)
{
    TunnelInput in;
    in.i = 0.001f;
    in.inlet.b = 6;
    in.inlet.n = 0.014f;
    float h0 = 0;
    ASSERT_TRUE(CalcShortInletNormalDepth(in, 354.692, h0));
    const double A = 6.0 * h0, R = A / (6 + 2.0 * h0);
    EXPECT_NEAR(A * std::pow(R, 2.0 / 3) * std::sqrt(0.001) / 0.014, 354.692, 0.05);
}

// How the march ends: at the tunnel end, at the normal depth, past the
// critical depth, or not at all from a start at or above h0. Every row's
// distance grows away from the start.
TEST(ShortInlet, AeratedTableEnds)
{
    struct Case {
        const char* name;
        double q;
        float slope, start, L;
        AeratedTable::End end;
    };
    const Case cases[] = {
        // Mild slope, supercritical start below hk: the march turns back at hk.
        {"past critical", 354.692, 0.001f, 6, 300, AeratedTable::End::RunsBack},
        {"tunnel end", 354.692, 0.001f, 6, 5, AeratedTable::End::ReachedLength},
        // Steep slope: h0 below hk, reached from below.
        {"normal depth", 100, 0.05f, 0.5f, 3000, AeratedTable::End::ReachedNormal},
        {"start above h0", 100, 0.05f, 6, 300, AeratedTable::End::StartAtNormal},
        // Mild slope, start between hk (3.05) and h0 (about 4.9): the surface
        // falls downstream, so no profile rises to h0 and nothing is listed
        // (the march once printed negative distances here).
        {"between critical and normal", 100, 0.001f, 4, 300, AeratedTable::End::NoProfile},
    };
    for (const Case& c : cases) {
        TunnelInput in;
        in.i = c.slope;
        in.L = c.L;
        in.inlet.delta = 0.002f;
        in.inlet.b = 6;
        in.inlet.n = 0.014f;
        float h0 = 0;
        ASSERT_TRUE(CalcShortInletNormalDepth(in, c.q, h0)) << c.name;
        const AeratedTable t = CalcAeratedDepths(in, c.q, c.start, 0.05f, h0);
        EXPECT_EQ(t.end, c.end) << c.name;
        for (size_t k = 1; k < t.rows.size(); ++k)
            EXPECT_GE(std::fabs(t.rows[k].distance), std::fabs(t.rows[k - 1].distance)) << c.name << k;
        if (c.end == AeratedTable::End::ReachedLength) {
            EXPECT_EQ(t.rows.back().distance, c.L) << c.name;
        }
        if (c.end == AeratedTable::End::ReachedNormal) {
            EXPECT_EQ(t.rows.back().depth, h0) << c.name;
        }
        for (const AeratedRow& row : t.rows)
            EXPECT_GE(row.distance, 0) << c.name;
        if (c.end == AeratedTable::End::StartAtNormal || c.end == AeratedTable::End::NoProfile) {
            EXPECT_TRUE(t.rows.empty()) << c.name;
        }
    }
}

// Inputs the computation cannot take are refused with the row named.
TEST(ShortInlet, Refusals)
{
    struct Case {
        int row;
        const char* value;
        const char* named;
    };
    const Case cases[] = {
        {0, "101", "上游水位(m)"},             // H = 1 below eps e = 1.98
        {RowSegmentCount, "0", "有压短洞分段数"},
        {3, "0", "闸孔开启高度e（m）"},
        {8, "-0.001", "洞身底坡i"},
        {14, "", "无压泄流隧洞底宽b(m)"},
    };
    for (const Case& c : cases) {
        TunnelGrids g = shortGrids();
        g.paramValues[c.row] = c.value;
        QStringList r;
        const TunnelRunResult out = run(g, &r);
        EXPECT_EQ(out.kind, TunnelRunResult::Kind::InputError) << c.row;
        EXPECT_TRUE(out.message.contains(c.named)) << out.message.toStdString();
        EXPECT_TRUE(r.isEmpty());
    }
}

}  // namespace
