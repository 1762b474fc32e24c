// Every message box, input box, file dialog and the save-folder dialog goes
// through this interface, so that tests can answer and record them. The
// program installs the real implementation (Qt dialogs); a test installs its
// own with setUi(). Computation code never includes this header.
// Whichever implementation answers, once a box or dialog is closed the
// focus comes back to the control that started the action ("开始计算"
// after "好消息", a button after its dialog; windowkeeper.h), and the boxes
// and dialogs the Qt implementation shows are kept by the window keeper.
#pragma once

#include <QString>

#include <memory>

class QCoreApplication;
class QInputDialog;
class QWidget;

enum class MsgIcon { None, Information, Exclamation, Critical, Question };

// The progress of a long run, told step by step by the computation. The Qt
// implementation lets the windows repaint as it goes and, once the run has
// lasted about a second, shows a dialog with the stage reached and "取消"
// that holds every other input until the run ends.
class RunProgress {
public:
    virtual ~RunProgress() = default;
    // `done` of `total` steps of the stage `what` ("正在计算"); false once
    // the user has cancelled (and from then on).
    virtual bool step(const QString& what, qint64 done, qint64 total) = 0;
};

class UiServices {
public:
    virtual ~UiServices() = default;

    // A message box with an OK button alone. An empty title means the
    // application's title.
    virtual void message(QWidget* parent, const QString& title, const QString& text,
                         MsgIcon icon) = 0;

    // An input box. Returns false when the user cancelled; `answer` then
    // stays empty.
    virtual bool inputBox(QWidget* parent, const QString& prompt, const QString& title,
                          const QString& defaultText, QString& answer) = 0;

    // A file-open dialog. Returns the chosen path, or an empty text when the
    // user cancelled. `filter` is in Qt's form, e.g. "*.mqj (*.mqj)".
    virtual QString openFile(QWidget* parent, const QString& title, const QString& initialDir,
                             const QString& filter) = 0;

    // The save-folder dialog: returns the folder it hands back (the caller's
    // own folder when the user cancelled).
    virtual QString saveFolder(QWidget* parent, const QString& callerFolder) = 0;

    // The progress of a run of `parent`, its dialog titled `title`; it
    // closes when the object goes. By default the Qt implementation's.
    virtual std::unique_ptr<RunProgress> progress(QWidget* parent, const QString& title);
};

// The interface every box and dialog goes through: to the installed
// implementation (the Qt one unless a test installed another), the focus
// given back as it closes.
UiServices& ui();
// Installs `services` (not owned); nullptr restores the Qt implementation.
void setUi(UiServices* services);

// The input box that the Qt implementation shows (not yet shown): the
// prompt, the title (the application's when empty), the default text and the
// buttons "确定" and "取消".
std::unique_ptr<QInputDialog> makeInputBox(QWidget* parent, const QString& prompt,
                                           const QString& title, const QString& defaultText);

// Installs Qt's own Chinese texts (standard buttons, file dialogs, the
// context menus of text boxes) into `app` when they are installed on the
// machine. Returns false, changing nothing, when they are not.
bool installQtChineseTexts(QCoreApplication& app);

// The application's title, used where a message box gives none.
QString appTitle();

// Shorthands for the messages every calculator shows.
void showMessage(QWidget* parent, const QString& title, const QString& text,
                 MsgIcon icon = MsgIcon::Information);
// "好消息": "计算完毕！" and "谢谢使用！" on a second line.
void showCompletion(QWidget* parent);
// "提示": the notice of a feature that is not there yet.
void showNotAvailable(QWidget* parent);
