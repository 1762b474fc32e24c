/*
 * Builds the combined-discharge-curve window in the calculator frame's results layout. It keeps
 * every tailwater case in m_data and shows one case at a time in the input grid. Each count box
 * calls applyCounts with its new count and the other boxes' current counts; applyCounts resizes
 * m_data, lays both grids out again and reloads the shown case from m_data. EditMode 1 means a
 * case is being edited: grid cells can be edited, while the selector, the compute button and the
 * count boxes are disabled. EditMode 2 means no case is being edited. Command1 switches between
 * the two, and on leaving it stores the grid's case through storeCase. CmdCAL1_Click takes the
 * counts and names, then runs the frame steps, which save, check, solve every case and fill the
 * result table.
 */
#include "diversion/frmlhxl.h"

#include "platform/captions.h"
#include "platform/calcreport.h"
#include "platform/countboxbind.h"
#include "platform/namedcontrol.h"
#include "platform/numericedit.h"
#include "platform/paramgrid.h"
#include "platform/core/projectfile.h"
#include "platform/twips.h"
#include "platform/uiservices.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Rows 0 and 1 hold the tailwater level and discharge in column 1, row 2 holds the structure names
// and row 3 the level/discharge headers. Point p (1-based) is in row p+3.
constexpr int kFirstPointRow = 4;
// Column widths (twips) that show the headers whole: a level or discharge
// column of the input grid, a column of the result table (the structure
// names there are drawn with their leading blanks).
constexpr int kInputColTwips = 1400;
constexpr int kResultColTwips = 1900;

// Paints a cell with the palette's button brush. It is used for the header row 3 and for the
// unused cells of rows 0 and 1.
void grey(ParamGrid* g, int row, int col)
{
    g->setTextMatrix(row, col, g->TextMatrix(row, col));  // the cell exists
    if (QTableWidgetItem* it = g->item(row, col))
        it->setBackground(g->palette().brush(QPalette::Button));
}

// Both grids: `rows` x `cols`, column 0 fixed and `firstTwips` wide, every
// other column `otherTwips`, all centred, row 1 420 twips high. The widths
// show the headers and the default structure names whole.
void sizeGrid(ParamGrid* g, int rows, int cols, int fixedRows, int firstTwips, int otherTwips)
{
    // Spans are cleared before rows and columns change, so merges from an earlier layout do not
    // remain when the grid is resized.
    g->clearSpans();
    g->setRows(rows);
    g->setCols(cols);
    g->setFixedRows(fixedRows);
    g->setFixedCols(1);
    for (int c = 0; c < cols; ++c) {
        g->setColWidthTwips(c, c == 0 ? firstTwips : otherTwips);
        g->setColAlignment(c, Qt::AlignCenter);
    }
    // Row 1 is the tailwater-discharge row in the input grid and the second header row in the
    // result grid.
    g->setRowHeightTwips(1, 420);
}

}  // namespace

FrmLHXL::FrmLHXL(QWidget* parent)
    : QWidget(parent), m_frame(this, lhxl::caption(), lhxl::projectExtension(), FrameLayout::Results)
{
    setObjectName(QStringLiteral("FrmLHXL"));
    buildControls();
    Form_Load();
}

FrmLHXL::~FrmLHXL() = default;

