// The tunnel window's option, list and grid handlers and its two helper
// frames (the gate tables and the local-loss chooser).
#include "tunnels/frmtunnel.h"

#include "platform/core/gridreader.h"
#include "platform/numericedit.h"
#include "platform/paramgrid.h"
#include "platform/projectbar.h"
#include "tunnels/core/tunnelparams.h"
#include "tunnels/frmgatetables.h"
#include "tunnels/frmzetachooser.h"
#include "tunnels/tunnelpictures.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using namespace tunnel;

void FrmTunnel::takeLayout()
{
    // The open edit is written back first, so a value being typed reaches the model before the
    // option handler rebuilds the grid from it.
    MSFlexGrid1->commitEdit();
    const GridColumns cols = MSFlexGrid1->columns();
    m_layout.labels = cols.labels;
    m_layout.values = cols.values;
}

void FrmTunnel::applyLayout()
{
    ParamGrid* g = MSFlexGrid1;
    // Rows follow the label count. QList::value fills a missing value with empty text and treats a
    // missing hidden flag as shown.
    g->setRows(m_layout.labels.size());
    for (int r = 0; r < m_layout.labels.size(); ++r) {
        g->setTextMatrix(r, 0, m_layout.labels[r]);
        g->setTextMatrix(r, 1, m_layout.values.value(r));
        g->setRowShown(r, !m_layout.hidden.value(r));
    }
    if (m_layout.calcType == CalcType::ShortInlet)
        g->setChoiceRow(row::shortInlet("plate"), plateItems(), QStringLiteral("Cbo1"));
    else
        g->clearChoiceRow(row::shortInlet("plate"));
    // The option index of each choice is its value.
    Opt2[static_cast<int>(m_layout.calcType)]->setChecked(true);
    Opt[static_cast<int>(m_layout.target)]->setChecked(true);
    Opt1[static_cast<int>(m_layout.downstream)]->setChecked(true);
    Frame1->setVisible(m_layout.frame1Visible);
    Frame5->setVisible(m_layout.frame5Visible);
    MSFlexGrid2->setEnabled(m_layout.curveGridEnabled);
    // A segment grid with no rows gets no title, since writeTitle would have no row 0 to write.
    if (MSFlexGrid3->Rows() > 0)
        writeTitle(MSFlexGrid3, m_layout.segmentTitle);
    syncGridSizes();
}

void FrmTunnel::Opt2_Click(int index)
{
    // Each option handler runs take, change, apply. Without takeLayout, values typed since the
    // last apply would be lost when applyLayout rewrites the grid.
    takeLayout();
    optTypeClick(m_layout, static_cast<CalcType>(index));
    applyLayout();
}

void FrmTunnel::Opt_Click(int index)
{
    takeLayout();
    optTargetClick(m_layout, static_cast<Target>(index));
    applyLayout();
}

void FrmTunnel::Opt1_Click(int index)
{
    takeLayout();
    optDownstreamClick(m_layout, static_cast<Downstream>(index));
    applyLayout();
}

void FrmTunnel::sizeDataGrid(ParamGrid* g, const QString& countText)
{
    int rows = 0;
    // A grid with no columns, or count text that countRows rejects, is left as it is.
    if (g->Cols() == 0 || !countRows(countText, rows))
        return;
    // For example, a count of "3" gives 5 rows, and column 0 of rows 2 to 4 reads 1, 2, 3. Cells
    // in rows that stay keep their text.
    if (g->Rows() != rows + 2)
        g->setRows(rows + 2);
    for (int r = 2; r < g->Rows(); ++r)
        g->setTextMatrix(r, 0, QString::number(r - 1));
}

void FrmTunnel::syncGridSizes()
{
    sizeDataGrid(MSFlexGrid3, MSFlexGrid1->TextMatrix(RowSegmentCount, 1));
    // The curve grid is sized only while the downstream condition is a curve; otherwise it keeps
    // whatever rows it had.
    if (downstream() == Downstream::Curve)
        sizeDataGrid(MSFlexGrid2, MSFlexGrid1->TextMatrix(RowDownstream, 1));
}

void FrmTunnel::paramCommitted(int row)
{
    if (row == RowSegmentCount || row == RowDownstream)
        syncGridSizes();
}

void FrmTunnel::Cbo1_Click()
{
    const QStringList coefs = plateCoefficients(Cbo1->currentIndex());
    // A plate maps to an eps and phi pair; any other number of coefficients leaves both rows
    // untouched.
    if (coefs.size() == 2) {
        MSFlexGrid1->setTextMatrix(row::shortInlet("eps"), 1, coefs[0]);
        MSFlexGrid1->setTextMatrix(row::shortInlet("phi"), 1, coefs[1]);
    }
}

