// A painter that owns the picture it draws: antialiased, and handing the
// image back once painting has ended. For the pictures the program draws in
// code instead of shipping image files.
#pragma once

#include <QImage>
#include <QPainter>

#include <utility>

class PicturePainter : public QPainter {
public:
    // Paints on `image` (already filled with its background).
    explicit PicturePainter(QImage image) : m_image(std::move(image))
    {
        begin(&m_image);
        setRenderHint(QPainter::Antialiasing);
    }
    ~PicturePainter()
    {
        if (isActive())
            end();
    }
    PicturePainter(const PicturePainter&) = delete;
    PicturePainter& operator=(const PicturePainter&) = delete;

    // Ends painting and returns the finished picture.
    QImage picture()
    {
        if (isActive())
            end();
        return m_image;
    }

private:
    QImage m_image;
};
