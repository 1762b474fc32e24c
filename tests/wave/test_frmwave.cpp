// The wave run-up window offscreen: its load state, the code, grade, slope
// and β' handlers, the balloon tip, and "开始计算" end to end with its
// report, project file, sub-reports and refused inputs.
#include "common/windowfixture.h"
#include "platform/balloontip.h"
#include "platform/core/clock.h"
#include "platform/windowregistry.h"
#include "wave/core/subreport.h"
#include "wave/frmwave.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStringEncoder>
#include <QStatusBar>
#include <QToolButton>

namespace {

// Status text the window shows while its inputs are acceptable; the tests expect it after loading,
// after the slope comes back into range, and after a completed run.
const QString kStandard = QStringLiteral("波浪爬高计算：输入数据后按“开始计算”");
// Status text shown while the slope box holds a value above 5; the tests always find it together
// with "开始计算" turned off.
const QString kTooSteep = QStringLiteral("边坡系数m>5，超出了计算范围！");

// Each test gets a freshly opened window with the clock pinned. The helpers reach widgets only by
// object name: box k is "TxtCS(k)", its caption is "LblCS(k)", and the lists and check boxes use
// their own names.
class WaveTest : public WindowTest<FrmWave> {
protected:
    void SetUp() override
    {
        // The clock is pinned before openWindow and before any compute, so the report's "计算日期"
        // line is fixed and DikeReportEndToEnd can compare it exactly.
        setClockForTests(QDateTime(QDate(2026, 3, 5), QTime(9, 5, 3)));
        openWindow();
    }
    void TearDown() override
    {
        // The pin is cleared before the base fixture's TearDown runs, which reverses SetUp's
        // order.
        setClockForTests(QDateTime());
        WindowTest<FrmWave>::TearDown();
    }
    // The index is the number in the object name. For example, box(2) is "TxtCS(2)", the wind
    // speed box that LoadState reads as "20".
    QLineEdit* box(int k) { return child<QLineEdit>(QStringLiteral("TxtCS(%1)").arg(k)); }
    // Only setText is called, with no key events. The tests rely on that change alone to trigger
    // the window's reactions, such as the slope and β' checks.
    void type(int k, const QString& text) { box(k)->setText(text); }
    QComboBox* list(const char* name) { return child<QComboBox>(QString::fromLatin1(name)); }
    QCheckBox* check(const char* name) { return child<QCheckBox>(QString::fromLatin1(name)); }
    QString label(int k) { return child<QLabel>(QStringLiteral("LblCS(%1)").arg(k))->text(); }
    // setCurrentIndex does not emit activated, because Qt emits activated only for user choices.
    // The helper therefore emits it by hand to reach the window's handlers.
    void pick(const char* name, const QString& text)
    {
        QComboBox* l = list(name);
        const int i = l->findText(text);
        // A failed ASSERT here returns from this helper only, so the calling test goes on with the
        // list unchanged.
        ASSERT_GE(i, 0) << name << " " << text.toStdString();
        l->setCurrentIndex(i);
        emit l->activated(i);
    }
    // Both codes are picked by their full text, so the helpers do not depend on the order of
    // Cbo1's items.
    void damCode() { pick("Cbo1", QStringLiteral("碾压式土石坝设计规范（SL274-2001）")); }
    void dikeCode() { pick("Cbo1", QStringLiteral("堤防设计规范（GB50286-98）")); }
    QStringList items(const char* name)
    {
        QStringList l;
        for (int i = 0; i < list(name)->count(); ++i)
            l << list(name)->itemText(i);
        return l;
    }
    QString status() { return w->statusText(); }
    // The report must end in CRLF, and that ending is chopped before splitting so there is no
    // trailing empty element. For example, "a\r\nb\r\n" becomes "a\r\nb" and then {"a", "b"}.
    QStringList reportLines(const QString& name = QStringLiteral("工程1.txt"))
    {
        QString t = QString::fromUtf8(fileBytes(name));
        EXPECT_TRUE(t.endsWith(QStringLiteral("\r\n")));
        t.chop(2);
        return t.split(QStringLiteral("\r\n"));
    }
    // Places a file in the project folder before a run, as a helper dialog would leave it. The
    // QFile closes when it goes out of scope, so the bytes are on disk before compute reads them.
    void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile f(filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

} // namespace

// The state after opening under the first code (index 0, the dike code): which rows and lists are
// visible or enabled, their defaults, the status text, the folder and the captions.
TEST_F(WaveTest, LoadState)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("波浪爬高计算软件Surgemont V2.10"));
    EXPECT_EQ(list("Cbo1")->currentIndex(), 0);
    EXPECT_FALSE(list("Cbo2")->isHidden());
    EXPECT_TRUE(list("Cbo3")->isHidden());
    EXPECT_EQ(list("Cbo3")->currentIndex(), 0);
    EXPECT_TRUE(box(0)->isHidden());
    // The frequency list under the dike code. DesignCodeSwitchesRowsAndLists shows that the dam
    // code puts a different set of values in it.
    EXPECT_EQ(items("Cbo4"), (QStringList{"0.1", "1", "2", "3", "4", "5", "10", "13", "20", "50"}));
    EXPECT_TRUE(list("Cbo4")->isEnabled());
    EXPECT_EQ(list("Cbo4")->currentText(), QStringLiteral("1"));
    EXPECT_FALSE(list("Cbo6")->isHidden());
    EXPECT_FALSE(list("Cbo6")->isEnabled());
    EXPECT_EQ(list("Cbo6")->currentText(), QStringLiteral("2"));
    EXPECT_FALSE(check("Check2")->isHidden());
    EXPECT_FALSE(check("Check2")->isChecked());
    EXPECT_TRUE(list("Cbo7")->isHidden());
    EXPECT_EQ(list("Cbo7")->currentText(), QStringLiteral("2  级"));
    EXPECT_FALSE(check("Check1")->isChecked());
    EXPECT_FALSE(box(14)->isEnabled());
    EXPECT_TRUE(computeEnabled());
    EXPECT_TRUE(shownReport().isEmpty());
    EXPECT_EQ(status(), kStandard);
    EXPECT_TRUE(folder().endsWith(QStringLiteral("/wave")));
    EXPECT_EQ(box(2)->text(), QStringLiteral("20"));
    EXPECT_EQ(box(7)->text(), QStringLiteral("3.6E-6"));
    EXPECT_EQ(label(2), QStringLiteral("计算风速V(m/s)"));
    // Panel1 must keep a width of 400 after loading.
    EXPECT_EQ(child<QLabel>(QStringLiteral("Panel1"))->width(), 400);
    EXPECT_EQ(w->findChild<QPushButton*>(QStringLiteral("CmdOpen")), nullptr) << "no open command";
}

