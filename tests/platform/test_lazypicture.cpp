// The picture label drawn when first shown: never before, once only, and
// showing what its drawing gives.
#include "platform/lazypicture.h"

#include <QPainter>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

TEST(LazyPicture, DrawnOnFirstShowOnce)
{
    int draws = 0;
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QWidget window;
    auto* img = new LazyPicture(&window, [&] {
        ++draws;
        return picture;
    });
    img->hide();
    window.show();
    EXPECT_EQ(draws, 0);  // the window is open, the picture hidden
    EXPECT_FALSE(img->drawn());
    EXPECT_TRUE(img->pixmap().isNull());
    img->show();
    EXPECT_EQ(draws, 1);
    EXPECT_TRUE(img->drawn());
    EXPECT_EQ(img->pixmap().toImage().convertToFormat(QImage::Format_RGB32), picture);
    img->hide();
    img->show();
    window.hide();
    window.show();
    EXPECT_EQ(draws, 1);
}

// Given the picture's size, the label takes the same room in a layout
// before its picture is drawn as a label holding the picture does.
TEST(LazyPicture, AsksForThePicturesRoomBeforeItIsDrawn)
{
    QImage picture(120, 70, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    for (int frame : {0, 1}) {
        QLabel eager;
        eager.setPixmap(QPixmap::fromImage(picture));
        LazyPicture lazy(nullptr, picture.size(), [&] { return picture; });
        for (QLabel* l : {static_cast<QLabel*>(&eager), static_cast<QLabel*>(&lazy)}) {
            l->setFrameStyle(frame ? QFrame::Box : QFrame::NoFrame);
            l->setMargin(frame * 3);
        }
        EXPECT_FALSE(lazy.drawn());
        EXPECT_EQ(lazy.sizeHint(), eager.sizeHint()) << frame;
        EXPECT_EQ(lazy.minimumSizeHint(), eager.minimumSizeHint()) << frame;
        lazy.show();
        EXPECT_TRUE(lazy.drawn());
        EXPECT_EQ(lazy.sizeHint(), eager.sizeHint()) << frame;
    }
}

// A picture held compactly keeps every pixel: few colours in a colour
// table, many in three bytes a pixel, one with transparent parts as it is;
// a label shows each exactly as it shows the picture held whole.
TEST(CompactPixmap, KeepsEveryPixelInFewerBytes)
{
    auto sketch = [](bool manyColours, QImage::Format format, bool clearGround = false) {
        QImage image(90, 60, format);
        image.fill(clearGround ? QColor(0, 0, 0, 0) : QColor(Qt::black));
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::white, 1.5));
        p.drawEllipse(QRectF(5.5, 4.5, 70, 45));  // white on black: greys
        p.drawText(QRect(10, 10, 60, 20), QStringLiteral("ζ=0.1"));
        if (manyColours) {
            for (int x = 0; x < 90; ++x)
                for (int y = 50; y < 60; ++y)
                    image.setPixelColor(x, y, QColor(x * 2, y * 4 % 256, (x * y) % 256));
        }
        return image;
    };
    const struct {
        const char* what;
        QImage picture;
        int depth;  // of the pixmap held
    } cases[] = {
        {"white lines on black", sketch(false, QImage::Format_RGB32), 8},
        {"more than 256 colours", sketch(true, QImage::Format_RGB32), 24},
        {"with transparency, covered all over", sketch(false, QImage::Format_ARGB32_Premultiplied), 8},
        {"transparent ground", sketch(false, QImage::Format_ARGB32, true), 32},
    };
    for (const auto& c : cases) {
        const QPixmap held = compactPixmap(c.picture);
        EXPECT_EQ(held.depth(), c.depth) << c.what;
        EXPECT_EQ(held.toImage().convertToFormat(QImage::Format_ARGB32),
                  QPixmap::fromImage(c.picture).toImage().convertToFormat(QImage::Format_ARGB32))
            << c.what;
        QLabel compact, whole;
        compact.setPixmap(held);
        whole.setPixmap(QPixmap::fromImage(c.picture));
        for (QLabel* l : {&compact, &whole})
            l->resize(110, 80);
        EXPECT_EQ(compact.grab().toImage(), whole.grab().toImage()) << c.what;
    }
}
