// The diversion-system window's boundary editor (FraBJ): its frames, boxes
// and curve grids per boundary type, their headers and sizes, the runaway
// switch, the editor's opening with a pipe's stored data and its return.
#include "waterhammer/frmsjf.h"
#include "waterhammer/frmsjfshared.h"

#include "platform/captions.h"
#include "platform/countboxbind.h"
#include "platform/namedcontrol.h"
#include "platform/numericedit.h"
#include "platform/paramgrid.h"
#include "platform/twips.h"
#include "platform/uiservices.h"
#include "waterhammer/core/sjfparams.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace sjf;
using namespace sjfwindow;

// ---------------------------------------------------------------- controls

void FrmSjf::buildEditor()
{
    // ---- FraBJ: the boundary-condition editor.
    FraBJ = named<QGroupBox>(inputPage, "FraBJ", QStringLiteral("边界条件编辑"));
    // FraBJ opens over the main page's other controls (CmdBJ_Click raises it), so it paints its
    // own background and what lies beneath does not show through.
    FraBJ->setAutoFillBackground(true);
    Label4 = named<QLabel>(FraBJ, "Label4", QStringLiteral("边界条件选择"));
    CboBJ = named<QComboBox>(FraBJ, "CboBJ");
    cmdBJr = named<QPushButton>(FraBJ, "cmdBJr", QStringLiteral("返 回"));
    editorBody = named<QWidget>(FraBJ, "editorBody");
    Label5 = named<QLabel>(editorBody, "Label5");
    Label5->setWordWrap(true);
    const QString cs = QStringLiteral("TxtCS"), fj = QStringLiteral("Txtfj"), c1 = QStringLiteral("TxtCS1");
    // Each call builds one frame from the boxes of the named array (by index) and one curve grid
    // (by number). showTypeFrames later shows only the frames of the chosen type; for example,
    // Frame4 holds TxtCS(10), TxtCS(12) and grid 5.
    Frame4 = buildEditorFrame(QStringLiteral("Frame4"), QStringLiteral("调压室水位流量变化曲线"), cs, {10, 12}, 5);
    Frame2 = buildEditorFrame(QStringLiteral("Frame2"), QStringLiteral("阀门开关时间曲线"), cs, {11}, 3);
    Frame3 = buildEditorFrame(QStringLiteral("Frame3"), QStringLiteral("导叶开关时间曲线"), cs, {9, 15}, 4);
    Frame5 = buildEditorFrame(QStringLiteral("Frame5"),
                              QStringLiteral("Q(H,a,n)曲线(a、n1'、Q1'查水轮机综合特性曲线)"), cs,
                              {7, 8, 13, 14}, 6);
    // SSTab2 holds the variable-speed turbine's data: Frame8 and Frame9 side by side on one page,
    // and Frame7 on a second page.
    SSTab2 = named<QTabWidget>(editorBody, "SSTab2");
    {
        auto* page = new QWidget;
        Frame8 = buildEditorFrame(QStringLiteral("Frame8"), QStringLiteral("导叶开关时间曲线"), fj, {0}, 8);
        Frame9 = buildEditorFrame(QStringLiteral("Frame9"), QStringLiteral("  飞逸特性曲线"), fj, {1}, 9);
        auto* h = new QHBoxLayout(page);
        // buildEditorFrame makes each frame a child of editorBody, so these two are moved onto the
        // tab page that lays them out.
        Frame8->setParent(page);
        Frame9->setParent(page);
        h->addWidget(Frame8);
        h->addWidget(Frame9);
        // The switch stands over the left end of Frame9's caption but is
        // the page's child, not the frame's: switching the frame off must
        // leave the switch usable to switch it on again.
        Check1 = named<QCheckBox>(page, "Check1");
        Check1->setToolTip(runawayTooltip());
        Check1->adjustSize();
        // The caption is set only after Check1 exists and has its size, because runawayCaption
        // counts its leading spaces from Check1's size hint.
        Frame9->setTitle(runawayCaption());
        Frame9->installEventFilter(this);
        SSTab2->addTab(page, QStringLiteral("导叶开关时间曲线与飞逸特性曲线"));
        Frame7 = buildEditorFrame(QStringLiteral("Frame7"),
                                  QStringLiteral("Q(H,a,n)曲线(a、n1'、Q1'、η查水轮机综合特性曲线)"), fj,
                                  {2, 3, 4, 5, 6, 7}, 7);
        SSTab2->addTab(Frame7, QStringLiteral("水轮机综合特性曲线"));
    }
    // SSTab3 holds the pump's three characteristic tables (grids 10 to 12), with TxtCS1 boxes 0 to
    // 10 split 3/4/4 among them.
    SSTab3 = named<QTabWidget>(editorBody, "SSTab3");
    {
        auto* f10 = buildEditorFrame(QStringLiteral("Frame10"), QString(), c1, {0, 1, 2}, 10);
        auto* f11 = buildEditorFrame(QStringLiteral("Frame11"), QString(), c1, {3, 4, 5, 6}, 11);
        auto* f13 = buildEditorFrame(QStringLiteral("Frame13"), QString(), c1, {7, 8, 9, 10}, 12);
        SSTab3->addTab(f10, QStringLiteral("水泵全面特性曲线（水泵工况特性）"));
        SSTab3->addTab(f11, QStringLiteral("水泵全面特性曲线（制动工况特性）"));
        SSTab3->addTab(f13, QStringLiteral("水泵全面特性曲线(水轮机工况特性)"));
    }
    {
        auto* v = new QVBoxLayout(editorBody);
        v->setContentsMargins(0, 0, 0, 0);
        auto* h = new QHBoxLayout;
        // All six type containers share one row, and hidden ones take no room. For a
        // constant-speed turbine, Frame3 and Frame5 are both visible and split the width 1:3 by
        // these stretch factors.
        for (QWidget* w : {static_cast<QWidget*>(Frame4), static_cast<QWidget*>(Frame2),
                           static_cast<QWidget*>(Frame3), static_cast<QWidget*>(Frame5),
                           static_cast<QWidget*>(SSTab2), static_cast<QWidget*>(SSTab3)})
            h->addWidget(w, w == Frame3 ? 1 : 3);
        v->addLayout(h, 1);
        // Label5 runs under the frames across the editor's full width and wraps its text.
        v->addWidget(Label5);
    }
    // Each box heard by its label, by its frame's caption too where one
    // label stands in several frames ("曲线点个数"); the switch over
    // Frame9's caption by that caption, the curve tables by their frames'.
    labelFor(Label4, CboBJ);
    // Each editor box is paired with the label that has the same index in the label array that
    // labelArrayOf gives for the box array.
    std::vector<std::pair<QLabel*, QWidget*>> pairs;
    for (const auto& [array, boxes] : {std::pair{cs, &editorTxtCS()}, {fj, &editorTxtfj()}, {c1, &editorTxtCS1()}})
        for (const BoxDef& b : *boxes)
            pairs.emplace_back(m_labels.value(key(labelArrayOf(array), b.index)), m_boxes.value(key(array, b.index)));
    labelEach(pairs);
    // Check1 is made without text of its own, so its accessible name comes from Frame9's caption.
    Check1->setAccessibleName(heardCaption(Frame9->title()));
    // The editor stays hidden until CmdBJ_Click opens it.
    FraBJ->hide();
}

