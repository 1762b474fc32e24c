#include "platform/uiservices.h"

#include "common/testui.h"
#include "platform/windowkeeper.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QThread>
#include <QTranslator>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

namespace {

QStringList buttonTexts(const QInputDialog& box)
{
    QStringList texts;
    const auto* buttons = box.findChild<QDialogButtonBox*>();
    if (buttons)
        for (QAbstractButton* b : buttons->buttons())
            texts << b->text();
    texts.sort();
    return texts;
}

} // namespace

// The input box of the new-folder button (and any later one) speaks Chinese
// on a machine without Qt's translations, and carries the program's title
// when the caller gives none.
TEST(InputBox, ChineseButtonsPromptDefaultAndTitle)
{
    struct Case {
        QString title;
        QString defaultText;
        QString expectedTitle;
    };
    const Case cases[] = {
        {QStringLiteral("新建文件夹"), QString(), QStringLiteral("新建文件夹")},
        {QString(), QStringLiteral("工程1"), appTitle()},
    };
    for (const Case& c : cases) {
        const auto box = makeInputBox(nullptr, QStringLiteral("请输入所要创建的文件夹的名称！"),
                                      c.title, c.defaultText);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->windowTitle(), c.expectedTitle);
        EXPECT_EQ(box->labelText(), QStringLiteral("请输入所要创建的文件夹的名称！"));
        EXPECT_EQ(box->textValue(), c.defaultText);
        EXPECT_EQ(box->inputMode(), QInputDialog::TextInput);
        box->show(); // the button box is laid out when the dialog first shows
        EXPECT_EQ(buttonTexts(*box),
                  (QStringList{QStringLiteral("取消"), QStringLiteral("确定")}))
            << c.title.toStdString();
        EXPECT_FALSE(buttonTexts(*box).join(QString()).contains(QLatin1String("OK")));
        box->hide();
    }
}

// Qt's own texts (file dialogs, the context menus of text boxes) follow the
// program's language once the translation that set-up installs is loaded.
TEST(QtChineseTexts, StandardTextsBecomeChinese)
{
    ASSERT_TRUE(installQtChineseTexts(*QCoreApplication::instance()))
        << "Qt's Chinese translation (package qt6-translations-l10n) is not installed";
    struct Case {
        const char* context;
        const char* source;
        const char* chinese;
    };
    const Case cases[] = {
        {"QWidgetTextControl", "&Copy", "复制(&C)"},
        {"QFileDialog", "&Open", "打开(&O)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QCoreApplication::translate(c.context, c.source), QString::fromUtf8(c.chinese))
            << c.context << " " << c.source;
    // Leave the other tests with Qt's untranslated texts.
    for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>())
        QCoreApplication::removeTranslator(t);
}

namespace {

// Counts the events posted to it.
class Mailbox : public QObject {
public:
    int received = 0;
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User) {
            ++received;
            return true;
        }
        return QObject::event(e);
    }
};

} // namespace

// A long run's progress: the windows get their posted events while it goes;
// after about a second the dialog comes, application-modal with "取消";
// its cancel makes every later step say so; it goes with the progress.
TEST(RunProgress, DialogAfterASecondAndItsCancelStopsTheRun)
{
    setUi(nullptr);
    QWidget window;
    window.setWindowTitle(QStringLiteral("窗口"));
    window.show();
    std::unique_ptr<RunProgress> p = ui().progress(&window, QStringLiteral("引水系统水击压力计算"));
    Mailbox box;
    QCoreApplication::postEvent(&box, new QEvent(QEvent::User));
    QProgressDialog* dialog = nullptr;
    QElapsedTimer clock;
    clock.start();
    qint64 step = 0;
    while (!dialog && clock.elapsed() < 5000) {
        ASSERT_TRUE(p->step(QStringLiteral("正在计算，已算时段"), ++step, 100000));
        dialog = window.findChild<QProgressDialog*>();
        if (!dialog)
            QThread::msleep(5);
    }
    EXPECT_EQ(box.received, 1);
    ASSERT_NE(dialog, nullptr);
    EXPECT_GE(clock.elapsed(), 900);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("引水系统水击压力计算"));
    EXPECT_TRUE(dialog->labelText().startsWith(QStringLiteral("正在计算，已算时段：")));
    const auto* cancel = dialog->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("取消"));
    dialog->cancel();
    QThread::msleep(60);
    EXPECT_FALSE(p->step(QStringLiteral("正在计算，已算时段"), ++step, 100000));
    EXPECT_FALSE(p->step(QStringLiteral("正在写计算说明书，已写结果行"), 1, 10));
    p.reset();
    EXPECT_EQ(window.findChild<QProgressDialog*>(), nullptr);
}

