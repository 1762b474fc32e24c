// The diversion-system window driven offscreen: opening state, count boxes,
// pipe count, the editor's return and the .sjf project file.
#include "common/windowdump.h"
#include "common/windowfixture.h"
#include "common/windowgolden.h"
#include "platform/clipboard.h"
#include "platform/core/inputcheck.h"
#include "platform/core/report.h"
#include "platform/windowregistry.h"
#include "waterhammer/core/sjflookup.h"
#include "shell/navigation.h"
#include "waterhammer/sjffixtures.h"
#include "waterhammer/core/sjfparams.h"
#include "waterhammer/core/divinput.h"
#include "platform/numericedit.h"
#include "platform/resulttable.h"
#include "platform/twips.h"
#include "waterhammer/frmk.h"
#include "waterhammer/frmsjf.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QStringEncoder>
#include <algorithm>
#include <malloc.h>
#include <functional>
#include <tuple>

void registerAllWindows();

using namespace sjf;

namespace {

float num(const CellValue& v)
{
    float x = -9999;
    v.toFloat(x);
    return x;
}

class SjfWindowTest : public WindowTest<FrmSjf> {
public:
    ParamGrid* g(int n) const { return child<ParamGrid>(QStringLiteral("MSFlexGrid%1").arg(n)); }
    const ResultTableModel* table() const { return child<ResultTableView>(QStringLiteral("MSFlexGrid2"))->table(); }
    QLineEdit* box(const QString& name) const { return child<QLineEdit>(name); }
    // Types `text` into a box and leaves it (the edit is committed).
    void typeBox(const QString& name, const QString& text)
    {
        QLineEdit* b = box(name);
        b->setText(text);
        emit b->editingFinished();
    }
    // The editor opened on (row, col) with type `code` picked in the list.
    void pick(int row, int col, BoundaryCode code)
    {
        child<QWidget>(QStringLiteral("FraBJ"))->show();
        w->setEditorPosition(row, col);
        child<QComboBox>(QStringLiteral("CboBJ"))->setCurrentIndex(int(code));
        w->CboBJ_Click();
    }
    QStringList rowTexts(ParamGrid* grid, int row, int from, int to) const
    {
        QStringList l;
        for (int c = from; c <= to; ++c)
            l << grid->TextMatrix(row, c);
        return l;
    }
    QStringList sjfLines() const
    {
        QStringList l = QString::fromUtf8(fileBytes(QStringLiteral("工程1.sjf"))).split(QStringLiteral("\r\n"));
        l.removeLast();
        return l;
    }
};

} // namespace

TEST_F(SjfWindowTest, OpensInItsStartState)
{
    openWindow();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("引水系统水击压力计算（特征线法）"));
    EXPECT_TRUE(folder().endsWith(QStringLiteral("/水击计算")));
    ParamGrid* t = g(1);
    EXPECT_EQ(t->Rows(), 15);
    EXPECT_EQ(t->Cols(), 3);
    for (int r = 0; r < 15; ++r)
        EXPECT_EQ(t->TextMatrix(r, 0), pipeRowCaptions()[r]);
    EXPECT_EQ(rowTexts(t, 0, 1, 2), (QStringList{"1", "2"}));
    EXPECT_EQ(w->pipeCount(), 2);
    EXPECT_EQ(w->model().pipeCount(), 2);

    // Turbine tables: placeholders once over each group.
    EXPECT_EQ(rowTexts(g(6), 0, 2, 10), (QStringList{"10", "10", "10", "25", "25", "25", "40", "40", "40"}));
    EXPECT_EQ(rowTexts(g(7), 0, 2, 9), (QStringList{"10", "10", "20", "20", "30", "30", "40", "40"}));
    EXPECT_EQ(g(6)->columnSpan(0, 2), 3);
    EXPECT_EQ(g(6)->columnSpan(0, 5), 3);
    EXPECT_EQ(g(6)->columnSpan(0, 0), 2);
    EXPECT_EQ(g(7)->columnSpan(0, 8), 2);
    EXPECT_EQ(g(6)->TextMatrix(1, 4), QStringLiteral("流    速  v（m/s）"));

    // Pump tables: 16 h rows and 13 or 16 v pairs.
    struct Shape {
        int grid, rows, cols;
        const char* lastV;
    } shapes[] = {{10, 18, 27, "-1.2"}, {11, 18, 27, "-1.2"}, {12, 18, 33, "-1.5"}};
    for (const Shape& s : shapes) {
        ParamGrid* p = g(s.grid);
        EXPECT_EQ(p->Rows(), s.rows) << s.grid;
        EXPECT_EQ(p->Cols(), s.cols) << s.grid;
        EXPECT_EQ(p->TextMatrix(2, 0), QStringLiteral("0"));
        EXPECT_EQ(p->TextMatrix(5, 0), QStringLiteral("0.3"));
        EXPECT_EQ(p->TextMatrix(17, 0), QStringLiteral("1.5"));
        EXPECT_EQ(p->TextMatrix(0, 1), QStringLiteral("0"));
        EXPECT_EQ(p->TextMatrix(0, 4), QStringLiteral("-0.1"));
        EXPECT_EQ(p->TextMatrix(0, s.cols - 1), QString::fromLatin1(s.lastV));
        EXPECT_EQ(p->columnSpan(0, 3), 2);
    }
    // The surge grid keeps its hidden chamber-discharge column.
    EXPECT_EQ(g(5)->Cols(), 4);
    EXPECT_EQ(g(5)->columnWidth(2), 0);

    auto* cbo = child<QComboBox>(QStringLiteral("CboBJ"));
    ASSERT_EQ(cbo->count(), 11);
    for (int k = 0; k < 11; ++k)
        EXPECT_EQ(cbo->itemText(k), boundaryTypeNames()[k]);
    EXPECT_EQ(cbo->currentIndex(), 0);
    EXPECT_TRUE(child<QCheckBox>(QStringLiteral("Check1"))->isChecked());
    EXPECT_FALSE(child<QWidget>(QStringLiteral("FraBJ"))->isVisible());
    EXPECT_FALSE(child<QWidget>(QStringLiteral("FrameJG"))->isVisible());
    EXPECT_FALSE(child<QPushButton>(QStringLiteral("Command1"))->isEnabled());
    EXPECT_EQ(box(QStringLiteral("TxtCS(0)"))->text(), QStringLiteral("124.081"));
    EXPECT_EQ(box(QStringLiteral("TxtCS1(10)"))->text(), QStringLiteral("0.8"));
    EXPECT_TRUE(child<QLabel>(QStringLiteral("Label3"))->text().startsWith(QStringLiteral("注意：\r\n(1)")));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SjfWindowTest, CountBoxesSizeTheirGrids)
{
    openWindow();
    // A table of (box, text) → (grid, rows, cols).
    struct Case {
        const char* box;
        const char* text;
        int grid, rows, cols;
    } cases[] = {
        {"TxtCS(8)", "4", 6, 10, 14},    {"Txtfj(4)", "3", 7, 10, 8},  {"TxtCS1(1)", "12", 10, 18, 25},
        {"TxtCS1(0)", "15", 10, 17, 25}, {"TxtCS(11)", "5", 3, 6, 2},  {"TxtCS(11)", "2.5", 3, 3, 2},
        {"TxtCS(11)", "3.5", 3, 5, 2},   {"TxtCS(11)", "", 3, 5, 2},  {"TxtCS(11)", "abc", 3, 5, 2},
        {"Txtfj(1)", "0", 9, 1, 2},
    };
    for (const Case& c : cases) {
        typeBox(QString::fromLatin1(c.box), QString::fromLatin1(c.text));
        EXPECT_EQ(g(c.grid)->Rows(), c.rows) << c.box << " " << c.text;
        EXPECT_EQ(g(c.grid)->Cols(), c.cols) << c.box << " " << c.text;
    }
    EXPECT_EQ(box(QStringLiteral("TxtCS(11)"))->text(), QStringLiteral("4"));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(rowTexts(g(6), 0, 2, 13), (QStringList{"10", "10", "10", "25", "25", "25", "40", "40", "40",
                                                      "55", "55", "55"}));
    EXPECT_EQ(g(6)->columnSpan(0, 11), 3);
    EXPECT_EQ(rowTexts(g(10), 0, 23, 24), (QStringList{"-1.1", "-1.1"}));
    EXPECT_EQ(g(10)->TextMatrix(16, 0), QStringLiteral("1.4"));

    // Beyond the bound: a message naming the box, the count stays.
    typeBox(QStringLiteral("TxtCS(11)"), QStringLiteral("101"));
    ASSERT_EQ(ui.count(QStringLiteral("提示")), 1);
    EXPECT_TRUE(ui.messages.back().text.contains(QStringLiteral("曲线点个数")));
    EXPECT_EQ(box(QStringLiteral("TxtCS(11)"))->text(), QStringLiteral("4"));
    EXPECT_EQ(g(3)->Rows(), 5);
    typeBox(QStringLiteral("TxtCS1(4)"), QStringLiteral("31"));
    EXPECT_EQ(ui.count(QStringLiteral("提示")), 2);
    EXPECT_EQ(g(11)->Cols(), 27);
}

TEST_F(SjfWindowTest, CountBoxesKeepWhatWasTyped)
{
    openWindow();
    // A typed unit speed survives a fourth group.
    g(6)->setTextMatrix(0, 5, QStringLiteral("33"));
    g(6)->setTextMatrix(0, 6, QStringLiteral("33"));
    g(6)->setTextMatrix(0, 7, QStringLiteral("33"));
    g(6)->setTextMatrix(3, 5, QStringLiteral("0.7"));
    typeBox(QStringLiteral("TxtCS(8)"), QStringLiteral("4"));
    EXPECT_EQ(rowTexts(g(6), 0, 5, 13), (QStringList{"33", "33", "33", "40", "40", "40", "55", "55", "55"}));
    EXPECT_EQ(g(6)->TextMatrix(3, 5), QStringLiteral("0.7"));
    // A typed h stays when the pump table grows.
    g(10)->setTextMatrix(3, 0, QStringLiteral("0.15"));
    typeBox(QStringLiteral("TxtCS1(0)"), QStringLiteral("20"));
    EXPECT_EQ(g(10)->TextMatrix(3, 0), QStringLiteral("0.15"));
    EXPECT_EQ(g(10)->TextMatrix(21, 0), QStringLiteral("1.9"));

    // "12" typed over "8": the grid follows only when the edit is committed.
    for (int k = 1; k <= 8; ++k)
        g(3)->setTextMatrix(k, 0, QString::number(k));
    QLineEdit* b = box(QStringLiteral("TxtCS(11)"));
    b->setText(QStringLiteral("1"));
    EXPECT_EQ(g(3)->Rows(), 9);
    b->setText(QStringLiteral("12"));
    emit b->editingFinished();
    EXPECT_EQ(g(3)->Rows(), 13);
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(g(3)->TextMatrix(k, 0), QString::number(k));
}

