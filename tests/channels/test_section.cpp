#include "channels/core/section.h"
#include "channels/channelfixture.h"

#include <gtest/gtest.h>

#include <cmath>

using chantest::Section;
using chantest::dims;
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
        const SectionElements e = sectionElements(dims(c.s), c.h);
        ASSERT_TRUE(e.ok) << c.what;
        EXPECT_FLOAT_EQ(e.A, c.A) << c.what;
        EXPECT_FLOAT_EQ(e.B, c.B) << c.what;
        EXPECT_FLOAT_EQ(e.chi, c.chi) << c.what;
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
            const SectionElements e = sectionElements(dims(s), h);
            ASSERT_TRUE(e.ok) << s.name << " h=" << h;
            const auto g = chantest::geometry(s, h);
            EXPECT_NEAR(e.A, g.whole.A, 2e-6 * (1 + g.whole.A)) << s.name << " h=" << h;
            EXPECT_NEAR(e.B, g.whole.B, 2e-6 * (1 + g.whole.B)) << s.name << " h=" << h;
            EXPECT_NEAR(e.chi, g.whole.P, 2e-6 * (1 + g.whole.P)) << s.name << " h=" << h;
        }
    }
}

TEST(SectionElements, CircleHalfAngleAndCrown)
{
    const SectionDims d = dims(circ(2));
    SectionElements e;
    e.halfAngle = 9.0f;
    evaluateSection(d, 0.5f, e);
    EXPECT_FLOAT_EQ(e.halfAngle, 1.0471976f);
    EXPECT_FLOAT_EQ(e.radius, 1.0f);
    evaluateSection(d, 1.5f, e);
    EXPECT_FLOAT_EQ(e.halfAngle, 1.0471976f);
    e.halfAngle = 9.0f;
    evaluateSection(d, 1.0f, e);  // exactly half full: no segment angle formed
    EXPECT_EQ(e.halfAngle, 9.0f);

    // Above the crown nothing can be formed after the radius: the elements
    // of the last good depth stay, and the failure is reported.
    evaluateSection(d, 1.5f, e);
    const float A = e.A, B = e.B, chi = e.chi;
    e.radius = 0.0f;
    EXPECT_FALSE(evaluateSection(d, 2.1f, e));
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.radius, 1.0f);
    EXPECT_EQ(e.A, A);
    EXPECT_EQ(e.B, B);
    EXPECT_EQ(e.chi, chi);
    // On its own the failed depth gives only what it formed.
    const SectionElements alone = sectionElements(d, 2.1f);
    EXPECT_FALSE(alone.ok);
    EXPECT_EQ(alone.A, 0.0f);
}

TEST(SectionElements, ArcBottomAnglesAndFailures)
{
    const SectionDims d = dims(arc(2, 0.5f, 1));
    SectionElements e = sectionElements(d, 1.5f);
    EXPECT_FLOAT_EQ(e.arcHalfAngle, 0.9272953f);
    EXPECT_FLOAT_EQ(e.radius, 1.25f);
    // Within the arc the wetted half angle is arccos((R - h)/R).
    e = sectionElements(d, 0.25f);
    EXPECT_FLOAT_EQ(e.wettedArcHalfAngle, static_cast<float>(std::acos(0.8)));
    EXPECT_FLOAT_EQ(e.arcCos, 0.8f);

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
        SectionElements kept;
        kept.A = 7.0f;
        EXPECT_FALSE(evaluateSection(dims(c.s), c.h, kept)) << c.what;
        EXPECT_EQ(kept.A, 7.0f) << c.what;
    }
}

TEST(SectionElements, UnknownShapeComputesNothing)
{
    for (int code : {0, 8, -1}) {
        SectionDims d;
        d.shape = code;
        d.b = 2;
        SectionElements e;
        e.A = 1.5f;
        e.B = 2.5f;
        e.chi = 3.5f;
        EXPECT_FALSE(evaluateSection(d, 1.0f, e));
        EXPECT_EQ(e.A, 1.5f);
        EXPECT_EQ(e.B, 2.5f);
        EXPECT_EQ(e.chi, 3.5f);
        EXPECT_FALSE(sectionDimsValid(d));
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
        const SectionElements e0 = sectionElements(dims(c.s), c.at);
        const SectionElements e1 = sectionElements(dims(c.s), c.at + 1e-4f);
        EXPECT_NEAR(e1.A, e0.A, 2e-3) << c.s.name;
        EXPECT_NEAR(e1.B - e0.B, c.widthJump, 2e-3) << c.s.name;
    }
}

