/*
 * Tests how several structures share a given discharge for each tailwater case. Data holds a
 * tailwater level and discharge per case and, per structure, a curve of optional level and
 * discharge points. computeAllCases searches between the lowest and highest tabulated levels for
 * the upstream level at which the shares interpolated by lhxlShare add up to the case's discharge.
 * It reports the bracket, the level, the shares, an evaluation count and the solved and
 * metTolerance flags. checkData guards the input, resultRows formats the table, and caseCells,
 * storeCase, writeProject and readProject move the data between cells, files and Data.
 */
#include "diversion/core/lhxlcalc.h"
#include "platform/core/mdlcal.h"
#include "platform/core/projectfile.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

using lhxl::Data;

void setCurve(Data& d, int c, int s, std::initializer_list<std::pair<float, float>> pts)
{
    // Fills points from 0 in order for one case and structure; later points keep what they held,
    // which is empty in fresh data.
    int p = 0;
    for (auto [z, q] : pts) {
        d.level(c, s, p) = z;
        d.discharge(c, s, p) = q;
        ++p;
    }
}

// The worked example: one case, two structures of three points each.
Data workedData(float discharge)
{
    // At any level the first structure passes twice what the second does, so 150 is met at 102
    // (100 + 50) and 75 at 101 (50 + 25).
    Data d = lhxl::makeData(1, 2, 3);
    d.tailLevel[0] = 95;
    d.tailDischarge[0] = discharge;
    setCurve(d, 0, 0, {{100, 0}, {102, 100}, {104, 300}});
    setCurve(d, 0, 1, {{100, 0}, {102, 50}, {104, 150}});
    return d;
}

TEST(CombinedCurves, WorkedExampleRows)
{
    // 150 is met at 102, the middle of the bracket 100 to 104, on the first evaluation; 75 needs a
    // second step down to 101.
    struct Case {
        float q;
        QStringList row;
        int evaluations;
    } cases[] = {
        {150, {"", "102.000", "95.000", "150.000", "100.000", "50.000"}, 1},
        {75, {"", "101.000", "95.000", "75.000", "50.000", "25.000"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.q);
        resetCal();
        const Data d = workedData(c.q);
        QString err;
        ASSERT_TRUE(lhxl::checkData(d, err)) << err.toStdString();
        const auto res = computeAllCases(d);
        EXPECT_EQ(res[0].levelLow, 100.0f);
        EXPECT_EQ(res[0].levelHigh, 104.0f);
        EXPECT_EQ(res[0].evaluations, c.evaluations);
        EXPECT_TRUE(res[0].solved);
        // Rows start with an empty cell, then give the level, the tailwater level, the total and
        // each share, all to three decimals.
        EXPECT_EQ(resultRows(d, res).value(0), c.row);
    }
}

TEST(CombinedCurves, DischargesSinglePrecisionCannotResolveAreResults)
{
    // Near 100 m a step of the level changes the total by more than the
    // discharge itself: the bisection runs to its limit around the answer.
    for (float q : {0.00005f, 0.37f, 449.9999f}) {
        SCOPED_TRACE(q);
        resetCal();
        const auto res = computeAllCases(workedData(q));
        EXPECT_TRUE(res[0].solved);
        EXPECT_NEAR(res[0].total, q, 1e-3);
    }
    resetCal();
    // The two curves pass 450 at most, at 104, so 450.5 is out of reach; -1 is below the zero they
    // pass at 100.
    EXPECT_FALSE(computeAllCases(workedData(450.5f))[0].solved);
    EXPECT_FALSE(computeAllCases(workedData(-1))[0].solved);
}

TEST(CombinedCurves, LookupOnOneStructure)
{
    // Above the last filled point the share stays at its last discharge, so 105 and 1000 both give
    // 300. Below the first point the first segment is extended, so 99 gives -50.
    Data d = lhxl::makeData(1, 2, 4);
    setCurve(d, 0, 0, {{100, 0}, {102, 100}, {104, 300}});  // point 4 left empty
    setCurve(d, 0, 1, {{100, 0}, {102, 50}, {104, 150}, {106, 250}});
    const struct {
        float z, q;
    } cases[] = {{102, 100}, {103, 200}, {99, -50}, {104, 300}, {105, 300}, {1000, 300}};
    for (auto c : cases)
        EXPECT_FLOAT_EQ(lhxlShare(d, 0, 0, c.z), c.q) << c.z;
}

// Cases with curves of different lengths (empty points count as level 0 in
// the bracket) and discharges the structures can and cannot pass.
Data mixedData()
{
    // The three structures fill 4, 5 and 2 of the 5 points; the second reaches 105, which tops the
    // bracket. Only the discharge changes from case to case.
    Data d = lhxl::makeData(4, 3, 5);
    const float q[] = {150, 333.3f, 0.37f, 900};
    for (int c = 0; c < 4; ++c) {
        d.tailLevel[c] = 90 + c;
        d.tailDischarge[c] = q[c];
        setCurve(d, c, 0, {{100, 0}, {101, 20}, {102.5f, 110}, {104, 300}});
        setCurve(d, c, 1, {{100.2f, 0}, {101.7f, 35}, {103, 90}, {104.2f, 150}, {105, 180}});
        setCurve(d, c, 2, {{101, 0}, {103.5f, 40}});
    }
    return d;
}

TEST(CombinedCurves, SolvedCasesAddUpAndStayInTheirBracket)
{
    resetCal();
    const Data d = mixedData();
    QString err;
    ASSERT_TRUE(lhxl::checkData(d, err)) << err.toStdString();
    const auto res = computeAllCases(d);
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(res[c].levelLow, 0.0f);  // shorter curves leave empty points
        EXPECT_EQ(res[c].levelHigh, 105.0f);
        EXPECT_TRUE(res[c].solved);
        EXPECT_GE(res[c].level, res[c].levelLow);
        EXPECT_LE(res[c].level, res[c].levelHigh);
        float sum = 0;
        for (int s = 0; s < 3; ++s) {
            sum += res[c].shares[s];
            EXPECT_FLOAT_EQ(res[c].shares[s], lhxlShare(d, c, s, res[c].level));
        }
        // A case either meets the tolerance, with the shares adding up within 1e-4, or stops at
        // 10002 evaluations; either way the total is within 0.1 % of the discharge.
        if (res[c].metTolerance)
            EXPECT_NEAR(sum, *d.tailDischarge[c], 1e-4);
        else
            EXPECT_EQ(res[c].evaluations, 10002);
        EXPECT_NEAR(sum, *d.tailDischarge[c], 1e-3 * *d.tailDischarge[c]);
    }
    // 900 m3/s is more than the 520 m3/s the three pass at 105 m.
    EXPECT_FALSE(res[3].solved);
    EXPECT_EQ(res[3].evaluations, 10002);
    // The unsolved case ends at the top of its bracket.
    EXPECT_NEAR(res[3].level, 105, 1e-4);
    // Cases are numbered from 1 here, so index 3 is case 4.
    EXPECT_EQ(unsolvedCases(res), QList<int>{4});
    EXPECT_TRUE(unsolvedText(unsolvedCases(res)).contains("第4个下游水位"));
}