void FrmLHXL::buildControls()
{
    QFrame* Page1 = m_frame.inputPage();
    QFrame* Page2 = m_frame.reportPage();
    m_frame.tabs()->setTabText(0, lhxl::inputTabTitle());
    m_frame.tabs()->setTabText(1, lhxl::resultTabTitle());

    Frame2 = named<QGroupBox>(Page1, "Frame2", lhxl::inputFrameTitle());
    MSFlexGrid1 = m_frame.addGrid(Frame2, "MSFlexGrid1");
    MSFlexGrid1->setEditorName(QStringLiteral("Text1"));
    MSFlexGrid1->setAutoFloat(false);
    MSFlexGrid1->setTextRow(2, true);
    if (MSFlexGrid1->editor())
        MSFlexGrid1->editor()->setSelectAllMode(SelectAllMode::OnFocus);
    // The minimum size fits a 1400-twip first column plus six input columns, and 15 rows of 300
    // twips.
    MSFlexGrid1->setMinimumSize(twipsToPx(1400 + 6 * kInputColTwips) + 24, twipsToPx(300) * 15);
    for (int b = 0; b < lhxl::BoxCount; ++b) {
        TxtCS[b] = named<QLineEdit>(Page1, QStringLiteral("TxtCS(%1)").arg(b));
        LblCS[b] = named<QLabel>(Page1, QStringLiteral("LblCS(%1)").arg(b), lhxl::boxLabel(b));
        installSelectAll(TxtCS[b], SelectAllMode::OnClick);
        labelFor(LblCS[b], TxtCS[b]);
    }
    LblF0 = named<QLabel>(Page1, "LblF(0)", lhxl::caseSelectorText());
    // The case number stands in the blanks of "第    个下游水位".
    TxtP = named<QLabel>(LblF0, "TxtP", QStringLiteral("1"));
    auto* inLabel = new QHBoxLayout(LblF0);
    // The left margin equals the width of "第 ", so TxtP sits in the blank of the selector text.
    inLabel->setContentsMargins(LblF0->fontMetrics().horizontalAdvance(QStringLiteral("第 ")), 0, 0, 0);
    inLabel->addWidget(TxtP, 0, Qt::AlignLeft | Qt::AlignVCenter);
    inLabel->addStretch();
    UpDown1 = named<QSpinBox>(Page1, "UpDown1");
    UpDown1->setFixedWidth(18);  // the arrows only: TxtP shows the number
    UpDown1->setToolTip(lhxl::caseSelectorTip());
    // The range stays 1..1 until applyCounts sets the maximum to the case count.
    UpDown1->setRange(1, 1);
    labelFor(LblF0, UpDown1);   // "第    个下游水位", the number in its blank
    Command1 = named<QPushButton>(Page1, "Command1", lhxl::editOpenCaption());

    Frame1 = named<QGroupBox>(Page2, "Frame1");
    Label2 = named<QLabel>(Frame1, "Label2", lhxl::resultTitle());
    Label2->setAlignment(Qt::AlignCenter);
    MSFlexGrid2 = named<ParamGrid>(Frame1, "MSFlexGrid2");
    MSFlexGrid2->setAutoFloat(false);
    labelFor(Label2, MSFlexGrid2);

    auto* gridBox = new QVBoxLayout(Frame2);
    gridBox->addWidget(MSFlexGrid1);
    // The side column: the count boxes, the case selector, then the case
    // editor's button over the frame's two, one under the other.
    auto* side = new QGridLayout;
    for (int b = 0; b < lhxl::BoxCount; ++b) {
        side->addWidget(LblCS[b], b, 0);
        side->addWidget(TxtCS[b], b, 1);
    }
    auto* selector = new QHBoxLayout;
    selector->addWidget(LblF0);
    selector->addWidget(UpDown1);
    selector->addStretch();
    // Rows 0 to BoxCount-1 hold the count boxes, and the selector and three buttons fill rows 3 to
    // 6. The stretch on row 7 keeps them at the top.
    side->addLayout(selector, 3, 0, 1, 2);
    side->addWidget(Command1, 4, 0, 1, 2);
    side->addWidget(m_frame.openButton(), 5, 0, 1, 2);
    side->addWidget(m_frame.computeButton(), 6, 0, 1, 2);
    side->setRowStretch(7, 1);
    m_frame.buttons()->hide();  // its two buttons stand in the side column
    auto* page = new QHBoxLayout(Page1);
    page->addWidget(Frame2, 1);
    page->addLayout(side);
    auto* result = new QVBoxLayout(Frame1);
    result->addWidget(Label2);
    result->addWidget(MSFlexGrid2, 1);
    auto* page2 = new QVBoxLayout(Page2);
    page2->addWidget(Frame1);

    // No report box and no report file: the result table is the output.
    m_frame.onCompute([this] { CmdCAL1_Click(); });
    m_frame.onOpen([this] { CmdOpen_Click(); });
    connect(Command1, &QPushButton::clicked, this, &FrmLHXL::Command1_Click);
    connect(UpDown1, &QSpinBox::valueChanged, this, &FrmLHXL::UpDown1_Change);
    connect(MSFlexGrid1, &ParamGrid::gridClicked, this, &FrmLHXL::MSFlexGrid1_Click);
    connect(MSFlexGrid1, &ParamGrid::valueCommitted, this, &FrmLHXL::Text1_Committed);
}

