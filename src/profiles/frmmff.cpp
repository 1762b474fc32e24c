/*
 * Builds and runs the reach-profile calculator window: five parameter boxes above two grids, a
 * section-type table with one column per type and a reach table with one column per section, plus
 * a diagram panel and usage notes laid over the input page. The two count boxes set the tables'
 * widths through setTypeCount and setReachCount, which also keep m_types and m_reaches, the counts
 * that typeColumns and reachColumns read back. A cell click floats either a free editor or one of
 * three hidden lists over the cell, and choosing a form rewrites that type's column through
 * mff::markColumn. A run commits open edits, checks both counts again, then hands one snapshot of
 * boxes and columns to the frame's project, input, compute and report steps.
 */
#include "profiles/frmmff.h"

#include "platform/captions.h"
#include "platform/calcreport.h"
#include "platform/core/countbox.h"
#include "platform/core/inputcheck.h"
#include "platform/lazypicture.h"
#include "platform/namedcontrol.h"
#include "platform/numericedit.h"
#include "platform/paramgrid.h"
#include "platform/pictureoverlay.h"
#include "platform/projectbar.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"
#include "platform/twips.h"
#include "platform/uiservices.h"
#include "profiles/mffpictures.h"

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
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Minimum height of every grid row; each grid's minimum height is this in pixels times its row
// count, plus 24.
constexpr int kRowHeight = 300;  // twips

// Decimal texts from `from` to `to` inclusive: (1, 3) gives "1", "2", "3", and the list is empty
// when `from` exceeds `to`.
QStringList numbers(int from, int to)
{
    QStringList l;
    for (int k = from; k <= to; ++k)
        l << QString::number(k);
    return l;
}

}  // namespace

// buildControls must come first, because Form_Load writes into the boxes, grids and notes that it
// creates.
frmMFF::frmMFF(QWidget* parent)
    : QWidget(parent), m_frame(this, mff::caption(), mff::projectExtension())
{
    setObjectName(QStringLiteral("frmMFF"));
    buildControls();
    Form_Load();
}

frmMFF::~frmMFF() = default;

