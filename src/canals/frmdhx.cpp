/*
 * Builds and runs the siphon calculation window: a parameter grid, a segment grid whose row count
 * follows the count typed in the parameter grid, a floating pipe-size panel, a transition-loss
 * panel, two stacked diagrams and a notice overlay. The constructor builds every control and wires
 * its signals before Form_Load fills labels and defaults, so Form_Load must run second. The size
 * button and the panel's return button share the cell kept in m_sizeRow and m_sizeCol, and the
 * panel's diameter line leaves its value in m_diameter for the radius cell. Computing reconciles
 * the segment rows with the count, takes a snapshot of both grids and hands four steps (write
 * project, read inputs, compute, write report) to the frame's run chain. Opening a project writes
 * the saved cells back into both grids.
 */
#include "canals/frmdhx.h"

#include "canals/core/dhxcalc.h"
#include "canals/core/dhxinput.h"
#include "canals/core/dhxparams.h"
#include "canals/dhxpictures.h"
#include "canals/core/dhxproject.h"
#include "canals/core/dhxreport.h"
#include "canals/jbdlosspanel.h"
#include "platform/captions.h"
#include "platform/calcreport.h"
#include "platform/core/inputcheck.h"
#include "platform/desktopstate.h"
#include "platform/lazypicture.h"
#include "platform/namedcontrol.h"
#include "platform/paramgrid.h"
#include "platform/projectbar.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Row height of the parameter grid, handed to setupLabelValue together with the two column widths.
constexpr int kRowHeight = 300;  // twips

// Makes one of the size panel's result lines: a named label whose text is drawn in red.
QLabel* redLine(QWidget* parent, const char* name)
{
    auto* l = named<QLabel>(parent, name);
    l->setStyleSheet(QStringLiteral("color: rgb(255,0,0);"));
    return l;
}

}  // namespace

// The frame is given the window caption and the project extension, so its project bar and open
// dialog use them from the start.
FrmDHX::FrmDHX(QWidget* parent) : QWidget(parent), m_frame(this, dhx::caption(), dhx::projectExtension())
{
    setObjectName(QStringLiteral("FrmDHX"));
    // Form_Load writes into the widgets created here, so this call has to come first.
    buildControls();
    Form_Load();
}

FrmDHX::~FrmDHX() = default;

