#include "wave/frmwave.h"

#include "platform/captions.h"
#include "platform/lazyicon.h"
#include "platform/balloontip.h"
#include "platform/core/inputcheck.h"
#include "platform/core/paramtable.h"
#include "platform/namedcontrol.h"
#include "platform/numericedit.h"
#include "platform/projectbar.h"
#include "platform/runchain.h"
#include "platform/uiservices.h"
#include "wave/core/subreport.h"
#include "wave/core/wavereport.h"
#include "wave/core/waveparams.h"
#include "wave/wavedialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

using namespace wave;

namespace {

// The status panel's width in pixels.
constexpr int kStatusPanelWidth = 400;

QToolButton* smallButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon)
{
    auto* b = named<QToolButton>(parent, name);
    b->setIcon(sharedStandardIcon(parent, icon));
    b->setAutoRaise(false);
    return b;
}

// The selected item's place in `list` by its text (-1 when absent).
void selectText(QComboBox* list, const QString& text)
{
    list->setCurrentIndex(list->findText(text));
}

} // namespace

FrmWave::FrmWave(QWidget* parent)
    : QWidget(parent), m_frame(this, windowCaption(), projectExtension(), FrameLayout::Panels)
{
    setObjectName(QStringLiteral("FrmWave"));
    buildControls();
    Form_Load();
}

FrmWave::~FrmWave() = default;

