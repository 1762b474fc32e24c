// A calculator made only of kit pieces: its parameters declared once in a
// table, the window on the calculator frame, their product as the
// computation, its own project extension. Driven offscreen like a user, it
// shows that a window built on the kit computes, refuses, saves and reopens
// as every calculator must.
#include "common/windowfixture.h"

#include "platform/calcframe.h"
#include "platform/calcreport.h"
#include "platform/core/clock.h"
#include "platform/core/paramtable.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"
#include "platform/paramgrid.h"
#include "platform/projectbar.h"
#include "platform/reportview.h"
#include "platform/rtfwriter.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QPushButton>
#include <QTabWidget>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

struct ProductInput {
    float a = 0, b = 0;
};
struct ProductResult {
    float product = 0;
    bool cancelled = false;
};

// The computation, a function of its inputs.
ProductResult product(const ProductInput& p) { return {p.a * p.b}; }

const ParamTable& productParams()
{
    static const ParamTable t = [] {
        ParamTable t;
        t.number("a", QStringLiteral("长度a(m)"), QStringLiteral("3"), ParamRange::positive(1e4))
            .line(QStringLiteral("长度a=%1(m)"), 2);
        t.number("b", QStringLiteral("宽度b(m)"), QStringLiteral("4"), ParamRange::positive(1e4))
            .line(QStringLiteral("宽度b=%1(m)"), 2);
        return t;
    }();
    return t;
}
const QStringList kRows{"a", "b"};

class FrmProduct : public QWidget {
public:
    explicit FrmProduct(FrameLayout layout = FrameLayout::Tabs)
        : m_frame(this, QStringLiteral("乘积计算"), QStringLiteral(".kpd"), layout)
    {
        setObjectName(QStringLiteral("FrmProduct"));
        MSFlexGrid1 = m_frame.addGrid(m_frame.inputPage(), "MSFlexGrid1");
        auto* page = new QVBoxLayout(m_frame.inputPage());
        page->addWidget(MSFlexGrid1);
        // Panels and Single lay the buttons in their foot row themselves.
        if (layout == FrameLayout::Tabs || layout == FrameLayout::Results)
            page->addWidget(m_frame.buttons());
        m_frame.onCompute([this] { CmdCAL1_Click(); });
        m_frame.onOpen([this] { CmdOpen_Click(); });

        // Form_Load
        MSFlexGrid1->setupLabelValue(1640, 1500, 308);
        showParams(MSFlexGrid1, productParams(), kRows);
        m_frame.load(QStringLiteral("乘积计算"));
    }

    void CmdCAL1_Click()
    {
        const ParamTable& t = productParams();
        ParamValues values;
        CalcSteps<ProductInput, ProductResult> steps;
        if (keepsProject)
            steps.writeProject = [&](ProjectFileWriter& w) {
                writeParams(w, t, paramValues(MSFlexGrid1, kRows));
            };
        steps.readInputs = [&](InputChecker& in, ProductInput& p) {
            values = paramValues(MSFlexGrid1, kRows);
            ParamReader r(t, values, in);
            p.a = r.number("a");
            p.b = r.number("b");
        };
        if (longSteps > 0) {
            // A long computation: it tells the run's progress it is handed.
            steps.compute = [this](const ProductInput& p, RunProgress& progress) {
                for (int k = 1; k <= longSteps; ++k)
                    if (!progress.step(QStringLiteral("正在计算"), k, longSteps))
                        return ProductResult{0, true};
                return product(p);
            };
        } else if (computes) {
            steps.compute = product;
        }
        steps.writeReport = [&](const RunContext& run, const ProductInput&, const ProductResult& r,
                                RunProgress& progress) {
            if (r.cancelled || (longSteps > 0 && !progress.step(QStringLiteral("正在写计算说明书"), 1, 1)))
                return CalcReport::cancelled();
            ReportWriter rep;
            rep.header(run.projectName, run.caption, run.started);
            for (const QString& line : knownDataLines(t, values, kRows))
                rep.line(line);
            rep.line(QStringLiteral("面积A=") + numfmt::f3(r.product) + QStringLiteral("(m2)"));
            if (end == CalcReport::End::NothingToReport)
                return CalcReport::nothing({QStringLiteral("错误"), QStringLiteral("无可报告"), MsgIcon::Exclamation});
            CalcReport report = inWindow ? CalcReport::inWindow(CalcReport::Completion::Silent)
                                : rich   ? CalcReport::rich(rep.windowText(), picture)
                                         : CalcReport::text(rep);
            if (!reportFile.isEmpty())
                report.saveAs(reportFile);
            if (end == CalcReport::End::StoppedPartWay)
                report.stoppedPartWay({QStringLiteral("提示"), QStringLiteral("中途停止"), MsgIcon::Information});
            if (end == CalcReport::End::CompleteWithNotice)
                report.withNotice({QStringLiteral("提示"), QStringLiteral("部分结果缺失"), MsgIcon::Information});
            return report;
        };
        m_frame.run(steps);
    }

