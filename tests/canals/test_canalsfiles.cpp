// Project files, input checks and reports of the siphon, transition and
// T-branch calculators, without windows.
#include "canals/core/dhxinput.h"
#include "canals/core/dhxparams.h"
#include "canals/dhxpictures.h"
#include "canals/core/dhxproject.h"
#include "canals/core/dhxreport.h"
#include "canals/core/jbdinput.h"
#include "canals/core/jbdparams.h"
#include "canals/core/jbdproject.h"
#include "canals/core/jbdreport.h"
#include "canals/core/tzitaparams.h"
#include "platform/core/inputcheck.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QList<QStringList> emptySegments(int n)
{
    QList<QStringList> rows;
    dhx::fitSegmentRows(rows, n);
    return rows;
}

// The handbook example as a user types it.
DhxGrid workedGrid()
{
    DhxGrid g;
    g.params.labels = dhx::paramLabels();
    g.params.values = dhx::paramDefaults();
    g.params.values[dhx::RowQ] = QStringLiteral("60");
    g.segments = {
        {"1", QStringLiteral("0"), QStringLiteral("矩形"), "3", "3.5", "0", "0.1"},
        {"2", QStringLiteral("150"), QStringLiteral("矩形"), "3", "3.5", "0", "0.3"},
        {"3", QStringLiteral("0"), QStringLiteral("矩形"), "3", "3.5", "0", "0.1"},
    };
    return g;
}

// The readers record into a checker; these give its verdict and message.
bool readSiphon(const DhxGrid& g, SiphonInput& in, QString& err)
{
    InputChecker c;
    readSiphonGrid(g, c, in);
    err = c.message();
    return c.ok();
}
bool readTransition(jbd::TransitionCase c, const QStringList& labels, const QStringList& values,
                    TransitionInput& in, QString& err)
{
    InputChecker check;
    readTransitionGrid(c, GridColumns{labels, values}, check, in);
    err = check.message();
    return check.ok();
}
bool readTBranch(int caseIndex, const QStringList& labels, const QStringList& texts,
                 TBranchInput& in, QString& err)
{
    InputChecker c;
    readTBranchBoxes(caseIndex, GridColumns{labels, texts}, c, in);
    err = c.message();
    return c.ok();
}

QStringList fieldsOf(const QByteArray& bytes)
{
    QString text;
    EXPECT_TRUE(ProjectFileReader::decode(bytes, text));
    return ProjectFileReader::splitFields(text);
}

}  // namespace

TEST(DhxProject, UntouchedWindowWritesThirtyFiveLinesAndReadsBack)
{
    DhxProject p{dhx::paramDefaults(), emptySegments(3)};
    ProjectFileWriter w;
    writeDhxProject(w, p, dhx::paramLabels());
    QByteArray expect = "\"100\"\r\n\"6\"\r\n\"5\"\r\n\"100\"\r\n\"8\"\r\n\"1.5\"\r\n\"8\"\r\n"
                        "\"1.5\"\r\n\"6\"\r\n\"0.5\"\r\n\"0.15\"\r\n\"0.2\"\r\n\"0.014\"\r\n\"3\"\r\n";
    for (int i = 1; i <= 3; ++i) {
        expect += "\"" + QByteArray::number(i) + "\"\r\n";
        for (int c = 0; c < 6; ++c)
            expect += "\"\"\r\n";
    }
    EXPECT_EQ(w.bytes(), expect);

    // Typed texts come back verbatim, a count of 5 gives five groups.
    DhxProject five{dhx::paramDefaults(), emptySegments(5)};
    five.params[dhx::RowCount] = QStringLiteral("5");
    five.params[dhx::RowM1] = QStringLiteral("1.50");
    five.segments[4] = {"5", "12", QStringLiteral("圆形"), "0", "0", "1,5", ""};
    ProjectFileWriter w5;
    writeDhxProject(w5, five, dhx::paramLabels());
    EXPECT_EQ(w5.bytes().count("\r\n"), 14 + 35);
    ProjectFileReader r;
    ASSERT_TRUE(r.openBytes(w5.bytes()));
    DhxProject back;
    QString err;
    ASSERT_TRUE(readDhxProject(r, back, &err)) << err.toStdString();
    EXPECT_EQ(back.params, five.params);
    EXPECT_EQ(back.segments, five.segments);
}