void FrmLHXL::Form_Load()
{
    EditMode = 2;
    // The default counts are parsed once and used for the boxes, the data and the first layout.
    int counts[lhxl::BoxCount];
    for (int b = 0; b < lhxl::BoxCount; ++b)
        counts[b] = lhxl::boxDefault(b).toInt();
    // Each callback builds the counts from its own new value and the other boxes' current counts.
    // For example, if the structures box takes 4 while cases is 3 and points is 10, the call is
    // applyCounts(3, 4, 10).
    for (int b = 0; b < lhxl::BoxCount; ++b)
        m_count[b] = new CountBox(TxtCS[b], lhxl::boxLabel(b).trimmed(), lhxl::boxMin(b),
                                  lhxl::boxMax(b), counts[b], [this, b](int n) {
                                      int c[lhxl::BoxCount];
                                      for (int k = 0; k < lhxl::BoxCount; ++k)
                                          c[k] = k == b ? n : m_count[k]->count();
                                      applyCounts(c[0], c[1], c[2]);
                                  });
    // m_data is created before applyCounts, because applyCounts resizes it and reads it back into
    // the grids.
    m_data = lhxl::makeData(counts[0], counts[1], counts[2]);
    applyCounts(counts[0], counts[1], counts[2]);
    m_frame.load(lhxl::caption());
}

// The spin box is 1-based, while cases in m_data are 0-based.
int FrmLHXL::shownCase() const { return UpDown1->value() - 1; }

void FrmLHXL::applyCounts(int cases, int structures, int points)
{
    // The grid's contents are replaced from m_data by showCase, so only stored cases survive a
    // change of counts. This is why setEditing disables the count boxes while a case is being
    // typed.
    MSFlexGrid1->commitEdit();
    m_data.resize(cases, structures, points);
    UpDown1->setMaximum(cases);  // a shown case beyond the count moves to the last
    layoutInputGrid();
    layoutResultGrid();
    showCase(shownCase());
}

void FrmLHXL::layoutInputGrid()
{
    ParamGrid* g = MSFlexGrid1;
    const int S = m_data.structures;
    // The grid has points+4 rows and one column more than the curve columns, because column 0
    // holds the row labels. There are no fixed rows, so floatEditor can open the header rows 0 to
    // 2.
    sizeGrid(g, m_data.points + kFirstPointRow, lhxl::curveColumns(S) + 1, 0, 2000, kInputColTwips);
    const QStringList labels = lhxl::inputRowLabels();
    for (int r = 0; r < labels.size(); ++r)
        g->setTextMatrix(r, 0, labels[r]);
    for (int p = 1; p <= m_data.points; ++p)
        g->setTextMatrix(p + kFirstPointRow - 1, 0, QString::number(p));
    for (int s = 0; s < S; ++s) {
        const int col = lhxl::levelColumn(s);
        // The name is written to both columns of the structure, so mergeEqualInRow joins them into
        // one cell.
        g->setTextMatrix(2, col, m_data.names.value(s));
        g->setTextMatrix(2, col + 1, m_data.names.value(s));
        g->setTextMatrix(3, col, lhxl::levelHeader());
        g->setTextMatrix(3, col + 1, lhxl::dischargeHeader());
    }
    // Row 3 is greyed from column 1 on. Rows 0 and 1 are blanked and greyed from column 2 on,
    // which leaves only column 1 for the tailwater level and discharge.
    for (int c = 1; c < g->Cols(); ++c) {
        grey(g, 3, c);
        if (c >= 2) {
            g->setTextMatrix(0, c, QString());
            g->setTextMatrix(1, c, QString());
            grey(g, 0, c);
            grey(g, 1, c);
        }
    }
    mergeInputHeaders();
}

void FrmLHXL::mergeInputHeaders()
{
    // The greyed blocks of rows 0 and 1, and each name over its two columns.
    const int last = lhxl::curveColumns(m_data.structures);
    MSFlexGrid1->clearSpans();
    // Each row's equal neighbouring cells are merged: the blank grey cells of rows 0 and 1 from
    // column 2, and each name pair in row 2 from column 1.
    MSFlexGrid1->mergeEqualInRow(0, 2, last);
    MSFlexGrid1->mergeEqualInRow(1, 2, last);
    MSFlexGrid1->mergeEqualInRow(2, 1, last);
}

