#include "channels/frmmqf.h"

#include "channels/frmsmx.h"
#include "channels/mqfchart.h"
#include "channels/mqfinput.h"
#include "channels/mqflayout.h"
#include "channels/mqfprofilerun.h"
#include "channels/mqfproject.h"
#include "channels/mqfreport.h"
#include "channels/mqfsketch.h"
#include "channels/mqftables.h"
#include "channels/profile.h"
#include "channels/section.h"
#include "channels/uniform.h"
#include "channels/widthdepth.h"
#include "platform/clock.h"
#include "platform/ctooltip.h"
#include "platform/fixedfont.h"
#include "platform/folders.h"
#include "platform/inputcheck.h"
#include "platform/mdlcal.h"
#include "platform/numericedit.h"
#include "platform/paramgrid.h"
#include "platform/projectfile.h"
#include "platform/report.h"
#include "platform/rtfwriter.h"
#include "platform/twips.h"
#include "platform/uiservices.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kRowHeight = 308;  // twips

QToolButton* sideButton(QWidget* parent, const char* name, const QString& hint,
                        QStyle::StandardPixmap icon, int wTwips = 300, int hTwips = 290)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setFixedSize(twipsToPx(wTwips), twipsToPx(hTwips));
    b->hide();
    return b;
}

QLabel* panelLabel(QWidget* parent, const char* name, int l, int t, int w, int h,
                   const QString& text = QString())
{
    auto* lb = new QLabel(text, parent);
    lb->setObjectName(QLatin1String(name));
    lb->setGeometry(twipsToPx(l), twipsToPx(t), twipsToPx(w), twipsToPx(h));
    lb->setStyleSheet(QStringLiteral("color: rgb(255,0,0); font-family: '楷体'; font-size: 10.5pt;"));
    return lb;
}

}  // namespace

FrmMQF::FrmMQF(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmMQF"));
    m_mode = cal().ChannelMode == mqf::ProfileMode ? mqf::ProfileMode : mqf::UniformMode;
    buildControls();
    Form_Load();
}

FrmMQF::~FrmMQF() = default;

