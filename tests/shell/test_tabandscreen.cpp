// A keyboard user in every registered window, on each page of its tabs and
// in each mode: one round of Tab goes in reading order (never up the window
// except into a column to the right, and the wrap back to the start; a
// column at a time), Shift+Tab goes back the way it came, and
// on a 1280x720 screen every control, once it has the focus, lies on the
// screen in sight.
#include "common/everywindow.h"
#include "common/tabround.h"
#include "platform/screenfit.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

QRect rectIn(const QWidget* w, const QWidget* window) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); }

// Opens every window in every mode and runs `check` on each page of it,
// the window active so that keys go where the focus is.
QStringList walkEveryWindow(const std::function<QStringList(QWidget*)>& check)
{
    EveryWindowVisit visit;
    QStringList problems;
    for (const WindowVisit& v : everyWindowVisit()) {
        const bool opened = visit.open(v, [&](QWidget* window, const QString& where) {
            if (!window->isActiveWindow()) {
                window->activateWindow();
                if (!QTest::qWaitForWindowActive(window)) {
                    problems << where + QStringLiteral(" was not made active");
                    return;
                }
            }
            for (const QString& p : check(window))
                problems << where + QStringLiteral(": ") + p;
        });
        if (!opened)
            problems << v.where() + QStringLiteral(" did not open");
    }
    return problems;
}

// Whether `to` stands in a column to the right of `from`.
bool rightOf(const QRect& to, const QRect& from) { return to.left() > from.right(); }