TEST_F(SjfWindowTest, PipeCountKeepsThePipesThatStay)
{
    openWindow();
    g(1)->setTextMatrix(2, 1, QStringLiteral("100"));
    g(1)->setTextMatrix(2, 2, QStringLiteral("200"));
    pick(12, 2, BoundaryCode::Valve);
    g(3)->setTextMatrix(1, 0, QStringLiteral("0"));
    g(3)->setTextMatrix(1, 1, QStringLiteral("1"));
    w->cmdBJr_Click();
    ASSERT_EQ(w->model().pipe(2).OutletBoundaryCode, BoundaryCode::Valve);

    typeBox(QStringLiteral("TxtCS(3)"), QStringLiteral("3"));
    EXPECT_EQ(g(1)->Cols(), 4);
    EXPECT_EQ(rowTexts(g(1), 0, 1, 3), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(rowTexts(g(1), 2, 1, 3), (QStringList{"100", "200", ""}));
    EXPECT_EQ(w->model().pipeCount(), 3);
    EXPECT_EQ(w->model().pipe(2).OutletBoundaryCode, BoundaryCode::Valve);
    EXPECT_EQ(w->model().pipe(2).OpeningCurveTau.at(1).shown(), QStringLiteral("1"));

    pick(12, 3, BoundaryCode::DeadEnd);
    w->cmdBJr_Click();
    typeBox(QStringLiteral("TxtCS(3)"), QStringLiteral("2"));
    EXPECT_EQ(g(1)->Cols(), 3);
    EXPECT_EQ(w->model().pipeCount(), 2);
    typeBox(QStringLiteral("TxtCS(3)"), QStringLiteral("3"));
    EXPECT_EQ(w->model().pipe(3).OutletBoundaryCode, BoundaryCode::Intake);   // pipe 3 came back empty
    EXPECT_EQ(w->model().pipe(2).OutletBoundaryCode, BoundaryCode::Valve);
    // Unreadable or unchanged: nothing happens.
    typeBox(QStringLiteral("TxtCS(3)"), QStringLiteral("x"));
    typeBox(QStringLiteral("TxtCS(3)"), QStringLiteral("3"));
    EXPECT_EQ(w->model().pipe(2).OutletBoundaryCode, BoundaryCode::Valve);
    typeBox(QStringLiteral("TxtCS(3)"), QStringLiteral("0"));
    EXPECT_EQ(ui.count(QStringLiteral("提示")), 1);
    EXPECT_EQ(g(1)->Cols(), 4);
}

TEST_F(SjfWindowTest, ReturnChecksStoresAndCloses)
{
    openWindow();
    // The five refusals: a message at the choice and again at the return,
    // nothing stored.
    struct Refusal {
        BoundaryCode code;
        int row, col;
    } refusals[] = {{BoundaryCode::Intake, 11, 2},       {BoundaryCode::BranchJunction, 11, 1},
                    {BoundaryCode::SurgeChamber, 11, 2}, {BoundaryCode::DraftTube, 12, 2},
                    {BoundaryCode::TailwaterOutlet, 11, 2}};
    for (const Refusal& r : refusals) {
        ui.clear();
        pick(r.row, r.col, r.code);
        EXPECT_EQ(w->editorBoundaryType(), r.code);
        w->cmdBJr_Click();
        EXPECT_EQ(ui.count(QStringLiteral("提示")), 2) << int(r.code);
        EXPECT_TRUE(g(1)->TextMatrix(r.row, r.col).isEmpty());
        EXPECT_EQ(w->model().pipe(r.col).inletCode(), -1);
        EXPECT_EQ(w->model().pipe(r.col).OutletBoundaryCode, BoundaryCode::Intake);
        EXPECT_TRUE(child<QWidget>(QStringLiteral("FraBJ"))->isVisible());
    }
    ui.clear();

    pick(11, 1, BoundaryCode::Intake);
    w->cmdBJr_Click();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(g(1)->TextMatrix(11, 1), QStringLiteral("引水系统进水口"));
    EXPECT_EQ(g(1)->TextMatrix(13, 1), QStringLiteral("--"));
    EXPECT_EQ(w->model().pipe(1).inletCode(), 0);
    EXPECT_FALSE(child<QWidget>(QStringLiteral("FraBJ"))->isVisible());

    // A constant-speed turbine with a 3 × 3 table on pipe 2's outlet.
    pick(12, 2, BoundaryCode::TurbineConstSpeed);
    EXPECT_TRUE(child<QWidget>(QStringLiteral("Frame5"))->isVisibleTo(w.get()));
    typeBox(QStringLiteral("TxtCS(7)"), QStringLiteral("3"));
    typeBox(QStringLiteral("TxtCS(8)"), QStringLiteral("3"));
    ParamGrid* t = g(6);
    ASSERT_EQ(t->Rows(), 5);
    ASSERT_EQ(t->Cols(), 11);
    for (int i = 2; i <= 4; ++i)
        for (int j = 2; j <= 10; ++j)
            t->setTextMatrix(i, j, QStringLiteral("%1.%2").arg(i).arg(j));
    g(1)->setTextMatrix(13, 2, QStringLiteral("--"));
    w->cmdBJr_Click();
    const PipeBoundary& b = w->model().pipe(2);
    EXPECT_EQ(b.OutletBoundaryCode, BoundaryCode::TurbineConstSpeed);
    EXPECT_EQ(b.TurbineUnitFlow.at(1, 1).shown(), QStringLiteral("2.2"));
    EXPECT_EQ(b.TurbineUnitFlow.at(3, 2).shown(), QStringLiteral("4.5"));
    EXPECT_EQ(b.TurbineUnitFlow.at(2, 3).shown(), QStringLiteral("3.8"));
    EXPECT_EQ(b.TurbineUnitSpeed.at(3).shown(), QStringLiteral("40"));
    EXPECT_EQ(g(1)->TextMatrix(12, 2), QStringLiteral("反击式水轮机(转速不变)"));
    EXPECT_EQ(g(1)->TextMatrix(13, 2), QString());
    // A typed rated discharge survives a later return on the inlet.
    g(1)->setTextMatrix(13, 2, QStringLiteral("12.5"));
    pick(11, 2, BoundaryCode::BranchJunction);
    w->cmdBJr_Click();
    EXPECT_EQ(g(1)->TextMatrix(13, 2), QStringLiteral("12.5"));

    // A variable-speed turbine with the runaway check box cleared.
    pick(12, 1, BoundaryCode::TurbineVarSpeed);
    auto* check = child<QCheckBox>(QStringLiteral("Check1"));
    check->setChecked(false);
    w->Check1_Click();
    EXPECT_FALSE(box(QStringLiteral("Txtfj(1)"))->isEnabled());
    w->cmdBJr_Click();
    EXPECT_EQ(w->model().pipe(1).runawayFlag(), 0);
    EXPECT_EQ(w->model().pipe(1).VarSpeedParams[vs::GD2], 140.0f);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SjfWindowTest, SavesAndOpensProjects)
{
    openWindow();
    // A fresh window: 42 quoted lines, CR LF.
    click(QStringLiteral("CmdDate"));
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 1);
    EXPECT_EQ(ui.messages.back().text, QStringLiteral("数据保存成功！"));
    const QStringList fresh = sjfLines();
    ASSERT_EQ(fresh.size(), 42);
    EXPECT_EQ(fresh.first(), QStringLiteral("\"124.081\""));
    EXPECT_EQ(fresh[7], QStringLiteral("\"0\""));
    EXPECT_FALSE(fileBytes(QStringLiteral("工程1.sjf")).contains("\n\n"));

    // Data typed and a valve on pipe 2; saved, changed, opened again.
    typeBox(QStringLiteral("TxtCS(2)"), QStringLiteral("6"));
    g(1)->setTextMatrix(3, 1, QStringLiteral("4.6"));
    g(1)->setTextMatrix(14, 2, QStringLiteral("压力管道, 钢管"));
    pick(11, 1, BoundaryCode::Intake);
    w->cmdBJr_Click();
    pick(12, 2, BoundaryCode::Valve);
    typeBox(QStringLiteral("TxtCS(11)"), QStringLiteral("2"));
    g(3)->setTextMatrix(1, 0, QStringLiteral("0"));
    g(3)->setTextMatrix(1, 1, QStringLiteral("1.40"));
    g(3)->setTextMatrix(2, 0, QStringLiteral("5"));
    g(3)->setTextMatrix(2, 1, QStringLiteral("0"));
    w->cmdBJr_Click();
    ui.clear();
    click(QStringLiteral("CmdDate"));
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 1);
    const QStringList saved = sjfLines();
    EXPECT_TRUE(saved.contains(QStringLiteral("\"1.40\"")));
    const QString path = filePath(QStringLiteral("工程1.sjf"));

    typeBox(QStringLiteral("TxtCS(2)"), QStringLiteral("9"));
    typeBox(QStringLiteral("TxtCS(3)"), QStringLiteral("3"));
    g(1)->setTextMatrix(3, 1, QStringLiteral("1"));
    ui.clear();
    openProject(path);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(box(QStringLiteral("TxtCS(2)"))->text(), QStringLiteral("6"));
    EXPECT_EQ(g(1)->Cols(), 3);
    EXPECT_EQ(g(1)->TextMatrix(3, 1), QStringLiteral("4.6"));
    EXPECT_EQ(g(1)->TextMatrix(14, 2), QStringLiteral("压力管道, 钢管"));
    EXPECT_EQ(g(1)->TextMatrix(12, 2), QStringLiteral("冲击式水轮机(或阀门)"));
    EXPECT_EQ(w->model().pipe(2).OutletBoundaryCode, BoundaryCode::Valve);
    EXPECT_TRUE(w->model().pipe(2).OpeningCurveTau.at(1).isNumber());
    EXPECT_FLOAT_EQ(num(w->model().pipe(2).OpeningCurveTau.at(1)), 1.4f);
    EXPECT_EQ(w->model().pipe(1).inletCode(), 0);
    EXPECT_EQ(w->projectFilePath(), path);

    // Saved again: the same file but for the number now held as a number.
    click(QStringLiteral("CmdDate"));
    QStringList again = sjfLines();
    const int at = int(saved.indexOf(QStringLiteral("\"1.40\"")));
    EXPECT_EQ(again[at], QStringLiteral("\"1.4\""));
    again[at] = saved[at];
    EXPECT_EQ(again, saved);

    // Cancelled: nothing changes.
    typeBox(QStringLiteral("TxtCS(2)"), QStringLiteral("9"));
    ui.clear();
    openProject(QString());
    EXPECT_EQ(box(QStringLiteral("TxtCS(2)"))->text(), QStringLiteral("9"));
    EXPECT_TRUE(ui.messages.empty());

    // A file cut in block C: a message, nothing changes.
    QFile cut(filePath(QStringLiteral("cut.sjf")));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(saved.mid(0, saved.size() - 2).join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    cut.close();
    openProject(cut.fileName());
    EXPECT_EQ(ui.count(QStringLiteral("提示")), 1);
    EXPECT_EQ(box(QStringLiteral("TxtCS(2)"))->text(), QStringLiteral("9"));
    EXPECT_EQ(w->model().pipe(2).OutletBoundaryCode, BoundaryCode::Valve);
}

