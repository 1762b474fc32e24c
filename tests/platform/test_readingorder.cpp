// Tab in reading order and windows that fit the screen, on small windows of
// the kind the calculators are made of: controls made in another order than
// they stand, columns, a tab control with its tabs at the right edge,
// compound controls; a window larger than the screen.
#include "common/accessibilityon.h"
#include "platform/pictureoverlay.h"
#include "platform/readingorder.h"
#include "platform/screenfit.h"
#include "platform/windowkeeper.h"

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
    QLineEdit *a, *b, *name, *second, *extra;
    QVBoxLayout* leftLayout;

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
        extra = make<QLineEdit>(left, "Extra");   // shown in one mode only
        extra->hide();
        leftLayout = new QVBoxLayout(left);
        leftLayout->addWidget(a);
        leftLayout->addWidget(b);
        leftLayout->addWidget(extra);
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
    keepWindow(&m.window);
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

// Tab and Shift+Tab take the window as it stands at each press: a page
// changed, a control shown or hidden, controls laid out anew (as a mode
// switched lays them) after Tab had been pressed in the window already.
TEST(ReadingOrder, TabTakesTheWindowAsItStandsAtEachPress)
{
    const struct {
        const char* change;
        std::function<void(MixedWindow&)> make;
        QStringList reading;
    } cases[] = {
        {"page changed", [](MixedWindow& m) { m.tabs->setCurrentIndex(1); },
         {"Name", "A", "B", "Second", "QTabBar", "Open", "Save", "Run"}},
        {"control shown", [](MixedWindow& m) { m.extra->show(); },
         {"Name", "A", "B", "Extra", "Spin", "List", "QTabBar", "Open", "Save", "Run"}},
        {"control hidden", [](MixedWindow& m) { m.save->hide(); },
         {"Name", "A", "B", "Spin", "List", "QTabBar", "Open", "Run"}},
        {"laid out anew",
         [](MixedWindow& m) {
             m.leftLayout->removeWidget(m.a);
             m.leftLayout->insertWidget(1, m.a);
         },
         {"Name", "B", "A", "Spin", "List", "QTabBar", "Open", "Save", "Run"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        MixedWindow m;
        keepWindow(&m.window);
        m.window.resize(600, 400);
        m.window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m.window));
        round(m.name, Qt::Key_Tab);   // the order as it stood, met once
        c.make(m);
        QApplication::processEvents();
        EXPECT_EQ(round(m.name, Qt::Key_Tab), QStringList(c.reading.mid(1)) << "Name");
        QStringList reversed;
        for (const QString& stop : c.reading.mid(1))
            reversed.prepend(stop);
        EXPECT_EQ(round(m.name, Qt::Key_Backtab), reversed << "Name");
    }
}

// A picture laid over a window goes round itself and its own controls in
// reading order, whatever order they were made in, and back the same way;
// never to the controls it covers.
TEST(ReadingOrder, APictureOverlayGoesRoundInReadingOrderBothWays)
{
    QWidget window;
    window.resize(500, 400);
    auto* opener = make<QPushButton>(&window, "Opener", QStringLiteral("示意图"));
    opener->setGeometry(10, 10, 100, 30);
    auto* covered = make<QLineEdit>(&window, "Covered");
    covered->setGeometry(10, 60, 200, 24);
    auto* frame = make<QGroupBox>(&window, "FraPIC", QStringLiteral("示意图"));
    frame->setGeometry(0, 50, 500, 350);
    frame->hide();
    auto* lower = make<QPushButton>(frame, "Lower", QStringLiteral("下一幅"));   // made first, stands last
    lower->setGeometry(20, 300, 100, 30);
    auto* counter = make<QSpinBox>(frame, "Counter");
    counter->setGeometry(20, 30, 80, 24);
    makePictureOverlay(frame);
    keepWindow(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    opener->setFocus(Qt::TabFocusReason);
    frame->show();
    ASSERT_EQ(QApplication::focusWidget(), frame);
    EXPECT_EQ(round(frame, Qt::Key_Tab), (QStringList{"Counter", "Lower", "FraPIC"}));
    EXPECT_EQ(round(frame, Qt::Key_Backtab), (QStringList{"Lower", "Counter", "FraPIC"}));
    frame->hide();
    EXPECT_EQ(QApplication::focusWidget(), opener);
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
    keepWindow(&window);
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
        keepWindow(&window);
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
