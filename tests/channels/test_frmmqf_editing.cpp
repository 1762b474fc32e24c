// The open-channel window as the user edits it: every section layout of
// both modes, the control-end and inlet lists, the editors floated over the
// grid, the tips of the side buttons and the width-depth panel's refresh.
#include "platform/desktopstate.h"
#include "frmmqf_fixture.h"

#include "platform/ctooltip.h"
#include "platform/numericedit.h"

#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

namespace {

using Editing = MqfWindow;

QStringList split(const char* s) { return QString::fromUtf8(s).split(QLatin1Char('|'), Qt::SkipEmptyParts); }

void clickCell(ParamGrid* grid, int row)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(row, 1)).center());
}

// Index of the one section picture shown, -1 when none or several are.
int shownSketch(const FrmMQF* w)
{
    int shown = -1, count = 0;
    for (int k = 0; k < 7; ++k) {
        const QLabel* img = w->findChild<QLabel*>(QStringLiteral("ImgS(%1)").arg(k));
        if (img && img->isVisible()) {
            shown = k;
            ++count;
        }
    }
    return count == 1 ? shown : -1;
}

TEST_F(Editing, EverySectionChoiceLaysOutItsRowsDefaultsAndPicture)
{
    struct Case {
        int mode, index, rows;
        const char* values;  // from row 1 (uniform) or row 3 (profile)
        const char* labels;  // from row 5 (uniform) or row 9 (profile)
    };
    const Case cases[] = {
        {0, 0, 7, "350|0.001|0.014|1.05|10|0.5", "渠底宽度b(m)|边坡系数m"},
        {0, 1, 6, "100|0.001|0.014|1.05|10", "圆形断面直径d(m)"},
        {0, 2, 6, "100|0.001|0.014|1.05|2", "半径r(m)"},
        {0, 3, 5, "100|0.001|0.014|1.05", ""},
        {0, 4, 10, "500|0.001|0.014|1.05|5|40|5|2|2",
         "渠底宽度b1(m)|上断面渠底宽b2(m)|下断面高度h1(m)|上边坡系数m1|下边坡系数m2"},
        {0, 5, 8, "350|0.001|0.014|1.05|10|0.5|0.2", "渠底宽度b(m)|边坡系数m|弧底矢高f(m)"},
        {0, 6, 16, "922.6|0.003|0.014|1.05|20|30|30|2|2|2.5|2.5|3|3|0.025|0.03",
         "渠底宽度b(m)|左平台宽b1(m)|右平台宽b2(m)|左平台高度h1(m)|右平台高度h2(m)|下左边坡系数m1|"
         "下右边坡系数m2|上左边坡系数m3|上右边坡系数m4|主槽糙率n1|上断面糙率n2"},
        {1, 0, 11, "350|4|360|0.001|0.014|1.05|10|0.5", "渠底宽度b(m)|边坡系数m"},
        {1, 1, 10, "100|3|1000|0.001|0.014|1.05|10", "圆形断面直径d(m)"},
        {1, 2, 10, "100|3|1000|0.001|0.014|1.05|2", "半径r(m)"},
        {1, 3, 9, "100|3|1000|0.001|0.014|1.05", ""},
        {1, 4, 14, "500|8|1000|0.001|0.014|1.05|5|40|5|2|2",
         "渠底宽度b1(m)|上断面渠底宽b2(m)|下断面高度h1(m)|上边坡系数m1|下边坡系数m2"},
        {1, 5, 12, "350|4|360|0.001|0.014|1.05|10|0.5|0.2", "渠底宽度b(m)|边坡系数m|弧底矢高f(m)"},
    };
    const QStringList uniformFixed = split("断面形式选择|流量Q(m3/s)|底坡i|糙率n|动能修正系数α");
    const QStringList profileFixed =
        split("断面形式选择|控制端选择|进口条件|流量Q(m3/s)|起始水深h(m)|流程长L(m)|底坡i|糙率n|动能修正系数α");
    int openMode = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " shape " << c.index);
        if (c.mode != openMode) {
            w.reset();
            open(c.mode);
            openMode = c.mode;
        }
        // A typed value is overwritten by the default, also when the shape
        // does not change.
        grid->setTextMatrix(c.mode == 0 ? 1 : 3, 1, QStringLiteral("77"));
        choose(0, c.index);
        const int firstValue = c.mode == 0 ? 1 : 3;
        const QStringList values = split(c.values);
        const QStringList fixed = c.mode == 0 ? uniformFixed : profileFixed;
        ASSERT_EQ(grid->Rows(), c.rows);
        EXPECT_EQ(column(1).mid(firstValue), values);
        EXPECT_EQ(column(0), fixed + split(c.labels));
        EXPECT_EQ(cell(0), grid->choiceAt(0, 1)->itemText(c.index));
        EXPECT_EQ(shownSketch(w.get()), c.index);
        EXPECT_EQ(grid->RowHeight(3), c.mode == 0 && c.index == 6 ? 0 : 308);
        if (c.mode == 1) {
            EXPECT_EQ(cell(1), QStringLiteral("下游端"));
            EXPECT_EQ(cell(2), QStringLiteral("无摩阻损失"));
        }
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Editing, ControlEndAndInletChoicesStayApart)
{
    open(1);
    const char* inlets[] = {"无摩阻损失",     "进口流线形",     "堰槛边缘作圆",
                            "堰槛边缘成锐角", "堰槛边缘成钝角", "水力条件不利"};
    const char* ends[] = {"上游端", "下游端", "上游端收缩断面处"};
    for (int k = 0; k < 6; ++k) {
        choose(2, k);
        EXPECT_EQ(cell(2), QString::fromUtf8(inlets[k]));
        // Every control end after this inlet leaves the inlet as it is.
        for (int e = 0; e < 3; ++e) {
            choose(1, e);
            EXPECT_EQ(cell(1), QString::fromUtf8(ends[e]));
            EXPECT_EQ(cell(2), QString::fromUtf8(inlets[k]));
        }
    }
    // A section choice keeps the last choices.
    choose(0, 2);
    EXPECT_EQ(cell(1), QString::fromUtf8(ends[2]));
    EXPECT_EQ(cell(2), QString::fromUtf8(inlets[5]));
    EXPECT_EQ(grid->choiceAt(1, 1)->currentIndex(), 2);
    EXPECT_EQ(grid->choiceAt(2, 1)->currentIndex(), 5);
}

