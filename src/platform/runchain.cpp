#include "platform/runchain.h"
#include "platform/reportview.h"

#include "platform/core/clock.h"
#include "platform/core/vectorstate.h"
#include "platform/paramgrid.h"
#include "platform/projectbar.h"
#include "platform/reportpage.h"
#include "platform/uiservices.h"

#include "platform/core/atomicfile.h"

#include <QAbstractButton>
#include <QFile>
#include <exception>

namespace {

const QString kErrorTitle = QStringLiteral("错误");

// Enables the button again on every way out of a run.
class ButtonBack {
public:
    explicit ButtonBack(QAbstractButton* b) : m_button(b)
    {
        if (m_button)
            m_button->setEnabled(false);
    }
    ~ButtonBack()
    {
        if (m_button)
            m_button->setEnabled(true);
    }
    ButtonBack(const ButtonBack&) = delete;
    ButtonBack& operator=(const ButtonBack&) = delete;

private:
    QAbstractButton* m_button;
};

} // namespace

// The progress the steps are handed: the real one (its dialog, and no
// window closing) is made at the first step told, so a run that tells none
// has none.
class RunChain::LazyProgress final : public RunProgress {
public:
    explicit LazyProgress(RunChain& chain) : m_chain(chain) {}
    bool step(const QString& what, qint64 done, qint64 total) override
    {
        if (!m_chain.m_progress)
            m_chain.m_progress =
                ui().progress(m_chain.m_window, m_chain.m_window ? m_chain.m_window->windowTitle() : QString());
        return m_chain.m_progress->step(what, done, total);
    }

private:
    RunChain& m_chain;
};

RunChain::RunChain(QWidget* window, QAbstractButton* button, const ProjectBar* bar,
                   ReportView* reportBox, const QString& projectExtension)
    : m_window(window), m_button(button), m_bar(bar), m_box(reportBox), m_extension(projectExtension)
{
}

RunOutcome RunChain::runSteps(const std::function<void(ProjectFileWriter&)>& writeProject,
                              const std::function<void(InputChecker&)>& readInputs,
                              const std::function<void(RunProgress&)>& compute,
                              const std::function<CalcReport(const RunContext&, RunProgress&)>& writeReport)
{
    m_context = RunContext();
    m_context.started = clockNow();
    m_projectSaved = false;
    m_formerProject.clear();
    if (writeReport && !compute) {
        // A report is written from a computation's result: a window with a
        // report step and no compute step has none to give it. The run is
        // refused before anything is saved, and the window stays usable.
        showMessage(m_window, kErrorTitle, QStringLiteral("计算未能完成：没有计算步骤，无从写计算说明书。"),
                    MsgIcon::Exclamation);
        m_outcome = RunOutcome::Failed;
        return m_outcome;
    }
    ButtonBack back(m_button);
    if (m_grid)
        m_grid->commitEdit();
    try {
        m_outcome = chain(writeProject, readInputs, compute, writeReport);
    } catch (const std::exception& e) {
        // A computation that ran out of memory or met a fault of its own
        // ends the run with a message; the window stays usable.
        m_progress.reset();
        showMessage(m_window, kErrorTitle,
                    QStringLiteral("计算未能完成：%1").arg(QString::fromLocal8Bit(e.what())),
                    MsgIcon::Exclamation);
        m_outcome = RunOutcome::Failed;
    }
    m_progress.reset();
    m_formerProject.clear();
    return m_outcome;
}

RunOutcome RunChain::chain(const std::function<void(ProjectFileWriter&)>& writeProject,
                           const std::function<void(InputChecker&)>& readInputs,
                           const std::function<void(RunProgress&)>& compute,
                           const std::function<CalcReport(const RunContext&, RunProgress&)>& writeReport)
{
    if (!nameAccepted())
        return RunOutcome::Refused;
    if (!saveProject(writeProject))
        return RunOutcome::Failed;
    if (!inputsAccepted(readInputs))
        return RunOutcome::Refused;
    LazyProgress progress(*this);
    if (compute)
        runCompute(compute, progress);
    m_report = writeReport ? writeReport(m_context, progress) : CalcReport();
    // The progress (its dialog, and no window closing) ends with the report
    // written: the messages that follow are answered as ever.
    m_progress.reset();
    switch (m_report.end()) {
    case CalcReport::End::Cancelled:
        return cancelled();
    case CalcReport::End::NothingToReport:
        showMessage(m_window, m_report.why().title, m_report.why().text, m_report.why().icon);
        return RunOutcome::Failed;
    default:
        return m_report.isInWindow() ? keptInWindow() : saveAndShowReport();
    }
}