// No window closes under a running computation: not by the window manager
// (before the dialog shows, when the windows still get their events), nor by
// code closing it; once the run is over it closes as ever.
TEST(RunProgress, NoWindowClosesWhileARunLasts)
{
    setUi(nullptr);
    auto* window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    QPointer<QWidget> alive(window);
    std::unique_ptr<RunProgress> p = ui().progress(window, QStringLiteral("引水系统水击压力计算"));
    QCoreApplication::postEvent(window->windowHandle(), new QCloseEvent);
    EXPECT_FALSE(window->close());
    for (int k = 1; k <= 4; ++k) {
        QThread::msleep(60);
        ASSERT_TRUE(p->step(QStringLiteral("正在计算，已算时段"), k, 100000));
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(alive.isNull());
    EXPECT_TRUE(window->isVisible());
    p.reset();
    EXPECT_TRUE(window->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

// Once its message is closed the focus is back on the control that started
// the action, though the action disabled it while it lasted (as a run does
// its "开始计算", and Qt then hands the focus on to the next control): the
// box the Qt implementation shows closed by Enter, or a test's answer.
TEST(Messages, TheFocusComesBackToTheControlThatStartedTheAction)
{
    for (const bool qtBox : {true, false}) {
        SCOPED_TRACE(qtBox ? "Qt's box, closed by Enter" : "a test's answer");
        std::unique_ptr<TestUi> answers;
        if (qtBox)
            setUi(nullptr);
        else
            answers = std::make_unique<TestUi>();
        QWidget window;
        auto* name = new QLineEdit(&window);
        name->setObjectName(QStringLiteral("TxtName"));
        auto* run = new QPushButton(QStringLiteral("开始计算"), &window);
        run->setObjectName(QStringLiteral("CmdCAL1"));
        auto* row = new QHBoxLayout(&window);
        row->addWidget(name);
        row->addWidget(run);
        keepWindow(&window);
        QObject::connect(run, &QPushButton::clicked, &window, [&] {
            run->setEnabled(false);
            showCompletion(&window);
            run->setEnabled(true);
        });
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        run->setFocus(Qt::TabFocusReason);

        int closed = 0;
        QTimer enter;
        QObject::connect(&enter, &QTimer::timeout, [&closed] {
            QWidget* box = QApplication::activeModalWidget();
            if (box && box->focusWidget()) {
                QTest::keyClick(box->focusWidget(), Qt::Key_Return);
                ++closed;
            }
        });
        if (qtBox)
            enter.start(20);
        QTest::keyClick(run, Qt::Key_Space);
        enter.stop();
        if (qtBox)
            EXPECT_EQ(closed, 1);
        else
            EXPECT_EQ(answers->count(QStringLiteral("好消息")), 1);
        // The window active again, as the window system makes it once the
        // box has gone (the offscreen platform leaves that to the test).
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::qWait(50);
        const QWidget* now = QApplication::focusWidget();
        EXPECT_EQ(now, run) << (now ? now->objectName().toStdString() : std::string("(nothing)"));
    }
}
