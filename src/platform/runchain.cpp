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

// What a project file held before a run saved over it, to be put back when
// the run is cancelled: its bytes, or that there was none.
struct FormerFile {
    bool existed = false;
    QByteArray bytes;
};

FormerFile formerFile(const QString& path)
{
    FormerFile f;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        f.existed = true;
        f.bytes = file.readAll();
    }
    return f;
}

void putBack(const QString& path, const FormerFile& f)
{
    if (f.existed)
        writeFileAtomically(path, f.bytes, nullptr);
    else
        QFile::remove(path);
}

} // namespace

RunProgress& RunChain::progress()
{
    if (!m_progress)
        m_progress = ui().progress(m_window, m_window ? m_window->windowTitle() : QString());
    return *m_progress;
}

RunChain::RunChain(QWidget* window, QAbstractButton* button, const ProjectBar* bar,
                   ReportView* reportBox, const QString& projectExtension)
    : m_window(window), m_button(button), m_bar(bar), m_box(reportBox), m_extension(projectExtension)
{
}

RunOutcome RunChain::runSteps(const std::function<void(ProjectFileWriter&)>& writeProject,
                              const std::function<void(InputChecker&)>& readInputs,
                              const std::function<void()>& compute,
                              const std::function<CalcReport(const RunContext&)>& writeReport)
{
    m_context = RunContext();
    m_context.started = clockNow();
    ButtonBack back(m_button);
    if (m_grid)
        m_grid->commitEdit();
    try {
        m_outcome = chain(writeProject, readInputs, compute, writeReport);
    } catch (const std::exception& e) {
        // A computation that ran out of memory or met a fault of its own
        // ends the run with a message; the window stays usable.
        showMessage(m_window, kErrorTitle,
                    QStringLiteral("计算未能完成：%1").arg(QString::fromLocal8Bit(e.what())),
                    MsgIcon::Exclamation);
        m_outcome = RunOutcome::Failed;
    }
    m_progress.reset();
    return m_outcome;
}

RunOutcome RunChain::chain(const std::function<void(ProjectFileWriter&)>& writeProject,
                           const std::function<void(InputChecker&)>& readInputs,
                           const std::function<void()>& compute,
                           const std::function<CalcReport(const RunContext&)>& writeReport)
{
    const QString why = m_bar ? m_bar->nameProblem() : QString();
    if (!why.isEmpty()) {
        showMessage(m_window, QStringLiteral("提示"), why, MsgIcon::Exclamation);
        return RunOutcome::Refused;
    }
    m_context.caption = m_window->windowTitle();
    if (m_bar) {
        m_context.projectName = m_bar->name();
        m_context.reportPath = m_bar->reportPath();
    }

    QString err;
    FormerFile former;
    if (writeProject && m_bar) {
        m_context.projectPath = m_bar->projectPath(m_extension);
        ProjectFileWriter project;
        writeProject(project);
        // What the file held is kept for a cancelled run to put back: a
        // project file is small beside the run it describes (the largest,
        // the diversion system's, is bounded at 52.6 MiB).
        former = formerFile(m_context.projectPath);
        if (!project.save(m_context.projectPath, &err)) {
            showMessage(m_window, kErrorTitle, err, MsgIcon::Exclamation);
            return RunOutcome::Failed;
        }
    }

    InputChecker checker;
    if (readInputs)
        readInputs(checker);
    if (!checker.ok()) {
        showMessage(m_window, InputChecker::title(), checker.message(), MsgIcon::Exclamation);
        return RunOutcome::Refused;
    }

    if (compute) {
        // The weather page's browser engine, once loaded, leaves the vector
        // state that slows our arithmetic several times.
        clearUpperVectorState();
        compute();
    }
    m_report = writeReport ? writeReport(m_context) : CalcReport();
    // The progress (its dialog, and no window closing) ends with the report
    // written: the messages that follow are answered as ever.
    m_progress.reset();
    if (m_report.end() == CalcReport::End::Cancelled) {
        if (writeProject && m_bar)
            putBack(m_context.projectPath, former);
        m_context.reportPath.clear();
        return RunOutcome::Cancelled;
    }
    if (m_report.end() == CalcReport::End::NothingToReport) {
        showMessage(m_window, m_report.why().title, m_report.why().text, m_report.why().icon);
        return RunOutcome::Failed;
    }
    if (m_report.isInWindow()) {
        // The results stay in the window's tables: no file, no report box.
        m_context.reportPath.clear();
        if (m_report.end() == CalcReport::End::StoppedPartWay) {
            showMessage(m_window, m_report.why().title, m_report.why().text, m_report.why().icon);
            return RunOutcome::StoppedPartWay;
        }
        if (m_report.announcesCompletion())
            showCompletion(m_window);
        return RunOutcome::Completed;
    }
    if (m_bar) {
        m_context.reportPath = !m_report.fileName().isEmpty() ? m_bar->filePath(m_report.fileName())
                               : m_report.isRich()            ? m_bar->richReportPath()
                                                              : m_bar->reportPath();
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
