/*
 * Builds the complex-pipe parameter window: a set of labelled number boxes above a segment grid,
 * wired to the calculator frame's compute and open actions. The count box sizes the grid through
 * TxtCS0_Apply. A commit to a segment's Q or D cell refreshes that segment's velocity. A click on
 * a wave-speed cell records the row in m_row and places Cmd2 at the cell's right end; Cmd2_Click
 * later reads m_row. Computing and opening both go through Texts: texts() gathers box and grid
 * text, and CmdOpen_Click spreads a read Texts back into the controls.
 */
#include "waterhammer/frmsjcs.h"

#include "platform/captions.h"
#include "platform/core/countbox.h"
#include "platform/core/inputcheck.h"
#include "platform/core/report.h"
#include "platform/countboxbind.h"
#include "platform/namedcontrol.h"
#include "platform/numericedit.h"
#include "platform/paramgrid.h"
#include "platform/twips.h"
#include "waterhammer/core/sjcsparams.h"
#include "waterhammer/frmk.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

using namespace sjcswin;

namespace {

// The resistance button's picture: a pipe ring with "K".
QIcon resistanceIcon()
{
    // A transparent 40-pixel square, so only the ring and the letter show on the button face.
    QPixmap pm(40, 40);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 70, 140), 4));
    p.setBrush(QColor(225, 235, 250));
    p.drawEllipse(QRectF(3, 3, 34, 34));
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(22);
    p.setFont(f);
    p.setPen(QColor(160, 30, 30));
    p.drawText(QRectF(0, 0, 40, 40), Qt::AlignCenter, QStringLiteral("K"));
    return QIcon(pm);
}

}  // namespace

