#include "platform/paramgrid.h"

#include <QSignalBlocker>

#include "platform/core/gridreader.h"
#include "platform/numericedit.h"
#include "platform/twips.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

ParamGrid::ParamGrid(QWidget* parent) : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    setWordWrap(false);

    m_editor = new NumericLineEdit(viewport());
    m_editor->setObjectName(QStringLiteral("Text1"));
    m_editor->setSelectAllMode(SelectAllMode::OnFocus);
    m_editor->hide();
    m_editor->installEventFilter(this);
    connect(m_editor, &QLineEdit::returnPressed, this, [this] { setFocus(Qt::OtherFocusReason); });

    // An open editor follows its cell when the grid scrolls or a column or
    // row is resized.
    auto follow = [this] { placeActiveEditor(); };
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, follow);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, follow);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, follow);
    connect(verticalHeader(), &QHeaderView::sectionResized, this, follow);

    // The frozen bands: views of the grid's own model laid over the top and
    // left of the viewport while it is scrolled. They take no focus and no
    // input of their own; the grid's event filter passes it to the grid.
    for (int b = 0; b < 3; ++b) {
        auto* box = new QWidget(this);
        box->hide();
        auto* view = new QTableView(box);
        view->setFrameShape(QFrame::NoFrame);
        view->horizontalHeader()->hide();
        view->verticalHeader()->hide();
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setAutoScroll(false);
        view->setTabKeyNavigation(false);
        view->setFocusPolicy(Qt::NoFocus);
        view->setFocusProxy(this);
        view->setModel(model());
        view->setSelectionModel(selectionModel());
        view->viewport()->installEventFilter(this);
        m_frozenBox[b] = box;
        m_frozen[b] = view;
    }
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { updateFrozen(); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { updateFrozen(); });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section) { syncFrozenSection(Qt::Horizontal, section); });
    connect(verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int section) { syncFrozenSection(Qt::Vertical, section); });
    auto reshaped = [this] {
        m_frozenDirty = true;
        scheduleFrozenUpdate();
    };
    connect(model(), &QAbstractItemModel::rowsInserted, this, reshaped);
    connect(model(), &QAbstractItemModel::rowsRemoved, this, reshaped);
    connect(model(), &QAbstractItemModel::columnsInserted, this, reshaped);
    connect(model(), &QAbstractItemModel::columnsRemoved, this, reshaped);
    connect(model(), &QAbstractItemModel::modelReset, this, reshaped);
    connect(model(), &QAbstractItemModel::layoutChanged, this, reshaped);

    setRows(2);
    setCols(2);
}

ParamGrid::~ParamGrid()
{
    for (int b = 0; b < 3; ++b) {
        m_frozen[b]->viewport()->removeEventFilter(this);
        m_frozen[b] = nullptr;
        delete m_frozenBox[b];
        m_frozenBox[b] = nullptr;
    }
    // Children are destroyed after this object; their focus changes must not
    // reach a half-destroyed grid.
    m_editor->removeEventFilter(this);
    for (QComboBox* list : m_lists) {
        list->removeEventFilter(this);
        disconnect(list, nullptr, this, nullptr);
    }
}

void ParamGrid::dropActiveEditor()
{
    QWidget* active = m_active;
    m_active = nullptr;
    if (active->hasFocus())
        setFocus(Qt::OtherFocusReason);
    active->hide();
}

void ParamGrid::setRows(int n)
{
    n = std::max(n, 0);
    if (m_active && m_editRow >= n)
        dropActiveEditor();  // the edited row is going
    const int old = rowCount();
    for (int r = n; r < old; ++r)
        m_rowTwips.remove(r);
    setRowCount(n);
    for (int r = old; r < n; ++r) {
        if (m_rowHeightMin > 0)
            QTableWidget::setRowHeight(r, twipsToPx(m_rowHeightMin));
        for (int c = 0; c < columnCount(); ++c)
            ensureItem(r, c);
    }
}

void ParamGrid::setCols(int n)
{
    n = std::max(n, 0);
    if (m_active && m_editCol >= n)
        dropActiveEditor();  // the edited column is going
    const int old = columnCount();
    setColumnCount(n);
    for (int c = old; c < n; ++c)
        for (int r = 0; r < rowCount(); ++r)
            ensureItem(r, c);
}