void frmMFF::buildControls()
{
    m_frame.tabs()->setTabText(1, QStringLiteral("计算结果"));
    m_page = m_frame.inputPage();

    auto* boxes = new QGridLayout;
    for (int k = 0; k < mff::BoxCount; ++k) {
        LblCS[k] = named<QLabel>(m_page, QStringLiteral("LblCS(%1)").arg(k), mff::boxLabel(k));
        TxtCS[k] = named<QLineEdit>(m_page, QStringLiteral("TxtCS(%1)").arg(k));
        installSelectAll(TxtCS[k], SelectAllMode::OnClick);
        labelFor(LblCS[k], TxtCS[k]);
        // Three boxes to a row, each label on the grid line above its box: k = 4 puts the label at
        // grid row 2, column 1, and the box at row 3, column 1.
        boxes->addWidget(LblCS[k], k / 3 * 2, k % 3);
        boxes->addWidget(TxtCS[k], k / 3 * 2 + 1, k % 3);
        // Every box reports the end of an edit, but only the two count boxes act on it.
        connect(TxtCS[k], &QLineEdit::editingFinished, this, [this, k] { TxtCS_EditEnd(k); });
    }
    installSelectAll(m_frame.bar()->nameBox(), SelectAllMode::OnFocus);

    FraCS = named<QGroupBox>(m_page, "FraCS", QStringLiteral("断面水力要素"));
    MSFlexGrid1 = m_frame.addGrid(FraCS, "MSFlexGrid1");
    MSFlexGrid1->setEditorName(QStringLiteral("Text1"));
    MSFlexGrid1->setAutoFloat(false);
    MSFlexGrid1->setMinimumHeight(twipsToPx(kRowHeight) * mff::TypeRows + 24);
    (new QVBoxLayout(FraCS))->addWidget(MSFlexGrid1);
    // The lists are children of the window rather than the page and start hidden; floatChoice
    // places one over the clicked cell.
    Cbo1 = named<QComboBox>(this, "Cbo1");
    Cbo1->addItems(mff::formItems());
    Cbo3 = named<QComboBox>(this, "Cbo3");
    Cbo3->addItems(mff::arcItems());
    Cbo1->hide();  // floated over a cell by a click, then the grid's
    Cbo3->hide();
    connect(MSFlexGrid1, &ParamGrid::gridClicked, this, &frmMFF::MSFlexGrid1_Click);
    // Only a choice in the form row is handled further; choices in other rows get nothing more
    // here.
    connect(MSFlexGrid1, &ParamGrid::choiceMade, this, [this](int row, int, int index) {
        if (row == mff::FormRow)
            Cbo1_Click(index);
    });

    Frame2 = named<QGroupBox>(m_page, "Frame2", QStringLiteral("各分段数据"));
    MSFlexGrid2 = m_frame.addGrid(Frame2, "MSFlexGrid2");
    MSFlexGrid2->setEditorName(QStringLiteral("Text2"));
    MSFlexGrid2->setAutoFloat(false);
    MSFlexGrid2->setMinimumHeight(twipsToPx(kRowHeight) * mff::ReachRows + 24);
    (new QVBoxLayout(Frame2))->addWidget(MSFlexGrid2);
    Cbo2 = named<QComboBox>(this, "Cbo2");
    Cbo2->hide();
    connect(MSFlexGrid2, &ParamGrid::gridClicked, this, &frmMFF::MSFlexGrid2_Click);

    FraPic = named<QGroupBox>(m_page, "FraPic", QStringLiteral("示意图"));
    FraPic->setAutoFillBackground(true);
    auto* pics = new QVBoxLayout(FraPic);
    // Picture k belongs to form list item k, so Cbo1_Click can show the chosen index directly; its
    // description is the item's text without spaces, plus "断面示意图".
    for (int k = 0; k < 4; ++k) {
        // Each drawn when first shown.
        ImgS[k] = new LazyPicture(FraPic, mffFormDiagramSize(), [k] { return mffFormDiagram(k); });
        ImgS[k]->setObjectName(QStringLiteral("ImgS(%1)").arg(k));
        describePicture(ImgS[k], mff::formItems().value(k).remove(QLatin1Char(' ')) + QStringLiteral("断面示意图"));
        pics->addWidget(ImgS[k]);
    }
    // Closed by a click or by Esc, Enter or Space.
    makePictureOverlay(FraPic, PictureOverlay::CloseClick::LeftRelease);

    // This window's open button names what it opens.
    m_frame.openButton()->setText(QStringLiteral("打开已有工程数据"));

    // The boxes take the spare width, with the frame's buttons at their right, aligned to the
    // bottom; below them, the type table gets three parts of the spare height to the reach table's
    // one.
    auto* buttons = new QHBoxLayout;
    buttons->addLayout(boxes, 1);
    buttons->addWidget(m_frame.buttons(), 0, Qt::AlignBottom);
    auto* page = new QVBoxLayout(m_page);
    page->addLayout(buttons);
    page->addWidget(FraCS, 3);
    page->addWidget(Frame2, 1);

    // The usage notes, over the input page until "确 定".
    PicTS = named<QFrame>(m_page, "PicTS");
    PicTS->setFrameShape(QFrame::Box);
    PicTS->setAutoFillBackground(true);
    LblTS = named<QLabel>(PicTS, "LblTS");
    LblTS->setWordWrap(true);
    CmdTS = named<QPushButton>(PicTS, "CmdTS", QStringLiteral("确 定"));
    auto* notes = new QVBoxLayout(PicTS);
    notes->addWidget(LblTS);
    notes->addWidget(CmdTS, 0, Qt::AlignRight);
    connect(CmdTS, &QPushButton::clicked, this, &frmMFF::CmdTS_Click);
    // The page's resizes are watched so that eventFilter can place the notes again.
    m_page->installEventFilter(this);

    m_frame.onCompute([this] { CmdCAL1_Click(); });
    m_frame.onOpen([this] { CmdOpen_Click(); });
}

