// The uniform-flow calculator driven through its window: inputs typed into
// the grid, "开始计算" clicked, the files it writes read back.
#include "frmmqf_fixture.h"
#include "common/stalecells.h"

#include <QLabel>
#include <QRegularExpression>
#include <QToolButton>
#include <cmath>

namespace {

using Uniform = MqfWindow;

QStringList reportLines(const QByteArray& bytes)
{
    QString text = QString::fromUtf8(bytes);
    if (text.endsWith(QStringLiteral("\r\n")))
        text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}

// The number after `label` on the first line that starts with it.
double valueAfter(const QStringList& lines, const QString& label)
{
    for (const QString& l : lines) {
        if (!l.startsWith(label))
            continue;
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^\\s*(-?[0-9,]*\\.?[0-9]+)")).match(l.mid(label.size()));
        if (m.hasMatch())
            return m.captured(1).remove(QLatin1Char(',')).toDouble();
    }
    ADD_FAILURE() << "no line " << label.toStdString();
    return NAN;
}

// Manning discharge of a trapezoid.
double manningQ(double b, double m, double h, double n, double i)
{
    const double A = h * (b + m * h);
    const double chi = b + 2 * h * std::sqrt(1 + m * m);
    return A * std::pow(A / chi, 2.0 / 3.0) * std::sqrt(i) / n;
}

TEST_F(Uniform, DefaultInputsEndToEnd)
{
    open(0);
    compute();

    EXPECT_EQ(fileBytes(QStringLiteral("工程1.mqj")),
              QByteArray("\"0\"\r\n\"0\"\r\n\"350\"\r\n\"0.001\"\r\n\"0.014\"\r\n\"1.05\"\r\n"
                         "\"10\"\r\n\"0.5\"\r\n"));

    const QStringList lines = reportLines(fileBytes(QStringLiteral("工程1.txt")));
    ASSERT_GE(lines.size(), 10);
    EXPECT_EQ(lines[0], QStringLiteral("本工程采用《TarnwickQuorbel 2010》进行计算"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("计算日期："))) << lines[1].toStdString();
    EXPECT_EQ(lines[2], QStringLiteral("工程名称：工程1"));
    EXPECT_EQ(lines[3], QStringLiteral("计算类型：明渠均匀流"));
    EXPECT_EQ(lines[4], QStringLiteral("计算目标：求正常水深ho"));
    EXPECT_TRUE(lines[5].startsWith(QStringLiteral("参考资料：《水力计算手册》")));
    EXPECT_EQ(lines[6], QString());
    EXPECT_EQ(lines[7], QStringLiteral("一、已知参数"));
    EXPECT_EQ(lines.mid(8, 7),
              QStringList({QStringLiteral("断面形式：梯形(含矩形)"), QStringLiteral("流量Q=350.00(m3/s)"),
                           QStringLiteral("底坡i=0.00100"), QStringLiteral("糙率n=0.01400"),
                           QStringLiteral("动能修正系数α=1.05"), QStringLiteral("渠底宽度b= 10.00(m)"),
                           QStringLiteral("边坡系数m=0.50")}));

    // The normal depth carries the discharge by Manning's formula, the
    // critical depth satisfies alpha Q^2 B = g A^3 (to the report's decimals).
    const double h0 = valueAfter(lines, QStringLiteral("正常水深ho="));
    EXPECT_NEAR(manningQ(10, 0.5, h0, 0.014, 0.001), 350.0, 350.0 * 0.002);
    const double A = valueAfter(lines, QStringLiteral("正常水深过水断面面积A="));
    EXPECT_NEAR(A, h0 * (10 + 0.5 * h0), 0.01);
    EXPECT_NEAR(valueAfter(lines, QStringLiteral("渠道流速V=")), 350.0 / A, 0.002);
    const double hk = valueAfter(lines, QStringLiteral("临界水深hk="));
    const double Ak = hk * (10 + 0.5 * hk), Bk = 10 + hk;
    EXPECT_NEAR(1.05 * 350.0 * 350.0 * Bk / (9.81 * Ak * Ak * Ak), 1.0, 0.005);
    EXPECT_GT(valueAfter(lines, QStringLiteral("临界坡ik=")), 0.0);

    const QString shown = child<ReportView>(QStringLiteral("Txt2"))->toPlainText();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("【计算说明书】\n本工程采用")));
    EXPECT_TRUE(shown.contains(QStringLiteral("正常水深ho=")));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("好消息"));
    EXPECT_TRUE(child<QPushButton>(QStringLiteral("CmdCAL1"))->isEnabled());
}

