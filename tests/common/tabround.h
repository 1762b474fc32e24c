// Rounds of Tab and Shift+Tab as a keyboard user presses them, each key
// sent to the control that has the focus then (Shift+Tab as the window
// system sends it: Backtab with Shift held), for tests of the order the
// keys go in.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QWidget>

inline QString describeControl(const QWidget* w)
{
    return w ? QStringLiteral("%1 %2").arg(QLatin1String(w->metaObject()->className()), w->objectName())
             : QStringLiteral("(nothing)");
}

// Presses Tab (forward) or Shift+Tab on the control that has the focus.
inline void pressTab(bool forward)
{
    QWidget* at = QApplication::focusWidget();
    if (!at)
        return;
    if (forward)
        QTest::keyClick(at, Qt::Key_Tab);
    else
        QTest::keyClick(at, Qt::Key_Backtab, Qt::ShiftModifier);
}

// The controls met by Tab (or Shift+Tab) from the one that has the focus
// until the focus comes back to it (the first is met again last), or `most`
// presses. Without a focus in `window`, the round starts where one press
// of the key in the window puts it.
inline QList<QPointer<QWidget>> keyRound(QWidget* window, int most, bool forward = true)
{
    QList<QPointer<QWidget>> met;
    QWidget* start = QApplication::focusWidget();
    if (!start || start->window() != window) {
        if (forward)
            QTest::keyClick(window, Qt::Key_Tab);
        else
            QTest::keyClick(window, Qt::Key_Backtab, Qt::ShiftModifier);
        start = QApplication::focusWidget();
    }
    if (!start)
        return met;
    met << start;
    for (int k = 0; k < most; ++k) {
        if (!QApplication::focusWidget())
            break;
        pressTab(forward);
        met << QApplication::focusWidget();
        if (met.last() == start)
            break;
    }
    return met;
}

// Shift+Tab pressed once for each step of the Tab round `round` (which
// starts and ends at the control that has the focus now): each press must
// land on the control Tab came from. The places where it did not.
inline QStringList backAgainstRound(const QList<QPointer<QWidget>>& round)
{
    QStringList found;
    if (round.size() < 2 || round.first() != round.last() || QApplication::focusWidget() != round.last())
        return found;
    for (qsizetype k = round.size() - 1; k > 0; --k) {
        QWidget* from = QApplication::focusWidget();
        pressTab(false);
        QWidget* to = QApplication::focusWidget();
        if (to != round[k - 1]) {
            found << QStringLiteral("Shift+Tab from %1 goes to %2, but Tab came to it from %3")
                         .arg(describeControl(from), describeControl(to), describeControl(round[k - 1]));
            break;
        }
    }
    return found;
}