TEST(DhxProject, ShortFilesAndUnusableCountsAreRefused)
{
    DhxProject p{dhx::paramDefaults(), emptySegments(3)};
    ProjectFileWriter w;
    writeDhxProject(w, p, dhx::paramLabels());
    const QByteArray full = w.bytes();

    struct Case { const char* name; QByteArray bytes; };
    QByteArray badCount = full;
    badCount.replace("\"0.014\"\r\n\"3\"", "\"0.014\"\r\n\"abc\"");
    const Case cases[] = {
        {"short", full.left(full.size() - 6)},
        {"count not a number", badCount},
        {"params only", full.left(full.indexOf("\"1\"\r\n\"\""))},
    };
    for (const Case& c : cases) {
        ProjectFileReader r;
        ASSERT_TRUE(r.openBytes(c.bytes));
        DhxProject back{{QStringLiteral("untouched")}, {}};
        QString err;
        EXPECT_FALSE(readDhxProject(r, back, &err)) << c.name;
        EXPECT_FALSE(err.isEmpty()) << c.name;
        EXPECT_EQ(back.params, QStringList{QStringLiteral("untouched")}) << c.name;
    }
}

TEST(DhxLayout, SegmentCountRoundsHalvesToEvenAndRowsFollowIt)
{
    struct Case { const char* text; bool ok; int n; };
    const Case cases[] = {{"2.5", true, 2}, {"3.5", true, 4}, {"3", true, 3}, {"0", true, 0},
                          {"", false, 0},   {"-", false, 0},  {"-1", false, 0},
                          {"40000", false, 0}};
    for (const Case& c : cases) {
        int n = -7;
        EXPECT_EQ(dhx::segmentCount(QString::fromLatin1(c.text), n), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(n, c.n) << c.text;
        }
    }
    QList<QStringList> rows = emptySegments(3);
    rows[2][dhx::ColLength] = QStringLiteral("8");
    dhx::fitSegmentRows(rows, 5);
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[2][dhx::ColLength], "8");  // typed rows stay
    EXPECT_EQ(rows[4][dhx::ColNumber], "5");
    dhx::fitSegmentRows(rows, 2);
    ASSERT_EQ(rows.size(), 2);

    EXPECT_EQ(dhx::typePickTexts(0), (QStringList{"", "", "0"}));
    EXPECT_EQ(dhx::typePickTexts(1), (QStringList{"0", "0", ""}));
}

TEST(DhxInput, BadCellsAreNamedByRowSegmentAndColumn)
{
    struct Case {
        const char* name;
        int row;       // parameter row, or -1
        int segment;   // 0-based segment, or -1
        int col;
        QString text;
        QString mustName;
    };
    const QStringList labels = dhx::paramLabels();
    const Case cases[] = {
        {"empty length", -1, 1, dhx::ColLength, QString(), QStringLiteral("第2段的分段长度li(m)")},
        {"zero area", -1, 0, dhx::ColD, QStringLiteral("0"), QStringLiteral("第1段的断面面积")},
        {"letters", -1, 2, dhx::ColZeta, QStringLiteral("x"), QStringLiteral("第3段的管道局部水头损失系数ζi")},
        {"zero discharge", dhx::RowQ, -1, 0, QStringLiteral("0"), labels[dhx::RowQ]},
        {"zero roughness", dhx::RowN, -1, 0, QStringLiteral("0"), labels[dhx::RowN]},
        {"no segments", dhx::RowCount, -1, 0, QStringLiteral("0"), labels[dhx::RowCount]},
    };
    for (const Case& c : cases) {
        DhxGrid g = workedGrid();
        if (c.row >= 0)
            g.params.values[c.row] = c.text;
        else
            g.segments[c.segment][c.col] = c.text;
        int n = 0;
        if (dhx::segmentCount(g.params.values[dhx::RowCount], n))
            dhx::fitSegmentRows(g.segments, n);
        SiphonInput in;
        QString err;
        EXPECT_FALSE(readSiphon(g, in, err)) << c.name;
        EXPECT_TRUE(err.contains(c.mustName)) << c.name << ": " << err.toStdString();
    }
    // Both canal dimensions zero.
    DhxGrid g = workedGrid();
    g.params.values[dhx::RowB3] = QStringLiteral("0");
    g.params.values[dhx::RowM3] = QStringLiteral("0");
    SiphonInput in;
    QString err;
    EXPECT_FALSE(readSiphon(g, in, err));
    EXPECT_TRUE(err.contains(labels[dhx::RowB3])) << err.toStdString();

    ASSERT_TRUE(readSiphon(workedGrid(), in, err)) << err.toStdString();
    EXPECT_EQ(in.segments.size(), 3u);
    EXPECT_FLOAT_EQ(in.segments[1].l, 150);
}

