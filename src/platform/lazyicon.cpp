#include "platform/lazyicon.h"

#include <QIconEngine>
#include <memory>
#include <utility>

namespace {

// The drawn icon is shared by the copies Qt makes of the engine, so the
// picture is drawn once however often the icon is copied.
struct Drawn {
    std::function<QPixmap()> draw;
    QIcon icon;

    const QIcon& get()
    {
        if (draw) {
            icon = QIcon(draw());
            draw = nullptr;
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

} // namespace

QIcon lazyIcon(std::function<QPixmap()> draw)
{
    auto drawn = std::make_shared<Drawn>();
    drawn->draw = std::move(draw);
    return QIcon(new LazyIconEngine(std::move(drawn)));
}