void ParamGrid::setFixedRows(int n)
{
    m_fixedRows = std::max(n, 0);
    restyle();
    m_frozenDirty = true;
    updateFrozen();
}

void ParamGrid::setFixedCols(int n)
{
    m_fixedCols = std::max(n, 0);
    restyle();
    m_frozenDirty = true;
    updateFrozen();
}

QTableWidgetItem* ParamGrid::ensureItem(int row, int col)
{
    QTableWidgetItem* it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        styleCell(it, row, col);
        setItem(row, col, it);
    }
    return it;
}

void ParamGrid::styleCell(QTableWidgetItem* it, int row, int col)
{
    if (isFixed(row, col)) {
        it->setFlags(Qt::ItemIsEnabled);
        it->setBackground(palette().brush(QPalette::Button));
        it->setForeground(palette().brush(QPalette::ButtonText));
    } else {
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        it->setBackground(QBrush());
        it->setForeground(QBrush());
    }
    const auto align = m_colAlign.constFind(col);
    if (align != m_colAlign.constEnd())
        it->setTextAlignment(*align);
}

void ParamGrid::restyle()
{
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            styleCell(ensureItem(r, c), r, c);
}

QString ParamGrid::TextMatrix(int row, int col) const
{
    const QTableWidgetItem* it = item(row, col);
    return it ? it->text() : QString();
}

void ParamGrid::setTextMatrix(int row, int col, const QString& text)
{
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount())
        return;
    ensureItem(row, col)->setText(text);
}

void ParamGrid::fillTable(const QList<QStringList>& rows, const QTableWidgetItem& title,
                          const QTableWidgetItem& body, int titleRows, int titleCols)
{
    if (m_active)
        dropActiveEditor();
    clearSpans();
    int cols = 0;
    for (const QStringList& r : rows)
        cols = std::max(cols, int(r.size()));
    setUpdatesEnabled(false);
    // The old cells go first, so that nothing restyles them on their way out.
    setRowCount(0);
    setColumnCount(0);
    m_rowTwips.clear();
    m_fixedRows = 0;
    m_fixedCols = 0;
    m_frozenDirty = true;
    setColumnCount(cols);
    setRowCount(int(rows.size()));
    {
        const QSignalBlocker quiet(model());
        for (int r = 0; r < rows.size(); ++r) {
            const QStringList& texts = rows[r];
            for (int c = 0; c < cols; ++c) {
                QTableWidgetItem* it = (r < titleRows || c < titleCols ? title : body).clone();
                it->setText(texts.value(c));   // before it enters the grid: no notice
                setItem(r, c, it);
            }
        }
    }
    setUpdatesEnabled(true);
    updateFrozen();
    viewport()->update();
}

void ParamGrid::setRow(int row)
{
    if (row >= 0 && row < rowCount())
        setCurrentCell(row, std::max(currentColumn(), 0));
}

void ParamGrid::setCol(int col)
{
    if (col >= 0 && col < columnCount())
        setCurrentCell(std::max(currentRow(), 0), col);
}

int ParamGrid::ColWidth(int col) const
{
    if (col < 0 || col >= columnCount())
        return 0;
    const int px = columnWidth(col);
    const auto set = m_colTwips.constFind(col);
    if (set != m_colTwips.constEnd() && twipsToPx(*set) == px)
        return *set;
    return pxToTwips(px);
}

void ParamGrid::setColWidthTwips(int col, int twips)
{
    if (col < 0 || col >= columnCount())
        return;
    twips = std::max(twips, 0);
    m_colTwips[col] = twips;
    setColumnWidth(col, twipsToPx(twips));
}

int ParamGrid::RowHeight(int row) const
{
    if (row < 0 || row >= rowCount() || isRowHidden(row))
        return 0;
    const int px = rowHeight(row);
    const auto set = m_rowTwips.constFind(row);
    if (set != m_rowTwips.constEnd() && twipsToPx(*set) == px)
        return *set;
    const auto min = m_rowHeightMin;
    if (min > 0 && twipsToPx(min) == px)
        return min;
    return pxToTwips(px);
}

