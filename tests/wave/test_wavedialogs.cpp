// The small calculators opened from the wave run-up window, offscreen: each
// is driven while it is modal, hands its result to its box only from
// "计 算", writes its sub-report, and the next "开始计算" takes it in.
#include "common/windowfixture.h"
#include "platform/core/report.h"
#include "wave/core/wavehelpers.h"
#include "wave/wavedialogs.h"
#include "wave/frmwave.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <cmath>
#include <functional>
#include <type_traits>

using namespace wave;

namespace {

// Each test opens the window and then drives the helper dialogs that its buttons open.
class WaveDialogTest : public WindowTest<FrmWave> {
protected:
    void SetUp() override { openWindow(); }

    QLineEdit* box(int k) { return child<QLineEdit>(QStringLiteral("TxtCS(%1)").arg(k)); }
    // Selects the dam code by position (index 1), not by text.
    void damCode()
    {
        auto* l = child<QComboBox>(QStringLiteral("Cbo1"));
        l->setCurrentIndex(1);
        emit l->activated(1);
    }
    // Opens the dialog of `button`, runs `act` on it while it is modal, and
    // closes it by "返 回" if it is still open.
    template <class D> void withDialog(const char* button, const std::function<void(D*)>& act)
    {
        // The zero-delay timer fires once the event loop runs again, which the test expects to be
        // while the opened dialog is modal. The lambda finds the dialog as the active modal
        // widget, and `ran` shows afterwards that it really ran.
        bool ran = false;
        QTimer::singleShot(0, [&] {
            D* d = qobject_cast<D*>(QApplication::activeModalWidget());
            EXPECT_NE(d, nullptr);
            if (!d)
                return;
            ran = true;
            act(d);
            // Closes the dialog with its own "返 回" button if `act` left it open, so no modal
            // dialog outlives the call.
            if (d->isVisible())
                QTest::mouseClick(d->template findChild<QPushButton*>(closeName<D>()), Qt::LeftButton);
        });
        click(QString::fromLatin1(button));
        EXPECT_TRUE(ran);
    }
    // Gives the close button's name per dialog type: CmdFC for FrmF, Cmdmc for FrmMe, and CmdVC
    // for both wind dialogs.
    template <class D> static QString closeName()
    {
        if (std::is_same_v<D, FrmF>)
            return QStringLiteral("CmdFC");
        if (std::is_same_v<D, FrmMe>)
            return QStringLiteral("Cmdmc");
        return QStringLiteral("CmdVC");
    }
    static QLineEdit* edit(QWidget* d, const QString& name) { return d->findChild<QLineEdit*>(name); }
    static void press(QWidget* d, const char* name)
    {
        QTest::mouseClick(d->findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
    }
    // Moves the radial spin box to index i; in FetchLengthsKeptByPosition the read-only TxtFi
    // shows that index.
    static void spinTo(QWidget* d, int i) { d->findChild<QSpinBox*>(QStringLiteral("UpDown1"))->setValue(i); }
    static void step(QWidget* d, int index)
    {
        auto* l = d->findChild<QComboBox*>(QStringLiteral("CboF"));
        l->setCurrentIndex(index);
        emit l->activated(index);
    }
    // Unlike reportLines, the trailing CRLF is optional here, and a missing or empty file gives an
    // empty list instead of {""}.
    QStringList lines(const QString& name)
    {
        QString t = QString::fromUtf8(fileBytes(name));
        if (t.endsWith(QStringLiteral("\r\n")))
            t.chop(2);
        return t.isEmpty() ? QStringList() : t.split(QStringLiteral("\r\n"));
    }
};

} // namespace

// With every radial at its default of 1500, the first step gives 1343.7 and a 15-line _Fe. The
// second step gives 1324.2 and 9 lines. Each "计 算" hands the result to box 3 at once and leaves
// the dialog open.
TEST_F(WaveDialogTest, FetchAtBothSteps)
{
    withDialog<FrmF>("Cmd3", [&](FrmF* d) {
        press(d, "CmdF");
        EXPECT_EQ(edit(d, QStringLiteral("TxtFR"))->text(), QStringLiteral("1343.7"));
        EXPECT_EQ(box(3)->text(), QStringLiteral("1343.7"));
        EXPECT_EQ(lines(QStringLiteral("工程1_Fe.txt")).size(), 15);
        EXPECT_EQ(lines(QStringLiteral("工程1_Fe.txt"))[2], QStringLiteral("r-6=1500(m)"));
        step(d, 1);
        press(d, "CmdF");
        EXPECT_EQ(box(3)->text(), QStringLiteral("1324.2"));
        EXPECT_EQ(lines(QStringLiteral("工程1_Fe.txt")).size(), 9);
        EXPECT_TRUE(d->isVisible());  // stays open after "计 算"
    });
}

// Typing 1000+10·(i+6) at radial i stores position k as 1000+10k, so position 12 (i=6) holds 1120.
// The second step starts at radial -3 showing position 0 (1000), and radial 3 maps to position 6
// (1060).
TEST_F(WaveDialogTest, FetchLengthsKeptByPosition)
{
    withDialog<FrmF>("Cmd3", [&](FrmF* d) {
        QLineEdit* fi = edit(d, QStringLiteral("TxtFi"));
        QLineEdit* f = edit(d, QStringLiteral("TxtF"));
        EXPECT_TRUE(fi->isReadOnly());
        for (int i = -6; i <= 6; ++i) {
            spinTo(d, i);
            EXPECT_EQ(fi->text(), QString::number(i));
            f->setText(QString::number(1000 + 10 * (i + 6)));
        }
        // A box holding no number keeps the radial's last length.
        for (const char* t : {"", "-", "."})
            f->setText(QString::fromLatin1(t));
        EXPECT_EQ(d->lengths()[12], 1120.0f);

        step(d, 1);
        EXPECT_EQ(fi->text(), QStringLiteral("-3"));
        EXPECT_EQ(f->text(), QStringLiteral("1000"));  // position 0
        spinTo(d, 3);
        EXPECT_EQ(f->text(), QStringLiteral("1060"));  // position 6
        press(d, "CmdF");
        double num = 0, den = 0;
        // The expected fetch is Σ Fi·cos²αi / Σ cos αi over radials -3..3 at 15° apart, with Fi =
        // 1000+10(i+3). It is truncated to one place by the same numfmt::cutText.
        for (int i = -3; i <= 3; ++i) {
            const double c = std::cos(i * 15 * M_PI / 180);
            num += (1000 + 10 * (i + 3)) * c * c;
            den += c;
        }
        EXPECT_EQ(box(3)->text(), numfmt::cutText(float(num / den), 1));

        // Going back to the first step shows every position typed earlier, so the two steps share
        // one array.
        step(d, 0);
        EXPECT_EQ(f->text(), QStringLiteral("1000"));
        for (int k = 0; k < kFetchPositions; ++k)
            EXPECT_EQ(d->lengths()[size_t(k)], float(1000 + 10 * k)) << k;
    });
}

// Under the dam code the dialog's captions become Di and De. Every opening starts with all 13
// lengths at 1500, even after 900 was typed in the first, and the sub-report lines carry the D
// prefix.
TEST_F(WaveDialogTest, FetchUnderTheDamCodeAndReopened)
{
    damCode();
    for (int open = 0; open < 2; ++open) {
        withDialog<FrmF>("Cmd3", [&](FrmF* d) {
            EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("LblF(2)"))->text(), QStringLiteral("Di(m)"));
            EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("LblFR"))->text(), QStringLiteral("等效风区长度De(m)"));
            for (int k = 0; k < kFetchPositions; ++k)
                EXPECT_EQ(d->lengths()[size_t(k)], 1500.0f);  // every opening starts afresh
            edit(d, QStringLiteral("TxtF"))->setText(QStringLiteral("900"));
            if (open == 1) {
                edit(d, QStringLiteral("TxtF"))->setText(QStringLiteral("1500"));
                press(d, "CmdF");
                EXPECT_EQ(lines(QStringLiteral("工程1_Fe.txt"))[2], QStringLiteral("D-6=1500(m)"));
            }
        });
    }
}