TEST(DhxReport, WorkedExampleLinesAndSegmentTableColumns)
{
    DhxGrid g = workedGrid();
    g.params.values[dhx::RowZ0] = QStringLiteral("1002");  // a bed level above 1,000 m
    g.params.values[dhx::RowM1] = QStringLiteral("1.50");  // printed as typed
    SiphonInput in;
    QString err;
    ASSERT_TRUE(readSiphon(g, in, err)) << err.toStdString();
    const SiphonResult res = computeSiphon(in);
    ASSERT_TRUE(res.ok);
    ReportWriter rep;
    writeSiphonReport(rep, QStringLiteral("工程1"), QDateTime(QDate(2026, 12, 12), QTime(9, 5, 3)), g, res);
    const QStringList& L = rep.lines();
    EXPECT_EQ(L[1], QStringLiteral("计算日期：2026/12/12  9:05:03"));
    EXPECT_EQ(L[3], QStringLiteral("计算类型：倒虹吸"));
    EXPECT_EQ(L[4], QStringLiteral("参考资料：《水力计算手册》（第二版），中国水利水电出版社，2006"));
    EXPECT_EQ(L[7], QStringLiteral("设计流量Q(m3/s)=60"));
    EXPECT_EQ(L[12], QStringLiteral("上游渠道边坡系数m1=1.50"));
    EXPECT_EQ(L[19], QStringLiteral("管身段糙率n=0.014"));
    EXPECT_EQ(L[20], QString());
    EXPECT_EQ(L[21], QStringLiteral("【分段参数】"));
    // Segment rows: items start at columns 1, 8, 20, 35, 50, 60 and 85.
    // The headers at 1, 5, 15, 25, 35, 45 and 55 (a Chinese character is two
    // columns wide); an item whose column the line has passed starts a new line.
    const int table = L.indexOf(QStringLiteral("【分段参数】"));
    EXPECT_EQ(L.mid(table + 1, 3),
              (QStringList{QStringLiteral("序号分段长度li(m)"),
                           QString(14, QLatin1Char(' ')) + QStringLiteral("断面型式  底宽bi(m) 侧墙高度di(m)"),
                           QString(44, QLatin1Char(' ')) + QStringLiteral("半径r(m)  管道局部水头损失系数ζi")}));
    const int first = L.indexOf(QRegularExpression(QStringLiteral("^2 .*")));
    ASSERT_GT(first, 0);
    const QString row2 = L[first];
    EXPECT_EQ(row2, QStringLiteral("2      150         矩形           3              3.5       0")
                        + QString(24, QLatin1Char(' ')) + QStringLiteral("0.3"));
    const int res0 = L.indexOf(QStringLiteral("【水面衔接和下游渠道底板高程确定】"));
    ASSERT_GT(res0, 0);
    const QStringList tail = L.mid(res0 + 1);
    EXPECT_EQ(tail, (QStringList{
                        QStringLiteral("ΔZ1=0.054(m)"), QStringLiteral("ΔZ2=3.708(m)"),
                        QStringLiteral("ΔZ3=1.307(m)"),
                        QStringLiteral("水面总落差ΔZ=ΔZ1+ΔZ2-ΔZ3=2.455(m)"),
                        QStringLiteral("管道出口面积ω=10.500(m2)"), QStringLiteral("流量系数μ=0.670"),
                        QStringLiteral("校核设计流量Q=60.000(m3/s)"),
                        QStringLiteral("下游渠道底板高程=1,000.545(m)")}));
    for (const QString& l : L)
        EXPECT_FALSE(l.startsWith(QStringLiteral("管身段分段数")));
}

