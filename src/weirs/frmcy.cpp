#include "weirs/frmcy.h"

#include "weirs/core/sideweir.h"
#include "weirs/core/sideweirparams.h"
#include "platform/captions.h"
#include "platform/calcreport.h"
#include "platform/core/countbox.h"
#include "platform/gridwheel.h"
#include "platform/core/inputcheck.h"
#include "platform/modalwindow.h"
#include "platform/lazypicture.h"
#include "platform/namedcontrol.h"
#include "platform/numericedit.h"
#include "platform/paramgrid.h"
#include "platform/pictureoverlay.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"
#include "platform/reportpage.h"
#include "platform/twips.h"
#include "platform/uiservices.h"
#include "platform/windowregistry.h"
#include "weirs/frmm.h"
#include "weirs/sideweirpictures.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kRowTwips = 290;
// Label and value columns wide enough for the longest label and the
// longest calculation type; the cell buttons stand at the value's right end.
constexpr int kLabelTwips = 2450;
constexpr int kValueTwips = 2350;
constexpr int kButtonOffsetTwips = kValueTwips - 320;

}  // namespace

frmCY::frmCY(QWidget* parent)
    : QWidget(parent), m_frame(this, cy::caption(), cy::projectExtension(), FrameLayout::Panels)
{
    setObjectName(QStringLiteral("frmCY"));
    buildControls();
    Form_Load();
}

frmCY::~frmCY() = default;

void frmCY::buildControls()
{
    setFixedSize(twipsToPx(10600), twipsToPx(7000));

    QFrame* page = m_frame.inputPage();
    MSFlexGrid1 = m_frame.addGrid(page, "MSFlexGrid1");
    MSFlexGrid1->setFixedSize(twipsToPx(kLabelTwips + kValueTwips + 105), twipsToPx(2100));
    MSFlexGrid1->setEditorName(QStringLiteral("Text1"));
    Cmd2 = makeCellButton(page, QStringLiteral("Cmd2"), QStringLiteral("堰流型式示意图"),
                          QStyle::SP_FileDialogInfoView, 300, 280);
    Cmd3 = makeCellButton(page, QStringLiteral("Cmd3"), QStringLiteral("计算正堰流量系数m"),
                          QStyle::SP_FileDialogDetailedView, 300, 280);
    MSFlexGrid2 = m_frame.addGrid(page, "MSFlexGrid2");
    MSFlexGrid2->setFixedWidth(twipsToPx(3705));
    MSFlexGrid2->setEditorName(QStringLiteral("Text2"));
    MSFlexGrid2->setToolTip(QStringLiteral("双击输入数据"));
    TxtN = named<NumericLineEdit>(MSFlexGrid2->viewport(), "TxtN");
    auto* rows = new QVBoxLayout(page);
    rows->setContentsMargins(4, 4, 4, 4);
    rows->addWidget(MSFlexGrid1);
    rows->addWidget(MSFlexGrid2, 1);
    // Moved by the layout, the grid takes its cell buttons along.
    MSFlexGrid1->installEventFilter(this);

    // The diagram frame lies over the whole window until it is clicked.
    FraPIC = named<QGroupBox>(this, "FraPIC", QStringLiteral("示意图"));
    FraPIC->setGeometry(twipRect(100, 120, 10400, 6200));
    FraPIC->setToolTip(QStringLiteral("点击退出示意图"));
    FraPIC->setAutoFillBackground(true);
    // Drawn when the diagram is first opened.
    ImgTU = new LazyPicture(FraPIC, &sideWeirDiagram);
    ImgTU->setObjectName(QStringLiteral("ImgTU"));
    ImgTU->setGeometry(twipRect(400, 300, 9600, 5600));
    ImgTU->setScaledContents(true);
    describePicture(ImgTU, QStringLiteral("侧堰示意图"));
    FraPIC->hide();
    // Closed by a click or by Esc, Enter or Space.
    makePictureOverlay(FraPIC);

    m_frame.onCompute([this] { CmdCAL1_Click(); });
    m_frame.onOpen([this] { CmdOpen_Click(); });
    connect(Cmd2, &QToolButton::clicked, this, &frmCY::Cmd2_Click);
    connect(Cmd3, &QToolButton::clicked, this, &frmCY::Cmd3_Click);
    connect(MSFlexGrid1, &ParamGrid::gridClicked, this, &frmCY::MSFlexGrid1_Click);
    connect(MSFlexGrid1, &ParamGrid::choiceMade, this, [this](int row, int, int) {
        if (row == cy::row::Type)
            Cbo1_Click();
    });
    // The count is taken when the box is left or Enter is pressed.
    connect(TxtN, &QLineEdit::editingFinished, this, &frmCY::TxtN_Change);
}

