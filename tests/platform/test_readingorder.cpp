// Tab in reading order and windows that fit the screen, on small windows of
// the kind the calculators are made of: controls made in another order than
// they stand, columns, a tab control with its tabs at the right edge,
// compound controls; a window larger than the screen.
#include "common/accessibilityon.h"
#include "platform/readingorder.h"
#include "platform/screenfit.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

template <class W, class... Args>
W* make(QWidget* parent, const char* name, Args&&... args)
{
    auto* w = new W(std::forward<Args>(args)..., parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

// A calculator-like window whose controls are made bottom row first, then
// the right column, the left, and the box at the top last:
//
//     Name
//     [Left: A, B]   [Tabs (at the right edge): Spin, List | tab bar]
//     Open  Save                                            Run
struct MixedWindow {
    QWidget window;
    QPushButton *run, *open, *save;
    QTabWidget* tabs;
    QSpinBox* spin;
    QComboBox* list;
    QLineEdit *a, *b, *name, *second;

    MixedWindow()
    {
        auto* foot = new QWidget(&window);
        run = make<QPushButton>(foot, "Run", QStringLiteral("开始计算"));
        open = make<QPushButton>(foot, "Open", QStringLiteral("打开工程数据"));
        save = make<QPushButton>(foot, "Save", QStringLiteral("保存"));
        auto* row = new QHBoxLayout(foot);
        row->addWidget(open);
        row->addWidget(save);
        row->addStretch(1);
        row->addWidget(run);

        tabs = make<QTabWidget>(&window, "Tabs");
        tabs->setTabPosition(QTabWidget::East);
        auto* page = new QWidget;
        spin = make<QSpinBox>(page, "Spin");
        list = make<QComboBox>(page, "List");
        list->addItems({QStringLiteral("一"), QStringLiteral("二")});
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->addWidget(spin);
        pageLayout->addWidget(list);
        tabs->addTab(page, QStringLiteral("基本"));
        auto* page2 = new QWidget;
        second = make<QLineEdit>(page2, "Second");
        (new QVBoxLayout(page2))->addWidget(second);
        tabs->addTab(page2, QStringLiteral("分段"));

        auto* left = make<QGroupBox>(&window, "Left", QStringLiteral("参数"));
        b = make<QLineEdit>(left, "B");
        a = make<QLineEdit>(left, "A");
        auto* leftLayout = new QVBoxLayout(left);
        leftLayout->addWidget(a);
        leftLayout->addWidget(b);
        leftLayout->addStretch(1);

        name = make<QLineEdit>(&window, "Name");
        auto* outer = new QVBoxLayout(&window);
        outer->addWidget(name);
        auto* middle = new QHBoxLayout;
        middle->addWidget(left);
        middle->addWidget(tabs);
        outer->addLayout(middle, 1);
        outer->addWidget(foot);
    }
};

QStringList names(const QList<QWidget*>& ws)
{
    QStringList out;
    for (const QWidget* w : ws)
        out << (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_tabwidget"))
                    ? QLatin1String(w->metaObject()->className())
                    : w->objectName());
    return out;
}

// The focus met pressing `key` from `start` round to it again.
QStringList round(QWidget* start, Qt::Key key)
{
    QList<QWidget*> met;
    start->setFocus(Qt::TabFocusReason);
    for (int k = 0; k < 30; ++k) {
        QTest::keyClick(QApplication::focusWidget(), key);
        met << QApplication::focusWidget();
        if (met.last() == start)
            break;
    }
    return names(met);
}

// Each stop named by its control: a spin box's box by the spin box.
QStringList stopsOf(QWidget* window)
{
    QList<QWidget*> stops = readingOrder(window);
    for (QWidget*& w : stops)
        if (w->objectName() == QLatin1String("qt_spinbox_lineedit"))
            w = w->parentWidget();
    return names(stops);
}

TEST(ReadingOrder, TabGoesDownTheRowsAndAColumnAtATime)
{
    MixedWindow m;
    keepReadingOrder(&m.window);
    m.window.resize(600, 400);
    m.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m.window));

    // Left column whole, then the page beside it, its tab bar at its right
    // edge, then the bottom row as it stands.
    const QStringList reading{"Name", "A", "B", "Spin", "List", "QTabBar", "Open", "Save", "Run"};
    EXPECT_EQ(stopsOf(&m.window), reading);
    QStringList forward = round(m.name, Qt::Key_Tab);
    forward.replaceInStrings(QStringLiteral("qt_spinbox_lineedit"), QStringLiteral("Spin"));
    EXPECT_EQ(forward, QStringList(reading.mid(1)) << "Name");
    QStringList back = round(m.name, Qt::Key_Backtab);
    back.replaceInStrings(QStringLiteral("qt_spinbox_lineedit"), QStringLiteral("Spin"));
    QStringList reversed;
    for (const QString& s : reading.mid(1))
        reversed.prepend(s);
    EXPECT_EQ(back, reversed << "Name");

    // Another page, a control hidden, one disabled: Tab takes the window as
    // it stands now.
    m.tabs->setCurrentIndex(1);
    m.save->hide();
    m.a->setEnabled(false);
    QApplication::processEvents();
    QStringList now = round(m.name, Qt::Key_Tab);
    EXPECT_EQ(now, (QStringList{"B", "Second", "QTabBar", "Open", "Run", "Name"}));
}

