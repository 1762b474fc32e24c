// The run chain of "开始计算", the same in every calculator window:
//
//   1. the button is disabled (and enabled again on every way out);
//   2. an open grid edit is written back into its cell;
//   3. the project name is checked (a bad name: "提示", the run ends);
//   4. the project file is saved atomically (a failed write: "错误" naming
//      the path, the run ends);
//   5. the inputs are read and checked from the window's controls (the first
//      bad value named by its label under "提示", the run ends);
//   6. the computation runs, widget-free;
//   7. the report is written: saved atomically (a failed write: "错误"
//      naming the path), shown in the report box;
//   8. "好消息" only after all of that succeeded; a run the user cancelled
//      (progress()) ends without a message, the project file as it was
//      before the run and nothing else written; a computation that
//      stopped part-way or had nothing to report shows its reason instead,
//      and a complete report with a notice shows the notice.
//
// A window supplies four things, in a CalcSteps: its project writer, its
// input reader, its computation and its report writer. The input and the
// result are the window's own types:
//
//     CalcSteps<UniformInput, UniformResult> steps;
//     steps.writeProject = [this](ProjectFileWriter& w) { ... };
//     steps.readInputs = [this](InputChecker& in, UniformInput& u) { ... };
//     steps.compute = [](const UniformInput& u) { return computeUniform(u); };
//     steps.writeReport = [this](const RunContext& run, const UniformInput& u,
//                                const UniformResult& r) { ... return CalcReport::text(rep); };
//     m_run->run(steps);
//
// How the last run ended is a value (outcome()) the window and tests read.
#pragma once

#include "platform/calcreport.h"
#include "platform/core/inputcheck.h"
#include "platform/core/projectfile.h"
#include "platform/uiservices.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class ParamGrid;
class ProjectBar;
class QAbstractButton;
class ReportView;
class QWidget;

enum class RunOutcome {
    NotRun,          // no run yet
    Completed,       // report saved and shown, "好消息" shown (a report kept in
                     // the window's tables: saved and shown nowhere, no message)
    Refused,         // the project name or an input was refused; nothing computed
    Failed,          // a file could not be written, or nothing to report
    StoppedPartWay,  // the computation stopped part-way; its report saved
    CompletedWithNotice,  // report saved and shown, a notice instead of "好消息"
    Cancelled,       // the user cancelled a long run: the window, its report,
                     // the report file and the project file as before, no message
};

// What the chain knows of a run when the report is written.
struct RunContext {
    QString projectName;
    QString projectPath;  // empty when the window keeps no project file
    QString reportPath;   // the text report; after the run, the file the report went to
    QString caption;      // the window's title: the report's type line
    QDateTime started;    // the clock when the button was clicked
};

template <class Input, class Result>
struct CalcSteps {
    // The project file's values in the file's order, from the controls as
    // they stand (saved before the inputs are checked: it keeps what the
    // user typed).
    std::function<void(ProjectFileWriter&)> writeProject;
    // Reads the window's controls into `Input`; every value goes through the
    // checker, and a rule over several values records its failure there.
    std::function<void(InputChecker&, Input&)> readInputs;
    // The computation itself: no widgets, no shared cell another window may
    // have written.
    std::function<Result(const Input&)> compute;
    // The report of the result and how the computation ended.
    std::function<CalcReport(const RunContext&, const Input&, const Result&)> writeReport;
};

class RunChain {
public:
    // `button` is the window's "开始计算"; `reportBox` may be null for a
    // window that shows no report. `projectExtension` with its dot (".mqj").
    // Without a project bar (`bar` null) no name is checked and no file is
    // written; without a project writer no project file is written.
    RunChain(QWidget* window, QAbstractButton* button, const ProjectBar* bar, ReportView* reportBox,
             const QString& projectExtension);

    // The grid whose open edit is written back first (none by default).
    void setGrid(ParamGrid* grid) { m_grid = grid; }
    void setProjectExtension(const QString& extension) { m_extension = extension; }

    // Runs the chain with the window's steps. `Input` starts value-initialised
    // and is filled by readInputs; `Result` needs no default.
    template <class Input, class Result>
    RunOutcome run(const CalcSteps<Input, Result>& steps)
    {
        Input in{};
        std::optional<Result> res;
        return runSteps(steps.writeProject,
                        [&](InputChecker& c) {
                            if (steps.readInputs)
                                steps.readInputs(c, in);
                        },
                        [&] { res.emplace(steps.compute(in)); },
                        [&](const RunContext& ctx) { return steps.writeReport(ctx, in, *res); });
    }

    // The progress of the running computation and of its report, told step
    // by step by the window's compute and report steps (ui().progress(),
    // made when first asked for and closed when the run ends). Once it says
    // the user cancelled, the steps stop and the report step hands
    // CalcReport::cancelled().
    RunProgress& progress();

    // The last run: how it ended, its files and times, its report. A report
    // the box shows is held by the box alone: report() keeps its text only
    // when the box did not show it (a computation that stopped part-way).
    RunOutcome outcome() const { return m_outcome; }
    const RunContext& context() const { return m_context; }
    const CalcReport& report() const { return m_report; }

private:
    RunOutcome runSteps(const std::function<void(ProjectFileWriter&)>& writeProject,
                        const std::function<void(InputChecker&)>& readInputs,
                        const std::function<void()>& compute,
                        const std::function<CalcReport(const RunContext&)>& writeReport);
    RunOutcome chain(const std::function<void(ProjectFileWriter&)>& writeProject,
                     const std::function<void(InputChecker&)>& readInputs,
                     const std::function<void()>& compute,
                     const std::function<CalcReport(const RunContext&)>& writeReport);

    QWidget* m_window;
    QAbstractButton* m_button;
    const ProjectBar* m_bar;
    ReportView* m_box;
    ParamGrid* m_grid = nullptr;
    QString m_extension;
    RunOutcome m_outcome = RunOutcome::NotRun;
    RunContext m_context;
    CalcReport m_report;
    std::unique_ptr<RunProgress> m_progress;
};
