/*
 * Drives the weir-flow window's compute button through the YlWindow fixture and checks what each
 * press leaves behind: the messages shown, the .dyl project file, the .txt report and the report
 * shown in the window. A completed run writes both files. A refused run may still save the
 * project, but it writes no report and keeps the one shown. Bad input is refused with a message
 * naming its row. Projects saved for every weir type are reopened after the window changed, and a
 * cancelled or truncated open must change nothing.
 */
#include "frmyl_fixture.h"

#include "platform/core/clock.h"
#include "weirs/core/ylparams.h"
#include "common/stalecells.h"

namespace {

using WeirRun = YlWindow;

// Counts shown messages whose title is the given UTF-8 text.
int countOf(const TestUi& ui, const char* title) { return ui.count(QString::fromUtf8(title)); }

TEST_F(WeirRun, DefaultsComputeWriteTheProjectAndTheReport)
{
    open(0);
    compute();
    EXPECT_EQ(w->lastOutcome(), RunOutcome::Completed);
    EXPECT_EQ(countOf(ui, "好消息"), 1);
    EXPECT_EQ(ui.messages.size(), 1u);
    const QByteArray dyl = fileBytes(QStringLiteral("工程1.dyl"));
    const QList<QByteArray> lines = dyl.split('\n');
    // Each value is quoted and ends in CRLF: two leading values, then the 14 grid values from the
    // type name down to the last row's 1.00, 16 lines in all.
    EXPECT_EQ(dyl.count("\r\n"), 16);
    EXPECT_TRUE(dyl.startsWith(QByteArray("\"0\"\r\n\"-1\"\r\n\"") + QStringLiteral("有底坎宽顶堰").toUtf8() +
                               "\"\r\n\"10\"\r\n"));
    EXPECT_TRUE(dyl.endsWith("\"1.00\"\r\n"));
    const QStringList rep = reportLines();
    EXPECT_EQ(rep.value(0), QStringLiteral("本工程采用《TarnwickQuorbel 2010》进行计算"));
    // The second report line carries the run's date, so only its prefix is checked here;
    // DefaultReportWholeFile pins the clock to check it whole.
    EXPECT_TRUE(rep.value(1).startsWith(QStringLiteral("计算日期：")));
    EXPECT_EQ(rep.value(2), QStringLiteral("工程名称：工程1"));
    EXPECT_EQ(rep.value(3), QStringLiteral("计算类型：堰流"));
    EXPECT_TRUE(rep.contains(QStringLiteral("迭代次数：6")));  // Q and v₀ settle in 6 steps
    EXPECT_TRUE(rep.contains(QStringLiteral("孔数n= 3 ")));
    EXPECT_TRUE(shownReport().startsWith(QStringLiteral("【计算说明书】\n本工程采用")));
    EXPECT_TRUE(computeEnabled());
    // A completed run leaves the counter at rest.
    EXPECT_EQ(w->runCount(), 0);
}

// The whole report of the defaults, its numbers worked out apart from the
// program: bs = (40 − 36 + 2)/2 = 3, εm = f(12/13) = 0.99151,
// εs = f(12/15) = 0.97870, ε = 0.98724, Q = ε·0.32·3·12·√19.62·H0^1.5 with
// H0 = 10 + v₀²/19.62, v₀ = Q/((5 + 10)·40), iterated: 1593.029 from H alone,
// 1690.705 settled.
TEST_F(WeirRun, DefaultReportWholeFile)
{
    // Pins the clock for the date line and resets it with a null QDateTime on scope exit, even
    // when an expectation fails.
    struct FixedClock {
        FixedClock() { setClockForTests(QDateTime(QDate(2026, 3, 9), QTime(8, 5, 7))); }
        ~FixedClock() { setClockForTests(QDateTime()); }
    } clock;
    open(0);
    compute();
    const char* expected[] = {
        "本工程采用《TarnwickQuorbel 2010》进行计算",
        "计算日期：2026/3/9  8:05:07",
        "工程名称：工程1",
        "计算类型：堰流",
        "参考资料：《水力计算手册》（第二版），中国水利水电出版社，2006",
        "",
        "一、已知参数",
        "堰流型式——有底坎宽顶堰",
        "堰前水头H=10.00(m)",
        "上游堰高P=5.00(m)",
        "堰顶厚度δ=30.00(m)",
        "下游堰高P2=5.00(m)",
        "下游水深ht=7.00(m)",
        "孔数n= 3 ",
        "每孔净宽b=12.00(m)",
        "上游引渠宽B=40.00(m)",
        "墩厚d=1.00(m)",
        "流量系数m=0.32",
        "闸墩形状系数α=0.10",
        "边墩形状系数α=0.10",
        "",
        "二、计算结果",
        "迭代次数：6",
        "泄流型式：自由泄流",
        "从堰顶起算的下游水深hs=2.000(m)",
        "淹没系数σs=1.000",
        "侧收缩系数σc=0.987",
        "流量Q=1690.705(m3/s)",
    };
    // Every expected line, the last included, ends in CRLF, as the report file's lines do.
    QByteArray bytes;
    for (const char* line : expected)
        bytes += QByteArray(line) + "\r\n";
    // Compared as decoded text so that a mismatch prints readable lines.
    EXPECT_EQ(QString::fromUtf8(fileBytes(QStringLiteral("工程1.txt"))), QString::fromUtf8(bytes));
}

TEST_F(WeirRun, RefusalKeepsTheReportAndTheNextPressCountsItsOwnSteps)
{
    open(0);
    compute();
    const QString shown = shownReport();
    ui.clear();
    grid->setTextMatrix(3, 1, QStringLiteral("20"));  // δ/H = 2: a practical weir
    // The report file is removed first, so its absence afterwards shows the refused run wrote
    // none.
    QFile::remove(filePath(QStringLiteral("工程1.txt")));
    compute();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("重新选择"));
    EXPECT_EQ(ui.messages[0].text,
              QStringLiteral("对不起，在该条件下为实用堰流，请重新选择其它计算模式！\n谢谢使用！"));
    // The refused run still saved the project with the new thickness 20.
    EXPECT_TRUE(QFile::exists(filePath(QStringLiteral("工程1.dyl"))));
    EXPECT_TRUE(fileBytes(QStringLiteral("工程1.dyl")).contains("\"20\"\r\n"));
    EXPECT_FALSE(QFile::exists(filePath(QStringLiteral("工程1.txt"))));
    EXPECT_EQ(shownReport(), shown);
    EXPECT_TRUE(computeEnabled());
    // δ back at 30 gives δ/H = 3 again and a completed run.
    grid->setTextMatrix(3, 1, QStringLiteral("30"));
    compute();
    EXPECT_EQ(countOf(ui, "好消息"), 1);
    // The count is this press's steps, not the presses since the last run.
    EXPECT_TRUE(reportLines().contains(QStringLiteral("迭代次数：6")));
}