    void CmdOpen_Click()
    {
        ParamValues v;
        const QString path = m_frame.open([&](ProjectFileReader& r, QString* err) {
            return readParams(r, productParams(), v, err);
        });
        if (path.isEmpty())
            return;
        setParamValues(MSFlexGrid1, v, kRows);
    }

    RunOutcome outcome() const { return m_frame.outcome(); }
    const CalcFrame& frame() const { return m_frame; }

    // How the test makes the computation end, and whether it reports in
    // rich text with a picture.
    CalcReport::End end = CalcReport::End::Complete;
    bool rich = false;
    QImage picture;
    // Results kept in the window's tables: no report at all.
    bool inWindow = false;
    // Without a project writer; a report file of its own name.
    bool keepsProject = true;
    QString reportFile;
    // The steps of a long computation's progress (0: none told).
    int longSteps = 0;
    // Without a compute step (a window's fault: its report has no result).
    bool computes = true;

private:
    CalcFrame m_frame;
    ParamGrid* MSFlexGrid1 = nullptr;
};

class KitCalculator : public WindowTest<FrmProduct> {
protected:
    void SetUp() override { setClockForTests(QDateTime(QDate(2026, 5, 4), QTime(13, 2, 1))); }
    void TearDown() override
    {
        WindowTest<FrmProduct>::TearDown();
        setClockForTests(QDateTime());
    }
};

TEST_F(KitCalculator, ComputeWritesProjectAndReportAndSaysSoOnce)
{
    openWindow();
    EXPECT_EQ(folder(), QDir(base.path()).filePath(QStringLiteral("乘积计算")));
    setCell(1, QStringLiteral("2.5"));
    compute();

    EXPECT_EQ(w->outcome(), RunOutcome::Completed);
    EXPECT_EQ(files(), QStringList({QStringLiteral("工程1.kpd"), QStringLiteral("工程1.txt")}));
    EXPECT_EQ(fileBytes(QStringLiteral("工程1.kpd")), QByteArray("\"3\"\r\n\"2.5\"\r\n"));
    const QString report = QStringLiteral(
        "本工程采用《TarnwickQuorbel 2010》进行计算\r\n计算日期：2026/5/4  13:02:01\r\n"
        "工程名称：工程1\r\n计算类型：乘积计算\r\n长度a=3.00(m)\r\n宽度b=2.50(m)\r\n面积A=7.500(m2)\r\n");
    EXPECT_EQ(QString::fromUtf8(fileBytes(QStringLiteral("工程1.txt"))), report);
    EXPECT_EQ(shownReport(), QStringLiteral("【计算说明书】\n") + QString(report).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).chopped(1));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("好消息"));
    EXPECT_TRUE(computeEnabled());
}

TEST_F(KitCalculator, BadRowIsNamedAndNothingIsReported)
{
    struct Case {
        int row;
        const char* text;
        const char* label;
    };
    const Case cases[] = {
        {0, "", "长度a(m)"},
        {1, "", "宽度b(m)"},
        {1, "abc", "宽度b(m)"},
        {0, "-2", "长度a(m)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        openWindow();
        setCell(c.row, QString::fromUtf8(c.text));
        compute();
        EXPECT_EQ(w->outcome(), RunOutcome::Refused);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].title, QStringLiteral("提示"));
        EXPECT_TRUE(ui.messages[0].text.contains(QString::fromUtf8(c.label))) << ui.messages[0].text.toStdString();
        // The project keeps what was typed; no report, nothing shown.
        EXPECT_EQ(files(), QStringList({QStringLiteral("工程1.kpd")}));
        EXPECT_TRUE(shownReport().isEmpty());
        EXPECT_TRUE(computeEnabled());
        QFile::remove(filePath(QStringLiteral("工程1.kpd")));
        ui.clear();
    }
}

