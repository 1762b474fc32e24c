// Editing the grid: the floating number box and choice lists, writing an
// edit back, what a press on a cell does, and the current cell told to a
// screen reader when the grid takes the focus.
#include "platform/paramgrid.h"

#include "platform/numericedit.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

#include <algorithm>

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
    m_editor->setAccessibleName(cellLabel(row, col));
    placeActiveEditor();
    m_editor->show();
    m_editor->raise();
    // Focused before its text is set: a reader handles the text's change
    // as that of the box holding the focus, and moving there silently, it
    // would never say the box's caption.
    m_editor->setFocus(Qt::OtherFocusReason);
    m_editor->setText(TextMatrix(row, col));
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
    // A list is heard by its item and the label that labels it (its name
    // is its item on some desktops): a label that is not shown stands for
    // the cell's labels.
    const QString label = cellLabel(row, col);
    list->setAccessibleName(label);
    if (!m_listLabel) {
        m_listLabel = new QLabel(viewport());
        m_listLabel->setObjectName(QStringLiteral("ListLabel"));
        m_listLabel->hide();
    }
    m_listLabel->setText(label);
    m_listLabel->setBuddy(list);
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
    if (event->type() == QEvent::KeyPress && watched == m_active
        && editorKey(static_cast<QKeyEvent*>(event)))
        return true;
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

bool ParamGrid::editorKey(QKeyEvent* key)
{
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (key->key()) {
    case Qt::Key_Escape:
        // The cell keeps the text it had.
        dropActiveEditor();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Written back here rather than left to the editor, whose unhandled
        // Enter would reach the grid and open the cell again.
        commitEdit();
        return true;
    case Qt::Key_F2:
        // The cell is being edited already: F2 neither writes the edit nor
        // opens the cell again, so that Esc still brings the old text back.
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // A list keeps these for its items; the number editor writes its
        // value and the grid moves on, as in a spreadsheet.
        if (m_active != m_editor)
            return false;
        commitEdit();
        QKeyEvent move(key->type(), key->key(), key->modifiers(), QString(), key->isAutoRepeat(),
                       ushort(key->count()));
        QCoreApplication::sendEvent(this, &move);
        return true;
    }
    default:
        return false;
    }
}

void ParamGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // No editor stays over a cell that is not the current one: whatever
    // moved the current cell (a key the editor left to the grid, a window's
    // code) writes the edit back first.
    if (m_active && !m_committing && current.isValid()
        && (current.row() != m_editRow || current.column() != m_editCol))
        commitEdit();
    QTableWidget::currentChanged(current, previous);
}

void ParamGrid::focusInEvent(QFocusEvent* event)
{
    QTableWidget::focusInEvent(event);
    // Qt tells a reader that the table took the focus only after this
    // event, and tells of a cell only when the current cell moves: the
    // cell is told once the table has been, or a reader would say the
    // table's size and never the cell's caption and value.
    if (QAccessible::isActive())
        QMetaObject::invokeMethod(this, [this] { tellCurrentCell(); }, Qt::QueuedConnection);
}

void ParamGrid::tellCurrentCell()
{
    const QModelIndex current = currentIndex();
    if (!hasFocus() || !current.isValid() || !QAccessible::isActive())
        return;
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(this);
    QAccessibleTableInterface* cells = table ? table->tableInterface() : nullptr;
    QAccessibleInterface* cell = cells ? cells->cellAt(current.row(), current.column()) : nullptr;
    const int child = cell ? table->indexOfChild(cell) : -1;
    if (child < 0)
        return;
    QAccessibleEvent told(this, QAccessible::Focus);
    told.setChild(child);
    QAccessible::updateAccessibility(&told);
}

QVariant ParamGrid::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // An input method sends its text only to a widget that takes it: the
    // grid does on a cell that a click opens (the item view would on an
    // editable item only, and the grid's items are edited through its own
    // editors).
    if (query == Qt::ImEnabled) {
        const QModelIndex current = currentIndex();
        return current.isValid() && cellActedOn(current.row(), current.column()).first >= 0;
    }
    return QTableWidget::inputMethodQuery(query);
}

bool ParamGrid::openCellActedOn(const QModelIndex& current)
{
    const auto cell = cellActedOn(current.row(), current.column());
    if (cell.first < 0)
        return false;
    setCurrentCell(cell.first, cell.second);
    clickCell(cell.first, cell.second);
    return m_active == m_editor && m_editRow == cell.first && m_editCol == cell.second;
}

void ParamGrid::inputMethodEvent(QInputMethodEvent* event)
{
    // Text an input method commits onto the grid acts as typed characters:
    // the cell opens as a click opens it, and the text goes into its number
    // editor, through the editor's filter (a number cell takes digits only).
    const QModelIndex current = currentIndex();
    if (event->commitString().isEmpty() || m_active || !current.isValid()) {
        QTableWidget::inputMethodEvent(event);
        return;
    }
    event->accept();
    if (openCellActedOn(current)) {
        QInputMethodEvent commit(QString(), {});
        commit.setCommitString(event->commitString());
        QCoreApplication::sendEvent(m_editor, &commit);
    }
}

void ParamGrid::keyPressEvent(QKeyEvent* event)
{
    const bool modified = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const int key = event->key();
    const bool opens = key == Qt::Key_F2 || key == Qt::Key_Return || key == Qt::Key_Enter;
    const QString text = event->text();
    const bool typed = !opens && !text.isEmpty() && text.at(0).isPrint();
    const QModelIndex current = currentIndex();
    if (modified || !(opens || typed) || !current.isValid()) {
        QTableWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    const bool editing = openCellActedOn(current);
    // The character goes into the number editor that the click opened, as
    // if typed there: its filter decides whether it goes in.
    if (typed && editing) {
        QKeyEvent copy(event->type(), key, event->modifiers(), text, event->isAutoRepeat(), ushort(event->count()));
        QCoreApplication::sendEvent(m_editor, &copy);
    }
}

QString ParamGrid::cellLabel(int row, int col) const
{
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount() || isFixed(row, col))
        return QString();
    QStringList parts;
    auto add = [&parts](const QString& text) {
        const QString t = text.simplified();
        if (!t.isEmpty() && !parts.contains(t))
            parts << t;
    };
    for (int c = 0; c < m_fixedCols && c < columnCount(); ++c)
        add(TextMatrix(row, c));
    for (int r = 0; r < m_fixedRows && r < rowCount(); ++r)
        add(TextMatrix(r, col));
    return parts.join(QLatin1Char(' '));
}

QPair<int, int> ParamGrid::cellForPress(const QPoint& pos) const
{
    const QModelIndex index = indexAt(pos);
    if (!index.isValid())
        return {-1, -1};
    return cellActedOn(index.row(), index.column());
}

QPair<int, int> ParamGrid::cellActedOn(int row, int col) const
{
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
    clickCell(row, col);
}

void ParamGrid::clickCell(int row, int col)
{
    if (m_autoFloat) {
        if (QComboBox* list = choiceAt(row, col))
            floatChoice(list, row, col);
        else
            floatEditor(row, col);
    }
    emit gridClicked(row, col);
}