TEST(JbdFiles, ProjectKeepsTextsAsTypedAndRefusesDamagedFiles)
{
    OptionProject p{jbd::optionIndex(jbd::TransitionCase::Inlet), jbd::paramDefaults(jbd::TransitionCase::Inlet)};
    ProjectFileWriter w;
    writeOptionProject(w, p, jbd::paramLabels(jbd::TransitionCase::Inlet));
    EXPECT_EQ(fieldsOf(w.bytes()),
              (QStringList{"0", "100", "6", "20", "1.0", "1.0", "0.15", "8", "1.5", "6", "0.5", "0.014"}));
    ProjectFileReader r;
    ASSERT_TRUE(r.openBytes(w.bytes()));
    OptionProject back;
    QString err;
    ASSERT_TRUE(readOptionProject(r, 2, jbd::ParamRows, back, &err)) << err.toStdString();
    EXPECT_EQ(back.values, p.values);

    for (const QByteArray& bad : {QByteArray("\"2\"\r\n") + w.bytes().mid(5),
                                  w.bytes().left(w.bytes().size() - 9), QByteArray("\"x\"\r\n")}) {
        ProjectFileReader rb;
        ASSERT_TRUE(rb.openBytes(bad));
        OptionProject untouched{7, {}};
        EXPECT_FALSE(readOptionProject(rb, 2, jbd::ParamRows, untouched, &err));
        EXPECT_EQ(untouched.option, 7);
    }
}

TEST(JbdFiles, ReportOfBothCasesAndInputChecks)
{
    for (jbd::TransitionCase c : {jbd::TransitionCase::Inlet, jbd::TransitionCase::Outlet}) {
        TransitionInput in;
        QString err;
        ASSERT_TRUE(readTransition(c, jbd::paramLabels(c), jbd::paramDefaults(c), in, err));
        const TransitionResult res = computeTransition(in);
        ASSERT_TRUE(res.ok);
        ReportWriter rep;
        writeTransitionReport(rep, QStringLiteral("工程1"), QDateTime::currentDateTime(), c,
                              {jbd::paramLabels(c), jbd::paramDefaults(c)}, res);
        const QStringList& L = rep.lines();
        EXPECT_EQ(L[3], QStringLiteral("计算类型：渐变段"));
        EXPECT_EQ(L[4], QStringLiteral("参考资料：《水力计算手册》（第二版），中国水利水电出版社，2006"));
        EXPECT_EQ(L[7], QStringLiteral("设计流量Q(m3/s)=100"));
        EXPECT_EQ(L[10], jbd::paramLabels(c)[3] + QStringLiteral("=1.0"));
        EXPECT_EQ(L.size(), 21);
        EXPECT_EQ(L.last(), c == jbd::TransitionCase::Inlet ? QStringLiteral("进口水面降落值ΔZ1=0.161(m)")
                                            : QStringLiteral("出口水面回升值ΔZ3=-0.109(m)"));
    }
    struct Bad { int row; const char* text; };
    for (const Bad& b : {Bad{jbd::RowQ, ""}, Bad{jbd::RowQ, "0"}, Bad{jbd::RowN, "0"},
                         Bad{jbd::RowH, "-1"}, Bad{jbd::RowBE, "0"}}) {
        QStringList values = jbd::paramDefaults(jbd::TransitionCase::Inlet);
        values[b.row] = QString::fromLatin1(b.text);
        if (b.row == jbd::RowBE)
            values[jbd::RowME] = QStringLiteral("0");
        TransitionInput in;
        QString err;
        EXPECT_FALSE(readTransition(jbd::TransitionCase::Inlet, jbd::paramLabels(jbd::TransitionCase::Inlet), values, in, err));
        EXPECT_TRUE(err.contains(jbd::paramLabels(jbd::TransitionCase::Inlet)[b.row])) << err.toStdString();
    }
}