void FrmDHX::buildControls()
{
    QFrame* input = m_frame.inputPage();
    m_frame.placeBarBelow();

    // Parameter grid: labels in a fixed column, no fixed row.
    MSFlexGrid1 = named<ParamGrid>(input, "MSFlexGrid1");
    MSFlexGrid1->setEditorName(QStringLiteral("Text1"));
    const QList<int> pw = dhx::paramColumnWidths();
    // Column 0 holds the labels at width pw[0] and column 1 the values at width pw[1], both in
    // twips.
    MSFlexGrid1->setupLabelValue(pw[0], pw[1], kRowHeight);
    MSFlexGrid1->setRows(dhx::ParamRows);
    // The grid is exactly as wide as its two columns converted to pixels, plus a small allowance
    // for the border.
    MSFlexGrid1->setFixedWidth(twipsToPx(pw[0] + pw[1]) + 6);
    // The border on both sides plus every row's height, so all ParamRows rows show at once and the
    // grid never scrolls vertically.
    int paramHeight = MSFlexGrid1->frameWidth() * 2 + 2;
    for (int r = 0; r < dhx::ParamRows; ++r)
        paramHeight += MSFlexGrid1->rowHeight(r);
    MSFlexGrid1->setFixedHeight(paramHeight);

    // Segment grid: title and header rows, one row per segment; the window
    // floats the editor, the type list and the size button itself.
    MSFlexGrid3 = named<ParamGrid>(input, "MSFlexGrid3");
    MSFlexGrid3->setEditorName(QStringLiteral("Text3"));
    // With automatic floating off, MSFlexGrid3_Click decides per column whether the editor, the
    // type list or nothing is floated over the clicked cell.
    MSFlexGrid3->setAutoFloat(false);
    MSFlexGrid3->setWordWrap(true);  // the headers take two lines
    MSFlexGrid3->setCols(dhx::SegmentColumns);
    MSFlexGrid3->setFixedCols(0);
    MSFlexGrid3->setRows(dhx::SegmentFixedRows);
    // All title and header rows are fixed, so data rows start at SegmentFixedRows in every loop
    // below.
    MSFlexGrid3->setFixedRows(dhx::SegmentFixedRows);
    const QList<int> sw = dhx::segmentColumnWidths();
    int segWidth = 0;
    for (int c = 0; c < sw.size(); ++c) {
        MSFlexGrid3->setColWidthTwips(c, sw[c]);
        MSFlexGrid3->setColAlignment(c, Qt::AlignCenter);
        // The column widths are summed here so that the minimum width below fits every column.
        segWidth += sw[c];
    }
    MSFlexGrid3->setMinimumWidth(twipsToPx(segWidth) + 24);
    // The title, the headers and eight segments in view.
    MSFlexGrid3->setMinimumHeight(twipsToPx(dhx::SegmentHeaderHeight) + 9 * MSFlexGrid3->rowHeight(0) + 6);
    // The type column answers clicks with this list, and a pick arrives through choiceMade and is
    // handled in Cbo3_Click.
    Cbo3 = MSFlexGrid3->setChoiceColumn(dhx::ColType, dhx::typeItems(), QStringLiteral("Cbo3"));
    // The size button is created hidden; MSFlexGrid3_Click places it beside a dimension cell, and
    // Cmd3_Click opens the size panel for that cell.
    Cmd3 = makeCellButton(input, QStringLiteral("Cmd3"), dhx::sizeButtonTip(),
                          QStyle::SP_FileDialogDetailedView);

    // Frame7 must exist before the tracking loop at the end, which installs the filter on it and
    // on every child it has at that moment.
    Frame7 = createLossTablePanel(input);

    FraPic = named<QGroupBox>(input, "FraPic", QStringLiteral("示意图"));
    auto* pic = new QGridLayout(FraPic);
    ImgS[0] = named<QLabel>(FraPic, "ImgS(0)");
    ImgS[0]->setPixmap(compactPixmap(siphonDiagram()));
    // The transition figure shows only when its row is chosen: drawn then.
    ImgS[1] = new LazyPicture(FraPic, transitionFigureSize(), &transitionFigure);
    ImgS[1]->setObjectName(QStringLiteral("ImgS(1)"));
    // Both diagrams go into the same grid cell, stacked on top of each other; showDiagram shows
    // and raises one while hiding the other.
    pic->addWidget(ImgS[0], 0, 0, Qt::AlignCenter);
    pic->addWidget(ImgS[1], 0, 0, Qt::AlignCenter);
    // The frame's button row sits below the diagrams in row 1.
    pic->addWidget(m_frame.buttons(), 1, 0);

    auto* left = new QVBoxLayout;
    left->addWidget(MSFlexGrid1);
    left->addWidget(Frame7, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(MSFlexGrid3, 1);
    right->addWidget(FraPic);
    auto* page = new QHBoxLayout(input);
    page->addLayout(left);
    // The right column takes the extra width, so the segment grid grows and the parameter grid
    // stays at its fixed width.
    page->addLayout(right, 1);

    // The size panel is built before the signals below are connected, because MSFlexGrid2, Text4,
    // Check1, Check2 and Cmd4 are created there and would still be null otherwise.
    buildSizePanel();

    // The notice lies over the window until "确 定".
    PicTS = named<QFrame>(this, "PicTS");
    // The notice is a child of the window but not in any layout, so resizeEvent positions it by
    // hand.
    PicTS->setFrameShape(QFrame::Box);
    PicTS->setAutoFillBackground(true);
    PicTS->setStyleSheet(QStringLiteral("QFrame#PicTS { background: rgb(255,255,225); }"));
    auto* ts = new QVBoxLayout(PicTS);
    LblTS = named<QLabel>(PicTS, "LblTS");
    LblTS->setWordWrap(true);
    CmdTS = named<QPushButton>(PicTS, "CmdTS", QStringLiteral("确 定"));
    ts->addWidget(LblTS);
    ts->addWidget(CmdTS, 0, Qt::AlignCenter);
    // A fixed size lets resizeEvent centre the notice from its known width and height.
    PicTS->setFixedSize(360, 150);

    m_frame.addGrid(MSFlexGrid1);
    m_frame.addGrid(MSFlexGrid3);

    connect(MSFlexGrid1, &ParamGrid::gridClicked, this, &FrmDHX::MSFlexGrid1_Click);
    connect(MSFlexGrid3, &ParamGrid::gridClicked, this, &FrmDHX::MSFlexGrid3_Click);
    // The column argument is dropped: the type list only ever floats over ColType, so the row and
    // item index are enough.
    connect(MSFlexGrid3, &ParamGrid::choiceMade, this,
            [this](int row, int, int index) { Cbo3_Click(row, index); });
    connect(MSFlexGrid2, &ParamGrid::valueCommitted, this, &FrmDHX::Text2_Committed);
    connect(Cmd3, &QToolButton::clicked, this, &FrmDHX::Cmd3_Click);
    connect(Cmd4, &QPushButton::clicked, this, &FrmDHX::Cmd4_Click);
    connect(Text4, &QLineEdit::textChanged, this, &FrmDHX::Text4_Change);
    connect(Check1, &QCheckBox::clicked, this, &FrmDHX::Check1_Click);
    connect(Check2, &QCheckBox::clicked, this, &FrmDHX::Check2_Click);
    connect(CmdTS, &QPushButton::clicked, this, &FrmDHX::CmdTS_Click);
    // The frame's compute and open buttons route to this window's own handlers.
    m_frame.onCompute([this] { CmdCAL1_Click(); });
    m_frame.onOpen([this] { CmdOpen_Click(); });

    // The diagrams follow the mouse: over the two grids the siphon, over the
    // loss table (its frame and everything in it) the transition figure.
    QList<QWidget*> tracked = {MSFlexGrid1->viewport(), MSFlexGrid3->viewport(), Frame7};
    // findChildren searches all descendants, but only those that exist now; a widget added to
    // Frame7 later gets no filter and no diagram switch.
    tracked += Frame7->findChildren<QWidget*>();
    for (QWidget* wdg : tracked) {
        // Tracking makes MouseMove arrive without a button held, so the diagram swaps on hover
        // alone.
        wdg->setMouseTracking(true);
        // The window filters these widgets' events itself; eventFilter maps each watched widget to
        // its MouseMove handler.
        wdg->installEventFilter(this);
    }
}

void FrmDHX::buildSizePanel()
{
    // The panel is a child of the input page but is not placed in the page layout; it floats at
    // the fixed geometry set below.
    Frame1 = named<QGroupBox>(m_frame.inputPage(), "Frame1", dhx::panelCaption());
    Frame1->setAutoFillBackground(true);
    Frame1->setStyleSheet(QStringLiteral(
        "QGroupBox#Frame1 { background: palette(window); border: 1px solid gray; margin-top: 8px; }"
        "QGroupBox#Frame1::title { color: blue; subcontrol-origin: margin; left: 8px; }"));
    auto* grid = new QGridLayout(Frame1);

    auto* left = new QVBoxLayout;
    auto* vrow = new QHBoxLayout;
    Label7 = named<QLabel>(Frame1, "Label7", dhx::velocityCaption());
    // Every change to the velocity recomputes the diameter and area lines through Text4_Change.
    Text4 = named<QLineEdit>(Frame1, "Text4");  // free text: read when it changes
    Text4->setFixedWidth(70);
    labelFor(Label7, Text4);
    vrow->addWidget(Label7);
    vrow->addWidget(Text4);
    vrow->addStretch(1);
    left->addLayout(vrow);
    // Label4 shows the diameter and Label5 the area (both from refreshSizeLines); Label6 shows the
    // sediment velocity from refreshSedimentLine.
    Label4 = redLine(Frame1, "Label4");
    Label5 = redLine(Frame1, "Label5");
    Label6 = redLine(Frame1, "Label6");
    left->addWidget(Label4);
    left->addWidget(Label5);
    left->addWidget(Label6);
    left->addStretch(1);

    auto* right = new QVBoxLayout;
    Check1 = named<QCheckBox>(Frame1, "Check1", dhx::sedimentCheckCaption());
    right->addWidget(Check1);
    Shape1 = named<QFrame>(Frame1, "Shape1");
    Shape1->setFrameShape(QFrame::Box);
    auto* shape = new QVBoxLayout(Shape1);
    MSFlexGrid2 = named<ParamGrid>(Shape1, "MSFlexGrid2");
    MSFlexGrid2->setEditorName(QStringLiteral("Text2"));
    MSFlexGrid2->setFixedRows(0);
    // Column 0 holds the fixed labels and column 1 the editable values that refreshSedimentLine
    // reads.
    MSFlexGrid2->setFixedCols(1);
    MSFlexGrid2->setCols(2);
    const QList<int> w = dhx::sedimentColumnWidths();
    for (int c = 0; c < w.size(); ++c)
        MSFlexGrid2->setColWidthTwips(c, w[c]);
    MSFlexGrid2->setColAlignment(1, Qt::AlignCenter);
    // As wide as its two columns in pixels plus a border allowance, so no horizontal scrolling.
    MSFlexGrid2->setFixedWidth(twipsToPx(w[0] + w[1]) + 6);
    MSFlexGrid2->setWordWrap(true);  // row 1's long label takes two lines
    Check2 = named<QCheckBox>(Shape1, "Check2", dhx::settlingKnownCaption());
    shape->addWidget(MSFlexGrid2);
    shape->addWidget(Check2);
    right->addWidget(Shape1);

    grid->addLayout(left, 0, 0);
    grid->addLayout(right, 0, 1);
    Label3 = named<QLabel>(Frame1, "Label3", dhx::panelNote());
    Label3->setWordWrap(true);
    Label3->setStyleSheet(QStringLiteral("color: blue;"));
    grid->addWidget(Label3, 1, 0, 1, 2);
    Cmd4 = named<QPushButton>(Frame1, "Cmd4", QStringLiteral("返回"));
    grid->addWidget(Cmd4, 2, 1, Qt::AlignRight);
    // Without a layout to place it, the panel needs its position and size set explicitly.
    Frame1->setGeometry(10, 10, 640, 420);
    nameByCaption(MSFlexGrid2);
    // Hidden until Cmd3_Click shows and raises it over the input page.
    Frame1->hide();
}

void FrmDHX::Form_Load()
{
    desktop().WheelGrid = MSFlexGrid1;
    m_frame.load(dhx::caption());
    // The siphon diagram shows first; the transition figure appears only on hovering over the loss
    // panel.
    showDiagram(0);
    const QStringList labels = dhx::paramLabels();
    const QStringList defaults = dhx::paramDefaults();
    // The label and default lists are indexed by row, so each must hold at least ParamRows
    // entries.
    for (int r = 0; r < dhx::ParamRows; ++r) {
        MSFlexGrid1->setTextMatrix(r, 0, labels[r]);
        MSFlexGrid1->setTextMatrix(r, 1, defaults[r]);
    }

    // Pipe-size panel: the velocity and its two lines, the sediment grid
    // in the layout for an unknown settling velocity, hidden.
    Text4->setText(dhx::velocityDefault());
    // setText emits textChanged only when the text actually changes, so the explicit call fills
    // the diameter and area lines in either case.
    Text4_Change();
    // Matches Check2, which starts unchecked: the grid takes the layout for an unknown settling
    // velocity.
    setSedimentLayout(false);
    Shape1->hide();
    // The sediment grid and its line stay hidden until Check1 is ticked.
    Label6->hide();

    // Segment grid: the title merged over row 0, the headers in row 1.
    for (int c = 0; c < dhx::SegmentColumns; ++c)
        MSFlexGrid3->setTextMatrix(0, c, dhx::segmentTitle());
    // Every title cell holds the same text, and the span then draws it once across all columns.
    MSFlexGrid3->setSpan(0, 0, 1, dhx::SegmentColumns);
    MSFlexGrid3->setAccessibleName(heardCaption(dhx::segmentTitle()));   // heard by its title
    MSFlexGrid3->setRowHeightTwips(1, dhx::SegmentHeaderHeight);
    const QStringList headers = dhx::segmentHeaders();
    for (int c = 0; c < dhx::SegmentColumns; ++c)
        MSFlexGrid3->setTextMatrix(1, c, headers[c]);
    // Sizes the segment rows from the count's default value in the parameter grid.
    applySegmentCount();

    LblTS->setText(dhx::noticeText());
    PicTS->show();
    // Raised so the notice lies above the page widgets until CmdTS hides it.
    PicTS->raise();
}

void FrmDHX::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Centred horizontally and a third of the way down; for a 900×600 window and the 360×150
    // notice, x = 270 and y = 150.
    PicTS->move((width() - PicTS->width()) / 2, (height() - PicTS->height()) / 3);
}

