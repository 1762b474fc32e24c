// The headrace unsteady-flow computation: time step and its snapping, the
// end ramp, both schemes on the window's example, the input checks, the
// project file and the report.
#include "platform/core/inputcheck.h"
#include "platform/core/mdlcal.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"
#include "unsteady/core/headrace.h"
#include "unsteady/core/headraceparams.h"

#include <gtest/gtest.h>
#include <cmath>

using namespace headrace;

namespace {

// The window's example (trapezoid, 10 reaches) as typed.
Input exampleInput(Scheme scheme = Scheme::Characteristics, int k = 0,
                   QList<QStringList> sections = exampleSections())
{
    InputChecker in;
    Input out;
    readInput(k, example(k), sections, scheme, in, out);
    EXPECT_TRUE(in.ok()) << in.message().toStdString();
    return out;
}

} // namespace

TEST(HeadraceTimeStep, SnapsDownAndCountsSixHours)
{
    struct Case {
        float raw, dt;
        long steps;
    };
    const Case cases[] = {{130, 120, 180}, {75, 60, 360}, {45, 30, 720}, {20, 15, 1440}, {12, 12, 1800},
                          {120, 120, 180}, {14.99f, 14.99f, 1441}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(snapTimeStep(c.raw), c.dt);
        EXPECT_EQ(stepCount(snapTimeStep(c.raw)), c.steps);
    }
}

TEST(HeadraceRamp, EndDischargeRampsToItsTargetAndStays)
{
    struct Case {
        float dq, tc, t, q;
    };
    const Case cases[] = {
        {0, 20, 5, 30},      {0, 20, 300, 30},     // no change holds Q0
        {120, 20, 10, 90},   {120, 20, 20, 150},  {120, 20, 200, 150},  // rise
        {-20, 20, 10, 20},   {-20, 20, 20, 10},   {-20, 20, 360, 10},  // load rejection
        {120, 0, 1, 150},    {-20, 0, 0.25f, 10},  // Tc = 0: at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dq << " " << c.tc << " " << c.t);
        EXPECT_FLOAT_EQ(endDischarge(30, c.dq, c.tc, c.t), c.q);
    }
}

TEST(HeadraceCompute, ExampleByCharacteristics)
{
    resetCal();
    const Input in = exampleInput();
    const Result r = computeHeadrace(in);
    ASSERT_TRUE(r.ok());
    EXPECT_FLOAT_EQ(r.step.hMax, 5.5f);
    EXPECT_FLOAT_EQ(r.step.dxMin, 505.6f);
    EXPECT_NEAR(r.step.raw, 87.49, 0.01);
    EXPECT_EQ(r.step.dt, 60.0f);
    EXPECT_EQ(r.step.steps, 360);
    const QList<QStringList> series = seriesRows(r);
    ASSERT_EQ(series.size(), 361);
    EXPECT_EQ(series.first(), QStringList({"0", "30.000", "15.500"}));
    EXPECT_EQ(series.last()[0], QStringLiteral("360"));
    EXPECT_EQ(r.profileStep, 30);
    EXPECT_TRUE(r.profileExact);
    const QList<QStringList> profile = profileRows(r);
    ASSERT_EQ(profile.size(), 11);
    EXPECT_EQ(profile[0][0], QStringLiteral("1"));
    EXPECT_EQ(profile[0][2], QStringLiteral("15.518"));  // the start level is held
    // After the ramp the end discharge is held at Q0 + dQ.
    EXPECT_EQ(profile[10][1], QStringLiteral("150.000"));
}

