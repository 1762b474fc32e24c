#include "platform/screenfit.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace {

const char* const kAreaName = "ScreenFitArea";

QRect& areaForTests()
{
    static QRect area;
    return area;
}

// The window's frame (title bar and borders): as the window system gives it
// once the window was shown, and a usual one before.
QSize frameOf(const QWidget* window)
{
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    if (frame.width() > 0 || frame.height() > 0)
        return frame;
    return QSize(8, 40);
}

QScrollArea* fitArea(const QWidget* window)
{
    return window->findChild<QScrollArea*>(QLatin1String(kAreaName), Qt::FindDirectChildrenOnly);
}

// Puts the window's controls into a scrolled page that fills it; the page
// keeps the size (or the least size) the window had.
QScrollArea* scrollContents(QWidget* window)
{
    const QSize least = window->minimumSize().expandedTo(window->minimumSizeHint());
    const bool fixed = window->minimumSize() == window->maximumSize();
    const QSize was = window->size();

    auto* page = new QWidget(window);
    page->setObjectName(QStringLiteral("ScreenFitPage"));
    QList<QWidget*> children;   // in their stacking order, lowest first
    for (QObject* o : window->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && w != page && !w->isWindow())
            children << w;
    if (QLayout* layout = window->layout())
        page->setLayout(layout);   // takes the widgets it lays out along
    // The panels a window floats over itself keep their places.
    for (QWidget* w : children) {
        if (w->parentWidget() == page)
            continue;
        const QRect at = w->geometry();
        w->setParent(page);
        w->setGeometry(at);
    }
    for (QWidget* w : children)
        w->raise();
    if (fixed)
        page->setFixedSize(was);
    else
        page->setMinimumSize(least);

    auto* area = new QScrollArea(window);
    area->setObjectName(QLatin1String(kAreaName));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidget(page);
    window->setMinimumSize(0, 0);
    if (fixed)
        window->setMaximumSize(was);
    auto* fill = new QVBoxLayout(window);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(area);
    return area;
}

}  // namespace

QRect availableArea(const QWidget* window)
{
    if (!areaForTests().isEmpty())
        return areaForTests();
    const QScreen* screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void setAvailableAreaForTests(const QRect& area) { areaForTests() = area; }

void fitToScreen(QWidget* window)
{
    if (!window || window->isMaximized() || window->isFullScreen())
        return;
    const QRect area = availableArea(window);
    if (area.isEmpty())
        return;
    const QSize frame = frameOf(window);
    const QSize room = area.size() - frame;
    if (window->width() <= room.width() && window->height() <= room.height())
        return;
    if (!fitArea(window)) {
        const QSize least = window->minimumSize().expandedTo(window->minimumSizeHint());
        const bool shrinks = least.width() <= room.width() && least.height() <= room.height() &&
                             window->maximumSize() != window->minimumSize();
        if (!shrinks)
            scrollContents(window);
    }
    window->resize(window->size().boundedTo(room));
    // Into the area, where the window system placed it or at its corner.
    QRect at(window->pos(), window->size() + frame);
    if (!area.contains(at)) {
        at.moveRight(std::min(at.right(), area.right()));
        at.moveBottom(std::min(at.bottom(), area.bottom()));
        at.moveLeft(std::max(at.left(), area.left()));
        at.moveTop(std::max(at.top(), area.top()));
        window->move(at.topLeft());
    }
}

void scrollIntoSight(QWidget* now)
{
    if (!now)
        return;
    QScrollArea* area = fitArea(now->window());
    if (!area || !area->widget() || !area->widget()->isAncestorOf(now))
        return;
    QWidget* page = area->widget();
    const QSize sight = area->viewport()->size();
    QRect r(now->mapTo(page, QPoint(0, 0)), now->size());
    if (r.width() > sight.width() || r.height() > sight.height()) {
        // A table larger than the view is shown at its current cell.
        const auto* view = qobject_cast<QAbstractItemView*>(now);
        const QRect cell = view ? view->visualRect(view->currentIndex()) : QRect();
        if (!cell.isEmpty())
            r = QRect(view->viewport()->mapTo(page, cell.topLeft()), cell.size());
        r.setSize(r.size().boundedTo(sight));
    }
    area->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + 1, r.height() / 2 + 1);
}