bool FrmDHX::eventFilter(QObject* watched, QEvent* event)
{
    // Only mouse moves are examined; every other event passes through untouched.
    if (event->type() == QEvent::MouseMove) {
        if (watched == MSFlexGrid1->viewport())
            MSFlexGrid1_MouseMove();
        else if (watched == MSFlexGrid3->viewport())
            MSFlexGrid3_MouseMove();
        else if (watched == Frame7 || Frame7->isAncestorOf(qobject_cast<QWidget*>(watched)))
            Frame7_MouseMove();
    }
    // The base filter returns false, so the watched widget still receives the event.
    return QWidget::eventFilter(watched, event);
}

// Reports 1 only while the transition figure is visible and the siphon is not; before the window
// is shown, both are invisible, and the answer is 0.
int FrmDHX::shownDiagram() const { return ImgS[1]->isVisible() && !ImgS[0]->isVisible() ? 1 : 0; }

// index must be 0 or 1; 1 - index names the other diagram.
void FrmDHX::showDiagram(int index)
{
    ImgS[index]->show();
    ImgS[index]->raise();
    ImgS[1 - index]->hide();
}

void FrmDHX::MSFlexGrid1_MouseMove() { showDiagram(0); }
void FrmDHX::MSFlexGrid3_MouseMove() { showDiagram(0); }
void FrmDHX::Frame7_MouseMove() { showDiagram(1); }