// Lays out one label and box per index in `boxes` in a two-column grid, then the curve grid across
// both columns, taking the spare height. Boxes, labels and the grid are registered in m_boxes,
// m_labels and m_grids under "array(index)" keys and the grid number, which is how box() and
// grid() find them.
QGroupBox* FrmSjf::buildEditorFrame(const QString& name, const QString& caption, const QString& array,
                                    const std::vector<int>& boxes, int gridNo)
{
    auto* f = named<QGroupBox>(editorBody, name, caption);
    auto* g = new QGridLayout(f);
    int row = 0;
    for (int idx : boxes) {
        auto* l = named<QLabel>(f, key(labelArrayOf(array), idx), boxLabel(array, idx));
        auto* b = named<NumericLineEdit>(f, key(array, idx));
        b->setAlignment(Qt::AlignCenter);
        b->setText(boxDefault(array, idx));
        b->setSelectAllMode(SelectAllMode::OnClick);
        m_boxes.insert(key(array, idx), b);
        m_labels.insert(key(labelArrayOf(array), idx), l);
        g->addWidget(l, row, 0);
        g->addWidget(b, row, 1);
        ++row;
    }
    auto* grid = named<ParamGrid>(f, QStringLiteral("MSFlexGrid%1").arg(gridNo));
    grid->setEditorName(QStringLiteral("Text%1").arg(gridNo));
    // With auto-float off, a cell's editor opens only where curveGrid_Click decides the cell is
    // editable.
    grid->setAutoFloat(false);
    m_grids[size_t(gridNo)] = grid;
    g->addWidget(grid, row, 0, 1, 2);
    g->setRowStretch(row, 1);
    // Every grid signal reaches a window handler along with the grid's number. A click goes to
    // curveGrid_Click, a commit to curveCellCommitted, and each keystroke in the editor to
    // curveEditorChanged, which fills the derived cells.
    connect(grid, &ParamGrid::gridClicked, this, [this, gridNo](int r, int c) { curveGrid_Click(gridNo, r, c); });
    connect(grid, &ParamGrid::valueCommitted, this,
            [this, gridNo](int r, int c, const QString&) { curveCellCommitted(gridNo, r, c); });
    connect(grid->editor(), &QLineEdit::textChanged, this,
            [this, gridNo](const QString& t) { curveEditorChanged(gridNo, t); });
    installSelectAll(grid->editor(), SelectAllMode::OnFocus);
    return f;
}