// Check2 is ticked first so the test can see the dam code clear it and disable Cbo6. A value is
// typed into box 2 so the test can show that switching codes keeps typed texts.
TEST_F(WaveTest, DesignCodeSwitchesRowsAndLists)
{
    check("Check2")->setChecked(true);
    EXPECT_TRUE(list("Cbo6")->isEnabled());
    type(2, QStringLiteral("17"));
    damCode();
    EXPECT_TRUE(list("Cbo2")->isHidden());
    EXPECT_FALSE(list("Cbo3")->isHidden());
    EXPECT_EQ(label(22), QStringLiteral("工 程 等 级"));
    EXPECT_FALSE(list("Cbo7")->isHidden());
    EXPECT_TRUE(list("Cbo6")->isHidden());
    EXPECT_TRUE(check("Check2")->isHidden());
    EXPECT_FALSE(check("Check2")->isChecked());
    EXPECT_FALSE(list("Cbo6")->isEnabled());
    EXPECT_FALSE(box(0)->isHidden());
    EXPECT_EQ(items("Cbo4"), (QStringList{"0.1", "1", "2", "4", "5", "10", "14", "20", "30", "50"}));
    EXPECT_EQ(list("Cbo4")->currentText(), QStringLiteral("1"));
    EXPECT_FALSE(list("Cbo4")->isEnabled());
    EXPECT_EQ(label(2), QStringLiteral("计算风速W(m/s)"));
    EXPECT_EQ(label(3), QStringLiteral("风区长度D(m)"));
    EXPECT_EQ(label(4), QStringLiteral("水域的平均水深Hm(m)"));
    EXPECT_EQ(label(16), QStringLiteral("坝迎水面前水深H(m)"));
    EXPECT_EQ(box(2)->text(), QStringLiteral("17"));  // typed texts survive

    // Back under the dike code, Cbo4 lands on "2", not the "1" it had at load, and Check2 stays
    // cleared.
    dikeCode();
    EXPECT_EQ(list("Cbo4")->currentText(), QStringLiteral("2"));
    EXPECT_TRUE(list("Cbo4")->isEnabled());
    EXPECT_FALSE(check("Check2")->isChecked());
    EXPECT_EQ(label(16), QStringLiteral("爬高累积频率P(%)"));
    EXPECT_EQ(label(18), QStringLiteral("来波波向线与堤轴线法线夹角β'(°)"));
}

