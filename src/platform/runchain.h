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
//      (at a step of its progress) ends without a message, the project file as it was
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
// A long computation or report takes the run's progress as one more
// argument and tells it step by step:
//
//     steps.compute = [](const DivRun& run, RunProgress& progress) { ... };
//
// How the last run ended is a value (outcome()) the window and tests read.
#pragma once

#include "platform/calcreport.h"
#include "platform/core/inputcheck.h"
#include "platform/core/projectfile.h"
#include "platform/uiservices.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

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

// A step of the run: a function of the step's own arguments, or of them
// and the run's progress (RunProgress&, last), for a step that runs long.
// The progress is made (ui().progress()) when first told a step and closed
// when the run ends; once it says the user cancelled, the steps stop and
// the report step hands CalcReport::cancelled().
template <class Signature>
class RunStep;

template <class R, class... Args>
class RunStep<R(Args...)> {
public:
    RunStep() = default;
    template <class F, std::enable_if_t<std::is_invocable_r_v<R, F&, Args..., RunProgress&>, int> = 0>
    RunStep(F f) : m_f(std::move(f))
    {
    }
    template <class F, std::enable_if_t<!std::is_invocable_r_v<R, F&, Args..., RunProgress&>
                                            && std::is_invocable_r_v<R, F&, Args...>, int> = 0>
    RunStep(F f) : m_f([g = std::move(f)](Args... a, RunProgress&) mutable { return g(std::forward<Args>(a)...); })
    {
    }
    explicit operator bool() const { return bool(m_f); }
    R operator()(Args... a, RunProgress& progress) const { return m_f(std::forward<Args>(a)..., progress); }

private:
    std::function<R(Args..., RunProgress&)> m_f;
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
    RunStep<Result(const Input&)> compute;
    // The report of the result and how the computation ended.
    RunStep<CalcReport(const RunContext&, const Input&, const Result&)> writeReport;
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
    // and is filled by readInputs; `Result` needs no default. A report step
    // is handed the result of the compute step: steps with a report step
    // and no compute step are refused ("错误", RunOutcome::Failed) before
    // anything is saved.
    template <class Input, class Result>
    RunOutcome run(const CalcSteps<Input, Result>& steps)
    {
        Input in{};
        std::optional<Result> res;
        std::function<void(RunProgress&)> compute;
        if (steps.compute)
            compute = [&](RunProgress& p) { res.emplace(steps.compute(in, p)); };
        std::function<CalcReport(const RunContext&, RunProgress&)> writeReport;
        if (steps.writeReport)
            writeReport = [&](const RunContext& ctx, RunProgress& p) { return steps.writeReport(ctx, in, *res, p); };
        return runSteps(steps.writeProject,
                        [&](InputChecker& c) {
                            if (steps.readInputs)
                                steps.readInputs(c, in);
                        },
                        compute, writeReport);
    }

    // The last run: how it ended, its files and times, its report. A report
    // the box shows is held by the box alone: report() keeps its text only
    // when the box did not show it (a computation that stopped part-way).
    RunOutcome outcome() const { return m_outcome; }
    const RunContext& context() const { return m_context; }
    const CalcReport& report() const { return m_report; }

private:
    // The run's progress as the steps are handed it: the real one is made
    // when first told a step.
    class LazyProgress;

    RunOutcome runSteps(const std::function<void(ProjectFileWriter&)>& writeProject,
                        const std::function<void(InputChecker&)>& readInputs,
                        const std::function<void(RunProgress&)>& compute,
                        const std::function<CalcReport(const RunContext&, RunProgress&)>& writeReport);
    RunOutcome chain(const std::function<void(ProjectFileWriter&)>& writeProject,
                     const std::function<void(InputChecker&)>& readInputs,
                     const std::function<void(RunProgress&)>& compute,
                     const std::function<CalcReport(const RunContext&, RunProgress&)>& writeReport);
    // The parts of the chain, in their order; each shows its own message.
    bool nameAccepted();
    bool saveProject(const std::function<void(ProjectFileWriter&)>& writeProject);
    bool inputsAccepted(const std::function<void(InputChecker&)>& readInputs);
    void runCompute(const std::function<void(RunProgress&)>& compute, RunProgress& progress);
    RunOutcome cancelled();
    RunOutcome keptInWindow();
    RunOutcome saveAndShowReport();

    QWidget* m_window;
    QAbstractButton* m_button;
    const ProjectBar* m_bar;
    ReportView* m_box;
    ParamGrid* m_grid = nullptr;
    QString m_extension;
    RunOutcome m_outcome = RunOutcome::NotRun;
    RunContext m_context;
    CalcReport m_report;
    std::unique_ptr<RunProgress> m_progress;   // made by the LazyProgress
    // The project file before the run saved over it, put back when the run
    // is cancelled: its bytes, or that there was none.
    bool m_projectSaved = false;
    bool m_projectExisted = false;
    QByteArray m_formerProject;
};