void FrmWave::buildControls()
{
    // The frame: the input group beside the report, the project bar and
    // "开始计算" along the foot. The window keeps no project to open: its
    // project file only names the report.
    CmdCAL1 = m_frame.computeButton();
    m_frame.removeOpenButton();

    // Above the groups: the design code and the wave formula.
    Cbo1 = named<QComboBox>(this, "Cbo1");
    Cbo2 = named<QComboBox>(this, "Cbo2");
    Cbo3 = named<QComboBox>(this, "Cbo3");
    for (QComboBox* l : {Cbo1, Cbo2, Cbo3})
        l->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* second = new QHBoxLayout;
    Label2 = named<QLabel>(this, "Label2", QStringLiteral("选择设计规范"));
    Label3 = named<QLabel>(this, "Label3", QStringLiteral("计算方法"));
    labelFor(Label2, Cbo1);
    second->addWidget(Label2);
    second->addWidget(Cbo1, 1);
    second->addWidget(Label3);
    second->addWidget(Cbo2, 1);
    second->addWidget(Cbo3, 1);

    // Left: the inputs.
    Frame1 = m_frame.inputGroup();
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setTitle(QStringLiteral("数据输入"));
    Frame1->setStyleSheet(QStringLiteral("QGroupBox#Frame1::title { color: red; }"));
    QFrame* page = m_frame.inputPage();
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    const int labelOf[] = {2, 3, 13, 4, 9, 14, 10, 16, 18};
    const QList<int> boxes = boxIndices();
    for (int row = 0; row < boxes.size(); ++row) {
        const int k = boxes[row];
        const int l = labelOf[row];
        auto* label = named<QLabel>(page, QStringLiteral("LblCS(%1)").arg(l), boxLabel(Code::Dike, k));
        LblCS[l] = label;
        auto* box = named<QLineEdit>(page, QStringLiteral("TxtCS(%1)").arg(k));
        if (k != kBoxSetupK)  // K is typed in exponent form ("3.6E-6")
            installNumericFilter(box);
        installSelectAll(box, SelectAllMode::OnClick);
        TxtCS[k] = box;
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
        labelFor(label, box);
    }
    Cbo4 = named<QComboBox>(page, "Cbo4");
    grid->addWidget(Cbo4, 7, 1);  // shares the dam-front depth's place
    Cmd2 = smallButton(page, "Cmd2", QStyle::SP_FileDialogContentsView);
    Cmd3 = smallButton(page, "Cmd3", QStyle::SP_FileDialogContentsView);
    Cmd4 = smallButton(page, "Cmd4", QStyle::SP_FileDialogContentsView);
    Cmd5 = smallButton(page, "Cmd5", QStyle::SP_FileDialogDetailedView);
    Check1 = named<QCheckBox>(page, "Check1");
    Check2 = named<QCheckBox>(page, "Check2");
    grid->addWidget(Cmd2, 0, 2);
    grid->addWidget(Cmd3, 1, 2);
    grid->addWidget(Cmd4, 2, 2);
    grid->addWidget(Cmd5, 5, 2);
    grid->addWidget(Check1, 8, 2);
    LblCS[22] = named<QLabel>(page, "LblCS(22)", conversionLabel(Code::Dike));
    Cbo6 = named<QComboBox>(page, "Cbo6");
    Cbo7 = named<QComboBox>(page, "Cbo7");
    grid->addWidget(LblCS[22], 9, 0);
    grid->addWidget(Cbo6, 9, 1);
    grid->addWidget(Cbo7, 9, 1);
    grid->addWidget(Check2, 9, 2);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setRowStretch(10, 1);

    // Right: the report.
    Frame2 = m_frame.reportGroup();
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Txt2 = m_frame.reportBox();
    Frame2->setMinimumWidth(240);

    StatusBar1 = named<QStatusBar>(this, "StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    m_panel = named<QLabel>(StatusBar1, "Panel1");
    m_panel->setFixedWidth(kStatusPanelWidth);
    StatusBar1->addWidget(m_panel);

    auto* outer = static_cast<QVBoxLayout*>(layout());
    outer->insertLayout(0, second);
    outer->addWidget(StatusBar1);
    resize(542, 402);

    // Tooltips kept with the controls.
    TxtCS[kBoxSlope]->setToolTip(slopeBoxTip());
    Cbo4->setToolTip(frequencyListTip());
    Cbo6->setToolTip(conversionListTip());
    Check1->setToolTip(obliquityCheckTip());
    Check2->setToolTip(conversionCheckTip());
    Cmd3->setToolTip(fetchButtonTip());
    // The switches and the picture buttons are heard by their tips; the
    // roughness table's button, which has none, by its row's label.
    for (QWidget* c : {static_cast<QWidget*>(Check1), static_cast<QWidget*>(Check2),
                       static_cast<QWidget*>(Cmd2), static_cast<QWidget*>(Cmd3), static_cast<QWidget*>(Cmd4)})
        nameByTip(c);
    Cmd5->setAccessibleName(heardCaption(LblCS[14]->text()));

    m_frame.onCompute([this] { CmdCAL1_Click(); });
    connect(Cbo1, &QComboBox::activated, this, [this] { Cbo1_Click(); });
    connect(Cbo3, &QComboBox::activated, this, [this] { Cbo3_Click(); });
    connect(Cbo7, &QComboBox::activated, this, [this] { Cbo7_Click(); });
    connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });
    connect(Check2, &QCheckBox::toggled, this, [this] { Check2_Click(); });
    connect(Cmd2, &QToolButton::clicked, this, &FrmWave::Cmd2_Click);
    connect(Cmd3, &QToolButton::clicked, this, &FrmWave::Cmd3_Click);
    connect(Cmd4, &QToolButton::clicked, this, &FrmWave::Cmd4_Click);
    connect(Cmd5, &QToolButton::clicked, this, &FrmWave::Cmd5_Click);
}