TEST(TzitaFiles, ReportLinesAndInputChecks)
{
    const QStringList texts = tzita::defaults();
    TBranchInput in;
    QString err;
    ASSERT_TRUE(readTBranch(tzita::Combining, tzita::labels(1), texts, in, err));
    ReportWriter rep;
    writeTBranchReport(rep, QStringLiteral("工程1"), QDateTime::currentDateTime(), tzita::Combining,
                       {tzita::labels(1), texts}, computeTBranch(in));
    const QStringList& L = rep.lines();
    EXPECT_EQ(L[3], QStringLiteral("计算目标：T(卜)形岔管合流的局部水头损失计算"));
    EXPECT_EQ(L[4], QStringLiteral("参考资料：《水电站调压室设计规范》(DL/T5058-1996)"));
    EXPECT_EQ(L[11], QStringLiteral("合流后的主管流量Q3(m3/s):  70"));
    EXPECT_EQ(L.mid(15), (QStringList{
                             QStringLiteral("1.断面3-3的平均流速v3= 2.842(m/s)"),
                             QStringLiteral("2.支管与主管的断面面积比ψ= 0.510"),
                             QStringLiteral("3.ρ=r/D= 0.35714"), QStringLiteral("4.ζ2= 0.34345"),
                             QStringLiteral("5.ζ3= -0.22891"), QStringLiteral("6.ζ32= -0.57236"),
                             QStringLiteral("7.H2-H1=ζ2*(v3*v3/(2*gi))= 0.14139"),
                             QStringLiteral("8.H3-H1=ζ3*(v3*v3/(2*gi))= -0.09424"),
                             QStringLiteral("9.H3-H2=ζ32*(v3*v3/(2*gi))= -0.23563")}));

    struct Bad { int caseIndex; int box; const char* text; };
    for (const Bad& b : {Bad{0, tzita::BoxD, "0"}, Bad{0, tzita::BoxD2, "-2"}, Bad{1, tzita::BoxQ, "0"},
                         Bad{0, tzita::BoxR, "-0.1"}, Bad{0, tzita::BoxTheta, "0"}, Bad{1, tzita::BoxQ2, ""}}) {
        QStringList t = texts;
        t[b.box] = QString::fromLatin1(b.text);
        EXPECT_FALSE(readTBranch(b.caseIndex, tzita::labels(b.caseIndex), t, in, err)) << b.box;
        EXPECT_TRUE(err.contains(tzita::labels(b.caseIndex)[b.box])) << err.toStdString();
    }
    // Neither flow case takes a zero angle: the junction is no branch then.
    QStringList t = texts;
    t[tzita::BoxTheta] = QStringLiteral("0");
    EXPECT_FALSE(readTBranch(tzita::Combining, tzita::labels(1), t, in, err));
}

TEST(CanalPictures, SizesAndSomethingDrawn)
{
    struct Pic { QImage img; QSize size; };
    const Pic pics[] = {{siphonDiagram(), {418, 133}}, {transitionFigure(), {362, 175}},
                        {junctionPicture(false), {300, 150}}, {junctionPicture(true), {300, 150}}};
    for (const Pic& p : pics) {
        EXPECT_EQ(p.img.size(), p.size);
        int ink = 0;
        for (int y = 0; y < p.img.height(); ++y)
            for (int x = 0; x < p.img.width(); ++x)
                ink += qGray(p.img.pixel(x, y)) < 100;
        EXPECT_GT(ink, 500);
    }
    // The two junctions differ only in the branch flow's direction.
    EXPECT_NE(junctionPicture(false), junctionPicture(true));
    // The siphon window lays the figure out by its promised size before drawing it.
    EXPECT_EQ(transitionFigureSize(), transitionFigure().size());
}
