// A keyboard user in every registered window, on each page of its tabs and
// in each mode: one round of Tab goes in reading order (never up the window
// except into a column to the right, and the wrap back to the start), and
// on a 1280x720 screen every control, once it has the focus, lies on the
// screen in sight.
#include "common/everywindow.h"
#include "platform/screenfit.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

QRect rectIn(const QWidget* w, const QWidget* window) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); }

QString describe(const QWidget* w)
{
    return w ? QStringLiteral("%1 %2").arg(QLatin1String(w->metaObject()->className()), w->objectName())
             : QStringLiteral("(nothing)");
}

// The controls met by Tab from the one that has the focus until the focus
// comes back to it (the first is met again last), or `most` presses.
QList<QPointer<QWidget>> tabRound(QWidget* window, int most)
{
    QList<QPointer<QWidget>> met;
    QWidget* start = QApplication::focusWidget();
    if (!start || start->window() != window) {
        QTest::keyClick(window, Qt::Key_Tab);
        start = QApplication::focusWidget();
    }
    if (!start)
        return met;
    met << start;
    for (int k = 0; k < most; ++k) {
        QWidget* at = QApplication::focusWidget();
        if (!at)
            break;
        QTest::keyClick(at, Qt::Key_Tab);
        met << QApplication::focusWidget();
        if (met.last() == start)
            break;
    }
    return met;
}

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

// Tab goes down the window and along its rows, up only into a column to the
// right, and comes back round to where it began. Every page of every
// window, in every mode.
TEST(TabAndScreen, TabGoesThroughEveryWindowInReadingOrder)
{
    const QStringList problems = walkEveryWindow([](QWidget* window) {
        QStringList found;
        const QList<QPointer<QWidget>> met = tabRound(window, 200);
        if (met.isEmpty())
            return found;   // nothing in it takes the focus
        if (met.last() != met.first()) {
            found << QStringLiteral("Tab from %1 did not come back to it").arg(describe(met.first()));
            return found;
        }
        // Up the window other than into a column to the right: once, where
        // the round wraps from the last control to the first.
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
                          .arg(describe(from))
                          .arg(a.x())
                          .arg(a.y())
                          .arg(describe(to))
                          .arg(b.x())
                          .arg(b.y());
        }
        if (up.size() > 1)
            found << up;
        return found;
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
        for (const QPointer<QWidget>& c : tabRound(window, 200)) {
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
                             .arg(describe(c))
                             .arg(at.x())
                             .arg(at.y())
                             .arg(at.width())
                             .arg(at.height());
            else if (shown != whole && !larger)
                found << QStringLiteral("%1 has the focus at (%2,%3 %4x%5) with %6x%7 of it in sight")
                             .arg(describe(c))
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