// Whether `w` is a control Tab should stop at in `window` now: shown,
// enabled, taking the focus by Tab, not handing it to another.
bool reachable(const QWidget* w, const QWidget* window)
{
    return !w->isWindow() && w->window() == window && !w->focusProxy() && w->isEnabled() &&
           (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisibleTo(window);
}

// What is wrong with the Tab round `met` of `window` (from the focus round
// to it again): it does not come back; it goes up the window other than
// into a column to the right more than once (where it wraps to the start);
// it reads a part that stands beside another (a group beside a group, a
// page beside its tab bar) in pieces instead of whole, as a window read row
// by row across two columns would; it never reaches a control that Tab can
// reach now (an order taken before a page, a mode or a control changed).
QStringList roundProblems(QWidget* window, const QList<QPointer<QWidget>>& met)
{
    QStringList found;
    if (met.isEmpty())
        return found;   // nothing in it takes the focus
    if (met.last() != met.first()) {
        found << QStringLiteral("Tab from %1 did not come back to it").arg(describeControl(met.first()));
        return found;
    }
    QStringList up;
    for (int k = 1; k < met.size(); ++k) {
        const QWidget* from = met[k - 1];
        const QWidget* to = met[k];
        if (!from || !to)
            continue;
        const QRect a = rectIn(from, window);
        const QRect b = rectIn(to, window);
        if (b.center().y() < a.top() && !rightOf(b, a))
            up << QStringLiteral("Tab goes up from %1 at (%2,%3) to %4 at (%5,%6)")
                      .arg(describeControl(from))
                      .arg(a.x())
                      .arg(a.y())
                      .arg(describeControl(to))
                      .arg(b.x())
                      .arg(b.y());
    }
    if (up.size() > 1)
        found << up;

    // The places in the round of the stops each part holds.
    QList<QWidget*> stops;
    for (int k = 0; k + 1 < met.size(); ++k)
        stops << met[k].data();
    QHash<QWidget*, QList<int>> places;
    for (int k = 0; k < stops.size(); ++k)
        for (QWidget* p = stops[k] ? stops[k]->parentWidget() : nullptr; p && p != window; p = p->parentWidget())
            places[p] << k;
    const auto holdsStops = [&](QWidget* w) { return stops.contains(w) || places.contains(w); };
    for (auto it = places.cbegin(); it != places.cend(); ++it) {
        QWidget* part = it.key();
        const QList<int>& at = it.value();
        if (at.size() < 2 || stops.contains(part) || !part->parentWidget())
            continue;
        // Beside a part of its own parent that holds stops too, and under
        // none (a panel floated over a page is read among the page's).
        const QRect r = rectIn(part, window);
        QWidget* beside = nullptr;
        bool under = false;
        for (QObject* o : part->parentWidget()->children()) {
            auto* sib = qobject_cast<QWidget*>(o);
            if (!sib || sib == part || sib->isWindow() || !sib->isVisible() || !holdsStops(sib))
                continue;
            const QRect s = rectIn(sib, window);
            if (s.intersects(r))
                under = true;
            else if (s.top() <= r.bottom() && s.bottom() >= r.top())
                beside = sib;
        }
        if (!beside || under)
            continue;
        // Its stops one run of the round (the run may wrap round its end).
        int pieces = 1;
        for (int k = 1; k < at.size(); ++k)
            if (at[k] != at[k - 1] + 1)
                ++pieces;
        if (pieces > 1 && at.first() == 0 && at.last() == stops.size() - 1)
            --pieces;
        if (pieces > 1)
            found << QStringLiteral("Tab reads %1 in %2 pieces, though %3 stands beside it")
                         .arg(describeControl(part))
                         .arg(pieces)
                         .arg(describeControl(beside));
    }

    for (QWidget* w : window->findChildren<QWidget*>())
        if (reachable(w, window) && !stops.contains(w))
            found << QStringLiteral("Tab never reaches %1").arg(describeControl(w));
    return found;
}

// Tab goes down the window and along its rows, up only into a column to the
// right, a column at a time where parts stand side by side, reaches every
// control it can and comes back round to where it began. Every page of
// every window, in every mode.
TEST(TabAndScreen, TabGoesThroughEveryWindowInReadingOrder)
{
    const QStringList problems =
        walkEveryWindow([](QWidget* window) { return roundProblems(window, keyRound(window, 200)); });
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

// The walk above sees a window read row by row across two columns: two
// groups side by side, their boxes made (and so reached by Qt's own order)
// a row at a time. Read a column at a time, it finds nothing.
TEST(TabAndScreen, TheWalkSeesTwoColumnsReadRowByRow)
{
    for (const bool byColumn : {false, true}) {
        SCOPED_TRACE(byColumn ? "a column at a time" : "row by row");
        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        QList<QLineEdit*> boxes[2];
        QGroupBox* groups[2];
        for (int c = 0; c < 2; ++c) {
            groups[c] = new QGroupBox(QStringLiteral("组%1").arg(c + 1), &window);
            groups[c]->setObjectName(QStringLiteral("Group%1").arg(c + 1));
            new QVBoxLayout(groups[c]);
            layout->addWidget(groups[c]);
        }
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c) {
                auto* box = new QLineEdit(groups[c]);
                box->setObjectName(QStringLiteral("Box%1%2").arg(r).arg(c));
                groups[c]->layout()->addWidget(box);
                boxes[c] << box;
            }
        if (byColumn) {
            QWidget* before = boxes[0].first();
            for (int c = 0; c < 2; ++c)
                for (QLineEdit* box : boxes[c]) {
                    if (box != before)
                        QWidget::setTabOrder(before, box);
                    before = box;
                }
        }
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        boxes[0].first()->setFocus(Qt::TabFocusReason);
        const QStringList found = roundProblems(&window, keyRound(&window, 20));
        if (byColumn)
            EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
        else
            EXPECT_TRUE(found.join(QLatin1Char('\n')).contains(QStringLiteral("in 3 pieces")))
                << found.join(QLatin1Char('\n')).toStdString();
    }
}

// Shift+Tab goes back exactly the way Tab came: from each control of a Tab
// round, the first press lands where Tab came from, all the way round.
// Every page of every window, in every mode.
TEST(TabAndScreen, ShiftTabGoesBackTheWayTabCame)
{
    const QStringList problems = walkEveryWindow([](QWidget* window) {
        const QList<QPointer<QWidget>> round = keyRound(window, 200);
        if (round.size() < 2 || round.last() != round.first())
            return QStringList();   // the Tab walk above tells of a round that does not close
        return backAgainstRound(round);
    });
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

// The part of `w` that shows: its rectangle within each of its parents, in
// the window's coordinates.
QRect shownPart(const QWidget* w, const QWidget* window)
{
    QRect r = rectIn(w, window);
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        r &= rectIn(p, window);
    return r & window->rect();
}

// On a 1280x720 screen (a small laptop's) every window, placed at the
// screen's corner, shows each control that Tab gives the focus to: on the
// screen and whole (a table larger than its view at least in part).
TEST(TabAndScreen, OnA1280x720ScreenEveryFocusedControlIsInSight)
{
    const QRect screen(0, 0, 1280, 720);
    setAvailableAreaForTests(screen);
    const QStringList problems = walkEveryWindow([&](QWidget* window) {
        QStringList found;
        const QPoint inside = window->geometry().topLeft() - window->frameGeometry().topLeft();
        for (const QPointer<QWidget>& c : keyRound(window, 200)) {
            if (!c)
                continue;
            const QRect whole = rectIn(c, window);
            const QRect shown = shownPart(c, window);
            QRect room = window->rect();
            for (const QWidget* p = c->parentWidget(); p && p != window; p = p->parentWidget())
                room &= rectIn(p, window);
            const bool larger = whole.width() > room.width() || whole.height() > room.height();
            const QRect onScreen = shown.translated(screen.topLeft() + inside);
            const QRect at = whole.translated(screen.topLeft() + inside);
            if (shown.isEmpty() || !screen.contains(onScreen))
                found << QStringLiteral("%1 has the focus at (%2,%3 %4x%5), reaching off the screen")
                             .arg(describeControl(c))
                             .arg(at.x())
                             .arg(at.y())
                             .arg(at.width())
                             .arg(at.height());
            else if (shown != whole && !larger)
                found << QStringLiteral("%1 has the focus at (%2,%3 %4x%5) with %6x%7 of it in sight")
                             .arg(describeControl(c))
                             .arg(at.x())
                             .arg(at.y())
                             .arg(at.width())
                             .arg(at.height())
                             .arg(shown.width())
                             .arg(shown.height());
        }
        return found;
    });
    setAvailableAreaForTests(QRect(0, 0, 1920, 1080));
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