// Picking grade "4  级" sets the frequency to 5. After a round trip through the dike code, Cbo4
// returns to 1 while Cbo7 still reads 4 级, so a code switch resets the frequency without
// reapplying the grade. Picking 3 级 afterwards gives 1.
TEST_F(WaveTest, GradeSetsTheFrequency)
{
    damCode();
    pick("Cbo7", QStringLiteral("4  级"));
    EXPECT_EQ(list("Cbo4")->currentText(), QStringLiteral("5"));
    dikeCode();
    damCode();
    EXPECT_EQ(list("Cbo4")->currentText(), QStringLiteral("1"));
    EXPECT_EQ(list("Cbo7")->currentText(), QStringLiteral("4  级"));
    pick("Cbo7", QStringLiteral("3  级"));
    EXPECT_EQ(list("Cbo4")->currentText(), QStringLiteral("1"));
}

// The slope limit is inclusive: 5 keeps "开始计算" on, while 5.01 turns it off, disables both method
// lists and shows kTooSteep.
TEST_F(WaveTest, SlopeAndObliquityChecks)
{
    type(10, QStringLiteral("5"));
    EXPECT_TRUE(computeEnabled());
    type(10, QStringLiteral("5.01"));
    EXPECT_FALSE(computeEnabled());
    EXPECT_FALSE(list("Cbo2")->isEnabled());
    EXPECT_FALSE(list("Cbo3")->isEnabled());
    EXPECT_EQ(status(), kTooSteep);
    // A box holding no number changes nothing.
    for (const char* t : {"", "-", "."}) {
        // Partial entries ("", "-", ".") leave the out-of-range state from 5.01 in place until a
        // real number arrives.
        type(10, QString::fromLatin1(t));
        EXPECT_FALSE(computeEnabled()) << t;
        EXPECT_EQ(status(), kTooSteep) << t;
    }
    type(10, QStringLiteral("5"));
    EXPECT_TRUE(computeEnabled());
    EXPECT_TRUE(list("Cbo2")->isEnabled());
    EXPECT_EQ(status(), kStandard);

    // With Check1 ticked, a slope of 1 enables the β' box (box 14). Typing 0.9 clears Check1 and
    // disables the box, but ticking it again at 0.9 re-enables the box.
    check("Check1")->setChecked(true);
    type(10, QStringLiteral("1"));
    EXPECT_TRUE(box(14)->isEnabled());
    type(10, QStringLiteral("0.9"));
    EXPECT_FALSE(box(14)->isEnabled());
    EXPECT_FALSE(check("Check1")->isChecked());
    check("Check1")->setChecked(true);
    EXPECT_TRUE(box(14)->isEnabled());

    // β' is capped at 60: typing 75 becomes 60, 60 stays as typed, and an empty box stays empty.
    type(14, QStringLiteral("75"));
    EXPECT_EQ(box(14)->text(), QStringLiteral("60"));
    type(14, QStringLiteral("60"));
    EXPECT_EQ(box(14)->text(), QStringLiteral("60"));
    type(14, QStringLiteral(""));
    EXPECT_EQ(box(14)->text(), QString());
}

// Two clicks on Cmd5 must leave a single BalloonTip child on the button. The tip's text is split
// on CRLF into 11 lines, and the test checks the padding by exact counts of spaces.
TEST_F(WaveTest, RoughnessTableTipAttachedOnce)
{
    auto* cmd5 = child<QToolButton>(QStringLiteral("Cmd5"));
    click(QStringLiteral("Cmd5"));
    click(QStringLiteral("Cmd5"));
    const QList<BalloonTip*> tips = cmd5->findChildren<BalloonTip*>();
    ASSERT_EQ(tips.size(), 1);
    const QStringList lines = tips[0]->text().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[0], QString(13, ' ') + QStringLiteral("护面类型") + QString(27, ' ')
                            + QStringLiteral("斜坡的糙率及渗透性系数KΔ"));
    EXPECT_EQ(lines[1], QString(32, QChar(0x2014)));
    EXPECT_EQ(lines[4], QString(17, ' ') + QStringLiteral("草皮护面") + QString(35, ' ')
                            + QStringLiteral("0.85～0.90"));
    EXPECT_TRUE(lines[10].endsWith(QStringLiteral("0.38") + QString(132, ' ')));
}

