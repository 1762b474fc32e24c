// The frozen bands: copies of the fixed rows and columns laid over the
// view while the body scrolls under them, kept in step with the grid.
#include "platform/paramgrid.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>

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

QTableView* ParamGrid::frozenView(FrozenBand band) const
{
    const_cast<ParamGrid*>(this)->makeFrozenViews();
    return m_frozen[band];
}

void ParamGrid::makeFrozenViews()
{
    if (m_frozenBox[0])
        return;
    // They take no focus and no input of their own; the grid's event
    // filter passes it to the grid.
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
    m_frozenDirty = true;  // sizes, hidden sections and spans copied next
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
    if (m_frozenUpdating)
        return;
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
    if (!m_frozenBox[0]) {
        if (!top && !left)
            return;  // nothing to show, nothing made yet
        makeFrozenViews();
    }
    m_frozenUpdating = true;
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
        while (m_frozenBox[FrozenTop] && m_frozenBox[FrozenTop]->isVisibleTo(this) && bar->value() > bar->minimum()
               && visualRect(index).top() < frozenHeight())
            bar->setValue(bar->value() - 1);
    }
    if (index.column() >= m_fixedCols) {
        QScrollBar* bar = horizontalScrollBar();
        while (m_frozenBox[FrozenLeft] && m_frozenBox[FrozenLeft]->isVisibleTo(this) && bar->value() > bar->minimum()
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