void FrmSjf::resetEditorBoxes()
{
    // Every editor box back to its default text; a count box's count in
    // force is its grid's size (the pump tables open larger than their
    // boxes say).
    for (const auto* list : {&editorTxtCS(), &editorTxtfj(), &editorTxtCS1()}) {
        const QString array = list == &editorTxtCS() ? QStringLiteral("TxtCS")
                              : list == &editorTxtfj() ? QStringLiteral("Txtfj")
                                                       : QStringLiteral("TxtCS1");
        for (const BoxDef& b : *list) {
            // A count box's binding takes the count that its grid's present size implies, without
            // resizing (false). For example, a column rule with add 1 and mul 2 over a 9-column
            // grid gives (9−1)/2 = 4; the box's text is then reset to its default below.
            if (CountBox* cb = m_counts.value(key(array, b.index))) {
                const CountRule* s = countRuleOf(array, b.index);
                const ParamGrid* g = grid(s->grid);
                cb->setCount(((s->columns ? g->Cols() : g->Rows()) - s->add) / s->mul, false);
            }
            box(array, b.index)->setText(b.defaultText);
        }
    }
    // Check1_Click is run directly so that Frame9, Lblfj(1) and Txtfj(1) follow the switch even
    // when it was already checked.
    Check1->setChecked(true);
    Check1_Click();
}

QString FrmSjf::runawayCaption() const
{
    // "  飞逸特性曲线": the leading spaces make room for Check1 over the
    // caption's left end, as many as its box needs in the window's font.
    const QFontMetrics fm(Frame9 ? Frame9->font() : font());
    // The space width is at least 1 pixel because it divides below. The count rounds up: for a 20
    // px box and a 4 px space, need = 22 and n = (22+3)/4 = 6 spaces, and never fewer than 2.
    const int space = std::max(1, fm.horizontalAdvance(QLatin1Char(' ')));
    const int need = Check1 ? Check1->sizeHint().width() + 2 : 2 * space;
    const int n = std::max(2, (need + space - 1) / space);
    return QString(n, QLatin1Char(' ')) + QStringLiteral("飞逸特性曲线");
}

