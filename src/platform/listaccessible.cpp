// A list box (QComboBox) as a screen reader meets it: heard by the caption
// the user sees for it and by the item it shows.
//
// Qt 6.4 names a list box on Linux by its current item and offers a reader
// nothing else to find the item by: no text, and no selection in the list
// under it. Orca says a list box as its label, its role and its value, and
// takes the value from the box's text, or from the item selected in its
// list; with neither, the item is never said ("选择设计规范 combo box.").
// This interface gives the box what the reader looks for: its name is the
// caption it was given (its accessible name, else the label that labels
// it), falling back to the item as Qt's; its value and its text are the
// item it shows, read as a one-line text by character, word, sentence or
// line at, before and after any offset, by the kit's text rule
// (accessibletext.h), as a text box holding the item reads it.
#include "platform/accessiblekit.h"
#include "platform/captions.h"

#include "platform/accessibletext.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

namespace {

class ListBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ListBoxAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The list that drops down, and an editable box's edit, as Qt's.
    int childCount() const override { return box()->lineEdit() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(box()->view());
        if (index == 1 && box()->lineEdit())
            return QAccessible::queryAccessibleInterface(box()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        if (child->object() == box()->view())
            return 0;
        if (box()->lineEdit() && child->object() == box()->lineEdit())
            return 1;
        return -1;
    }

    // An editable box's edit has the focus within it, as Qt's says.
    QAccessibleInterface* focusChild() const override { return box()->lineEdit() ? child(1) : nullptr; }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        const bool open = box()->view() && box()->view()->isVisible();
        s.expanded = open;
        s.collapsed = !open;
        s.editable = box()->isEditable();
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return item();
        if (t == QAccessible::Name) {
            const QString given = QAccessibleWidget::text(t);
            if (!given.isEmpty())
                return given;
            if (const QLabel* label = labelOf(box()))
                return heardCaption(label->text());
            return item();
        }
        return QAccessibleWidget::text(t);
    }

    // Opens the list (or closes an open one), as a click on the box.
    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (action == showMenuAction() || action == pressAction()) {
            if (box()->view() && box()->view()->isVisible())
                box()->hidePopup();
            else
                box()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

    // --- the item shown, as a one-line text ---
    // A list shows no caret, but a reader sets one and reads from it: the
    // interface keeps its own, within the item.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return std::clamp(m_caret, 0, characterCount()); }
    void setCursorPosition(int position) override { m_caret = std::clamp(position, 0, characterCount()); }
    QString text(int startOffset, int endOffset) const override
    {
        // As a text box answers: nothing for a start past the end or an
        // end before the start; an end of -1 is the item's end, by the
        // readers' convention, and no other end before 0 gives text.
        if (endOffset == -1)
            endOffset = characterCount();
        if (startOffset > endOffset)
            return QString();
        startOffset = std::max(startOffset, 0);
        return item().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(item().size()); }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                         int* endOffset) const override
    {
        return ask(&accessibletext::itemAt, offset, type, startOffset, endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                             int* endOffset) const override
    {
        return ask(&accessibletext::itemBefore, offset, type, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                            int* endOffset) const override
    {
        return ask(&accessibletext::itemAfter, offset, type, startOffset, endOffset);
    }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

private:
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
    QString item() const { return box()->lineEdit() ? box()->lineEdit()->text() : box()->currentText(); }

    // The label whose buddy the box is, among the labels of its window.
    static const QLabel* labelOf(const QWidget* box)
    {
        const QWidget* window = box->window();
        for (const QLabel* label : window->findChildren<QLabel*>())
            if (label->buddy() == box)
                return label;
        return nullptr;
    }

    // A reader's question, answered by the kit's text rule as a text box
    // answers it.
    QString ask(accessibletext::Finder find, int offset, QAccessible::TextBoundaryType type, int* startOffset,
                int* endOffset) const
    {
        return accessibletext::answerAsked(item(), cursorPosition(), find, offset, type, startOffset, endOffset);
    }

    int m_caret = 0;
};

} // namespace

QAccessibleInterface* listBoxInterface(const QString& className, QObject* object)
{
    Q_UNUSED(className);
    if (auto* box = qobject_cast<QComboBox*>(object))
        return new ListBoxAccessible(box);
    return nullptr;
}
