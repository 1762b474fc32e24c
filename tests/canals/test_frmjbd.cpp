// The transition-section window driven through its real widgets offscreen.
#include "canals/frmjbd.h"
#include "canals/core/jbdcalc.h"
#include "common/windowfixture.h"
#include "common/windowgolden.h"

namespace {

class Jbd : public WindowTest<FrmJBD> {};

}  // namespace

// Golden runs of both cases with their defaults: every file written, the
// messages, the grid and the shown report, with a fixed clock.
TEST_F(Jbd, GoldenRunsOfBothCases)
{
    const GoldenClock clock;
    openWindow();
    compute();
    checkWindowGolden(QStringLiteral("canals/golden/jbd-inlet"), w.get(), ui, folder(), base.path());
    clickRadio(QStringLiteral("Opt(1)"));
    compute();
    checkWindowGolden(QStringLiteral("canals/golden/jbd-outlet"), w.get(), ui, folder(), base.path());
}

TEST_F(Jbd, InletDefaultsComputeSaveAndReopen)
{
    openWindow();
    // The project bar stands at the foot, below the tabs.
    EXPECT_GT(child<QWidget>(QStringLiteral("ProjectBar"))->y(), child<QWidget>(QStringLiteral("SSTab1"))->y());
    EXPECT_TRUE(child<QRadioButton>(QStringLiteral("Opt(0)"))->isChecked());
    EXPECT_EQ(cell(1, 0), QStringLiteral("进口渐变段首设计水深h1(m)"));
    compute();
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 1);
    EXPECT_EQ(fileBytes(QStringLiteral("工程1.jbd")),
              QByteArray("\"0\"\r\n\"100\"\r\n\"6\"\r\n\"20\"\r\n\"1.0\"\r\n\"1.0\"\r\n\"0.15\"\r\n"
                         "\"8\"\r\n\"1.5\"\r\n\"6\"\r\n\"0.5\"\r\n\"0.014\"\r\n"));
    const QString report = QString::fromUtf8(fileBytes(QStringLiteral("工程1.txt")));
    EXPECT_TRUE(report.endsWith(QStringLiteral("进口水面降落值ΔZ1=0.161(m)\r\n")));
    EXPECT_TRUE(report.contains(QStringLiteral("进口渐变段首动能修正系数α1=1.0\r\n")));
    EXPECT_TRUE(shownReport().contains(QStringLiteral("进口水面降落值ΔZ1=0.161(m)")));

    // The outlet case with its defaults, saved and reopened in a fresh window.
    clickRadio(QStringLiteral("Opt(1)"));
    compute();
    EXPECT_TRUE(QString::fromUtf8(fileBytes(QStringLiteral("工程1.txt")))
                    .endsWith(QStringLiteral("出口水面回升值ΔZ3=-0.109(m)\r\n")));
    const QString project = filePath(QStringLiteral("工程1.jbd"));
    create();
    openProject(project);
    EXPECT_TRUE(child<QRadioButton>(QStringLiteral("Opt(1)"))->isChecked());
    EXPECT_EQ(cell(1, 0), QStringLiteral("出口渐变段首设计水深h2(m)"));
    EXPECT_EQ(cell(3), "1.0");
    EXPECT_EQ(cell(5), "0.2");
}

TEST_F(Jbd, SwitchingTheCaseResetsTheDefaults)
{
    openWindow();
    setCell(0, QStringLiteral("55"));
    clickRadio(QStringLiteral("Opt(1)"));
    EXPECT_EQ(cell(0), "100");
    EXPECT_EQ(cell(5), "0.2");
    EXPECT_EQ(cell(5, 0), QStringLiteral("出口渐变段的局部水头损失系数ζ2"));
    clickRadio(QStringLiteral("Opt(0)"));
    EXPECT_EQ(cell(5), "0.15");
}

