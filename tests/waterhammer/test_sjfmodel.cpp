// The diversion-system model: placement rules, the editor's return copy,
// the per-pipe arrays and the .sjf project file.
#include "platform/core/projectfile.h"
#include "waterhammer/sjffixtures.h"
#include "waterhammer/core/sjfparams.h"
#include "waterhammer/core/sjfmodel.h"
#include "waterhammer/core/sjfproject.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

using namespace sjf;

namespace {

// −9999 is returned when the cell holds no number, so a failed conversion cannot pass for a real
// value.
float num(const CellValue& v)
{
    float x = -9999;
    v.toFloat(x);
    return x;
}

// The rows of a grid of `rows` × `cols` empty cells.
TextTable blank(int rows, int cols)
{
    // Each row has `cols` empty strings, so the editor's grids can be built up cell by cell.
    TextTable t;
    for (int r = 0; r < rows; ++r)
        t << QStringList(QList<QString>(cols));
    return t;
}

QStringList linesOf(const QByteArray& bytes)
{
    // Files end with CRLF, so the last split piece must be empty. Only then is it dropped.
    QStringList l = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    EXPECT_TRUE(l.last().isEmpty());
    l.removeLast();
    return l;
}

QStringList writeLines(const SjfProject& p)
{
    ProjectFileWriter w;
    writeSjfProject(w, p);
    return linesOf(w.bytes());
}

bool readBytes(const QByteArray& bytes, SjfProject& p, QString* err = nullptr)
{
    ProjectFileReader r;
    QString e;
    // An open failure returns false without touching the caller's err, because the reader's own
    // message goes to e.
    if (!r.openBytes(bytes, QStringLiteral("t.sjf"), &e))
        return false;
    return readSjfProject(r, p, err ? err : &e);
}

SjfProject freshProject(int pipes)
{
    SjfProject p;
    // These are the eight main boxes. The pipe count is at index 3, and the tailwater level is
    // last, at index 7.
    const std::array<QString, 8> boxes{QStringLiteral("124.081"), QStringLiteral("0"), QStringLiteral("4"),
                                       QString::number(pipes), QStringLiteral("4"),
                                       QStringLiteral("2060000000"), QStringLiteral("999.6"),
                                       QStringLiteral("0")};
    p.mainBoxes = boxes;
    // Row 0 of the pipe table numbers the pipes 1 to `pipes`; all other cells are empty.
    for (int r = 0; r < kPipeTableRows; ++r) {
        QStringList row;
        for (int c = 1; c <= pipes; ++c)
            row << (r == 0 ? QString::number(c) : QString());
        p.table << row;
    }
    p.model.create(pipes);
    return p;
}

} // namespace

TEST(SjfRules, PlacementRefusals)
{
    struct Case {
        int code, row, col;
        const char* begins;   // empty: accepted
    } cases[] = {
        {0, 11, 1, ""},
        {0, 11, 2, "您好， [引水系统进水口]只适用于第一个管段"},
        {0, 12, 1, "您好， [引水系统进水口]只适用于第一个管段"},
        {1, 11, 1, "您好， 第一个管段的进口边界条件只适用于"},
        {9, 11, 1, "您好， 第一个管段的进口边界条件只适用于"},
        {1, 11, 2, ""},
        {2, 12, 1, ""},
        {4, 11, 2, "您好， [岔管的封闭端][调压室]"},
        {8, 11, 3, "您好， [岔管的封闭端][调压室]"},
        {4, 12, 2, ""},
        {9, 12, 2, "您好， [尾水管]只适用于管段的进口边界条件！"},
        {9, 11, 3, ""},
        {10, 11, 2, "您好， [下游尾水出口]只适用于管段的出口边界条件"},
        {10, 12, 2, ""},
    };
    for (const Case& c : cases) {
        const QString got = placementRefusal(BoundaryCode(c.code), c.row, c.col);
        const QString want = QString::fromUtf8(c.begins);
        if (want.isEmpty())
            EXPECT_TRUE(got.isEmpty()) << c.code << " " << c.row << " " << c.col;
        else
            EXPECT_TRUE(got.startsWith(want)) << c.code << " " << c.row << " " << c.col << " "
                                              << got.toStdString();
    }
}

