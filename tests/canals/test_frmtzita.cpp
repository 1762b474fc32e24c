// The T-branch window driven through its real widgets offscreen.
#include "canals/frmtzita.h"
#include "common/windowfixture.h"
#include "common/windowgolden.h"

#include <QLabel>

namespace {

class Tzita : public WindowTest<FrmTzita> {
protected:
    QLineEdit* box(int k) const { return child<QLineEdit>(QStringLiteral("TxtCS(%1)").arg(k)); }
    QString label(int k) const { return child<QLabel>(QStringLiteral("LblCS(%1)").arg(k))->text(); }
};

}  // namespace

TEST_F(Tzita, BothFlowCasesComputeAndTheProjectReopens)
{
    const GoldenClock clock;
    openWindow();
    // The project bar stands at the foot, below the tabs.
    EXPECT_GT(child<QWidget>(QStringLiteral("ProjectBar"))->y(), child<QWidget>(QStringLiteral("SSTab1"))->y());
    compute();
    checkWindowGolden(QStringLiteral("canals/golden/tzita-dividing"), w.get(), ui, folder(), base.path());
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 1);
    QString report = QString::fromUtf8(fileBytes(QStringLiteral("工程1.txt")));
    EXPECT_TRUE(report.contains(QStringLiteral("6.ζ32= 1.05573\r\n")));
    EXPECT_TRUE(report.endsWith(QStringLiteral("9.H3-H2=ζ32*(v1*v1/(2*gi))= 0.43463\r\n")));

    clickRadio(QStringLiteral("Opt(1)"));
    EXPECT_EQ(label(4), QStringLiteral("合流后的主管流量Q3(m3/s)"));
    EXPECT_EQ(box(4)->text(), "70");
    box(5)->setText(QStringLiteral("30.0"));
    compute();
    report = QString::fromUtf8(fileBytes(QStringLiteral("工程1.txt")));
    EXPECT_TRUE(report.contains(QStringLiteral("计算目标：T(卜)形岔管合流的局部水头损失计算\r\n")));
    EXPECT_TRUE(report.endsWith(QStringLiteral("9.H3-H2=ζ32*(v3*v3/(2*gi))= -0.23563\r\n")));
    EXPECT_EQ(fileBytes(QStringLiteral("工程1.tst")),
              QByteArray("\"1\"\r\n\"5.6\"\r\n\"4\"\r\n\"60\"\r\n\"2\"\r\n\"70\"\r\n\"30.0\"\r\n"));

    const QString project = filePath(QStringLiteral("工程1.tst"));
    create();
    openProject(project);
    EXPECT_TRUE(child<QRadioButton>(QStringLiteral("Opt(1)"))->isChecked());
    EXPECT_EQ(label(4), QStringLiteral("合流后的主管流量Q3(m3/s)"));
    EXPECT_EQ(box(5)->text(), "30.0");
}

// Bad values in either flow case: a message naming the box or the quantity
// that came out impossible, never a report under "好消息".
TEST_F(Tzita, BadValuesAreNamedInBothFlowCases)
{
    struct Case {
        int box;
        const char* text;
        const char* named;
    };
    const Case cases[] = {
        {2, "0", "主管与支管的交角θ(°)"},
        {2, "1e-30", "主管与支管的交角θ(°)"},
        {2, "-1", "主管与支管的交角θ(°)"},
        {2, "120", "主管与支管的交角θ(°)"},
        {3, "1e30", "支管与主管连接处的修圆半径r(m)"},
        {3, "5", "支管与主管连接处的修圆半径r(m)"},  // larger than D2
        {4, "1e30", "主管流量Q"},
        {4, "", "主管流量Q"},
        {5, "abc", "支管流量Q2(m3/s)"},
        {5, "-1", "支管流量Q2(m3/s)"},
        {5, "80", "支管流量Q2(m3/s)"},  // more than the main pipe carries
        {0, "0", "主管直径D(m)"},
        {0, "0.01", "主管流速v"},
        {1, "0.05", "局部水头损失系数"},  // a branch 1/112 of the main pipe
    };
    for (int flow : {0, 1}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(flow) + " " + c.text + " " + c.named);
            openWindow();
            clickRadio(QStringLiteral("Opt(%1)").arg(flow));
            if (c.box == 1)
                box(3)->setText(QStringLiteral("0"));
            box(c.box)->setText(QString::fromUtf8(c.text));
            compute();
            EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0);
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_TRUE(ui.messages[0].text.contains(QString::fromUtf8(c.named)))
                << ui.messages[0].text.toStdString();
            ui.messages.clear();
        }
    }
}
