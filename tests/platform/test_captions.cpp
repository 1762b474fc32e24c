// Controls heard by the captions the user sees for them (platform/captions.h),
// as a screen reader asks for them with accessibility switched on: a box by
// its label, the same label in two groups told apart by the groups, a table
// by its label or the tab it stands on, a picture button by its tip as the
// tip changes.
#include "common/accessibilityon.h"
#include "platform/captions.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QString heardName(QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); }

QString labelledBy(QWidget* w)
{
    QStringList labels;
    for (const auto& relation : QAccessible::queryAccessibleInterface(w)->relations(QAccessible::Label))
        labels << relation.first->text(QAccessible::Name);
    return labels.join(QLatin1Char('|'));
}

// Two groups with a box by the same label each, a box by a label of its
// own, a list, and a table captioned by a label above it.
struct TwoGroups {
    QWidget window;
    QGroupBox* upstream = new QGroupBox(QStringLiteral("上游"), &window);
    QGroupBox* downstream = new QGroupBox(QStringLiteral("下游"), &window);
    QLabel* depthUpLabel = new QLabel(QStringLiteral("水深h(m)"), upstream);
    QLineEdit* depthUp = new QLineEdit(upstream);
    QLabel* flowLabel = new QLabel(QStringLiteral("流量Q(m3/s)"), upstream);
    QLineEdit* flow = new QLineEdit(upstream);
    QLabel* depthDownLabel = new QLabel(QStringLiteral("水深h(m)"), downstream);
    QLineEdit* depthDown = new QLineEdit(downstream);
    QLabel* shapeLabel = new QLabel(QStringLiteral("断面形状"), downstream);
    QComboBox* shape = new QComboBox(downstream);
    QLabel* tableLabel = new QLabel(QStringLiteral("水位～流量关系曲线"), &window);
    QTableWidget* table = new QTableWidget(3, 2, &window);

    TwoGroups()
    {
        auto* v = new QVBoxLayout(&window);
        for (QWidget* w : {static_cast<QWidget*>(upstream), static_cast<QWidget*>(downstream),
                           static_cast<QWidget*>(tableLabel), static_cast<QWidget*>(table)})
            v->addWidget(w);
        (new QVBoxLayout(upstream))->addWidget(flow);
        (new QVBoxLayout(downstream))->addWidget(shape);
        shape->addItems({QStringLiteral("梯形"), QStringLiteral("矩形")});
    }
};

TEST(Captions, EachControlIsHeardByItsLabelAndByItsGroupOnlyWhereLabelsRepeat)
{
    AccessibilityOn reader;
    TwoGroups w;
    labelEach({{w.depthUpLabel, w.depthUp},
               {w.flowLabel, w.flow},
               {w.depthDownLabel, w.depthDown},
               {w.shapeLabel, w.shape},
               {w.tableLabel, w.table}});
    w.window.show();
    EXPECT_EQ(heardName(w.depthUp), QStringLiteral("上游：水深h(m)"));
    EXPECT_EQ(heardName(w.depthDown), QStringLiteral("下游：水深h(m)"));
    EXPECT_EQ(heardName(w.flow), QStringLiteral("流量Q(m3/s)"));
    EXPECT_TRUE(labelledBy(w.flow).contains(QStringLiteral("流量Q(m3/s)")));
    // A list is labelled by its label (on Linux its name is its item).
    EXPECT_TRUE(labelledBy(w.shape).contains(QStringLiteral("断面形状")));
    // A table's accessible interface reads no buddy: it is named.
    EXPECT_EQ(heardName(w.table), QStringLiteral("水位～流量关系曲线"));
    // A label beside its box is read as it stands now.
    w.flowLabel->setText(QStringLiteral("设计流量Q(m3/s)"));
    EXPECT_EQ(heardName(w.flow), QStringLiteral("设计流量Q(m3/s)"));
}

TEST(Captions, ATableIsHeardByItsGroupOrTabAndAPictureButtonByItsTip)
{
    AccessibilityOn reader;
    QTabWidget tabs;
    auto* page = new QWidget;
    tabs.addTab(page, QStringLiteral("参数输入"));
    auto* onPage = new QTableWidget(2, 2, page);
    auto* group = new QGroupBox(QStringLiteral("分段参数"), page);
    auto* inGroup = new QTableWidget(2, 2, group);
    auto* button = new QToolButton(page);
    button->setToolTip(QStringLiteral("查计算图表"));
    nameByCaption(onPage);
    nameByCaption(inGroup);
    nameByTip(button);
    tabs.show();
    EXPECT_EQ(heardName(onPage), QStringLiteral("参数输入"));
    EXPECT_EQ(heardName(inGroup), QStringLiteral("分段参数"));
    EXPECT_EQ(heardName(button), QStringLiteral("查计算图表"));
    button->setToolTip(QStringLiteral("计算淹没系数σs"));
    EXPECT_EQ(heardName(button), QStringLiteral("计算淹没系数σs"));
}

TEST(Captions, ACaptionIsHeardWithoutItsMnemonicAndRunsOfBlanks)
{
    const std::pair<const char*, const char*> cases[] = {
        {"打开(&O)", "打开(O)"},
        {"A&&B", "A&B"},
        {"第    个下游水位", "第 个下游水位"},
        {"  飞逸特性曲线", "飞逸特性曲线"},
    };
    for (const auto& [shown, heard] : cases)
        EXPECT_EQ(heardCaption(QString::fromUtf8(shown)), QString::fromUtf8(heard)) << shown;
}

} // namespace