// Each target on the trapezoid b = 10, m = 0.5, n = 0.014, i = 0.001:
// the result read from the report satisfies Manning's formula.
TEST_F(Uniform, EveryTargetSatisfiesManning)
{
    struct Case {
        int target;
        const char* row1;
        const char* row2;
        const char* row3;
        const char* row5;  // nullptr: keep
        const char* resultLabel;
    };
    const Case cases[] = {
        {1, "3", "0.001", "0.014", nullptr, "渠道过流量Q="},
        {2, "350", "4", "0.014", nullptr, "底坡i="},
        {3, "350", "4", "0.001", nullptr, "糙率n="},
        {4, "350", "0.001", "0.014", "4", "底宽b="},
        {5, "350", "0.001", "0.014", "3.374", "底宽b="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "target " << c.target);
        open(0);
        clickTarget(c.target);
        grid->setTextMatrix(1, 1, QString::fromUtf8(c.row1));
        grid->setTextMatrix(2, 1, QString::fromUtf8(c.row2));
        grid->setTextMatrix(3, 1, QString::fromUtf8(c.row3));
        if (c.row5)
            grid->setTextMatrix(5, 1, QString::fromUtf8(c.row5));
        compute();
        ASSERT_EQ(ui.count(QStringLiteral("好消息")), 1);
        ASSERT_EQ(ui.messages.size(), 1u);
        ui.clear();
        const QStringList lines = reportLines(fileBytes(QStringLiteral("工程1.txt")));
        EXPECT_EQ(lines[4], QStringLiteral("计算目标：") + child<QRadioButton>(QStringLiteral("Opt1(%1)").arg(c.target))->text());
        // Targets 1..6 list every grid row as typed.
        EXPECT_TRUE(lines.contains(grid->TextMatrix(2, 0) + QStringLiteral("：") + QString::fromUtf8(c.row2)));
        const double r = valueAfter(lines, QString::fromUtf8(c.resultLabel));
        switch (c.target) {
        case 1: EXPECT_NEAR(r, manningQ(10, 0.5, 3, 0.014, 0.001), 0.01); break;
        case 2: EXPECT_NEAR(manningQ(10, 0.5, 4, 0.014, r), 350.0, 0.5); break;
        case 3: EXPECT_NEAR(manningQ(10, 0.5, 4, r, 0.001), 350.0, 0.5); break;
        case 4: EXPECT_NEAR(manningQ(r, 0.5, 4, 0.014, 0.001), 350.0, 0.5); break;
        case 5: {
            const double h0 = valueAfter(lines, QStringLiteral("正常水深ho="));
            EXPECT_NEAR(r / h0, 3.374, 0.01);
            EXPECT_NEAR(manningQ(r, 0.5, h0, 0.014, 0.001), 350.0, 1.0);
            break;
        }
        }
        w.reset();
    }
}

TEST_F(Uniform, PermittedVelocityRejectsTheNegativeWidthRootAndReportsIt)
{
    open(0);
    clickTarget(6);
    grid->setTextMatrix(5, 1, QStringLiteral("2"));  // v
    compute();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("好消息"));
    const QStringList lines = reportLines(fileBytes(QStringLiteral("工程1.txt")));
    const int results = lines.indexOf(QStringLiteral("二、计算结果"));
    ASSERT_GT(results, 0);
    EXPECT_EQ(lines[results + 1], QString(35, QLatin1Char('-')));
    EXPECT_TRUE(lines.filter(QStringLiteral("已舍去")).size() == 1) << lines.join('\n').toStdString();
    EXPECT_EQ(lines.filter(QStringLiteral("正常水深ho=")).size(), 1);
    const double b = valueAfter(lines, QStringLiteral("底宽b="));
    const double h = valueAfter(lines, QStringLiteral("正常水深ho="));
    EXPECT_GE(b, 0.0);
    // The accepted section has the area Q/v.
    EXPECT_NEAR(h * (b + 0.5 * h), 350.0 / 2, 0.2);
    EXPECT_TRUE(lines.last() == QString(35, QLatin1Char('-')));
}

