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
// line at, before and after any offset.
#include "platform/accessiblekit.h"
#include "platform/captions.h"

#include "platform/accessibletext.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <utility>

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

    // --- the item shown, as a one-line text without a caret ---
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        const QString t = item();
        startOffset = std::clamp(startOffset, 0, int(t.size()));
        endOffset = endOffset < 0 ? int(t.size()) : std::clamp(endOffset, 0, int(t.size()));
        return startOffset < endOffset ? t.mid(startOffset, endOffset - startOffset) : QString();
    }
    int characterCount() const override { return int(item().size()); }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                         int* endOffset) const override
    {
        offset = accessibletext::readerOffset(*this, offset);
        if (offset < 0 || offset > characterCount())
            return taken({-1, -1}, startOffset, endOffset);
        return taken(itemAt(offset, type), startOffset, endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                             int* endOffset) const override
    {
        offset = accessibletext::readerOffset(*this, offset);
        if (offset < 0 || offset > characterCount())
            return taken({-1, -1}, startOffset, endOffset);
        const int start = itemAt(offset, type).first;
        return taken(start == 0 ? std::pair<int, int>{0, 0} : itemAt(start - 1, type), startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                            int* endOffset) const override
    {
        offset = accessibletext::readerOffset(*this, offset);
        const int count = characterCount();
        if (offset < 0 || offset > count)
            return taken({-1, -1}, startOffset, endOffset);
        const int next = itemAt(offset, type).second;
        return taken(next >= count ? std::pair<int, int>{count, count} : itemAt(next, type), startOffset,
                     endOffset);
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

    QString taken(std::pair<int, int> span, int* startOffset, int* endOffset) const
    {
        *startOffset = span.first;
        *endOffset = span.second;
        return span.first < 0 ? QString() : text(span.first, span.second);
    }

    // The character, word or sentence holding `offset`; the whole item for
    // a line or more. The end of the item is an empty item of its own.
    std::pair<int, int> itemAt(int offset, QAccessible::TextBoundaryType type) const
    {
        const QString t = item();
        const int count = int(t.size());
        if (type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary ||
            type == QAccessible::NoBoundary)
            return {0, count};
        if (offset >= count)
            return {count, count};
        QTextBoundaryFinder::BoundaryType finderType = QTextBoundaryFinder::Grapheme;
        if (type == QAccessible::WordBoundary)
            finderType = QTextBoundaryFinder::Word;
        else if (type == QAccessible::SentenceBoundary)
            finderType = QTextBoundaryFinder::Sentence;
        QTextBoundaryFinder finder(finderType, t);
        // Every step moves at least one character on, so both walks end.
        finder.setPosition(offset);
        qsizetype from = finder.isAtBoundary() ? offset : finder.toPreviousBoundary();
        finder.setPosition(offset);
        qsizetype to = finder.toNextBoundary();
        if (from < 0)
            from = 0;
        if (to < 0 || to > count)
            to = count;
        return {int(from), int(std::max<qsizetype>(to, from))};
    }
};

} // namespace

QAccessibleInterface* listBoxInterface(const QString& className, QObject* object)
{
    Q_UNUSED(className);
    if (auto* box = qobject_cast<QComboBox*>(object))
        return new ListBoxAccessible(box);
    return nullptr;
}
