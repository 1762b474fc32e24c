/*
 * Tests the weir layout tables, the bay-width tips and the weir project file. The first test
 * checks that common plus type labels and defaults match each type's row count. The second checks
 * that the tips come from the texts alone. The third writes a project and reads it back. The last
 * checks that broken files are refused without touching the project.
 */
#include "platform/core/mdlcal.h"
#include "platform/core/projectfile.h"
#include "weirs/core/ylcompute.h"
#include "weirs/core/ylparams.h"
#include "weirs/core/ylproject.h"
#include "common/stalecells.h"

#include <gtest/gtest.h>

namespace {

TEST(WeirLayout, EveryTypeHasALabelAndADefaultForEachRow)
{
    for (int type = 0; type < yl::kWeirTypeCount; ++type) {
        const int rows = yl::rowCount(type);
        EXPECT_EQ(yl::commonLabels().size() + yl::typeLabels(type).size(), rows) << type;
        // One default fewer than rows, since row 0 holds the weir type's name rather than a
        // default.
        EXPECT_EQ(yl::typeDefaults(type).size(), rows - 1) << type;
    }
    EXPECT_EQ(yl::typeDefaults(yl::indexOf(yl::WeirType::Wes)).value(9), QStringLiteral("高坝圆形墩头"));
    EXPECT_EQ(yl::typeDefaults(yl::indexOf(yl::WeirType::Polyline)).value(9), QStringLiteral("Ⅰ型"));
    // The trapezoidal load variant starts with P 5 and δ 30, the list's
    // choice with 2.5 and 20.
    EXPECT_EQ(yl::loadDefaults(1).mid(0, 8),
              QStringList({"10", "5", "30", "5", "7", "1", "20", "20"}));
    EXPECT_EQ(yl::typeDefaults(yl::indexOf(yl::WeirType::Trapezoidal)).mid(1, 2), QStringList({"2.5", "20"}));
    EXPECT_EQ(yl::loadDefaults(0), yl::typeDefaults(0));
}

TEST(WeirLayout, BayWidthTipsOfTheBroadCrestedWeirWithoutSill)
{
    resetCal();
    // The test later asserts these cells are still stale, proving bayWidthTips neither reads nor
    // refreshes them.
    plantStaleCells();  // the tips work from the texts alone
    QString t5 = QStringLiteral("old5"), t6 = QStringLiteral("old6");
    ASSERT_TRUE(yl::bayWidthTips("3", "12", "40", "1.0", t5, t6));
    EXPECT_EQ(t5, QStringLiteral("计算中孔流量系数mm。【 取B=13 】"));
    EXPECT_EQ(t6, QStringLiteral("计算边孔流量系数ms。【 取B=15 】"));
    EXPECT_TRUE(cellsStillStale());
    // With a single bay both tips ask for one m, and the second warns to keep both equal.
    ASSERT_TRUE(yl::bayWidthTips("1", "12", "40", "1.0", t5, t6));
    EXPECT_EQ(t5, QStringLiteral("计算流量系数m"));
    EXPECT_EQ(t6, QStringLiteral("计算流量系数m。当孔数n=1时，请将两栏m值填写一致，以免计算出错"));
    // A row that is no number, or a count beyond 16 bits, leaves the tips.
    for (const char* n : {"x", "40000"}) {
        EXPECT_FALSE(yl::bayWidthTips(n, "12", "40", "1.0", t5, t6));
        EXPECT_FALSE(yl::bayWidthTips("3", "", "40", "1.0", t5, t6));
        // Each refused call keeps the tips from the last accepted call, the n=1 texts.
        EXPECT_EQ(t5, QStringLiteral("计算流量系数m"));
    }
}

TEST(WeirProject, WritesTypeSecondIndexAndEveryRowAndReadsThemBack)
{
    YlProject p;
    p.type = yl::indexOf(yl::WeirType::Wes);
    p.secondIndex = 1;
    p.values = QStringList{yl::weirTypeName(yl::indexOf(yl::WeirType::Wes))};
    for (int row = 1; row < yl::rowCount(yl::indexOf(yl::WeirType::Wes)); ++row)
        p.values << QString::number(row) + QStringLiteral(".5");
    // A non-numeric cell must survive writing and reading unchanged.
    p.values[6] = QStringLiteral("abc");  // cells come back as typed
    ProjectFileWriter w;
    writeYlProject(w, p, {});
    const QByteArray bytes = w.bytes();
    EXPECT_TRUE(bytes.startsWith("\"2\"\r\n\"1\"\r\n\"实用堰：WES标准型剖面\"\r\n"));
    // Two header lines, then one line per row: 14 rows for this type, name included.
    EXPECT_EQ(bytes.count("\r\n"), 2 + 14);

    ProjectFileReader r;
    ASSERT_TRUE(r.openBytes(bytes));
    YlProject back;
    QString err;
    ASSERT_TRUE(readYlProject(r, back, &err)) << err.toStdString();
    EXPECT_EQ(back.type, p.type);
    EXPECT_EQ(back.secondIndex, 1);
    EXPECT_EQ(back.values, p.values);
}

TEST(WeirProject, RefusesBrokenFilesAndLeavesTheProject)
{
    const QByteArray full = "\"0\"\r\n\"-1\"\r\n\"有底坎宽顶堰\"\r\n\"10\"\r\n\"5\"\r\n\"30\"\r\n"
                            "\"5\"\r\n\"7\"\r\n\"3\"\r\n\"12\"\r\n\"40\"\r\n\"1.0\"\r\n\"0.32\"\r\n"
                            "\"0.10\"\r\n\"0.10\"\r\n\"1.00\"\r\n";
    // Each case must fail in openBytes or in readYlProject. full.mid(11) drops the first two
    // lines, "0" plus CRLF (5 bytes) and "-1" plus CRLF (6 bytes), so a new type and second index
    // can be prefixed.
    const QByteArray cases[] = {
        full.left(full.size() - 8),           // ends before the last row
        QByteArray(),                          // empty
        "\"7\"\r\n\"-1\"\r\n" + full.mid(11),  // type outside the list
        "\"x\"\r\n" + full.mid(5),             // type not a number
        "\"2\"\r\n\"3\"\r\n" + full.mid(11),   // pier type outside its list
        "\"4\"\r\n\"\"\r\n" + full.mid(11),    // section index not a number
    };
    for (const QByteArray& bytes : cases) {
        ProjectFileReader r;
        YlProject p;
        p.type = 5;
        QString err;
        const bool opened = r.openBytes(bytes);
        EXPECT_FALSE(opened && readYlProject(r, p, &err)) << bytes.constData();
        // A refused read must not assign anything partially: type stays at its preset 5 and values
        // stay empty.
        EXPECT_EQ(p.type, 5);
        EXPECT_TRUE(p.values.isEmpty());
    }
    ProjectFileReader r;
    ASSERT_TRUE(r.openBytes(full));
    YlProject p;
    QString err;
    ASSERT_TRUE(readYlProject(r, p, &err));
    // The type name line plus the 13 value lines give 14 values, the last being "1.00".
    EXPECT_EQ(p.values.size(), 14);
    EXPECT_EQ(p.values.value(13), QStringLiteral("1.00"));
}

}  // namespace