// Hiding the notice is its only effect; it is not shown again after Form_Load.
void FrmDHX::CmdTS_Click() { PicTS->hide(); }

void FrmDHX::Cmd1_Click() { m_frame.bar()->chooseFolder(); }

void FrmDHX::applySegmentCount()
{
    QList<QStringList> rows = segmentRows();
    int count = 0;
    // The count comes from the value column of row RowCount; when it does not parse, count takes
    // the current number of rows, so fitSegmentRows only renumbers.
    if (!dhx::segmentCount(MSFlexGrid1->TextMatrix(dhx::RowCount, 1), count))
        count = rows.size();  // an unusable count: the rows stay, renumbered
    // The rows are read out before refitting so that cells already typed survive a change of
    // count.
    dhx::fitSegmentRows(rows, count);
    setSegmentRows(rows);
}

QList<QStringList> FrmDHX::segmentRows() const
{
    QList<QStringList> rows;
    // Data rows only: the title and header rows before SegmentFixedRows are skipped.
    for (int r = dhx::SegmentFixedRows; r < MSFlexGrid3->Rows(); ++r) {
        QStringList row;
        for (int c = 0; c < dhx::SegmentColumns; ++c)
            row << MSFlexGrid3->TextMatrix(r, c);
        rows << row;
    }
    return rows;
}