TEST_F(Uniform, FailuresShowTheirCauseAndNoCompletion)
{
    struct Case {
        int target;
        int row;
        const char* text;
        const char* messageHas;
        bool reportWritten;
    };
    const Case cases[] = {
        {0, 2, "0", "底坡i", false},           // no uniform flow on a flat bed
        {0, 2, "-0.001", "底坡i", false},
        {0, 3, "", "糙率n", false},            // empty cell
        {0, 5, "abc", "渠底宽度b(m)", false},  // not a number
        // Beyond its range as typed, though single precision holds it as 10000.
        {0, 5, "10000.0001", "渠底宽度b(m)", false},
        {0, 1, "99999", "找不到解", true},  // beyond what the section carries at 60 m
        {6, 5, "20", "v或n太大", true},        // permitted velocity: no real root
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "target " << c.target << " row " << c.row << " " << c.text);
        open(0);
        clickTarget(c.target);
        if (c.target == 6)
            grid->setTextMatrix(5, 1, QStringLiteral("2"));
        compute();  // a first good run: its report stays in the window
        ASSERT_EQ(ui.count(QStringLiteral("好消息")), 1);
        const QString before = child<ReportView>(QStringLiteral("Txt2"))->toPlainText();
        QFile::remove(QDir(folder()).filePath(QStringLiteral("工程1.txt")));
        ui.clear();

        grid->setTextMatrix(c.row, 1, QString::fromUtf8(c.text));
        compute();
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_NE(ui.messages[0].title, QStringLiteral("好消息"));
        EXPECT_TRUE(ui.messages[0].text.contains(QString::fromUtf8(c.messageHas)))
            << ui.messages[0].text.toStdString();
        EXPECT_EQ(child<ReportView>(QStringLiteral("Txt2"))->toPlainText(), before);
        EXPECT_TRUE(child<QPushButton>(QStringLiteral("CmdCAL1"))->isEnabled());
        // The inputs are saved in any case.
        EXPECT_TRUE(fileBytes(QStringLiteral("工程1.mqj")).contains(QByteArray(c.text)));
        const QByteArray report = fileBytes(QStringLiteral("工程1.txt"));
        EXPECT_EQ(!report.isEmpty(), c.reportWritten);
        if (c.target == 6) {
            const QStringList lines = reportLines(report);
            ASSERT_GE(lines.size(), 3);
            EXPECT_EQ(lines[lines.size() - 3], QStringLiteral("二、计算结果"));
            EXPECT_EQ(lines[lines.size() - 2], QString(35, QLatin1Char('-')));
            EXPECT_EQ(lines.last(), QStringLiteral("解不存在，给定的参数中可能是v或n太大，或者Q或i太小，请重新选定参数！"));
        }
        ui.clear();
        w.reset();
    }
}

TEST_F(Uniform, ComputationUsesTheListedShapeWhateverAnotherWindowLeft)
{
    open(0);
    choose(0, 2);            // U shape, r = 2
    plantStaleCells();       // whatever another window left meanwhile
    compute();
    ASSERT_EQ(ui.count(QStringLiteral("好消息")), 1);
    const QStringList lines = reportLines(fileBytes(QStringLiteral("工程1.txt")));
    EXPECT_TRUE(lines.contains(QStringLiteral("半径r=2.00(m)")));
    // A U section of radius 2 is 4 m wide at the surface above its centre.
    EXPECT_NEAR(valueAfter(lines, QStringLiteral("正常水深水面宽B=")), 4.0, 1e-9);
}

TEST_F(Uniform, UnwritableReportNamesThePathAndGivesNoCompletion)
{
    open(0);
    // A folder in the way of the report file.
    ASSERT_TRUE(QDir(folder()).mkpath(QStringLiteral("工程1.txt")));
    compute();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].title, QStringLiteral("好消息"));
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("工程1.txt"))) << ui.messages[0].text.toStdString();
    EXPECT_TRUE(child<ReportView>(QStringLiteral("Txt2"))->toPlainText().isEmpty());
}

