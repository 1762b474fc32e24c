#include "platform/readingorder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QSet>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

const char* const kKeptProperty = "quorbelReadingOrder";

// A part of a container that is read as one: a control, or a child that
// holds controls.
struct Part {
    QWidget* widget;
    QRect rect;   // in the window's coordinates
};

// The deepest widget `w` hands its focus to, or null.
QWidget* deepestProxy(QWidget* w)
{
    QWidget* p = w->focusProxy();
    while (p && p->focusProxy())
        p = p->focusProxy();
    return p;
}

// Whether Tab stops at `w` now (a compound control stops at its proxy).
bool isStop(QWidget* w, QWidget* window)
{
    return !w->isWindow() && !w->focusProxy() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
           w->isEnabled() && w->isVisibleTo(window);
}

struct Walk {
    QWidget* window;
    QSet<QWidget*> stops;
    QSet<QWidget*> holders;   // the stops and every widget that holds one
    QList<QWidget*> order;

    // The children of `container` that are or hold stops.
    QList<Part> partsOf(QWidget* container) const
    {
        QList<Part> parts;
        for (QObject* o : container->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && !w->isWindow() && holders.contains(w))
                parts.append({w, QRect(w->mapTo(window, QPoint(0, 0)), w->size())});
        }
        return parts;
    }

    // Cuts `parts` into bands, each band into columns, and so on. Parts that
    // cannot be cut lie over one another (a panel floated over a page, a
    // switch over a group's caption): the largest that holds others is
    // opened and its parts cut with the rest; what is left is read by its
    // top edge, then its left.
    void cut(QList<Part> parts, QList<Part>& out) const
    {
        if (parts.size() <= 1) {
            out += parts;
            return;
        }
        for (bool vertical : {true, false}) {
            const QList<QList<Part>> gs = groups(parts, vertical);
            if (gs.size() > 1) {
                for (const QList<Part>& g : gs)
                    cut(g, out);
                return;
            }
        }
        int open = -1;
        for (int k = 0; k < parts.size(); ++k)
            if (!stops.contains(parts[k].widget) &&
                (open < 0 || area(parts[k].rect) > area(parts[open].rect)))
                open = k;
        if (open >= 0) {
            const QList<Part> inside = partsOf(parts[open].widget);
            parts.removeAt(open);
            cut(parts + inside, out);
            return;
        }
        std::stable_sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) {
            return a.rect.top() != b.rect.top() ? a.rect.top() < b.rect.top() : a.rect.left() < b.rect.left();
        });
        out += parts;
    }

    static qint64 area(const QRect& r) { return qint64(r.width()) * r.height(); }

    // Groups of parts whose spans along one axis overlap, in order along it.
    static QList<QList<Part>> groups(QList<Part> ps, bool vertical)
    {
        std::stable_sort(ps.begin(), ps.end(), [vertical](const Part& a, const Part& b) {
            return vertical ? a.rect.top() < b.rect.top() : a.rect.left() < b.rect.left();
        });
        QList<QList<Part>> gs;
        int end = 0;
        for (const Part& p : ps) {
            const int from = vertical ? p.rect.top() : p.rect.left();
            const int to = vertical ? p.rect.bottom() : p.rect.right();
            if (gs.isEmpty() || from > end) {
                gs.append(QList<Part>{p});
                end = to;
            } else {
                gs.last().append(p);
                end = std::max(end, to);
            }
        }
        return gs;
    }

    // The stops inside `container`, read as above.
    void read(QWidget* container)
    {
        QList<Part> inOrder;
        cut(partsOf(container), inOrder);
        for (const Part& p : inOrder) {
            if (stops.contains(p.widget))
                order.append(p.widget);
            // What floats over a grid's cells, or stands inside a control
            // that is a stop itself, comes right after it.
            read(p.widget);
        }
    }
};

}  // namespace

QList<QWidget*> readingOrder(QWidget* window)
{
    Walk walk{window, {}, {}, {}};
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || !isStop(w, window))
            continue;
        walk.stops.insert(w);
        for (QWidget* p = w; p && p != window; p = p->parentWidget())
            walk.holders.insert(p);
    }
    walk.read(window);
    return walk.order;
}

void applyReadingOrder(QWidget* window)
{
    // A tab control hands its focus to its tab bar and so would be met
    // before all its parts, whatever stands first: it becomes a plain
    // container, and its tab bar and pages take their places.
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>())
        if (tabs->focusProxy() && tabs->window() == window) {
            tabs->setFocusProxy(nullptr);
            tabs->setFocusPolicy(Qt::NoFocus);
        }
    const QList<QWidget*> stops = readingOrder(window);
    if (stops.size() < 2)
        return;
    // A box that hands its focus to the control around it (a spin box's
    // text) goes just before that control.
    // Qt moves a box with a proxy as if the proxy's neighbours were its own:
    // unhooked while the order is set, it moves alone.
    QHash<QWidget*, QList<QWidget*>> handing;
    QList<std::pair<QWidget*, QWidget*>> unhooked;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->focusProxy() || w->window() != window)
            continue;
        if (w->focusPolicy() != Qt::NoFocus && w->isVisibleTo(window))
            handing[deepestProxy(w)].append(w);
        unhooked.append(std::make_pair(w, w->focusProxy()));
    }
    for (const auto& [w, to] : unhooked)
        w->setFocusProxy(nullptr);
    QList<QWidget*> chain;
    for (QWidget* s : stops) {
        chain += handing.value(s);
        chain.append(s);
    }
    for (int k = 1; k < chain.size(); ++k)
        QWidget::setTabOrder(chain[k - 1], chain[k]);
    for (const auto& [w, to] : unhooked)
        w->setFocusProxy(to);
}

namespace {

// Orders a kept window when it is shown, and again before each Tab or
// Shift+Tab pressed in it is handled.
class ReadingOrderKeeper : public QObject {
public:
    static ReadingOrderKeeper& instance()
    {
        static auto* keeper = [] {
            auto* k = new ReadingOrderKeeper;
            qApp->installEventFilter(k);
            return k;
        }();
        return *keeper;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow() && watched->property(kKeptProperty).toBool()) {
            auto* window = static_cast<QWidget*>(watched);
            applyReadingOrder(window);
            // Once the pages have been laid out as well.
            QTimer::singleShot(0, window, [w = QPointer<QWidget>(window)] {
                if (w)
                    applyReadingOrder(w);
            });
        } else if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) ||
                (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
                return false;
            // The press is handed on to the parents of the control that
            // ignores it: order once, at the control it is for.
            auto* target = static_cast<QWidget*>(watched);
            if (QApplication::focusWidget() && QApplication::focusWidget() != target)
                return false;
            QWidget* window = target->window();
            if (window->property(kKeptProperty).toBool())
                applyReadingOrder(window);
        }
        return false;
    }
};

}  // namespace

void keepReadingOrder(QWidget* window)
{
    if (!window || window->property(kKeptProperty).toBool())
        return;
    window->setProperty(kKeptProperty, true);
    ReadingOrderKeeper::instance();
    if (window->isVisible())
        applyReadingOrder(window);
}