TEST(SectionElements, TwoStageParts)
{
    const SectionDims d = dims(twoStage(2, 1, 1, 3, 2));
    SectionElements e;
    e.parts[2].A = 42;
    evaluateSection(d, 1.0f, e);
    EXPECT_EQ(e.parts[1].A, 0.0f);
    EXPECT_EQ(e.parts[1].B, 0.0f);
    EXPECT_EQ(e.parts[1].chi, 1.0f);
    EXPECT_FLOAT_EQ(e.parts[0].A, 3.0f);
    EXPECT_FLOAT_EQ(e.parts[0].B, 4.0f);

    // Over the berms: main part, then one berm part counted twice.
    evaluateSection(d, 2.0f, e);
    EXPECT_FLOAT_EQ(e.parts[0].A, 7.0f);
    EXPECT_FLOAT_EQ(e.parts[1].A, 4.0f);
    EXPECT_FLOAT_EQ(e.parts[0].chi, 4.8284271f);
    EXPECT_FLOAT_EQ(e.parts[1].chi, 5.2360680f);
    EXPECT_FLOAT_EQ(e.parts[0].B, 4.0f);
    EXPECT_FLOAT_EQ(e.parts[1].B, 5.0f);
    EXPECT_EQ(e.parts[2].A, 42.0f);  // not a part of this shape
}

TEST(SectionElements, BermsPartsGoToTheLowAndHighSlots)
{
    // The same channel drawn twice, once with the low berm on the right and
    // once mirrored: the totals agree at every depth and part 1 always
    // holds the part over the lower berm.
    const Section right = berms(4, 3, 5, 2, 1, 1, 0.5f, 2, 1.5f, 0.02f, 0.035f);
    const Section left = berms(4, 5, 3, 1, 2, 0.5f, 1, 1.5f, 2, 0.02f, 0.035f);
    for (float h : {0.6f, 1.0f, 1.4f, 2.0f, 2.7f}) {
        const SectionElements a = sectionElements(dims(right), h);
        const SectionElements b = sectionElements(dims(left), h);
        EXPECT_FLOAT_EQ(b.A, a.A) << h;
        EXPECT_FLOAT_EQ(b.B, a.B) << h;
        EXPECT_FLOAT_EQ(b.chi, a.chi) << h;
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_FLOAT_EQ(b.parts[k].A, a.parts[k].A) << h << " part " << k;
            EXPECT_FLOAT_EQ(b.parts[k].chi, a.parts[k].chi) << h << " part " << k;
            EXPECT_FLOAT_EQ(b.parts[k].B, a.parts[k].B) << h << " part " << k;
        }
    }
    // Over the low berm only: its width and the dry high part.
    const SectionElements e = sectionElements(dims(right), 1.5f);
    EXPECT_FLOAT_EQ(e.parts[1].B, 5.75f);
    EXPECT_EQ(e.parts[2].A, 0.0f);
    EXPECT_EQ(e.parts[2].chi, 1.0f);
    EXPECT_EQ(e.parts[2].B, 0.0f);
    // The roughness the routine read is handed on.
    EXPECT_FLOAT_EQ(e.n1, 0.02f);
    EXPECT_EQ(e.n2, 0.035f);

    // Equal berm heights: the right berm is the low one.
    const SectionElements eq = sectionElements(dims(berms(4, 3, 5, 1.5f, 1.5f, 1, 0.5f, 2, 1.5f)), 2.5f);
    EXPECT_FLOAT_EQ(eq.parts[1].B, 5 + 1.5f);
    EXPECT_FLOAT_EQ(eq.parts[2].B, 3 + 2.0f);
}

TEST(SectionElements, SimpleShapesLeaveThePartsAlone)
{
    for (const Section& s : {trap(2, 1), circ(1), ushape(1), parab(), arc(2, 0.5f, 1)}) {
        SectionElements e;
        for (SectionPart& p : e.parts)
            p = {5.0f, 5.0f, 5.0f};
        evaluateSection(dims(s), 0.4f, e);
        for (const SectionPart& p : e.parts) {
            EXPECT_EQ(p.A, 5.0f) << s.name;
            EXPECT_EQ(p.chi, 5.0f) << s.name;
            EXPECT_EQ(p.B, 5.0f) << s.name;
        }
    }
}

} // namespace
