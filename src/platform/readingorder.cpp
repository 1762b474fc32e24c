#include "platform/readingorder.h"

#include <QSet>
#include <QWidget>

#include <algorithm>

namespace {

// A part of a container that is read as one: a control, or a child that
// holds controls.
struct Part {
    QWidget* widget;
    QRect rect;   // in the window's coordinates
};

// Whether Tab stops at `w` now (a compound control stops at its proxy).
bool isStop(QWidget* w, QWidget* scope)
{
    return !w->isWindow() && !w->focusProxy() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
           w->isEnabled() && w->isVisibleTo(scope);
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

QList<QWidget*> readingOrder(QWidget* scope, QWidget* also)
{
    QWidget* window = scope->window();
    Walk walk{window, {}, {}, {}};
    const auto hold = [&walk, scope](QWidget* w) {
        walk.stops.insert(w);
        for (QWidget* p = w; p && p != scope; p = p->parentWidget())
            walk.holders.insert(p);
    };
    for (QWidget* w : scope->findChildren<QWidget*>())
        if (w->window() == window && isStop(w, scope))
            hold(w);
    if (also && also->window() == window && scope->isAncestorOf(also) && also->isVisibleTo(scope))
        hold(also);
    walk.read(scope);
    return walk.order;
}