// Every other way out of the run: a refused project name, a file that
// cannot be written, a computation that stopped part-way or had nothing to
// report. Only a complete run says "好消息" and shows its report.
TEST_F(KitCalculator, OtherWaysOutOfTheRun)
{
    struct Case {
        const char* what;
        const char* name;
        const char* inTheWay;  // a folder in the way of this file
        CalcReport::End end;
        RunOutcome outcome;
        const char* title;
        const char* messageHas;
        bool reportWritten;
    };
    const Case cases[] = {
        {"empty name", "", nullptr, CalcReport::End::Complete, RunOutcome::Refused, "提示", "", false},
        {"project unwritable", "工程1", "工程1.kpd", CalcReport::End::Complete, RunOutcome::Failed, "错误",
         "工程1.kpd", false},
        {"report unwritable", "工程1", "工程1.txt", CalcReport::End::Complete, RunOutcome::Failed, "错误",
         "工程1.txt", false},
        {"stopped part-way", "工程1", nullptr, CalcReport::End::StoppedPartWay, RunOutcome::StoppedPartWay,
         "提示", "中途停止", true},
        {"nothing to report", "工程1", nullptr, CalcReport::End::NothingToReport, RunOutcome::Failed, "错误",
         "无可报告", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openWindow();
        for (const QString& f : files())
            QFile::remove(filePath(f));
        if (c.inTheWay) {
            ASSERT_TRUE(QDir(folder()).mkpath(QString::fromUtf8(c.inTheWay)));
        }
        child<QLineEdit>(QStringLiteral("TxtName"))->setText(QString::fromUtf8(c.name));
        w->end = c.end;
        compute();
        EXPECT_EQ(w->outcome(), c.outcome);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].title, QString::fromUtf8(c.title));
        EXPECT_TRUE(ui.messages[0].text.contains(QString::fromUtf8(c.messageHas))) << ui.messages[0].text.toStdString();
        EXPECT_FALSE(ui.messages[0].text.isEmpty());
        EXPECT_EQ(QFileInfo(filePath(QStringLiteral("工程1.txt"))).isFile(), c.reportWritten);
        EXPECT_TRUE(shownReport().isEmpty());
        EXPECT_TRUE(computeEnabled());
        if (c.inTheWay)
            QDir(filePath(QString::fromUtf8(c.inTheWay))).removeRecursively();
        ui.clear();
    }
}

// A report step is handed the compute step's result: steps without a
// compute step are refused before anything is saved, nothing reported.
TEST_F(KitCalculator, AReportStepWithoutAComputeStepIsRefused)
{
    openWindow();
    for (const QString& f : files())
        QFile::remove(filePath(f));
    w->computes = false;
    compute();
    EXPECT_EQ(w->outcome(), RunOutcome::Failed);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("错误"));
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("没有计算步骤"))) << ui.messages[0].text.toStdString();
    EXPECT_TRUE(files().isEmpty()) << files().join(' ').toStdString();
    EXPECT_TRUE(shownReport().isEmpty());
    EXPECT_TRUE(computeEnabled());
}

// The computation and the report are handed the run's progress: a step
// of a long computation, a row of its report, each told there; a cancel at
// one ends the run without a message, no report written and the project
// file as it was before the run (here: none). A run that tells no step
// shows no progress at all.
TEST_F(KitCalculator, StepsAreHandedTheRunsProgress)
{
    const struct {
        const char* what;
        int steps;
        int cancelAt;
        RunOutcome outcome;
        std::vector<const char*> told;
    } cases[] = {
        {"no steps", 0, 0, RunOutcome::Completed, {}},
        {"three steps", 3, 0, RunOutcome::Completed, {"正在计算", "正在计算", "正在计算", "正在写计算说明书"}},
        {"cancelled at the second", 3, 2, RunOutcome::Cancelled, {"正在计算", "正在计算"}},
        {"cancelled in the report", 3, 4, RunOutcome::Cancelled, {"正在计算", "正在计算", "正在计算", "正在写计算说明书"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openWindow();
        for (const QString& f : files())
            QFile::remove(filePath(f));
        ui.progressSteps.clear();
        ui.cancelAtStep = c.cancelAt;
        w->longSteps = c.steps;
        compute();
        ui.cancelAtStep = 0;
        EXPECT_EQ(w->outcome(), c.outcome);
        QStringList told;
        for (const TestUi::ProgressStep& step : ui.progressSteps)
            told << step.what;
        QStringList want;
        for (const char* what : c.told)
            want << QString::fromUtf8(what);
        EXPECT_EQ(told, want);
        if (c.outcome == RunOutcome::Cancelled) {
            EXPECT_TRUE(ui.messages.empty());
            EXPECT_TRUE(files().isEmpty()) << files().join(QLatin1Char(' ')).toStdString();
            EXPECT_TRUE(shownReport().isEmpty());
        } else {
            EXPECT_EQ(ui.count(QStringLiteral("好消息")), 1);
            EXPECT_TRUE(shownReport().contains(QStringLiteral("面积A=12.000(m2)")));
        }
        EXPECT_TRUE(computeEnabled());
        ui.clear();
    }
}

// A complete report with a notice is saved and shown like any other, and the
// notice takes the place of "好消息".
TEST_F(KitCalculator, CompleteReportWithANoticeIsShownWithoutGoodNews)
{
    openWindow();
    w->end = CalcReport::End::CompleteWithNotice;
    compute();
    EXPECT_EQ(w->outcome(), RunOutcome::CompletedWithNotice);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("提示"));
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("部分结果缺失"));
    EXPECT_TRUE(QFileInfo(filePath(QStringLiteral("工程1.txt"))).isFile());
    EXPECT_TRUE(shownReport().contains(QStringLiteral("面积A=12.000(m2)"))) << shownReport().toStdString();
    EXPECT_TRUE(computeEnabled());
}