TEST(CombinedCurves, CaseThreeIsRowFourAndEmptyCaseShowsZeros)
{
    resetCal();
    // Ten cases of one two-point structure are left wholly empty.
    Data d = lhxl::makeData(10, 1, 2);
    const auto res = computeAllCases(d);  // an empty case: bracket 0 to 0
    // Even with nothing typed the search meets its tolerance, and the row shows zeros.
    EXPECT_TRUE(res[2].metTolerance);
    const QList<QStringList> rows = resultRows(d, res);
    ASSERT_EQ(rows.size(), 10);  // rows 2.. of the table: case 3 on row 4
    EXPECT_EQ(rows[2], (QStringList{"", "0.000", "0.000", "0.000", "0.000"}));
}

TEST(CombinedCurvesInput, RefusalsNameCaseStructureAndPoint)
{
    // mention is a fragment the message must contain, naming the case, the structure with its
    // default name and the point, each counted from 1.
    struct Case {
        const char* what;
        void (*edit)(Data&);
        const char* mention;
    } cases[] = {
        {"no tailwater level", [](Data& d) { d.tailLevel[1].reset(); }, "第2个下游水位的“下游水位(m)”为空"},
        {"no discharge", [](Data& d) { d.tailDischarge[0].reset(); }, "第1个下游水位的“相应下游过流量(m3/s)”"},
        {"one point", [](Data& d) { for (int p = 1; p < 4; ++p) { d.level(2, 2, p).reset(); d.discharge(2, 2, p).reset(); } },
         "第3个下游水位、第3号泄流建筑物“3# 泄流建筑物”的泄流曲线至少需要2个点"},
        {"level without discharge", [](Data& d) { d.discharge(0, 1, 2).reset(); }, "第2号泄流建筑物“2# 泄流建筑物”的第3点的“泄流量(m3/s)”为空"},
        {"levels not rising", [](Data& d) { d.level(1, 0, 3) = 102.5f; }, "第2个下游水位、第1号泄流建筑物“1# 泄流建筑物”的第4点的上游水位必须大于第3点"},
        {"gap in a curve", [](Data& d) { d.level(0, 2, 1).reset(); d.discharge(0, 2, 1).reset(); d.level(0, 2, 2) = 104; d.discharge(0, 2, 2) = 50; },
         "第3号泄流建筑物“3# 泄流建筑物”的第3点之前有空点"},
        // −1 at one point once gave its structure a release of −0.219.
        {"negative discharge", [](Data& d) { d.discharge(0, 0, 0) = -1; }, "第1号泄流建筑物“1# 泄流建筑物”的第1点的泄流量(m3/s)"},
        {"falling curve", [](Data& d) { d.discharge(0, 1, 3) = 0; d.discharge(0, 1, 2) = 10; d.discharge(0, 1, 1) = 20; },
         "第2号泄流建筑物“2# 泄流建筑物”的第3点的泄流量不能小于第2点"},
        {"huge level", [](Data& d) { d.level(0, 0, 3) = 1e30f; }, "第1号泄流建筑物“1# 泄流建筑物”的第4点的上游水位(m)"},
        // Beyond the highest level as typed, though single precision keeps it as 10000.
        {"level typed beyond its bound",
         [](Data& d) { lhxl::parseElem(QStringLiteral("level"), QStringLiteral("10000.0001"), d.level(0, 0, 3)); },
         "第1号泄流建筑物“1# 泄流建筑物”的第4点的上游水位(m)"},
        {"zero tailwater discharge", [](Data& d) { d.tailDischarge[1] = 0; }, "第2个下游水位的相应下游过流量(m3/s)"},
        {"huge tailwater level", [](Data& d) { d.tailLevel[0] = -1e30f; }, "第1个下游水位的下游水位(m)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case breaks one thing in otherwise valid mixed data.
        Data d = mixedData();
        c.edit(d);
        QString err;
        EXPECT_FALSE(lhxl::checkData(d, err));
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.mention))) << err.toStdString();
    }
}