// Each helper is opened, edited and closed by "返 回" without computing. No box, not the folder, and
// no file may change.
TEST_F(WaveDialogTest, ClosedWithoutComputingHandsBackNothing)
{
    const QString folderBefore = folder();
    withDialog<FrmF>("Cmd3", [&](FrmF* d) { edit(d, QStringLiteral("TxtF"))->setText(QStringLiteral("10")); });
    withDialog<FrmMe>("Cmd4", [&](FrmMe*) {});
    withDialog<FrmV>("Cmd2", [&](FrmV* d) { edit(d, QStringLiteral("TxtV(0)"))->setText(QStringLiteral("30")); });
    damCode();
    withDialog<FrmW>("Cmd2", [&](FrmW*) {});
    EXPECT_EQ(box(2)->text(), QStringLiteral("20"));
    EXPECT_EQ(box(3)->text(), QStringLiteral("1000"));
    EXPECT_EQ(box(10)->text(), QStringLiteral("1.5"));
    EXPECT_EQ(folder(), folderBefore);
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(WaveDialogTest, BadInputsNamedAndNothingHandedBack)
{
    struct Case {
        const char* button;
        const char* boxName;
        const char* text;
        const char* named;
    } cases[] = {
        {"Cmd2", "TxtV(0)", "0", "历年汛期最大风速平均值(m/s)"},
        {"Cmd2", "TxtV(0)", "abc", "历年汛期最大风速平均值(m/s)"},
        {"Cmd3", "TxtF", "", "ri(m)"},
        {"Cmd3", "TxtF", "-5", "ri(m)"},
        {"Cmd3", "TxtF", "1000000.01", "ri(m)"},  // beyond its bound as typed, kept as 1e6
        {"Cmd4", "Txtm(0)", "0", "m上"},
        {"Cmd4", "Txtm(3)", "-1", "B(m)"},
    };
    for (const Case& c : cases) {
        ui.clear();
        auto act = [&](QDialog* d) {
            edit(d, QString::fromLatin1(c.boxName))->setText(QString::fromUtf8(c.text));
            // The compute button depends on the helper: CmdF for fetch, Cmdms for slope, CmdV for
            // wind.
            const char* compute = QString::fromLatin1(c.button) == QStringLiteral("Cmd3")   ? "CmdF"
                                  : QString::fromLatin1(c.button) == QStringLiteral("Cmd4") ? "Cmdms"
                                                                                              : "CmdV";
            press(d, compute);
        };
        // Cmd2 opens FrmV here because every case runs under the dike code.
        if (QString::fromLatin1(c.button) == QStringLiteral("Cmd2"))
            withDialog<FrmV>(c.button, act);
        else if (QString::fromLatin1(c.button) == QStringLiteral("Cmd3"))
            withDialog<FrmF>(c.button, act);
        else
            withDialog<FrmMe>(c.button, act);
        ASSERT_EQ(ui.messages.size(), 1u) << c.boxName << " " << c.text;
        EXPECT_TRUE(ui.messages[0].text.contains(QString::fromUtf8(c.named))) << ui.messages[0].text.toStdString();
        EXPECT_TRUE(files().isEmpty()) << c.boxName;
    }
    EXPECT_EQ(box(2)->text(), QStringLiteral("20"));
    EXPECT_EQ(box(3)->text(), QStringLiteral("1000"));
    EXPECT_EQ(box(10)->text(), QStringLiteral("1.5"));

    // Wave inputs the slope calculator cannot use.
    ui.clear();
    // A window depth of 0 makes the slope helper refuse, naming the window's depth caption, and
    // box 10 keeps 1.5.
    box(4)->setText(QStringLiteral("0"));
    withDialog<FrmMe>("Cmd4", [&](FrmMe* d) { press(d, "Cmdms"); });
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("水域的平均水深d(m)")));
    EXPECT_EQ(box(10)->text(), QStringLiteral("1.5"));
}