TEST_F(Uniform, SaveFolderButtonChoosesWhereFilesGo)
{
    open(0);
    const QString other = QDir(base.path()).filePath(QStringLiteral("其他"));
    ASSERT_TRUE(QDir().mkpath(other));
    ui.saveFolderAnswers.push_back(other);
    QTest::mouseClick(child<QToolButton>(QStringLiteral("Cmd1")), Qt::LeftButton);
    EXPECT_EQ(folder(), other);
    ui.saveFolderAnswers.push_back(QString());  // cancelled: the folder stays
    QTest::mouseClick(child<QToolButton>(QStringLiteral("Cmd1")), Qt::LeftButton);
    EXPECT_EQ(folder(), other);
    child<QLineEdit>(QStringLiteral("TxtName"))->setText(QStringLiteral("渠道A"));
    compute();
    EXPECT_TRUE(QFile::exists(QDir(other).filePath(QStringLiteral("渠道A.mqj"))));
    EXPECT_TRUE(QFile::exists(QDir(other).filePath(QStringLiteral("渠道A.txt"))));
    ui.clear();
    // A name the file system cannot take is refused before anything is written.
    child<QLineEdit>(QStringLiteral("TxtName"))->setText(QStringLiteral("a/b"));
    compute();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].title, QStringLiteral("好消息"));
}

}  // namespace

namespace {

TEST_F(Uniform, NormalDepthReportOfTheSpecialSections)
{
    struct Case {
        int shape;
        std::vector<std::pair<int, const char*>> cells;
        std::vector<const char*> present;
        std::vector<const char*> absent;
    };
    const Case cases[] = {
        {4, {{5, "2"}, {6, "10"}, {7, "1"}, {9, "1"}},
         {"马道宽b2= 3.00(m)", "渠底宽度b1= 2.00(m)", "下断面高度h1= 1.00(m)", "糙率n=0.01400"},
         {"正常水深水力半径R=", "临界水深谢才系数C=", "综合糙率n="}},
        {6, {}, {"综合糙率n=", "渠底宽度b=20(m)", "上断面糙率n2=0.03"},
         {"糙率n=0.01400", "正常水深水力半径R=", "临界水深水力半径R="}},
        {3, {}, {"动能修正系数α=1.05\r\n\r\n二、计算结果", "正常水深水力半径R="}, {"渠底宽度"}},
        {5, {}, {"渠底宽度b=10(m)", "边坡系数m=0.5\r\n", "弧底矢高f=0.2(m)"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shape " << c.shape);
        open(0);
        choose(0, c.shape);
        for (const auto& [row, text] : c.cells)
            grid->setTextMatrix(row, 1, QString::fromUtf8(text));
        compute();
        ASSERT_EQ(ui.count(QStringLiteral("好消息")), 1) << (ui.messages.empty() ? "" : ui.messages[0].text.toStdString());
        const QString report = QString::fromUtf8(fileBytes(QStringLiteral("工程1.txt")));
        for (const char* s : c.present)
            EXPECT_TRUE(report.contains(QString::fromUtf8(s))) << s;
        for (const char* s : c.absent)
            EXPECT_FALSE(report.contains(QString::fromUtf8(s))) << s;
        ui.clear();
        w.reset();
    }
}

}  // namespace

namespace {

// Thousands are grouped in the forms that group them and nowhere else, and
// the window shows every report line whole.
TEST_F(Uniform, ThousandsGroupedOnlyWhereTheFormGroups)
{
    open(0);
    grid->setTextMatrix(1, 1, QStringLiteral("1500"));
    compute();
    ASSERT_EQ(ui.count(QStringLiteral("好消息")), 1);
    QStringList lines = reportLines(fileBytes(QStringLiteral("工程1.txt")));
    EXPECT_TRUE(lines.contains(QStringLiteral("流量Q=1500.00(m3/s)")));
    ui.clear();

    // Discharge at h = 40 m: A = 40 * (10 + 0.5 * 40) = 1200 m2.
    clickTarget(1);
    grid->setTextMatrix(1, 1, QStringLiteral("40"));
    compute();
    ASSERT_EQ(ui.count(QStringLiteral("好消息")), 1);
    lines = reportLines(fileBytes(QStringLiteral("工程1.txt")));
    EXPECT_TRUE(lines.contains(QStringLiteral("正常水深过水断面面积A=1,200.000(m2)")));
    const QStringList q = lines.filter(QStringLiteral("渠道过流量Q="));
    ASSERT_EQ(q.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^渠道过流量Q=[0-9]{5,}\\.[0-9]{3}\\(m3/s\\)$"))
                    .match(q[0]).hasMatch())
        << q[0].toStdString();
    const QString shown = child<ReportView>(QStringLiteral("Txt2"))->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("\n正常水深过水断面面积A=1,200.000(m2)\n")));
    EXPECT_TRUE(shown.contains(QStringLiteral("\n") + q[0] + QStringLiteral("\n")));
}

}  // namespace
