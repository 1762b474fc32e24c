// Profiles traced by the step method and the hydraulic-exponent method:
// distances checked against an independent integration of the profile
// equation, the closings at L and at the limit depth, the report layout and
// the failures.
#include "channels/core/profile.h"
#include "channels/core/section.h"
#include "common/testui.h"
#include "platform/core/mdlcal.h"
#include "platform/core/report.h"
#include "test_profile_reference.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

enum class Method { Step, Exponent };

WordedProfile run(Method m) { return m == Method::Step ? stepProfile() : exponentProfile(); }

const char* name(Method m) { return m == Method::Step ? "step method" : "exponent method"; }

// Column (1-based, by display width) at which `item` starts in `line`.
int columnOf(const QString& line, const QString& item, int from = 0)
{
    const int idx = line.indexOf(item, from);
    return idx < 0 ? -1 : displayWidth(line.left(idx)) + 1;
}

struct AccuracyCase {
    const char* name;
    double slope;
    float startDepth, lengthL;
    int controlEnd;
    const char* typeLine;
};

// Trapezoid b = 3 m, m = 1.5, Q = 10 m³/s, n = 0.025: hk ≈ 0.892 m,
// ik ≈ 0.0079; h0 ≈ 1.83 m at i = 0.0005, 0.83 m at 0.01, 0.53 m at 0.05.
const AccuracyCase kAccuracy[] = {
    {"M1", 0.0005, 3.0f, 3000, 2, "水面曲线为aⅠ型壅水曲线"},
    {"M2", 0.0005, 1.2f, 1500, 2, "水面曲线为bⅠ型降水曲线"},
    {"S2", 0.05, 0.88f, 20, 1, "水面曲线为bⅡ型降水曲线"},
    {"S3", 0.01, 0.3f, 50, 3, "水面曲线为cⅡ型壅水曲线"},
    {"A2", -0.001, 2.0f, 500, 2, "水面曲线为b'型降水曲线"},
    {"H2", 0.0, 1.5f, 500, 2, "水面曲线为bo型降水曲线，计算水深同hk"},
};

} // namespace

// The distance from the control section to every printed depth agrees with
// a fine integration of dh/dl = (i - J)/(1 - αQ²B/(gA³)): within 1 % for the
// step method and 5 % for the exponent method (its exponents are constant
// over the profile). The grid's lengths are rounded to 1 mm each.
TEST(ProfileAccuracy, DistancesAgreeWithIntegratedProfileEquation)
{
    TestUi testUi; // profiles above the normal depth once showed a message
    for (const AccuracyCase& c : kAccuracy) {
        for (Method m : {Method::Step, Method::Exponent}) {
            SCOPED_TRACE(std::string(c.name) + ", " + name(m));
            TrapezoidChannel ch;
            ch.i = c.slope;
            ch.apply(c.startDepth, c.lengthL, c.controlEnd);
            const WordedProfile r = run(m);
            ASSERT_EQ(r.status, ProfileStatus::Ok) << r.message.toStdString();
            EXPECT_EQ(r.lines.first(), QString::fromUtf8(c.typeLine));
            ASSERT_GE(r.rows.size(), 4u);
            const double tolerance = m == Method::Step ? 0.01 : 0.05;
            double distance = 0;
            // The last row is the closing at L; every row before it is a
            // computed section.
            for (size_t k = 1; k + 1 < r.rows.size(); ++k) {
                distance += r.rows[k].length;
                const double ref = std::fabs(ch.distance(r.rows[0].depth, r.rows[k].depth));
                EXPECT_NEAR(distance, ref, tolerance * ref + 0.0005 * static_cast<double>(k))
                    << "section " << k << " at depth " << r.rows[k].depth;
            }
            // The grid's step lengths add up to L.
            double total = 0;
            for (const ProfileRow& row : r.rows)
                total += row.length;
            EXPECT_NEAR(total, c.lengthL, 0.0005 * static_cast<double>(r.rows.size()));
            EXPECT_EQ(r.rows.back().depth, r.levelAtL);
        }
    }
    EXPECT_TRUE(testUi.messages.empty());
}

