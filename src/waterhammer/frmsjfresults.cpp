// The diversion-system window's result frame (FrameJG): the result table
// filled after a run, sorted by a column, copied to the clipboard.
#include "waterhammer/frmsjf.h"
#include "waterhammer/frmsjfshared.h"

#include "platform/clipboard.h"
#include "platform/core/inputcheck.h"
#include "platform/namedcontrol.h"
#include "platform/paramgrid.h"
#include "platform/uiservices.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace sjf;
using namespace sjfwindow;

// ---------------------------------------------------------------- controls

void FrmSjf::buildResultFrame()
{
    // ---- FrameJG: the result table.
    FrameJG = named<QFrame>(inputPage, "FrameJG");
    FrameJG->setAutoFillBackground(true);
    FrameJG->setFrameShape(QFrame::StyledPanel);
    Label2 = named<QLabel>(FrameJG, "Label2", QStringLiteral("各管道计算断面水击测压管水头及阀门开度计算结果"));
    m_grids[2] = named<ParamGrid>(FrameJG, "MSFlexGrid2");
    m_grids[2]->setToolTip(QStringLiteral("点击相应列可进行排序"));
    m_grids[2]->setAutoFloat(false);
    // The result table is never typed in; its editor takes a name of its
    // own (Text1 is the pipe table's, Text2 the hidden box below).
    m_grids[2]->setEditorName(QStringLiteral("MSFlexGrid2Editor"));
    Cmdxle = named<QPushButton>(FrameJG, "Cmdxle", QStringLiteral("复制计算结果表"));
    Cmdxle->setToolTip(QStringLiteral("复制后建议粘贴到Excel进行编辑"));
    Command2 = named<QPushButton>(FrameJG, "Command2", QStringLiteral("返回"));
    Text2 = named<QLineEdit>(FrameJG, "Text2");
    Text2->hide();
    {
        auto* v = new QVBoxLayout(FrameJG);
        v->addWidget(Label2);
        v->addWidget(m_grids[2], 1);
        auto* h = new QHBoxLayout;
        h->addStretch(1);
        h->addWidget(Cmdxle);
        h->addWidget(Command2);
        v->addLayout(h);
    }
    FrameJG->hide();
}

// ---------------------------------------------------------------- result table

void FrmSjf::setResultTable(const QList<QStringList>& rows, bool enable)
{
    ParamGrid* g = grid(2);
    // Two prototype cells, centred and selectable; the titles (rows 0 and
    // 1, column 0) on the button face. Every cell is a copy of one.
    QTableWidgetItem body;
    body.setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    body.setTextAlignment(Qt::AlignCenter);
    QTableWidgetItem title(body);
    title.setBackground(palette().brush(QPalette::Button));
    g->fillTable(rows, title, body, 2, 1);
    g->mergeEqualInRow(0, 0, g->Cols() - 1);
    if (enable)
        Command1->setEnabled(true);
}

void FrmSjf::Command1_Click()
{
    FrameJG->show();
    FrameJG->raise();
}

void FrmSjf::Command2_Click() { FrameJG->hide(); }

void FrmSjf::MSFlexGrid2_Click(int, int col)
{
    ParamGrid* g = grid(2);
    if (col < 0 || col >= g->Cols() || g->Rows() <= 3)
        return;
    // The rows from 2 on, by the clicked column's number, largest first; a
    // cell without a number goes last. Rows 0 and 1 (titles) stay.
    struct Row {
        double key;
        bool number;
        QStringList cells;
    };
    std::vector<Row> rows;
    for (int r = 2; r < g->Rows(); ++r) {
        Row row;
        row.number = parseNumber(g->TextMatrix(r, col), row.key);
        for (int c = 0; c < g->Cols(); ++c)
            row.cells << g->TextMatrix(r, c);
        rows.push_back(row);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (a.number != b.number)
            return a.number;
        return a.number && a.key > b.key;
    });
    for (size_t i = 0; i < rows.size(); ++i)
        for (int c = 0; c < g->Cols(); ++c)
            g->setTextMatrix(int(i) + 2, c, rows[i].cells.value(c));
    g->setCol(col);
}

void FrmSjf::Cmdxle_Click()
{
    ParamGrid* g = grid(2);
    g->commitEdit();
    const QString text = clipboardTableText(QStringLiteral("各管道计算断面水击测压管水头及阀门开度计算结果"),
                                            tableCells(g));
    if (!putOnClipboardChecked(text)) {
        showMessage(this, QStringLiteral("出错啦！"), QStringLiteral("表格复制失败！"), MsgIcon::Exclamation);
        return;
    }
    showMessage(this, QStringLiteral("好消息"), QStringLiteral("表格复制成功！\r\n建议粘贴到Excel进行编辑！"),
                MsgIcon::Information);
}
