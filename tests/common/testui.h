// A UiServices that tests install: it records every message box and answers
// input boxes, file dialogs and the save-folder dialog from queues; a run's
// progress steps are recorded, and a test may cancel the run at one.
#pragma once

#include "platform/uiservices.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

struct RecordedMessage {
    QString title;
    QString text;
    MsgIcon icon;
};

class TestUi : public UiServices {
public:
    TestUi() { setUi(this); }
    ~TestUi() override { setUi(nullptr); }

    std::vector<RecordedMessage> messages;
    QStringList inputPrompts;

    // Answers, taken front first. An input answer of a null QString means
    // "cancelled"; an empty open-file answer means "cancelled"; a null
    // save-folder answer means "cancelled" (the caller's folder comes back).
    std::deque<QString> inputAnswers;
    std::deque<QString> openFileAnswers;
    std::deque<QString> saveFolderAnswers;

    // Last arguments of the file dialog, for tests of its set-up.
    QString lastOpenTitle, lastOpenDir, lastOpenFilter;

    void message(QWidget*, const QString& title, const QString& text, MsgIcon icon) override;
    bool inputBox(QWidget*, const QString& prompt, const QString& title,
                  const QString& defaultText, QString& answer) override;
    QString openFile(QWidget*, const QString& title, const QString& initialDir,
                     const QString& filter) override;
    QString saveFolder(QWidget*, const QString& callerFolder) override;

    // Runs' progress: every step is recorded; with `cancelAtStep` k > 0 the
    // k-th step of a run answers as a cancel would (and every later one).
    struct ProgressStep {
        QString what;
        qint64 done;
        qint64 total;
    };
    std::vector<ProgressStep> progressSteps;
    int cancelAtStep = 0;
    // Called at each step as it is recorded (what a test looks at there).
    std::function<void()> onProgressStep;
    std::unique_ptr<RunProgress> progress(QWidget*, const QString&) override;

    int count(const QString& title) const;
    void clear() { messages.clear(); }
};
