// The natural-river profile against sections worked by hand and against an
// independent solution of the energy equation.
#include "platform/core/projectfile.h"
#include "platform/core/report.h"
#include "profiles/core/hdcalc.h"
#include "profiles/core/hdparams.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {

HdInputSection section(std::vector<std::pair<float, float>> pts, float L = 0, float GG = 0, float n = 0.03f)
{
    HdInputSection s;
    s.L = L;
    s.GG = GG;
    s.n = n;
    for (const auto& p : pts) {
        s.X.push_back(p.first);
        s.Y.push_back(p.second);
    }
    return s;
}

TEST(RiverSectionElements, StripsAtTheWaterLine)
{
    const struct {
        const char* what;
        std::vector<std::pair<float, float>> pts;
        double W, chi;
    } cases[] = {
        {"left point at the level, right below", {{0, 2}, {4, 0}}, 4.0, std::sqrt(20.0)},
        {"horizontal segment at the level", {{0, 2}, {3, 2}}, 0.0, 3.0},
        {"dry left point, right point at the level", {{0, 4}, {2, 2}}, 0.0, 0.0},
        {"vertical bank", {{0, 5}, {0, 0}}, 0.0, 2.0},
        {"vertical bank rising", {{0, 0}, {0, 5}}, 0.0, 2.0},
        {"V section crossed twice", {{0, 4}, {4, 0}, {8, 4}}, 4.0, std::sqrt(32.0)},
        {"trapezoid wholly below on the bed", {{0, 6}, {2, 1}, {7, 1}, {9, 6}}, 5.4, 5.0 + 2 * std::sqrt(4 + 25.0) / 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const HdElements e = CalcRiverSectionElements(section(c.pts), 2.0f, 10.0f);
        EXPECT_NEAR(e.W, c.W, 1e-5);
        EXPECT_NEAR(e.chi, c.chi, 1e-5);
    }
    const HdElements v = CalcRiverSectionElements(section({{0, 4}, {4, 0}, {8, 4}}, 0, 0, 0.025f), 2.0f, 10.0f);
    ASSERT_TRUE(v.ok);
    EXPECT_NEAR(v.R, 4 / std::sqrt(32.0), 1e-6);
    EXPECT_NEAR(v.V, 2.5, 1e-6);
    EXPECT_NEAR(v.C, std::pow(4 / std::sqrt(32.0), 1.0 / 6) / 0.025, 1e-4);
    EXPECT_FALSE(CalcRiverSectionElements(section({{0, 2}, {3, 2}}), 2.0f, 1.0f).ok);
}

// Area and wetted perimeter below level z, by clipping each bed segment to
// the water (written apart from the program's case analysis).
void clipElements(const HdInputSection& s, double z, double& W, double& chi)
{
    W = chi = 0;
    for (int i = 0; i + 1 < s.NP(); ++i) {
        double x1 = s.X[i], y1 = s.Y[i], x2 = s.X[i + 1], y2 = s.Y[i + 1];
        if (y1 >= z && y2 >= z)
            continue;
        if (y1 > z) {  // move the dry end down to the water line
            const double t = (y1 - z) / (y1 - y2);
            x1 += t * (x2 - x1);
            y1 = z;
        } else if (y2 > z) {
            const double t = (z - y1) / (y2 - y1);
            x2 = x1 + t * (x2 - x1);
            y2 = z;
        }
        W += (x2 - x1) * (2 * z - y1 - y2) / 2;
        chi += std::hypot(x2 - x1, y2 - y1);
    }
}

double energyResidual(const HdInputSection& before, double z1, const HdInputSection& s, double z, double Q)
{
    double W1, chi1, W, chi;
    clipElements(before, z1, W1, chi1);
    clipElements(s, z, W, chi);
    const double R1 = W1 / chi1, R = W / chi;
    const double C1 = std::pow(R1, 1.0 / 6) / before.n, C = std::pow(R, 1.0 / 6) / s.n;
    const double V1 = Q / W1, V = Q / W;
    const double Wm = (W1 + W) / 2, Rm = (R1 + R) / 2, Cm = (C1 + C) / 2;
    return (z1 - z) + (1.1 - s.GG) * (V1 * V1 - V * V) / 19.62 + s.L * Q * Q / (Wm * Wm * Cm * Cm * Rm);
}

// Scans down from the lower bank top to the first sign change and bisects.
double independentLevel(const HdInputSection& before, double z1, const HdInputSection& s, double Q)
{
    double top = std::min(s.Y.front(), s.Y.back());
    double bed = *std::min_element(s.Y.begin(), s.Y.end());
    const double f0 = energyResidual(before, z1, s, top, Q);
    double hi = top, lo = top;
    for (double z = top - 0.01; z > bed; z -= 0.01) {
        if (energyResidual(before, z1, s, z, Q) * f0 <= 0) {
            lo = z;
            break;
        }
        hi = z;
    }
    EXPECT_LT(lo, top) << "the test found no root";
    for (int k = 0; k < 60; ++k) {
        const double m = (lo + hi) / 2;
        (energyResidual(before, z1, s, m, Q) * f0 > 0 ? hi : lo) = m;
    }
    return (lo + hi) / 2;
}

TEST(RiverProfile, LevelsMatchAnIndependentSolution)
{
    const struct {
        const char* what;
        HdInput in;
    } fixtures[] = {
        {"numbered upstream, L > 0",
         {120.0f, 103.0f,
          {section({{0, 106}, {10, 100}, {30, 99.5f}, {45, 106}}, 0, 0, 0.03f),
           section({{0, 106.5f}, {12, 100.2f}, {28, 100}, {40, 107}}, 800, 0.1f, 0.035f),
           section({{0, 107}, {8, 101}, {20, 100.4f}, {26, 100.6f}, {38, 107.5f}}, 1200, 0.3f, 0.04f)}}},
        {"numbered downstream, L < 0",
         {80.0f, 52.0f,
          {section({{0, 55}, {6, 49}, {20, 48.5f}, {30, 55}}, 0, 0, 0.028f),
           section({{0, 54.5f}, {5, 49}, {25, 48.2f}, {35, 55}}, -600, 0.2f, 0.028f),
           section({{0, 54}, {4, 48.5f}, {10, 47.8f}, {22, 48}, {30, 54.2f}}, -900, 0, 0.045f)}}},
    };
    for (const auto& f : fixtures) {
        SCOPED_TRACE(f.what);
        const HdResult r = computeRiverProfile(f.in);
        ASSERT_TRUE(r.ok());
        ASSERT_EQ(r.sections.size(), f.in.sections.size());
        EXPECT_FLOAT_EQ(r.sections[0].Z, f.in.Z0);
        for (size_t k = 1; k < f.in.sections.size(); ++k) {
            const double z = independentLevel(f.in.sections[k - 1], r.sections[k - 1].Z, f.in.sections[k], f.in.Q);
            EXPECT_NEAR(r.sections[k].Z, z, 0.003) << "section " << k + 1;
            double W, chi;
            clipElements(f.in.sections[k], r.sections[k].Z, W, chi);
            EXPECT_NEAR(r.sections[k].W, W, 1e-3 * W);
            EXPECT_NEAR(r.sections[k].V, f.in.Q / W, 1e-3 * f.in.Q / W);
        }
        EXPECT_EQ(r.GG, std::vector<float>({f.in.sections[0].GG, f.in.sections[1].GG, f.in.sections[2].GG}));
    }
    // Numbered upstream, the friction raises the level; numbered downstream
    // it lowers it.
    EXPECT_GT(computeRiverProfile(fixtures[0].in).sections[1].Z, 103.0f);
    EXPECT_LT(computeRiverProfile(fixtures[1].in).sections[1].Z, 52.0f);
}

TEST(RiverProfile, StopsWhereNoLevelOrOvertopping)
{
    const HdInputSection wide = section({{0, 106}, {10, 100}, {30, 99.5f}, {45, 106}});
    const HdInputSection narrow = section({{0, 106}, {0.1f, 100}, {0.2f, 106}}, 500, 0.1f);
    const HdInputSection low = section({{0, 102}, {10, 99}, {30, 99}, {40, 102}}, 500);

    HdResult r = computeRiverProfile({120.0f, 103.0f, {wide, narrow, wide}});
    EXPECT_EQ(r.stop, HdStop::NoLevel);
    EXPECT_EQ(r.stopSection, 2);
    EXPECT_EQ(r.sections.size(), 1u);
    EXPECT_FLOAT_EQ(r.GG[1], float(double(0.1f) + 0.2));  // raised for the next run

    r = computeRiverProfile({120.0f, 106.5f, {wide, wide}});
    EXPECT_EQ(r.stop, HdStop::Overtopped);
    EXPECT_EQ(r.stopSection, 1);
    EXPECT_TRUE(r.sections.empty());

    r = computeRiverProfile({120.0f, 103.0f, {wide, low, wide}});
    EXPECT_EQ(r.stop, HdStop::Overtopped);
    EXPECT_EQ(r.stopSection, 2);
    EXPECT_EQ(r.sections.size(), 1u);

    r = computeRiverProfile({120.0f, 99.0f, {wide, wide}});
    EXPECT_EQ(r.stop, HdStop::NoArea);
    EXPECT_EQ(r.stopSection, 1);
}

TEST(RiverReport, BlocksAndNumberForms)
{
    HdInput in{10.0f, 3.0f, {section({{-1.5f, 5}, {2, 0}, {6, 5}}, 0, 0, 0.048f)}};
    const HdResult r = computeRiverProfile(in);
    ASSERT_TRUE(r.ok());
    ReportWriter rep;
    writeHdReport(rep, QStringLiteral("工程1"), QDateTime(QDate(2026, 5, 4), QTime(8, 1, 2)),
                  {QStringLiteral("湘江"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("3"), QStringLiteral("19")},
                  in, r);
    const QStringList& l = rep.lines();
    ASSERT_GE(l.size(), 28);
    EXPECT_EQ(l[0], QString());
    EXPECT_EQ(l[1], QStringLiteral("计算日期：2026/5/4  8:01:02"));
    EXPECT_EQ(l[2], QStringLiteral("工程名称：工程1"));
    EXPECT_EQ(l[3], QStringLiteral("计算类型：天然河道水面曲线计算"));
    EXPECT_EQ(l[8], QStringLiteral("河流名称：湘江"));
    EXPECT_EQ(l[16], QString(69, QLatin1Char('*')));
    EXPECT_EQ(l[17], QStringLiteral("-------第 1 个断面-------"));
    EXPECT_EQ(l[18], QStringLiteral("与前一断面间之距离:  L=0.000"));
    EXPECT_EQ(l[19], QStringLiteral("河段局部阻力系数:  GG =0.000"));
    EXPECT_EQ(l[20], QStringLiteral("    糙    率:        n=0.0480"));
    EXPECT_EQ(l[21], QStringLiteral("3个地形点的坐标:"));
    EXPECT_EQ(l[23], QStringLiteral("1        -1.50        5.00"));
    EXPECT_EQ(l[26], QStringLiteral("------------------------------计算结果------------------------------"));
    EXPECT_TRUE(l[27].startsWith(QStringLiteral("水位:  Z=3.00     过水断面积:  W=")));
    EXPECT_EQ(l.last(), QString(69, QLatin1Char('*')));
}

}  // namespace

namespace {

// A section value read from a file is checked as it stands there, not as
// single precision holds it: 100000.0001 is beyond the longest reach even
// though it is kept as 100000.
TEST(RiverProject, FileValuesAreCheckedAsTyped)
{
    struct Case {
        const char* L;
        bool accepted;
    };
    for (const Case& c : {Case{"100000", true}, Case{"100000.0001", false}}) {
        const QByteArray bytes = QByteArray("\"p\"\r\n\"r\"\r\n\"2\"\r\n\"10\"\r\n\"9.8\"\r\n\"2\"\r\n"
                                            "\"0\"\r\n\"0\"\r\n\"2\"\r\n\"0.03\"\r\n\"10\"\r\n\"9.5\"\r\n\"0\"\r\n\"5\"\r\n\"")
            + c.L + "\"\r\n\"0\"\r\n\"2\"\r\n\"0.03\"\r\n\"10\"\r\n\"9.5\"\r\n\"0\"\r\n\"5\"\r\n";
        ProjectFileReader r;
        ASSERT_TRUE(r.openBytes(bytes));
        HdProject p;
        ASSERT_TRUE(readHdProject(r, p, nullptr)) << c.L;
        EXPECT_EQ(p.data.sections[1].L, 100000.0f) << c.L;
        InputChecker in;
        HdInput input;
        EXPECT_EQ(readHdInputs(p.boxes, p.data, in, input), c.accepted) << c.L << ": " << in.message().toStdString();
        if (!c.accepted) {
            EXPECT_TRUE(in.message().contains(QStringLiteral("第2个断面的距前一个断面的距离L"))) << in.message().toStdString();
        }
    }
}

TEST(RiverProject, WritesRecordsAndRefusesFilesThatDoNotFit)
{
    HdData d;
    d.setCount(2);
    d.setPointLimit(3);
    ASSERT_TRUE(d.storeSection(1, "0", "0", "2", "0.03", {"0", "5"}, {"10", "9.5"}));
    d.sections[0].GG.reset();  // as a file of an older installation may hold it
    ProjectFileWriter w;
    writeHdProject(w, QStringLiteral("p"), {"r", "2", "10", "9.8", "3"}, d);
    const QByteArray bytes = w.bytes();
    // A value never entered is an empty text; a section never stored has
    // no points.
    EXPECT_EQ(bytes, QByteArray("\"p\"\r\n\"r\"\r\n\"2\"\r\n\"10\"\r\n\"9.8\"\r\n\"3\"\r\n"
                                "\"0\"\r\n\"\"\r\n\"2\"\r\n\"0.03\"\r\n\"10\"\r\n\"9.5\"\r\n\"0\"\r\n\"5\"\r\n"
                                "\"\"\r\n\"\"\r\n\"0\"\r\n\"\"\r\n"));
    ProjectFileReader r;
    ASSERT_TRUE(r.openBytes(bytes));
    HdProject p;
    ASSERT_TRUE(readHdProject(r, p, nullptr));
    EXPECT_EQ(p.data.N, 2);
    EXPECT_EQ(p.data.sections[0].X(2), 5.0f);
    EXPECT_FALSE(p.data.sections[0].GG.has_value());

    const char* bad[] = {
        "\"p\"\r\n\"r\"\r\n\"1\"\r\n\"10\"\r\n\"9.8\"\r\n\"2\"\r\n\"0\"\r\n\"0\"\r\n\"3\"\r\n\"0.03\"\r\n\"1\"\r\n\"2\"\r\n\"3\"\r\n\"4\"\r\n\"5\"\r\n\"6\"\r\n",
        "\"p\"\r\n\"r\"\r\n\"2\"\r\n\"10\"\r\n\"9.8\"\r\n\"3\"\r\n\"0\"\r\n\"0\"\r\n\"2\"\r\n\"0.03\"\r\n\"1\"\r\n\"2\"\r\n",
        "\"p\"\r\n\"r\"\r\n\"五\"\r\n\"10\"\r\n\"9.8\"\r\n\"3\"\r\n",
        "\"p\"\r\n\"r\"\r\n\"1\"\r\n\"10\"\r\n\"9.8\"\r\n\"100000000\"\r\n\"0\"\r\n\"0\"\r\n\"0\"\r\n\"0.03\"\r\n",
    };
    for (const char* b : bad) {
        SCOPED_TRACE(b);
        ProjectFileReader rb;
        ASSERT_TRUE(rb.openBytes(QByteArray(b)));
        HdProject q = p;
        QString err;
        EXPECT_FALSE(readHdProject(rb, q, &err));
        EXPECT_FALSE(err.isEmpty());
        EXPECT_EQ(q.data.N, 2);
    }
}

}  // namespace

namespace {

// "完  成" takes a section whole or not at all: every cell is checked and
// a bad one named; the section keeps what it held.
TEST(RiverSectionEntry, EveryCellIsCheckedAndNamed)
{
    const struct {
        const char *L, *GG, *NP, *n, *x2, *y2;
        const char* named;
    } cases[] = {
        {"abc", "0", "2", "0.03", "5", "9.5", "第1个断面的距前一个断面的距离L"},
        {"0", "nan", "2", "0.03", "5", "9.5", "第1个断面的河段的局部阻力系数GG"},
        {"0", "0", "x", "0.03", "5", "9.5", "第1个断面的该断面地形点个数"},
        {"0", "0", "9", "0.03", "5", "9.5", "第1个断面的该断面地形点个数"},  // above NPmax
        {"0", "0", "2", "", "5", "9.5", "第1个断面的该断面平均糙率n"},
        {"0", "0", "2", "-1", "5", "9.5", "第1个断面的该断面平均糙率n"},
        {"-1", "0", "2", "0.03", "5", "9.5", "第1个断面的距前一个断面的距离L"},
        {"0", "0", "2", "0.03", "", "9.5", "第1个断面的第2个地形点的横坐标 X"},
        {"0", "0", "2", "0.03", "5", "1e30", "第1个断面的第2个地形点的纵坐标 Y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        HdData d;
        d.setCount(1);
        d.setPointLimit(3);
        ASSERT_TRUE(d.storeSection(1, "7", "0.1", "2", "0.02", {"1", "2"}, {"3", "4"}));
        QString error;
        EXPECT_FALSE(d.storeSection(1, QString::fromUtf8(c.L), QString::fromUtf8(c.GG), QString::fromUtf8(c.NP),
                                    QString::fromUtf8(c.n), {"0", QString::fromUtf8(c.x2)},
                                    {"10", QString::fromUtf8(c.y2)}, &error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.named))) << error.toStdString();
        const HdRecord& r = d.sections[0];
        EXPECT_EQ(r.L, 7.0f);
        EXPECT_EQ(r.GG, 0.1f);
        EXPECT_EQ(r.n, 0.02f);
        EXPECT_EQ(r.NP, 2);
        EXPECT_EQ(r.X(2), 2.0f);
        EXPECT_EQ(r.Y(2), 4.0f);
    }
}

}  // namespace