QRect FrmSjf::runawayCaptionRect() const
{
    // The style option is filled as QGroupBox fills it to paint its own title, so the rectangle
    // returned is where the style draws the caption, in Frame9's coordinates.
    QStyleOptionGroupBox opt;
    opt.initFrom(Frame9);
    opt.text = Frame9->title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = Frame9->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return Frame9->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, Frame9);
}

void FrmSjf::placeCheck1()
{
    const QRect label = runawayCaptionRect();
    // Frame9 and Check1 share the tab page as parent, so adding Frame9's top-left maps the caption
    // rectangle into Check1's coordinates. The box is centred vertically on the caption and kept
    // at y ≥ 0, and raise keeps it drawn above Frame9.
    const QPoint at = Frame9->geometry().topLeft()
                      + QPoint(label.left(), label.center().y() - Check1->height() / 2);
    Check1->move(at.x(), std::max(0, at.y()));
    Check1->raise();
}

// ---------------------------------------------------------------- editor

void FrmSjf::setEditorPosition(int row, int col)
{
    // Only records the pipe end; CboBJ_Click and cmdBJr_Click test the placement rules against it.
    m_editorBoundaryRow = row;
    m_editorPipeCol = col;
}

void FrmSjf::applyEditorLayout(BoundaryCode code)
{
    // Positions are given in twips, top first, then left.
    auto place = [](QWidget* w, int top, int left) { w->move(twipsToPx(left), twipsToPx(top)); };
    // The enum range from SurgeChamber to Pump gets the full main-frame rectangle with the body
    // shown. Any other code gets a small box holding only the type list and the return button,
    // with its right edge aligned to CmdBJ's and its top to CmdBJ's top; CmdBJ's position is
    // mapped out of FraCS by adding FraCS's position.
    if (code >= BoundaryCode::SurgeChamber && code <= BoundaryCode::Pump) {
        FraBJ->setGeometry(mainFrameRect());
        place(Label4, 285, 3240);
        place(CboBJ, 240, 4440);
        place(cmdBJr, 200, 8760);
        // The body is inset 120 twips at each side, starts 700 twips down below the type row, and
        // leaves 120 twips at the bottom (820 − 700).
        editorBody->setGeometry(twipsToPx(120), twipsToPx(700), FraBJ->width() - twipsToPx(240),
                                FraBJ->height() - twipsToPx(820));
        editorBody->show();
    } else {
        FraBJ->resize(twipsToPx(4200), twipsToPx(1200));
        const QPoint at = CmdBJ->pos() + FraCS->pos();
        FraBJ->move(at.x() - FraBJ->width() + CmdBJ->width(), at.y());
        place(Label4, 285, 300);
        place(CboBJ, 240, 1500);
        place(cmdBJr, 700, 1500);
        editorBody->hide();
    }
    // Only positions are fixed; each control then takes the size of its own text.
    Label4->adjustSize();
    CboBJ->adjustSize();
    cmdBJr->adjustSize();
}

void FrmSjf::showTypeFrames(BoundaryCode code)
{
    // A constant-speed turbine shows two frames (the vane time curve and the Q(H,a,n) table), the
    // other data-bearing types show one container, and every other code shows none.
    SSTab2->setVisible(code == BoundaryCode::TurbineVarSpeed);
    SSTab3->setVisible(code == BoundaryCode::Pump);
    Frame2->setVisible(code == BoundaryCode::Valve);
    Frame3->setVisible(code == BoundaryCode::TurbineConstSpeed);
    Frame4->setVisible(code == BoundaryCode::SurgeChamber);
    Frame5->setVisible(code == BoundaryCode::TurbineConstSpeed);
}