void frmMFF::Form_Load()
{
    m_frame.load(mff::folderName());
    LblTS->setText(mff::usageNotes());
    for (int k = 0; k < mff::BoxCount; ++k)
        TxtCS[k]->setText(mff::boxDefault(k));
    FraPic->hide();

    ParamGrid* g = MSFlexGrid1;
    g->setRowHeightMinTwips(kRowHeight);
    g->setFixedRows(1);
    g->setFixedCols(1);
    g->setRows(mff::TypeRows);
    g->setColWidthTwips(0, 2400);
    g->setColAlignment(0, Qt::AlignCenter);
    for (int row = 0; row < mff::TypeRows; ++row)
        g->setTextMatrix(row, 0, mff::typeRowLabel(row));
    ParamGrid* r = MSFlexGrid2;
    r->setRowHeightMinTwips(kRowHeight);
    r->setFixedRows(1);
    r->setFixedCols(1);
    r->setRows(mff::ReachRows);
    r->setColWidthTwips(0, 1900);
    r->setColAlignment(0, Qt::AlignCenter);
    for (int row = 0; row < mff::ReachRows; ++row)
        r->setTextMatrix(row, 0, mff::reachRowLabel(row));
    for (ParamGrid* grid : {g, r})
        if (grid->editor())
            grid->editor()->setSelectAllMode(SelectAllMode::OnFocus);
    // At 0 and −1 the tables have no data columns, since there are N type columns and K+1 reach
    // columns. The calls below then lay out 5 type columns and 9 reach columns, headed 0 to 8.
    m_types = 0;
    m_reaches = -1;
    setTypeCount(5);
    setReachCount(8);

    // The notes are placed and raised after everything else on the page, so they cover it until
    // CmdTS hides them.
    placeNotes();
    PicTS->show();
    PicTS->raise();
}

// The usage notes cover the input page inside its edges, whatever the
// window's width: the text wraps within it and the button keeps its size.
void frmMFF::placeNotes()
{
    // An 8-pixel margin on every side of the page.
    PicTS->setGeometry(m_page->rect().adjusted(8, 8, -8, -8));
}


// Columns of the tables follow the counts; the cells of columns that stay
// keep their texts.
void frmMFF::setTypeCount(int n)
{
    // Cbo2 is refilled with 1 to n, so a reach can only pick a type that has a column: n = 3
    // offers "1", "2" and "3".
    m_types = n;
    MSFlexGrid1->setCols(n + 1);
    for (int c = 1; c <= n; ++c) {
        MSFlexGrid1->setColAlignment(c, Qt::AlignCenter);
        MSFlexGrid1->setTextMatrix(0, c, QString::number(c));
    }
    Cbo2->clear();
    Cbo2->addItems(numbers(1, n));
}

void frmMFF::setReachCount(int k)
{
    m_reaches = k;
    // K+1 sections headed 0 to K, plus the label column: K = 8 gives 10 columns.
    MSFlexGrid2->setCols(k + 2);
    for (int c = 1; c <= k + 1; ++c) {
        MSFlexGrid2->setColAlignment(c, Qt::AlignCenter);
        MSFlexGrid2->setTextMatrix(0, c, QString::number(c - 1));
    }
}

QStringList frmMFF::boxTexts() const
{
    QStringList l;
    for (const QLineEdit* b : TxtCS)
        l << b->text();
    return l;
}

