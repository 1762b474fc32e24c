// What a screen reader's user meets: with accessibility switched on, as a
// screen reader switches it on, every registered window opens, runs at its
// defaults, is read and closes. A window added to the registry later is
// visited too.
#include "common/accessibilityon.h"
#include "common/everywindow.h"
#include "common/testui.h"
#include "common/widgetevents.h"
#include "platform/core/folders.h"
#include "platform/core/mdlcal.h"
#include "platform/desktopstate.h"
#include "platform/frmsave.h"
#include "platform/reportview.h"
#include "platform/uiservices.h"
#include "platform/windowregistry.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QInputDialog>
#include <QHash>
#include <QPointer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Every input box answered with its default text, as a user pressing OK.
class DefaultAnswers : public TestUi {
public:
    bool inputBox(QWidget* w, const QString& prompt, const QString& title, const QString& defaultText,
                  QString& answer) override
    {
        TestUi::inputBox(w, prompt, title, defaultText, answer);
        answer = defaultText;
        return true;
    }
    bool completed() const
    {
        for (const RecordedMessage& m : messages)
            if (m.title == QStringLiteral("好消息") || m.text.contains(QStringLiteral("计算完毕")))
                return true;
        return false;
    }
};

// What a walk through every registered window stands on: what every visit
// stands on (a base folder of its own, every window registered), input
// boxes answered with their defaults and a reader listening.
struct EveryWindow {
    EveryWindowVisit visit;
    DefaultAnswers ui;   // made after the visit's own, so it answers
    AccessibilityOn reader;
};


// What a reader finds wrong with a report box: no text interface, no name,
// a text that is not the box's.
QStringList readerProblems(ReportView* box)
{
    QStringList problems;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
    QAccessibleTextInterface* text = iface ? iface->textInterface() : nullptr;
    if (!text)
        return {QStringLiteral("no text interface")};
    if (iface->text(QAccessible::Name).isEmpty())
        problems << QStringLiteral("no name");
    if (text->text(0, text->characterCount()) != box->toPlainText())
        problems << QStringLiteral("its text is not the box's");
    return problems;
}

// What a reader finds wrong walking the accessible tree under `iface`: a
// child missing or not valid, a text whose count of characters is not the
// length of the text it gives. A table is walked in its first cells only.
void walk(QAccessibleInterface* iface, const QString& where, QStringList& problems, int depth = 0)
{
    if (!iface || !iface->isValid()) {
        problems << where + QStringLiteral(": an accessible child missing or not valid");
        return;
    }
    iface->role();
    iface->state();
    iface->rect();
    const QString name = iface->text(QAccessible::Name);
    if (QAccessibleTextInterface* text = iface->textInterface()) {
        const int count = text->characterCount();
        if (count <= 100000 && text->text(0, count).size() != count)
            problems << where + QStringLiteral(" / ") + name + QStringLiteral(": its character count is not its text's");
    }
    const bool table = iface->role() == QAccessible::Table || iface->role() == QAccessible::Tree ||
                       iface->role() == QAccessible::List;
    const int children = table ? std::min(iface->childCount(), 20) : iface->childCount();
    for (int k = 0; k < children && depth < 40; ++k)
        walk(iface->child(k), where, problems, depth + 1);
}

// A control a user reaches with the keys, as a reader meets it.
struct ReachedControl {
    QPointer<QObject> object;
    QAccessible::Role role = QAccessible::NoRole;
    QString caption;             // what the reader says it is
};

bool isInputBox(QAccessible::Role role)
{
    return role == QAccessible::EditableText || role == QAccessible::SpinBox || role == QAccessible::ComboBox;
}

// What a reader says a control is: its name, or the text of what labels it
// (a label whose buddy it is, the group it stands in). A list box is named
// on Linux by its current item, so it is said by what labels it alone.
QString captionOf(QAccessibleInterface* iface)
{
    QStringList labels;
    for (const auto& relation : iface->relations(QAccessible::Label))
        if (relation.first && !relation.first->text(QAccessible::Name).trimmed().isEmpty())
            labels << relation.first->text(QAccessible::Name).trimmed();
    const QString name = iface->text(QAccessible::Name).trimmed();
    if (iface->role() == QAccessible::ComboBox || name.isEmpty())
        return labels.join(QLatin1Char(' '));
    return name;
}