TEST(HeadraceInput, RefusesWhatTheMarchCannotTake)
{
    struct Case {
        const char* what;
        int k;
        const char* key;
        const char* text;
        int srow, scol;  // a section cell instead (srow >= 0)
        const char* named;
    };
    const Case cases[] = {
        {"N a fraction", 0, "N", "10.5", -1, 0, "渠道分段数"},
        {"Q0 zero", 0, "Q0", "0", -1, 0, "初始恒定流流量Q(m3/s)"},
        {"diameter zero", 1, "d", "0", -1, 0, "圆形断面直径d(m)"},
        {"circle over its crown", 1, "d", "5", -1, 0, "初始水深"},
        {"Tc negative", 0, "Tc", "-1", -1, 0, "流量线性变化时间t（min）"},
        {"t1 beyond six hours", 0, "t1", "360.5", -1, 0, "计算瞬时水面线时间t1（min）"},
        {"spacing zero", 0, nullptr, "0", 1, 2, "第3断面的“断面间距so(m)”"},
        {"level empty", 0, nullptr, "", 3, 10, "第11断面的“初始水位zo(m)”"},
        {"zo equal to zd", 0, nullptr, "10.000", 3, 10, "第11断面"},
        {"too many steps", 0, nullptr, "0.5", 1, 4, "32765"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParamValues v = example(c.k);
        QList<QStringList> secs = exampleSections();
        if (c.key)
            v.set(c.key, QString::fromUtf8(c.text));
        else
            secs[c.srow][c.scol] = QString::fromUtf8(c.text);
        InputChecker in;
        Input out;
        readInput(c.k, v, secs, Scheme::Characteristics, in, out);
        EXPECT_FALSE(in.ok());
        EXPECT_TRUE(in.message().contains(QString::fromUtf8(c.named))) << in.message().toStdString();
    }
    // The last section's spacing may stay empty or be given; Tc may be 0.
    ParamValues v = example(0);
    v.set("Tc", QStringLiteral("0"));
    QList<QStringList> secs = exampleSections();
    secs[1][10] = QStringLiteral("500");
    InputChecker in;
    Input out;
    readInput(0, v, secs, Scheme::Diffusive, in, out);
    EXPECT_TRUE(in.ok()) << in.message().toStdString();
    EXPECT_EQ(timeStep(out).dxMin, 500.0f);
}

// Discharges and levels carry three decimals and the digit grouping; times
// their shortest text.
TEST(HeadraceTables, NumberForms)
{
    Result r;
    r.time = {0, 0.25f, 1.5f, 360};
    r.qStart = {1234.5674f, -2.5f, 0.0004f, 30};
    r.zEnd = {15.5f, 15.5f, 15.5f, 15.5f};
    const QList<QStringList> rows = seriesRows(r);
    EXPECT_EQ(rows[0], QStringList({"0", "1,234.567", "15.500"}));
    EXPECT_EQ(rows[1], QStringList({"0.25", "-2.500", "15.500"}));
    EXPECT_EQ(rows[2], QStringList({"1.5", "0.000", "15.500"}));
    EXPECT_EQ(rows[3][0], QStringLiteral("360"));
}

// The profile step is the one nearest t1; a step that meets t1 exactly
// keeps t1's own text in the caption.
TEST(HeadraceProfile, StepNearestT1)
{
    struct Case {
        float t1, dt;
        int step;
        bool exact;
    };
    const Case cases[] = {{30, 60, 30, true}, {5, 120, 3, false}, {0.1f, 120, 1, false},
                          {360, 120, 180, true}, {7.25f, 15, 29, true}, {0.3f, 12, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t1);
        const int j = profileStep(c.t1, c.dt, stepCount(c.dt));
        EXPECT_EQ(j, c.step);
        EXPECT_EQ(stepTime(c.dt, j) == c.t1, c.exact);
    }
}

namespace {

// Each reach of `in` cut into `parts` equal reaches, bed and initial levels
// interpolated linearly.
Input refined(const Input& in, int parts)
{
    Input f = in;
    f.dx.clear();
    f.zd.clear();
    f.zo.clear();
    for (size_t k = 0; k + 1 < in.zo.size(); ++k)
        for (int s = 0; s < parts; ++s) {
            const float a = float(s) / float(parts);
            f.dx.push_back(in.dx[k] / float(parts));
            f.zd.push_back(in.zd[k] + a * (in.zd[k + 1] - in.zd[k]));
            f.zo.push_back(in.zo[k] + a * (in.zo[k + 1] - in.zo[k]));
        }
    f.dx.push_back(0);
    f.zd.push_back(in.zd.back());
    f.zo.push_back(in.zo.back());
    return f;
}

// The share by which the water stored in the (trapezoidal) channel at t1
// misses what flowed in at the start less what was drawn at the end since
// time 0: volumes from the section areas, flows by the trapezoidal rule
// over the steps.
double storageMiss(const Input& in, const Result& r)
{
    const double b = in.dims.b, m = in.dims.m;
    auto volume = [&](const std::vector<float>& z) {
        double v = 0;
        for (size_t k = 0; k + 1 < z.size(); ++k) {
            const double h0 = z[k] - in.zd[k], h1 = z[k + 1] - in.zd[k + 1];
            v += 0.5 * (h0 * (b + m * h0) + h1 * (b + m * h1)) * in.dx[k];
        }
        return v;
    };
    double balance = 0;
    for (int j = 1; j <= r.profileStep; ++j) {
        const double qIn = 0.5 * (r.qStart[size_t(j - 1)] + r.qStart[size_t(j)]);
        const double qOut = 0.5 * (endDischarge(in.q0, in.dq, in.tc, stepTime(r.step.dt, j - 1))
                                   + endDischarge(in.q0, in.dq, in.tc, stepTime(r.step.dt, j)));
        balance += (qIn - qOut) * r.step.dt;
    }
    return std::fabs(volume(r.profileZ) - volume(in.zo) - balance) / std::fabs(balance);
}

} // namespace

// An independent check on both marches: the storage of the channel follows
// the flow balance, the better the finer the reaches (neither scheme is
// written in conservation form, so a coarse channel misses by some percent).
TEST(HeadraceCompute, StorageFollowsTheFlowBalance)
{
    for (const Scheme scheme : {Scheme::Characteristics, Scheme::Diffusive}) {
        SCOPED_TRACE(int(scheme));
        resetCal();
        const Input coarse = exampleInput(scheme);
        const Input fine = refined(coarse, 4);
        const Result rc = computeHeadrace(coarse);
        const Result rf = computeHeadrace(fine);
        ASSERT_TRUE(rc.ok() && rf.ok());
        EXPECT_EQ(rf.step.dt, 15.0f);
        const double missCoarse = storageMiss(coarse, rc), missFine = storageMiss(fine, rf);
        EXPECT_LT(missCoarse, 0.10);
        EXPECT_LT(missFine, 0.03);
        EXPECT_LT(missFine, 0.5 * missCoarse);
    }
}