TEST_F(SjfWindowTest, SaveFailuresAreNamed)
{
    openWindow();
    // A folder that cannot be made (a file stands in its way).
    QFile blocker(QDir(base.path()).filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString bad = QDir(base.path()).filePath(QStringLiteral("blocker/sub"));
    box(QStringLiteral("Txt1"))->setText(bad);
    click(QStringLiteral("CmdDate"));
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages.back().text.contains(QStringLiteral("blocker")));

    // A name with a path separator is refused.
    ui.clear();
    box(QStringLiteral("TxtName"))->setText(QStringLiteral("a/b"));
    click(QStringLiteral("CmdDate"));
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0);
    EXPECT_EQ(ui.messages.size(), 1u);

    // "指定保存路径" cancelled keeps the folder.
    ui.clear();
    click(QStringLiteral("Cmd1"));
    EXPECT_EQ(box(QStringLiteral("Txt1"))->text(), bad);
    // Chosen, the folder is taken, from one dialog a click; the window's
    // handler does the same.
    ui.saveFolderAnswers = {QStringLiteral("/tmp/甲"), QStringLiteral("/tmp/乙")};
    click(QStringLiteral("Cmd1"));
    EXPECT_EQ(box(QStringLiteral("Txt1"))->text(), QStringLiteral("/tmp/甲"));
    w->Cmd1_Click();
    EXPECT_EQ(box(QStringLiteral("Txt1"))->text(), QStringLiteral("/tmp/乙"));
    EXPECT_TRUE(ui.saveFolderAnswers.empty());
}

TEST_F(SjfWindowTest, ProjectNameTakesEightBytes)
{
    openWindow();
    QLineEdit* name = box(QStringLiteral("TxtName"));
    name->clear();
    QTest::keyClicks(name, QStringLiteral("abcdefghij"));
    EXPECT_EQ(name->text(), QStringLiteral("abcdefgh"));
    name->clear();
    name->insert(QStringLiteral("引水系统水击"));
    EXPECT_TRUE(name->text().isEmpty());
    name->insert(QStringLiteral("引水系统"));
    EXPECT_EQ(name->text(), QStringLiteral("引水系统"));
}

TEST_F(SjfWindowTest, BothTreesOpenTheWindowAfresh)
{
    prepare();
    registerAllWindows();
    int found = 0;
    for (int tree = 1; tree <= 6; ++tree)
        for (int pos = 0; pos < 40; ++pos) {
            const NavAction* a = navActionAt(tree, pos);
            if (!a || QString::fromLatin1(a->window) != QLatin1String("FrmSjf"))
                continue;
            ++found;
            QWidget* win = loadWindow(QStringLiteral("FrmSjf"));
            ASSERT_NE(win, nullptr);
            auto* frm = qobject_cast<FrmSjf*>(win);
            ASSERT_NE(frm, nullptr);
            EXPECT_EQ(frm->pipeCount(), 2);
            auto* cs3 = win->findChild<QLineEdit*>(QStringLiteral("TxtCS(3)"));
            cs3->setText(QStringLiteral("5"));
            emit cs3->editingFinished();
            EXPECT_EQ(frm->pipeCount(), 5);
            unloadWindow(QStringLiteral("FrmSjf"));
        }
    EXPECT_EQ(found, 2);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SjfWindowTest, OpensAGbkFileOfThreePipes)
{
    openWindow();
    QStringEncoder gb("GB18030");
    QFile f(QDir(base.path()).filePath(QStringLiteral("three.sjf")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(gb.encode(threePipeFixture())));
    f.close();
    const QString folderBefore = box(QStringLiteral("Txt1"))->text();
    openProject(f.fileName());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(g(1)->Cols(), 4);
    EXPECT_EQ(rowTexts(g(1), 0, 1, 3), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(g(1)->TextMatrix(11, 1), QStringLiteral("引水系统进水口"));
    EXPECT_EQ(box(QStringLiteral("TxtCS(16)"))->text(), QStringLiteral("1.5"));
    EXPECT_EQ(w->pipeCount(), 3);
    EXPECT_TRUE(w->model().pipe(3).PumpTables[1].M.at(1, 2).isNumber());
    EXPECT_FLOAT_EQ(num(w->model().pipe(2).RunawayUnitSpeed.at(1)), 100.0f);
    // An open changes neither the folder nor the name: the next save goes
    // where they show.
    EXPECT_EQ(box(QStringLiteral("Txt1"))->text(), folderBefore);
    click(QStringLiteral("CmdDate"));
    EXPECT_FALSE(fileBytes(QStringLiteral("工程1.sjf")).isEmpty());
}

TEST_F(SjfWindowTest, ReopenedWindowReadsTheSavedProject)
{
    prepare();
    registerAllWindows();
    auto* first = qobject_cast<FrmSjf*>(loadWindow(QStringLiteral("FrmSjf")));
    ASSERT_NE(first, nullptr);
    auto* table = first->findChild<ParamGrid*>(QStringLiteral("MSFlexGrid1"));
    auto* tmax = first->findChild<QLineEdit*>(QStringLiteral("TxtCS(2)"));
    tmax->setText(QStringLiteral("12"));
    for (int r = 1; r <= 10; ++r)
        table->setTextMatrix(r, 2, QString::number(r * 1.5));
    table->setTextMatrix(14, 1, QStringLiteral("隧洞"));
    QTest::mouseClick(first->findChild<QPushButton*>(QStringLiteral("CmdDate")), Qt::LeftButton);
    ASSERT_EQ(ui.count(QStringLiteral("好消息")), 1);
    const QString path = QDir(QDir::fromNativeSeparators(first->findChild<QLineEdit*>(QStringLiteral("Txt1"))->text()))
                             .filePath(QStringLiteral("工程1.sjf"));
    unloadWindow(QStringLiteral("FrmSjf"));

    auto* second = qobject_cast<FrmSjf*>(loadWindow(QStringLiteral("FrmSjf")));
    ASSERT_NE(second, nullptr);
    auto* table2 = second->findChild<ParamGrid*>(QStringLiteral("MSFlexGrid1"));
    EXPECT_EQ(second->findChild<QLineEdit*>(QStringLiteral("TxtCS(2)"))->text(), QStringLiteral("4"));
    EXPECT_TRUE(table2->TextMatrix(14, 1).isEmpty());
    ui.openFileAnswers.push_back(path);
    QTest::mouseClick(second->findChild<QPushButton*>(QStringLiteral("CmdOpen")), Qt::LeftButton);
    EXPECT_EQ(second->findChild<QLineEdit*>(QStringLiteral("TxtCS(2)"))->text(), QStringLiteral("12"));
    for (int r = 1; r <= 10; ++r)
        EXPECT_EQ(table2->TextMatrix(r, 2), QString::number(r * 1.5));
    EXPECT_EQ(table2->TextMatrix(14, 1), QStringLiteral("隧洞"));
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 1);
    unloadWindow(QStringLiteral("FrmSjf"));
}

TEST_F(SjfWindowTest, QuotesAndEmptyNamesAreRefused)
{
    openWindow();
    g(1)->setTextMatrix(14, 1, QStringLiteral("说明\"引号\""));
    click(QStringLiteral("CmdDate"));
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages.back().text.contains(QStringLiteral("双引号")));
    EXPECT_TRUE(fileBytes(QStringLiteral("工程1.sjf")).isEmpty());
    g(1)->setTextMatrix(14, 1, QString());
    box(QStringLiteral("TxtName"))->setText(QString());
    click(QStringLiteral("CmdDate"));
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0);
    EXPECT_EQ(ui.messages.size(), 2u);
}