// A dike-code run with the defaults (V=20, F=1000, d=15) and P=2%. The tmin digits after "652."
// are not pinned: l[10] is placed into the expected list itself and checked only by its prefix.
TEST_F(WaveTest, DikeReportEndToEnd)
{
    pick("Cbo4", QStringLiteral("2"));
    compute();
    EXPECT_TRUE(ui.messages.empty());
    const QStringList l = reportLines();
    ASSERT_GE(l.size(), 25);
    EXPECT_EQ(l.mid(0, 5), (QStringList{
                                QStringLiteral("本工程采用Surgemont V2.10 波浪爬高计算软件进行计算"),
                                QStringLiteral("计算日期：2026/3/5  9:05:03"),
                                QStringLiteral("工程名称：工程1"),
                                QStringLiteral("设计规范采用：堤防设计规范（GB50286-98）"),
                                QStringLiteral("计算方法：莆田试验站公式"),
                            }));
    EXPECT_EQ(l.mid(5, 7), (QStringList{
                                QString(),
                                QStringLiteral("一、波浪要素确定"),
                                QStringLiteral("计算风速：V=20(m / s)"),
                                QStringLiteral("风区长度：F=1000(m )"),
                                QStringLiteral("水域的平均水深：d=15(m )"),
                                l[10],
                                QStringLiteral("平均波高：H=0.306(m )"),
                            }));
    EXPECT_TRUE(l[10].startsWith(QStringLiteral("风浪达到稳定状态的最小风时：tmin=652.")));
    EXPECT_TRUE(l.contains(QStringLiteral("堤前波浪的波长：L=9.428(m)")));
    EXPECT_TRUE(l.contains(QStringLiteral("综合摩阻系数：K=3.6E-6")));
    EXPECT_TRUE(l.contains(QStringLiteral("风壅水面高度：e=0.004(m)")));
    EXPECT_TRUE(l.contains(QStringLiteral("经验系数：Kv=1.037")));
    EXPECT_TRUE(l.contains(QStringLiteral("爬高累积频率：P=2%")));
    EXPECT_TRUE(l.contains(QStringLiteral("爬高累积频率换算系数：Kp= 2.07 ")));
    // At the default slope of 1.5 the report has no R0 line, unlike the interpolated run in
    // BridgeObliquityAndConversionLines.
    EXPECT_FALSE(l.join('\n').contains(QStringLiteral("R0=")));
    EXPECT_EQ(l.last(), QStringLiteral("累积频率为P=2%时的波浪爬高值：Rp=1.823(m)"));
    // The project file holds the report's full path in double quotes, followed by CRLF.
    EXPECT_EQ(fileBytes(QStringLiteral("工程1.prj")), "\"" + filePath(QStringLiteral("工程1.txt")).toUtf8() + "\"\r\n");
    // The window shows the report under a "【计算说明书】" heading joined by \n, while the file on disk
    // uses CRLF.
    EXPECT_TRUE(shownReport().startsWith(QStringLiteral("【计算说明书】\n本工程采用")));
    EXPECT_TRUE(computeEnabled());
    EXPECT_EQ(status(), kStandard);
}

