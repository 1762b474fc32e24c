#include "platform/lazypicture.h"

#include <QPixmap>
#include <utility>

LazyPicture::LazyPicture(QWidget* parent, std::function<QImage()> draw) : QLabel(parent), m_draw(std::move(draw)) {}

void LazyPicture::showEvent(QShowEvent* e)
{
    if (m_draw) {
        setPixmap(QPixmap::fromImage(m_draw()));
        m_draw = nullptr;
    }
    QLabel::showEvent(e);
}