void FrmDHX::setSegmentRows(const QList<QStringList>& rows)
{
    // The row count is set first so every target row exists; rows beyond the new count are dropped
    // with their text.
    MSFlexGrid3->setRows(rows.size() + dhx::SegmentFixedRows);
    for (int i = 0; i < rows.size(); ++i)
        for (int c = 0; c < dhx::SegmentColumns; ++c)
            MSFlexGrid3->setTextMatrix(i + dhx::SegmentFixedRows, c, rows[i].value(c));
}

DhxGrid FrmDHX::grids() const
{
    DhxGrid g;
    // columns() supplies both the values and the labels that the project writer uses.
    g.params = MSFlexGrid1->columns();
    g.segments = segmentRows();
    return g;
}

void FrmDHX::MSFlexGrid1_Click(int, int)
{
    // Any click on the parameter grid reapplies the count, so a changed count takes effect on the
    // next click rather than as it is typed.
    applySegmentCount();
}

void FrmDHX::MSFlexGrid3_Click(int row, int col)
{
    // The count is applied before the row check, because it may add or remove the row that was
    // clicked.
    applySegmentCount();
    if (row < dhx::SegmentFixedRows || row >= MSFlexGrid3->Rows())
        return;
    m_typeRow = row;
    // The editor floats over the length column and over every column whose index lies from ColB
    // through ColZeta.
    if (col == dhx::ColLength || (col >= dhx::ColB && col <= dhx::ColZeta))
        MSFlexGrid3->floatEditor(row, col);
    // The size button sits beside the cells from ColB through ColR and is hidden for any other
    // column.
    if (col >= dhx::ColB && col <= dhx::ColR) {
        MSFlexGrid3->placeBesideCell(Cmd3, row, col, MSFlexGrid3->ColWidth(col));
    } else {
        Cmd3->hide();
    }
    if (col == dhx::ColType)
        MSFlexGrid3->floatChoice(Cbo3, row, col);
}