// A slope of 1.3 lies between 1.25 and 1.5, so run-up is interpolated from both. β'=10° gives
// Kβ=1, and Check2 with P=13% appends the conversion section. Every line is located relative to
// the interpolation sentence.
TEST_F(WaveTest, BridgeObliquityAndConversionLines)
{
    pick("Cbo4", QStringLiteral("2"));
    type(10, QStringLiteral("1.3"));
    check("Check1")->setChecked(true);
    type(14, QStringLiteral("10"));
    check("Check2")->setChecked(true);
    pick("Cbo6", QStringLiteral("13"));
    compute();
    const QStringList l = reportLines();
    // indexOf returns qsizetype, so it is cast to int; -1 fails the ASSERT below.
    const int at = int(l.indexOf(QStringLiteral("因为1.25<m<1.5，计算采用m=1.5和m=1.25的计算值按内插法确定。")));
    ASSERT_GT(at, 0);
    EXPECT_EQ(l[at - 2], QStringLiteral("来波波向线与堤轴线的法线的夹角：β'=10°"));
    EXPECT_EQ(l[at - 1], QStringLiteral("经验系数：Kβ= 1 "));
    EXPECT_EQ(l[at + 1], QStringLiteral("无风情况下，光滑不透水护面(KΔ=1)、H=1m时的爬高值(m)：R0= 2.5 (m)"));
    EXPECT_TRUE(l[at + 2].startsWith(QStringLiteral("当m=1.25时，累积频率为P=2%时的波浪爬高值：Rp1.25=1.48")));
    EXPECT_TRUE(l[at + 3].startsWith(QStringLiteral("当m=1.5时，累积频率为P=2%时的波浪爬高值：Rp1.5=1.82")));
    EXPECT_TRUE(l[at + 4].startsWith(QStringLiteral("累积频率为P=2%时的波浪爬高值：Rp=1.55")));
    EXPECT_EQ(l.mid(at + 5, 3), (QStringList{QString(), QStringLiteral("四、不同累积频率波高换算"),
                                             QStringLiteral("爬高累积频率：P=13%")}));
    EXPECT_TRUE(l[at + 8].startsWith(QStringLiteral("累积频率波高与平均波高之比：Hp/H= 1.")));
    EXPECT_TRUE(l[at + 9].startsWith(QStringLiteral("P=13%时的累积频率波高：Hp=0.")));
}

TEST_F(WaveTest, ConversionBeyondTheTableSaysSo)
{
    // Shallow water with a strong wind over a long fetch pushes H/d past the table's 0.5 limit.
    // The report then ends with the refusal sentence and has no Hp/H line.
    type(4, QStringLiteral("0.1"));  // H/d ≈ 0.7
    type(2, QStringLiteral("30"));
    type(3, QStringLiteral("10000"));
    check("Check2")->setChecked(true);
    compute();
    const QStringList l = reportLines();
    EXPECT_EQ(l.last(), QStringLiteral("平均波高与水域的平均水深之比H/d超出了波高换算表的范围（0.5），不能进行不同累积频率波高换算"));
    EXPECT_FALSE(l.join('\n').contains(QStringLiteral("Hp/H=")));
}

// Under the dam code the frequency is fixed at 1, so the result line reads P=1%. The test then
// picks the Hedi formula with W=30, which is outside the formula's own W<26.5 limit, so the run
// falls back to Putian and says so. Finally W=15, D=5000, d=10 fall within range and print h2%.
TEST_F(WaveTest, DamReports)
{
    damCode();
    type(10, QStringLiteral("1.25"));
    compute();
    QStringList l = reportLines();
    EXPECT_EQ(l[5], QStringLiteral("工程等级：2  级"));
    EXPECT_EQ(l[8], QStringLiteral("波浪的平均波高和平均波周期采用莆田试验站公式"));
    EXPECT_TRUE(l.contains(QStringLiteral("坝迎水面前水深：H=15(m)")));
    int r0 = int(l.indexOf(QStringLiteral("无风情况下，光滑不透水护面(KΔ=1)、H=1m时的爬高值(m)：R0= 2.5 (m)")));
    ASSERT_GT(r0, 0);
    EXPECT_TRUE(l[r0 + 1].startsWith(QStringLiteral("平均波浪爬高值：Rm=")));
    EXPECT_TRUE(l[r0 + 2].startsWith(QStringLiteral("累积频率为P=1%时的波浪爬高值：Rp=")));
    EXPECT_FALSE(l.join('\n').contains(QStringLiteral("h2%")));

    pick("Cbo3", QStringLiteral("鹤地水库公式"));
    type(2, QStringLiteral("30"));
    compute();
    l = reportLines();
    EXPECT_TRUE(l.contains(QStringLiteral("因为不符合本公式适用范围条件，计算采用莆田试验站公式进行")));
    EXPECT_FALSE(l.join('\n').contains(QStringLiteral("h2%")));
    EXPECT_TRUE(l.contains(QStringLiteral("波浪的平均波高和平均波周期采用莆田试验站公式；波浪的波高和平均波长采用鹤地水库公式；"
                                          "适用于丘陵、平原地区水库，当W<26.5m/s、D<7500m时")));

    type(2, QStringLiteral("15"));
    type(3, QStringLiteral("5000"));
    type(4, QStringLiteral("10"));
    compute();
    l = reportLines();
    EXPECT_TRUE(l.contains(QStringLiteral("波高：h2%=1.354(m )")));
    // Accepts either the exact length or any value that starts with 13.0, which tolerates the last
    // digit.
    EXPECT_TRUE(l.contains(QStringLiteral("平均波长：Lm=13.07(m)")) || l.join('\n').contains(QStringLiteral("平均波长：Lm=13.0")));
    EXPECT_FALSE(l.join('\n').contains(QStringLiteral("因为不符合")));
}

