#include "channels/section.h"
#include "channels/channelfixture.h"

#include <gtest/gtest.h>

#include <cmath>

using chantest::Section;
using chantest::apply;
using chantest::arc;
using chantest::berms;
using chantest::circ;
using chantest::parab;
using chantest::rect;
using chantest::trap;
using chantest::twoStage;
using chantest::ushape;

namespace {

constexpr float kPi = 3.1415927f;

struct ElementCase {
    const char* what;
    Section s;
    float h;
    float A, B, chi;
};

TEST(SectionElements, AreaTopWidthAndPerimeterOfEveryShape)
{
    // Right berm (h2 = 1) is the low side here: b = 4, hL = 1, bL = 5,
    // mL = 0.5, mL' = 1.5; hH = 2, bH = 3, mH = 1, mH' = 2.
    const Section c7 = berms(4, 3, 5, 2, 1, 1, 0.5f, 2, 1.5f);
    const ElementCase cases[] = {
        {"rectangle b=2 h=1", rect(2), 1.0f, 2.0f, 2.0f, 4.0f},
        {"trapezoid b=3 m=1.5 h=2", trap(3, 1.5f), 2.0f, 12.0f, 9.0f, 10.2111026f},
        {"circle below centre", circ(2), 0.5f, 0.6141848f, 1.7320508f, 2.0943951f},
        {"circle above centre", circ(2), 1.5f, 2.5274079f, 1.7320508f, 4.1887903f},
        {"circle half full", circ(2), 1.0f, kPi / 2, 2.0f, kPi},
        {"circle full", circ(2), 2.0f, kPi, 0.0f, 2 * kPi},
        {"U at its centre", ushape(1), 1.0f, kPi / 2, 2.0f, kPi},
        {"U below its centre", ushape(2), 1.0f, 2.4567393f, 3.4641016f, 4.1887903f},
        {"U above its centre: walls stay 2r apart", ushape(1), 3.0f, kPi / 2 + 4, 2.0f, kPi + 4},
        {"parabola h=1", parab(), 1.0f, 4.0f / 3.0f, 2.0f, 2.957886f},
        {"parabola dry", parab(), 0.0f, 0.0f, 0.0f, 0.0f},
        {"two-stage within the trench", twoStage(2, 1, 1, 3, 2), 1.0f, 3.0f, 4.0f, 4.8284271f},
        {"two-stage over the berms", twoStage(2, 1, 1, 3, 2), 2.0f, 15.0f, 14.0f, 15.300563f},
        {"arc bottom at the chord", arc(2, 0.5f, 1), 0.5f, 0.6988988f, 2.0f, 2.3182380f},
        {"arc bottom above the chord", arc(2, 0.5f, 1), 1.5f, 3.6988988f, 4.0f, 5.1466652f},
        {"berms: main channel only", c7, 1.0f, 4.75f, 5.5f, 6.5322476f},
        {"berms: over the low berm", c7, 1.5f, 10.1875f, 11.25f, 12.4336354f},
        {"berms: over both", c7, 3.0f, 34.25f, 19.5f, 21.7880805f},
    };
    for (const auto& c : cases) {
        resetCal();
        apply(c.s);
        bool ok = false;
        EXPECT_EQ(CalcSectionElements(c.h, &ok), 0.0f);
        ASSERT_TRUE(ok) << c.what;
        EXPECT_FLOAT_EQ(cal().FlowArea, c.A) << c.what;
        EXPECT_FLOAT_EQ(cal().TopWidth, c.B) << c.what;
        EXPECT_FLOAT_EQ(cal().WettedPerimeter, c.chi) << c.what;
    }
}

TEST(SectionElements, ElementsAgreeWithTheReferenceGeometryAtManyDepths)
{
    const Section sections[] = {
        trap(3, 1.5f), rect(0.5f), circ(1.6f), ushape(0.8f), parab(), twoStage(2, 1.2f, 1, 3, 2),
        arc(3, 0.4f, 1.25f), berms(4, 3, 5, 2, 1, 1, 0.5f, 2, 1.5f), berms(2, 6, 1, 0.5f, 1.5f, 2, 1, 3, 0),
    };
    for (const Section& s : sections) {
        for (int k = 1; k <= 40; ++k) {
            const float h = 0.07f * k;
            if (s.shape == 2 && h > s.D)
                break;
            resetCal();
            apply(s);
            bool ok = false;
            CalcSectionElements(h, &ok);
            ASSERT_TRUE(ok) << s.name << " h=" << h;
            const auto g = chantest::geometry(s, h);
            EXPECT_NEAR(cal().FlowArea, g.whole.A, 2e-6 * (1 + g.whole.A)) << s.name << " h=" << h;
            EXPECT_NEAR(cal().TopWidth, g.whole.B, 2e-6 * (1 + g.whole.B)) << s.name << " h=" << h;
            EXPECT_NEAR(cal().WettedPerimeter, g.whole.P, 2e-6 * (1 + g.whole.P)) << s.name << " h=" << h;
        }
    }
}

TEST(SectionElements, CircleHalfAngleAndCrown)
{
    resetCal();
    apply(circ(2));
    cal().HalfAngle = 9.0f;
    CalcSectionElements(0.5f);
    EXPECT_FLOAT_EQ(cal().HalfAngle, 1.0471976f);
    EXPECT_FLOAT_EQ(cal().Radius, 1.0f);
    CalcSectionElements(1.5f);
    EXPECT_FLOAT_EQ(cal().HalfAngle, 1.0471976f);
    cal().HalfAngle = 9.0f;
    CalcSectionElements(1.0f);  // exactly half full: no segment angle formed
    EXPECT_EQ(cal().HalfAngle, 9.0f);

    // Above the crown nothing can be formed after the radius: the elements
    // of the last good depth stay, and the failure is reported.
    CalcSectionElements(1.5f);
    const float A = cal().FlowArea, B = cal().TopWidth, chi = cal().WettedPerimeter;
    cal().Radius = 0.0f;
    bool ok = true;
    CalcSectionElements(2.1f, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(cal().Radius, 1.0f);
    EXPECT_EQ(cal().FlowArea, A);
    EXPECT_EQ(cal().TopWidth, B);
    EXPECT_EQ(cal().WettedPerimeter, chi);
}

TEST(SectionElements, ArcBottomAnglesAndFailures)
{
    resetCal();
    apply(arc(2, 0.5f, 1));
    CalcSectionElements(1.5f);
    EXPECT_FLOAT_EQ(cal().ArcHalfAngle, 0.9272953f);
    EXPECT_FLOAT_EQ(cal().Radius, 1.25f);
    // Within the arc the wetted half angle is arccos((R - h)/R), and the
    // diameter cell holds (R - h)/R.
    CalcSectionElements(0.25f);
    EXPECT_FLOAT_EQ(cal().WettedArcHalfAngle, static_cast<float>(std::acos(0.8)));
    EXPECT_FLOAT_EQ(cal().Diameter, 0.8f);

    struct Bad {
        const char* what;
        Section s;
        float h;
    };
    const Bad bad[] = {
        {"no rise", arc(2, 0, 1), 0.3f},
        {"dry bottom", arc(2, 0.5f, 1), 0.0f},
        {"parabola below its vertex", parab(), -0.1f},
    };
    for (const auto& c : bad) {
        resetCal();
        apply(c.s);
        cal().FlowArea = 7.0f;
        bool ok = true;
        CalcSectionElements(c.h, &ok);
        EXPECT_FALSE(ok) << c.what;
        EXPECT_EQ(cal().FlowArea, 7.0f) << c.what;
    }
}

TEST(SectionElements, UnknownShapeComputesNothing)
{
    for (int16_t code : {int16_t(0), int16_t(8), int16_t(-1)}) {
        resetCal();
        cal().CalcSubType = code;
        cal().BottomWidth = 2;
        cal().FlowArea = 1.5f;
        cal().TopWidth = 2.5f;
        cal().WettedPerimeter = 3.5f;
        bool ok = true;
        CalcSectionElements(1.0f, &ok);
        EXPECT_FALSE(ok);
        EXPECT_EQ(cal().FlowArea, 1.5f);
        EXPECT_EQ(cal().TopWidth, 2.5f);
        EXPECT_EQ(cal().WettedPerimeter, 3.5f);
    }
}

// Where a shape changes formula, the area is continuous; the top width
// jumps by the width of the berms that the water reaches there.
TEST(SectionElements, BranchPointsOfEveryShape)
{
    struct Branch {
        Section s;
        float at;
        float widthJump;
    };
    const Branch branches[] = {
        {circ(2), 1.0f, 0.0f},
        {ushape(1.5f), 1.5f, 0.0f},
        {arc(2, 0.5f, 1), 0.5f, 0.0f},
        {twoStage(2, 1, 1, 3, 2), 1.0f, 6.0f},                       // 2 b
        {berms(4, 3, 5, 2, 1, 1, 0.5f, 2, 1.5f), 1.0f, 5.0f},        // low (right) berm
        {berms(4, 3, 5, 1.5f, 1.5f, 1, 0.5f, 2, 1.5f), 1.5f, 8.0f},  // both at once
    };
    for (const auto& c : branches) {
        resetCal();
        apply(c.s);
        CalcSectionElements(c.at);
        const float A0 = cal().FlowArea, B0 = cal().TopWidth;
        CalcSectionElements(c.at + 1e-4f);
        EXPECT_NEAR(cal().FlowArea, A0, 2e-3) << c.s.name;
        EXPECT_NEAR(cal().TopWidth - B0, c.widthJump, 2e-3) << c.s.name;
    }
}

TEST(SectionElements, TwoStageParts)
{
    resetCal();
    apply(twoStage(2, 1, 1, 3, 2));
    cal().SubSection[3] = 42;
    CalcSectionElements(1.0f);
    EXPECT_EQ(cal().SubSection[2], 0.0);
    EXPECT_EQ(cal().SubSection[12], 0.0);
    EXPECT_EQ(cal().SubSection[8], 1.0);
    EXPECT_FLOAT_EQ(float(cal().SubSection[1]), 3.0f);
    EXPECT_FLOAT_EQ(float(cal().SubSection[11]), 4.0f);

    // Over the berms: main part, then one berm part counted twice.
    CalcSectionElements(2.0f);
    EXPECT_FLOAT_EQ(float(cal().SubSection[1]), 7.0f);
    EXPECT_FLOAT_EQ(float(cal().SubSection[2]), 4.0f);
    EXPECT_FLOAT_EQ(float(cal().SubSection[7]), 4.8284271f);
    EXPECT_FLOAT_EQ(float(cal().SubSection[8]), 5.2360680f);
    EXPECT_FLOAT_EQ(float(cal().SubSection[11]), 4.0f);
    EXPECT_FLOAT_EQ(float(cal().SubSection[12]), 5.0f);
    EXPECT_EQ(cal().SubSection[3], 42.0);  // not a slot of this shape
}

TEST(SectionElements, BermsPartsGoToTheLowAndHighSlots)
{
    // The same channel drawn twice, once with the low berm on the right and
    // once mirrored: the totals agree at every depth and slots 2/8/12 always
    // hold the part over the lower berm.
    const Section right = berms(4, 3, 5, 2, 1, 1, 0.5f, 2, 1.5f, 0.02f, 0.035f);
    const Section left = berms(4, 5, 3, 1, 2, 0.5f, 1, 1.5f, 2, 0.02f, 0.035f);
    for (float h : {0.6f, 1.0f, 1.4f, 2.0f, 2.7f}) {
        resetCal();
        apply(right);
        CalcSectionElements(h);
        const mdlCAL a = cal();
        resetCal();
        apply(left);
        CalcSectionElements(h);
        EXPECT_FLOAT_EQ(cal().FlowArea, a.FlowArea) << h;
        EXPECT_FLOAT_EQ(cal().TopWidth, a.TopWidth) << h;
        EXPECT_FLOAT_EQ(cal().WettedPerimeter, a.WettedPerimeter) << h;
        for (size_t k : {1, 2, 3, 7, 8, 9, 11, 12, 13})
            EXPECT_FLOAT_EQ(float(cal().SubSection[k]), float(a.SubSection[k])) << h << " slot " << k;
    }
    // Over the low berm only: its width and the dry high part.
    resetCal();
    apply(right);
    CalcSectionElements(1.5f);
    EXPECT_FLOAT_EQ(float(cal().SubSection[12]), 5.75f);
    EXPECT_EQ(cal().SubSection[3], 0.0);
    EXPECT_EQ(cal().SubSection[9], 1.0);
    EXPECT_EQ(cal().SubSection[13], 0.0);
    // The dimensions the routine read are handed on.
    EXPECT_EQ(cal().BottomWidth, 4.0f);
    EXPECT_FLOAT_EQ(float(cal().SubSection[14]), 0.02f);
    EXPECT_EQ(cal().FloodplainN, 0.035f);

    // Equal berm heights: the right berm is the low one.
    resetCal();
    apply(berms(4, 3, 5, 1.5f, 1.5f, 1, 0.5f, 2, 1.5f));
    CalcSectionElements(2.5f);
    EXPECT_FLOAT_EQ(float(cal().SubSection[12]), 5 + 1.5f);
    EXPECT_FLOAT_EQ(float(cal().SubSection[13]), 3 + 2.0f);
}

TEST(SectionElements, SimpleShapesLeaveThePartSlotsAlone)
{
    for (const Section& s : {trap(2, 1), circ(1), ushape(1), parab(), arc(2, 0.5f, 1)}) {
        resetCal();
        apply(s);
        cal().SubSection.fill(5.0);
        CalcSectionElements(0.4f);
        for (double v : cal().SubSection)
            EXPECT_EQ(v, 5.0) << s.name;
    }
}

} // namespace
