// The diversion-system window's result frame (FrameJG): the result table
// filled after a run, sorted by a column, copied to the clipboard.
#include "waterhammer/frmsjf.h"
#include "waterhammer/frmsjfshared.h"

#include "platform/captions.h"
#include "platform/clipboard.h"
#include "platform/namedcontrol.h"
#include "platform/resulttable.h"
#include "platform/uiservices.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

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
    // A view over the last run's result: rows 0 and 1 (pipe numbers,
    // section titles) and column 0 (times) as titles on the button face,
    // each pipe's number shown once over its columns.
    MSFlexGrid2 = named<ResultTableView>(FrameJG, "MSFlexGrid2");
    MSFlexGrid2->setToolTip(QStringLiteral("点击相应列可进行排序"));
    MSFlexGrid2->setLook({2, 1, TitleLook::Face});
    Cmdxle = named<QPushButton>(FrameJG, "Cmdxle", QStringLiteral("复制计算结果表"));
    Cmdxle->setToolTip(QStringLiteral("复制后建议粘贴到Excel进行编辑"));
    Command2 = named<QPushButton>(FrameJG, "Command2", QStringLiteral("返回"));
    Text2 = named<QLineEdit>(FrameJG, "Text2");
    Text2->hide();
    labelFor(Label2, MSFlexGrid2);
    {
        auto* v = new QVBoxLayout(FrameJG);
        v->addWidget(Label2);
        v->addWidget(MSFlexGrid2, 1);
        auto* h = new QHBoxLayout;
        h->addStretch(1);
        h->addWidget(Cmdxle);
        h->addWidget(Command2);
        v->addLayout(h);
    }
    FrameJG->hide();
}

// ---------------------------------------------------------------- result table

void FrmSjf::setResultTable(std::shared_ptr<const ResultCells> cells, bool enable)
{
    MSFlexGrid2->setCells(std::move(cells), 0);
    if (enable)
        Command1->setEnabled(MSFlexGrid2->table()->hasCells());
}

void FrmSjf::Command1_Click()
{
    FrameJG->show();
    FrameJG->raise();
}

void FrmSjf::Command2_Click() { FrameJG->hide(); }

void FrmSjf::MSFlexGrid2_Click(int, int col)
{
    // The rows from 2 on, by the clicked column's number, largest first; a
    // cell without a number goes last. Rows 0 and 1 (titles) stay.
    MSFlexGrid2->sortDescendingBy(col);
}

void FrmSjf::Cmdxle_Click()
{
    // The table as it is shown now, written when it is pasted.
    tellTableCopied(this, putOnClipboardLazily(MSFlexGrid2->table()->clipboardWriter(Label2->text())),
                    QStringLiteral("表格复制成功！\r\n建议粘贴到Excel进行编辑！"));
}