void ParamGrid::setRowHeightTwips(int row, int twips)
{
    if (row < 0 || row >= rowCount())
        return;
    if (twips <= 0) {
        if (m_active && m_editRow == row)
            commitEdit();
        setRowHidden(row, true);
        return;
    }
    setRowHidden(row, false);
    m_rowTwips[row] = twips;
    QTableWidget::setRowHeight(row, twipsToPx(twips));
}

void ParamGrid::setRowHeightMinTwips(int twips)
{
    m_rowHeightMin = std::max(twips, 0);
    if (m_rowHeightMin == 0)
        return;
    const int px = twipsToPx(m_rowHeightMin);
    verticalHeader()->setMinimumSectionSize(px);
    verticalHeader()->setDefaultSectionSize(px);
    for (int r = 0; r < rowCount(); ++r) {
        if (rowHeight(r) < px)
            QTableWidget::setRowHeight(r, px);
    }
}

void ParamGrid::setColAlignment(int col, Qt::Alignment alignment)
{
    m_colAlign[col] = alignment;
    for (int r = 0; r < rowCount(); ++r) {
        if (col < columnCount())
            ensureItem(r, col)->setTextAlignment(alignment);
    }
}

QRect ParamGrid::cellGeometry(int row, int col) const
{
    QRect rect = visualRect(model()->index(row, col));
    if (!rect.isValid())
        return {};
    QWidget* target = parentWidget() ? parentWidget() : const_cast<ParamGrid*>(this);
    rect.moveTopLeft(viewport()->mapTo(target, rect.topLeft()));
    return rect;
}

void ParamGrid::setEditorName(const QString& name) { m_editor->setObjectName(name); }

QComboBox* ParamGrid::choiceList(const QStringList& items, const QString& name)
{
    QComboBox* list = nullptr;
    for (QComboBox* existing : m_lists) {
        if (existing->objectName() == name)
            list = existing;
    }
    if (!list) {
        list = new QComboBox(viewport());
        list->setObjectName(name);
        adoptList(list);
    }
    list->clear();
    list->addItems(items);
    return list;
}

void ParamGrid::adoptList(QComboBox* list)
{
    if (std::find(m_lists.begin(), m_lists.end(), list) != m_lists.end())
        return;
    if (list->parentWidget() != viewport())
        list->setParent(viewport());
    list->hide();
    list->installEventFilter(this);
    connect(list, qOverload<int>(&QComboBox::activated), this,
            [this, list](int index) { onChoiceActivated(list, index); });
    connect(list, &QObject::destroyed, this, [this, list] {
        m_lists.erase(std::remove(m_lists.begin(), m_lists.end(), list), m_lists.end());
    });
    m_lists.push_back(list);
}

QComboBox* ParamGrid::setChoiceRow(int row, const QStringList& items, const QString& name)
{
    QComboBox* list = choiceList(items, name);
    m_rowChoice[row] = list;
    return list;
}

QComboBox* ParamGrid::setChoiceColumn(int col, const QStringList& items, const QString& name)
{
    QComboBox* list = choiceList(items, name);
    m_colChoice[col] = list;
    return list;
}

void ParamGrid::clearChoiceRow(int row) { m_rowChoice.remove(row); }
void ParamGrid::clearChoiceColumn(int col) { m_colChoice.remove(col); }

QComboBox* ParamGrid::choiceAt(int row, int col) const
{
    if (isFixed(row, col))
        return nullptr;
    if (QComboBox* list = m_rowChoice.value(row))
        return list;
    return m_colChoice.value(col);
}

void ParamGrid::placeActiveEditor()
{
    if (!m_active)
        return;
    const QRect cell = visualRect(model()->index(m_editRow, m_editCol));
    if (m_active == m_editor) {
        const double ratio = m_rowRatio.value(m_editRow, m_editorRatio);
        const int width = std::max(1, static_cast<int>(cell.width() * ratio));
        m_editor->setGeometry(cell.x(), cell.y(), width, cell.height());
    } else {
        const int height = std::max(cell.height(), m_active->minimumSizeHint().height());
        m_active->setGeometry(cell.x(), cell.y(), cell.width(), height);
    }
}