void frmCY::placeCellButtons()
{
    const bool typeButton = Cmd2->isVisibleTo(m_frame.inputPage());
    MSFlexGrid1->placeBesideCell(Cmd3, cy::row::M, 1, kButtonOffsetTwips);
    MSFlexGrid1->placeBesideCell(Cmd2, cy::row::Type, 1, kButtonOffsetTwips);
    Cmd2->setVisible(typeButton);
}

void frmCY::Form_Load()
{
    ParamGrid* g = MSFlexGrid1;
    g->setupLabelValue(kLabelTwips, kValueTwips, kRowTwips);
    g->setRows(cy::row::Count);
    g->setEditorWidthRatio(0.6);
    if (g->editor())
        g->editor()->setSelectAllMode(SelectAllMode::OnFocus);
    Cbo1 = g->setChoiceRow(cy::row::Type, cy::typeItems(), QStringLiteral("Cbo1"));
    Cbo1->setCurrentIndex(1);
    const QStringList labels = cy::paramLabels(1), values = cy::paramDefaults(1);
    for (int row = 0; row < cy::row::Count; ++row) {
        g->setTextMatrix(row, 0, labels[row]);
        g->setTextMatrix(row, 1, values[row]);
    }
    Cmd2->hide();
    placeCellButtons();

    ParamGrid* c = MSFlexGrid2;
    c->setCols(3);
    c->setFixedRows(cy::CurveFixedRows);
    c->setFixedCols(1);
    c->setColWidthTwips(0, 500);
    c->setColWidthTwips(1, 1420);
    c->setColWidthTwips(2, 1420);
    for (int col = 0; col < 3; ++col)
        c->setColAlignment(col, Qt::AlignCenter);
    c->setRowHeightMinTwips(kRowTwips);
    if (c->editor())
        c->editor()->setSelectAllMode(SelectAllMode::OnFocus);
    TxtN->setText(cy::defaultPointCount());
    resizeCurve(8);
    const QStringList fixed = cy::curveFixedTexts();
    for (int k = 0; k < fixed.size(); ++k)
        c->setTextMatrix(k / 3, k % 3, fixed[k]);
    const QStringList hs = cy::defaultCurveHs(), q = cy::defaultCurveQ();
    for (int k = 0; k < hs.size(); ++k) {
        c->setTextMatrix(3 + k, 1, hs[k]);
        c->setTextMatrix(3 + k, 2, q[k]);
    }
    c->mergeEqualInRow(0, 0, 2);
    c->mergeEqualInRow(1, 0, 1);
    // The curve table is heard by its title row, the count box by the
    // caption in the cells beside it.
    c->setAccessibleName(heardCaption(c->TextMatrix(0, 0)));
    TxtN->setAccessibleName(heardCaption(c->TextMatrix(1, 0)));
    // The count box lies over the empty third cell of the second row.
    TxtN->setGeometry(c->visualRect(c->model()->index(1, 2)).adjusted(1, 1, -1, -1));
    TxtN->raise();
    installGridWheelHook(c);
    // Ours runs before the hook: the wheel scrolls the curve only while the
    // curve grid (or its editor) has the focus.
    c->installEventFilter(this);
    c->viewport()->installEventFilter(this);

    m_frame.load(cy::caption());
}

int frmCY::calcType() const { return Cbo1 ? Cbo1->currentIndex() : -1; }

void frmCY::Cbo1_Click()
{
    const int type = calcType();
    if (type < 0)
        return;
    MSFlexGrid1->setTextMatrix(cy::row::Type, 1, Cbo1->currentText());
    MSFlexGrid1->setTextMatrix(cy::row::Given, 0, cy::givenLabel(type));
    MSFlexGrid1->setTextMatrix(cy::row::Given, 1, cy::givenDefault(type));
}

void frmCY::resizeCurve(int rows)
{
    ParamGrid* c = MSFlexGrid2;
    c->commitEdit();
    c->setRows(rows);
    m_curveRows = rows;
    for (int r = cy::CurveFixedRows; r < rows; ++r)
        c->setTextMatrix(r, 0, QString::number(r - cy::CurveFixedRows + 1));
}

void frmCY::TxtN_Change()
{
    int rows = 0;
    if (!cy::curveRowsForCount(TxtN->text(), rows)) {
        showMessage(this, countOutOfRangeTitle(), countOutOfRangeText(QStringLiteral("曲线点个数"), 1, 1000));
        TxtN->setText(QString::number(m_curveRows - cy::CurveFixedRows));
        return;
    }
    if (rows != m_curveRows)
        resizeCurve(rows);
}

void frmCY::MSFlexGrid1_Click(int row, int col)
{
    if (col != 1)
        return;
    Cmd2->setVisible(row == cy::row::Type);
}

void frmCY::Cmd2_Click()
{
    FraPIC->show();
    FraPIC->raise();
    ImgTU->show();
}

