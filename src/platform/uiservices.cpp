/*
 * The Qt side of the box-and-dialog interface: QtUi shows the message box, input box, file-open
 * and save-folder dialogs, and QtProgress reports a long run by the clock and, after a while, in a
 * cancellable modal dialog. ui() always hands out the FocusKeepingUi wrapper, which forwards each
 * call to the implementation set by setUi(), or to QtUi when none is set, and for every call
 * except progress() holds a FocusComesBack while the box is open. The global g_ui is the only
 * state the wrapper reads, so a test can swap implementations at any time without callers keeping
 * a stale reference.
 */
#include "platform/uiservices.h"

#include "platform/windowkeeper.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QInputDialog>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QMessageBox>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Declared ahead so that QtUi can call it; it only forwards to runSaveFolderDialog, which is
// declared further down.
QString saveFolderWithDialog(QWidget* parent, const QString& callerFolder);

class QtUi final : public UiServices {
public:
    void message(QWidget* parent, const QString& title, const QString& text,
                 MsgIcon icon) override
    {
        // The box lives on the stack and exec() runs it modally, so it is gone once message()
        // returns; keepWindow lets the keeper fit it to the screen and place its focus when it
        // shows.
        QMessageBox box(parent);
        keepWindow(&box);
        box.setWindowTitle(title.isEmpty() ? appTitle() : title);
        box.setText(text);
        switch (icon) {
        case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
        case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
        case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
        case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
        }
        box.setStandardButtons(QMessageBox::Ok);
        box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
        box.exec();
    }

    bool inputBox(QWidget* parent, const QString& prompt, const QString& title,
                  const QString& defaultText, QString& answer) override
    {
        // The unique_ptr deletes the dialog on return, whichever way it closed; on cancel `answer`
        // is cleared rather than left as it was.
        const std::unique_ptr<QInputDialog> box = makeInputBox(parent, prompt, title, defaultText);
        const bool ok = box->exec() == QDialog::Accepted;
        answer = ok ? box->textValue() : QString();
        return ok;
    }

    QString openFile(QWidget* parent, const QString& title, const QString& initialDir,
                     const QString& filter) override
    {
        return QFileDialog::getOpenFileName(parent, title, initialDir, filter);
    }

    QString saveFolder(QWidget* parent, const QString& callerFolder) override
    {
        return saveFolderWithDialog(parent, callerFolder);
    }
};

// The dialog comes after a second; until then, and between its updates, the
// computation runs on with only a look at the clock.
// While a run lasts no window closes but its progress dialog (which
// cancels): a window closed under its run, by the window manager before the
// dialog shows or by the main window closing them all, would be deleted
// while the run still reads it.
class QtProgress final : public QObject, public RunProgress {
public:
    // The filter is installed on the whole application as the run starts, so Close events are held
    // from the first step on, long before any dialog exists.
    QtProgress(QWidget* parent, const QString& title) : m_parent(parent), m_title(title)
    {
        m_clock.start();
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~QtProgress() override
    {
        QCoreApplication::instance()->removeEventFilter(this);
        // The dialog is parented to m_parent, which may outlive the run, so it is deleted here;
        // the QPointer is null if something deleted it first.
        if (m_dialog) {
            m_dialog->hide();
            delete m_dialog.data();
        }
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // Only Close events are taken: those sent to the progress dialog or to its native window
        // pass, and every other one is ignored and swallowed.
        if (e->type() != QEvent::Close || (m_dialog && (watched == m_dialog || watched == static_cast<QObject*>(m_dialog->windowHandle()))))
            return false;
        e->ignore();
        return true;
    }

    bool step(const QString& what, qint64 done, qint64 total) override
    {
        // After a cancel, every later call answers false at once, without reading the clock or
        // processing events.
        if (m_cancelled)
            return false;
        const qint64 now = m_clock.elapsed();
        // Throttle: a call within 50 ms of the last counted one does nothing. m_last starts at 0,
        // so calls in the first 50 ms also return at once.
        if (now - m_last < kUpdateMs)
            return true;
        m_last = now;
        if (!m_dialog && now >= kShowAfterMs)
            showDialog();
        if (!m_dialog) {
            // The windows repaint; what the user does waits for the run.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            return true;
        }
        m_dialog->setLabelText(QStringLiteral("%1：%2 / %3").arg(what).arg(done).arg(total));
        // The bar runs 0 to 1000 whatever the total: done 3 of 8 gives 3*1000/8 = 375. done is
        // clamped to total, and a total of 0 or less shows 0.
        m_dialog->setValue(total > 0 ? int(std::min<qint64>(done, total) * kScale / total) : 0);
        // Unlike the dialog-less branch, user input is processed here so that a click on 取消 can
        // arrive; if the dialog was deleted during processing, that also counts as a cancel.
        QCoreApplication::processEvents();
        if (!m_dialog || m_dialog->wasCanceled())
            m_cancelled = true;
        return !m_cancelled;
    }

private:
    static constexpr qint64 kUpdateMs = 50;
    static constexpr qint64 kShowAfterMs = 1000;
    static constexpr int kScale = 1000;

    void showDialog()
    {
        m_dialog = new QProgressDialog(m_parent);
        keepWindow(m_dialog);
        m_dialog->setWindowTitle(m_title.isEmpty() ? appTitle() : m_title);
        m_dialog->setCancelButtonText(QStringLiteral("取消"));
        m_dialog->setRange(0, kScale);
        // With these off, reaching the maximum neither hides nor resets the dialog; it stays until
        // the destructor removes it.
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        // The one-second delay is already counted by step(), so the dialog must not add a wait of
        // its own.
        m_dialog->setMinimumDuration(0);
        // Nothing else takes input while the run lasts: no window it reads
        // can change or close under it.
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->show();
    }

    QPointer<QWidget> m_parent;
    QString m_title;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    QPointer<QProgressDialog> m_dialog;
    bool m_cancelled = false;
};

QtUi& qtUi()
{
    static QtUi u;
    return u;
}

UiServices* g_ui = nullptr;

// With no implementation set, this falls back to the Qt one.
UiServices& installed() { return g_ui ? *g_ui : static_cast<UiServices&>(qtUi()); }

// Every box and dialog goes to the installed implementation; once it is
// closed the focus comes back to the control that started the action, in
// every window alike, whichever implementation answered.
class FocusKeepingUi final : public UiServices {
public:
    void message(QWidget* parent, const QString& title, const QString& text, MsgIcon icon) override
    {
        // Built before the box opens, so it records the control that started the action and the
        // current focus; its destructor runs after the box has closed.
        const FocusComesBack back(parent);
        installed().message(parent, title, text, icon);
    }
    bool inputBox(QWidget* parent, const QString& prompt, const QString& title, const QString& defaultText,
                  QString& answer) override
    {
        const FocusComesBack back(parent);
        return installed().inputBox(parent, prompt, title, defaultText, answer);
    }
    QString openFile(QWidget* parent, const QString& title, const QString& initialDir,
                     const QString& filter) override
    {
        const FocusComesBack back(parent);
        return installed().openFile(parent, title, initialDir, filter);
    }
    QString saveFolder(QWidget* parent, const QString& callerFolder) override
    {
        const FocusComesBack back(parent);
        return installed().saveFolder(parent, callerFolder);
    }
    std::unique_ptr<RunProgress> progress(QWidget* parent, const QString& title) override
    {
        // No focus guard here: the progress object outlives this call, so it cannot be scoped to
        // it.
        return installed().progress(parent, title);
    }
};

} // namespace

