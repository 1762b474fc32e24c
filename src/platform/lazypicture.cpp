#include "platform/lazypicture.h"

#include <QPixmap>
#include <utility>

LazyPicture::LazyPicture(QWidget* parent, std::function<QImage()> draw) : QLabel(parent), m_draw(std::move(draw)) {}

LazyPicture::LazyPicture(QWidget* parent, QSize size, std::function<QImage()> draw)
    : QLabel(parent), m_draw(std::move(draw)), m_size(size)
{
}

QSize LazyPicture::sizeHint() const
{
    // What QLabel asks for with the picture in it: the picture and margins.
    if (m_draw && m_size.isValid())
        return (m_size + QSize(2 * margin(), 2 * margin())).grownBy(contentsMargins());
    return QLabel::sizeHint();
}

QSize LazyPicture::minimumSizeHint() const
{
    if (m_draw && m_size.isValid())
        return sizeHint();
    return QLabel::minimumSizeHint();
}

void LazyPicture::showEvent(QShowEvent* e)
{
    if (m_draw) {
        setPixmap(QPixmap::fromImage(m_draw()));
        m_draw = nullptr;
    }
    QLabel::showEvent(e);
}