void FrmDHX::Cbo3_Click(int row, int index)
{
    // A pick blanks and zeroes the dimension cells of the picked type's row.
    const QStringList texts = dhx::typePickTexts(index);
    // typePickTexts must return at least three texts, one each for the B, D and R cells.
    MSFlexGrid3->setTextMatrix(row, dhx::ColB, texts[0]);
    MSFlexGrid3->setTextMatrix(row, dhx::ColD, texts[1]);
    MSFlexGrid3->setTextMatrix(row, dhx::ColR, texts[2]);
}

void FrmDHX::Cmd3_Click()
{
    // The pending edit is stored first, so the panel and later Cmd4_Click read the committed grid.
    MSFlexGrid3->commitEdit();
    // The current cell is kept because the size panel hides the grid's editor; Cmd4_Click writes
    // its answer back to this cell.
    m_sizeRow = MSFlexGrid3->Row();
    m_sizeCol = MSFlexGrid3->Col();
    Cmd3->hide();
    // Both lines are recomputed on opening, as Q in the parameter grid may have changed since the
    // panel was last shown.
    refreshSizeLines();
    refreshSedimentLine();
    Frame1->show();
    Frame1->raise();
}

void FrmDHX::Text4_Change() { refreshSizeLines(); }

void FrmDHX::refreshSizeLines()
{
    float Q = 0, v = 0;
    const bool ok = parseNumber(MSFlexGrid1->TextMatrix(dhx::RowQ, 1), Q)
                    && parseNumber(Text4->text(), v);
    // D and A are empty unless Q and v both parse and the siphon functions return a value; an
    // empty value shows as the dash.
    const std::optional<float> D = ok ? siphonPipeDiameter(Q, v) : std::nullopt;
    const std::optional<float> A = ok ? siphonPipeArea(Q, v) : std::nullopt;
    const QString none = QStringLiteral("—");
    Label4->setText(dhx::diameterText(D ? numfmt::f3(*D) : none));
    Label5->setText(dhx::areaText(A ? numfmt::f3(*A) : none));
    // m_diameterShown records whether Label4 holds a number, and Cmd4_Click writes a radius only
    // when it does.
    m_diameterShown = D.has_value();
    m_diameter = D.value_or(0);
}

void FrmDHX::Cmd4_Click()
{
    // The panel hides even when the remembered cell no longer exists.
    Frame1->hide();
    const int row = m_sizeRow, col = m_sizeCol;
    // A count change while the panel was open may have removed the remembered row, so its bounds
    // are checked again.
    if (row < dhx::SegmentFixedRows || row >= MSFlexGrid3->Rows())
        return;
    // For the B or D column, B takes B1 from the parameter grid, and D is computed from Q, v and
    // B1 when all three parse; otherwise, D keeps its text.
    if (col == dhx::ColB || col == dhx::ColD) {
        const QString b1 = MSFlexGrid1->TextMatrix(dhx::RowB1, 1);
        MSFlexGrid3->setTextMatrix(row, dhx::ColB, b1);
        float Q = 0, v = 0, B1 = 0;
        if (parseNumber(MSFlexGrid1->TextMatrix(dhx::RowQ, 1), Q) && parseNumber(Text4->text(), v)
            && parseNumber(b1, B1)) {
            // Plain digits: the cell is read back as a number.
            if (const auto d = siphonWallHeight(Q, v, B1))
                MSFlexGrid3->setTextMatrix(row, dhx::ColD, numfmt::f3Plain(*d));
        }
    } else if (col == dhx::ColR) {
        // Recomputed so the radius uses the current Q and velocity; a diameter of 1.2 writes 0.6
        // into the R cell.
        refreshSizeLines();
        if (m_diameterShown)
            MSFlexGrid3->setTextMatrix(row, dhx::ColR, numfmt::f3Plain(m_diameter / 2));
    }
}