// The default V'=15 hands back 22.5, that is 1.5×15, and 15.3 gives 22.95. Under the dam code
// FrmW's height list has 5 entries and starts at 10 with Kz=1. For example, a height of 2 gives
// 18.75, 1.25 times the entered 15.
TEST_F(WaveDialogTest, WindSpeeds)
{
    withDialog<FrmV>("Cmd2", [&](FrmV* d) {
        press(d, "CmdV");
        EXPECT_EQ(box(2)->text(), QStringLiteral("22.5"));
        edit(d, QStringLiteral("TxtV(0)"))->setText(QStringLiteral("15.3"));
        press(d, "CmdV");
        EXPECT_EQ(edit(d, QStringLiteral("TxtV(1)"))->text(), QStringLiteral("22.95"));
        EXPECT_EQ(box(2)->text(), QStringLiteral("22.95"));
        EXPECT_EQ(lines(QStringLiteral("工程1_V.txt"))[1], QStringLiteral("历年汛期最大风速平均值：V'=15.3(m / s)"));
    });
    damCode();
    withDialog<FrmW>("Cmd2", [&](FrmW* d) {
        auto* heights = d->findChild<QComboBox*>(QStringLiteral("CboW"));
        EXPECT_EQ(heights->count(), 5);
        EXPECT_EQ(heights->currentText(), QStringLiteral("10"));
        press(d, "CmdV");
        EXPECT_EQ(lines(QStringLiteral("工程1_W.txt"))[1], QStringLiteral("风速修正系数：Kz= 1 "));
        const char* expected[][2] = {{"2", "18.75"}, {"5", "16.5"}, {"10", "15"}, {"20", "13.5"}};
        for (const auto& e : expected) {
            heights->setCurrentIndex(heights->findText(QString::fromLatin1(e[0])));
            press(d, "CmdV");
            EXPECT_EQ(box(2)->text(), QString::fromLatin1(e[1])) << e[0];
        }
    });
}