// A window larger than the screen keeps its controls as laid out in a
// scrolled page; the control that takes the focus is scrolled into sight,
// and a reader still reaches it by its name.
TEST(ScreenFit, AWindowLargerThanTheScreenScrollsToTheFocus)
{
    AccessibilityOn reader;
    setAvailableAreaForTests(QRect(0, 0, 1280, 720));
    QWidget window;
    auto* top = make<QLineEdit>(&window, "Top");
    auto* bottom = make<QPushButton>(&window, "Bottom", QStringLiteral("开始计算"));
    top->setGeometry(10, 10, 120, 24);
    bottom->setGeometry(1300, 840, 100, 30);    // placed by coordinates, as floating panels are
    window.setFixedSize(1500, 900);
    keepOnScreen(&window);
    keepReadingOrder(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    EXPECT_LE(window.frameGeometry().width(), 1280);
    EXPECT_LE(window.frameGeometry().height(), 720);
    auto* area = window.findChild<QScrollArea*>(QStringLiteral("ScreenFitArea"));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->widget()->size(), QSize(1500, 900));          // laid out as before
    EXPECT_EQ(bottom->geometry(), QRect(1300, 840, 100, 30));

    top->setFocus(Qt::TabFocusReason);
    QTest::keyClick(top, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), bottom);
    const QRect inView(bottom->mapTo(area->viewport(), QPoint(0, 0)), bottom->size());
    EXPECT_TRUE(area->viewport()->rect().contains(inView)) << inView.x() << "," << inView.y();
    QTest::keyClick(bottom, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), top);
    const QRect topInView(top->mapTo(area->viewport(), QPoint(0, 0)), top->size());
    EXPECT_TRUE(area->viewport()->rect().contains(topInView));

    // The scrolled page is a plain container to a reader: no window of its
    // own, and the button heard by its text inside it.
    for (QWidget* w : {static_cast<QWidget*>(area), area->viewport(), area->widget()}) {
        const QAccessible::Role role = QAccessible::queryAccessibleInterface(w)->role();
        EXPECT_NE(role, QAccessible::Window);
        EXPECT_NE(role, QAccessible::Dialog);
        EXPECT_NE(role, QAccessible::Border);
    }
    std::function<bool(QAccessibleInterface*, int)> reaches = [&](QAccessibleInterface* i, int depth) {
        if (!i || depth > 20)
            return false;
        if (i->object() == bottom)
            return i->text(QAccessible::Name) == QStringLiteral("开始计算");
        for (int k = 0; k < i->childCount(); ++k)
            if (reaches(i->child(k), depth + 1))
                return true;
        return false;
    };
    EXPECT_TRUE(reaches(QAccessible::queryAccessibleInterface(&window), 0));
    setAvailableAreaForTests(QRect(0, 0, 1920, 1080));
}

// A window whose layout can shrink into the screen is made smaller; one
// that fits is left exactly as it is.
TEST(ScreenFit, AWindowThatCanShrinkShrinksAndOneThatFitsStays)
{
    setAvailableAreaForTests(QRect(0, 0, 1280, 720));
    for (const QSize was : {QSize(1180, 760), QSize(900, 560)}) {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new QLineEdit(&window));
        layout->addWidget(new QPushButton(QStringLiteral("开始计算"), &window));
        window.resize(was);
        keepOnScreen(&window);
        window.show();
        QApplication::processEvents();
        EXPECT_EQ(window.findChild<QScrollArea*>(QStringLiteral("ScreenFitArea")), nullptr);
        if (was.height() > 720)
            EXPECT_LE(window.frameGeometry().height(), 720);
        else
            EXPECT_EQ(window.size(), was);
        EXPECT_EQ(window.width(), was.width());
    }
    setAvailableAreaForTests(QRect(0, 0, 1920, 1080));
}

}  // namespace