TEST(SjfRules, RatedDischargeCellKeepsTypedValues)
{
    struct Case {
        int code;
        const char* before;
        const char* after;
    } cases[] = {
        {0, "", "--"},  {0, "12.5", "--"}, {4, "3", "--"},  {5, "--", ""},
        {6, "--", ""},  {7, "12.5", "12.5"}, {8, "", ""},   {9, "--", "--"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ratedDischargeCell(BoundaryCode(c.code), QString::fromUtf8(c.before)),
                  QString::fromUtf8(c.after))
            << c.code << " " << c.before;
}

TEST(SjfModel, ArraysAreOneBasedAndChecked)
{
    BoundaryModel m(3);
    // Index 100 is the last slot that is kept. Writes to 101 and to 0 are dropped, as is the pump
    // grid's column 31.
    m.pipe(2).OpeningCurveTime.set(100, CellValue::fromText(QStringLiteral("9")));
    m.pipe(2).OpeningCurveTime.set(101, CellValue::fromText(QStringLiteral("x")));
    m.pipe(2).OpeningCurveTime.set(0, CellValue::fromText(QStringLiteral("x")));
    m.pipe(2).PumpTables[0].N.set(30, 30, CellValue::fromNumber(1));
    m.pipe(2).PumpTables[0].N.set(30, 31, CellValue::fromNumber(2));
    // The model has three pipes, so writing to pipe 4 is lost. Reading it gives a default pipe
    // whose outlet is Intake.
    m.pipe(4).OutletBoundaryCode = BoundaryCode::Valve;   // no pipe 4: goes nowhere
    EXPECT_EQ(m.pipe(2).OpeningCurveTime.at(100).shown(), QStringLiteral("9"));
    EXPECT_TRUE(m.pipe(2).OpeningCurveTime.at(101).isEmpty());
    EXPECT_TRUE(m.pipe(2).OpeningCurveTime.at(0).isEmpty());
    EXPECT_EQ(num(m.pipe(2).PumpTables[0].N.at(30, 30)), 1.0f);
    EXPECT_TRUE(m.pipe(2).PumpTables[0].N.at(30, 31).isEmpty());
    EXPECT_EQ(m.pipe(4).OutletBoundaryCode, BoundaryCode::Intake);
    // A fresh pipe has no inlet code set, which reads as −1.
    EXPECT_EQ(m.pipe(1).inletCode(), -1);

    // Resizing keeps the pipes that stay; creating anew empties them.
    m.pipe(1).OutletBoundaryCode = BoundaryCode::TurbineConstSpeed;
    // Shrinking keeps pipes 1 and 2 as they were. Growing back adds an empty pipe 3, and create
    // resets every pipe.
    m.resize(2);
    EXPECT_EQ(m.pipe(1).OutletBoundaryCode, BoundaryCode::TurbineConstSpeed);
    EXPECT_EQ(m.pipe(2).OpeningCurveTime.at(100).shown(), QStringLiteral("9"));
    m.resize(3);
    EXPECT_TRUE(m.pipe(3).OpeningCurveTime.at(100).isEmpty());
    m.create(3);
    EXPECT_EQ(m.pipe(1).OutletBoundaryCode, BoundaryCode::Intake);
}

TEST(SjfModel, ConstantSpeedReturnTakesGroupsOfThree)
{
    EditorContents e;
    // Column 0 holds the row number and column 1 the opening. Columns 2 to 10 hold three groups of
    // Q1', relative head and velocity, one group per unit speed.
    TextTable g = blank(5, 11);   // 3 openings, 3 unit speeds
    for (int j = 2; j <= 10; ++j)
        g[0][j] = QString::number(10 * ((j + 1) / 3));
    for (int i = 2; i <= 4; ++i) {
        g[i][0] = QString::number(i);
        g[i][1] = QString::number(i * 0.1);
        for (int j = 2; j <= 10; ++j)
            g[i][j] = QStringLiteral("%1.%2").arg(i).arg(j);
    }
    e.grid[6] = g;
    e.grid[4] = blank(2, 2);
    // TxtCS items 7 and 8 give three openings and three unit speeds, and item 15 gives the maximum
    // opening of 40.
    e.TxtCS[7] = QStringLiteral("3");
    e.TxtCS[8] = QStringLiteral("3");
    e.TxtCS[15] = QStringLiteral("40");
    PipeBoundary b;
    b.SurgeCurveLevel.set(1, CellValue::fromText(QStringLiteral("left")));
    storeBoundary(b, BoundaryCode::TurbineConstSpeed, e);
    for (int r = 1; r <= 3; ++r)
        for (int gi = 1; gi <= 3; ++gi) {
            // Group gi starts at column 3·gi − 1, and data row r is grid row r + 1.
            const int col = 3 * gi - 1;   // columns 2, 5, 8
            EXPECT_EQ(b.TurbineUnitFlow.at(r, gi).shown(), QStringLiteral("%1.%2").arg(r + 1).arg(col));
            EXPECT_EQ(b.TurbineRelHead.at(r, gi).shown(), QStringLiteral("%1.%2").arg(r + 1).arg(col + 1));
            EXPECT_EQ(b.TurbineVelocity.at(r, gi).shown(), QStringLiteral("%1.%2").arg(r + 1).arg(col + 2));
        }
    EXPECT_EQ(b.TurbineUnitSpeed.at(2).shown(), QStringLiteral("20"));
    EXPECT_EQ(b.BoundaryParams.at(bp::OpeningCount), QStringLiteral("3"));
    EXPECT_EQ(b.BoundaryParams.at(bp::MaxOpening), QStringLiteral("40"));
    // Only the chosen type's arrays change.
    EXPECT_EQ(b.SurgeCurveLevel.at(1).shown(), QStringLiteral("left"));
}

TEST(SjfModel, VariableSpeedReturnWithoutRunawayCurve)
{
    EditorContents e;
    for (int i = 0; i < vs::Count; ++i)
        e.Txtfj[size_t(i)] = boxDefault(QStringLiteral("Txtfj"), i);
    // Item 7 is GD2. Because "abc" is not a number, the 77 set below survives the return.
    e.Txtfj[7] = QStringLiteral("abc");   // not a number: the item keeps its value
    e.Check1 = false;
    e.grid[8] = blank(9, 2);
    e.grid[9] = blank(9, 2);
    e.grid[9][1][0] = QStringLiteral("5");
    e.grid[7] = blank(10, 10);
    PipeBoundary b;
    b.VarSpeedParams[vs::GD2] = 77;
    b.RunawayOpening.set(1, CellValue::fromText(QStringLiteral("earlier")));
    storeBoundary(b, BoundaryCode::TurbineVarSpeed, e);
    // With Check1 off the flag is 0 and the runaway arrays keep their earlier contents.
    EXPECT_EQ(b.runawayFlag(), 0);
    EXPECT_EQ(b.RunawayOpening.at(1).shown(), QStringLiteral("earlier"));
    EXPECT_EQ(b.VarSpeedParams[vs::GD2], 77.0f);
    EXPECT_EQ(b.VarSpeedParams[vs::RunnerDiameter], 1.4f);
}

TEST(SjfProjectFile, FreshProjectHoldsFortyTwoQuotedLines)
{
    const QStringList l = writeLines(freshProject(2));
    // Block A has 8 lines and block B has the 15-row table's cells for two pipes (30 lines). Block
    // C holds two code lines per fresh pipe. Every line is quoted.
    ASSERT_EQ(l.size(), 42);
    for (const QString& s : l)
        EXPECT_TRUE(s.startsWith(QLatin1Char('"')) && s.endsWith(QLatin1Char('"'))) << s.toStdString();
    EXPECT_EQ(l[7], QStringLiteral("\"0\""));             // the tailwater level last in block A
    EXPECT_EQ(l[8], QStringLiteral("\"1\""));             // the pipe numbers first in block B
    EXPECT_EQ(l[9], QStringLiteral("\"2\""));
    // Each fresh pipe writes an empty inlet code and the outlet code 0.
    EXPECT_EQ(l.mid(38), (QStringList{"\"\"", "\"0\"", "\"\"", "\"0\""}));
}

TEST(SjfProjectFile, StoredValuesKeepTheirForm)
{
    SjfProject p = freshProject(2);
    // Pipe 1: a valve with a typed 1.40; pipe 2: a variable-speed turbine
    // with the editor's default constants.
    PipeBoundary& v = p.model.pipe(1);
    v.OutletBoundaryCode = BoundaryCode::Valve;
    v.BoundaryParams.set(bp::ValvePoints, QStringLiteral("1"));
    v.OpeningCurveTime.set(1, CellValue::fromText(QStringLiteral("0")));
    v.OpeningCurveTau.set(1, CellValue::fromText(QStringLiteral("1.40")));
    EditorContents e;
    for (int i = 0; i < vs::Count; ++i)
        e.Txtfj[size_t(i)] = boxDefault(QStringLiteral("Txtfj"), i);
    e.Txtfj[0] = QStringLiteral("1");
    e.Txtfj[2] = QStringLiteral("1");
    e.Txtfj[4] = QStringLiteral("1");
    e.Check1 = true;
    e.Txtfj[1] = QStringLiteral("0");
    e.grid[8] = TextTable{{"t", "tau"}, {"0", ""}};
    e.grid[9] = blank(1, 2);
    // Row 0 holds the unit speeds, with 10 in columns 2 and 3. Row 2 holds opening 1.40 and the
    // values 0.5 and 0.9.
    e.grid[7] = TextTable{{"", "", "10", "10"}, {"", "", "", ""}, {"1.40", "0.5", "0.9", ""}};
    PipeBoundary& t = p.model.pipe(2);
    storeBoundary(t, BoundaryCode::TurbineVarSpeed, e);
    t.OutletBoundaryCode = BoundaryCode::TurbineVarSpeed;

    const QStringList first = writeLines(p);
    // Block C of pipe 1 after the 38 lines of blocks A and B.
    EXPECT_EQ(first.mid(38, 5), (QStringList{"\"\"", "\"5\"", "\"1\"", "\"0\"", "\"1.40\""}));
    // Pipe 2: codes, eight bare constants, the quoted flag, then the values.
    EXPECT_EQ(first.mid(43, 2), (QStringList{"\"\"", "\"7\""}));
    // The eight variable-speed constants are written unquoted, as numbers. Only the runaway flag
    // that follows is quoted.
    EXPECT_EQ(first.mid(45, 9), (QStringList{"1", "0", "1", "40", "1", "240", "1.4", "140", "\"1\""}));
    // A τ that was never typed is written as an empty quoted line. Typed texts such as "1.40" keep
    // their trailing zero.
    EXPECT_EQ(first.mid(54), (QStringList{"\"0\"", "\"\"", "\"10\"", "\"1.40\"", "\"0.5\"", "\"0.9\"", "\"\""}));

    // Opened and saved again: the valve's 1.40 comes back quoted as 1.4, the
    // turbine's values bare, a value never typed as an empty line.
    SjfProject back;
    ProjectFileWriter w;
    writeSjfProject(w, p);
    ASSERT_TRUE(readBytes(w.bytes(), back));
    // After reading, the value is held as a number, not as the typed text.
    EXPECT_TRUE(back.model.pipe(1).OpeningCurveTau.at(1).isNumber());
    const QStringList second = writeLines(back);
    // A value read back as a number is written in its shortest form, quoted for the valve and bare
    // for the turbine.
    EXPECT_EQ(second[42], QStringLiteral("\"1.4\""));
    EXPECT_EQ(second.mid(54), (QStringList{"0", "", "10", "1.4", "0.5", "0.9", ""}));
    EXPECT_EQ(second.mid(45, 9), first.mid(45, 9));
}

TEST(SjfProjectFile, GbkFileOfThreePipesOpens)
{
    QStringEncoder gb("GB18030");
    ASSERT_TRUE(gb.isValid());
    // The fixture is encoded as GB18030, so the reader must accept a file that is not UTF-8.
    const QByteArray bytes = gb.encode(threePipeFixture());
    SjfProject p;
    QString err;
    ASSERT_TRUE(readBytes(bytes, p, &err)) << err.toStdString();
    ASSERT_EQ(p.pipeCount(), 3);
    EXPECT_EQ(p.table[11][0], QStringLiteral("引水系统进水口"));
    // A cell holding a comma is kept whole.
    EXPECT_EQ(p.table[14][2], QStringLiteral("备注,3"));
    EXPECT_EQ(p.mainBoxes[7], QStringLiteral("1.5"));

    const PipeBoundary& a = p.model.pipe(1);
    EXPECT_EQ(a.inletCode(), 5);
    EXPECT_EQ(a.OutletBoundaryCode, BoundaryCode::TurbineVarSpeed);
    EXPECT_EQ(a.runawayFlag(), 0);
    EXPECT_TRUE(a.TurbineEfficiency.at(1, 1).isNumber());
    EXPECT_FLOAT_EQ(num(a.TurbineEfficiency.at(1, 1)), 0.8f);
    EXPECT_FLOAT_EQ(num(a.OpeningCurveTau.at(2)), 0.0f);   // the turbine's curve over the valve's

    const PipeBoundary& b = p.model.pipe(2);
    EXPECT_EQ(b.BoundaryParams.at(bp::SurgeJunctionElev), QStringLiteral("110"));
    EXPECT_TRUE(b.SurgeCurveChamberFlow.at(1).isEmpty());
    EXPECT_FLOAT_EQ(num(b.SurgeCurveTunnelFlow.at(1)), 30.0f);
    EXPECT_EQ(b.runawayFlag(), 1);
    EXPECT_FLOAT_EQ(num(b.RunawayUnitSpeed.at(1)), 100.0f);
    EXPECT_FLOAT_EQ(num(b.TurbineUnitSpeed.at(1)), 30.0f);

    const PipeBoundary& c = p.model.pipe(3);
    EXPECT_FLOAT_EQ(num(c.TurbineVelocity.at(1, 1)), 2.5f);
    EXPECT_EQ(c.PumpParams[pp::GD2], 140.0f);
    EXPECT_FLOAT_EQ(num(c.PumpTables[0].M.at(1, 1)), -0.1f);
    EXPECT_FLOAT_EQ(num(c.PumpTables[1].V.at(2)), -0.2f);
    EXPECT_FLOAT_EQ(num(c.PumpTables[1].M.at(1, 2)), 0.6f);

    // Written again and read back: the same arrays.
    ProjectFileWriter w;
    writeSjfProject(w, p);
    SjfProject again;
    ASSERT_TRUE(readBytes(w.bytes(), again));
    // A round trip is checked by comparing the written lines, which covers every array at once.
    EXPECT_EQ(writeLines(again), writeLines(p));
}

TEST(SjfProjectFile, BrokenFilesAreRefused)
{
    const QStringList whole = threePipeFixture().split(QStringLiteral("\r\n"));
    struct Case {
        const char* what;
        int line;          // 0-based line to change (-1: cut the file there)
        const char* text;
        int cut;
    } cases[] = {
        {"cut in block C", -1, "", 60},
        {"pipe count not a number", 3, "\"abc\"", 0},
        {"pipe count beyond 100", 3, "\"101\"", 0},
        {"outlet code not a number", 54, "\"x\"", 0},
        {"code beyond the list", 54, "\"11\"", 0},
        {"count not a number", 55, "\"two\"", 0},
        {"curve value not a number", 57, "\"1a\"", 0},
        {"constant not a number", 60, "abc", 0},
    };
    for (const Case& c : cases) {
        QStringList l = whole;
        // A negative line value cuts the file after its first `cut` lines (60 here, inside block
        // C); otherwise the one line is replaced.
        if (c.line < 0)
            l = l.mid(0, c.cut);
        else
            l[c.line] = QString::fromUtf8(c.text);
        SjfProject p;
        QString err;
        EXPECT_FALSE(readBytes(l.join(QStringLiteral("\r\n")).toUtf8(), p, &err)) << c.what;
        EXPECT_FALSE(err.isEmpty()) << c.what;
    }
    // An empty value is a value never set, not a fault.
    QStringList l = whole;
    l[76] = QString();   // pipe 1's Q1'
    SjfProject p;
    EXPECT_TRUE(readBytes(l.join(QStringLiteral("\r\n")).toUtf8(), p));
    EXPECT_TRUE(p.model.pipe(1).TurbineUnitFlow.at(1, 1).isEmpty());
    // The empty line takes up exactly one value, so the next value, the efficiency of 0.8, is
    // still read in its place.
    EXPECT_FLOAT_EQ(num(p.model.pipe(1).TurbineEfficiency.at(1, 1)), 0.8f);
}

// A value left after the layout, and the file's path, stand in the refusal
// as they are: a "%1" in either took the line number in its place.
TEST(SjfProjectFile, ValuesLeftOverAreQuotedAsTheyStand)
{
    ProjectFileWriter w;
    writeSjfProject(w, freshProject(2));
    // The path itself contains "%1", so a message filled in step by step would change it.
    const QString path = QStringLiteral("/p/50%1.sjf");
    for (const QString& extra : {QStringLiteral("%1x"), QStringLiteral("%2")}) {
        ProjectFileReader r;
        SjfProject p;
        QString err;
        // One quoted value is appended after the 42 lines of a fresh two-pipe project.
        ASSERT_TRUE(r.openBytes(w.bytes() + '"' + extra.toUtf8() + "\"\r\n", path, &err));
        // Reading the layout succeeds; the leftover value is found only by finish.
        ASSERT_TRUE(readSjfProject(r, p, &err)) << err.toStdString();
        EXPECT_FALSE(r.finish(&err));
        EXPECT_EQ(err, QStringLiteral("工程数据文件“") + path + QStringLiteral("”第43行起有多余的数据“") + extra
                           + QStringLiteral("”（此类工程数据到第42行已结束），文件未能打开。"));
    }
}

TEST(SjfLayout, PlaceholdersAreShortDecimals)
{
    // The placeholders are short decimals without trailing zeros: 5 gives 0.3, 17 gives 1.5, and
    // flow 25 gives −1.2.
    EXPECT_EQ(pumpPressurePlaceholder(5), QStringLiteral("0.3"));
    EXPECT_EQ(pumpPressurePlaceholder(17), QStringLiteral("1.5"));
    EXPECT_EQ(pumpFlowPlaceholder(1), QStringLiteral("0"));
    EXPECT_EQ(pumpFlowPlaceholder(3), QStringLiteral("-0.1"));
    EXPECT_EQ(pumpFlowPlaceholder(25), QStringLiteral("-1.2"));
    EXPECT_EQ(unitSpeedPlaceholder(11), QStringLiteral("55"));
    int n = 0;
    // Counts round half to even, as in the solver: "2.5" gives 2 and "3.5" gives 4. An empty text
    // is refused.
    EXPECT_TRUE(roundedCount(QStringLiteral("2.5"), n));
    EXPECT_EQ(n, 2);
    EXPECT_TRUE(roundedCount(QStringLiteral("3.5"), n));
    EXPECT_EQ(n, 4);
    EXPECT_FALSE(roundedCount(QStringLiteral(""), n));
}