FrmSjcs::FrmSjcs(QWidget* parent) : QWidget(parent), m_frame(this, caption(), extension())
{
    setObjectName(QStringLiteral("FrmSjcs"));
    QWidget* page = m_frame.inputPage();
    auto* boxes = new QGridLayout;
    const ParamTable& p = params();
    for (int b = 0; b < BoxCount; ++b) {
        const Param& param = p.at(boxKeys()[b]);
        LblCS[size_t(b)] = named<QLabel>(page, QStringLiteral("LblCS(%1)").arg(b), param.label);
        TxtCS[size_t(b)] = named<NumericLineEdit>(page, QStringLiteral("TxtCS(%1)").arg(b));
        TxtCS[size_t(b)]->setSelectAllMode(SelectAllMode::OnClick);
        TxtCS[size_t(b)]->setText(param.defaultText);
        labelFor(LblCS[size_t(b)], TxtCS[size_t(b)]);
        // Three boxes per grid row, each as a label then its box; box 4, for example, lands in row
        // 1 (4/3), columns 2 and 3 ((4%3)*2).
        boxes->addWidget(LblCS[size_t(b)], b / 3, (b % 3) * 2);
        boxes->addWidget(TxtCS[size_t(b)], b / 3, (b % 3) * 2 + 1);
    }
    auto* tableBox = named<QGroupBox>(page, "Frame1");
    MSFlexGrid1 = m_frame.addGrid(tableBox, "MSFlexGrid1");
    Cmd2 = makeCellButton(tableBox, QStringLiteral("Cmd2"), QStringLiteral("管道抗力系数K及波速计算"),
                          QStyle::SP_FileDialogDetailedView, 320, 320);
    Cmd2->setIcon(resistanceIcon());
    auto* tl = new QVBoxLayout(tableBox);
    tl->addWidget(MSFlexGrid1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(boxes);
    layout->addWidget(tableBox, 1);
    layout->addWidget(m_frame.buttons());

    m_frame.onCompute([this] { CmdCAL1_Click(); });
    m_frame.onOpen([this] { CmdOpen_Click(); });
    connect(Cmd2, &QToolButton::clicked, this, &FrmSjcs::Cmd2_Click);
    connect(MSFlexGrid1, &ParamGrid::gridClicked, this, &FrmSjcs::MSFlexGrid1_Click);
    connect(MSFlexGrid1, &ParamGrid::valueCommitted, this,
            [this](int row, int col, const QString&) { Text1_Committed(row, col); });

    // Form_Load
    const QStringList h = headers();
    const QList<int> widths = columnWidthsTwips();
    MSFlexGrid1->setCols(ColCount);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(1);
    MSFlexGrid1->setEditorName(QStringLiteral("Text1"));
    // The editor is checked before use, so a grid without one is skipped.
    if (MSFlexGrid1->editor())
        MSFlexGrid1->editor()->setSelectAllMode(SelectAllMode::OnFocus);
    MSFlexGrid1->setFreeTextColumn(ColRemark);
    MSFlexGrid1->setRowHeightMinTwips(300);
    int total = 0;
    for (int c = 0; c < ColCount; ++c) {
        MSFlexGrid1->setColWidthTwips(c, widths[c]);
        MSFlexGrid1->setColAlignment(c, Qt::AlignCenter);
        total += widths[c];
    }
    // The grid is at least as wide as its columns: the twip widths are summed, converted to
    // pixels, and 24 pixels are added.
    MSFlexGrid1->setMinimumWidth(twipsToPx(total) + 24);
    MSFlexGrid1->setRows(1);
    for (int c = 0; c < ColCount; ++c)
        MSFlexGrid1->setTextMatrix(0, c, h[c]);
    MSFlexGrid1->setRowHeightTwips(0, 700);
    // The segment count lives in the n box and stays within 0 to kMaxSegments; an applied count
    // resizes the grid through TxtCS0_Apply.
    m_count = new CountBox(TxtCS[BoxN], p.at("n").label, 0, kMaxSegments, 0, [this](int n) { TxtCS0_Apply(n); });
    m_count->setRoundsDecimals(true);
    m_count->setCount(segmentCount(p.at("n").defaultText));
    m_frame.load(topic());
}

FrmSjcs::~FrmSjcs() = default;

void FrmSjcs::TxtCS0_Apply(int n)
{
    // An open cell edit is committed first, since the rows below may be dropped; Cmd2 is hidden
    // because its row may go.
    MSFlexGrid1->commitEdit();
    Cmd2->hide();
    // Row 0 holds the headers, so n segments need n+1 rows; n=3 gives rows 1 to 3, numbered 1, 2
    // and 3.
    MSFlexGrid1->setRows(n + 1);
    for (int r = 1; r <= n; ++r)
        MSFlexGrid1->setTextMatrix(r, ColNo, QString::number(r));
}

void FrmSjcs::MSFlexGrid1_Click(int row, int col)
{
    Cmd2->hide();
    m_row = row;
    // Only segment rows of the wave-speed column get the button; header row 0 never does.
    if (col == ColC && row >= 1) {
        const QRect cell = MSFlexGrid1->cellGeometry(row, col);
        // The button is 320 twips wide, so its right edge meets the cell's right edge.
        Cmd2->move(cell.right() + 1 - twipsToPx(320), cell.top());
        Cmd2->show();
        Cmd2->raise();
    }
}

void FrmSjcs::Text1_Committed(int row, int col)
{
    // Only a segment row's Q or D changes the velocity; a null result from velocityText leaves the
    // V cell as it was.
    if (row < 1 || (col != ColQ && col != ColD))
        return;
    const QString v = velocityText(MSFlexGrid1->TextMatrix(row, ColQ), MSFlexGrid1->TextMatrix(row, ColD));
    if (!v.isNull())
        MSFlexGrid1->setTextMatrix(row, ColV, v);
}

Texts FrmSjcs::texts() const
{
    Texts t;
    for (int b = 0; b < BoxCount; ++b)
        t.boxes << TxtCS[size_t(b)]->text();
    // Row 0 (the headers) is kept, and column 0 (the segment number) is skipped, so each stored
    // row has ColCount-1 cells.
    for (int r = 0; r < MSFlexGrid1->Rows(); ++r) {
        QStringList cells;
        for (int c = 1; c < ColCount; ++c)
            cells << MSFlexGrid1->TextMatrix(r, c);
        t.rows << cells;
    }
    return t;
}

void FrmSjcs::CmdCAL1_Click()
{
    // A count typed and not yet applied is taken first; a refused one stops
    // here with its message.
    if (!m_count->take())
        return;
    // t is shared by reference: the project and input steps each refresh it, so the report prints
    // the same texts the input was read from.
    Texts t;
    CalcSteps<sjcs::Input, sjcs::Result> steps;
    steps.writeProject = [&](ProjectFileWriter& w) {
        t = texts();
        writeProject(w, t);
    };
    steps.readInputs = [&](InputChecker& in, sjcs::Input& input) {
        t = texts();
        input = readInput(t, in);
    };
    steps.compute = [](const sjcs::Input& input) { return sjcs::computeParameters(input); };
    steps.writeReport = [&](const RunContext& run, const sjcs::Input&, const sjcs::Result& res) {
        // A result out of numeric range gives no report, only this warning.
        if (!res.ok)
            return CalcReport::nothing({QStringLiteral("提示"),
                                        QStringLiteral("计算结果超出数值范围，请检查各管段参数！"),
                                        MsgIcon::Exclamation});
        ReportWriter rep;
        writeReport(rep, run.projectName, run.started, t, res);
        return CalcReport::text(rep);
    };
    m_frame.run(steps);
}

void FrmSjcs::CmdOpen_Click()
{
    Texts t;
    const QString path = m_frame.open([&](ProjectFileReader& r, QString* err) { return readProject(r, t, err); },
                                      projectSizeLimit());
    if (path.isEmpty())
        return;
    for (int b = 0; b < BoxCount; ++b)
        TxtCS[size_t(b)]->setText(t.boxes[b]);
    m_count->setCount(segmentCount(t.boxes[BoxN]));
    // The box keeps the count as saved ("7.0" stays).
    TxtCS[BoxN]->setText(t.boxes[BoxN]);
    // Only as many rows as the file holds are written; value() yields empty text for a cell
    // missing from a short row.
    for (int r = 0; r < t.rows.size(); ++r)
        for (int c = 1; c < ColCount; ++c)
            MSFlexGrid1->setTextMatrix(r, c, t.rows[r].value(c - 1));
}

void FrmSjcs::Cmd2_Click()
{
    MSFlexGrid1->commitEdit();
    // The row is copied, so the read and write callbacks keep this segment even if another cell is
    // clicked before the calculator returns.
    const int row = m_row;
    if (row < 1 || row >= MSFlexGrid1->Rows())
        return;
    float d = 0;
    // The calculator takes a radius, half of D: a D of 1.2 gives 0.6. An unreadable D passes an
    // empty radius.
    const QString radius = parseNumber(MSFlexGrid1->TextMatrix(row, ColD), d)
        ? numfmt::generalText(float(double(d) / 2))
        : QString();
    const QStringList h = headers();
    auto read = [this, row, h] {
        WaveSpeedSource s;
        // The count may have shrunk while the calculator was open; the missing text then reports
        // the lost segment instead of reading its cells.
        if (row >= MSFlexGrid1->Rows()) {
            s.missing = QStringLiteral("第%1段管段已不在表中，波速无处返回！").arg(row);
            return s;
        }
        MSFlexGrid1->commitEdit();
        s.d = MSFlexGrid1->TextMatrix(row, ColD);
        s.dLabel = QStringLiteral("第%1段的%2").arg(row).arg(h[ColD]);
        s.ew = TxtCS[BoxEw]->text();
        s.ewLabel = LblCS[BoxEw]->text();
        s.rho = TxtCS[BoxRho]->text();
        s.rhoLabel = LblCS[BoxRho]->text();
        return s;
    };
    auto write = [this, row](const QString& c) {
        MSFlexGrid1->commitEdit();
        MSFlexGrid1->setTextMatrix(row, ColC, c);
    };
    FrmK::open(radius, KTarget::waveSpeed(this, read, write));
}