TEST(CombinedCurvesData, ResizeKeepsWhatFits)
{
    Data d = mixedData();
    d.names[1] = "溢洪道";
    // Going to 3 cases, 2 structures and 6 points drops the fourth case and the third structure.
    // Point 5 (index 4) of structure 2 in case 3 is kept, and the new sixth point is empty.
    d.resize(3, 2, 6);
    EXPECT_EQ(d.names, (QStringList{"1# 泄流建筑物", "溢洪道"}));
    EXPECT_EQ(*d.tailDischarge[1], 333.3f);
    EXPECT_EQ(*d.level(2, 1, 4), 105.0f);
    EXPECT_FALSE(d.level(2, 1, 5).has_value());
    // Growing back adds an empty structure with its default name rather than restoring the dropped
    // one.
    d.resize(3, 3, 6);
    EXPECT_EQ(d.names[2], "3# 泄流建筑物");
    EXPECT_FALSE(d.level(0, 2, 0).has_value());
}

TEST(CombinedCurvesData, StoreCaseEmptiesAndRefuses)
{
    Data d = lhxl::defaultData();
    lhxl::CaseCells cells = lhxl::caseCells(d, 1);
    cells.tailLevel = "95";
    cells.tailDischarge = "1200";
    // points is indexed by point, then by column, with two columns per structure: [2][3] is the
    // discharge of structure 2 at point 3.
    cells.points[0][0] = "100.5";
    QString err;
    ASSERT_TRUE(lhxl::storeCase(d, 1, cells, err));
    EXPECT_EQ(lhxl::caseCells(d, 1).tailLevel, "95");
    EXPECT_EQ(lhxl::caseCells(d, 1).tailDischarge, "1200");
    EXPECT_EQ(lhxl::caseCells(d, 1).points[0][0], "100.5");
    EXPECT_EQ(lhxl::caseCells(d, 0).tailLevel, "");

    cells.tailDischarge = "";    // an emptied cell empties its element
    cells.points[2][3] = "1.2.3";  // not a number: nothing is stored
    // The whole case is refused, so the emptied tailwater discharge is not stored either.
    EXPECT_FALSE(lhxl::storeCase(d, 1, cells, err));
    EXPECT_TRUE(err.contains("第2号泄流建筑物“2# 泄流建筑物”第3点的泄流量(m3/s)")) << err.toStdString();
    EXPECT_EQ(*d.tailDischarge[1], 1200.0f);
    // storeCase accepts a negative number, although checkData refuses one.
    cells.points[2][3] = "-4";
    ASSERT_TRUE(lhxl::storeCase(d, 1, cells, err));
    EXPECT_FALSE(d.tailDischarge[1].has_value());
    EXPECT_EQ(*d.discharge(1, 1, 2), -4.0f);
}