void FrmWave::Form_Load()
{
    // Stored states before any handler runs.
    TxtCS[kBoxDamDepth]->hide();
    TxtCS[kBoxObliquity]->setEnabled(false);
    Cbo6->setEnabled(false);
    Cbo7->hide();
    const ParamTable& t = boxParams(Code::Dike);
    for (auto& [k, box] : TxtCS)
        box->setText(t.at(boxKey(k)).defaultText);

    Cbo1->addItems(codeItems());
    Cbo1->setCurrentIndex(0);
    Cbo1_Click();
    Cbo2->addItems(dikeFormulaItems());
    Cbo2->setCurrentIndex(0);
    Cbo3->addItems(damFormulaItems());
    Cbo3->setCurrentIndex(0);
    Cbo3_Click();
    Cbo6->addItems(dikeFrequencyItems());
    selectText(Cbo6, conversionDefault());
    Cbo7->addItems(gradeItems());
    selectText(Cbo7, gradeDefault());
    Cbo7_Click();
    Check1_Click();
    Check2_Click();
    m_frame.load(topicFolder());

    // Every box change runs the input check, from here on.
    for (auto& [k, box] : TxtCS)
        connect(box, &QLineEdit::textChanged, this, [this, k = k] { TxtCS_Change(k); });
    TxtCS_Change();
}

Code FrmWave::code() const { return Cbo1->currentIndex() == 0 ? Code::Dike : Code::Dam; }

Formula FrmWave::formula() const
{
    if (code() == Code::Dike)
        return Formula::Putian;
    return Formula(std::max(0, Cbo3->currentIndex()));
}

QString FrmWave::folder() const { return m_frame.bar()->folder(); }
QString FrmWave::projectName() const { return m_frame.bar()->name(); }
QString FrmWave::boxText(int box) const { return TxtCS.at(box)->text(); }
void FrmWave::setBoxText(int box, const QString& text)
{
    QLineEdit* b = TxtCS.at(box);
    if (b->text() == text)
        TxtCS_Change(box);  // no change signal: the check runs all the same
    else
        b->setText(text);
}

WaveHost FrmWave::host(int box)
{
    WaveHost h;
    h.folder = m_frame.bar()->folder();
    h.projectName = m_frame.bar()->name();
    h.nameProblem = m_frame.bar()->nameProblem();
    h.code = code();
    h.writeBox = [this, box](const QString& t) { setBoxText(box, t); };
    h.elementsInput = [this](ElementsInput& in, QString* e) { return elementsInput(in, e); };
    h.setStatus = [this](const QString& t, bool italic) { setStatus(t, italic); };
    return h;
}

void FrmWave::setStatus(const QString& text, bool italic)
{
    QFont f = m_panel->font();
    f.setItalic(italic);
    m_panel->setFont(f);
    m_panel->setText(text);
    m_panel->setToolTip(text);
}

QString FrmWave::statusText() const { return m_panel->text(); }

void FrmWave::fillFrequencies(const QStringList& items, const QString& selected)
{
    Cbo4->clear();
    Cbo4->addItems(items);
    selectText(Cbo4, selected);
}

void FrmWave::Cbo1_Click()
{
    setStatus(standardStatus());
    const Code c = code();
    const bool dike = c == Code::Dike;
    Cbo2->setVisible(dike);
    Cbo3->setVisible(!dike);
    LblCS[22]->setText(conversionLabel(c));
    Cbo7->setVisible(!dike);
    Cbo6->setVisible(dike);
    Check2->setVisible(dike);
    if (!dike)
        Check2->setChecked(false);  // runs Check2_Click
    TxtCS[kBoxObliquity]->setToolTip(obliquityTip(c));
    LblCS[18]->setToolTip(obliquityTip(c));
    TxtCS[kBoxBeta]->setToolTip(betaTip(c));
    TxtCS[kBoxDamDepth]->setVisible(!dike);
    Cbo4->setVisible(dike);
    Cmd2->setToolTip(windButtonTip(c));
    Cmd4->setToolTip(slopeButtonTip(c));
    const int rows[][2] = {{2, kBoxWind}, {3, kBoxFetch}, {4, kBoxDepth}, {10, kBoxBeta}, {16, kBoxDamDepth},
                           {18, kBoxObliquity}};
    for (const auto& r : rows)
        LblCS[r[0]]->setText(boxLabel(c, r[1]));
    // A label that stands for one of two controls in turn labels the shown one.
    Label3->setBuddy(dike ? Cbo2 : Cbo3);
    labelFor(LblCS[16], dike ? static_cast<QWidget*>(Cbo4) : TxtCS[kBoxDamDepth]);
    labelFor(LblCS[22], dike ? Cbo6 : Cbo7);
    if (dike) {
        fillFrequencies(dikeFrequencyItems(), dikeFrequencyDefault());
        Cbo4->setEnabled(true);
    } else {
        fillFrequencies(damFrequencyItems(), damFrequencyDefault());
        Cbo4->setEnabled(false);
    }
}