void FrmMQF::buildControls()
{
    setWindowTitle(mqf::modeCaption(m_mode));

    Lbl2 = new QLabel(QStringLiteral("工程名称"), this);
    Lbl2->setObjectName(QStringLiteral("Lbl2"));
    TxtName = new QLineEdit(QStringLiteral("工程1"), this);
    TxtName->setObjectName(QStringLiteral("TxtName"));
    installSelectAll(TxtName, SelectAllMode::OnFocus);
    Label1 = new QLabel(QStringLiteral("工程保存于"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Txt1 = new QLineEdit(this);
    Txt1->setObjectName(QStringLiteral("Txt1"));
    Cmd1 = new QToolButton(this);
    Cmd1->setObjectName(QStringLiteral("Cmd1"));
    Cmd1->setToolTip(QStringLiteral("指定保存路径"));
    Cmd1->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));

    auto* top = new QHBoxLayout;
    top->addWidget(Lbl2);
    top->addWidget(TxtName);
    top->addSpacing(12);
    top->addWidget(Label1);
    top->addWidget(Txt1, 1);
    top->addWidget(Cmd1);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    Fra[1] = new QFrame;
    Fra[1]->setObjectName(QStringLiteral("Fra(1)"));
    Fra[2] = new QFrame;
    Fra[2]->setObjectName(QStringLiteral("Fra(2)"));
    SSTab1->addTab(Fra[1], QStringLiteral("参数输入"));
    SSTab1->addTab(Fra[2], QStringLiteral("计算说明书"));

    // Report page
    Txt2 = new QTextEdit(Fra[2]);
    Txt2->setObjectName(QStringLiteral("Txt2"));
    Txt2->setReadOnly(true);
    Txt2->setLineWrapMode(QTextEdit::NoWrap);
    Txt2->setFont(fixedPitchFont());
    Pic2 = new QLabel(Fra[2]);
    Pic2->setObjectName(QStringLiteral("Pic2"));
    Pic2->hide();
    auto* reportLayout = new QVBoxLayout(Fra[2]);
    reportLayout->addWidget(Txt2);

    // Parameter page: targets / methods on the left, the grid, the sketch.
    Frame2 = new QGroupBox(QStringLiteral("计算目标"), Fra[1]);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    m_targets = new QButtonGroup(this);
    auto* targetsLayout = new QVBoxLayout(Frame2);
    for (int k = 0; k < mqf::TargetCount; ++k) {
        Opt1[k] = new QRadioButton(mqf::targetCaption(k), Frame2);
        Opt1[k]->setObjectName(QStringLiteral("Opt1(%1)").arg(k));
        m_targets->addButton(Opt1[k], k);
        targetsLayout->addWidget(Opt1[k]);
    }
    Opt1[0]->setChecked(true);
    connect(m_targets, &QButtonGroup::idClicked, this, &FrmMQF::Opt1_Click);

    Frame1 = new QGroupBox(QStringLiteral("计算方法选择"), Fra[1]);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* methodLayout = new QVBoxLayout(Frame1);
    auto* methods = new QButtonGroup(this);
    for (int k = 0; k < 2; ++k) {
        Opt[k] = new QRadioButton(mqf::methodCaption(k), Frame1);
        Opt[k]->setObjectName(QStringLiteral("Opt(%1)").arg(k));
        methods->addButton(Opt[k], k);
        methodLayout->addWidget(Opt[k]);
    }

    FraCS = new QGroupBox(QStringLiteral("参数输入"), Fra[1]);
    FraCS->setObjectName(QStringLiteral("FraCS"));
    MSFlexGrid1 = new ParamGrid(FraCS);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setToolTip(QStringLiteral("双击输入数据"));
    MSFlexGrid1->setEditorName(QStringLiteral("Text1"));
    MSFlexGrid1->setMinimumHeight(twipsToPx(kRowHeight) * 16 + 6);
    MSFlexGrid1->setFixedWidth(twipsToPx(1640 + 1500) + 4);
    auto* gridLayout = new QVBoxLayout(FraCS);
    gridLayout->addWidget(MSFlexGrid1);
    Cmd2 = sideButton(FraCS, "Cmd2", QStringLiteral("天然河道糙率n值"), QStyle::SP_FileDialogInfoView);
    Cmd5 = sideButton(FraCS, "Cmd5", QStringLiteral("人工管(渠)道糙率n值"),
                      QStyle::SP_FileDialogDetailedView);
    Cmd3 = sideButton(FraCS, "Cmd3", QStringLiteral("棱柱形渠道恒定渐变流水面曲线类型"),
                      QStyle::SP_FileDialogContentsView);
    Cmd4 = sideButton(FraCS, "Cmd4", QStringLiteral("棱柱形渠道各型水面曲线特性和控制断面"),
                      QStyle::SP_FileDialogInfoView);
    Cmd6 = sideButton(FraCS, "Cmd6", QStringLiteral("水力最佳断面和实用经济断面的宽深比"),
                      QStyle::SP_MessageBoxQuestion, 300, 300);

    FraPic = new QGroupBox(QStringLiteral("示意图"), Fra[1]);
    FraPic->setObjectName(QStringLiteral("FraPic"));
    auto* picLayout = new QGridLayout(FraPic);
    for (int k = 0; k < 7; ++k) {
        ImgS[k] = new QLabel(FraPic);
        ImgS[k]->setObjectName(QStringLiteral("ImgS(%1)").arg(k));
        ImgS[k]->setPixmap(QPixmap::fromImage(sectionSketch(k)));
        ImgS[k]->setVisible(k == 0);
        picLayout->addWidget(ImgS[k], 0, 0, Qt::AlignCenter);
    }

    CmdOpen = new QPushButton(QStringLiteral("打开工程数据"), Fra[1]);
    CmdOpen->setObjectName(QStringLiteral("CmdOpen"));
    CmdCAL1 = new QPushButton(QStringLiteral("开始计算"), Fra[1]);
    CmdCAL1->setObjectName(QStringLiteral("CmdCAL1"));

    auto* left = new QVBoxLayout;
    left->addWidget(Frame2);
    left->addWidget(Frame1);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(FraPic);
    right->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CmdOpen);
    buttons->addWidget(CmdCAL1);
    right->addLayout(buttons);
    auto* page = new QHBoxLayout(Fra[1]);
    page->addLayout(left);
    page->addWidget(FraCS, 1);
    page->addLayout(right);

    // Width-depth ratio panel, floated over the parameter page.
    Frame3 = new QGroupBox(QStringLiteral("βm、β"), Fra[1]);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Frame3->setGeometry(twipsToPx(3240), twipsToPx(2080), twipsToPx(4310), twipsToPx(2895));
    Frame3->setStyleSheet(QStringLiteral(
        "QGroupBox#Frame3 { background: palette(window); border: 1px solid gray; margin-top: 8px; }"
        "QGroupBox#Frame3::title { color: blue; subcontrol-origin: margin; left: 8px; }"));
    // The caption, the area-ratio box and the return button in 黑体 10.5 pt;
    // the labels carry their own 楷体.
    QFont panelFont(QStringLiteral("黑体"));
    panelFont.setPointSizeF(10.5);
    Frame3->setFont(panelFont);
    Label6 = panelLabel(Frame3, "Label6", 480, 360, 3615, 375);
    Label2 = panelLabel(Frame3, "Label2", 480, 750, 3615, 375);
    Label3 = panelLabel(Frame3, "Label3", 480, 1200, 1815, 255, QStringLiteral("实用经济断面面积A"));
    Line3 = new QFrame(Frame3);
    Line3->setObjectName(QStringLiteral("Line3"));
    Line3->setGeometry(twipsToPx(360), twipsToPx(1440), twipsToPx(2520 - 360), 1);
    Line3->setStyleSheet(QStringLiteral("background: red;"));
    Label4 = panelLabel(Frame3, "Label4", 480, 1470, 1935, 255, QStringLiteral("水力最佳断面面积Am"));
    Text3 = new QLineEdit(QStringLiteral("1.04"), Frame3);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setGeometry(twipsToPx(2640), twipsToPx(1320), twipsToPx(975), twipsToPx(375));
    installNumericFilter(Text3);
    Label5 = panelLabel(Frame3, "Label5", 480, 1920, 3615, 375);
    Cmd7 = new QPushButton(QStringLiteral("返  回"), Frame3);
    Cmd7->setObjectName(QStringLiteral("Cmd7"));
    Cmd7->setGeometry(twipsToPx(1680), twipsToPx(2400), twipsToPx(1095), twipsToPx(375));
    Cmd7->setStyleSheet(QStringLiteral("background: rgb(255,192,128);"));
    Frame3->hide();

    // The hidden result table of the profile: depth and step length.
    MSFlexGrid2 = new QTableWidget(0, 2, this);
    MSFlexGrid2->setObjectName(QStringLiteral("MSFlexGrid2"));
    MSFlexGrid2->hide();

    auto* outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addWidget(SSTab1, 1);

    connect(CmdCAL1, &QPushButton::clicked, this, &FrmMQF::CmdCAL1_Click);
    connect(CmdOpen, &QPushButton::clicked, this, &FrmMQF::CmdOpen_Click);
    connect(Cmd1, &QToolButton::clicked, this, &FrmMQF::Cmd1_Click);
    connect(Cmd2, &QToolButton::clicked, this, &FrmMQF::Cmd2_Click);
    connect(Cmd3, &QToolButton::clicked, this, &FrmMQF::Cmd3_Click);
    connect(Cmd4, &QToolButton::clicked, this, &FrmMQF::Cmd4_Click);
    connect(Cmd5, &QToolButton::clicked, this, &FrmMQF::Cmd5_Click);
    connect(Cmd6, &QToolButton::clicked, this, &FrmMQF::Cmd6_Click);
    connect(Cmd7, &QPushButton::clicked, this, &FrmMQF::Cmd7_Click);
    connect(Text3, &QLineEdit::textChanged, this, &FrmMQF::Text3_Change);
    connect(MSFlexGrid1, &ParamGrid::gridClicked, this, &FrmMQF::MSFlexGrid1_Click);
    connect(MSFlexGrid1, &ParamGrid::valueCommitted, this,
            [this](int row, int col, const QString&) { Text1_Committed(row, col); });
    connect(MSFlexGrid1, &ParamGrid::choiceMade, this, [this](int row, int, int) {
        if (row == 0)
            Cbo1_Click();
        else if (m_mode == mqf::ProfileMode && row == 1)
            Cbo2_Click();
        else if (m_mode == mqf::ProfileMode && row == 2)
            Cbo3_Click();
    });
}

