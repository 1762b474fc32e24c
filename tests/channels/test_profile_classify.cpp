// Profile type from slopes and depths, the varied-flow integrals and the
// closing line of a profile.
#include "channels/core/profile.h"
#include "common/testui.h"
#include "platform/core/mdlcal.h"
#include "test_profile_reference.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const QString kControl = QStringLiteral("请重新选择控制端！");
const QString kControlOrDepth = QStringLiteral("请重新选择控制端或重新输入起始水深！");
const QString kContracted = QStringLiteral("控制端为“上游端收缩断面处”时，起始水深h应小于临界水深hk："
                                           "闸、坝下游收缩断面处的水流为急流。请重新输入起始水深或重新选择控制端！");

struct ClassCase {
    const char* name;
    float i, ik, h0, hk, h;
    int controlEnd;
    const char* typeLine; // nullptr when refused
    const QString* refusal;
    float start, step;
    bool hasLimit;
    float limit;
};

// Mild: i 0.001 < ik 0.005, h0 1.5 > hk 0.9. Steep: i 0.01 > ik, h0 0.6.
// Critical: i = ik exactly.
const ClassCase kCases[] = {
    {"mild upstream", 0.001f, 0.005f, 1.5f, 0.9f, 2.0f, 1, nullptr, &kControl, 0, 0, false, 0},
    {"mild above h0", 0.001f, 0.005f, 1.5f, 0.9f, 2.0f, 2, "水面曲线为aⅠ型壅水曲线", nullptr, 2.0f, -0.02f, true, -1.5f},
    {"mild at h0", 0.001f, 0.005f, 1.5f, 0.9f, 1.5f, 2, "水面曲线为aⅠ型壅水曲线", nullptr, 1.5f, -0.02f, true, -1.5f},
    {"mild between", 0.001f, 0.005f, 1.5f, 0.9f, 1.2f, 2, "水面曲线为bⅠ型降水曲线", nullptr, 1.2f, 0.02f, true, 1.5f},
    {"mild at hk", 0.001f, 0.005f, 1.5f, 0.9f, 0.9f, 2,
     "水面曲线为bⅠ型降水曲线，因为下游水深hs≤hk，取计算水深hp=hk", nullptr, 0.9f, 0.02f, true, 1.5f},
    {"mild below hk", 0.001f, 0.005f, 1.5f, 0.9f, 0.5f, 2,
     "水面曲线为bⅠ型降水曲线，因为下游水深hs≤hk，取计算水深hp=hk", nullptr, 0.9f, 0.02f, true, 1.5f},
    {"mild contracted", 0.001f, 0.005f, 1.5f, 0.9f, 0.5f, 3, "水面曲线为cⅠ型壅水曲线", nullptr, 0.5f, 0.02f, true, 0.9f},
    {"steep upstream at hk", 0.01f, 0.005f, 0.6f, 0.9f, 0.9f, 1, "水面曲线为bⅡ型降水曲线", nullptr, 0.9f, -0.02f, true, -0.6f},
    {"steep upstream above hk", 0.01f, 0.005f, 0.6f, 0.9f, 1.0f, 1, nullptr, &kControlOrDepth, 0, 0, false, 0},
    {"steep downstream", 0.01f, 0.005f, 0.6f, 0.9f, 1.2f, 2, "水面曲线为aⅡ型壅水曲线", nullptr, 1.2f, -0.02f, true, -0.9f},
    {"steep contracted", 0.01f, 0.005f, 0.6f, 0.9f, 0.3f, 3, "水面曲线为cⅡ型壅水曲线", nullptr, 0.3f, 0.02f, true, 0.6f},
    {"critical upstream", 0.005f, 0.005f, 0.9f, 0.9f, 0.3f, 1, "水面曲线为cⅢ型壅水曲线", nullptr, 0.3f, 0.02f, true, 0.9f},
    {"critical downstream at hk", 0.005f, 0.005f, 0.9f, 0.9f, 0.9f, 2, "水面曲线为aⅢ型壅水曲线", nullptr, 0.9f, -0.02f, true, -0.9f},
    {"critical downstream below hk", 0.005f, 0.005f, 0.9f, 0.9f, 0.8f, 2, nullptr, &kControlOrDepth, 0, 0, false, 0},
    {"critical contracted", 0.005f, 0.005f, 0.9f, 0.9f, 0.3f, 3, nullptr, &kControl, 0, 0, false, 0},
    {"horizontal upstream", 0.0f, 0.005f, 0, 0.9f, 0.5f, 1, nullptr, &kControl, 0, 0, false, 0},
    {"horizontal downstream below hk", 0.0f, 0.005f, 0, 0.9f, 0.5f, 2, "水面曲线为bo型降水曲线，计算水深同hk", nullptr, 0.9f, 0.02f, false, 0},
    {"horizontal downstream above hk", 0.0f, 0.005f, 0, 0.9f, 1.2f, 2, "水面曲线为bo型降水曲线，计算水深同hk", nullptr, 1.2f, 0.02f, false, 0},
    {"horizontal contracted", 0.0f, 0.005f, 0, 0.9f, 0.3f, 3, "水面曲线为co型壅水曲线", nullptr, 0.3f, 0.02f, true, 0.9f},
    {"adverse upstream", -0.001f, 0.005f, 0, 0.9f, 0.5f, 1, nullptr, &kControl, 0, 0, false, 0},
    {"adverse downstream below hk", -0.001f, 0.005f, 0, 0.9f, 0.5f, 2, "水面曲线为b'型降水曲线", nullptr, 0.9f, 0.02f, false, 0},
    {"adverse downstream above hk", -0.001f, 0.005f, 0, 0.9f, 1.3f, 2, "水面曲线为b'型降水曲线", nullptr, 1.3f, 0.02f, false, 0},
    {"adverse contracted", -0.001f, 0.005f, 0, 0.9f, 0.3f, 3, "水面曲线为c'型壅水曲线", nullptr, 0.3f, 0.02f, true, 0.9f},
    // Below a gate the contracted section carries supercritical flow: no
    // start at or above hk (a critical bed has no contracted control end).
    {"mild contracted at hk", 0.001f, 0.005f, 1.5f, 0.9f, 0.9f, 3, nullptr, &kContracted, 0, 0, false, 0},
    {"mild contracted above h0", 0.001f, 0.005f, 1.5f, 0.9f, 2.0f, 3, nullptr, &kContracted, 0, 0, false, 0},
    {"steep contracted at hk", 0.01f, 0.005f, 0.6f, 0.9f, 0.9f, 3, nullptr, &kContracted, 0, 0, false, 0},
    {"horizontal contracted above hk", 0.0f, 0.005f, 0, 0.9f, 1.0f, 3, nullptr, &kContracted, 0, 0, false, 0},
    {"adverse contracted at hk", -0.001f, 0.005f, 0, 0.9f, 0.9f, 3, nullptr, &kContracted, 0, 0, false, 0},
    {"critical contracted above hk", 0.005f, 0.005f, 0.9f, 0.9f, 1.0f, 3, nullptr, &kControl, 0, 0, false, 0},
    {"control end out of range", 0.001f, 0.005f, 1.5f, 0.9f, 1.2f, 0, nullptr, &kControl, 0, 0, false, 0},
};

} // namespace