void FrmWave::Cbo3_Click()
{
    const Formula f = Formula(std::max(0, Cbo3->currentIndex()));
    setStatus(formulaStatus(f));
    m_methodNote = methodNote(f);
}

void FrmWave::Cbo7_Click() { selectText(Cbo4, frequencyOfGrade(Cbo7->currentText())); }

void FrmWave::Check1_Click() { TxtCS[kBoxObliquity]->setEnabled(Check1->isChecked()); }

void FrmWave::Check2_Click() { Cbo6->setEnabled(Check2->isChecked()); }

void FrmWave::Cmd1_Click() { m_frame.bar()->chooseFolder(); }

void FrmWave::Cmd2_Click()
{
    if (code() == Code::Dike) {
        FrmV d(host(kBoxWind), this);
        d.exec();
    } else {
        FrmW d(host(kBoxWind), this);
        d.exec();
    }
}

void FrmWave::Cmd3_Click()
{
    FrmF d(host(kBoxFetch), this);
    d.exec();
}

void FrmWave::Cmd4_Click()
{
    FrmMe d(host(kBoxSlope), this);
    d.exec();
}

void FrmWave::Cmd5_Click() { AddBalloonTip(Cmd5, roughnessTableText(), this); }

void FrmWave::TxtCS_Change(int)
{
    // A box that holds no number (empty while retyped, "-", ".") leaves the
    // states as they are.
    float m = 0;
    if (parseNumber(TxtCS[kBoxSlope]->text(), m)) {
        if (m >= 1.0f) {
            TxtCS[kBoxObliquity]->setEnabled(Check1->isChecked());
        } else {
            TxtCS[kBoxObliquity]->setEnabled(false);
            Check1->setChecked(false);
        }
        const bool steep = m > kMaxSlopeM;
        CmdCAL1->setEnabled(!steep);
        Cbo3->setEnabled(!steep);
        Cbo2->setEnabled(!steep);
        setStatus(steep ? slopeTooSteepStatus() : standardStatus());
    }
    float b = 0;
    if (parseNumber(TxtCS[kBoxObliquity]->text(), b) && b > kMaxObliquity)
        TxtCS[kBoxObliquity]->setText(QStringLiteral("60"));
}

void FrmWave::readBoxes(InputChecker& in, RunInput& u) const
{
    const Code c = code();
    ParamValues v;
    for (const auto& [k, box] : TxtCS)
        v.set(boxKey(k), box->text());
    ParamReader r(boxParams(c), v, in);
    u = RunInput{};
    u.code = c;
    u.formula = formula();
    u.K = r.number(boxKey(kBoxSetupK));
    u.betaDeg = r.number(boxKey(kBoxBeta));
    u.W = r.number(boxKey(kBoxWind));
    u.d = r.number(boxKey(kBoxDepth));
    u.F = r.number(boxKey(kBoxFetch));
    u.m = r.number(boxKey(kBoxSlope));
    u.KDelta = r.number(boxKey(kBoxKDelta));
    float P = 0;
    if (in.ok() && !parseNumber(Cbo4->currentText(), P))
        in.fail(inputNotNumberText(boxLabel(Code::Dike, kBoxDamDepth)));
    u.P = P;
    u.obliquity = r.number(boxKey(kBoxObliquity));
    u.H = r.number(boxKey(kBoxDamDepth));
    u.useObliquity = Check1->isChecked();
    u.convertHeight = c == Code::Dike && Check2->isChecked();
    if (u.convertHeight && in.ok())
        parseNumber(Cbo6->currentText(), u.conversionP);
}

