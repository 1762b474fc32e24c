#include "platform/gridwheel.h"

#include "platform/desktopstate.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QWheelEvent>

namespace {

const char* const kHookName = "GridWheelProc";

class GridWheelFilter : public QObject {
public:
    explicit GridWheelFilter(QTableView* grid) : QObject(grid), grid_(grid)
    {
        setObjectName(QLatin1String(kHookName));
        grid->installEventFilter(this);
        grid->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn && watched == grid_) {
            desktop().WheelGrid = grid_;
        } else if (event->type() == QEvent::Wheel) {
            // Wheel events reach the viewport, or the grid when a child of
            // the viewport (a floated editor) leaves them; handle each once.
            auto* wheel = static_cast<QWheelEvent*>(event);
            desktop().WheelGrid = grid_;
            const bool held = wheel->modifiers() != Qt::NoModifier
                              || wheel->buttons() != Qt::NoButton;
            gridWheelStep(grid_, wheel->angleDelta().x(), wheel->angleDelta().y(), held);
            wheel->accept();
            return true;
        }
        return false;
    }

private:
    QTableView* grid_;
};

// The next row after `row` in the direction `step` that is not hidden, or -1.
int nextShownRow(const QTableView* grid, int row, int step)
{
    const int rows = grid->model() ? grid->model()->rowCount() : 0;
    for (int r = row + step; r >= 0 && r < rows; r += step)
        if (!grid->isRowHidden(r) && grid->rowHeight(r) > 0)
            return r;
    return -1;
}

}  // namespace

void installGridWheelHook(QTableView* grid)
{
    if (!grid || hasGridWheelHook(grid))
        return;
    new GridWheelFilter(grid);
    desktop().WheelGrid = grid;
}

bool hasGridWheelHook(const QTableView* grid)
{
    return grid
           && grid->findChild<QObject*>(QLatin1String(kHookName), Qt::FindDirectChildrenOnly);
}

bool gridWheelStep(QTableView* grid, int deltaX, int deltaY, bool keysOrButtonsHeld)
{
    if (!grid || !grid->model() || keysOrButtonsHeld || deltaX != 0)
        return false;
    int step = 0;
    if (deltaY == -120)
        step = 1;   // towards the user: down one row
    else if (deltaY == 120)
        step = -1;  // away from the user: up one row
    if (step == 0)
        return false;

    const int top = grid->rowAt(0);
    if (top < 0)
        return false;
    const int target = nextShownRow(grid, top, step);
    if (target < 0)
        return false;
    const int column = qMax(0, grid->columnAt(0));
    const int before = grid->verticalScrollBar()->value();
    grid->scrollTo(grid->model()->index(target, column), QAbstractItemView::PositionAtTop);
    return grid->verticalScrollBar()->value() != before;
}
