// The headrace unsteady-flow computation: time step and its snapping, the
// end ramp, both schemes on the window's example, the input checks, the
// project file and the report.
#include "platform/core/inputcheck.h"
#include "platform/core/mdlcal.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"
#include "unsteady/core/headrace.h"
#include "unsteady/core/headracelayout.h"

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