void FrmTunnel::Cbo2_Click()
{
    MSFlexGrid4->setRows(ConditionRows);
    const int index = Cbo2->currentIndex();
    // Only the picture at the chosen index stays visible. An index of -1, with nothing chosen,
    // hides them all.
    for (int k = 0; k < kTunnelEntrancePictures; ++k)
        ImgS1[k]->setVisible(k == index);
    const QStringList coefs = entranceCoefficients(index);
    if (coefs.size() == 2) {
        MSFlexGrid4->setTextMatrix(row::condition("mu"), 1, coefs[0]);
        MSFlexGrid4->setTextMatrix(row::condition("eta"), 1, coefs[1]);
    }
    Label10->setText(Cbo2->currentText());
    Label10->show();
}

void FrmTunnel::Cbo3_Click()
{
    const int index = Cbo3->currentIndex();
    for (int k = 0; k < kTunnelSectionPictures; ++k)
        ImgS[k]->setVisible(k == index);
    const QStringList dims = shapeDimensions(index);
    // The three dimensions go into columns 3 to 5 of the segment row clicked last. ClickedRow
    // starts at 2, and a click on title rows 0 or 1 writes nothing.
    if (dims.size() == 3 && ClickedRow >= 2) {
        for (int c = 0; c < 3; ++c)
            MSFlexGrid3->setTextMatrix(ClickedRow, 3 + c, dims[c]);
    }
}

void FrmTunnel::Cbo4_Click()
{
    MSFlexGrid4->setRows(ConditionRows);
    const bool chart = lkMethodShowsRadiusRow(Cbo4->currentIndex());
    // The hint is armed only for a method that shows the radius row. The plain tooltip is cleared
    // in every case, and the radius row shows only for that method.
    if (chart)
        m_frame.tips().arm(Cbo4, 400, chartMethodHint());
    Cbo4->setToolTip(QString());
    MSFlexGrid4->setRowShown(ConditionRadiusRow, chart);
}

void FrmTunnel::MSFlexGrid1_Click(int row, int)
{
    // Sizing first makes the data grids catch up with count values committed since the last click.
    syncGridSizes();
    const EditorChoice e =
        editorFor(1, row, 1, calcType(), MSFlexGrid1->TextMatrix(row::shortInlet("plate"), 1));
    const QString hint = e.froudeHint ? froudeRowHint() : QString();
    MSFlexGrid1->setToolTip(hint);
    MSFlexGrid1->editor()->setToolTip(hint);
    if (e.editor == Editor::Cbo1)
        MSFlexGrid1->floatChoice(Cbo1, row, 1);
    else
        MSFlexGrid1->floatEditor(row, 1);
    if (e.button == CellButton::Cmd4)
        MSFlexGrid1->placeBesideCell(Cmd4, row, 1, 1070);
    else
        Cmd4->hide();
}

void FrmTunnel::MSFlexGrid2_Click(int row, int col)
{
    if (editorFor(2, row, col, calcType(), QString()).editor == Editor::Text2)
        MSFlexGrid2->floatEditor(row, col);
}

void FrmTunnel::MSFlexGrid3_Click(int row, int col)
{
    // ClickedRow is recorded on every click, title rows included; Cbo3_Click and zetaReturned
    // write into that row.
    Cmd3->hide();
    ClickedRow = row;
    const EditorChoice e = editorFor(3, row, col, calcType(), QString());
    if (e.editor == Editor::Text3)
        MSFlexGrid3->floatEditor(row, col);
    else if (e.editor == Editor::Cbo3)
        MSFlexGrid3->floatChoice(Cbo3, row, col);
    if (e.button == CellButton::Cmd3)
        MSFlexGrid3->placeBesideCell(Cmd3, row, col, 800);
}

void FrmTunnel::MSFlexGrid4_Click(int row, int)
{
    const EditorChoice e = editorFor(4, row, 1, calcType(), QString());
    if (e.editor == Editor::Cbo4)
        MSFlexGrid4->floatChoice(Cbo4, row, 1);
    else if (e.editor == Editor::Cbo2)
        MSFlexGrid4->floatChoice(Cbo2, row, 1);
    else if (e.editor == Editor::Text6)
        MSFlexGrid4->floatEditor(row, 1);
}

void FrmTunnel::Cmd1_Click() { m_bar->chooseFolder(); }

void FrmTunnel::showRunButtons(bool shown)
{
    CmdOpen->setVisible(shown);
    CmdCAL1->setVisible(shown);
}

void FrmTunnel::Cmd3_Click()
{
    // The open segment edit is written back before the chooser covers the grid, so typing in
    // progress is not lost.
    MSFlexGrid3->commitEdit();
    showRunButtons(false);
    FraZita->show();
    FraZita->raise();
}

void FrmTunnel::zetaReturned(const QString& sum)
{
    showRunButtons(true);
    // Nothing ticked hands back nothing; a row that went meanwhile gets
    // nothing either.
    if (!sum.isEmpty() && ClickedRow >= 2 && ClickedRow < MSFlexGrid3->Rows())
        MSFlexGrid3->setTextMatrix(ClickedRow, SegmentZetaColumn, sum);
}

void FrmTunnel::Cmd4_Click()
{
    // As with Cmd3, the pending parameter edit is written back before the gate tables cover the
    // grid.
    MSFlexGrid1->commitEdit();
    showRunButtons(false);
    Frame7->show();
    Frame7->raise();
}