TEST_F(SjfWindowTest, LookUpsReadTheOpenedModel)
{
    openWindow();
    QFile f(QDir(base.path()).filePath(QStringLiteral("lookups.sjf")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(lookupFixture().toUtf8());
    f.close();
    openProject(f.fileName());
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.back().text.toStdString();
    ASSERT_EQ(w->pipeCount(), 4);
    PipeTables t[5];
    for (int p = 1; p <= 4; ++p)
        ASSERT_EQ(buildPipeTables(w->model().pipe(p), p, t[p]), QString()) << p;
    EXPECT_FLOAT_EQ(InterpValveOpening(t[1], 2.5f).value, 0.75f);
    EXPECT_FLOAT_EQ(InterpVaneOpeningConstSpeed(t[1], 5).value, 0.5f);
    EXPECT_NEAR(InterpUnitDischarge(t[1], 0.4f, 70).value, 0.75f, 1e-6);
    EXPECT_FLOAT_EQ(InterpRunawayCurve(t[2], 120).value, 40.0f);
    EXPECT_FLOAT_EQ(InterpVaneOpeningVarSpeed(t[2], 1).value, 0.75f);
    EXPECT_NEAR(InterpTurbineEfficiency(t[2], 0.4f, 70).value, 0.8675f, 1e-6);
    const SurgeNow s = InterpSurgeChamberCurve(t[3], 15);
    EXPECT_FLOAT_EQ(s.level, 107.0f);
    EXPECT_FLOAT_EQ(s.tunnelFlow, 10.0f);
    struct Pump {
        float h, v, alpha;
        float n, m;
    } pumps[] = {{0.5f, 0.2f, -1, 10.7f, 9.9f}, {0.5f, 0, 1, 20.5f, 19.5f}, {0.5f, -0.2f, 0, 30.3f, 29.1f}};
    for (const Pump& p : pumps) {
        const PumpLookup l = CalcPumpBoundary(t[4], p.h, p.v, p.alpha);
        EXPECT_NEAR(l.speed, p.n, 1e-5f);
        EXPECT_NEAR(l.torque, p.m, 1e-5f);
    }
}

namespace {

class SjfRunTest : public SjfWindowTest {
protected:
    // A fresh window with `project` (by default the surge-chamber valve
    // project) saved as `file` and opened.
    void openFixture(const QString& file = QStringLiteral("surge.sjf"), const QString& project = surgeValveFixture())
    {
        openWindow();
        QFile f(QDir(base.path()).filePath(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(project.toUtf8());
        f.close();
        openProject(f.fileName());
        ASSERT_TRUE(ui.messages.empty());
    }
    // The bytes the heap holds now.
    static double heapInUse()
    {
        const struct mallinfo2 m = mallinfo2();
        return double(m.uordblks) + double(m.hblkhd);
    }
    QStringList reportLines() const
    {
        QStringList l = QString::fromUtf8(fileBytes(QStringLiteral("工程1.txt"))).split(QStringLiteral("\r\n"));
        l.removeLast();
        return l;
    }
};

} // namespace

TEST_F(SjfRunTest, ComputesReportsAndFillsTheTable)
{
    openFixture();
    click(QStringLiteral("CmdDate"));
    const QByteArray saved = fileBytes(QStringLiteral("工程1.sjf"));
    ui.clear();
    compute();
    ASSERT_EQ(ui.messages.size(), 1u) << ui.messages.back().text.toStdString();
    EXPECT_EQ(ui.messages.back().title, QStringLiteral("好消息"));
    EXPECT_EQ(fileBytes(QStringLiteral("工程1.sjf")), saved);
    EXPECT_TRUE(computeEnabled());
    EXPECT_TRUE(child<QPushButton>(QStringLiteral("Command1"))->isEnabled());
    EXPECT_FLOAT_EQ(w->model().pipe(3).OpeningCurveEndTime, 2.0f);

    const QStringList lines = reportLines();
    ASSERT_GT(lines.size(), 60);
    EXPECT_EQ(lines[0], QStringLiteral("本工程采用《TarnwickQuorbel 2010》进行计算"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("计算日期：")));
    EXPECT_EQ(lines[2], QStringLiteral("工程名称：工程1"));
    EXPECT_EQ(lines[3], QStringLiteral("计算类型：引水系统水击压力计算（特征线法）"));
    // Parameter and pipe values start at display column 36.
    for (const QString& prefix : {QStringLiteral("上游水位(m)："), QStringLiteral("水的密度ρ(kg/m3)："),
                                  QStringLiteral("管段轴线与水平线夹角θi(°)："), QStringLiteral("备注：")}) {
        int at = 0;
        while (at < lines.size() && !lines[at].startsWith(prefix))
            ++at;
        ASSERT_LT(at, lines.size()) << prefix.toStdString();
        const QString l = lines[at];
        int k = int(prefix.size());
        while (k < l.size() && l[k] == QLatin1Char(' '))
            ++k;
        EXPECT_EQ(displayWidth(l.left(k)), 35) << l.toStdString();
    }
    EXPECT_TRUE(lines.contains(QStringLiteral("-----调压室水位流量变化曲线-----")));
    EXPECT_TRUE(lines.contains(QStringLiteral("-----阀门开关时间曲线-----")));
    EXPECT_TRUE(lines.contains(QStringLiteral("2             0.2")));
    EXPECT_TRUE(lines.contains(QStringLiteral("二、计算结果")));

    // The result table: pipes 1 and 3 (the chamber left out), one row per level.
    const ResultTableModel* t = table();
    EXPECT_EQ(t->text(0, 0), QStringLiteral("管段编号"));
    EXPECT_EQ(t->text(1, t->columnCount() - 1), QStringLiteral("开度τ"));
    EXPECT_EQ(t->text(2, 0), QStringLiteral("0.000"));
    EXPECT_EQ(t->text(2, t->columnCount() - 1), QStringLiteral("1.000"));
    const int last = int(lines.indexOf(QStringLiteral("【各管道计算断面水击测压管水头及阀门开度计算结果】")));
    ASSERT_GT(last, 0);
    EXPECT_EQ(lines.size() - last - 1, t->rowCount());

    // The report box: "【计算说明书】" and the file's lines.
    EXPECT_EQ(shownReport(), (QStringList{QStringLiteral("【计算说明书】")} + lines).join(QLatin1Char('\n')));
}

TEST_F(SjfRunTest, BadInputIsNamedAndNothingCompleted)
{
    struct Case {
        const char* what;
        std::function<void(SjfWindowTest&)> spoil;
        const char* says;
    } cases[] = {
        {"Tmax empty", [](SjfWindowTest& t) { t.box(QStringLiteral("TxtCS(2)"))->setText(QString()); },
         "“计算最长时间Tmax(s)”需要输入一个数值"},
        {"pipe 2 behind pipe 3", [](SjfWindowTest& t) { t.g(1)->setTextMatrix(10, 2, QStringLiteral("3")); },
         "管段2的“紧前管段编号”"},
        {"a pipe shorter than one reach", [](SjfWindowTest& t) { t.g(1)->setTextMatrix(4, 2, QStringLiteral("10")); },
         "管段3的长度不足一个计算分段"},
        {"arrays over budget", [](SjfWindowTest& t) { t.box(QStringLiteral("TxtCS(2)"))->setText(QStringLiteral("100000")); },
         "计算时段数过多"},
        {"a letter in a length", [](SjfWindowTest& t) { t.g(1)->setTextMatrix(2, 1, QStringLiteral("2000a")); },
         "“管段1的管段长度Li(m)”需要输入一个数值"},
    };
    for (const Case& c : cases) {
        openFixture();
        c.spoil(*this);
        compute();
        ASSERT_EQ(ui.messages.size(), 1u) << c.what;
        EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0) << c.what;
        EXPECT_TRUE(ui.messages.back().text.startsWith(QString::fromUtf8(c.says)))
            << c.what << ": " << ui.messages.back().text.toStdString();
        EXPECT_TRUE(computeEnabled());
        EXPECT_FALSE(child<QPushButton>(QStringLiteral("Command1"))->isEnabled());
        ui.clear();
    }
}

TEST_F(SjfRunTest, StoppedMarchSaysWhereAndWhy)
{
    openWindow();
    QStringList l;
    for (const char* s : {"1", "0", "6", "1", "10", "2060000000", "999.6", "0", "1", "0.7853982", "1000", "1",
                          "1000", "0", "0", "0", "0", "0", "0"})
        l << QStringLiteral("\"%1\"").arg(QString::fromLatin1(s));
    l << QStringLiteral("\"引水系统进水口\"") << QStringLiteral("\"冲击式水轮机(或阀门)\"") << "\"0.7853982\"" << "\"\"";
    l << "\"0\"" << "\"5\"" << "\"3\"" << "\"0\"" << "\"1\"" << "\"0.0001\"" << "\"0.001\"" << "\"10\"" << "\"0.001\"";
    QFile f(QDir(base.path()).filePath(QStringLiteral("sep.sjf")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    f.close();
    openProject(f.fileName());
    ASSERT_TRUE(ui.messages.empty());
    compute();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0);
    EXPECT_TRUE(ui.messages.back().text.startsWith(QStringLiteral("计算到第"))) << ui.messages.back().text.toStdString();
    EXPECT_TRUE(ui.messages.back().text.contains(QStringLiteral("管段1")));
    EXPECT_TRUE(computeEnabled());
    EXPECT_TRUE(child<QPushButton>(QStringLiteral("Command1"))->isEnabled());
    const QStringList lines = reportLines();
    EXPECT_TRUE(lines.contains(ui.messages.back().text));
    const int rows = table()->rowCount();
    EXPECT_GT(rows, 3);
    EXPECT_LT(rows, 63);   // fewer than the 61 + 2 of a whole run
}

namespace {

// Records the state of both buttons whenever a message box comes up.
struct ButtonSpyUi : TestUi {
    std::function<void()> onMessage;
    void message(QWidget* parent, const QString& title, const QString& text, MsgIcon icon) override
    {
        if (onMessage)
            onMessage();
        TestUi::message(parent, title, text, icon);
    }
};

} // namespace

TEST_F(SjfRunTest, ButtonsAreOffWhileTheRunLasts)
{
    openFixture();
    ButtonSpyUi spy;
    bool computeOn = true, tableOn = true;
    spy.onMessage = [&] {
        computeOn = computeEnabled();
        tableOn = child<QPushButton>(QStringLiteral("Command1"))->isEnabled();
    };
    compute();
    ASSERT_EQ(spy.count(QStringLiteral("好消息")), 1);
    EXPECT_FALSE(computeOn);
    EXPECT_FALSE(tableOn);
    EXPECT_TRUE(computeEnabled());
    EXPECT_TRUE(child<QPushButton>(QStringLiteral("Command1"))->isEnabled());
}

namespace {

class SjfUnitRunTest : public SjfWindowTest {
protected:
    void openText(const QString& text)
    {
        QFile f(QDir(base.path()).filePath(QStringLiteral("unit.sjf")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        f.close();
        openProject(f.fileName());
        ASSERT_TRUE(ui.messages.empty()) << ui.messages.back().text.toStdString();
    }
    QStringList reportLines() const
    {
        QStringList l = QString::fromUtf8(fileBytes(QStringLiteral("工程1.txt"))).split(QStringLiteral("\r\n"));
        l.removeLast();
        return l;
    }
};

} // namespace

TEST_F(SjfUnitRunTest, VariableSpeedTurbineWithDraftTube)
{
    openWindow();
    openText(turbineFixture());
    compute();
    ASSERT_EQ(ui.messages.size(), 1u) << ui.messages.back().text.toStdString();
    EXPECT_EQ(ui.messages.back().title, QStringLiteral("好消息"));
    const QStringList lines = reportLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("-----导叶开关时间曲线-----")));
    EXPECT_TRUE(lines.contains(QStringLiteral("-------飞逸特性曲线-------")));
    EXPECT_TRUE(lines.contains(QStringLiteral("20     0.5     0.2040816     0.9     0.2040816     0.9     ")));
    EXPECT_TRUE(shownReport().startsWith(QStringLiteral("【计算说明书】\n")));
    // The penstock's opening column and the draft tube's sections.
    int opening = 0;
    for (int col = 1; col < table()->columnCount(); ++col)
        if (table()->text(1, col) == QStringLiteral("开度τ"))
            opening = col;
    ASSERT_GT(opening, 0);
    EXPECT_EQ(table()->text(0, opening), QStringLiteral("1"));
    EXPECT_EQ(table()->text(2, opening), QStringLiteral("1.000"));
    EXPECT_EQ(table()->text(0, opening + 1), QStringLiteral("2"));
    // Reopened, the file computes again.
    openProject(filePath(QStringLiteral("工程1.sjf")));
    ui.clear();
    compute();
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 1);
}

TEST_F(SjfUnitRunTest, PumpAtRunawayStopsWithItsMessage)
{
    openWindow();
    openText(pumpFixture());
    compute();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages.back().title, QStringLiteral("提示"));
    EXPECT_TRUE(ui.messages.back().text.startsWith(QStringLiteral("第0.")));
    EXPECT_TRUE(ui.messages.back().text.endsWith(QStringLiteral("秒时水泵的转速已达到或超过飞逸转速！")));
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0);
    EXPECT_TRUE(computeEnabled());
    EXPECT_EQ(table()->rowCount(), 3);   // the steady level alone
    EXPECT_EQ(table()->text(1, table()->columnCount() - 1), QStringLiteral("开度τ"));
    const QStringList lines = reportLines();
    EXPECT_TRUE(lines.contains(ui.messages.back().text));
    for (const QString& l : lines)
        EXPECT_FALSE(l.startsWith(QStringLiteral("-----"))) << l.toStdString();   // no curve section
}

TEST_F(SjfUnitRunTest, BadUnitDataIsNamed)
{
    struct Case {
        const char* what;
        QString file;
        const char* says;
    } cases[] = {
        {"GD2 empty", turbineFixture(QString()), "管段1的“机组转动惯量GD2(kN.m2)”应大于0"},
        {"n1' not rising", turbineFixture(QStringLiteral("140"), QStringLiteral("5")),
         "管段1的“水轮机综合特性曲线”中单位转速n1'未按从小到大的顺序排列"},
        {"Nx 0", pumpFixture(QStringLiteral("0")), "管段1的“水泵的飞逸转速Nx(m)”应大于0"},
    };
    for (const Case& c : cases) {
        openWindow();
        openText(c.file);
        compute();
        ASSERT_EQ(ui.messages.size(), 1u) << c.what;
        EXPECT_TRUE(ui.messages.back().text.startsWith(QString::fromUtf8(c.says)))
            << c.what << ": " << ui.messages.back().text.toStdString();
        EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0);
        EXPECT_TRUE(computeEnabled());
        ui.clear();
    }
}

namespace {

class SjfEditorTest : public SjfWindowTest {
protected:
    // A click on pipe-table cell (row, col), then on the arrow.
    void openEditor(int row, int col)
    {
        w->MSFlexGrid1_Click(row, col);
        ASSERT_TRUE(child<QWidget>(QStringLiteral("CmdBJ"))->isVisible());
        w->CmdBJ_Click();
    }
    // Types `text` into cell (row, col) of curve grid n and leaves it.
    void typeCell(int n, int row, int col, const QString& text)
    {
        w->curveGrid_Click(n, row, col);
        ASSERT_TRUE(g(n)->isEditing()) << n << " " << row << " " << col;
        g(n)->editor()->setText(text);
        g(n)->commitEdit();
    }
};

} // namespace