// A count takes effect when its edit ends. A text that is no usable count
// is refused by the box's label ("超出范围") and the box gets back the count
// in force, which the tables still hold. False after a refusal.
bool frmMFF::TxtCS_EditEnd(int index)
{
    // Only the two count boxes are checked here; the other boxes always pass, and their texts are
    // left to the run.
    if (index != mff::ReachCountBox && index != mff::TypeCountBox)
        return true;
    const int current = index == mff::ReachCountBox ? m_reaches : m_types;
    int n = 0;
    const int most = index == mff::ReachCountBox ? mff::MaxReaches : mff::MaxTypes;
    // Accepted range is 1 to MaxReaches or MaxTypes, depending on the table.
    if (!parseCount(TxtCS[index]->text(), 1, most, n)) {
        // The count in force first: the message takes the focus, and
        // leaving the box again must not ask a second time.
        TxtCS[index]->setText(QString::number(current));
        showMessage(this, countOutOfRangeTitle(), countOutOfRangeText(mff::boxLabel(index), 1, most),
                    MsgIcon::Exclamation);
        return false;
    }
    // An accepted text is written back as the plain number that parseCount produced.
    TxtCS[index]->setText(QString::number(n));
    // An unchanged count leaves the tables as they are, so no columns are laid out again.
    if (n == current)
        return true;
    if (index == mff::ReachCountBox)
        setReachCount(n);
    else
        setTypeCount(n);
    return true;
}

bool frmMFF::applyCounts()
{
    // The reach box goes first; && stops at a refusal, so a bad reach count leaves the type box
    // unchecked and only one message shows.
    return TxtCS_EditEnd(mff::ReachCountBox) && TxtCS_EditEnd(mff::TypeCountBox);
}

void frmMFF::MSFlexGrid1_Click(int row, int col)
{
    // Any click in the type table first hides a diagram left over from an earlier form choice.
    FraPic->hide();
    ParamGrid* g = MSFlexGrid1;
    // The heading row and the label column take no edit.
    if (row < 1 || col < 1)
        return;
    // A column with no form chosen yet only offers the form list. Cells marked "--" take nothing,
    // and neither do rows past ArcRow.
    const bool hasForm = !g->TextMatrix(mff::FormRow, col).isEmpty();
    const bool marked = g->TextMatrix(row, col) == QStringLiteral("--");
    if (row == mff::FormRow)
        g->floatChoice(Cbo1, row, col);
    else if (row == mff::ArcRow && hasForm && !marked)
        g->floatChoice(Cbo3, row, col);
    else if (row < mff::ArcRow && hasForm && !marked)
        g->floatEditor(row, col);
}

void frmMFF::MSFlexGrid2_Click(int row, int col)
{
    if (row < 1 || col < 1)
        return;
    // The type-number row offers only existing type numbers; every other row takes free text.
    if (row == mff::TypeNumberRow)
        MSFlexGrid2->floatChoice(Cbo2, row, col);
    else
        MSFlexGrid2->floatEditor(row, col);
}

// A form chosen: its diagram, and the rows it does not read marked "--" in
// the column.
void frmMFF::Cbo1_Click(int index)
{
    // Only the chosen form's picture is shown; the panel is sized to it and placed 8 px inside the
    // page's right edge, 16 px below the type table's top.
    FraPic->show();
    FraPic->raise();
    for (int k = 0; k < 4; ++k)
        ImgS[k]->setVisible(k == index);
    FraPic->adjustSize();
    FraPic->move(m_page->width() - FraPic->width() - 8, FraCS->geometry().top() + 16);
    // EditCol is the column the form list was floated over; that whole column, heading included,
    // goes to markColumn together with the chosen form.
    const int col = MSFlexGrid1->EditCol();
    QStringList column;
    for (int row = 0; row < mff::TypeRows; ++row)
        column << MSFlexGrid1->TextMatrix(row, col);
    const QStringList marked = mff::markColumn(column, mff::formOf(mff::formItems().value(index)));
    // Rows from 2 onward are rewritten from markColumn's result; rows 0 and 1 keep their text.
    for (int row = 2; row < mff::TypeRows; ++row)
        MSFlexGrid1->setTextMatrix(row, col, marked[row]);
}