TEST_F(Editing, ClickedRowDecidesTheEditorAndItsWidth)
{
    struct Case {
        int mode, shape, row;
        const char* list;  // the list floated, or nullptr for the number editor
        double ratio;      // editor width over cell width
    };
    const Case cases[] = {
        {0, 0, 0, "Cbo1", 0},   {0, 0, 2, nullptr, 0.6},  {0, 6, 7, nullptr, 0.41},
        {0, 6, 8, nullptr, 0.6}, {1, 0, 0, "Cbo1", 0},   {1, 0, 1, "Cbo2", 0},
        {1, 0, 2, "Cbo3", 0},   {1, 0, 7, nullptr, 0.41}, {1, 0, 3, nullptr, 0.6},
    };
    int openMode = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " row " << c.row);
        if (c.mode != openMode) {
            w.reset();
            open(c.mode);
            openMode = c.mode;
        }
        if (grid->choiceAt(0, 1)->currentIndex() != c.shape)
            choose(0, c.shape);
        grid->commitEdit();
        clickCell(grid, c.row);
        if (c.list) {
            QComboBox* list = child<QComboBox>(QString::fromUtf8(c.list));
            ASSERT_NE(list, nullptr);
            EXPECT_TRUE(list->isVisible());
            EXPECT_FALSE(grid->editor()->isVisible());
        } else {
            ASSERT_TRUE(grid->editor()->isVisible());
            EXPECT_EQ(grid->EditRow(), c.row);
            const int cellWidth = grid->visualRect(grid->model()->index(c.row, 1)).width();
            EXPECT_NEAR(grid->editor()->width(), cellWidth * c.ratio, 2.0);
        }
        // The side buttons belong to the profile mode only.
        if (c.mode == 0) {
            for (const char* b : {"Cmd2", "Cmd3", "Cmd4", "Cmd5"})
                EXPECT_FALSE(child<QToolButton>(QString::fromUtf8(b))->isVisible()) << b;
        }
    }
}