TEST_F(SjfEditorTest, ArrowOpensTheEditorInItsLayout)
{
    openWindow();
    // Pipe 1's inlet: the small frame at the arrow, no data frame.
    g(1)->setTextMatrix(11, 1, QStringLiteral("引水系统进水口"));
    openEditor(11, 1);
    auto* frame = child<QWidget>(QStringLiteral("FraBJ"));
    auto* arrow = child<QWidget>(QStringLiteral("CmdBJ"));
    auto* page = child<QWidget>(QStringLiteral("FraCS"));
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->size(), QSize(twipsToPx(4200), twipsToPx(1200)));
    EXPECT_EQ(frame->geometry().topRight(), arrow->geometry().topRight() + page->pos());
    for (const char* f : {"Frame2", "Frame3", "Frame4", "Frame5", "SSTab2", "SSTab3"})
        EXPECT_FALSE(child<QWidget>(QString::fromLatin1(f))->isVisibleTo(w.get())) << f;
    EXPECT_EQ(child<QComboBox>(QStringLiteral("CboBJ"))->currentIndex(), 0);
    // A valve on pipe 2's outlet: the large frame with Frame2.
    w->cmdBJr_Click();
    w->MSFlexGrid1_Click(12, 2);
    w->CmdBJ_Click();
    child<QComboBox>(QStringLiteral("CboBJ"))->setCurrentIndex(int(BoundaryCode::Valve));
    w->CboBJ_Click();
    EXPECT_GE(frame->width(), twipsToPx(9975));
    EXPECT_GE(frame->height(), twipsToPx(6735));
    EXPECT_EQ(frame->pos().x(), twipsToPx(120));
    EXPECT_EQ(frame->geometry(), page->geometry());   // over the main page
    EXPECT_TRUE(child<QWidget>(QStringLiteral("Frame2"))->isVisibleTo(w.get()));
    // "尾水管" at pipe 3's inlet behind a branch junction: accepted.
    typeBox(QStringLiteral("TxtCS(3)"), QStringLiteral("3"));
    ui.clear();
    w->MSFlexGrid1_Click(11, 3);
    w->CmdBJ_Click();
    child<QComboBox>(QStringLiteral("CboBJ"))->setCurrentIndex(int(BoundaryCode::DraftTube));
    w->CboBJ_Click();
    w->cmdBJr_Click();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(g(1)->TextMatrix(11, 3), QStringLiteral("尾水管"));
    // A dead end's row 13 holds "--": no editor opens there.
    w->MSFlexGrid1_Click(13, 1);
    EXPECT_FALSE(g(1)->isEditing());
}

TEST_F(SjfEditorTest, OpeningLoadsThePipesOwnData)
{
    openWindow();
    typeBox(QStringLiteral("TxtCS(3)"), QStringLiteral("4"));
    // Pipe 1: a chamber of 5 points.
    pick(12, 1, BoundaryCode::SurgeChamber);
    typeBox(QStringLiteral("TxtCS(10)"), QStringLiteral("5"));
    box(QStringLiteral("TxtCS(12)"))->setText(QStringLiteral("96.5"));
    for (int k = 1; k <= 5; ++k)
        for (int c = 0; c < 4; ++c)
            g(5)->setTextMatrix(k, c, QString::number(k * 10 + c));
    w->cmdBJr_Click();
    // Pipe 2: a constant-speed turbine with 3 openings and 2 unit speeds.
    pick(12, 2, BoundaryCode::TurbineConstSpeed);
    typeBox(QStringLiteral("TxtCS(7)"), QStringLiteral("3"));
    typeBox(QStringLiteral("TxtCS(8)"), QStringLiteral("2"));
    for (int j = 2; j <= 7; ++j)
        g(6)->setTextMatrix(0, j, j < 5 ? QStringLiteral("61") : QStringLiteral("77"));
    for (int r = 2; r <= 4; ++r)
        for (int c = 0; c <= 7; ++c)
            g(6)->setTextMatrix(r, c, QStringLiteral("%1.%2").arg(r).arg(c));
    w->cmdBJr_Click();
    // Pipe 3: a variable-speed turbine without runaway curve.
    pick(12, 3, BoundaryCode::TurbineVarSpeed);
    child<QCheckBox>(QStringLiteral("Check1"))->setChecked(false);
    w->Check1_Click();
    w->cmdBJr_Click();

    // Reopened on pipe 1: the chamber's own points.
    openEditor(12, 1);
    EXPECT_EQ(box(QStringLiteral("TxtCS(10)"))->text(), QStringLiteral("5"));
    EXPECT_EQ(box(QStringLiteral("TxtCS(12)"))->text(), QStringLiteral("96.5"));
    ASSERT_EQ(g(5)->Rows(), 6);
    for (int k = 1; k <= 5; ++k)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(g(5)->TextMatrix(k, c), QString::number(k * 10 + c));
    EXPECT_TRUE(child<QWidget>(QStringLiteral("Frame4"))->isVisibleTo(w.get()));
    // Pipe 2: n1'(1) over columns 2-4, n1'(2) over 5-7, rows 2-4 filled.
    openEditor(12, 2);
    EXPECT_EQ(rowTexts(g(6), 0, 2, 7), (QStringList{"61", "61", "61", "77", "77", "77"}));
    EXPECT_EQ(g(6)->TextMatrix(4, 7), QStringLiteral("4.7"));
    EXPECT_EQ(g(6)->Rows(), 5);
    // Pipe 3: the check box cleared, the runaway frame off.
    openEditor(12, 3);
    EXPECT_FALSE(child<QCheckBox>(QStringLiteral("Check1"))->isChecked());
    EXPECT_FALSE(child<QWidget>(QStringLiteral("Frame9"))->isEnabled());
    EXPECT_FALSE(box(QStringLiteral("Txtfj(1)"))->isEnabled());
    // Pipe 4, never edited, opened after them: every frame at its defaults.
    openEditor(12, 4);
    EXPECT_EQ(box(QStringLiteral("TxtCS(10)"))->text(), QStringLiteral("8"));
    EXPECT_EQ(g(5)->Rows(), 9);
    EXPECT_TRUE(g(5)->TextMatrix(1, 0).isEmpty());
    EXPECT_EQ(rowTexts(g(6), 0, 2, 4), (QStringList{"10", "10", "10"}));
    EXPECT_TRUE(child<QCheckBox>(QStringLiteral("Check1"))->isChecked());
    // Its return stores none of the others' data.
    child<QComboBox>(QStringLiteral("CboBJ"))->setCurrentIndex(int(BoundaryCode::SurgeChamber));
    w->CboBJ_Click();
    w->cmdBJr_Click();
    EXPECT_EQ(w->model().pipe(4).BoundaryParams.at(bp::SurgeJunctionElev), QStringLiteral("110"));
    EXPECT_TRUE(w->model().pipe(4).SurgeCurveTime.at(1).shown().isEmpty());
}

TEST_F(SjfEditorTest, CellChecksAndDerivedCells)
{
    openWindow();
    g(1)->setTextMatrix(13, 1, QString());
    pick(12, 1, BoundaryCode::TurbineConstSpeed);
    // 30 typed into the second group's n1': ΔH/H 0.011 in every data row.
    typeCell(6, 0, 6, QStringLiteral("30"));
    EXPECT_EQ(rowTexts(g(6), 0, 5, 7), (QStringList{"30", "30", "30"}));
    for (int r = 2; r <= 9; ++r)
        EXPECT_EQ(g(6)->TextMatrix(r, 6), QStringLiteral("0.011")) << r;
    // a = 20 with a_max 40: τ 0.500.
    typeCell(6, 3, 0, QStringLiteral("20"));
    EXPECT_EQ(g(6)->TextMatrix(3, 1), QStringLiteral("0.500"));
    // A typed Q1' gives v = (Q1'/Q1'r)·√(1 + ΔH/H) with the pipe's rated discharge.
    g(1)->setTextMatrix(13, 1, QStringLiteral("10"));
    typeCell(6, 3, 5, QStringLiteral("0.5"));
    const double q1r = 10 / (1.4 * 1.4 * std::sqrt(124.081));
    EXPECT_EQ(g(6)->TextMatrix(3, 7), numfmt::f3Plain(float(0.5 / q1r * std::sqrt(1.011))));
    // The first opening must be 0.
    typeCell(6, 2, 0, QStringLiteral("5"));
    EXPECT_EQ(g(6)->TextMatrix(2, 0), QStringLiteral("0"));
    EXPECT_EQ(ui.count(QStringLiteral("提示")), 1);

    // The valve curve's first time: "5" and empty refused, "-1" kept.
    ui.clear();
    pick(12, 1, BoundaryCode::Valve);
    typeCell(3, 1, 0, QStringLiteral("5"));
    EXPECT_EQ(g(3)->TextMatrix(1, 0), QStringLiteral("0"));
    typeCell(3, 1, 0, QString());
    EXPECT_EQ(g(3)->TextMatrix(1, 0), QStringLiteral("0"));
    typeCell(3, 1, 0, QStringLiteral("-1"));
    EXPECT_EQ(g(3)->TextMatrix(1, 0), QStringLiteral("-1"));
    EXPECT_EQ(ui.count(QStringLiteral("提示")), 2);
    EXPECT_EQ(ui.messages.back().text, QStringLiteral("您好，时间请按从0至开关最大时间顺序填写！"));
    // A chamber level under the junction: the message, the level kept.
    ui.clear();
    pick(12, 1, BoundaryCode::SurgeChamber);
    typeCell(5, 3, 1, QStringLiteral("100"));
    EXPECT_EQ(g(5)->TextMatrix(3, 1), QStringLiteral("100"));
    ASSERT_EQ(ui.count(QStringLiteral("提示")), 1);
    EXPECT_EQ(ui.messages.back().text, QStringLiteral("您好，请检查调压室水位数据的正确性！"));
    // No editor on a table's caption cells; letters never reach a number cell.
    w->curveGrid_Click(6, 1, 3);
    EXPECT_FALSE(g(6)->isEditing());
    w->curveGrid_Click(6, 0, 1);
    EXPECT_FALSE(g(6)->isEditing());
}

TEST_F(SjfEditorTest, ResistanceCalculatorWritesThatPipesWaveSpeed)
{
    prepare();
    registerAllWindows();
    create();
    g(1)->setTextMatrix(3, 2, QStringLiteral("4.6"));
    w->MSFlexGrid1_Click(4, 2);
    auto* cmd2 = child<QWidget>(QStringLiteral("Cmd2"));
    ASSERT_TRUE(cmd2->isVisible());
    w->Cmd2_Click();
    auto* frmk = qobject_cast<FrmK*>(loadedWindow(QStringLiteral("FrmK")));
    ASSERT_NE(frmk, nullptr);
    EXPECT_EQ(frmk->findChild<QLineEdit*>(QStringLiteral("TxtCS(0)"))->text(), QStringLiteral("2.3"));
    w->MSFlexGrid1_Click(2, 1);   // another pipe's cell meanwhile
    frmk->Command1_Click();
    frmk->Command2_Click();
    EXPECT_EQ(g(1)->TextMatrix(4, 2), QStringLiteral("776.6"));
    EXPECT_TRUE(g(1)->TextMatrix(4, 1).isEmpty());
    // Closed by its close box: nothing written.
    g(1)->setTextMatrix(4, 2, QString());
    w->MSFlexGrid1_Click(4, 2);
    w->Cmd2_Click();
    frmk = qobject_cast<FrmK*>(loadedWindow(QStringLiteral("FrmK")));
    ASSERT_NE(frmk, nullptr);
    frmk->Command1_Click();
    frmk->close();
    EXPECT_TRUE(g(1)->TextMatrix(4, 2).isEmpty());
    unloadWindow(QStringLiteral("FrmK"));
}