void FrmSjf::CboBJ_Click()
{
    // The list index is read directly as the BoundaryCode, so the list entries must keep the
    // enum's order. The type is recorded before the placement check; on a refusal, the layout and
    // visible frames stay as they were.
    m_editorBoundaryType = BoundaryCode(CboBJ->currentIndex());
    const QString refusal = placementRefusal(m_editorBoundaryType, m_editorBoundaryRow, m_editorPipeCol);
    if (!refusal.isEmpty()) {
        showMessage(this, QStringLiteral("提示"), refusal, MsgIcon::Information);
        return;
    }
    applyEditorLayout(m_editorBoundaryType);
    showTypeFrames(m_editorBoundaryType);
}

void FrmSjf::Check1_Click()
{
    // Turning the switch off greys out Frame9 together with Txtfj(1) and its label.
    const bool on = Check1->isChecked();
    Frame9->setEnabled(on);
    Check1->setEnabled(true);   // the switch itself stays usable over the frame's caption
    m_labels.value(key(QStringLiteral("Lblfj"), 1))->setEnabled(on);
    box(QStringLiteral("Txtfj"), 1)->setEnabled(on);
}

sjf::EditorContents FrmSjf::editorContents() const
{
    // TxtCS is read only for indices 7 to 15, the boxes placed in the editor's frames. Txtfj and
    // TxtCS1 are read in full. Grids 3 to 12 are copied cell by cell, header rows included, at
    // their present sizes.
    EditorContents e;
    for (int i = 7; i <= 15; ++i)
        e.TxtCS[size_t(i)] = box(QStringLiteral("TxtCS"), i)->text();
    for (int i = 0; i < vs::Count; ++i)
        e.Txtfj[size_t(i)] = box(QStringLiteral("Txtfj"), i)->text();
    for (int i = 0; i < pp::Count; ++i)
        e.TxtCS1[size_t(i)] = box(QStringLiteral("TxtCS1"), i)->text();
    e.Check1 = Check1->isChecked();
    for (int n = 3; n <= 12; ++n) {
        const ParamGrid* g = grid(n);
        TextTable t;
        for (int r = 0; r < g->Rows(); ++r) {
            QStringList row;
            for (int c = 0; c < g->Cols(); ++c)
                row << g->TextMatrix(r, c);
            t << row;
        }
        e.grid[size_t(n)] = t;
    }
    return e;
}

void FrmSjf::cmdBJr_Click()
{
    // Open grid edits and a count still being typed are committed first, so the snapshot below
    // includes them.
    commitEdits();
    const BoundaryCode code = BoundaryCode(CboBJ->currentIndex());
    // On a refused placement, the editor stays open and nothing is stored.
    const QString refusal = placementRefusal(code, m_editorBoundaryRow, m_editorPipeCol);
    if (!refusal.isEmpty()) {
        showMessage(this, QStringLiteral("提示"), refusal, MsgIcon::Information);
        return;
    }
    ParamGrid* g1 = grid(1);
    const int c = m_editorPipeCol;
    int p = 0;
    // The pipe number comes from row 0 of the editor's column; if that text is no count, or names
    // a pipe unknown to the model, the editor stays open and nothing is stored.
    if (!roundedCount(g1->TextMatrix(0, c), p) || !m_model.hasPipe(p))
        return;   // no pipe behind the editor's column: nothing to store
    m_curvePipeNo = p;
    PipeBoundary& b = m_model.pipe(p);
    storeBoundary(b, code, editorContents());
    // The editor's row decides which end receives the code: the inlet stores it as a numeric cell
    // value, the outlet as the code itself.
    if (m_editorBoundaryRow == pipeRow::Inlet)
        b.InletBoundaryCode = CellValue::fromNumber(float(int(code)));
    else if (m_editorBoundaryRow == pipeRow::Outlet)
        b.OutletBoundaryCode = code;
    // The rated-discharge cell is recomputed from the outlet code after storing, given the cell's
    // present text.
    g1->setTextMatrix(pipeRow::RatedDischarge, c,
                      ratedDischargeCell(b.OutletBoundaryCode, g1->TextMatrix(pipeRow::RatedDischarge, c)));
    // The boundary cell shows the chosen list entry's text, then the arrow button and the editor
    // close.
    g1->setTextMatrix(m_editorBoundaryRow, c, CboBJ->currentText());
    CmdBJ->hide();
    FraBJ->hide();
}