// h1 is worked out from the window's inputs with the same library calls the calculator uses: the
// mean height times the frequency-1 ratio for H/d. dw and B are then set just below 0.5·h1 and
// 2·h1.
TEST_F(WaveDialogTest, SlopeCoefficientUnderTheDamCode)
{
    damCode();
    // h1 of the window's inputs, as the calculator works it out.
    ElementsInput ei;
    ASSERT_TRUE(w->elementsInput(ei, nullptr));
    const Elements e = CalcWaveElements(ei);
    const float h1 = e.heightMean * *LookupWaveFreqRatio(Code::Dam, 1, e.heightMean / ei.d);
    withDialog<FrmMe>("Cmd4", [&](FrmMe* d) {
        edit(d, QStringLiteral("Txtm(0)"))->setText(QStringLiteral("2.3456"));
        edit(d, QStringLiteral("Txtm(1)"))->setText(QStringLiteral("2.3456"));
        edit(d, QStringLiteral("Txtm(2)"))->setText(numfmt::generalText(float(0.5 * double(h1)) * 0.999f));
        edit(d, QStringLiteral("Txtm(3)"))->setText(numfmt::generalText(float(2.0 * double(h1)) * 0.999f));
        press(d, "Cmdms");
        // Equal upper and lower slopes of 2.3456 come back as 2.345, both in the dialog and in box
        // 10.
        EXPECT_EQ(edit(d, QStringLiteral("Txtm(4)"))->text(), QStringLiteral("2.345"));
        EXPECT_EQ(box(10)->text(), QStringLiteral("2.345"));
        EXPECT_EQ(w->statusText(), singleSlopeStatus());
        EXPECT_TRUE(w->findChild<QLabel*>(QStringLiteral("Panel1"))->font().italic());
        const QStringList l = lines(QStringLiteral("工程1_me.txt"));
        ASSERT_EQ(l.size(), 8);
        EXPECT_TRUE(l[7].contains(QStringLiteral("(0.9～0.8)")));

        // A result above 5 turns "开始计算" off with its message, not hidden by the note.
        edit(d, QStringLiteral("Txtm(0)"))->setText(QStringLiteral("6"));
        edit(d, QStringLiteral("Txtm(1)"))->setText(QStringLiteral("6"));
        press(d, "Cmdms");
        EXPECT_EQ(box(10)->text(), QStringLiteral("6"));
        EXPECT_FALSE(computeEnabled());
        EXPECT_EQ(w->statusText(), QStringLiteral("边坡系数m>5，超出了计算范围！"));
    });
}