bool RunChain::nameAccepted()
{
    const QString why = m_bar ? m_bar->nameProblem() : QString();
    if (!why.isEmpty()) {
        showMessage(m_window, QStringLiteral("提示"), why, MsgIcon::Exclamation);
        return false;
    }
    m_context.caption = m_window->windowTitle();
    if (m_bar) {
        m_context.projectName = m_bar->name();
        m_context.reportPath = m_bar->reportPath();
    }
    return true;
}

bool RunChain::saveProject(const std::function<void(ProjectFileWriter&)>& writeProject)
{
    if (!writeProject || !m_bar)
        return true;
    m_context.projectPath = m_bar->projectPath(m_extension);
    ProjectFileWriter project;
    writeProject(project);
    // What the file held is kept for a cancelled run to put back: a
    // project file is small beside the run it describes (the largest,
    // the diversion system's, is bounded at 52.6 MiB).
    QFile file(m_context.projectPath);
    m_projectExisted = file.open(QIODevice::ReadOnly);
    m_formerProject = m_projectExisted ? file.readAll() : QByteArray();
    file.close();
    QString err;
    if (!project.save(m_context.projectPath, &err)) {
        showMessage(m_window, kErrorTitle, err, MsgIcon::Exclamation);
        return false;
    }
    m_projectSaved = true;
    return true;
}

bool RunChain::inputsAccepted(const std::function<void(InputChecker&)>& readInputs)
{
    InputChecker checker;
    if (readInputs)
        readInputs(checker);
    if (!checker.ok()) {
        showMessage(m_window, InputChecker::title(), checker.message(), MsgIcon::Exclamation);
        return false;
    }
    return true;
}

void RunChain::runCompute(const std::function<void(RunProgress&)>& compute, RunProgress& progress)
{
    // The weather page's browser engine, once loaded, leaves the vector
    // state that slows our arithmetic several times.
    clearUpperVectorState();
    compute(progress);
}

// A run the user cancelled: the project file as it was, no report.
RunOutcome RunChain::cancelled()
{
    if (m_projectSaved) {
        if (m_projectExisted)
            writeFileAtomically(m_context.projectPath, m_formerProject, nullptr);
        else
            QFile::remove(m_context.projectPath);
    }
    m_context.reportPath.clear();
    return RunOutcome::Cancelled;
}

// The results stay in the window's tables: no file, no report box.
RunOutcome RunChain::keptInWindow()
{
    m_context.reportPath.clear();
    if (m_report.end() == CalcReport::End::StoppedPartWay) {
        showMessage(m_window, m_report.why().title, m_report.why().text, m_report.why().icon);
        return RunOutcome::StoppedPartWay;
    }
    if (m_report.announcesCompletion())
        showCompletion(m_window);
    return RunOutcome::Completed;
}

RunOutcome RunChain::saveAndShowReport()
{
    if (m_bar) {
        m_context.reportPath = !m_report.fileName().isEmpty() ? m_bar->filePath(m_report.fileName())
                               : m_report.isRich()            ? m_bar->richReportPath()
                                                              : m_bar->reportPath();
        QString err;
        if (!m_report.save(m_context.reportPath, &err)) {
            showMessage(m_window, kErrorTitle, err, MsgIcon::Exclamation);
            return RunOutcome::Failed;
        }
    }
    if (m_report.end() == CalcReport::End::StoppedPartWay) {
        // The report says where the computation stopped; the window keeps
        // the report of the last computation that succeeded.
        showMessage(m_window, m_report.why().title, m_report.why().text, m_report.why().icon);
        return RunOutcome::StoppedPartWay;
    }
    if (m_box) {
        // A text report's lines go to the box as they are, shared, not
        // copied into one text: a long report is held once.
        if (m_report.isRich())
            showReport(m_box, m_report.shownText(), m_report.picture());
        else
            showReportLines(m_box, m_report.textLines(), m_report.picture());
        m_report.releaseText();
    }
    if (m_report.end() == CalcReport::End::CompleteWithNotice) {
        showMessage(m_window, m_report.why().title, m_report.why().text, m_report.why().icon);
        return RunOutcome::CompletedWithNotice;
    }
    if (m_report.announcesCompletion())
        showCompletion(m_window);
    return RunOutcome::Completed;
}
