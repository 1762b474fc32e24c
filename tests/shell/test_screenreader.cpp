// What a screen reader's user meets: with accessibility switched on, as a
// screen reader switches it on, every registered window opens, runs at its
// defaults, is read and closes. A window added to the registry later is
// visited too.
#include "common/accessibilityon.h"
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
#include <QApplication>
#include <QInputDialog>
#include <QPointer>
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

TEST(ScreenReader, EveryWindowOpensRunsIsReadAndClosesWithAccessibilityOn)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    setBaseFolderForTests(base.path());
    DefaultAnswers ui;
    registerAllWindows();
    ASSERT_FALSE(registeredWindowNames().isEmpty());
    AccessibilityOn reader;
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
    setBaseFolderForTests(QString());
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