TEST_F(SjfEditorTest, BuiltThroughTheEditorSavedAndReopened)
{
    openWindow();
    typeBox(QStringLiteral("TxtCS(3)"), QStringLiteral("1"));
    openEditor(11, 1);
    child<QComboBox>(QStringLiteral("CboBJ"))->setCurrentIndex(int(BoundaryCode::Intake));
    w->CboBJ_Click();
    w->cmdBJr_Click();
    openEditor(12, 1);
    child<QComboBox>(QStringLiteral("CboBJ"))->setCurrentIndex(int(BoundaryCode::Valve));
    w->CboBJ_Click();
    typeBox(QStringLiteral("TxtCS(11)"), QStringLiteral("2"));
    typeCell(3, 1, 0, QStringLiteral("0"));
    typeCell(3, 1, 1, QStringLiteral("1"));
    typeCell(3, 2, 0, QStringLiteral("3"));
    typeCell(3, 2, 1, QStringLiteral("0.2"));
    w->cmdBJr_Click();
    // Row 13 takes the rated discharge; letters do not reach a number cell,
    // the note row takes any text.
    w->MSFlexGrid1_Click(13, 1);
    ASSERT_TRUE(g(1)->isEditing());
    g(1)->editor()->clear();
    QTest::keyClicks(g(1)->editor(), QStringLiteral("1x2.5"));
    g(1)->commitEdit();
    EXPECT_EQ(g(1)->TextMatrix(13, 1), QStringLiteral("12.5"));
    w->MSFlexGrid1_Click(14, 1);
    g(1)->editor()->clear();
    QTest::keyClicks(g(1)->editor(), QStringLiteral("DN2 pipe"));
    g(1)->commitEdit();
    EXPECT_EQ(g(1)->TextMatrix(14, 1), QStringLiteral("DN2 pipe"));
    click(QStringLiteral("CmdDate"));
    ASSERT_EQ(ui.count(QStringLiteral("好消息")), 1);

    // A fresh window opens the file: the table, and the curve behind "→".
    const QString path = filePath(QStringLiteral("工程1.sjf"));
    openWindow();
    openProject(path);
    EXPECT_EQ(g(1)->TextMatrix(12, 1), QStringLiteral("冲击式水轮机(或阀门)"));
    EXPECT_EQ(g(1)->TextMatrix(13, 1), QStringLiteral("12.5"));
    openEditor(12, 1);
    EXPECT_EQ(box(QStringLiteral("TxtCS(11)"))->text(), QStringLiteral("2"));
    EXPECT_EQ(g(3)->Rows(), 3);
    EXPECT_EQ(rowTexts(g(3), 2, 0, 1), (QStringList{"3", "0.2"}));
    EXPECT_TRUE(child<QWidget>(QStringLiteral("Frame2"))->isVisibleTo(w.get()));
}

TEST_F(SjfUnitRunTest, RunawaySwitchTurnsBackOnAndItsCurveIsEntered)
{
    // A variable-speed turbine stored without runaway curve: the switch,
    // clicked, turns the curve on; the curve typed is saved, reopened and
    // computed with.
    openWindow();
    openText(turbineFixture());
    auto* check = child<QCheckBox>(QStringLiteral("Check1"));
    auto* frame = child<QWidget>(QStringLiteral("Frame9"));
    auto openOutlet = [&] {
        w->MSFlexGrid1_Click(12, 1);
        w->CmdBJ_Click();
        ASSERT_TRUE(child<QWidget>(QStringLiteral("SSTab2"))->isVisibleTo(w.get()));
    };
    openOutlet();
    ASSERT_TRUE(check->isChecked());
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_FALSE(check->isChecked());
    EXPECT_FALSE(frame->isEnabled());
    EXPECT_FALSE(box(QStringLiteral("Txtfj(1)"))->isEnabled());
    EXPECT_TRUE(check->isEnabled());
    w->cmdBJr_Click();
    click(QStringLiteral("CmdDate"));
    ASSERT_EQ(ui.count(QStringLiteral("好消息")), 1);
    EXPECT_EQ(w->model().pipe(1).runawayFlag(), 0);

    // Reopened from the file: the switch off, and usable.
    openWindow();
    openProject(filePath(QStringLiteral("工程1.sjf")));
    check = child<QCheckBox>(QStringLiteral("Check1"));
    frame = child<QWidget>(QStringLiteral("Frame9"));
    openOutlet();
    EXPECT_FALSE(check->isChecked());
    EXPECT_FALSE(frame->isEnabled());
    ASSERT_TRUE(check->isEnabled());
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_TRUE(check->isChecked());
    EXPECT_TRUE(frame->isEnabled());
    EXPECT_TRUE(box(QStringLiteral("Txtfj(1)"))->isEnabled());
    // A runaway curve of its own: ao 0 → 65, 60 → 130.
    for (auto [r, c, t] : {std::tuple{1, 0, "0"}, {1, 1, "65"}, {2, 0, "60"}, {2, 1, "130"}}) {
        w->curveGrid_Click(9, r, c);
        ASSERT_TRUE(g(9)->isEditing());
        g(9)->editor()->setText(QString::fromLatin1(t));
        g(9)->commitEdit();
    }
    w->cmdBJr_Click();
    EXPECT_EQ(w->model().pipe(1).runawayFlag(), 1);
    ui.clear();
    compute();
    ASSERT_EQ(ui.count(QStringLiteral("好消息")), 1) << ui.messages.back().text.toStdString();
    const QStringList lines = reportLines();
    const int at = int(lines.indexOf(QStringLiteral("-------飞逸特性曲线-------")));
    ASSERT_GT(at, 0);
    ASSERT_LT(at + 4, lines.size());
    EXPECT_EQ(lines[at + 3].simplified(), QStringLiteral("0 65"));
    EXPECT_EQ(lines[at + 4].simplified(), QStringLiteral("60 130"));

    // The file the run saved reopens with the switch on and that curve.
    openWindow();
    openProject(filePath(QStringLiteral("工程1.sjf")));
    openOutlet();
    EXPECT_TRUE(child<QCheckBox>(QStringLiteral("Check1"))->isChecked());
    EXPECT_TRUE(child<QWidget>(QStringLiteral("Frame9"))->isEnabled());
    EXPECT_EQ(rowTexts(g(9), 2, 0, 1), (QStringList{"60", "130"}));
}

TEST_F(SjfEditorTest, RefusedFirstOpeningTakesItsTauAlong)
{
    // Both turbine tables: a typed a shows its τ; the first-point check
    // refuses a > 0 and the τ goes with it; the pair stored is "0", "0.000".
    struct Case {
        BoundaryCode code;
        int grid;
    } cases[] = {{BoundaryCode::TurbineConstSpeed, 6}, {BoundaryCode::TurbineVarSpeed, 7}};
    for (const Case& c : cases) {
        openWindow();
        typeBox(QStringLiteral("TxtCS(3)"), QStringLiteral("1"));
        openEditor(12, 1);
        child<QComboBox>(QStringLiteral("CboBJ"))->setCurrentIndex(int(c.code));
        w->CboBJ_Click();
        w->curveGrid_Click(c.grid, 2, 0);
        ASSERT_TRUE(g(c.grid)->isEditing());
        g(c.grid)->editor()->setText(QStringLiteral("10"));
        EXPECT_EQ(g(c.grid)->TextMatrix(2, 1), QStringLiteral("0.250")) << c.grid;
        g(c.grid)->commitEdit();
        EXPECT_EQ(ui.count(QStringLiteral("提示")), 1);
        EXPECT_EQ(g(c.grid)->TextMatrix(2, 0), QStringLiteral("0"));
        EXPECT_EQ(g(c.grid)->TextMatrix(2, 1), QStringLiteral("0.000")) << c.grid;
        w->cmdBJr_Click();
        const PipeBoundary& b = w->model().pipe(1);
        EXPECT_EQ(b.TurbineOpeningA.at(1).shown(), QStringLiteral("0"));
        EXPECT_EQ(b.TurbineRelOpening.at(1).shown(), QStringLiteral("0.000")) << c.grid;
        ui.clear();
    }
}

TEST_F(SjfWindowTest, ObjectNamesAreUnique)
{
    // Every named control once: the cell editors Text1, Text3…Text12 and
    // the hidden box Text2 each name one widget.
    openWindow();
    QMap<QString, int> seen;
    for (QObject* o : w->findChildren<QObject*>()) {
        const QString n = o->objectName();
        // (a tab bar's own scroll buttons are Qt's, not the window's)
        if (!n.isEmpty() && !n.startsWith(QLatin1String("qt_")) && !qobject_cast<QTabBar*>(o->parent()))
            ++seen[n];
    }
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        EXPECT_EQ(it.value(), 1) << it.key().toStdString();
    for (int n : {1, 3, 12})
        EXPECT_EQ(g(n)->editor()->objectName(), QStringLiteral("Text%1").arg(n));
}