// The three helpers run with their defaults and write three files, and one run takes all of them
// in. The 15 fetch lines sit between the wind line and the F line (v+1 to v+15), and afterwards
// only the .prj and .txt remain. A dam-code run then inserts the _W lines before W=15 and deletes
// the file.
TEST_F(WaveDialogTest, SubReportsEndToEnd)
{
    withDialog<FrmV>("Cmd2", [&](FrmV* d) { press(d, "CmdV"); });
    withDialog<FrmF>("Cmd3", [&](FrmF* d) { press(d, "CmdF"); });
    withDialog<FrmMe>("Cmd4", [&](FrmMe* d) { press(d, "Cmdms"); });
    EXPECT_EQ(files().size(), 3);
    compute();
    EXPECT_TRUE(ui.messages.empty());
    QStringList l = lines(QStringLiteral("工程1.txt"));
    int v = int(l.indexOf(QStringLiteral("计算风速：V=22.5(m / s)")));
    ASSERT_GT(v, 0);
    EXPECT_EQ(l[v - 1], QStringLiteral("历年汛期最大风速平均值：V'=15(m / s)"));
    EXPECT_EQ(l[v - 2], QStringLiteral("计算风速采用历年汛期最大风速平均值的1.5倍计算"));
    EXPECT_EQ(l[v + 1], QStringLiteral("风区长度采用等效风区长度计算"));
    EXPECT_EQ(l[v + 16], QStringLiteral("风区长度：F=1343.7(m )"));
    const int m = int(l.indexOf(QStringLiteral("带有平台的复合斜坡堤采用折算坡度系数计算")));
    ASSERT_GT(m, 0);
    EXPECT_EQ(l[m - 1], QStringLiteral("三、波浪爬高计算"));
    EXPECT_TRUE(l[m + 5].startsWith(QStringLiteral("斜坡坡率：m=")));
    EXPECT_EQ(files(), (QStringList{QStringLiteral("工程1.prj"), QStringLiteral("工程1.txt")}));

    damCode();
    withDialog<FrmW>("Cmd2", [&](FrmW* d) { press(d, "CmdV"); });
    compute();
    l = lines(QStringLiteral("工程1.txt"));
    const int w6 = int(l.indexOf(QStringLiteral("计算风速：W=15(m / s)")));
    ASSERT_GT(w6, 2);
    EXPECT_EQ(l[w6 - 2], QStringLiteral("距水面上空10高度处10min的平均风速：Wz= 15 (m / s)"));
    EXPECT_EQ(l[w6 - 3], QStringLiteral("波浪的平均波高和平均波周期采用莆田试验站公式"));
    EXPECT_FALSE(QFile::exists(filePath(QStringLiteral("工程1_W.txt"))));
}

TEST_F(WaveDialogTest, UnwritableSubReportNamedAndTheBoxKeepsItsValue)
{
    // The project folder points below a directory that does not exist, so writing the sub-report
    // fails.
    child<QLineEdit>(QStringLiteral("Txt1"))->setText(base.path() + QStringLiteral("/gone/deeper"));
    withDialog<FrmV>("Cmd2", [&](FrmV* d) { press(d, "CmdV"); });
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("gone"))) << ui.messages[0].text.toStdString();
    // The box still receives 22.5 even though the sub-report could not be written.
    EXPECT_EQ(box(2)->text(), QStringLiteral("22.5"));
}