// A profile started at exactly the normal depth (aⅠ) is uniform flow: row 0
// at h0, then at section 1 the depth h0 - 0.02 passes the limit and the
// profile closes with h0 and the whole length L.
TEST(ProfileClosing, ProfileStartedAtNormalDepthClosesAtSectionOne)
{
    for (Method m : {Method::Step, Method::Exponent}) {
        SCOPED_TRACE(name(m));
        TrapezoidChannel ch;
        ch.apply(1.0f, 800, 2);
        ChannelFlow f;
        f.section = stateProfile().section;
        f.Q = 10;
        f.n = 0.025f;
        f.i = 0.0005f;
        const float h0 = normalDepth(f).h;
        ch.apply(h0, 800, 2);
        const WordedProfile r = run(m);
        ASSERT_EQ(r.status, ProfileStatus::Ok) << r.message.toStdString();
        EXPECT_EQ(r.lines.first(), QStringLiteral("水面曲线为aⅠ型壅水曲线"));
        ASSERT_EQ(r.rows.size(), 2u);
        EXPECT_EQ(r.rows[0].depth, h0);
        EXPECT_EQ(r.rows[0].lengthText(), QStringLiteral(" 0"));
        EXPECT_EQ(r.rows[1].depthText(), numfmt::f3(h0));
        EXPECT_EQ(r.rows[1].lengthText(), QStringLiteral(" 800"));
        EXPECT_EQ(r.levelAtL, h0);
        EXPECT_EQ(r.lines[r.lines.size() - 2], QString(160, QLatin1Char('-')));
        const bool interpolated = m == Method::Step;
        EXPECT_EQ(r.lines.last(), ProfileClosingLine(800, h0, interpolated));
    }
}

// A start depth from which no section can be computed is refused by both
// methods, naming the depths it compares, rather than closed over an empty
// table: at a contracted section a depth at or above hk (the flow below a
// gate is supercritical), elsewhere a start already past the depth the
// profile ends at. Just below hk a contracted section gives a table.
TEST(ProfileClosing, AStartThatGivesNoSectionIsRefusedByName)
{
    TrapezoidChannel mild;   // i 0.0005: hk ≈ 0.892 below h0
    TrapezoidChannel steep;  // i 0.05: h0 ≈ 0.53 below hk
    steep.i = 0.05;
    ChannelFlow f;
    f.section = mild.data(1, 1, 1).section;
    f.Q = 10;
    f.alpha = 1;
    const float hk = criticalDepth(f).h;
    f.n = 0.025f;
    f.i = 0.05f;
    const float h0 = normalDepth(f).h;
    ASSERT_LT(h0 + 0.1f, hk);
    const QString hkText = QStringLiteral("临界水深hk=") + numfmt::f3(hk) + QStringLiteral("(m)");
    const QString h0Text = QStringLiteral("终止水深ho=") + numfmt::f3(h0) + QStringLiteral("(m)");
    const struct {
        const char* what;
        ProfileData in;
        QStringList named;   // empty: the profile is computed
    } cases[] = {
        {"contracted below hk", mild.data(hk - 0.1f, 300, 3), {}},
        {"contracted at hk", mild.data(hk, 300, 3), {"上游端收缩断面处", "起始水深h=" + numfmt::f3(hk), hkText, "急流"}},
        {"contracted above hk", mild.data(1.2f, 300, 3), {"起始水深h=1.200(m)", hkText}},
        {"contracted above hk on a steep bed", steep.data(1.0f, 300, 3), {"起始水深h=1.000(m)", hkText}},
        {"contracted between h0 and hk on a steep bed", steep.data(0.7f, 300, 3),
         {"起始水深h=0.700(m)已高于cⅡ型壅水曲线的", h0Text}},
        {"upstream below h0 on a steep bed", steep.data(0.4f, 300, 1), {"起始水深h=0.400(m)已低于bⅡ型降水曲线的", h0Text}},
        {"downstream below hk on a steep bed", steep.data(0.6f, 300, 2),
         {"起始水深h=0.600(m)已低于aⅡ型壅水曲线的终止水深hk=" + numfmt::f3(hk)}},
    };
    for (const auto& c : cases) {
        for (const WordedProfile& r : {worded(ProfileByStepMethod(c.in)), worded(ProfileByExponentMethod(c.in))}) {
            const char* method = r.exponentMethod ? "exponent" : "step";
            if (c.named.isEmpty()) {
                EXPECT_EQ(r.status, ProfileStatus::Ok) << c.what << ", " << method << ": " << r.message.toStdString();
                EXPECT_GT(r.rows.size(), 1u) << c.what << ", " << method;
                continue;
            }
            EXPECT_EQ(r.status, ProfileStatus::Refused) << c.what << ", " << method;
            EXPECT_TRUE(r.rows.empty()) << c.what << ", " << method;
            for (const QString& n : c.named)
                EXPECT_TRUE(r.message.contains(n)) << c.what << ", " << method << ": " << r.message.toStdString()
                                                   << " lacks " << n.toStdString();
        }
    }
}