void FrmDHX::setSedimentLayout(bool settlingKnown)
{
    // Any open edit is committed before the rows are rewritten; the loop below then overwrites
    // every value with the layout's defaults, so switching layouts discards typed values.
    MSFlexGrid2->commitEdit();
    const dhx::SedimentLayout l = dhx::sedimentLayout(settlingKnown);
    MSFlexGrid2->setRows(l.labels.size());
    for (int r = 0; r < l.labels.size(); ++r) {
        MSFlexGrid2->setTextMatrix(r, 0, l.labels[r]);
        MSFlexGrid2->setTextMatrix(r, 1, l.defaults[r]);
        if (QTableWidgetItem* item = MSFlexGrid2->item(r, 0))
            item->setToolTip(l.labels[r]);  // the long label in full
    }
    // Row 1 gets the taller height that its long label needs.
    MSFlexGrid2->setRowHeightTwips(1, dhx::SedimentLongRowHeight);
    // The same sum as for the parameter grid: the border on both sides plus every row, so no row
    // is hidden.
    int height = MSFlexGrid2->frameWidth() * 2 + 2;
    for (int r = 0; r < MSFlexGrid2->Rows(); ++r)
        height += MSFlexGrid2->rowHeight(r);
    MSFlexGrid2->setFixedHeight(height);
}

void FrmDHX::Check1_Click()
{
    const bool on = Check1->isChecked();
    Shape1->setVisible(on);
    Label6->setVisible(on);
    // The sediment line is refreshed only when it becomes visible; unticking just hides it.
    if (on)
        refreshSedimentLine();
}

void FrmDHX::Check2_Click()
{
    // Rebuilds the grid for the chosen case and resets its values to that case's defaults before
    // recomputing.
    setSedimentLayout(Check2->isChecked());
    refreshSedimentLine();
}

void FrmDHX::Text2_Committed() { refreshSedimentLine(); }

void FrmDHX::refreshSedimentLine()
{
    QStringList values;
    for (int r = 0; r < MSFlexGrid2->Rows(); ++r)
        values << MSFlexGrid2->TextMatrix(r, 1);
    // The calculation receives the known-velocity flag, every value cell and the Q text; an empty
    // result shows the unformed text instead of a number.
    const auto vnp = sedimentVnp(Check2->isChecked(), values, MSFlexGrid1->TextMatrix(dhx::RowQ, 1));
    Label6->setText(vnp ? dhx::vnpText(numfmt::f3(*vnp)) : dhx::vnpUnformed());
}

void FrmDHX::CmdCAL1_Click()
{
    // The segment rows follow the count before anything is saved, so the
    // file's count always equals the groups it holds.
    MSFlexGrid1->commitEdit();
    // Both grids commit their open edits so that the snapshot below includes what is being typed.
    MSFlexGrid3->commitEdit();
    applySegmentCount();
    // The lambdas below capture this local snapshot by reference, so they are valid only while
    // m_frame.run executes within this call.
    const DhxGrid g = grids();

    CalcSteps<SiphonInput, SiphonResult> steps;
    steps.writeProject = [&](ProjectFileWriter& w) {
        writeDhxProject(w, {g.params.values, g.segments}, g.params.labels);
    };
    steps.readInputs = [&](InputChecker& in, SiphonInput& s) { readSiphonGrid(g, in, s); };
    steps.compute = [](const SiphonInput& s) { return computeSiphon(s); };
    steps.writeReport = [&](const RunContext& run, const SiphonInput&, const SiphonResult& r) {
        // A failed computation produces no report, only an exclamation message carrying r.error.
        if (!r.ok)
            return CalcReport::nothing({QStringLiteral("提示"), r.error, MsgIcon::Exclamation});
        ReportWriter rep;
        writeSiphonReport(rep, run.projectName, run.started, g, r);
        CalcReport report = CalcReport::text(rep);
        // An unsettled result still gives the full report, plus a message naming the ΔZ1 value,
        // the number of evaluations, its last change and the report path.
        if (!r.settled)
            report.stoppedPartWay(
                {QStringLiteral("提示"),
                 unsettledMessage(unsettledNote(QStringLiteral("进口水面降落值ΔZ1"), r.evaluations,
                                                r.dZ1Change),
                                  run.reportPath),
                 MsgIcon::Exclamation});
        return report;
    };
    m_frame.run(steps);
}

void FrmDHX::CmdOpen_Click()
{
    DhxProject p;
    const QString path =
        m_frame.open([&](ProjectFileReader& r, QString* err) { return readDhxProject(r, p, err); });
    // An empty path means no project was read, and the grids stay as they were.
    if (path.isEmpty())
        return;
    for (int r = 0; r < dhx::ParamRows; ++r)
        MSFlexGrid1->setTextMatrix(r, 1, p.params[r]);
    // The saved rows are written as they stand, without applying the count; the file holds as many
    // rows as its count because saving reconciles them first.
    setSegmentRows(p.segments);
}
