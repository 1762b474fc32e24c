// What a walk through every registered window stands on: a base folder of
// its own, input boxes answered with their defaults, every window
// registered and a reader listening; and the windows that open in one of
// several modes, so that a walk visits each mode.
#pragma once

#include "common/accessibilityon.h"
#include "common/testui.h"
#include "platform/core/folders.h"
#include "platform/windowregistry.h"

#include <QInputDialog>
#include <QString>
#include <QTemporaryDir>
#include <utility>
#include <vector>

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

struct EveryWindow {
    QTemporaryDir base;
    DefaultAnswers ui;
    AccessibilityOn reader;
    EveryWindow()
    {
        setBaseFolderForTests(base.path());
        registerAllWindows();
    }
    ~EveryWindow() { setBaseFolderForTests(QString()); }
    EveryWindow(const EveryWindow&) = delete;
    EveryWindow& operator=(const EveryWindow&) = delete;
};

// The windows that open in one of several modes and the modes they take;
// each is walked in every mode besides the one it opens in.
inline const std::pair<const char*, std::vector<int>> kModeWindows[] = {
    {"FrmMQF", {0, 1}},                  // uniform flow, profile
    {"FrmYL", {0, 1}},                   // the weir-flow window's two load variants
    {"Frmm", {0, 1, 2, 3, 4, 5}},        // the weir types
    {"frmTYJ", {1, 2, 3, 4}},            // the surge-chamber types
};

// Every registered window as it opens (mode -1), then each mode window in
// each of its modes.
inline std::vector<std::pair<QString, int>> everyWindowAndMode()
{
    std::vector<std::pair<QString, int>> visits;
    for (const QString& name : registeredWindowNames())
        visits.emplace_back(name, -1);
    for (const auto& [name, modes] : kModeWindows)
        for (int mode : modes)
            visits.emplace_back(QString::fromLatin1(name), mode);
    return visits;
}