// When the first step already passes L, the level at L lies on the line
// between section 0 (distance 0) and section 1.
TEST(ProfileClosing, FirstStepPastLengthInterpolatesBetweenSectionsZeroAndOne)
{
    for (Method m : {Method::Step, Method::Exponent}) {
        SCOPED_TRACE(name(m));
        TrapezoidChannel ch;
        ch.apply(3.0f, 10, 2); // M1: the first step is some 45 m long
        const WordedProfile r = run(m);
        ASSERT_EQ(r.status, ProfileStatus::Ok);
        ASSERT_EQ(r.rows.size(), 2u);
        // Section 1 as the table prints it: its row ends with ΣΔl.
        QString row1;
        for (const QString& line : r.lines)
            if (line.startsWith(QStringLiteral(" 1 ")))
                row1 = line;
        bool ok = false;
        const double firstStep = -row1.mid(row1.lastIndexOf(QLatin1Char(' ')) + 1).toDouble(&ok);
        ASSERT_TRUE(ok);
        ASSERT_GT(firstStep, 10);
        const float h1 = 3.0f - 0.02f;
        const double expected = h1 - (h1 - 3.0) * (firstStep - 10) / firstStep;
        EXPECT_NEAR(r.levelAtL, expected, 1e-5);
        EXPECT_EQ(r.rows[1].lengthText(), QStringLiteral(" 10"));
        const int hyphens = m == Method::Step ? 160 : 92;
        EXPECT_EQ(r.lines[r.lines.size() - 2], QString(hyphens, QLatin1Char('-')));
        EXPECT_EQ(r.lines.last(), ProfileClosingLine(10, r.levelAtL, true));
    }
}

TEST(ProfileReport, StepMethodRowsStandInTheirColumns)
{
    TrapezoidChannel ch;
    ch.apply(3.0f, 100, 2);
    const WordedProfile r = stepProfile();
    ASSERT_EQ(r.status, ProfileStatus::Ok);
    // Type line, blank, title, heading, hyphens, then section 0.
    const QString row0 = r.lines[5];
    EXPECT_TRUE(row0.startsWith(QStringLiteral(" 0 ")));
    EXPECT_EQ(columnOf(row0, QStringLiteral("3.000")), 10);
    EXPECT_EQ(columnOf(row0, QStringLiteral("22.500")), 20); // area
    EXPECT_EQ(row0.mid(164), QStringLiteral("0.000"));       // ΣΔl
    // Between two sections: ΔE at 70, J at 130, i-J at 140, Δl at 155.
    const QString mid = r.lines[6];
    EXPECT_TRUE(mid.startsWith(QStringLiteral("----")));
    EXPECT_EQ(columnOf(mid, QStringLiteral("-0.0198")), 70);
    EXPECT_EQ(mid.mid(129, 1), QStringLiteral("0"));
    EXPECT_EQ(mid.mid(139, 1), QStringLiteral("0"));
    EXPECT_EQ(mid.mid(154, 1), QStringLiteral("-")); // upstream march: negative
    const QString row1 = r.lines[7];
    EXPECT_TRUE(row1.startsWith(QStringLiteral(" 1 ")));
    EXPECT_EQ(row1.mid(164, 1), QStringLiteral("-"));
    // The grid keeps magnitudes.
    EXPECT_FALSE(r.rows[1].lengthText().contains(QLatin1Char('-')));
}