void FrmMQF::Form_Load()
{
    ParamGrid* g = MSFlexGrid1;
    g->setCols(2);
    g->setFixedRows(0);
    g->setFixedCols(1);
    g->setColAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);
    g->setColWidthTwips(0, 1640);
    g->setColWidthTwips(1, 1500);
    g->setRowHeightMinTwips(kRowHeight);
    g->setEditorWidthRatio(0.6);
    g->setRowEditorWidthRatio(7, 0.41);
    if (g->editor())
        g->editor()->setSelectAllMode(SelectAllMode::OnFocus);

    Cbo1 = g->setChoiceRow(0, mqf::sectionItems(m_mode), QStringLiteral("Cbo1"));
    Cbo1->setCurrentIndex(0);

    // The labels of the fixed rows come first: the section layout writes
    // only its own rows.
    const QStringList fixed = mqf::loadLabels(m_mode);
    g->setRows(mqf::sectionLayout(m_mode, 0).rows);
    for (int k = 0; k < fixed.size(); ++k)
        g->setTextMatrix(mqf::loadLabelsFirstRow(m_mode) + k, 0, fixed[k]);
    if (m_mode == mqf::UniformMode)
        g->setTextMatrix(0, 0, QStringLiteral("断面形式选择"));
    Cbo1_Click();

    QString err;
    const QString folder = ensureProjectFolder(mqf::modeCaption(m_mode), &err);
    Txt1->setText(QDir::toNativeSeparators(folder));
    m_projectFolder = Txt1->text();
    if (!err.isEmpty())
        showMessage(this, QString(), err, MsgIcon::Exclamation);

    Opt[0]->setChecked(true);

    if (m_mode == mqf::ProfileMode) {
        Cbo2 = g->setChoiceRow(1, mqf::controlEndItems(), QStringLiteral("Cbo2"));
        Cbo3 = g->setChoiceRow(2, mqf::inletItems(), QStringLiteral("Cbo3"));
    } else {
        // Filled in both modes; floated only in the profile mode.
        Cbo2 = new QComboBox(this);
        Cbo2->setObjectName(QStringLiteral("Cbo2"));
        Cbo2->addItems(mqf::controlEndItems());
        Cbo2->hide();
        Cbo3 = new QComboBox(this);
        Cbo3->setObjectName(QStringLiteral("Cbo3"));
        Cbo3->addItems(mqf::inletItems());
        Cbo3->hide();
    }
    Cbo2->setCurrentIndex(1);
    Cbo2_Click();
    Cbo3->setCurrentIndex(0);
    Cbo3_Click();
    armTip(Cbo3, 400, mqf::inletTipText());

    Frame2->setVisible(m_mode == mqf::UniformMode);
    Frame1->setVisible(m_mode == mqf::ProfileMode);
    if (m_mode == mqf::ProfileMode) {
        g->setTextMatrix(1, 1, Cbo2->currentText());
        g->setTextMatrix(2, 1, Cbo3->currentText());
    }
    m_riverTablePage = 0;
}