bool FrmWave::elementsInput(ElementsInput& in, QString* error) const
{
    InputChecker checker;
    RunInput u;
    readBoxes(checker, u);
    in.code = u.code;
    in.formula = u.formula;
    in.W = u.W;
    in.F = u.F;
    in.d = u.d;
    in.H = u.H;
    if (!checker.ok() && error)
        *error = checker.message();
    return checker.ok();
}

void FrmWave::CmdCAL1_Click()
{
    const Code c = code();
    ReportTexts texts;
    QStringList taken;  // the sub-reports taken in, deleted once the report is saved
    QStringList refused;  // why a sub-report was left out (the file stays)

    CalcSteps<RunInput, RunResult> steps;
    steps.writeProject = [this](ProjectFileWriter& w) { w.add(m_frame.bar()->reportPath()); };
    steps.readInputs = [this](InputChecker& in, RunInput& u) { readBoxes(in, u); };
    steps.compute = [](const RunInput& u) { return computeRun(u); };
    steps.writeReport = [&](const RunContext& run, const RunInput& u, const RunResult& res) {
        const RunMessage failed{QStringLiteral("提示"), QString(), MsgIcon::Exclamation};
        if (!res.elements.lengthConverged) {
            RunMessage why = failed;
            why.text = QStringLiteral("波长L的迭代计算在%1次内未能收敛，请检查输入数据！").arg(kMaxLengthSteps);
            return CalcReport::nothing(why);
        }
        const struct {
            float v;
            const char* name;
        } results[] = {{res.elements.heightMean, "平均波高"}, {res.elements.period, "平均波周期"},
                       {res.elements.length, "波长"},         {res.Rp, "波浪爬高值"}};
        for (const auto& q : results) {
            if (!res.ok || !std::isfinite(q.v) || q.v <= 0 || q.v > 1e4f) {
                RunMessage why = failed;
                why.text = QStringLiteral("计算得到的%1不合理，请检查输入数据！").arg(QString::fromUtf8(q.name));
                return CalcReport::nothing(why);
            }
        }
        texts.projectName = run.projectName;
        texts.started = run.started;
        texts.code = c;
        texts.formula = u.formula;
        texts.codeText = Cbo1->currentText();
        texts.methodText = c == Code::Dike ? Cbo2->currentText() : Cbo3->currentText();
        texts.gradeText = Cbo7->currentText();
        texts.frequency = Cbo4->currentText();
        texts.conversion = Cbo6->currentText();
        texts.methodNote = m_methodNote;
        texts.obliquity = u.useObliquity;
        texts.convert = u.convertHeight;
        texts.boxes = usedValueTexts(u);
        for (SubReport s : subReportsOf(c)) {
            const QString path = m_frame.bar()->filePath(run.projectName + subReportSuffix(s));
            if (!QFile::exists(path))
                continue;
            QStringList lines;
            QString why;
            if (!takeSubReport(path, s, lines, &why)) {
                refused << why;
                continue;
            }
            taken << path;
            if (s == SubReport::Fetch)
                texts.fetchLines = lines;
            else if (s == SubReport::Slope)
                texts.slopeLines = lines;
            else
                texts.windLines = lines;
        }
        ReportWriter rep;
        writeWaveReport(rep, texts, u.m, res);
        return CalcReport::text(rep).withoutCompletion();
    };
    const RunOutcome outcome = m_frame.run(steps);
    if (!refused.isEmpty())
        showMessage(this, QStringLiteral("提示"), refused.join(QLatin1Char('\n')), MsgIcon::Exclamation);
    if (outcome == RunOutcome::Completed) {
        for (const QString& path : taken) {
            if (!QFile::remove(path) && QFile::exists(path))
                showMessage(this, QStringLiteral("错误"),
                            QStringLiteral("不能删除文件“%1”！").arg(QDir::toNativeSeparators(path)),
                            MsgIcon::Exclamation);
        }
    }
    setStatus(standardStatus());
    TxtCS_Change();
}