TEST(ProfileClassification, EveryRowOfTheTypeTable)
{
    for (const ClassCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const ProfileClass got = ClassifyProfile(c.i, c.ik, c.h0, c.hk, c.h, c.controlEnd);
        if (c.refusal) {
            EXPECT_TRUE(got.refused);
            EXPECT_EQ(profileRefusalText(got.refusal), *c.refusal);
            continue;
        }
        EXPECT_FALSE(got.refused);
        EXPECT_EQ(profileTypeText(got.type), QString::fromUtf8(c.typeLine));
        EXPECT_EQ(got.startDepth, c.start);
        EXPECT_EQ(got.step, c.step);
        EXPECT_EQ(got.hasLimit, c.hasLimit);
        if (c.hasLimit) {
            EXPECT_EQ(got.limit, c.limit);
        }
    }
}

TEST(ProfileClassification, RefusalReachesTheCallerAsTextWithoutReportLines)
{
    for (bool exponent : {false, true}) {
        SCOPED_TRACE(exponent ? "exponent" : "step");
        TestUi testUi;
        TrapezoidChannel ch; // i = 0.0005: mild
        ch.apply(1.2f, 500, 1); // upstream end: no profile on a mild slope
        const WordedProfile r = exponent ? exponentProfile() : stepProfile();
        EXPECT_EQ(r.status, ProfileStatus::Refused);
        EXPECT_EQ(r.message, kControl);
        EXPECT_TRUE(r.lines.isEmpty());
        EXPECT_TRUE(r.rows.empty());
        EXPECT_EQ(r.levelAtL, 0.0f);
        EXPECT_TRUE(testUi.messages.empty());
    }
}

TEST(VariedFlowIntegrals, ClosedForms)
{
    SimpsonResult r = simpsonPlus(0, 1, 2);
    ASSERT_TRUE(r.ok);
    EXPECT_FLOAT_EQ(r.value, static_cast<float>(std::atan(1.0)));
    EXPECT_EQ(r.loops, 10000);
    r = simpsonMinus(0, 0.5f, 2);
    ASSERT_TRUE(r.ok);
    EXPECT_FLOAT_EQ(r.value, static_cast<float>(std::log(3.0) / 2));
    // Above 1 the integrand is finite between two limits on the same side:
    // ∫ dt/(1 - t²) from 1.5 to 2 = ½·ln|(1+t)/(1-t)| there = ½·ln(3/5).
    r = simpsonMinus(1.5f, 2, 2);
    ASSERT_TRUE(r.ok);
    EXPECT_NEAR(r.value, 0.5 * std::log(3.0 / 5.0), 1e-5);
    // Reversed limits change the sign.
    r = simpsonMinus(2, 1.5f, 2);
    ASSERT_TRUE(r.ok);
    EXPECT_NEAR(r.value, -0.5 * std::log(3.0 / 5.0), 1e-5);
}

TEST(VariedFlowIntegrals, IntervalReachingOneIsRefusedWithoutAMessage)
{
    TestUi testUi;
    const float limits[][2] = {{0, 1}, {0.5f, 1.5f}, {1, 2}, {1.2f, 0.8f}};
    for (const auto& l : limits) {
        SCOPED_TRACE(l[0]);
        const SimpsonResult r = simpsonMinus(l[0], l[1], 3);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.loops, 0);  // refused before summing
    }
    EXPECT_TRUE(testUi.messages.empty());
}

TEST(ProfileClosingLine, LengthAndLevelForms)
{
    EXPECT_EQ(ProfileClosingLine(500, 1.2345f), QStringLiteral("经插值计算，流程为 500 m时的水面线高度为1.235"));
    EXPECT_EQ(ProfileClosingLine(1234.5f, 0.8f, false),
              QStringLiteral("经计算，流程为 1234.5 m时的水面线高度为0.800"));
}