// ---------------------------------------------------------------- opening the editor

void FrmSjf::setCountBox(const QString& array, int index, const QString& text)
{
    CountBox* cb = m_counts.value(key(array, index));
    const CountRule* s = countRuleOf(array, index);
    int n = 0;
    // A readable count within the rule's lo to hi range goes through the binding, which resizes
    // its grid. Anything else is only shown in the box.
    if (cb && s && roundedCount(text, n) && n >= s->lo && n <= s->hi)
        cb->setCount(n);
    else
        box(array, index)->setText(text);   // unreadable: shown, the grid keeps its size
}

void FrmSjf::CmdBJ_Click()
{
    ParamGrid* g1 = grid(1);
    // The pipe-table edit is committed first so the boundary cell is read with what was just
    // typed.
    g1->commitEdit();
    m_editorBoundaryRow = m_editCellRow;
    m_editorPipeCol = m_editCellCol;
    // A negative code means the cell names no boundary type, and the list keeps its current entry.
    const int code = boundaryCodeOf(g1->TextMatrix(m_editorBoundaryRow, m_editorPipeCol));
    if (code >= 0) {
        CboBJ->setCurrentIndex(code);
        CboBJ_Click();   // also when the list shows that entry already
    }
    FraBJ->show();
    FraBJ->raise();
    // The layout is applied again because CboBJ_Click returns before laying out when a placement
    // is refused, and it is not run at all for a negative code.
    applyEditorLayout(m_editorBoundaryType);
    int p = 0;
    // Without a pipe number, the frames keep whatever they held.
    if (!roundedCount(g1->TextMatrix(0, m_editorPipeCol), p))
        return;
    m_curvePipeNo = p;
    // Every frame starts from its opening state; the pipe's own data then
    // goes into the frame of its stored outlet type.
    setupEditorGrids();
    resetEditorBoxes();
    // Only an outlet opening loads stored data; an inlet opening starts from the defaults alone.
    if (m_editorBoundaryRow == pipeRow::Outlet && m_model.hasPipe(p))
        loadBoundary(p);
}

