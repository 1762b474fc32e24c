/*
 * Implements the test dialogs: each call records its arguments and answers from the front of its
 * queue, falling back to a cancel or to the caller's folder when the queue is empty. Each run gets
 * a fresh recorder whose step count starts at zero, so cancelAtStep counts within each run.
 */
#include "common/testui.h"

void TestUi::message(QWidget*, const QString& title, const QString& text, MsgIcon icon)
{
    messages.push_back({title, text, icon});
}

bool TestUi::inputBox(QWidget*, const QString& prompt, const QString&, const QString&,
                      QString& answer)
{
    inputPrompts << prompt;
    // A null front answer is consumed and reported as a cancel with an empty answer; an empty
    // queue cancels without popping.
    if (inputAnswers.empty() || inputAnswers.front().isNull()) {
        if (!inputAnswers.empty())
            inputAnswers.pop_front();
        answer.clear();
        return false;
    }
    answer = inputAnswers.front();
    inputAnswers.pop_front();
    return true;
}

QString TestUi::openFile(QWidget*, const QString& title, const QString& initialDir,
                         const QString& filter)
{
    lastOpenTitle = title;
    lastOpenDir = initialDir;
    lastOpenFilter = filter;
    if (openFileAnswers.empty())
        return {};
    QString a = openFileAnswers.front();
    openFileAnswers.pop_front();
    return a;
}

QString TestUi::saveFolder(QWidget*, const QString& callerFolder)
{
    if (saveFolderAnswers.empty())
        return callerFolder;
    QString a = saveFolderAnswers.front();
    saveFolderAnswers.pop_front();
    // A null queued answer is still popped, then stands for a cancel, giving back the caller's
    // folder.
    return a.isNull() ? callerFolder : a;
}

int TestUi::count(const QString& title) const
{
    int n = 0;
    for (const auto& m : messages)
        if (m.title == title)
            ++n;
    return n;
}

namespace {

class RecordedProgress final : public RunProgress {
public:
    explicit RecordedProgress(TestUi& ui) : m_ui(ui) {}
    bool step(const QString& what, qint64 done, qint64 total) override
    {
        m_ui.progressSteps.push_back({what, done, total});
        if (m_ui.onProgressStep)
            m_ui.onProgressStep();
        ++m_steps;
        // With cancelAtStep 2, step one returns true (1 < 2); step two and every later step return
        // false.
        return m_ui.cancelAtStep <= 0 || m_steps < m_ui.cancelAtStep;
    }

private:
    TestUi& m_ui;
    int m_steps = 0;
};

} // namespace

std::unique_ptr<RunProgress> TestUi::progress(QWidget*, const QString&)
{
    return std::make_unique<RecordedProgress>(*this);
}