int FrmMQF::target() const
{
    for (int k = 0; k < mqf::TargetCount; ++k)
        if (Opt1[k]->isChecked())
            return k;
    return -1;
}

void FrmMQF::setRowShown(int row, bool shown)
{
    MSFlexGrid1->setRowHeightTwips(row, shown ? kRowHeight : 0);
}

void FrmMQF::showSectionPicture(int listIndex)
{
    const int count = m_mode == mqf::UniformMode ? 7 : 6;
    for (int k = 0; k < 7; ++k)
        ImgS[k]->setVisible(k == listIndex && k < count);
}

void FrmMQF::applyTargetLabels()
{
    if (m_mode != mqf::UniformMode)
        return;
    const QStringList labels = mqf::targetLabels(target());
    for (int k = 0; k < labels.size(); ++k)
        MSFlexGrid1->setTextMatrix(1 + k, 0, labels[k]);
}

void FrmMQF::Cbo1_Click()
{
    ParamGrid* g = MSFlexGrid1;
    const int index = Cbo1->currentIndex();
    setRowShown(3, true);
    if (m_mode == mqf::UniformMode && !mqf::sectionAllowed(target(), index)) {
        showMessage(this, mqf::sectionRefusalTitle(), mqf::sectionRefusalText(),
                    MsgIcon::Information);
        Cbo1->setCurrentIndex(0);
        Cbo1_Click();
        return;
    }
    const mqf::SectionLayout l = mqf::sectionLayout(m_mode, index);
    if (l.rows == 0)
        return;
    g->setRows(l.rows);
    for (int k = 0; k < l.values.size(); ++k)
        g->setTextMatrix(l.firstValueRow + k, 1, l.values[k]);
    // The shared loop counter ends one past the last value row, as the
    // row-filling loop leaves it.
    cal().LoopIndex = static_cast<int16_t>(l.firstValueRow + l.values.size());
    showSectionPicture(index);
    for (int k = 0; k < l.labels.size(); ++k)
        g->setTextMatrix(l.firstLabelRow + k, 0, l.labels[k]);
    applyTargetLabels();
    if (l.hideRoughnessRow)
        setRowShown(3, false);
    g->setTextMatrix(0, 1, Cbo1->currentText());
    cal().CalcSubType = static_cast<int16_t>(index + 1);
}

