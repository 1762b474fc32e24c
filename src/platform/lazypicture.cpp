#include "platform/lazypicture.h"

#include <QPixmap>
#include <utility>

QPixmap compactPixmap(const QImage& source)
{
    if (source.isNull() || source.depth() != 32)
        return QPixmap::fromImage(source);
    // A picture drawn with transparency but covering all of it (a filled
    // background) shows as the same picture without.
    QImage picture = source;
    if (source.hasAlphaChannel()) {
        picture = source.convertToFormat(QImage::Format_RGB32);
        if (picture.convertToFormat(source.format()) != source)
            return QPixmap::fromImage(source);
    }
    // Without dithering the conversion keeps every colour exactly while
    // there are at most 256 of them; checked, as the conversion does not
    // say when it had to approximate.
    const QImage indexed = picture.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    if (!indexed.isNull() && indexed.convertToFormat(picture.format()) == picture)
        return QPixmap::fromImage(indexed, Qt::NoFormatConversion);
    // More colours: three bytes a pixel hold any opaque picture exactly.
    return QPixmap::fromImage(picture.convertToFormat(QImage::Format_RGB888), Qt::NoFormatConversion);
}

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
        // A scaled picture is shown from a copy at the label's size: that
        // copy is what the label holds for long.
        setPixmap(hasScaledContents() ? QPixmap::fromImage(m_draw()) : compactPixmap(m_draw()));
        m_draw = nullptr;
    }
    QLabel::showEvent(e);
}