void FrmSjf::loadBoundary(int p)
{
    const PipeBoundary& b = m_model.pipe(p);
    const QString cs = QStringLiteral("TxtCS"), fj = QStringLiteral("Txtfj"), c1 = QStringLiteral("TxtCS1");
    // Both helpers give 0 for an unreadable count, so the fill loops below then write nothing. One
    // reads text parameters, the other float parameters.
    auto count = [](const QString& text) {
        int n = 0;
        return roundedCount(text, n) ? n : 0;
    };
    auto countOf = [](float v) {
        int n = 0;
        return roundedCount(v, n) ? n : 0;
    };
    switch (b.OutletBoundaryCode) {
    case BoundaryCode::SurgeChamber: {
        // The count box is set first so the grid already has its rows before they are filled. Rows
        // start at 1 below the header row.
        setCountBox(cs, 10, b.BoundaryParams.at(bp::SurgePoints));
        box(cs, 12)->setText(b.BoundaryParams.at(bp::SurgeJunctionElev));
        ParamGrid* g = grid(5);
        for (int k = 1; k <= count(b.BoundaryParams.at(bp::SurgePoints)); ++k) {
            g->setTextMatrix(k, 0, b.SurgeCurveTime.at(k).shown());
            g->setTextMatrix(k, 1, b.SurgeCurveLevel.at(k).shown());
            g->setTextMatrix(k, 2, b.SurgeCurveChamberFlow.at(k).shown());
            g->setTextMatrix(k, 3, b.SurgeCurveTunnelFlow.at(k).shown());
        }
        break;
    }
    case BoundaryCode::Valve: {
        setCountBox(cs, 11, b.BoundaryParams.at(bp::ValvePoints));
        ParamGrid* g = grid(3);
        for (int k = 1; k <= count(b.BoundaryParams.at(bp::ValvePoints)); ++k) {
            g->setTextMatrix(k, 0, b.OpeningCurveTime.at(k).shown());
            g->setTextMatrix(k, 1, b.OpeningCurveTau.at(k).shown());
        }
        break;
    }
    case BoundaryCode::TurbineConstSpeed: {
        // Six consecutive parameters starting at OpeningCount go to these boxes in order; for
        // example, OpeningCount+3 goes to TxtCS(13).
        const int boxes[] = {7, 8, 9, 13, 14, 15};
        for (int i = 0; i < 6; ++i) {
            const QString text = b.BoundaryParams.at(bp::OpeningCount + i);
            if (countRuleOf(cs, boxes[i]))
                setCountBox(cs, boxes[i], text);
            else
                box(cs, boxes[i])->setText(text);
        }
        ParamGrid* g4 = grid(4);
        for (int k = 1; k <= count(b.BoundaryParams.at(bp::VanePoints)); ++k) {
            g4->setTextMatrix(k, 0, b.OpeningCurveTime.at(k).shown());
            g4->setTextMatrix(k, 1, b.OpeningCurveTau.at(k).shown());
        }
        ParamGrid* g = grid(6);
        // Header groups are three columns wide from column 2, and the group starting at j gets
        // unit speed (j+1)/3: j=2 gives 1, j=5 gives 2.
        for (int j = 2; j < g->Cols(); j += 3)
            for (int k = 0; k < 3; ++k)
                g->setTextMatrix(0, j + k, b.TurbineUnitSpeed.at((j + 1) / 3).shown());
        // Opening r fills row r+1, because rows 0 and 1 are headers. Group gi's unit flow, ΔH/H
        // and v go to columns 3gi−1, 3gi and 3gi+1; for gi=1 that is columns 2, 3 and 4.
        for (int r = 1; r <= count(b.BoundaryParams.at(bp::OpeningCount)); ++r) {
            g->setTextMatrix(r + 1, 0, b.TurbineOpeningA.at(r).shown());
            g->setTextMatrix(r + 1, 1, b.TurbineRelOpening.at(r).shown());
            for (int gi = 1; gi <= count(b.BoundaryParams.at(bp::UnitSpeedCount)); ++gi) {
                g->setTextMatrix(r + 1, 3 * gi - 1, b.TurbineUnitFlow.at(r, gi).shown());
                g->setTextMatrix(r + 1, 3 * gi, b.TurbineRelHead.at(r, gi).shown());
                g->setTextMatrix(r + 1, 3 * gi + 1, b.TurbineVelocity.at(r, gi).shown());
            }
        }
        // Headers rewritten cell by cell are merged again into their groups.
        remergeHeader(6);
        break;
    }
    case BoundaryCode::TurbineVarSpeed: {
        for (int i = 0; i < vs::Count; ++i) {
            const QString text = floatText(b.VarSpeedParams[size_t(i)]);
            if (countRuleOf(fj, i))
                setCountBox(fj, i, text);
            else
                box(fj, i)->setText(text);
        }
        // A runaway flag of 1 checks the switch, and Check1_Click makes the frame's enabled state
        // follow.
        Check1->setChecked(b.runawayFlag() == 1);
        Check1_Click();
        ParamGrid* g8 = grid(8);
        // The vane time curve fills every row of grid 8 as it is now sized, not a stored count of
        // rows.
        for (int k = 1; k < g8->Rows(); ++k) {
            g8->setTextMatrix(k, 0, b.OpeningCurveTime.at(k).shown());
            g8->setTextMatrix(k, 1, b.OpeningCurveTau.at(k).shown());
        }
        // With the switch off, grid 9 keeps its opening defaults.
        if (Check1->isChecked()) {
            ParamGrid* g9 = grid(9);
            for (int k = 1; k < g9->Rows(); ++k) {
                g9->setTextMatrix(k, 0, b.RunawayOpening.at(k).shown());
                g9->setTextMatrix(k, 1, b.RunawayUnitSpeed.at(k).shown());
            }
        }
        ParamGrid* g = grid(7);
        // Header pairs start at column 2, and pair j gets unit speed j/2: j=2 gives 1, j=4 gives
        // 2. Group gi's unit flow and efficiency go to columns 2gi and 2gi+1.
        for (int j = 2; j < g->Cols(); j += 2)
            for (int k = 0; k < 2; ++k)
                g->setTextMatrix(0, j + k, b.TurbineUnitSpeed.at(j / 2).shown());
        for (int r = 1; r <= countOf(b.VarSpeedParams[vs::OpeningCount]); ++r) {
            g->setTextMatrix(r + 1, 0, b.TurbineOpeningA.at(r).shown());
            g->setTextMatrix(r + 1, 1, b.TurbineRelOpening.at(r).shown());
            for (int gi = 1; gi <= countOf(b.VarSpeedParams[vs::UnitSpeedCount]); ++gi) {
                g->setTextMatrix(r + 1, 2 * gi, b.TurbineUnitFlow.at(r, gi).shown());
                g->setTextMatrix(r + 1, 2 * gi + 1, b.TurbineEfficiency.at(r, gi).shown());
            }
        }
        remergeHeader(7);
        break;
    }
    case BoundaryCode::Pump: {
        for (int i = 0; i < pp::Count; ++i) {
            const QString text = floatText(b.PumpParams[size_t(i)]);
            if (countRuleOf(c1, i))
                setCountBox(c1, i, text);
            else
                box(c1, i)->setText(text);
        }
        // Pump table z goes to grid 10+z. Its row count comes from the z-th H count and its
        // column-pair count from the z-th V count in PumpParams.
        const int hItem[3] = {pp::H1Count, pp::H2Count, pp::H3Count};
        const int vItem[3] = {pp::V1Count, pp::V2Count, pp::V3Count};
        for (int z = 0; z < 3; ++z) {
            ParamGrid* g = grid(10 + z);
            const PumpTable& t = b.PumpTables[size_t(z)];
            // Pairs start at column 1, and both columns of a pair show V((j+1)/2): columns 1 and 2
            // take V(1), columns 3 and 4 take V(2).
            for (int j = 1; j < g->Cols(); j += 2) {
                g->setTextMatrix(0, j, t.V.at((j + 1) / 2).shown());
                g->setTextMatrix(0, j + 1, t.V.at((j + 1) / 2).shown());
            }
            // Head H(r) fills row r+1. Pair gi's N and M go to columns 2gi−1 and 2gi.
            for (int r = 1; r <= countOf(b.PumpParams[size_t(hItem[z])]); ++r) {
                g->setTextMatrix(r + 1, 0, t.H.at(r).shown());
                for (int gi = 1; gi <= countOf(b.PumpParams[size_t(vItem[z])]); ++gi) {
                    g->setTextMatrix(r + 1, 2 * gi - 1, t.N.at(r, gi).shown());
                    g->setTextMatrix(r + 1, 2 * gi, t.M.at(r, gi).shown());
                }
            }
            remergeHeader(10 + z);
        }
        break;
    }
    // Codes without stored data leave every frame at the defaults that resetEditorBoxes set.
    default:
        break;
    }
}