// Every focusable control shown under `iface`, once each. An item view is
// taken as a control; its cells are not walked (a cell is heard by its
// row's label, which the grid's own tests check). A control whose focus
// goes to another (a tab control to its tab bar) is reached as that one. A
// hidden control (a grid's floating editor while no cell is edited, a page
// behind its tab) is not reached.
void reachedControls(QAccessibleInterface* iface, std::vector<ReachedControl>& out, int depth = 0)
{
    if (!iface || !iface->isValid() || iface->state().invisible || depth > 40)
        return;
    const QAccessible::Role role = iface->role();
    QObject* object = iface->object();
    const auto* widget = qobject_cast<QWidget*>(object);
    if (iface->state().focusable && !(widget && widget->focusProxy())) {
        const bool seen = object && std::any_of(out.begin(), out.end(), [object](const ReachedControl& c) {
                              return c.object == object;
                          });
        if (!seen)
            out.push_back({object, role, captionOf(iface)});
    }
    if (role == QAccessible::Table || role == QAccessible::Tree || role == QAccessible::List ||
        role == QAccessible::ComboBox)
        return;
    for (int k = 0; k < iface->childCount(); ++k)
        reachedControls(iface->child(k), out, depth + 1);
}

// A control shown inside a table's viewport (a count box over a cell) is no
// child of the table's accessible interface: it is reached as a widget.
void reachedInTables(QWidget* window, std::vector<ReachedControl>& out)
{
    for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>())
        for (QWidget* c : view->viewport()->findChildren<QWidget*>())
            if (c->isVisible() && c->focusPolicy() != Qt::NoFocus &&
                std::none_of(out.begin(), out.end(), [c](const ReachedControl& r) { return r.object == c; }))
                if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(c))
                    out.push_back({c, iface->role(), captionOf(iface)});
}

QString describe(const ReachedControl& c)
{
    const QString object = c.object ? c.object->objectName() + QLatin1Char(' ') +
                                          QLatin1String(c.object->metaObject()->className())
                                    : QStringLiteral("(no object)");
    return object + QStringLiteral(" \"") + c.caption + QLatin1Char('"');
}

// Which of the kit's caption helpers (platform/captions.h) gives `c` the
// caption a user sees for it, for the failure message.
QString captionHelperFor(const ReachedControl& c)
{
    const auto* button = qobject_cast<const QAbstractButton*>(c.object.data());
    if (button && button->text().isEmpty())
        return QStringLiteral("a button showing a picture alone is heard by its tip: give it one "
                              "(setToolTip) and call nameByTip(button)");
    if (qobject_cast<const QAbstractItemView*>(c.object.data()))
        return QStringLiteral("a table is heard by the caption it stands under: nameByCaption(table) "
                              "(its group's or tab's title), or labelFor(label, table) for a label of its own");
    if (isInputBox(c.role))
        return QStringLiteral("a box or list is heard by the label beside it: labelFor(label, box); "
                              "labelFormRows(form) for the rows of a QFormLayout, labelEach(pairs) where "
                              "one label's text stands in two groups");
    return QStringLiteral("give it the caption shown for it: labelFor(label, control), or nameByCaption(control) "
                          "where its group's or tab's title is its caption");
}

// The controls a window shows with no caption at all, and why a reader
// needs none.
struct Uncaptioned {
    const char* window;
    const char* control;
    const char* why;
};
const Uncaptioned kUncaptioned[] = {
    {"FrmCalendar", "Combo1", "the year list over the calendar: each item says what it is (\"2026年\")"},
    {"FrmCalendar", "Combo2", "the month list over the calendar: each item says what it is (\"12月\")"},
};

bool mayGoUncaptioned(const QWidget* window, const QObject* control)
{
    return control && std::any_of(std::begin(kUncaptioned), std::end(kUncaptioned), [&](const Uncaptioned& u) {
               return window->objectName() == QLatin1String(u.window) &&
                      control->objectName() == QLatin1String(u.control);
           });
}

// What a reader finds wrong with the names of the controls of `window`: a
// control reached without a name or a label, two input boxes by one name.
// Every page of each tab control is visited in turn.
QStringList namingProblems(QWidget* window)
{
    std::vector<ReachedControl> reached;
    auto reach = [&] {
        reachedControls(QAccessible::queryAccessibleInterface(window), reached);
        reachedInTables(window, reached);
    };
    reach();
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        if (!tabs->isVisible())
            continue;
        const int was = tabs->currentIndex();
        for (int k = 0; k < tabs->count(); ++k) {
            if (!tabs->isTabEnabled(k) || !tabs->isTabVisible(k))
                continue;
            tabs->setCurrentIndex(k);
            QApplication::processEvents();
            reach();
        }
        tabs->setCurrentIndex(was);
    }
    QStringList problems;
    QHash<QString, QString> boxByCaption;
    for (const ReachedControl& c : reached) {
        if (c.caption.isEmpty() && !mayGoUncaptioned(window, c.object))
            problems << describe(c) + QStringLiteral(": neither a name nor a label; ") + captionHelperFor(c) +
                        QStringLiteral(" (platform/captions.h)");
        else if (isInputBox(c.role) && boxByCaption.contains(c.caption))
            problems << describe(c) + QStringLiteral(": said as ") + boxByCaption.value(c.caption) +
                            QStringLiteral(" too; ") + captionHelperFor(c) + QStringLiteral(" (platform/captions.h)");
        else if (isInputBox(c.role) && !c.caption.isEmpty())
            boxByCaption.insert(c.caption, describe(c));
    }
    return problems;
}