TEST_F(Jbd, EmptyDischargeAndADryEndSectionAreRefused)
{
    openWindow();
    setCell(0, QString());
    compute();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("设计流量Q(m3/s)")));

    ui.clear();
    setCell(0, QStringLiteral("400"));
    setCell(1, QStringLiteral("2"));
    setCell(8, QStringLiteral("1"));
    setCell(9, QStringLiteral("0"));
    compute();
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("末端水深")));
    EXPECT_TRUE(computeEnabled());
}

// A discharge at the edge of what the end section passes: the iteration runs
// out before it settles. "提示" says so instead of "好消息", and the report
// saved says the value did not settle.
TEST_F(Jbd, UnsettledIterationIsReportedWithANotice)
{
    TransitionInput in;
    in.Q = 100; in.h = 6; in.L = 20; in.alphaS = 1; in.alphaE = 1; in.zeta = 0.15f;
    in.bS = 8; in.mS = 1.5f; in.bE = 6; in.mE = 0.5f; in.n = 0.014f;
    float lo = 100, hi = 1000;
    for (int k = 0; k < 60; ++k) {
        const float mid = (lo + hi) / 2;
        in.Q = mid;
        (computeTransition(in).ok ? lo : hi) = mid;
    }
    openWindow();
    setCell(0, QString::number(double(lo), 'g', 9));
    compute();
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("提示"));
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("未收敛")));
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("工程1.txt")));
    EXPECT_EQ(w->lastOutcome(), RunOutcome::StoppedPartWay);
    EXPECT_TRUE(QString::fromUtf8(fileBytes(QStringLiteral("工程1.txt"))).contains(QStringLiteral("未收敛")));
    EXPECT_TRUE(computeEnabled());
}

// Sizes, coefficients and roughness beyond any real transition, typed alone
// into the defaults of either case: refused by the row's label, never echoed
// under "好消息" (b1 of 1e30 once gave a drop of 0.000 m).
TEST_F(Jbd, ImplausibleValuesAreNamedByTheirRow)
{
    struct Case {
        int option, row;
        const char* text;
        const char* named;
    };
    const Case cases[] = {
        {0, 0, "1e30", "设计流量Q(m3/s)"},
        {0, 1, "1e30", "进口渐变段首设计水深h1(m)"},
        {0, 2, "1e30", "进口渐变段长度L1(m)"},
        {0, 3, "1e30", "进口渐变段首动能修正系数α1"},
        {0, 4, "3", "进口渐变段末动能修正系数α2"},
        {0, 5, "1e30", "进口渐变段的局部水头损失系数ζ1"},
        {0, 6, "1e30", "进口渐变段首底宽b1(m)"},
        {0, 7, "1e30", "进口渐变段首边坡系数m1"},
        {0, 8, "1e30", "进口渐变段末端底宽b2(m)"},
        {0, 9, "1e30", "进口渐变段末端边坡系数m2"},
        {0, 10, "1", "糙率n"},
        {1, 6, "1e30", "出口渐变段首底宽b2(m)"},
        {1, 7, "1e30", "出口渐变段首边坡系数m2"},
        {1, 8, "1e30", "出口渐变段末端底宽b3(m)"},
        {1, 9, "1e30", "出口渐变段末端边坡系数m3"},
        {1, 1, "1e30", "出口渐变段首设计水深h2(m)"},
    };
    openWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        clickRadio(QStringLiteral("Opt(%1)").arg(c.option));  // the case's defaults
        ui.clear();
        setCell(c.row, QString::fromUtf8(c.text));
        compute();
        EXPECT_EQ(w->lastOutcome(), RunOutcome::Refused);
        EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(ui.messages[0].text.contains(QString::fromUtf8(c.named))) << ui.messages[0].text.toStdString();
        EXPECT_EQ(cell(c.row), QString::fromUtf8(c.text));  // what was typed stays
        EXPECT_TRUE(computeEnabled());
    }
}