void FrmMQF::Cbo2_Click()
{
    cal().ControlEnd = static_cast<int16_t>(mqf::controlEndCode(Cbo2->currentIndex()));
}

void FrmMQF::Cbo3_Click()
{
    cal().InletPhi = mqf::inletPhi(Cbo3->currentIndex());
    cal().WeirCoefM = mqf::inletCoefM(Cbo3->currentIndex());
}

void FrmMQF::Opt1_Click(int)
{
    setRowShown(0, true);
    setRowShown(5, true);
    Cmd6->hide();
    const int k = target();
    if (k < 0)
        return;
    Cbo1->setCurrentIndex(0);
    Cbo1_Click();
    MSFlexGrid1->setTextMatrix(0, 1, Cbo1->currentText());
    if (mqf::targetHidesSectionRow(k))
        setRowShown(0, false);
    applyTargetLabels();
    if (k == 5) {
        placeSideButton(Cmd6, 5, false);
        Cmd6->show();
    }
}

void FrmMQF::placeSideButton(QToolButton* b, int row, bool second)
{
    const QRect cell = MSFlexGrid1->cellGeometry(row, 1);
    b->move(cell.left() + twipsToPx(second ? 1180 : 880), cell.top());
    b->show();
    b->raise();
}

void FrmMQF::MSFlexGrid1_Click(int row, int col)
{
    if (m_mode != mqf::ProfileMode)
        return;
    if (row == 7 && col == 1) {
        placeSideButton(Cmd2, row, false);
        placeSideButton(Cmd5, row, true);
    } else {
        Cmd2->hide();
        Cmd5->hide();
    }
    if (row == 1 && col == 1) {
        placeSideButton(Cmd3, row, false);
        placeSideButton(Cmd4, row, true);
    } else {
        Cmd3->hide();
        Cmd4->hide();
    }
    if (MSFlexGrid1->editor())
        MSFlexGrid1->editor()->setToolTip(row == 8 ? QStringLiteral(" 动能修正系数α，1.05～1.10")
                                                   : QString());
}

