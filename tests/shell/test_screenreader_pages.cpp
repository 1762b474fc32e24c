// What a screen reader meets between a window and its controls, and what
// the text boxes answer it, in every registered window (each mode, every
// page), with accessibility switched on as a reader switches it on.
//
// A reader over AT-SPI takes the nearest object with a window's role above
// the focused control for the control's window: a page or panel with such a
// role (Qt gives a plain QFrame the role Border, heard as a frame) hides the
// controls on it, since that "window" is never the active one. And a reader
// asks a text box for the character, word or line at the caret as it moves:
// a question the box never answers freezes the program.
#include "common/accessibilityon.h"
#include "common/everywindow.h"
#include "common/readerquestions.h"
#include "platform/numericedit.h"
#include "platform/paramgrid.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QSet>
#include <QSignalBlocker>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The roles a reader over AT-SPI hears as a window's: frame (Qt's Window
// and Border), dialog (Dialog, and a help balloon's and an assistant's),
// alert.
bool isWindowRole(QAccessible::Role role)
{
    return role == QAccessible::Window || role == QAccessible::Border || role == QAccessible::Dialog ||
           role == QAccessible::HelpBalloon || role == QAccessible::Assistant ||
           role == QAccessible::AlertMessage;
}

QString describe(const QObject* object)
{
    if (!object)
        return QStringLiteral("(no object)");
    return QStringLiteral("%1 %2").arg(QLatin1String(object->metaObject()->className()), object->objectName());
}

// The controls of `window` a user reaches with the keys, as now shown.
QList<QWidget*> focusableControls(QWidget* window)
{
    QList<QWidget*> out;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->isVisible() && w->window() == window && w->focusPolicy() != Qt::NoFocus && w->isEnabled())
            out << w;
    return out;
}

// Every object with a window's role between `window` and a control it
// shows, with the first control found in it.
QStringList windowRolesInside(QWidget* window)
{
    QStringList problems;
    QSet<QObject*> told;
    for (QWidget* control : focusableControls(window)) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
        if (!iface)
            continue;
        int depth = 0;
        for (QAccessibleInterface* up = iface->parent(); up && up->object() != window && depth < 60;
             up = up->parent(), ++depth) {
            if (isWindowRole(up->role()) && !told.contains(up->object())) {
                told.insert(up->object());
                problems << QStringLiteral("%1 (role %2) holds %3")
                                .arg(describe(up->object()))
                                .arg(int(up->role()))
                                .arg(describe(control));
            }
        }
    }
    return problems;
}

// The edit a box types into: the box, or a spin box's own.
QLineEdit* typedInto(QWidget* box)
{
    if (auto* edit = qobject_cast<QLineEdit*>(box))
        return edit;
    return box->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
}

// Puts `text` into `box` as it would show it, telling no handler of the
// window.
void putText(QWidget* box, const QString& text)
{
    QLineEdit* edit = typedInto(box);
    const QSignalBlocker quietBox(box);
    const QSignalBlocker quietEdit(edit);
    edit->setText(text);
}

TEST(ScreenReaderPages, NoObjectBetweenAWindowAndItsControlsHasAWindowsRole)
{
    EveryWindowVisit visit;
    AccessibilityOn reader;
    QStringList problems;
    for (const WindowVisit& v : everyWindowVisit()) {
        const bool opened = visit.open(v, [&](QWidget* window, const QString& where) {
            for (const QString& p : windowRolesInside(window))
                problems << where + QStringLiteral(": ") + p;
        });
        ASSERT_TRUE(opened) << v.where().toStdString();
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

// Every text box a window shows (and every grid's editor, shown over the
// cell being typed in) answers every question of a reader at every offset
// within a second, with the expected item, for each text of the table; any
// other text a window shows (a read-only text) answers its own text within
// a second, each answer holding together. A box that does not answer stops
// the test: its question would still be running.
TEST(ScreenReaderPages, EveryTextBoxOfEveryWindowAnswersEveryQuestionAtOnce)
{
    EveryWindowVisit visit;
    AccessibilityOn reader;
    QStringList problems;
    bool hung = false;
    int boxesAsked = 0;
    for (const WindowVisit& v : everyWindowVisit()) {
        QSet<QObject*> asked;
        const bool opened = visit.open(v, [&](QWidget* window, const QString& where) {
            QList<QWidget*> boxes;
            for (QWidget* w : window->findChildren<QWidget*>())
                if (w->isVisible() && w->window() == window)
                    boxes << w;
            for (ParamGrid* grid : window->findChildren<ParamGrid*>())
                boxes << grid->editor();
            for (QWidget* box : boxes) {
                if (hung || asked.contains(box))
                    continue;
                QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
                QAccessibleTextInterface* text = iface ? iface->textInterface() : nullptr;
                if (!text)
                    continue;
                asked.insert(box);
                ++boxesAsked;
                const QString name = where + QStringLiteral(": ") + describe(box);
                const bool editable = iface->state().editable && !iface->state().readOnly &&
                                      (qobject_cast<QLineEdit*>(box) || qobject_cast<QAbstractSpinBox*>(box));
                auto wrong = std::make_shared<QStringList>();
                if (!editable) {
                    if (!answeredWithin([wrong, text] { *wrong = inconsistentAnswers(text); }, 1000)) {
                        problems << name + QStringLiteral(": no answer within 1 s");
                        hung = true;
                    }
                    for (const QString& w : *wrong)
                        problems << name + QStringLiteral(": ") + w;
                    continue;
                }
                QLineEdit* edit = typedInto(box);
                if (!edit)
                    continue;
                const QString was = edit->text();
                for (const TextCase& c : textCases()) {
                    if (c.text.size() > edit->maxLength())
                        continue;   // a box of a few characters
                    putText(box, c.text);
                    if (!answeredWithin([wrong, text, &c] { *wrong = wrongAnswers(text, c); }, 1000)) {
                        problems << name + QStringLiteral(": no answer within 1 s holding \"%1\"").arg(c.text);
                        hung = true;
                        break;
                    }
                    for (const QString& w : *wrong)
                        problems << name + QStringLiteral(": ") + w;
                }
                if (!hung)
                    putText(box, was);
            }
        });
        ASSERT_TRUE(opened) << v.where().toStdString();
        if (hung)
            break;
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.mid(0, 40).join(QLatin1Char('\n')).toStdString()
                                    << (problems.size() > 40 ? "\n..." : "");
    EXPECT_GT(boxesAsked, 100);
}

} // namespace
