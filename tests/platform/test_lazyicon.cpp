// The icon drawn when first painted: never before, once for all its copies,
// and then the same as an icon made from the picture in every mode.
#include "platform/lazyicon.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QPixmap testPicture()
{
    QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.fillRect(QRect(2, 3, 9, 7), QColor(30, 90, 170));
    p.fillRect(QRect(8, 8, 6, 6), QColor(250, 210, 110));
    p.end();
    return QPixmap::fromImage(img);
}

QImage rendered(const QIcon& icon, QIcon::Mode mode)
{
    QImage canvas(20, 20, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter p(&canvas);
    icon.paint(&p, QRect(2, 2, 16, 16), Qt::AlignCenter, mode);
    return canvas;
}

} // namespace

TEST(LazyIcon, DrawnWhenFirstAskedForOnceForAllCopies)
{
    int draws = 0;
    const QIcon icon = lazyIcon([&] {
        ++draws;
        return testPicture();
    });
    QIcon copy = icon;
    copy.detach();
    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(draws, 0);
    EXPECT_FALSE(copy.pixmap(16, 16).isNull());
    EXPECT_FALSE(icon.pixmap(16, 16).isNull());
    EXPECT_EQ(draws, 1);
}

TEST(LazyIcon, LooksLikeTheIconOfItsPictureInEveryMode)
{
    const QIcon lazy = lazyIcon(testPicture);
    const QIcon eager(testPicture());
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
        EXPECT_EQ(rendered(lazy, mode), rendered(eager, mode)) << int(mode);
        for (int size : {16, 12, 32}) {
            EXPECT_EQ(lazy.actualSize(QSize(size, size), mode), eager.actualSize(QSize(size, size), mode));
            EXPECT_EQ(lazy.pixmap(size, size, mode).toImage(), eager.pixmap(size, size, mode).toImage())
                << int(mode) << " " << size;
        }
    }
    EXPECT_EQ(lazy.availableSizes(), eager.availableSizes());
}

// The standard icons the grids and project bars show: the style's own
// icon, every size of it, loaded once for all the buttons that show it.
TEST(SharedStandardIcon, TheStylesIconLoadedOnce)
{
    QWidget a, b;
    for (QStyle::StandardPixmap which : {QStyle::SP_DirOpenIcon, QStyle::SP_ArrowUp, QStyle::SP_TrashIcon}) {
        const QIcon shared = sharedStandardIcon(&a, which);
        const QIcon own = a.style()->standardIcon(which);
        EXPECT_EQ(shared.availableSizes(), own.availableSizes()) << int(which);
        for (int size : {16, 24, 32})
            EXPECT_EQ(shared.pixmap(size, size).toImage(), own.pixmap(size, size).toImage())
                << int(which) << " " << size;
        EXPECT_EQ(rendered(shared, QIcon::Disabled), rendered(own, QIcon::Disabled)) << int(which);
        EXPECT_EQ(sharedStandardIcon(&b, which).cacheKey(), shared.cacheKey()) << int(which);
    }
}