void FrmMQF::Text1_Committed(int row, int)
{
    if (m_mode == mqf::UniformMode && target() == 5 && row == 6)
        refreshRatioPanel(true);
}

void FrmMQF::Cmd1_Click()
{
    Txt1->setText(ui().saveFolder(this, Txt1->text()));
}

void FrmMQF::armTip(QWidget* control, int maxWidth, const QString& text)
{
    control->raise();
    // One tip per control: the tip armed before on this control goes.
    if (const auto old = m_tips.find(control); old != m_tips.end() && old->second)
        old->second->Destroy();
    auto tip = std::make_shared<cTooltip>();
    cal().SharedTooltip = tip;
    tip->Create(this);
    tip->MaxWidth(maxWidth);
    tip->VisibleTime(20000);
    tip->DelayTime(500);
    if (auto* label = qobject_cast<QLabel*>(tip->tipWindow())) {
        // The tables are laid out in a fixed-pitch font, line by line.
        label->setFont(fixedPitchFont());
        label->setWordWrap(false);
    }
    tip->AddControl(control, text, true);
    m_tips[control] = tip;
    m_tipTexts[control] = text;
}

QString FrmMQF::armedTipText(const QWidget* control) const
{
    const auto it = m_tipTexts.find(control);
    return it == m_tipTexts.end() ? QString() : it->second;
}

void FrmMQF::Cmd2_Click()
{
    armTip(Cmd2, 1800, riverRoughnessTable(m_riverTablePage));
    m_riverTablePage = m_riverTablePage == 0 ? 1 : 0;
}
void FrmMQF::Cmd3_Click()
{
    Cmd3->raise();
    // Window-modal; open() returns at once, the viewer deletes itself when
    // closed.
    auto* viewer = new FrmSMX(this);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->open();
}
void FrmMQF::Cmd4_Click() { armTip(Cmd4, 600, profileTypeTable()); }
void FrmMQF::Cmd5_Click() { armTip(Cmd5, 1200, channelRoughnessTable()); }

void FrmMQF::Cmd6_Click()
{
    Frame3->show();
    Frame3->raise();
    refreshRatioPanel(true);
}

void FrmMQF::Text3_Change() { refreshRatioPanel(false); }

void FrmMQF::refreshRatioPanel(bool allLines)
{
    const QString mText = MSFlexGrid1->TextMatrix(6, 1);
    float m = 0, alpha = 0;
    const bool mOk = parseNumber(mText, m);
    const bool alphaOk = parseNumber(Text3->text(), alpha);
    if (mOk)
        cal().SideSlope = m;
    const WidthDepthRatios r = widthDepthRatios(mOk ? m : -1.0f, alphaOk ? alpha : 0.0f);
    if (allLines) {
        Label6->setText(QStringLiteral("边坡系数m=") + mText);
        Label2->setText(r.betaMValid
                            ? QStringLiteral("水力最佳断面的宽深比βm=") + numfmt::fixed(r.betaM, 3, true)
                            : QStringLiteral("水力最佳断面的宽深比βm：m无效"));
        Label2->setToolTip(r.betaMValid ? QString() : r.message);
    }
    m_ratioValid = mOk && alphaOk && r.ok;
    m_practicalRatio = r.beta;
    QString beta;
    if (m_ratioValid)
        beta = QStringLiteral("实用经济断面的宽深比β=") + numfmt::fixed(r.beta, 3, true);
    else if (!mOk || !r.betaMValid)
        beta = QStringLiteral("实用经济断面的宽深比β：m无效");
    else if (!alphaOk)
        beta = QStringLiteral("实用经济断面的宽深比β：α须为数值");
    else if (alpha < 1.0f)
        beta = QStringLiteral("实用经济断面的宽深比β：α须不小于1");
    else
        beta = QStringLiteral("实用经济断面的宽深比β：无法计算");
    Label5->setText(beta);
    Label5->setToolTip(m_ratioValid ? QString() : r.message);
}