TEST_F(SjfRunTest, BadValuesInTheBoxesAndAPipesRowsAreNamedOrPlausible)
{
    // Every main box and every number row of the pipe (reservoir, one
    // 1000 m pipe, valve) with each bad text: either a message that is no
    // "好消息" and names the value, or a whole run whose heads are
    // finite and within what the system can reach.
    const char* bad[] = {"", "abc", "-1", "0", "1e30", "1e-30"};
    struct Target {
        QString name;   // box, or the pipe row as "row"
        int row;
        QString label;
    };
    std::vector<Target> targets;
    for (const BoxDef& b : mainBoxes())
        targets.push_back({QStringLiteral("TxtCS(%1)").arg(b.index), -1, b.label});
    for (int r : {pipeRow::Discharge, pipeRow::Length, pipeRow::Diameter, pipeRow::WaveSpeed, pipeRow::Angle,
                  pipeRow::Friction, pipeRow::InletLoss, pipeRow::InletElev, pipeRow::OutletElev,
                  pipeRow::Predecessor, pipeRow::RatedDischarge})
        targets.push_back({QString(), r, QStringLiteral("管段1的%1").arg(pipeRowCaptions()[r])});
    int completed = 0, named = 0;
    for (const Target& t : targets)
        for (const char* text : bad) {
            const QString what = QStringLiteral("%1 = \"%2\"").arg(t.label, QString::fromLatin1(text));
            openFixture(QStringLiteral("one.sjf"), singleValveFixture());
            if (t.row < 0)
                box(t.name)->setText(QString::fromLatin1(text));
            else
                g(1)->setTextMatrix(t.row, 1, QString::fromLatin1(text));
            compute();
            ASSERT_FALSE(ui.messages.empty()) << what.toStdString();
            const RecordedMessage& last = ui.messages.back();
            if (last.title == QStringLiteral("好消息")) {
                ++completed;
                const ResultTableModel* r = table();
                ASSERT_GT(r->rowCount(), 3) << what.toStdString();
                for (int row = 2; row < r->rowCount(); ++row)
                    for (int c = 1; c < r->columnCount(); ++c) {
                        double v = 0;
                        ASSERT_TRUE(parseNumber(r->text(row, c), v)) << what.toStdString();
                        EXPECT_LT(std::fabs(v), 1000.0) << what.toStdString() << " row " << row << " col " << c;
                    }
            } else {
                ++named;
                EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0) << what.toStdString();
                EXPECT_TRUE(last.text.contains(t.label) || last.text.contains(QStringLiteral("管段1")))
                    << what.toStdString() << ": " << last.text.toStdString();
            }
            ui.clear();
        }
    // Most bad texts are refused; some (an angle of 0, a tailwater level
    // of -1 a valve never sees) give a sound run.
    EXPECT_GT(named, completed);

    // No discharge through the open valve is no steady state: named, not
    // marched from (the valve head fell from 100.0 to 61.1 m in 0.1 s).
    openWindow();
    openProject(QDir(base.path()).filePath(QStringLiteral("one.sjf")));
    g(1)->setTextMatrix(pipeRow::Discharge, 1, QStringLiteral("0"));
    compute();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages.back().text,
              QStringLiteral("管段1的“管段恒定流时流量Qi(m3/s)”为0，而出口阀门的初始开度为1.000：这不是恒定流状态，"
                             "请输入该管段的恒定流量，或使开度曲线从0开始！"));
    EXPECT_FALSE(child<QPushButton>(QStringLiteral("Command1"))->isEnabled());
}

// Reservoir, one 1000 m pipe, the valve open at 1.000: a discharge of 1e-30
// passed and the valve head fell from 100.000 to 61.142 m in 0.1 s under
// "好消息"; a rated discharge of 1e-30 closed the valve at once (99.987 to
// 150.956 m). Both are named before the run, the typed text kept.
TEST_F(SjfRunTest, DischargesTooSmallForThePipeAreNamedBeforeTheRun)
{
    const struct {
        int row;
        const char* text;
        QString says;
    } cases[] = {
        {pipeRow::Discharge, "1e-30", QStringLiteral("管段1的“管段恒定流时流量Qi(m3/s)”为1E-30，过小")},
        {pipeRow::Discharge, "-0.000001", QStringLiteral("管段1的“管段恒定流时流量Qi(m3/s)”为-1E-06，过小")},
        {pipeRow::RatedDischarge, "1e-30", QStringLiteral("管段1的“单机额定流量(m3/s)”为1E-30，过小")},
        {pipeRow::Discharge, "0", QStringLiteral("管段1的“管段恒定流时流量Qi(m3/s)”为0，而出口阀门的初始开度为1.000")},
    };
    for (const auto& c : cases) {
        openFixture(QStringLiteral("one.sjf"), singleValveFixture());
        g(1)->setTextMatrix(c.row, 1, QString::fromLatin1(c.text));
        compute();
        ASSERT_EQ(ui.messages.size(), 1u) << c.text;
        EXPECT_TRUE(ui.messages.back().text.startsWith(c.says)) << ui.messages.back().text.toStdString();
        EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0) << c.text;
        EXPECT_FALSE(child<QPushButton>(QStringLiteral("Command1"))->isEnabled()) << c.text;
        EXPECT_EQ(g(1)->TextMatrix(c.row, 1), QString::fromLatin1(c.text));
        ui.clear();
    }
}

// Golden runs of the fixtures (QUORBEL_WRITE_GOLDEN=1 rewrites them): the
// project file the run saved, the report, and every grid with the result
// table, byte for byte.
TEST_F(SjfUnitRunTest, GoldenRuns)
{
    const GoldenClock clock;
    const std::pair<const char*, QString> cases[] = {
        {"surge-valve", surgeValveFixture()},
        {"turbine-drafttube", turbineFixture()},
        {"pump-runaway", pumpFixture()},
        {"single-valve", singleValveFixture()},
    };
    for (const auto& [name, text] : cases) {
        openWindow();
        windowdump::emptyFolder(folder());
        openText(text);
        compute();
        checkGolden(QStringLiteral(QUORBEL_TESTS_DIR "/waterhammer/golden/") + QString::fromLatin1(name),
                    windowdump::runFiles(w.get(), RunOutcome(w->lastOutcome()), folder(), base.path(), ui.messages,
                                         shownReport()));
        ui.clear();
    }
}

namespace {

// The result table of a golden run as the grid held it: the rows of its
// [MSFlexGrid2] section in window.txt.
QList<QStringList> goldenTable(const char* name)
{
    QFile f(QStringLiteral(QUORBEL_TESTS_DIR "/waterhammer/golden/%1/window.txt").arg(QString::fromLatin1(name)));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    QList<QStringList> rows;
    for (int k = int(lines.indexOf(QStringLiteral("[MSFlexGrid2]"))) + 1; k > 0 && k < lines.size(); ++k) {
        if (lines[k].startsWith(QLatin1Char('[')))
            break;
        rows << lines[k].split(QLatin1Char('|'));
    }
    return rows;
}

// The rows from 2 on sorted as the grid sorted them: by the column's
// number, largest first, rows without one last, ties in their order.
QList<QStringList> sortedAsTheGridDid(QList<QStringList> rows, int col)
{
    std::stable_sort(rows.begin() + 2, rows.end(), [col](const QStringList& a, const QStringList& b) {
        double x = 0, y = 0;
        const bool nx = parseNumber(a.value(col), x), ny = parseNumber(b.value(col), y);
        if (nx != ny)
            return nx;
        return nx && x > y;
    });
    return rows;
}

} // namespace

// The table over the result shows, sorts and copies the texts the grid of
// cells held, in the same order: compared with the golden runs' grids.
TEST_F(SjfUnitRunTest, ResultTableSortsAndCopiesAsTheGridDid)
{
    const std::pair<const char*, QString> cases[] = {
        {"surge-valve", surgeValveFixture()},
        {"single-valve", singleValveFixture()},
    };
    const QString title = QStringLiteral("各管道计算断面水击测压管水头及阀门开度计算结果");
    for (const auto& [name, text] : cases) {
        openWindow();
        openText(text);
        compute();
        QList<QStringList> want = goldenTable(name);
        ASSERT_GT(want.size(), 3) << name;
        const ResultTableModel* t = table();
        ASSERT_EQ(t->rowCount(), want.size()) << name;
        ASSERT_EQ(t->columnCount(), want[0].size()) << name;
        const auto shown = [t] {
            QList<QStringList> rows;
            for (int r = 0; r < t->rowCount(); ++r) {
                QStringList cells;
                for (int c = 0; c < t->columnCount(); ++c)
                    cells << t->text(r, c);
                rows << cells;
            }
            return rows;
        };
        EXPECT_EQ(shown(), want) << name;
        click(QStringLiteral("Command1"));
        EXPECT_TRUE(child<QWidget>(QStringLiteral("FrameJG"))->isVisible());
        // Each pipe's number once over its columns.
        const auto* view = child<ResultTableView>(QStringLiteral("MSFlexGrid2"));
        EXPECT_EQ(view->columnSpan(0, 1), int(want[0].lastIndexOf(QStringLiteral("1"))));
        // Time, a head, the last opening: sorted, then copied in that order.
        for (int col : {1, int(want[0].size()) / 2, int(want[0].size()) - 1, 0}) {
            ui.clear();
            w->MSFlexGrid2_Click(3, col);
            want = sortedAsTheGridDid(want, col);
            EXPECT_EQ(shown(), want) << name << " col " << col;
            click(QStringLiteral("Cmdxle"));
            // Held without its text until a paste asks for it.
            const auto* copied = qobject_cast<const LazyClipboardText*>(QGuiApplication::clipboard()->mimeData());
            ASSERT_NE(copied, nullptr) << name;
            EXPECT_EQ(copied->textsWritten(), 0) << name;
            EXPECT_EQ(QGuiApplication::clipboard()->text(), clipboardTableText(title, want)) << name << " col " << col;
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages.back().text, QStringLiteral("表格复制成功！\r\n建议粘贴到Excel进行编辑！"));
        }
        // A sort after the copy leaves the copy as the table was.
        int other = 1;
        while (other < int(want[0].size()) && sortedAsTheGridDid(want, other) == want)
            ++other;
        ASSERT_LT(other, int(want[0].size())) << name;
        w->MSFlexGrid2_Click(3, other);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), clipboardTableText(title, want)) << name;
        click(QStringLiteral("Command2"));
        EXPECT_FALSE(child<QWidget>(QStringLiteral("FrameJG"))->isVisible());
        expectRefusedCopySaid(QStringLiteral("Cmdxle"));
    }
}

// A run cancelled at a progress step, in the march or in the report, leaves
// the shown report, the table, the report file and the project file as the
// last complete run left them, and says nothing.
TEST_F(SjfRunTest, CancelledRunLeavesEverythingAsItWas)
{
    openFixture();
    compute();
    ASSERT_EQ(ui.count(QStringLiteral("好消息")), 1);
    const QString title = QStringLiteral("各管道计算断面水击测压管水头及阀门开度计算结果");
    const QString shown = shownReport();
    const QByteArray report = fileBytes(QStringLiteral("工程1.txt"));
    const QByteArray project = fileBytes(QStringLiteral("工程1.sjf"));
    const QString cells = table()->clipboardText(title);
    const float endTime = w->model().pipe(3).OpeningCurveEndTime;
    const QString stage = ui.progressSteps.front().what;
    const int marchSteps = int(std::count_if(ui.progressSteps.begin(), ui.progressSteps.end(),
                                             [&](const TestUi::ProgressStep& p) { return p.what == stage; }));
    ASSERT_GT(marchSteps, 10);
    ASSERT_GT(int(ui.progressSteps.size()), marchSteps + 10);   // then the report's rows

    const struct {
        const char* what;
        int at;           // the step cancelled
        QString name;     // the project name of the run
    } cases[] = {
        {"the first step", 1, QStringLiteral("工程1")},
        {"the report's first row", marchSteps + 1, QStringLiteral("工程1")},
        {"a project never saved", 1, QStringLiteral("工程2")},
    };
    for (const auto& c : cases) {
        // What the run would save differs: a note, the curve's last time.
        g(1)->setTextMatrix(14, 1, QStringLiteral("改过"));
        child<QLineEdit>(QStringLiteral("TxtName"))->setText(c.name);
        ui.clear();
        ui.progressSteps.clear();
        ui.cancelAtStep = c.at;
        compute();
        ui.cancelAtStep = 0;
        EXPECT_TRUE(ui.messages.empty()) << c.what;
        EXPECT_EQ(RunOutcome(w->lastOutcome()), RunOutcome::Cancelled) << c.what;
        EXPECT_EQ(int(ui.progressSteps.size()), c.at) << c.what;
        EXPECT_EQ(shownReport(), shown) << c.what;
        EXPECT_EQ(fileBytes(QStringLiteral("工程1.txt")), report) << c.what;
        EXPECT_EQ(fileBytes(QStringLiteral("工程1.sjf")), project) << c.what;
        EXPECT_FALSE(QFile::exists(QDir(folder()).filePath(QStringLiteral("工程2.sjf")))) << c.what;
        EXPECT_FALSE(QFile::exists(QDir(folder()).filePath(QStringLiteral("工程2.txt")))) << c.what;
        EXPECT_EQ(table()->clipboardText(title), cells) << c.what;
        EXPECT_FLOAT_EQ(w->model().pipe(3).OpeningCurveEndTime, endTime) << c.what;
        EXPECT_TRUE(computeEnabled()) << c.what;
        EXPECT_TRUE(child<QPushButton>(QStringLiteral("Command1"))->isEnabled()) << c.what;
    }
}