// Under the dam code a _V sub-report is neither taken in nor deleted. Under the dike code it is
// inserted just before the wind line and then deleted, an empty _Fe adds nothing but is deleted
// too, and a third run finds neither file.
TEST_F(WaveTest, SubReportsTakenInByTheirCode)
{
    writeFile(QStringLiteral("工程1_V.txt"), QByteArray("历年汛期最大风速平均值：V'=15\r\n计算风速：V=1.5V'\r\n"));
    damCode();
    compute();
    EXPECT_TRUE(QFile::exists(filePath(QStringLiteral("工程1_V.txt"))));
    EXPECT_FALSE(QString::fromUtf8(fileBytes(QStringLiteral("工程1.txt"))).contains(QStringLiteral("V'=15")));

    dikeCode();
    writeFile(QStringLiteral("工程1_Fe.txt"), QByteArray());
    compute();
    QStringList l = reportLines();
    const int v = int(l.indexOf(QStringLiteral("计算风速：V=20(m / s)")));
    ASSERT_GE(v, 2);
    EXPECT_EQ(l[v - 2], QStringLiteral("历年汛期最大风速平均值：V'=15"));
    EXPECT_EQ(l[v - 1], QStringLiteral("计算风速：V=1.5V'"));
    EXPECT_EQ(l[v + 1], QStringLiteral("风区长度：F=1000(m )"));  // the empty _Fe adds nothing
    EXPECT_FALSE(QFile::exists(filePath(QStringLiteral("工程1_V.txt"))));
    EXPECT_FALSE(QFile::exists(filePath(QStringLiteral("工程1_Fe.txt"))));

    compute();
    l = reportLines();
    EXPECT_FALSE(l.join('\n').contains(QStringLiteral("V'=15")));
}

// A helper's sub-report is checked like a project file: one too large, with
// a NUL byte, not text, or longer than its helper writes is named in one
// message and left out (the file stays); the report still completes with
// the good ones. A GBK sub-report of an older installation reads as text.
TEST_F(WaveTest, BadSubReportsAreNamedAndLeftOutTheReportCompletes)
{
    dikeCode();
    const QByteArray fetch = QByteArray("风区长度采用等效风区长度计算\r\n");
    // Each case gives the bytes of a bad _Fe sub-report and a word the window's message must
    // contain. The "too large" and "too many lines" cases are built one step past the limits from
    // wave::subReportMaxBytes and subReportMaxLines.
    const struct {
        const char* what;
        QByteArray bytes;
        const char* mustContain;
    } bad[] = {
        {"too large", fetch + QByteArray(int(wave::subReportMaxBytes(wave::SubReport::Fetch)), 'x'), "过大"},
        {"NUL byte", QByteArray("风区长度\0采用\r\n", 17), "NUL"},
        {"not text", QByteArray("\x81\x20\x81\x20\r\n"), "编码"},
        {"too many lines", fetch.repeated(wave::subReportMaxLines(wave::SubReport::Fetch) + 1), "多余"},
    };
    for (const auto& c : bad) {
        // Labels any failure below with the case's name.
        SCOPED_TRACE(c.what);
        // Messages are cleared per case so the count below covers only this case's run.
        ui.clear();
        writeFile(QStringLiteral("工程1_Fe.txt"), c.bytes);
        // A good slope sub-report in GBK, as an older installation wrote it.
        QStringEncoder gbk("GB18030");
        writeFile(QStringLiteral("工程1_me.txt"),
                  gbk.encode(QStringLiteral("带有平台的复合斜坡堤采用折算坡度系数计算\r\n")));
        compute();
        const QString path = filePath(QStringLiteral("工程1_Fe.txt"));
        // Counts messages titled "提示" that name the bad file by its native-separator path and
        // contain the case's word. Exactly one must match.
        int named = 0;
        for (const auto& m : ui.messages)
            named += m.title == QStringLiteral("提示") && m.text.contains(QDir::toNativeSeparators(path))
                && m.text.contains(QString::fromUtf8(c.mustContain));
        EXPECT_EQ(named, 1);
        const QString report = QString::fromUtf8(fileBytes(QStringLiteral("工程1.txt")));
        EXPECT_FALSE(report.contains(QStringLiteral("等效风区长度")));
        EXPECT_FALSE(report.contains(QLatin1Char('\0')));
        EXPECT_TRUE(report.contains(QStringLiteral("带有平台的复合斜坡堤采用折算坡度系数计算")));
        EXPECT_FALSE(report.contains(QChar(0xFFFD)));
        // A report under 64 KiB shows that the oversized sub-report's bytes were not copied in.
        EXPECT_LT(fileBytes(QStringLiteral("工程1.txt")).size(), 64 * 1024);
        EXPECT_TRUE(QFile::exists(path));                                          // left for the user
        EXPECT_FALSE(QFile::exists(filePath(QStringLiteral("工程1_me.txt"))));  // taken in
    }
}