void frmMFF::CmdTS_Click() { PicTS->hide(); }

bool frmMFF::eventFilter(QObject* watched, QEvent* event)
{
    // The notes are placed again only while they are showing.
    if (watched == m_page && event->type() == QEvent::Resize && !PicTS->isHidden())
        placeNotes();
    return QWidget::eventFilter(watched, event);
}

MffColumns frmMFF::typeColumns() const
{
    MffColumns cols;
    // One list per type column, 1 to m_types, each with TypeRows texts and the heading cell at
    // index 0.
    for (int c = 1; c <= m_types; ++c) {
        QStringList col;
        for (int row = 0; row < mff::TypeRows; ++row)
            col << MSFlexGrid1->TextMatrix(row, c);
        cols << col;
    }
    return cols;
}

MffColumns frmMFF::reachColumns() const
{
    MffColumns cols;
    // m_reaches + 1 columns, one per section 0 to K.
    for (int c = 1; c <= m_reaches + 1; ++c) {
        QStringList col;
        for (int row = 0; row < mff::ReachRows; ++row)
            col << MSFlexGrid2->TextMatrix(row, c);
        cols << col;
    }
    return cols;
}

void frmMFF::CmdOpen_Click()
{
    MffProject p;
    const QString path = m_frame.open([&](ProjectFileReader& r, QString* err) { return readMffProject(r, p, err); });
    // An empty path means nothing was opened, and the window is left unchanged.
    if (path.isEmpty())
        return;
    m_frame.bar()->nameBox()->setText(p.name);
    for (int k = 0; k < mff::BoxCount; ++k)
        TxtCS[k]->setText(p.boxes.value(k));
    // The file holds one more section than K, so 9 sections give K = 8. Both counts come from the
    // list sizes, while the box texts come from the file's boxes; a missing cell comes back empty
    // through value().
    setReachCount(int(p.reaches.size()) - 1);
    setTypeCount(int(p.types.size()));
    for (int c = 0; c < p.types.size(); ++c)
        for (int row = 0; row < mff::TypeRows; ++row)
            MSFlexGrid1->setTextMatrix(row, c + 1, p.types[c].value(row));
    for (int c = 0; c < p.reaches.size(); ++c)
        for (int row = 0; row < mff::ReachRows; ++row)
            MSFlexGrid2->setTextMatrix(row, c + 1, p.reaches[c].value(row));
}

void frmMFF::CmdCAL1_Click()
{
    // Open cell edits written back before the counts and cells are taken.
    m_frame.commitEdits();
    // A refused count stops here, before any project file is written or anything is computed.
    if (!applyCounts())
        return;
    // Taken once, so the project file, the inputs and the report all see the same texts, even
    // though the steps run later inside m_frame.run.
    const QStringList boxes = boxTexts();
    const MffColumns types = typeColumns();
    const MffColumns reaches = reachColumns();
    CalcSteps<MffInput, MffResult> steps;
    steps.writeProject = [&](ProjectFileWriter& w) { writeMffProject(w, m_frame.bar()->name(), boxes, types, reaches); };
    steps.readInputs = [&](InputChecker& c, MffInput& in) { readMffInputs(boxes, types, reaches, c, in); };
    steps.compute = [](const MffInput& in) { return computeReachProfile(in); };
    steps.writeReport = [&](const RunContext& run, const MffInput&, const MffResult& r) {
        ReportWriter rep;
        writeMffReport(rep, run.projectName, run.started, boxes, types, reaches, r);
        CalcReport report = CalcReport::text(rep);
        // A result that is not ok still gives its report text, with an information message added
        // by stoppedPartWay.
        if (!r.ok())
            report.stoppedPartWay({QStringLiteral("提示"), mffStopText(r), MsgIcon::Information});
        return report;
    };
    m_frame.run(steps);
}