// Each helper, each input, each bad value (empty, "abc", -1, 0, 1e30,
// 1e-30): a message naming the input and the window's box left as it was,
// or a value the box can take. None hands back what the wave run-up
// computation cannot use (1e30, a zero fetch).
TEST_F(WaveDialogTest, HelpersRefuseWhatTheirFormulasCannotTake)
{
    // Every helper input is tried with each bad value. A message must name the input and leave the
    // target box as it was; otherwise the box must parse as a number inside (low, high].
    const QStringList bad{QString(), QStringLiteral("abc"), QStringLiteral("-1"), QStringLiteral("0"),
                          QStringLiteral("1e30"), QStringLiteral("1e-30")};
    struct Helper {
        const char* name;
        const char* button;
        bool dam;
        const char* computeName;
        const char* boxName;
        const char* label;
        int target;
        double low, high;  // what the window's box may get: (low, high]
    } helpers[] = {
        {"FrmV", "Cmd2", false, "CmdV", "TxtV(0)", "历年汛期最大风速平均值(m/s)", 2, 0, 100},
        {"FrmW", "Cmd2", true, "CmdV", "TxtV(0)", "距水面上空Z高度处10min的平均风速Wz(m/s)", 2, 0, 100},
        {"FrmF", "Cmd3", false, "CmdF", "TxtF", "ri(m)", 3, 0, 1e6},
        {"FrmMe m上", "Cmd4", false, "Cmdms", "Txtm(0)", "m上", 10, 0, 10},
        {"FrmMe m下", "Cmd4", false, "Cmdms", "Txtm(1)", "m下", 10, 0, 10},
        {"FrmMe dw", "Cmd4", false, "Cmdms", "Txtm(2)", "dw(m)", 10, 0, 10},
        {"FrmMe B", "Cmd4", false, "Cmdms", "Txtm(3)", "B(m)", 10, 0, 10},
    };
    // The dam helper switches codes first and switches back to index 0 at the end, so the helpers
    // after it open under the dike code.
    for (const Helper& h : helpers) {
        if (h.dam)
            damCode();
        for (const QString& text : bad) {
            const std::string what = std::string(h.name) + " '" + text.toStdString() + "'";
            const QString kept = box(h.target)->text();
            ui.clear();
            auto act = [&](QDialog* d) {
                edit(d, QString::fromLatin1(h.boxName))->setText(text);
                press(d, h.computeName);
            };
            const QString button = QString::fromLatin1(h.button);
            if (button == QStringLiteral("Cmd2") && h.dam)
                withDialog<FrmW>(h.button, act);
            else if (button == QStringLiteral("Cmd2"))
                withDialog<FrmV>(h.button, act);
            else if (button == QStringLiteral("Cmd3"))
                withDialog<FrmF>(h.button, act);
            else
                withDialog<FrmMe>(h.button, act);
            if (!ui.messages.empty()) {
                EXPECT_TRUE(ui.messages[0].text.contains(QString::fromUtf8(h.label))) << what << ": "
                                                                                        << ui.messages[0].text.toStdString();
                EXPECT_EQ(box(h.target)->text(), kept) << what;
            } else {
                bool ok = false;
                const double v = box(h.target)->text().toDouble(&ok);
                EXPECT_TRUE(ok && v > h.low && v <= h.high) << what << ": " << box(h.target)->text().toStdString();
            }
            // The box is restored and every file removed, so each value starts from the same
            // state.
            box(h.target)->setText(kept);
            for (const QString& f : files())
                QFile::remove(filePath(f));
        }
        if (h.dam)
            {
                auto* l = child<QComboBox>(QStringLiteral("Cbo1"));
                l->setCurrentIndex(0);
                emit l->activated(0);
            }
    }
}