// Every control a user reaches in every registered window is heard by what
// it is: a focusable control that is shown has a name or a label, and no
// two input boxes of a window share a name (the reader could not tell
// them apart). Each window as it opens, every page of its tabs, and the
// mode windows in each mode.
TEST(ScreenReader, EveryControlOfEveryWindowIsHeardByItsCaption)
{
    EveryWindow all;
    ASSERT_TRUE(all.visit.isValid());
    ASSERT_FALSE(registeredWindowNames().isEmpty());
    QStringList problems;
    for (const WindowVisit& v : everyWindowVisit()) {
        // The window as it opens: namingProblems visits its tabs' pages
        // itself, for a caption shared by boxes on two pages to be found.
        const bool opened = all.visit.open(v, [&](QWidget* w, const QString& where) {
            if (where != v.where())
                return;
            for (const QString& p : namingProblems(w))
                problems << where + QStringLiteral(": ") + p;
        });
        ASSERT_TRUE(opened) << v.where().toStdString();
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

TEST(ScreenReader, EveryWindowOpensRunsIsReadAndClosesWithAccessibilityOn)
{
    EveryWindow all;
    ASSERT_TRUE(all.visit.isValid());
    ASSERT_FALSE(registeredWindowNames().isEmpty());
    DefaultAnswers& ui = all.ui;
    AccessibilityOn& reader = all.reader;
    ASSERT_TRUE(QAccessible::isActive());
    QStringList problems;
    QStringList reportsRead;
    for (const QString& name : registeredWindowNames()) {
        resetCal();
        resetDesktopState();
        ui.clear();
        QPointer<QWidget> w = showWindow(name);
        ASSERT_FALSE(w.isNull()) << name.toStdString();
        QApplication::processEvents();
        walk(QAccessible::queryAccessibleInterface(w), name + QStringLiteral(" as opened"), problems);
        const QList<ReportView*> boxes = w->findChildren<ReportView*>();
        for (ReportView* box : boxes)
            for (const QString& p : readerProblems(box))
                problems << name + QStringLiteral(" as opened: ") + p;
        if (QAbstractButton* press = shownComputeButton(w)) {
            reader.forget();
            press->click();
            QApplication::processEvents();
            if (ui.completed() && !boxes.isEmpty()) {
                ReportView* box = boxes.first();
                for (const QString& p : readerProblems(box))
                    problems << name + QStringLiteral(" after its run: ") + p;
                QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(box)->textInterface();
                if (!text->text(0, text->characterCount()).startsWith(QStringLiteral("【计算说明书】")))
                    problems << name + QStringLiteral(": the report read does not start with 【计算说明书】");
                const auto told = reader.of(box, QAccessible::TextUpdated);
                if (told.empty() || !told.back().inserted.startsWith(QStringLiteral("【计算说明书】")))
                    problems << name + QStringLiteral(": the reader was not told of the new report");
                reportsRead << name;
            }
            walk(QAccessible::queryAccessibleInterface(w), name + QStringLiteral(" after its run"), problems);
        }
        w->close();
        flushDeletes();
        if (!w.isNull())
            problems << name + QStringLiteral(" did not close");
        unloadWindow(name);
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    // The windows that ran and whose report was read, for the log; the
    // run of some window at its defaults must have been read at least.
    EXPECT_FALSE(reportsRead.isEmpty());
    std::printf("reports read: %s\n", qPrintable(reportsRead.join(QLatin1Char(' '))));
}

// The kit's own dialogs, as a reader walks them: the save-folder dialog and
// the input box.
TEST(ScreenReader, TheKitsDialogsAreWalkedWithAccessibilityOn)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    AccessibilityOn reader;
    QStringList problems;
    {
        Frmsave save(nullptr, base.path());
        save.show();
        QApplication::processEvents();
        walk(QAccessible::queryAccessibleInterface(&save), QStringLiteral("Frmsave"), problems);
    }
    {
        const auto box = makeInputBox(nullptr, QStringLiteral("工程名称"), QString(), QStringLiteral("工程1"));
        box->show();
        QApplication::processEvents();
        walk(QAccessible::queryAccessibleInterface(box.get()), QStringLiteral("the input box"), problems);
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

} // namespace

