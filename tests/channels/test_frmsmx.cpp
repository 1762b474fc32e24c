#include "channels/frmsmx.h"
#include "channels/smxpictures.h"

#include <QLabel>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

// Index of the one picture shown, -1 when none or more than one is.
int shownPicture(const FrmSMX& w)
{
    int shown = -1, count = 0;
    for (int k = 0; k < 5; ++k) {
        if (!w.ImgSMX(k)->isHidden()) {
            shown = k;
            ++count;
        }
    }
    return count == 1 ? shown : -1;
}

TEST(FrmSMX, PagesThroughExactlyFivePicturesOneAtATime)
{
    FrmSMX w;
    EXPECT_EQ(w.objectName(), QStringLiteral("FrmSMX"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("棱柱形渠道恒定渐变流水面曲线类型"));
    QSpinBox* up = w.findChild<QSpinBox*>(QStringLiteral("UpDown1"));
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->toolTip(), QStringLiteral("查看上一幅或下一幅"));
    EXPECT_EQ(up->minimum(), 0);
    EXPECT_EQ(up->maximum(), 4);
    EXPECT_EQ(w.findChildren<QLabel*>().size(), 5);
    for (int k = 0; k < 5; ++k) {
        const QLabel* img = w.findChild<QLabel*>(QStringLiteral("ImgSMX(%1)").arg(k));
        ASSERT_NE(img, nullptr);
        EXPECT_EQ(img->geometry(), w.ImgSMX(0)->geometry());  // one spot for all
    }

    w.show();
    EXPECT_EQ(shownPicture(w), 0);
    // Up to the last picture and back, by the counter's own steps.
    const int expected[] = {1, 2, 3, 4, 4, 3, 2, 1, 0, 0};
    for (int i = 0; i < 10; ++i) {
        if (i < 5)
            up->stepUp();
        else
            up->stepDown();
        EXPECT_EQ(up->value(), expected[i]);
        EXPECT_EQ(shownPicture(w), expected[i]) << "step " << i;
    }
}

TEST(FrmSMX, AValueOutsideTheRangeChangesNothing)
{
    FrmSMX w;
    w.show();
    w.UpDown1()->setValue(3);
    for (int v : {-1, 5, 100})
        w.UpDown1_Change(v);
    EXPECT_EQ(shownPicture(w), 3);
}

TEST(FrmSMX, ANewViewerStartsOnTheFirstPicture)
{
    {
        FrmSMX first;
        first.UpDown1()->setValue(4);
    }
    FrmSMX second;
    EXPECT_EQ(second.UpDown1()->value(), 0);
    EXPECT_EQ(shownPicture(second), 0);
}

TEST(ProfileTypePictures, WhiteDrawingsOnBlackAllDifferent)
{
    QImage pics[5];
    for (int k = 0; k < 5; ++k) {
        pics[k] = profileTypePicture(k);
        ASSERT_EQ(pics[k].size(), QSize(265, 165)) << k;
        int white = 0, black = 0;
        for (int y = 0; y < 165; ++y)
            for (int x = 0; x < 265; ++x) {
                const QRgb c = pics[k].pixel(x, y);
                white += qGray(c) > 200 ? 1 : 0;
                black += c == qRgb(0, 0, 0) ? 1 : 0;
            }
        EXPECT_GT(white, 500) << k;
        EXPECT_GT(black, 265 * 165 / 2) << k;
        for (int j = 0; j < k; ++j)
            EXPECT_NE(pics[j], pics[k]) << j << " and " << k;
    }
    EXPECT_TRUE(profileTypePicture(5).isNull());
}

}  // namespace