void frmCY::Cmd3_Click()
{
    // A fresh discharge-coefficient window; m reaches row 5 only when a
    // computation completed there.
    auto* frm = qobject_cast<Frmm*>(reloadWindowInMode(QStringLiteral("Frmm"), 0));
    if (!frm)
        return;
    bool computed = false;
    float m = 0;
    const QMetaObject::Connection c =
        connect(frm, &Frmm::coefficientComputed, this, [&computed, &m](float value) {
            computed = true;
            m = value;
        });
    runModal(frm);
    disconnect(c);
    if (computed)
        takeWeirCoefficient(m);
}

void frmCY::takeWeirCoefficient(float m)
{
    MSFlexGrid1->commitEdit();
    MSFlexGrid1->setTextMatrix(cy::row::M, 1, numfmt::f3Plain(m));
}

bool frmCY::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && watched == MSFlexGrid1) {
        placeCellButtons();
    } else if (event->type() == QEvent::Wheel &&
               (watched == MSFlexGrid2 || watched == MSFlexGrid2->viewport())) {
        QWidget* focus = QApplication::focusWidget();
        const bool focused = focus && (focus == MSFlexGrid2 || MSFlexGrid2->isAncestorOf(focus)) && focus != TxtN;
        if (!focused) {
            event->accept();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// "开始计算" and "打开工程数据"

void frmCY::writeProject(ProjectFileWriter& w) const
{
    cy::SideWeirProject p;
    p.countText = TxtN->text();
    const GridColumns grid = MSFlexGrid1->columns();
    p.params = grid.values;
    for (int row = 0; row < MSFlexGrid2->Rows(); ++row)
        for (int col = 0; col < 3; ++col)
            p.curveCells << MSFlexGrid2->TextMatrix(row, col);
    cy::writeSideWeirProject(w, p, grid.labels);
}

void frmCY::CmdCAL1_Click()
{
    MSFlexGrid2->commitEdit();
    // A count typed but not yet taken is taken now, so the file and the
    // computation see the same curve.
    TxtN_Change();
    CalcSteps<SideWeirInput, SideWeirResult> steps;
    steps.writeProject = [this](ProjectFileWriter& w) { writeProject(w); };
    steps.readInputs = [this](InputChecker& checker, SideWeirInput& in) {
        cy::Curve curve;
        for (int row = cy::CurveFixedRows; row < m_curveRows; ++row) {
            curve.hs << MSFlexGrid2->TextMatrix(row, 1);
            curve.Q << MSFlexGrid2->TextMatrix(row, 2);
        }
        cy::readSideWeirInputs(MSFlexGrid1->columns(), calcType(), curve, checker, in);
    };
    steps.compute = [](const SideWeirInput& in) { return computeSideWeir(in); };
    const QString typeText = Cbo1->currentText();
    steps.writeReport = [typeText](const RunContext& run, const SideWeirInput& in, const SideWeirResult& res) {
        if (!res.ok)
            return CalcReport::nothing({QStringLiteral("提示"), res.message, MsgIcon::Information});
        ReportWriter rep;
        cy::writeSideWeirReport(rep, run.projectName, run.started, typeText, in, res);
        CalcReport report = CalcReport::text(rep);
        if (!res.converged)
            report.stoppedPartWay({QStringLiteral("提示"), cy::sideWeirNotConvergedText(), MsgIcon::Information});
        return report;
    };
    if (m_frame.run(steps) == RunOutcome::StoppedPartWay &&
        m_frame.chain().report().end() == CalcReport::End::StoppedPartWay)
        showReport(m_frame.reportBox(), m_frame.chain().report().shownText());
}

void frmCY::CmdOpen_Click()
{
    cy::SideWeirProject p;
    const QString path =
        m_frame.open([&p](ProjectFileReader& r, QString* err) { return cy::readSideWeirProject(r, p, err); });
    if (path.isEmpty())
        return;
    MSFlexGrid1->commitEdit();
    MSFlexGrid2->commitEdit();
    TxtN->setText(p.countText);
    resizeCurve(p.curveRows);
    // The stored type is selected without its handler: row 2 keeps the
    // stored value, not the type's default.
    Cbo1->setCurrentIndex(p.type);
    for (int row = 0; row < cy::row::Count; ++row)
        MSFlexGrid1->setTextMatrix(row, 1, p.params[row]);
    MSFlexGrid1->setTextMatrix(cy::row::Given, 0, cy::givenLabel(p.type));
    for (int k = 0; k < p.curveCells.size(); ++k)
        MSFlexGrid2->setTextMatrix(k / 3, k % 3, p.curveCells[k]);
    MSFlexGrid2->clearSpans();
    MSFlexGrid2->mergeEqualInRow(0, 0, 2);
    MSFlexGrid2->mergeEqualInRow(1, 0, 1);
}