TEST(CombinedCurvesProject, DefaultFileAndRoundTrip)
{
    Data d = lhxl::defaultData();
    d.tailLevel[1] = 95;
    d.tailDischarge[1] = 1200;
    d.level(1, 2, 9) = 102.5f;
    d.names[0] = "导流洞";
    const QString boxes[3] = {"10", "3", "10"};
    ProjectFileWriter w;
    lhxl::writeProject(w, boxes, d);
    const QByteArray bytes = w.bytes();
    const QList<QByteArray> lines = bytes.split('\n');
    // 6 head lines (three counts and three names) plus 10 cases of 62 lines, each with 2 tailwater
    // lines and then 3 structures × 10 points × 2, give 626.
    ASSERT_EQ(lines.size() - 1, 626);
    EXPECT_EQ(lines[3], QString("\"导流洞\"\r").toUtf8());
    EXPECT_EQ(lines[6], "\"\"\r");                  // case 1 empty
    EXPECT_EQ(lines[6 + 62], "\"95\"\r");           // case 2 after 2 + 60 lines
    // Within a case the points go structure by structure, level then discharge, so point 10 of
    // structure 3 is the 30th pair, 2 × 29 lines on.
    EXPECT_EQ(lines[6 + 62 + 2 + 2 * 29], "\"102.5\"\r");

    // The same content is read back from both UTF-8 and GB18030 bytes.
    for (const char* codec : {"UTF-8", "GB18030"}) {
        SCOPED_TRACE(codec);
        QStringEncoder enc(codec);
        const QByteArray file = enc.encode(QStringDecoder(QStringDecoder::Utf8).decode(bytes));
        ProjectFileReader r;
        ASSERT_TRUE(r.openBytes(file));
        // Reading replaces a 2 × 2 × 2 Data with the sizes given in the file.
        Data back = lhxl::makeData(2, 2, 2);
        QString err;
        ASSERT_TRUE(lhxl::readProject(r, back, &err)) << err.toStdString();
        EXPECT_EQ(back.names, d.names);
        EXPECT_EQ(back.tailLevel, d.tailLevel);
        EXPECT_EQ(back.tailDischarge, d.tailDischarge);
        EXPECT_EQ(back.curveLevel, d.curveLevel);
        EXPECT_EQ(back.curveDischarge, d.curveDischarge);
    }
}

TEST(CombinedCurvesProject, BadFilesLeaveTheDataAlone)
{
    const struct {
        const char* what;
        QByteArray bytes;
        const char* message;  // empty: any message
    } cases[] = {
        {"short", "\"1\"\r\n\"1\"\r\n\"2\"\r\n\"a\"\r\n\"1\"\r\n", ""},
        {"count out of range", "\"1\"\r\n\"21\"\r\n\"2\"\r\n",
         "工程数据文件“/p/x.lqh”第2行的“泄流建筑物个数”（21）不是 1～20 之间的整数，文件未能打开。"},
        {"count not whole", "\"1\"\r\n\"1\"\r\n\"2.5\"\r\n",
         "工程数据文件“/p/x.lqh”第3行的“各泄流曲线中   曲线点数最多的个数”（2.5）不是 2～200 之间的整数，"
         "文件未能打开。"},
        {"element not a number", "\"1\"\r\n\"1\"\r\n\"2\"\r\n\"a\"\r\n\"1\"\r\n\"2\"\r\n\"x\"\r\n\"1\"\r\n\"2\"\r\n\"3\"\r\n",
         "工程数据文件“/p/x.lqh”第7行的值“x”不是数值，文件未能打开。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectFileReader r;
        // The path is given so that messages can name the file.
        ASSERT_TRUE(r.openBytes(c.bytes, QStringLiteral("/p/x.lqh")));
        // Every refusal must leave this one case with discharge 150 as it was.
        Data d = workedData(150);
        QString err;
        EXPECT_FALSE(lhxl::readProject(r, d, &err));
        EXPECT_FALSE(err.isEmpty());
        if (*c.message) {
            EXPECT_EQ(err, QString::fromUtf8(c.message));
        }
        EXPECT_EQ(d.cases, 1);
        EXPECT_EQ(*d.tailDischarge[0], 150.0f);
    }
}

}  // namespace