void ParamGrid::floatEditor(int row, int col)
{
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount() || isRowHidden(row))
        return;
    commitEdit();
    ensureItem(row, col);
    scrollTo(model()->index(row, col));  // clear of the frozen bands
    m_editRow = row;
    m_editCol = col;
    m_active = m_editor;
    // Text rows (names) and the free-text column (remarks) take any character.
    m_editor->setNumericOnly(col != m_freeTextCol && !m_textRows.contains(row));
    placeActiveEditor();
    m_editor->setText(TextMatrix(row, col));
    m_editor->show();
    m_editor->raise();
    m_editor->setFocus(Qt::OtherFocusReason);
    m_editor->selectAll();
}

void ParamGrid::floatChoice(QComboBox* list, int row, int col)
{
    if (!list || row < 0 || col < 0 || row >= rowCount() || col >= columnCount()
        || isRowHidden(row))
        return;
    commitEdit();
    adoptList(list);
    ensureItem(row, col);
    scrollTo(model()->index(row, col));  // clear of the frozen bands
    m_editRow = row;
    m_editCol = col;
    m_active = list;
    // The list opens on the item the cell shows; on none when the cell
    // holds no item, so that closing it writes nothing back.
    list->setCurrentIndex(list->findText(TextMatrix(row, col)));
    placeActiveEditor();
    list->show();
    list->raise();
    list->setFocus(Qt::OtherFocusReason);
}

void ParamGrid::commitEdit()
{
    if (!m_active || m_committing)
        return;
    m_committing = true;
    QWidget* active = m_active;
    m_active = nullptr;
    const int row = m_editRow, col = m_editCol;
    QString text;
    if (active == m_editor) {
        text = m_editor->text();
        setTextMatrix(row, col, text);
        m_editor->setCursorPosition(0);
    } else if (auto* list = qobject_cast<QComboBox*>(active)) {
        if (list->currentIndex() >= 0)
            setTextMatrix(row, col, list->currentText());
    }
    if (active->hasFocus())
        setFocus(Qt::OtherFocusReason);
    active->hide();
    m_committing = false;
    if (active == m_editor)
        emit valueCommitted(row, col, text);
}

void ParamGrid::onChoiceActivated(QComboBox* list, int index)
{
    if (m_active != list || index < 0)
        return;
    setTextMatrix(m_editRow, m_editCol, list->itemText(index));
    emit choiceMade(m_editRow, m_editCol, index);
}

bool ParamGrid::eventFilter(QObject* watched, QEvent* event)
{
    for (QTableView* view : m_frozen) {
        if (view && watched == view->viewport())
            return forwardFrozenEvent(view->viewport(), event);
    }
    if (event->type() == QEvent::FocusOut && watched == m_active) {
        // A popup (the list's drop-down, the editor's context menu) takes
        // the focus only for a moment; every other loss writes back.
        const QWidget* next = QApplication::focusWidget();
        const bool toPopup = next && next->window()->windowType() == Qt::Popup;
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason && !toPopup)
            commitEdit();
    }
    return QTableWidget::eventFilter(watched, event);
}

QPair<int, int> ParamGrid::cellForPress(const QPoint& pos) const
{
    const QModelIndex index = indexAt(pos);
    if (!index.isValid())
        return {-1, -1};
    int row = index.row(), col = index.column();
    if (row < m_fixedRows)
        return {-1, -1};
    if (col < m_fixedCols) {
        if (m_fixedCols >= columnCount())
            return {-1, -1};
        col = m_fixedCols;
    }
    return {row, col};
}

void ParamGrid::handlePress(QMouseEvent* event)
{
    const auto cell = cellForPress(event->position().toPoint());
    m_pressRow = cell.first;
    m_pressCol = cell.second;
    if (event->button() != Qt::LeftButton || m_pressRow < 0) {
        m_pressRow = m_pressCol = -1;
        event->accept();
        return;
    }
    // The press only makes the cell current. Scrolling a partly hidden cell
    // into view here would move another cell under the pointer before the
    // release, and the click would be lost; the editor floated on release
    // scrolls its cell into view.
    const bool autoScrolls = hasAutoScroll();
    setAutoScroll(false);
    setCurrentCell(m_pressRow, m_pressCol);
    setAutoScroll(autoScrolls);
    event->accept();
}

void ParamGrid::mousePressEvent(QMouseEvent* event) { handlePress(event); }

void ParamGrid::mouseDoubleClickEvent(QMouseEvent* event) { handlePress(event); }