void FrmMQF::Cmd7_Click()
{
    Frame3->hide();
    // Written without digit grouping so that the cell reads back as a number.
    if (m_ratioValid)
        MSFlexGrid1->setTextMatrix(5, 1, numfmt::fixed(m_practicalRatio, 3, false));
}

// ---------------------------------------------------------------------------
// Computation

bool FrmMQF::prepareFiles()
{
    m_projectFolder = Txt1->text();
    m_projectName = TxtName->text();
    const QString why = checkProjectName(m_projectName);
    if (!why.isEmpty()) {
        showMessage(this, QStringLiteral("提示"), why, MsgIcon::Exclamation);
        return false;
    }
    const QDir dir(QDir::fromNativeSeparators(m_projectFolder));
    m_projectPath = dir.filePath(m_projectName + mqf::projectExtension(m_mode));
    m_reportPath = dir.filePath(m_projectName + QStringLiteral(".txt"));
    return true;
}

bool FrmMQF::saveProject()
{
    MqfProject p;
    p.target = target();
    p.listIndex = Cbo1->currentIndex();
    QStringList labels;
    for (int row = 1; row < MSFlexGrid1->Rows(); ++row) {
        p.values << MSFlexGrid1->TextMatrix(row, 1);
        labels << MSFlexGrid1->TextMatrix(row, 0);
    }
    ProjectFileWriter w;
    writeMqfProject(w, m_mode, p, labels);
    QString err;
    if (!w.save(m_projectPath, &err)) {
        showMessage(this, QStringLiteral("错误"), err, MsgIcon::Exclamation);
        return false;
    }
    return true;
}

bool FrmMQF::saveReport(const ReportWriter& rep)
{
    QString err;
    if (!rep.save(m_reportPath, &err)) {
        showMessage(this, QStringLiteral("错误"), err, MsgIcon::Exclamation);
        return false;
    }
    return true;
}

MqfGrid FrmMQF::gridColumns() const
{
    MqfGrid g;
    for (int row = 0; row < MSFlexGrid1->Rows(); ++row) {
        g.labels << MSFlexGrid1->TextMatrix(row, 0);
        g.values << MSFlexGrid1->TextMatrix(row, 1);
    }
    return g;
}

MqfReportHead FrmMQF::reportHead() const
{
    return {m_projectName, windowTitle(), m_started, Cbo1->currentText()};
}

void FrmMQF::CmdCAL1_Click()
{
    m_started = clockNow();
    CmdCAL1->setEnabled(false);
    MSFlexGrid1->commitEdit();
    const bool done = m_mode == mqf::UniformMode ? runUniform() : runProfile();
    if (done)
        showCompletion(this);
    CmdCAL1->setEnabled(true);
}

bool FrmMQF::startRun(int& listIndex, MqfGrid& grid)
{
    if (!prepareFiles() || !saveProject())
        return false;
    // The shape is taken from the list now: another window may have changed
    // the shared shape code since the list was last clicked.
    listIndex = Cbo1->currentIndex();
    cal().CalcSubType = static_cast<int16_t>(listIndex + 1);
    grid = gridColumns();
    return true;
}

bool FrmMQF::runUniform()
{
    int listIndex = 0;
    MqfGrid grid;
    if (!startRun(listIndex, grid))
        return false;
    UniformInput in;
    QString err;
    if (!readUniformGrid(grid, target(), listIndex, in, err)) {
        showMessage(this, InputChecker::title(), err, MsgIcon::Exclamation);
        return false;
    }
    const UniformResult res = computeUniform(in);
    ReportWriter rep;
    writeUniformReport(rep, reportHead(), grid, listIndex, in, res);
    if (!saveReport(rep))
        return false;
    if (!res.ok) {
        // The report says where the computation stopped; the window keeps
        // the report of the last computation that succeeded.
        showMessage(this, QStringLiteral("提示"), uniformMessage(res), MsgIcon::Information);
        return false;
    }
    Txt2->setPlainText(rep.windowText());
    return true;
}