TEST(ProfileReport, ExponentMethodHeadingsFollowTheBed)
{
    struct Bed {
        double slope;
        float startDepth;
        QStringList items;
        QList<int> columns;
    };
    const Bed beds[] = {
        {0.0005, 1.2f,
         {"h(m)", "η", "η'", "f(η)", "f(η')", "Δl(m)", "ΣΔl(m)"}, {8, 18, 28, 40, 60, 70, 80}},
        {-0.001, 1.2f,
         {"h(m)", "ζ", "ζ'", "f(ζ)", "f(ζ')", "Δl(m)", "ΣΔl(m)"}, {8, 18, 28, 40, 60, 70, 80}},
        {0.0, 1.2f, {"h(m)", "ξ", "Δl(m)", "ΣΔl(m)"}, {8, 18, 28, 36}},
    };
    for (const Bed& b : beds) {
        SCOPED_TRACE(b.slope);
        TrapezoidChannel ch;
        ch.i = b.slope;
        ch.apply(b.startDepth, 200, 2);
        const WordedProfile r = exponentProfile();
        ASSERT_EQ(r.status, ProfileStatus::Ok) << r.message.toStdString();
        EXPECT_TRUE(r.lines[1].startsWith(QStringLiteral("水力指数x=")));
        EXPECT_TRUE(r.lines[2].startsWith(QStringLiteral("水力指数y=")));
        const int title = r.lines.indexOf(QString(20, QLatin1Char('-')) + QStringLiteral("水力指数法推算水面线表")
                                          + QString(20, QLatin1Char('-')));
        ASSERT_GT(title, 0);
        const QString heading = r.lines[title + 1];
        EXPECT_TRUE(heading.startsWith(QStringLiteral("断面")));
        int from = 0;
        for (int k = 0; k < b.items.size(); ++k) {
            EXPECT_EQ(columnOf(heading, b.items[k], from), b.columns[k]) << b.items[k].toStdString();
            from = heading.indexOf(b.items[k], from) + b.items[k].size();
        }
        EXPECT_EQ(r.lines[title + 2], QString(92, QLatin1Char('-')));
        // The control section carries ΣΔl = 0 where later rows carry Δl.
        const QString row0 = r.lines[title + 3];
        EXPECT_TRUE(row0.startsWith(QStringLiteral(" 0 ")));
        EXPECT_EQ(columnOf(row0, QStringLiteral("1.200")), 10);
        const int sumColumn = b.slope == 0 ? 30 : 60;
        EXPECT_EQ(row0.mid(sumColumn - 1), QStringLiteral("0.000"));
        EXPECT_EQ(r.lines[title + 4], QStringLiteral("----"));
        // Section 1: Δl, then ΣΔl (the same value after one step).
        const QString row1 = r.lines[title + 5];
        EXPECT_TRUE(row1.startsWith(QStringLiteral(" 1 ")));
        const int lastStart = row1.lastIndexOf(QLatin1Char(' ')) + 1;
        const QString sumText = row1.mid(lastStart);
        EXPECT_EQ(columnOf(row1, sumText), sumColumn);
        EXPECT_EQ(displayWidth(row1.left(lastStart)) + 1, b.slope == 0 ? 40 : 72);
    }
}

// The exponents come from the profile being computed, never from what an
// earlier computation left in the shared state.
TEST(ProfileExponent, ResultDoesNotDependOnEarlierComputations)
{
    TrapezoidChannel ch;
    ch.apply(1.2f, 1500, 2);
    const WordedProfile fresh = exponentProfile();
    ASSERT_EQ(fresh.status, ProfileStatus::Ok);

    // Another profile first, by either method, leaving its depths behind.
    for (Method before : {Method::Step, Method::Exponent}) {
        SCOPED_TRACE(name(before));
        ch.apply(3.0f, 3000, 2);
        ASSERT_EQ(run(before).status, ProfileStatus::Ok);
        profileUnderTest().h = 1.2f;
        profileUnderTest().L = 1500;
        const WordedProfile again = exponentProfile();
        EXPECT_EQ(again.lines, fresh.lines);
        EXPECT_EQ(again.levelAtL, fresh.levelAtL);
    }
}

