#include "shell/treefocus.h"

#include <QAccessible>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QTreeView>

namespace {

// Tells the reader that the current node of `view` has the focus.
void tellCurrentNode(QTreeView* view)
{
    if (!view->hasFocus() || !QAccessible::isActive())
        return;
    const QModelIndex current = view->currentIndex();
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(view);
    QAccessibleTableInterface* table = tree ? tree->tableInterface() : nullptr;
    if (!current.isValid() || !table)
        return;
    // The reader counts the nodes shown, from the top.
    int row = 0;
    for (QModelIndex above = view->indexAbove(current); above.isValid(); above = view->indexAbove(above))
        ++row;
    QAccessibleInterface* node = table->cellAt(row, current.column());
    const int child = node ? tree->indexOfChild(node) : -1;
    if (child < 0)
        return;
    QAccessibleEvent event(view, QAccessible::Focus);
    event.setChild(child);
    QAccessible::updateAccessibility(&event);
}

class CurrentNodeTeller : public QObject {
public:
    explicit CurrentNodeTeller(QTreeView* view) : QObject(view) { view->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // After Qt has told the reader of the tree itself (and made the
        // first node current where none was).
        if (event->type() == QEvent::FocusIn && QAccessible::isActive()) {
            QPointer<QTreeView> view = static_cast<QTreeView*>(watched);
            QTimer::singleShot(0, this, [view] {
                if (view)
                    tellCurrentNode(view);
            });
        }
        return false;
    }
};

} // namespace

void tellCurrentNodeOnFocus(QTreeView* view)
{
    if (view)
        new CurrentNodeTeller(view);
}