// A window whose results stay in its tables saves its project but writes,
// shows and announces no report; a stop part-way still says why.
TEST_F(KitCalculator, ResultsKeptInTheWindowWriteNoReport)
{
    for (const auto end : {CalcReport::End::Complete, CalcReport::End::StoppedPartWay}) {
        SCOPED_TRACE(int(end));
        openWindow();
        w->inWindow = true;
        w->end = end;
        compute();
        EXPECT_EQ(files(), QStringList{QStringLiteral("工程1.kpd")});
        EXPECT_TRUE(shownReport().isEmpty());
        EXPECT_TRUE(computeEnabled());
        if (end == CalcReport::End::Complete) {
            EXPECT_EQ(w->outcome(), RunOutcome::Completed);
            EXPECT_TRUE(ui.messages.empty());
        } else {
            EXPECT_EQ(w->outcome(), RunOutcome::StoppedPartWay);
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].text, QStringLiteral("中途停止"));
        }
        ui.clear();
    }
}

TEST_F(KitCalculator, RichTextReportIsSavedAndShownWithItsPicture)
{
    openWindow();
    w->rich = true;
    w->picture = QImage(40, 20, QImage::Format_RGB32);
    w->picture.fill(Qt::blue);
    compute();
    EXPECT_EQ(w->outcome(), RunOutcome::Completed);
    EXPECT_EQ(files(), QStringList({QStringLiteral("工程1.kpd"), QStringLiteral("工程1计算说明书.rtf")}));
    const QByteArray rtf = fileBytes(QStringLiteral("工程1计算说明书.rtf"));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.contains(RtfWriter::escape(QStringLiteral("面积A=12.000(m2)"))));
    EXPECT_EQ(rtf.count("\\pngblip"), 1);
    EXPECT_TRUE(shownReport().startsWith(QStringLiteral("【计算说明书】\n本工程采用")));
    EXPECT_FALSE(child<ReportView>(QStringLiteral("Txt2"))->picture().isNull());
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 1);
}