// Dragging with a button down selects nothing: the grid edits one cell at a
// time.
void ParamGrid::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() != Qt::NoButton) {
        event->accept();
        return;
    }
    QTableWidget::mouseMoveEvent(event);
}

void ParamGrid::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton || m_pressRow < 0)
        return;
    const auto cell = cellForPress(event->position().toPoint());
    const int row = m_pressRow, col = m_pressCol;
    m_pressRow = m_pressCol = -1;
    if (cell.first != row || cell.second != col)
        return;
    if (m_autoFloat) {
        if (QComboBox* list = choiceAt(row, col))
            floatChoice(list, row, col);
        else
            floatEditor(row, col);
    }
    emit gridClicked(row, col);
}

void ParamGrid::setupLabelValue(int labelTwips, int valueTwips, int rowTwips)
{
    setCols(2);
    setFixedRows(0);
    setFixedCols(1);
    setColAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);
    setColWidthTwips(0, labelTwips);
    setColWidthTwips(1, valueTwips);
    setRowHeightMinTwips(rowTwips);
}

void ParamGrid::setRowShown(int row, bool shown)
{
    const int height = m_rowHeightMin > 0 ? m_rowHeightMin
                                          : pxToTwips(verticalHeader()->defaultSectionSize());
    setRowHeightTwips(row, shown ? height : 0);
}

void ParamGrid::placeBesideCell(QWidget* w, int row, int col, int offsetTwips) const
{
    const QRect cell = cellGeometry(row, col);
    w->move(cell.left() + twipsToPx(offsetTwips), cell.top());
    w->show();
    w->raise();
}

GridColumns ParamGrid::columns(int valueCol) const
{
    GridColumns g;
    for (int row = 0; row < Rows(); ++row) {
        g.labels << TextMatrix(row, 0);
        g.values << TextMatrix(row, valueCol);
    }
    return g;
}

QToolButton* makeCellButton(QWidget* parent, const QString& name, const QString& hint,
                            QStyle::StandardPixmap icon, int wTwips, int hTwips)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setFixedSize(twipsToPx(wTwips), twipsToPx(hTwips));
    b->hide();
    return b;
}

namespace {

// Runs of equal text among positions first..last: each run longer than one
// is handed to `span` as (start, length).
template <class Text, class Span>
void mergeRuns(int first, int last, Text text, Span span)
{
    int start = first;
    for (int k = first + 1; k <= last + 1; ++k) {
        if (k <= last && text(k) == text(start))
            continue;
        if (k - start > 1)
            span(start, k - start);
        start = k;
    }
}

}  // namespace

void ParamGrid::mergeEqualInRow(int row, int firstCol, int lastCol)
{
    if (row < 0 || row >= rowCount())
        return;
    mergeRuns(firstCol, std::min(lastCol, columnCount() - 1),
              [&](int c) { return TextMatrix(row, c); },
              [&](int c, int n) { setSpan(row, c, 1, n); });
}

void ParamGrid::mergeEqualInColumn(int col, int firstRow, int lastRow)
{
    if (col < 0 || col >= columnCount())
        return;
    mergeRuns(firstRow, std::min(lastRow, rowCount() - 1),
              [&](int r) { return TextMatrix(r, col); },
              [&](int r, int n) { setSpan(r, col, n, 1); });
}

void ParamGrid::setTextRow(int row, bool on)
{
    if (on)
        m_textRows.insert(row);
    else
        m_textRows.remove(row);
}

void ParamGrid::setSpan(int row, int col, int rowSpan, int colSpan)
{
    QTableWidget::setSpan(row, col, rowSpan, colSpan);
    m_frozenDirty = true;
    updateFrozen();
}

void ParamGrid::clearSpans()
{
    QTableWidget::clearSpans();
    m_frozenDirty = true;
    updateFrozen();
}

void ParamGrid::setRowHidden(int row, bool hide)
{
    QTableWidget::setRowHidden(row, hide);
    syncFrozenSection(Qt::Vertical, row);
}

void ParamGrid::setColumnHidden(int col, bool hide)
{
    QTableWidget::setColumnHidden(col, hide);
    syncFrozenSection(Qt::Horizontal, col);
}

// Frozen rows and columns --------------------------------------------------

