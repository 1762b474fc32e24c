#include "platform/lazyicon.h"

#include <QIconEngine>
#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <utility>

namespace {

// The drawn icon is shared by the copies Qt makes of the engine, so the
// picture is drawn once however often the icon is copied.
struct Drawn {
    std::function<QIcon()> make;
    QIcon icon;

    const QIcon& get()
    {
        if (make) {
            icon = make();
            make = nullptr;
        }
        return icon;
    }
};



class LazyIconEngine : public QIconEngine {
public:
    explicit LazyIconEngine(std::shared_ptr<Drawn> drawn) : m_drawn(std::move(drawn)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        m_drawn->get().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return m_drawn->get().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return m_drawn->get().pixmap(size / scale, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return m_drawn->get().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return m_drawn->get().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new LazyIconEngine(m_drawn); }
    QString key() const override { return QStringLiteral("LazyIconEngine"); }

private:
    std::shared_ptr<Drawn> m_drawn;
};

QIcon makeWhenFirstUsed(std::function<QIcon()> make)
{
    auto drawn = std::make_shared<Drawn>();
    drawn->make = std::move(make);
    return QIcon(new LazyIconEngine(std::move(drawn)));
}

} // namespace

QIcon lazyIcon(std::function<QPixmap()> draw)
{
    return makeWhenFirstUsed([draw = std::move(draw)] { return QIcon(draw()); });
}

QIcon sharedStandardIcon(const QWidget* widget, QStyle::StandardPixmap which)
{
    QStyle* style = widget->style();
    struct Entry {
        QPointer<QStyle> style;
        QIcon icon;
    };
    static std::map<std::pair<const QStyle*, int>, Entry> loaded;
    Entry& e = loaded[{style, int(which)}];
    // A style deleted and another made at its address gets icons of its own.
    if (e.icon.isNull() || e.style != style) {
        e.style = style;
        const QPointer<QStyle> source(style);
        e.icon = makeWhenFirstUsed([source, which] { return source ? source->standardIcon(which) : QIcon(); });
    }
    return e.icon;
}