TEST_F(WeirRun, BadInputNamesItsRowAndWritesNoReport)
{
    struct Case {
        int row;
        const char* value;
        const char* label;
    };
    const Case cases[] = {{1, "", "堰前水头H(m)"}, {8, "0", "上游引渠宽B(m)"}};
    for (const Case& c : cases) {
        // Each case reopens the window, so only the one bad cell differs from the defaults.
        open(0);
        ui.clear();
        grid->setTextMatrix(c.row, 1, QString::fromUtf8(c.value));
        compute();
        ASSERT_EQ(ui.messages.size(), 1u) << c.label;
        EXPECT_TRUE(ui.messages[0].text.contains(QString::fromUtf8(c.label)));
        EXPECT_EQ(countOf(ui, "好消息"), 0);
        EXPECT_FALSE(QFile::exists(filePath(QStringLiteral("工程1.txt"))));
        EXPECT_TRUE(shownReport().isEmpty());
        EXPECT_EQ(w->lastOutcome(), RunOutcome::Refused);
    }
}

TEST_F(WeirRun, WhatAnotherWindowLeftIsNotUsed)
{
    open(0);
    compute();
    const QStringList first = reportLines();
    plantStaleCells();
    compute();
    const QStringList second = reportLines();
    // mid(3) skips the header lines, among them the date line, which may differ between the two
    // runs.
    EXPECT_EQ(first.mid(3), second.mid(3));
}