bool FrmMQF::runProfile()
{
    int listIndex = 0;
    MqfGrid grid;
    if (!startRun(listIndex, grid))
        return false;
    ProfileInput in;
    QString err;
    if (!readProfileGrid(grid, listIndex, in, err)) {
        showMessage(this, InputChecker::title(), err, MsgIcon::Exclamation);
        return false;
    }
    // The control end and inlet in force are the ones the lists show.
    const ProfileRun run =
        computeProfileRun(reportHead(), Opt[1]->isChecked() ? 1 : 0, Cbo2->currentIndex(),
                          Cbo2->currentText(), Cbo3->currentText(), grid, in);
    if (run.outcome == ProfileRun::Outcome::Stopped) {
        showMessage(this, QStringLiteral("错误"), run.message, MsgIcon::Exclamation);
        return false;
    }

    MSFlexGrid2->setRowCount(int(run.rows.size()));
    for (int k = 0; k < int(run.rows.size()); ++k) {
        MSFlexGrid2->setItem(k, 0, new QTableWidgetItem(run.rows[size_t(k)].depthText));
        MSFlexGrid2->setItem(k, 1, new QTableWidgetItem(run.rows[size_t(k)].lengthText));
    }
    const QImage picture = drawProfileChart(run.chart);

    const QString text = profileDocumentText(run.report);
    const QString rtfPath = QDir(QDir::fromNativeSeparators(m_projectFolder))
                                .filePath(m_projectName + QStringLiteral("计算说明书.rtf"));
    RtfWriter rtf;
    rtf.text(text);
    if (!picture.isNull())
        rtf.picture(picture);
    if (!rtf.save(rtfPath, &err)) {
        showMessage(this, QStringLiteral("错误"), err, MsgIcon::Exclamation);
        return false;
    }
    if (run.outcome == ProfileRun::Outcome::Failed) {
        // The document shows how far the profile got and why it stopped.
        showMessage(this, QStringLiteral("错误"), run.message, MsgIcon::Exclamation);
        return false;
    }

    Txt2->setPlainText(text);
    if (!picture.isNull()) {
        const QUrl name(QStringLiteral("mqf://profile-chart"));
        Txt2->document()->addResource(QTextDocument::ImageResource, name, picture);
        QTextCursor cur(Txt2->document());
        cur.movePosition(QTextCursor::End);
        cur.insertImage(name.toString());
        Pic2->setPixmap(QPixmap::fromImage(picture));
    }
    return true;
}

// ---------------------------------------------------------------------------
// Opening a project

void FrmMQF::CmdOpen_Click()
{
    const QString ext = mqf::projectExtension(m_mode).mid(1);
    const QString path =
        ui().openFile(this, QStringLiteral("打开工程"), Txt1->text() + QDir::separator(),
                      QStringLiteral("*.%1 (*.%1)").arg(ext));
    if (path.isEmpty())
        return;
    ProjectFileReader r;
    MqfProject p;
    QString err;
    if (!r.open(path, &err) || !readMqfProject(r, m_mode, p, &err)) {
        showMessage(this, QStringLiteral("提示"), err, MsgIcon::Exclamation);
        return;
    }
    MSFlexGrid1->commitEdit();
    if (m_mode == mqf::UniformMode) {
        Opt1[p.target]->setChecked(true);
        Opt1_Click(p.target);
    }
    Cbo1->setCurrentIndex(p.listIndex);
    Cbo1_Click();
    for (int k = 0; k < p.values.size(); ++k)
        MSFlexGrid1->setTextMatrix(k + 1, 1, p.values[k]);
    if (m_mode == mqf::ProfileMode) {
        Cbo2->setCurrentIndex(p.controlEndIndex);
        Cbo2_Click();
        Cbo3->setCurrentIndex(p.inletIndex);
        Cbo3_Click();
    }
    m_projectPath = path;
}