// Defined with the save-folder dialog.
QString runSaveFolderDialog(QWidget* parent, const QString& callerFolder);

namespace {
QString saveFolderWithDialog(QWidget* parent, const QString& callerFolder)
{
    return runSaveFolderDialog(parent, callerFolder);
}
} // namespace

std::unique_ptr<RunProgress> UiServices::progress(QWidget* parent, const QString& title)
{
    return std::make_unique<QtProgress>(parent, title);
}

UiServices& ui()
{
    // Callers always get this wrapper, never g_ui itself, so a later setUi() takes effect for
    // references they already hold.
    static FocusKeepingUi keeping;
    return keeping;
}

// The pointer is not owned: it must outlive its use, or be reset with nullptr first.
void setUi(UiServices* services) { g_ui = services; }

std::unique_ptr<QInputDialog> makeInputBox(QWidget* parent, const QString& prompt,
                                           const QString& title, const QString& defaultText)
{
    auto box = std::make_unique<QInputDialog>(parent);
    keepWindow(box.get());
    box->setInputMode(QInputDialog::TextInput);
    box->setWindowTitle(title.isEmpty() ? appTitle() : title);
    box->setLabelText(prompt);
    box->setTextValue(defaultText);
    // Qt's own captions are English unless a translation is installed; the
    // program speaks Chinese in every box.
    box->setOkButtonText(QStringLiteral("确定"));
    box->setCancelButtonText(QStringLiteral("取消"));
    return box;
}

bool installQtChineseTexts(QCoreApplication& app)
{
    // Parented to the application, which owns it after release(); if loading fails, the unique_ptr
    // deletes it.
    auto translator = std::make_unique<QTranslator>(&app);
    // Loads the qtbase translation file for the Chinese (China) locale from Qt's own translations
    // directory.
    if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    app.installTranslator(translator.release());
    return true;
}

QString appTitle() { return QStringLiteral("Quorbel"); }

void showMessage(QWidget* parent, const QString& title, const QString& text, MsgIcon icon)
{
    ui().message(parent, title, text, icon);
}

void showCompletion(QWidget* parent)
{
    ui().message(parent, QStringLiteral("好消息"),
                 QStringLiteral("计算完毕！\n谢谢使用！"), MsgIcon::Information);
}

void showNotAvailable(QWidget* parent)
{
    ui().message(parent, QStringLiteral("提示"), QStringLiteral("该功能尚未提供，敬请期待！"),
                 MsgIcon::Information);
}