TEST_F(WeirRun, EveryTypeReopensAfterTheWindowChanged)
{
    open(0);
    for (int type = 0; type < yl::kWeirTypeCount; ++type) {
        chooseType(type);
        // Types with a second list get its item 2, and that row is left out of the typed values;
        // other types record -1, as secondIndex reports when there is no list.
        const int second = yl::hasSecondList(type) ? 2 : -1;
        if (second >= 0)
            choose(yl::SecondListRow, second);
        // Typed texts, a non-number among them, come back as they were.
        for (int row = 1; row < grid->Rows(); ++row)
            if (!(row == yl::SecondListRow && second >= 0))
                grid->setTextMatrix(row, 1, QString::number(row * 1.5 + type));
        // The other rows hold row × 1.5 + type as text, e.g. row 4 of type 1 is "7"; row 2 then
        // gets text that is no number.
        grid->setTextMatrix(2, 1, QStringLiteral("abc"));
        const QStringList saved = [this] {
            QStringList l;
            for (int r = 0; r < grid->Rows(); ++r)
                l << cell(r);
            return l;
        }();
        const QString name = QStringLiteral("类型%1").arg(type);
        child<QLineEdit>(QStringLiteral("TxtName"))->setText(name);
        compute();  // saves the project, then refuses the text "abc"
        ASSERT_TRUE(QFile::exists(filePath(name + QStringLiteral(".dyl"))));

        // Switching to another type (5 for type 3, else 3) and changing row 1 make the reopen
        // prove it restores the type, the list choice and every row.
        chooseType(type == 3 ? 5 : 3);
        grid->setTextMatrix(1, 1, QStringLiteral("99"));
        openProject(filePath(name + QStringLiteral(".dyl")));
        EXPECT_EQ(w->weirType(), type);
        EXPECT_EQ(w->secondIndex(), second);
        QStringList back;
        for (int r = 0; r < grid->Rows(); ++r)
            back << cell(r);
        EXPECT_EQ(back, saved) << "type " << type;
    }
}

TEST_F(WeirRun, CancelledOrTruncatedOpenChangesNothing)
{
    open(0);
    chooseType(yl::WeirType::Wes);
    choose(10, 1);
    compute();
    const QByteArray full = fileBytes(QStringLiteral("工程1.dyl"));
    // The Hump type and a new row 1 make the window differ from the saved file, so any partial
    // load would show in state().
    chooseType(yl::WeirType::Hump);
    grid->setTextMatrix(1, 1, QStringLiteral("7.5"));
    auto state = [this] {
        QStringList l{QString::number(w->weirType()), QString::number(w->secondIndex())};
        for (int r = 0; r < grid->Rows(); ++r)
            l << cell(r);
        return l;
    };
    const QStringList before = state();
    ui.clear();
    openProject();  // cancelled
    EXPECT_EQ(state(), before);
    EXPECT_TRUE(ui.messages.empty());
    QFile f(filePath(QStringLiteral("短.dyl")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A copy cut short by 10 bytes is rejected whole: the window state stays and one message
    // appears.
    f.write(full.left(full.size() - 10));
    f.close();
    openProject(f.fileName());
    EXPECT_EQ(state(), before);
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.lastOpenTitle, QStringLiteral("打开工程"));
}

}  // namespace