// A run whose report cannot be saved ("错误" naming the path) leaves the
// result table on the run the report box shows, the last good one; once
// the report saves, both show the new run.
TEST_F(SjfRunTest, AnUnsavedReportLeavesTheTableOnTheShownRun)
{
    openFixture();
    compute();
    ASSERT_EQ(ui.count(QStringLiteral("好消息")), 1);
    const QString title = QStringLiteral("各管道计算断面水击测压管水头及阀门开度计算结果");
    const QString shown = shownReport();
    const QString cells = table()->clipboardText(title);
    // A shorter run, its report's path taken by a folder.
    const QString tmax = box(QStringLiteral("TxtCS(2)"))->text();
    box(QStringLiteral("TxtCS(2)"))->setText(QString::number(tmax.toDouble() / 2));
    ASSERT_TRUE(QFile::remove(filePath(QStringLiteral("工程1.txt"))));
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("工程1.txt")));
    ui.clear();
    compute();
    EXPECT_EQ(RunOutcome(w->lastOutcome()), RunOutcome::Failed);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("错误"));
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("工程1.txt"))) << ui.messages[0].text.toStdString();
    EXPECT_EQ(shownReport(), shown);
    EXPECT_EQ(table()->clipboardText(title), cells);
    EXPECT_TRUE(child<QPushButton>(QStringLiteral("Command1"))->isEnabled());

    ASSERT_TRUE(QDir(filePath(QStringLiteral("工程1.txt"))).removeRecursively());
    ui.clear();
    compute();
    ASSERT_EQ(ui.count(QStringLiteral("好消息")), 1);
    EXPECT_NE(shownReport(), shown);
    EXPECT_NE(table()->clipboardText(title), cells);
    // The table the new report ends with.
    const QStringList lines = reportLines();
    const int last = int(lines.indexOf(QStringLiteral("【%1】").arg(title)));
    ASSERT_GT(last, 0);
    EXPECT_EQ(lines.size() - last - 1, table()->rowCount());
}

// The memory a run is bounded by, estimated before it runs from the sizes
// of its result, its report and what shows them, is at least what a press
// of it is measured to hold: the heap in use after the press (the result
// the table shows, the report in the box, the table) less before it, the
// last run's small result let go. Many short rows, and fewer long ones.
TEST_F(SjfRunTest, TheRunMemoryEstimateHoldsWhatARunHolds)
{
    const struct {
        const char* n;
        const char* tmax;
    } cases[] = {{"4", "8000"}, {"200", "15"}};
    for (const auto& c : cases) {
        openFixture(QStringLiteral("one.sjf"), singleValveFixture());
        box(QStringLiteral("TxtCS(4)"))->setText(QString::fromLatin1(c.n));
        compute();   // a short run first: what any run makes once is made
        ASSERT_EQ(ui.count(QStringLiteral("好消息")), 1) << c.n;
        box(QStringLiteral("TxtCS(2)"))->setText(QString::fromLatin1(c.tmax));
        InputChecker check;
        DivInput in;
        DivSetup s;
        readDivInput(check, w->currentProject(), in, s);
        ASSERT_TRUE(check.ok());
        ASSERT_EQ(checkDivTransient(in, s), QString());
        const double before = heapInUse();
        compute();
        QCoreApplication::processEvents();
        ASSERT_EQ(ui.count(QStringLiteral("好消息")), 2) << c.n;
        const double held = heapInUse() - before;
        EXPECT_GT(held, 0.5 * s.runBytes) << c.n;   // the run is as large as it was estimated
        EXPECT_LT(held, s.runBytes) << "n " << c.n << ": held " << held << ", estimated " << s.runBytes;
        ui.clear();
    }
}

// The progress of a long run comes before its result arrays are
// allocated: at its first step (where the dialog shows and a cancel is
// taken) the heap has grown by a small part of them, and a cancel there
// leaves them unallocated.
TEST_F(SjfRunTest, ProgressComesBeforeTheResultArrays)
{
    openFixture(QStringLiteral("one.sjf"), singleValveFixture());
    box(QStringLiteral("TxtCS(4)"))->setText(QStringLiteral("200"));
    box(QStringLiteral("TxtCS(2)"))->setText(QStringLiteral("150"));
    InputChecker check;
    DivInput in;
    DivSetup s;
    readDivInput(check, w->currentProject(), in, s);
    ASSERT_EQ(checkDivTransient(in, s), QString());
    ASSERT_GT(s.resultBytes, 40e6);
    std::vector<double> grown;
    const double before = heapInUse();
    ui.onProgressStep = [&] { grown.push_back(heapInUse() - before); };
    ui.cancelAtStep = 1;
    compute();
    ui.onProgressStep = nullptr;
    ui.cancelAtStep = 0;
    EXPECT_EQ(RunOutcome(w->lastOutcome()), RunOutcome::Cancelled);
    EXPECT_TRUE(ui.messages.empty());
    ASSERT_EQ(grown.size(), 1u);
    EXPECT_LT(grown[0], s.resultBytes / 4) << "of " << s.resultBytes;
    EXPECT_LT(heapInUse() - before, s.resultBytes / 4);
}

TEST_F(SjfWindowTest, ProjectFileIsTakenWholeOrNotAtAll)
{
    // The default two-pipe project as saved, then changed as an editor or a
    // fault would: refused naming the file and the line, the window as it
    // was. Trailing blank lines are no values.
    openWindow();
    click(QStringLiteral("CmdDate"));
    const QByteArray saved = fileBytes(QStringLiteral("工程1.sjf"));
    ui.clear();
    QList<QByteArray> lines = saved.split('\n');
    ASSERT_GT(lines.size(), 40);
    const QString path = QDir(base.path()).filePath(QStringLiteral("changed.sjf"));
    auto write = [&](const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    auto withLine = [&](int line, const QByteArray& text) {
        QList<QByteArray> l = lines;
        l[line - 1] = text + '\r';
        return l.join('\n');
    };
    struct Case {
        const char* what;
        QByteArray bytes;
        int line;
    } cases[] = {
        {"m 1 with two pipes' values", withLine(4, "\"1\""), 0},
        {"m 0", withLine(4, "\"0\""), 4},
        {"m 101", withLine(4, "\"101\""), 4},
        {"m a letter", withLine(4, "\"abc\""), 4},
        {"m 3 with two pipes' values", withLine(4, "\"3\""), 0},
        {"a value after the layout", saved + "\"7\"\r\n", 0},
        {"a boundary code 11", withLine(40, "\"11\""), 40},
    };
    ASSERT_EQ(lines[39].trimmed(), QByteArray("\"0\"")) << "line 40 is pipe 1's outlet code";
    for (const Case& c : cases) {
        openWindow();
        box(QStringLiteral("TxtCS(0)"))->setText(QStringLiteral("130"));
        write(c.bytes);
        openProject(path);
        ASSERT_EQ(ui.messages.size(), 1u) << c.what;
        const QString text = ui.messages.back().text;
        EXPECT_NE(ui.messages.back().title, QStringLiteral("好消息")) << c.what;
        EXPECT_TRUE(text.contains(QStringLiteral("changed.sjf"))) << c.what << ": " << text.toStdString();
        if (c.line > 0) {
            EXPECT_TRUE(text.contains(QStringLiteral("第%1行").arg(c.line))) << c.what << ": " << text.toStdString();
        }
        EXPECT_EQ(box(QStringLiteral("TxtCS(0)"))->text(), QStringLiteral("130")) << c.what;
        EXPECT_EQ(box(QStringLiteral("TxtCS(3)"))->text(), QStringLiteral("2")) << c.what;
        EXPECT_EQ(g(1)->Cols(), 3) << c.what;
        ui.clear();
    }
    // Blank lines after the last value: the file opens.
    openWindow();
    write(saved + "\r\n\r\n");
    openProject(path);
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.back().text.toStdString();
}

namespace {

// The process's peak resident memory (kB) since the last reset, from the
// system's own count; reset() is false where the system keeps none.
bool resetPeakMemory()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

qint64 peakMemoryKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

} // namespace

// A 50 MB file (under the layout's size bound) whose values go on after the
// two-pipe layout: it was split whole into 800 MB of fields, 4.9 s, before
// the first value left over was refused. Refused at that value, the window
// as it was, the reader holding little more than the file.
TEST_F(SjfWindowTest, LongFileWithValuesLeftOverIsRefusedAtTheFirst)
{
    openWindow();
    click(QStringLiteral("CmdDate"));
    const QByteArray saved = fileBytes(QStringLiteral("工程1.sjf"));
    ASSERT_EQ(saved.count('\n'), 42);
    const QString path = QDir(base.path()).filePath(QStringLiteral("long.sjf"));
    const qint64 size = 50 * 1024 * 1024;
    ASSERT_LT(size, sjfSizeBound());
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(saved);
        const QByteArray values = QByteArray("1\r\n").repeated(1 << 18);
        while (f.size() + values.size() <= size)
            ASSERT_EQ(f.write(values), values.size());
    }
    ui.clear();
    box(QStringLiteral("TxtCS(0)"))->setText(QStringLiteral("130"));
    const bool measured = resetPeakMemory();
    const qint64 before = peakMemoryKb();
    openProject(path);
    const qint64 growthKb = peakMemoryKb() - before;
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages.back().text.contains(QStringLiteral("long.sjf")));
    EXPECT_TRUE(ui.messages.back().text.contains(QStringLiteral("第43行起有多余的数据“1”")))
        << ui.messages.back().text.toStdString();
    EXPECT_EQ(box(QStringLiteral("TxtCS(0)"))->text(), QStringLiteral("130"));
    EXPECT_EQ(g(1)->Cols(), 3);
    if (measured && before > 0) {
        EXPECT_LT(growthKb, 2 * size / 1024) << "peak memory grew by " << growthKb << " kB";
    }
    QFile::remove(path);
}

TEST_F(SjfUnitRunTest, SavedFilesReadBackToTheSameBytes)
{
    // Each golden run's project file, opened and saved again: the same bytes.
    for (const char* name : {"surge-valve", "turbine-drafttube", "pump-runaway", "single-valve"}) {
        QFile f(QStringLiteral(QUORBEL_TESTS_DIR "/waterhammer/golden/%1/工程1.sjf").arg(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        const QByteArray bytes = f.readAll();
        openWindow();
        openText(QString::fromUtf8(bytes));
        click(QStringLiteral("CmdDate"));
        EXPECT_EQ(fileBytes(QStringLiteral("工程1.sjf")), bytes) << name;
        ui.clear();
    }
}
