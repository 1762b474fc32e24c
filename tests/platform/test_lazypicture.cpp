// The picture label drawn when first shown: never before, once only, and
// showing what its drawing gives.
#include "platform/lazypicture.h"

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
