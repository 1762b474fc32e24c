#include "lookup/frmshell.h"

#include "lookup/chartview.h"
#include "lookup/magnifier.h"

#include "platform/accessiblekit.h"
#include "platform/captions.h"
#include "platform/core/inputcheck.h"
#include "platform/namedcontrol.h"
#include "platform/numericedit.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"
#include "platform/modalwindow.h"
#include "platform/resulttable.h"
#include "platform/windowkeeper.h"

#include <QAccessible>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>

namespace {

QPointer<FrmShell> g_current;

// The boxes from top to bottom: x1, y1, x2, y2, x, y; each box's label.
constexpr int kBoxOrder[6] = {0, 3, 1, 4, 2, 5};
constexpr int kBoxLabel[6] = {6, 3, 1, 4, 2, 5};
const char* const kLabelText[7] = {"", "x2", "x", "y1", "y2", "y", "x1"};

}  // namespace

FrmShell::FrmShell(QWidget* asker, const lookup::Request& req, AskerCellWriter writeCell)
    : QWidget(nullptr, Qt::Window), m_req(req), m_asker(asker), m_writeCell(std::move(writeCell))
{
    setObjectName(QStringLiteral("FrmShell"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Read in order, fitted to the screen, as every window is.
    keepWindow(this);
    buildControls();
    Form_Load();
    if (asker)
        connect(asker, &QObject::destroyed, this, &FrmShell::abandon);
}

FrmShell::~FrmShell() { delete m_lens.data(); }

void FrmShell::buildControls()
{
    setWindowTitle(QStringLiteral("计算图表查询"));
    setFixedSize(twipsToPx(11400), twipsToPx(6000));

    MSFlexGrid2 = named<QTableWidget>(this, "MSFlexGrid2");
    MSFlexGrid2->setGeometry(twipRect(120, 120, 8400, 5700));
    MSFlexGrid2->horizontalHeader()->hide();
    MSFlexGrid2->verticalHeader()->hide();
    MSFlexGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the table for the boxes and "退出"; Enter or Space on a
    // cell picks it as a click does.
    MSFlexGrid2->setTabKeyNavigation(false);
    clickCellsFromKeys(MSFlexGrid2, true);
    connect(MSFlexGrid2, &QTableWidget::cellClicked, this, &FrmShell::MSFlexGrid2_Click);
    MSFlexGrid2->setAccessibleName(windowTitle());   // the window's one table, captioned by its title

    m_chartArea = named<QWidget>(this, "ChartArea");
    m_chartArea->setGeometry(twipRect(120, 120, 8400, 5700));
    m_chartArea->setToolTip(QStringLiteral("单击图表交互输入数据进行插值计算"));
    m_chartArea->hide();

    Frame2 = named<QGroupBox>(this, "Frame2", QStringLiteral("插值计算"));
    Frame2->setGeometry(twipRect(8640, 120, 2640, 3000));
    Frame2->setToolTip(QStringLiteral("需要两次插值计算的可以到主界面通过“常用计算工具→插值计算”进行补充计算！"));
    for (int k = 0; k < 6; ++k) {
        const int box = kBoxOrder[k];
        const int top = 300 + k * 440;
        QLineEdit* e = named<QLineEdit>(Frame2, QStringLiteral("Textm1(%1)").arg(box));
        e->setGeometry(twipRect(600, top, 1900, 330));
        installNumericFilter(e);
        installSelectAll(e, SelectAllMode::OnClick);
        connect(e, &QLineEdit::textEdited, this, [this, box](const QString& t) { Textm1_Change(box, t); });
        Textm1[size_t(box)] = e;
        const int lab = kBoxLabel[k];
        QLabel* l = named<QLabel>(Frame2, QStringLiteral("Label1(%1)").arg(lab),
                                  QString::fromUtf8(kLabelText[lab]));
        l->setGeometry(twipRect(120, top, 420, 330));
        Label1[size_t(lab)] = l;
        labelFor(l, e);
    }
    Check1 = named<QCheckBox>(this, "Check1", QStringLiteral("启用放大镜"));
    Check1->setGeometry(twipRect(8640, 3200, 2400, 300));
    Check1->hide();
    connect(Check1, &QCheckBox::clicked, this, &FrmShell::Check1_Click);
    const int lines[3] = {0, 7, 8};
    for (int k = 0; k < 3; ++k) {
        QLabel* l = named<QLabel>(this, QStringLiteral("Label1(%1)").arg(lines[k]));
        l->setGeometry(twipRect(8640, 3560 + k * 380, 2640, 330));
        Label1[size_t(lines[k])] = l;
    }
    CmdE1 = named<QPushButton>(this, "CmdE1", QStringLiteral("退出"));
    CmdE1->setGeometry(twipRect(9240, 5280, 1440, 400));
    connect(CmdE1, &QPushButton::clicked, this, &FrmShell::CmdE1_Click);
}

void FrmShell::Form_Load()
{
    m_setUp = lookup::lookupSetUp(m_req);
    m_boxes.reset();
    m_axes = {m_setUp.rowAxisCol, m_setUp.colAxisRow, m_setUp.rowQuery, m_setUp.colQuery};
    if (m_setUp.x)
        m_boxes.preset(InterpolationBoxes::X, *m_setUp.x);
    Label1[0]->setText(m_setUp.queryLine0);
    Label1[7]->setText(m_setUp.queryLine7);
    if (m_req.queryLine8)
        Label1[8]->setText(*m_req.queryLine8);
    if (m_setUp.chart != lookup::Chart::None) {
        MSFlexGrid2->hide();
        m_chartArea->show();
        Check1->setVisible(m_setUp.magnifier);
        Check1->setEnabled(m_req.magnifierEnabled.value_or(true));
        showChart(m_setUp.chart);
    } else if (m_setUp.table) {
        showTable(*m_setUp.table);
    }
    refreshBoxes();
    if (m_req.showMagnifier)
        showMagnifier();
}

void FrmShell::showChart(lookup::Chart c)
{
    m_chartView = new ChartView(c);
    m_chartArea->setToolTip(QString());
    // The picture scrolls in the chart area when it is taller than that
    // (the σs chart of the WES weir); the bar is the window's VScroll1.
    m_chartScroll = named<QScrollArea>(m_chartArea, "ChartScroll");
    m_chartScroll->setGeometry(m_chartArea->rect());
    m_chartScroll->setFrameShape(QFrame::NoFrame);
    m_chartScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The chart inside takes the focus and keeps its crosshair in sight:
    // the area itself is no stop of its own for Tab.
    m_chartScroll->setFocusPolicy(Qt::NoFocus);
    m_chartScroll->verticalScrollBar()->setObjectName(QStringLiteral("VScroll1"));
    m_chartScroll->setWidget(m_chartView);
    connect(m_chartScroll->verticalScrollBar(), &QScrollBar::valueChanged, m_chartView,
            [this] { m_chartView->setFocus(); });
    connect(m_chartView, &ChartView::tracked, this, &FrmShell::Pic_MouseMove);
    connect(m_chartView, &ChartView::picked, this, &FrmShell::Pic_Click);
    Label1[8]->clear();
}

void FrmShell::setPierTypeSource(std::function<int()> pierType, std::function<bool()> stillWes)
{
    if (m_chartView)
        m_chartView->setPierType(std::move(pierType));
    m_askerStillWes = std::move(stillWes);
}

QString FrmShell::readout() const { return Label1[8]->text(); }

void FrmShell::Pic_MouseMove(const chart::Reading& r)
{
    QFont f = Label1[8]->font();
    f.setPointSize(10);
    Label1[8]->setFont(f);
    Label1[8]->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    Label1[8]->setText(chart::readoutText(r));
}

void FrmShell::Pic_Click(const chart::Reading& r)
{
    if (!m_chartView)
        return;
    const lookup::Chart c = m_chartView->chart();
    if (!m_picker.click(c, m_boxes, r, m_setUp.x))
        return;
    refreshBoxes();
    // A pier chart's result goes into the asker's pier row at once, but
    // only as a result, and only while the asker still shows the WES weir.
    const bool pier = c == lookup::Chart::WesPier0 || c == lookup::Chart::WesPier1 || c == lookup::Chart::WesPier2;
    if (pier && m_boxes.hasResult() && m_asker && m_writeCell && (!m_askerStillWes || m_askerStillWes()))
        m_writeCell(11, m_boxes.result());
}

void FrmShell::showMagnifier()
{
    if (!m_lens) {
        // The magnifier may outlive this window by a tick: it asks through a
        // guarded pointer.
        const QPointer<FrmShell> self(this);
        m_lens = new Frmlens([self] { return self ? self->readout() : QString(); });
        m_lens->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_lens, &Frmlens::closed, this, [this] { Check1->setChecked(false); });
    }
    Check1->setChecked(true);
    m_lens->show();
}

void FrmShell::Check1_Click()
{
    if (!Check1->isEnabled())
        return;
    if (Check1->isChecked())
        showMagnifier();
    else if (m_lens)
        m_lens->hide();
}

void FrmShell::showTable(const LookupTable& t)
{
    QTableWidget* g = MSFlexGrid2;
    g->clear();
    g->clearSpans();
    g->setRowCount(t.rows);
    g->setColumnCount(t.cols);
    g->setToolTip(t.tooltip);
    const QColor header = palette().color(QPalette::Button);
    for (int r = 0; r < t.rows; ++r)
        for (int c = 0; c < t.cols; ++c) {
            auto* item = new QTableWidgetItem(t.text(r, c));
            item->setTextAlignment(Qt::AlignCenter);
            if (!t.isPick(r, c)) {
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(header);
            }
            g->setItem(r, c, item);
        }
    for (const CellSpan& s : t.spans)
        g->setSpan(s.row, s.col, s.rowSpan, s.colSpan);
    // The headers are not shown, but a reader hears a cell's column and
    // row by them: by the axis values shown above the columns and beside
    // the rows, not by their numbers; the heading cells head nothing. A
    // table read along one row of values (the gate's ε) has no axis beside
    // its rows: a row is heard by its caption in the first column.
    const int rowHeads = m_setUp.rowAxisCol < t.fixedCols ? m_setUp.rowAxisCol : 0;
    for (int c = 0; c < t.cols; ++c)
        g->setHorizontalHeaderItem(
            c, new QTableWidgetItem(c < t.fixedCols ? QString() : t.text(m_setUp.colAxisRow, c).trimmed()));
    for (int r = 0; r < t.rows; ++r)
        g->setVerticalHeaderItem(
            r, new QTableWidgetItem(r < t.fixedRows || t.fixedCols == 0 ? QString() : t.text(r, rowHeads).trimmed()));
    // Each column as wide as its own cells; a merged header spreads over
    // the columns it covers instead of widening the first.
    QVector<bool> inWideSpan(t.rows * t.cols, false);
    for (const CellSpan& s : t.spans)
        if (s.colSpan > 1)
            for (int r = s.row; r < s.row + s.rowSpan; ++r)
                for (int c = s.col; c < s.col + s.colSpan; ++c)
                    if (r < t.rows && c < t.cols)
                        inWideSpan[r * t.cols + c] = true;
    const QFontMetrics fm = g->fontMetrics();
    for (int c = 0; c < t.cols; ++c) {
        int width = 36;
        for (int r = 0; r < t.rows; ++r)
            if (!inWideSpan[r * t.cols + c])
                width = std::max(width, fm.horizontalAdvance(t.text(r, c)) + 10);
        g->setColumnWidth(c, width);
    }
}

QString FrmShell::queryLine0() const { return Label1[0]->text(); }
QString FrmShell::queryLine7() const { return Label1[7]->text(); }

void FrmShell::refreshBoxes()
{
    for (int k = 0; k < 6; ++k) {
        QLineEdit* e = Textm1[size_t(k)];
        const QString t = m_boxes.text(InterpolationBoxes::Box(k));
        if (e->text() != t)
            e->setText(t);
    }
}

void FrmShell::MSFlexGrid2_Click(int row, int col)
{
    if (!m_setUp.table)
        return;
    std::array<QString, 6> before;
    for (int k = 0; k < 6; ++k)
        before[size_t(k)] = m_boxes.text(InterpolationBoxes::Box(k));
    m_boxes.pick(*m_setUp.table, m_axes, row, col);
    refreshBoxes();
    if (m_setUp.table->isPick(row, col))
        tellPick(row, col, before);
}

void FrmShell::tellPick(int row, int col, const std::array<QString, 6>& before)
{
    // What the pick took, as the boxes show it: the cell's value, then each
    // box it filled or changed, and the interpolated y once there is one.
    QStringList taken;
    for (int k = 0; k < 6; ++k) {
        const auto box = InterpolationBoxes::Box(kBoxOrder[k]);
        const QString now = m_boxes.text(box);
        const bool result = box == InterpolationBoxes::Y && m_boxes.hasResult();
        if (result || now != before[size_t(box)])
            taken << QString::fromUtf8(kLabelText[kBoxLabel[k]]) + QLatin1Char('=') + now;
    }
    const QString said = QStringLiteral("选取 %1").arg(m_setUp.table->text(row, col))
                         + (taken.isEmpty() ? QString() : QStringLiteral("：") + taken.join(QStringLiteral("，")));
    // Said at once through the kit's announcer; kept too as the
    // description of the focused object, the picked cell (after an arrow
    // key) or the table (after Tab), for a reader asked where the user is.
    // Only the cell picked last carries what was picked.
    announceToReader(MSFlexGrid2, said);
    if (QTableWidgetItem* told = MSFlexGrid2->item(m_toldRow, m_toldCol))
        told->setData(Qt::AccessibleDescriptionRole, QVariant());
    m_toldRow = row;
    m_toldCol = col;
    if (QTableWidgetItem* item = MSFlexGrid2->item(row, col))
        item->setData(Qt::AccessibleDescriptionRole, said);
    MSFlexGrid2->setAccessibleDescription(said);
    if (QAccessible::isActive()) {
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(MSFlexGrid2);
        QAccessibleTableInterface* cells = table ? table->tableInterface() : nullptr;
        QAccessibleInterface* cell = cells ? cells->cellAt(row, col) : nullptr;
        if (cell) {
            QAccessibleEvent changed(MSFlexGrid2, QAccessible::DescriptionChanged);
            changed.setChild(table->indexOfChild(cell));
            QAccessible::updateAccessibility(&changed);
        }
    }
}

void FrmShell::Textm1_Change(int box, const QString& text)
{
    if (box < 0 || box > 5)
        return;
    m_boxes.type(InterpolationBoxes::Box(box), text);
    refreshBoxes();
}

void FrmShell::CmdE1_Click() { close(); }

// Esc closes the window as "退出" does (a dialog's Esc), from whichever of its
// controls has the focus.
void FrmShell::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && !(event->modifiers() & ~Qt::KeypadModifier)) {
        event->accept();
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FrmShell::abandon()
{
    m_abandoned = true;
    close();
}

LookupOutcome FrmShell::handBack()
{
    LookupOutcome out;
    if (m_abandoned)
        return out;
    out.y = m_boxes.result();
    out.given = !out.y.isEmpty();
    out.handBack = lookup::handBackFor(m_req, out.y);
    const lookup::HandBack& h = out.handBack;
    // Only the window that asked gets its row written; a window gone
    // meanwhile gets nothing. A coefficient for the asker's own handler
    // travels in the outcome alone.
    if (h.target == lookup::Target::AskerRow && m_asker && m_writeCell)
        m_writeCell(h.row, h.text);
    return out;
}

void FrmShell::closeEvent(QCloseEvent* event)
{
    if (!m_closed) {
        m_closed = true;
        if (g_current == this)
            g_current = nullptr;
        const LookupOutcome out = handBack();
        if (m_lens)
            m_lens->close();
        emit closedWith(out);
        // The discharge-coefficient window comes to the front again when it
        // is open; it is never made for this.
        if (QWidget* m = loadedWindow(QStringLiteral("Frmm")); m && m->isVisible())
            m->raise();
    }
    event->accept();
}

FrmShell* currentLookup() { return g_current.data(); }

FrmShell* showLookup(QWidget* asker, const lookup::Request& req, AskerCellWriter writeCell)
{
    if (g_current)
        g_current->close();
    auto* w = new FrmShell(asker, req, std::move(writeCell));
    g_current = w;
    w->show();
    w->raise();
    return w;
}

LookupOutcome runLookup(QWidget* asker, const lookup::Request& req, AskerCellWriter writeCell)
{
    if (g_current)
        g_current->close();
    auto* w = new FrmShell(asker, req, std::move(writeCell));
    g_current = w;
    LookupOutcome outcome;
    QObject::connect(w, &FrmShell::closedWith, w, [&outcome](const LookupOutcome& o) { outcome = o; });
    runModal(w);
    return outcome;
}