// Each refused value must give exactly one message naming the box, leave the button on and write
// no report. The box's previous text is restored afterwards so the next case starts from valid
// inputs.
TEST_F(WaveTest, BadInputsRefusedByName)
{
    struct Case {
        int box;
        const char* text;
        const char* named;
    } cases[] = {{4, "abc", "水域的平均水深d(m)"}, {4, "0", "水域的平均水深d(m)"}, {2, "", "计算风速V(m/s)"}};
    for (const Case& c : cases) {
        const QString before = box(c.box)->text();
        ui.clear();
        type(c.box, QString::fromUtf8(c.text));
        compute();
        ASSERT_EQ(ui.messages.size(), 1u) << c.text;
        EXPECT_TRUE(ui.messages[0].text.contains(QString::fromUtf8(c.named))) << ui.messages[0].text.toStdString();
        EXPECT_TRUE(computeEnabled());
        EXPECT_FALSE(QFile::exists(filePath(QStringLiteral("工程1.txt"))));
        type(c.box, before);
    }
    ui.clear();
    // A project name containing a slash is refused with one message.
    child<QLineEdit>(QStringLiteral("TxtName"))->setText(QStringLiteral("a/b"));
    compute();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(computeEnabled());

    ui.clear();
    child<QLineEdit>(QStringLiteral("TxtName"))->setText(QStringLiteral("工程1"));
    // The project folder is pointed two levels below a directory that does not exist; the message
    // must name it.
    child<QLineEdit>(QStringLiteral("Txt1"))->setText(base.path() + QStringLiteral("/missing/deeper"));
    compute();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("missing")));
    EXPECT_TRUE(computeEnabled());
}

// Air slower than 0.3 m/s is calm and raises no wave: such a wind speed is
// refused by its box under either code, before the wave length's iteration
// could fail to settle on it; the calmest wind that is a wind computes.
TEST_F(WaveTest, WindTooWeakForAnyWaveIsRefusedByItsBox)
{
    // Winds just under 0.3 m/s are refused under both codes, with the message opening with the
    // box's caption in “ ” quotes, while 0.3 itself completes.
    struct Case {
        bool dam;
        const char* wind;
        const char* refusedAs;  // nullptr: computes
    } cases[] = {
        {false, "1e-30", "计算风速V(m/s)"}, {false, "0.29", "计算风速V(m/s)"}, {false, "0.3", nullptr},
        {true, "1e-30", "计算风速W(m/s)"},  {true, "0.29", "计算风速W(m/s)"},  {true, "0.3", nullptr},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.dam ? "dam " : "dike ") + c.wind;
        if (c.dam)
            damCode();
        else
            dikeCode();
        type(2, QString::fromLatin1(c.wind));
        ui.clear();
        // The old report is removed first, so its existence afterwards shows whether this run
        // wrote one.
        QFile::remove(filePath(QStringLiteral("工程1.txt")));
        compute();
        if (c.refusedAs) {
            EXPECT_EQ(w->outcome(), RunOutcome::Refused) << what;
            ASSERT_EQ(ui.messages.size(), 1u) << what;
            EXPECT_TRUE(ui.messages[0].text.startsWith(QStringLiteral("“%1”").arg(QString::fromUtf8(c.refusedAs))))
                << what << ": " << ui.messages[0].text.toStdString();
            EXPECT_FALSE(QFile::exists(filePath(QStringLiteral("工程1.txt")))) << what;
        } else {
            EXPECT_EQ(w->outcome(), RunOutcome::Completed)
                << what << ": " << (ui.messages.empty() ? std::string() : ui.messages[0].text.toStdString());
            EXPECT_TRUE(QFile::exists(filePath(QStringLiteral("工程1.txt")))) << what;
        }
    }
}