void FrmLHXL::layoutResultGrid()
{
    ParamGrid* g = MSFlexGrid2;
    const int S = m_data.structures;
    // The result grid has cases+2 rows (two header rows) and S+4 columns: four leading columns,
    // then one column per structure.
    sizeGrid(g, m_data.cases + 2, S + 4, 2, 500, kResultColTwips);
    const QStringList row0 = lhxl::resultHeaderRow0(), row1 = lhxl::resultHeaderRow1();
    for (int c = 0; c < 4; ++c) {
        g->setTextMatrix(0, c, row0[c]);
        g->setTextMatrix(1, c, row1[c]);
    }
    for (int s = 0; s < S; ++s) {
        g->setTextMatrix(0, s + 4, lhxl::resultStructureHeader());
        const QString name = m_data.names.value(s);
        // A name still at its default is shown with the result table's own default wording for
        // that structure.
        g->setTextMatrix(1, s + 4, name == lhxl::defaultName(s + 1) ? lhxl::resultDefaultName(s + 1) : name);
    }
    for (int c = 1; c <= m_data.cases; ++c)
        g->setTextMatrix(c + 1, 0, QString::number(c));
    // Row 0 is merged where its headers repeat, and column 0 is merged over the two header rows.
    g->mergeEqualInRow(0, 0, S + 3);
    g->mergeEqualInColumn(0, 0, m_data.cases + 1);
}

void FrmLHXL::showCase(int c)
{
    // A case outside 0..cases-1 leaves the grid and TxtP unchanged.
    if (c < 0 || c >= m_data.cases)
        return;
    TxtP->setText(QString::number(c + 1));
    const lhxl::CaseCells cells = lhxl::caseCells(m_data, c);
    MSFlexGrid1->setTextMatrix(0, 1, cells.tailLevel);
    MSFlexGrid1->setTextMatrix(1, 1, cells.tailDischarge);
    for (int p = 0; p < m_data.points; ++p)
        for (int k = 0; k < lhxl::curveColumns(m_data.structures); ++k)
            MSFlexGrid1->setTextMatrix(p + kFirstPointRow, k + 1, cells.points[p].value(k));
}

// Reads the same cells that showCase writes, so storeCase receives the case in the layout that
// showCase uses.
lhxl::CaseCells FrmLHXL::gridCase() const
{
    lhxl::CaseCells cells;
    cells.tailLevel = MSFlexGrid1->TextMatrix(0, 1);
    cells.tailDischarge = MSFlexGrid1->TextMatrix(1, 1);
    for (int p = 0; p < m_data.points; ++p) {
        QStringList row;
        for (int k = 0; k < lhxl::curveColumns(m_data.structures); ++k)
            row << MSFlexGrid1->TextMatrix(p + kFirstPointRow, k + 1);
        cells.points << row;
    }
    return cells;
}

void FrmLHXL::takeNames()
{
    for (int s = 0; s < m_data.structures; ++s) {
        // Each name is read from its level column, and the result table gets it as typed, without
        // the default-name wording used in layoutResultGrid.
        m_data.names[s] = MSFlexGrid1->TextMatrix(2, lhxl::levelColumn(s));
        MSFlexGrid2->setTextMatrix(1, s + 4, m_data.names[s]);
    }
}

void FrmLHXL::setEditing(bool on)
{
    EditMode = on ? 1 : 2;
    Command1->setText(on ? lhxl::editCloseCaption() : lhxl::editOpenCaption());
    UpDown1->setEnabled(!on);
    m_frame.computeButton()->setEnabled(!on);
    // A count changed while a case is typed would lay the grid out again
    // from the stored arrays: the counts wait until the case is stored.
    for (QLineEdit* box : TxtCS)
        box->setEnabled(!on);
}

void FrmLHXL::Command1_Click()
{
    // The first click opens the case for editing, and the second click stores it.
    if (EditMode != 1) {
        setEditing(true);
        return;
    }
    MSFlexGrid1->commitEdit();
    QString err;
    // On failure EditMode stays 1, so the selector and counts stay locked until the case is
    // stored.
    if (!lhxl::storeCase(m_data, shownCase(), gridCase(), err)) {
        showMessage(this, QStringLiteral("提示"), err, MsgIcon::Exclamation);
        return;  // the editor stays open with what was typed
    }
    setEditing(false);
}