// The profile is traced from the inputs handed to it: the same inputs give
// the same profile, whatever was traced in between.
TEST(ProfileInputs, SameInputsSameProfile)
{
    for (Method m : {Method::Step, Method::Exponent}) {
        SCOPED_TRACE(name(m));
        TrapezoidChannel ch;
        ch.apply(3.0f, 3000, 2);
        const ProfileData data = stateProfile();
        const WordedProfile expected = run(m);
        ASSERT_EQ(expected.status, ProfileStatus::Ok);

        ch.apply(0.1f, 500, 3);
        run(m);
        const WordedProfile got =
            worded(m == Method::Step ? ProfileByStepMethod(data) : ProfileByExponentMethod(data));
        EXPECT_EQ(got.lines, expected.lines);
        EXPECT_EQ(got.levelAtL, expected.levelAtL);
    }
}

// An adverse bed is computed with the magnitude of its slope, but the bed
// slope that the chart and later computations read stays as entered.
TEST(ProfileExponent, AdverseBedKeepsItsSlope)
{
    TrapezoidChannel ch;
    ch.i = -0.001;
    ch.apply(2.0f, 500, 2);
    const WordedProfile r = exponentProfile();
    ASSERT_EQ(r.status, ProfileStatus::Ok);
    // Marching up from a downstream control: the steps run upstream, as the
    // sign of the accumulated length in the last row shows.
    const QString lastRow = r.lines[r.lines.size() - 3];
    bool ok = false;
    EXPECT_LT(lastRow.mid(lastRow.lastIndexOf(QLatin1Char(' ')) + 1).toFloat(&ok), -400.0f);
    EXPECT_TRUE(ok);
}

TEST(ProfileFailures, NonPositiveLengthIsRefusedBeforeComputing)
{
    for (float L : {0.0f, -100.0f}) {
        for (Method m : {Method::Step, Method::Exponent}) {
            SCOPED_TRACE(name(m));
            TrapezoidChannel ch;
            ch.apply(3.0f, L, 2);
            const WordedProfile r = run(m);
            EXPECT_EQ(r.status, ProfileStatus::Refused);
            EXPECT_TRUE(r.message.contains(QStringLiteral("流程长L")));
            EXPECT_TRUE(r.rows.empty());
            EXPECT_EQ(r.iterations, 0); // no depth was even computed
        }
    }
}

// A steep adverse bed keeps the steps of a b' profile short: 5001 sections
// do not reach L. The march stops with a line saying so, and no closing.
TEST(ProfileFailures, MarchThatNeverClosesReportsWhereItStopped)
{
    TrapezoidChannel ch;
    ch.i = -1.0;
    ch.apply(1.0f, 1000, 2);
    const WordedProfile r = stepProfile();
    EXPECT_EQ(r.status, ProfileStatus::Failed);
    EXPECT_EQ(r.rows.size(), 5001u);
    EXPECT_TRUE(r.lines.last().contains(QStringLiteral("5001")));
    EXPECT_EQ(r.message, r.lines.last());
    for (const QString& line : r.lines)
        EXPECT_FALSE(line.contains(QStringLiteral("水面线高度为")));
    EXPECT_EQ(r.iterations, 5001);
}

// A depth the section cannot hold (above a circle's crown) stops the march
// at that section with a line naming it.
TEST(ProfileFailures, DepthOutsideTheSectionStopsWithALine)
{
    for (Method m : {Method::Step, Method::Exponent}) {
        SCOPED_TRACE(name(m));
        ProfileData& c = profileUnderTest();
        c = ProfileData();
        c.section.shape = 2;
        c.section.D = 1.0f;
        c.Q = 0.3f;
        c.n = 0.014f;
        c.i = 0.001f;
        c.alpha = 1;
        c.h = 1.2f; // above the crown: an aⅠ start that cannot be
        c.L = 200;
        c.controlEnd = 2;
        const WordedProfile r = run(m);
        EXPECT_EQ(r.status, ProfileStatus::Failed);
        EXPECT_EQ(r.lines.first(), QStringLiteral("水面曲线为aⅠ型壅水曲线"));
        EXPECT_FALSE(r.message.isEmpty());
        EXPECT_EQ(r.lines.last(), r.message);
        EXPECT_TRUE(r.message.contains(QStringLiteral("1.200")));
        EXPECT_TRUE(r.rows.empty());
    }
}