TEST_F(KitCalculator, WhatTheWindowChoosesToWrite)
{
    struct Case {
        bool keepsProject;
        const char* reportFile;
        QStringList files;
    };
    const Case cases[] = {
        {false, "", {QStringLiteral("工程1.txt")}},
        {true, "面积.txt", {QStringLiteral("工程1.kpd"), QStringLiteral("面积.txt")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reportFile);
        openWindow();
        for (const QString& f : files())
            QFile::remove(filePath(f));
        w->keepsProject = c.keepsProject;
        w->reportFile = QString::fromUtf8(c.reportFile);
        compute();
        EXPECT_EQ(w->outcome(), RunOutcome::Completed);
        EXPECT_EQ(files(), c.files);
        EXPECT_EQ(ui.count(QStringLiteral("好消息")), 1);
        ui.clear();
    }
}

TEST_F(KitCalculator, SavedChangedReopenedGetsItsValuesBack)
{
    openWindow();
    setCell(0, QStringLiteral("6"));
    setCell(1, QStringLiteral("7"));
    compute();
    ASSERT_EQ(w->outcome(), RunOutcome::Completed);
    const QString project = filePath(QStringLiteral("工程1.kpd"));
    setCell(0, QStringLiteral("1"));
    setCell(1, QStringLiteral("x"));
    ui.clear();

    openProject(project);
    EXPECT_EQ(ui.lastOpenFilter, QStringLiteral("*.kpd (*.kpd)"));
    EXPECT_EQ(QDir::fromNativeSeparators(ui.lastOpenDir), folder() + QLatin1Char('/'));
    EXPECT_EQ(column(1), QStringList({QStringLiteral("6"), QStringLiteral("7")}));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(KitCalculator, CancelledOrDamagedOpenChangesNothing)
{
    openWindow();
    setCell(0, QStringLiteral("8"));
    const QString shortFile = filePath(QStringLiteral("short.kpd"));
    {
        QFile f(shortFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\"5\"\r\n");  // the second value is missing
    }
    openProject();  // cancelled
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(column(1), QStringList({QStringLiteral("8"), QStringLiteral("4")}));

    openProject(shortFile);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("提示"));
    EXPECT_EQ(column(1), QStringList({QStringLiteral("8"), QStringLiteral("4")}));
}

// The frame's four layouts: each computes and saves alike; only where the
// report shows and where the bar and buttons stand differ. Panels put the
// inputs beside the report with the bar and buttons along the foot; Single
// has no report box, so the report is only written to its file; Results
// keeps the tabs but leaves the second page to the window.
TEST_F(KitCalculator, EveryLayoutComputesAndPlacesItsParts)
{
    struct Case {
        FrameLayout layout;
        bool tabs, reportBox, groups, footRow;
    };
    const Case cases[] = {
        {FrameLayout::Tabs, true, true, false, false},
        {FrameLayout::Results, true, false, false, false},
        {FrameLayout::Panels, false, true, true, true},
        {FrameLayout::Single, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.layout));
        openWindow(c.layout);
        const CalcFrame& f = w->frame();
        EXPECT_EQ(f.tabs() != nullptr, c.tabs);
        EXPECT_EQ(w->findChild<QTabWidget*>(QStringLiteral("SSTab1")) != nullptr, c.tabs);
        EXPECT_EQ(f.reportBox() != nullptr, c.reportBox);
        EXPECT_EQ(f.inputGroup() != nullptr, c.groups);
        EXPECT_EQ(f.reportGroup() != nullptr, c.groups);
        if (c.groups) {
            EXPECT_EQ(f.inputGroup()->objectName(), QStringLiteral("FraCS"));
            EXPECT_EQ(f.reportGroup()->objectName(), QStringLiteral("Fra(2)"));
            EXPECT_TRUE(f.inputGroup()->isAncestorOf(f.inputPage()));
            EXPECT_TRUE(f.reportGroup()->isAncestorOf(f.reportBox()));
            // Side by side, the inputs on the left.
            EXPECT_LE(f.inputGroup()->geometry().right(), f.reportGroup()->geometry().left());
        }
        const QRect bar = f.bar()->geometry();
        const QRect buttons(f.computeButton()->mapTo(w.get(), QPoint()), f.computeButton()->size());
        if (c.footRow) {
            // Bar and buttons share the foot row, below the inputs.
            const QRect input(f.inputPage()->mapTo(w.get(), QPoint()), f.inputPage()->size());
            EXPECT_GE(bar.top(), input.bottom());
            EXPECT_GE(buttons.top(), input.bottom());
            EXPECT_LE(bar.right(), buttons.left());
        } else {
            EXPECT_LT(bar.bottom(), f.tabs()->geometry().top());
        }

        setCell(1, QStringLiteral("2.5"));
        compute();
        EXPECT_EQ(w->outcome(), RunOutcome::Completed);
        EXPECT_EQ(files(), QStringList({QStringLiteral("工程1.kpd"), QStringLiteral("工程1.txt")}));
        EXPECT_EQ(ui.count(QStringLiteral("好消息")), 1);
        if (c.reportBox) {
            EXPECT_TRUE(f.reportBox()->toPlainText().contains(QStringLiteral("面积A=7.500(m2)")));
        }
        QFile::remove(filePath(QStringLiteral("工程1.kpd")));
        QFile::remove(filePath(QStringLiteral("工程1.txt")));
        ui.clear();
    }
}

}  // namespace

TEST(CalcReportText, ReleasingTheTextKeepsNothingOfIt)
{
    // Once the box shows a report, the run lets go of its text: the box
    // holds what it shows, and nothing of the report is held twice.
    ReportWriter rep;
    rep.line(QStringLiteral("一、已知参数"));
    rep.line(QStringLiteral("a\rb"));
    CalcReport r = CalcReport::text(rep);
    EXPECT_EQ(r.bytes(), rep.bytes());
    EXPECT_EQ(r.shownText(), rep.windowText());
    r.releaseText();
    EXPECT_TRUE(r.textLines().isEmpty());
    EXPECT_TRUE(r.bytes().isEmpty());
    EXPECT_TRUE(r.shownText().isEmpty());
}