TEST_F(Editing, SideButtonsArmTheirTablesWithTheirWidthAndTimes)
{
    open(1);
    const struct {
        const char* control;
        int maxWidth;
        const char* has;
    } cases[] = {{"Cbo3", 400, "系数φ、m值"},
                 {"Cmd2", 1800, "天然河道糙率n值"},
                 {"Cmd4", 600, "水面曲线特性和控制断面"},
                 {"Cmd5", 1200, "人工管(渠)道糙率n值"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        const QString name = QString::fromUtf8(c.control);
        if (name == QStringLiteral("Cmd2"))
            w->Cmd2_Click();
        else if (name == QStringLiteral("Cmd4"))
            w->Cmd4_Click();
        else if (name == QStringLiteral("Cmd5"))
            w->Cmd5_Click();
        // The inlet list's tip is armed by the load.
        const std::shared_ptr<cTooltip> tip = desktop().SharedTooltip;
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->appliedMaxWidth(), c.maxWidth);
        EXPECT_EQ(tip->VisibleTime(), 20000);
        EXPECT_EQ(tip->DelayTime(), 500);
        EXPECT_TRUE(w->armedTipText(w->findChild<QWidget*>(name)).contains(QString::fromUtf8(c.has)));
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Editing, SideSlopeEditRefreshesTheHiddenRatioPanelOnlyFromItsRow)
{
    open(0);
    clickTarget(5);
    QGroupBox* panel = child<QGroupBox>(QStringLiteral("Frame3"));
    QLabel* slope = child<QLabel>(QStringLiteral("Label6"));
    QLabel* best = child<QLabel>(QStringLiteral("Label2"));
    ASSERT_FALSE(panel->isVisible());
    auto edit = [&](int row, const char* text) {
        grid->floatEditor(row, 1);
        grid->editor()->setText(QString::fromUtf8(text));
        grid->commitEdit();
    };
    edit(5, "3");  // the ratio row: nothing to refresh
    EXPECT_TRUE(slope->text().isEmpty());
    edit(6, "1");
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(slope->text(), QStringLiteral("边坡系数m=1"));
    EXPECT_EQ(best->text(), QStringLiteral("水力最佳断面的宽深比βm=0.828"));
    edit(4, "1.1");
    EXPECT_EQ(slope->text(), QStringLiteral("边坡系数m=1"));
    // Under another target the side-slope row refreshes nothing.
    clickTarget(6);
    edit(6, "0");
    EXPECT_EQ(slope->text(), QStringLiteral("边坡系数m=1"));
}

TEST_F(Editing, AnExistingProjectFolderIsReusedSilently)
{
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        const QString topic = mode == 0 ? QStringLiteral("明渠均匀流") : QStringLiteral("明渠非均匀流");
        ASSERT_TRUE(QDir(base.path()).mkpath(topic));
        QFile keep(QDir(base.path()).filePath(topic + QStringLiteral("/旧工程.txt")));
        ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
        keep.close();
        open(mode);
        EXPECT_EQ(folder(), QDir(base.path()).filePath(topic));
        EXPECT_TRUE(keep.exists());
        EXPECT_TRUE(ui.messages.empty());
        w.reset();
    }
}

}  // namespace