// Box 0 is hidden under the dike code and a 0 there is ignored. The same 0 is refused under the
// dam code, naming the dam-front depth caption.
TEST_F(WaveTest, DamDepthMustBePositiveUnderTheDamCodeOnly)
{
    type(0, QStringLiteral("0"));
    compute();
    EXPECT_TRUE(ui.messages.empty());
    damCode();
    compute();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("坝迎水面前水深H(m)")));
}

// Not a fixture test: the base folder is set to a temporary directory before registration. A
// second showWindow must return the same widget, and the base folder is reset at the end.
TEST(WaveRegistration, TheTreeNodeAndMenuOpenTheWindow)
{
    QTemporaryDir base;
    setBaseFolderForTests(base.path());
    registerAllWindows();
    QWidget* shown = showWindow(QStringLiteral("FrmWave"));
    EXPECT_NE(qobject_cast<FrmWave*>(shown), nullptr);
    EXPECT_EQ(showWindow(QStringLiteral("FrmWave")), shown);  // one instance, shown again
    unloadWindow(QStringLiteral("FrmWave"));
    setBaseFolderForTests(QString());
}

// A good run writes the report and then a slope sub-report is planted. Two refused runs follow,
// one on a non-number and one on a depth too shallow; afterwards the report bytes, the shown text
// and the sub-report must all be unchanged.
TEST_F(WaveTest, FailedRunKeepsTheOldReportAndTheSubReports)
{
    compute();
    const QByteArray report = fileBytes(QStringLiteral("工程1.txt"));
    const QString shown = shownReport();
    writeFile(QStringLiteral("工程1_me.txt"), QByteArray("带有平台的复合斜坡堤采用折算坡度系数计算\r\n"));

    type(11, QStringLiteral("abc"));  // refused before computing
    compute();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("斜坡的糙率及渗透性系数KΔ")));
    type(11, QStringLiteral("0.9"));

    ui.clear();
    type(4, QStringLiteral("0.0001"));  // shallower than any wind wave's water: refused
    compute();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("水域的平均水深d(m)")));

    EXPECT_EQ(fileBytes(QStringLiteral("工程1.txt")), report);
    EXPECT_EQ(shownReport(), shown);
    EXPECT_TRUE(QFile::exists(filePath(QStringLiteral("工程1_me.txt"))));
    EXPECT_TRUE(computeEnabled());
}

// The report prints the values the run read, not the boxes' texts: a value
// typed with blanks, a sign or an exponent is written as the number it is.
TEST_F(WaveTest, ReportPrintsTheValuesTheRunUsed)
{
    // Surrounding blanks, an exponent, a plus sign with a trailing ".0", a leading zero and a long
    // decimal must each print in the report as 20, 1000, 15 and 3.6E-6.
    type(2, QStringLiteral(" 2e1 "));
    type(3, QStringLiteral("+1000.0"));
    type(4, QStringLiteral("015"));
    type(7, QStringLiteral("0.0000036"));
    compute();
    const QStringList l = reportLines();
    EXPECT_TRUE(l.contains(QStringLiteral("计算风速：V=20(m / s)")));
    EXPECT_TRUE(l.contains(QStringLiteral("风区长度：F=1000(m )")));
    EXPECT_TRUE(l.contains(QStringLiteral("水域的平均水深：d=15(m )")));
    EXPECT_TRUE(l.contains(QStringLiteral("综合摩阻系数：K=3.6E-6")));
}