int ParamGrid::frozenHeight() const
{
    // Nothing to freeze when every row is fixed: nothing scrolls under them.
    if (m_fixedRows >= rowCount())
        return 0;
    int h = 0;
    for (int r = 0; r < m_fixedRows; ++r)
        h += isRowHidden(r) ? 0 : rowHeight(r);
    return h;
}

int ParamGrid::frozenWidth() const
{
    if (m_fixedCols >= columnCount())
        return 0;
    int w = 0;
    for (int c = 0; c < m_fixedCols; ++c)
        w += isColumnHidden(c) ? 0 : columnWidth(c);
    return w;
}

void ParamGrid::scheduleFrozenUpdate()
{
    if (m_frozenPending)
        return;
    m_frozenPending = true;
    QTimer::singleShot(0, this, [this] {
        m_frozenPending = false;
        updateFrozen();
    });
}

void ParamGrid::updateFrozen()
{
    if (!m_frozenBox[0] || m_frozenUpdating)
        return;
    m_frozenUpdating = true;
    const QRect vp = viewport()->geometry();
    const int hOff = horizontalHeader()->offset();
    const int vOff = verticalHeader()->offset();
    const int bandH = frozenHeight();
    const int bandW = frozenWidth();
    // A band shows only while its direction is scrolled, and only where it
    // leaves some of the body beside it in view.
    const bool top = vOff > 0 && bandH > 0 && bandH < vp.height()
                     && verticalHeader()->length() - vOff > bandH;
    const bool left = hOff > 0 && bandW > 0 && bandW < vp.width()
                      && horizontalHeader()->length() - hOff > bandW;
    if ((top || left) && m_frozenDirty)
        syncFrozen();
    // Each view holds the whole table unscrolled; its box clips it to the
    // band, and the view is moved by the grid's scroll offset.
    const int fullW = std::max(horizontalHeader()->length(), vp.width() + hOff);
    const int fullH = std::max(verticalHeader()->length(), vp.height() + vOff);
    auto place = [&](int b, bool on, const QRect& box, const QRect& view) {
        if (!on) {
            m_frozenBox[b]->hide();
            return;
        }
        m_frozenBox[b]->setGeometry(box);
        m_frozen[b]->setGeometry(view);
        m_frozen[b]->horizontalScrollBar()->setValue(0);
        m_frozen[b]->verticalScrollBar()->setValue(0);
        m_frozenBox[b]->show();
        m_frozenBox[b]->raise();
    };
    place(FrozenTop, top, QRect(vp.x(), vp.y(), vp.width(), bandH), QRect(-hOff, 0, fullW, bandH));
    place(FrozenLeft, left, QRect(vp.x(), vp.y(), bandW, vp.height()), QRect(0, -vOff, bandW, fullH));
    place(FrozenCorner, top && left, QRect(vp.x(), vp.y(), bandW, bandH), QRect(0, 0, bandW, bandH));
    m_frozenUpdating = false;
}

void ParamGrid::syncFrozen()
{
    m_frozenDirty = false;
    const int rows = rowCount(), cols = columnCount();
    const int fixedRows = std::min(m_fixedRows, rows), fixedCols = std::min(m_fixedCols, cols);
    for (int b = 0; b < 3; ++b) {
        QTableView* v = m_frozen[b];
        v->setShowGrid(showGrid());
        v->setGridStyle(gridStyle());
        v->setWordWrap(wordWrap());
        v->setTextElideMode(textElideMode());
        v->setAlternatingRowColors(alternatingRowColors());
        v->setIconSize(iconSize());
        if (v->itemDelegate() != itemDelegate())
            v->setItemDelegate(itemDelegate());  // the overlays never edit
        v->setToolTip(toolTip());
        v->verticalHeader()->setMinimumSectionSize(verticalHeader()->minimumSectionSize());
        v->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
        v->horizontalHeader()->setMinimumSectionSize(horizontalHeader()->minimumSectionSize());
        v->horizontalHeader()->setDefaultSectionSize(horizontalHeader()->defaultSectionSize());
    }
    for (int r = 0; r < rows; ++r)
        syncFrozenSection(Qt::Vertical, r);
    for (int c = 0; c < cols; ++c)
        syncFrozenSection(Qt::Horizontal, c);
    for (int b = 0; b < 3; ++b) {
        QTableView* v = m_frozen[b];
        // Spans met in the band, each at its first (top-left) cell.
        v->clearSpans();
        const int lastRow = b == FrozenLeft ? rows : fixedRows;
        const int lastCol = b == FrozenTop ? cols : fixedCols;
        for (int r = 0; r < lastRow; ++r) {
            for (int c = 0; c < lastCol; ++c) {
                const int rs = rowSpan(r, c), cs = columnSpan(r, c);
                if ((rs > 1 || cs > 1) && v->rowSpan(r, c) == 1 && v->columnSpan(r, c) == 1)
                    v->setSpan(r, c, rs, cs);
            }
        }
    }
}

