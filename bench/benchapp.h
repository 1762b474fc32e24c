// The one application object of the benchmarks that draw or lay out (Qt
// allows one per process): made on first use, offscreen unless a platform
// is set, with the program's accessibility factories installed as its start
// installs them, and never destroyed (destroyed among the other static
// objects at exit it crashed the benchmark program).
#pragma once

#include "platform/core/folders.h"
#include "platform/uiservices.h"
#include "shell/readerinterfaces.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QString>
#include <chrono>

inline QApplication& benchApp()
{
    static int argc = 1;
    static char name[] = "bench_hydro";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = [] {
        auto* made = new QApplication(argc, argv);
        installReaderInterfaces();
        return made;
    }();
    return *app;
}

// Every dialog of a pressed window answered at once: messages dropped (the
// completions counted, the last text kept), the open dialog handing back `file`, the save-folder
// dialog keeping the folder.
class QuietUi : public UiServices {
public:
    QString file;
    int completions = 0;
    QString last;   // the last message's text
    void message(QWidget*, const QString& title, const QString& text, MsgIcon) override
    {
        if (title == QStringLiteral("好消息"))
            ++completions;
        last = text;
    }
    bool inputBox(QWidget*, const QString&, const QString&, const QString&, QString&) override { return false; }
    QString openFile(QWidget*, const QString&, const QString&, const QString&) override { return file; }
    QString saveFolder(QWidget*, const QString& caller) override { return caller; }
};

// A temporary base folder for a pressed window, its dialogs answered by a
// QuietUi whose open dialog hands back `fileName` there, written with
// `text`; all undone when it goes.
struct PressFolder {
    QTemporaryDir base;
    QuietUi quiet;
    bool written = false;
    PressFolder(const QString& fileName, const QString& text)
    {
        setBaseFolderForTests(base.path());
        setUi(&quiet);
        quiet.file = QDir(base.path()).filePath(fileName);
        QFile f(quiet.file);
        written = f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) == text.toUtf8().size();
    }
    ~PressFolder()
    {
        setUi(nullptr);
        setBaseFolderForTests(QString());
    }
    PressFolder(const PressFolder&) = delete;
    PressFolder& operator=(const PressFolder&) = delete;
};

// One press of a window's "开始计算" with the events it posts settled, in ms.
template <class Window>
double timedPress(Window& w)
{
    const auto start = std::chrono::steady_clock::now();
    w.CmdCAL1_Click();
    QApplication::processEvents();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