void FrmLHXL::UpDown1_Change(int c) { showCase(c - 1); }

void FrmLHXL::MSFlexGrid1_Click(int row, int col)
{
    // Clicks do nothing unless a case is being edited, and column 0 never opens the editor.
    if (EditMode != 1 || col < 1)
        return;
    // The editable cells are the two tailwater cells (rows 0 and 1, column 1), the name row 2 and
    // the point rows from row 4 on. For example, a click on (1, 3) or on the header row 3 opens
    // nothing.
    const bool editable = (row <= 1 && col == 1) || row == 2 || row >= kFirstPointRow;
    if (editable)
        MSFlexGrid1->floatEditor(row, col);
}

void FrmLHXL::Text1_Committed(int row, int col)
{
    // Only a name edit needs handling here; other cells are read by gridCase when the case is
    // stored.
    if (row != 2 || col < 1)
        return;
    // A name belongs to the structure's pair of columns.
    const int s = lhxl::structureOfColumn(col);
    const QString name = MSFlexGrid1->TextMatrix(2, col);
    MSFlexGrid1->setTextMatrix(2, lhxl::levelColumn(s), name);
    MSFlexGrid1->setTextMatrix(2, lhxl::levelColumn(s) + 1, name);
    mergeInputHeaders();
    takeNames();
}

void FrmLHXL::CmdCAL1_Click()
{
    for (CountBox* b : m_count)
        if (!b->take())
            return;  // a refused count: its message is shown
    MSFlexGrid1->commitEdit();
    // The names are taken from the grid, but the point cells are not. Cases reach m_data only
    // through Command1, and the compute button is disabled while a case is being edited.
    takeNames();
    using Results = std::vector<LhxlCaseResult>;
    CalcSteps<lhxl::Data, Results> steps;
    steps.writeProject = [this](ProjectFileWriter& w) {
        const QString boxes[lhxl::BoxCount] = {TxtCS[0]->text(), TxtCS[1]->text(), TxtCS[2]->text()};
        lhxl::writeProject(w, boxes, m_data);
    };
    steps.readInputs = [this](InputChecker& in, lhxl::Data& d) {
        QString err;
        if (!lhxl::checkData(m_data, err))
            in.fail(err);
        d = m_data;
    };
    steps.compute = [](const lhxl::Data& d) { return computeAllCases(d); };
    // The rows are written from grid row 2 and from column 1, so the headers and the case numbers
    // in column 0 stay as laid out.
    steps.writeReport = [this](const RunContext&, const lhxl::Data& d, const Results& res) {
        const QList<QStringList> rows = resultRows(d, res);
        for (int c = 0; c < rows.size(); ++c)
            for (int k = 1; k < rows[c].size(); ++k)
                MSFlexGrid2->setTextMatrix(c + 2, k, rows[c][k]);
        CalcReport report = CalcReport::inWindow(CalcReport::Completion::Shown);
        const QList<int> unsolved = unsolvedCases(res);
        if (!unsolved.isEmpty())
            report.stoppedPartWay({QStringLiteral("提示"), unsolvedText(unsolved), MsgIcon::Information});
        return report;
    };
    m_frame.run(steps);
}

void FrmLHXL::CmdOpen_Click()
{
    lhxl::Data d;
    const QString path =
        m_frame.open([&](ProjectFileReader& r, QString* err) { return lhxl::readProject(r, d, err); });
    if (path.isEmpty())
        return;
    // Editing is closed without storing the grid's case, because the opened data replaces all
    // cases.
    if (EditMode == 1)
        setEditing(false);
    m_data = d;
    // The three boxes take the file's counts, and applyCounts is then called once with all three.
    m_count[lhxl::BoxCases]->setCount(d.cases, false);
    m_count[lhxl::BoxStructures]->setCount(d.structures, false);
    m_count[lhxl::BoxPoints]->setCount(d.points, false);
    // The selector goes back to case 1, so a shown case beyond the new count is never requested.
    UpDown1->setValue(1);
    applyCounts(d.cases, d.structures, d.points);
    // layoutInputGrid has written the names from m_data into row 2, and takeNames copies them as
    // read into the result table's row 1.
    takeNames();
    showCase(0);
}