void ParamGrid::syncFrozenSection(Qt::Orientation orientation, int section)
{
    if (!m_frozenBox[0])
        return;
    if (m_frozenDirty && !m_frozenUpdating) {
        // Copied whole when a band shows next, once for a run of changes.
        for (QWidget* box : m_frozenBox) {
            if (box->isVisibleTo(this))
                scheduleFrozenUpdate();
        }
        return;
    }
    for (QTableView* v : m_frozen) {
        if (orientation == Qt::Vertical) {
            const bool hidden = isRowHidden(section);
            v->setRowHidden(section, hidden);
            if (!hidden)
                v->setRowHeight(section, rowHeight(section));
        } else {
            const bool hidden = isColumnHidden(section);
            v->setColumnHidden(section, hidden);
            if (!hidden)
                v->setColumnWidth(section, columnWidth(section));
        }
    }
    if (!m_frozenUpdating)
        updateFrozen();
}

void ParamGrid::updateGeometries()
{
    QTableWidget::updateGeometries();
    updateFrozen();
}

void ParamGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    QTableWidget::scrollTo(index, hint);
    if (!index.isValid() || hint != EnsureVisible)
        return;  // a position asked for (the wheel's row at the top) holds
    updateFrozen();
    // A body cell brought into view is not left under a frozen band.
    if (index.row() >= m_fixedRows) {
        QScrollBar* bar = verticalScrollBar();
        while (m_frozenBox[FrozenTop]->isVisibleTo(this) && bar->value() > bar->minimum()
               && visualRect(index).top() < frozenHeight())
            bar->setValue(bar->value() - 1);
    }
    if (index.column() >= m_fixedCols) {
        QScrollBar* bar = horizontalScrollBar();
        while (m_frozenBox[FrozenLeft]->isVisibleTo(this) && bar->value() > bar->minimum()
               && visualRect(index).left() < frozenWidth())
            bar->setValue(bar->value() - 1);
    }
}

bool ParamGrid::forwardFrozenEvent(QWidget* frozenViewport, QEvent* event)
{
    // The views are not scrolled: their points are the table's own; the
    // grid's viewport shows the table moved by its scroll offsets.
    Q_UNUSED(frozenViewport);
    const QPointF offset(horizontalHeader()->offset(), verticalHeader()->offset());
    auto toGrid = [&](const QPointF& at) { return at - offset; };
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        // A click on a frozen cell is a click on that cell of the grid.
        auto* e = static_cast<QMouseEvent*>(event);
        QMouseEvent copy(e->type(), toGrid(e->position()), e->globalPosition(), e->button(),
                         e->buttons(), e->modifiers(), e->pointingDevice());
        if (e->type() == QEvent::MouseButtonPress)
            mousePressEvent(&copy);
        else if (e->type() == QEvent::MouseButtonRelease)
            mouseReleaseEvent(&copy);
        else
            mouseDoubleClickEvent(&copy);
        return true;
    }
    case QEvent::MouseMove:
        return true;
    case QEvent::Wheel: {
        auto* e = static_cast<QWheelEvent*>(event);
        QWheelEvent copy(toGrid(e->position()), e->globalPosition(), e->pixelDelta(),
                         e->angleDelta(), e->buttons(), e->modifiers(), e->phase(), e->inverted(),
                         e->source(), e->pointingDevice());
        QCoreApplication::sendEvent(viewport(), &copy);
        return true;
    }
    case QEvent::ToolTip: {
        auto* e = static_cast<QHelpEvent*>(event);
        QHelpEvent copy(QEvent::ToolTip, toGrid(QPointF(e->pos())).toPoint(), e->globalPos());
        QCoreApplication::sendEvent(viewport(), &copy);
        return true;
    }
    default:
        return false;
    }
}
