#include "shell/banner.h"
#include "shell/bannerpictures.h"

#include <QSet>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Solid pictures of the stored sizes make every pixel of the strip tell
// which picture it came from.
const QColor kColors[4] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255),
                           QColor(255, 255, 0)};

std::array<QImage, 4> solidPictures()
{
    const QSize sizes[4] = {{203, 101}, {202, 99}, {203, 100}, {202, 99}};
    std::array<QImage, 4> pics;
    for (int k = 0; k < 4; ++k) {
        pics[size_t(k)] = QImage(sizes[k], QImage::Format_RGB32);
        pics[size_t(k)].fill(kColors[k]);
    }
    return pics;
}

QColor at(const BannerShow& b, int x, int y)
{
    return b.surface().pixelColor(x, y);
}

int enabledCount(const BannerShow& b)
{
    int n = 0;
    for (int k = 0; k < 4; ++k)
        n += b.timerEnabled(k) ? 1 : 0;
    return n;
}

// Ticks the running transition until it hands over; returns the ticks.
int runTransition(BannerShow& b)
{
    const int k = b.running();
    int ticks = 0;
    while (b.running() == k && ticks < 1000) {
        b.tick(k);
        ++ticks;
        EXPECT_EQ(enabledCount(b), 1) << "transition " << k << " tick " << ticks;
    }
    return ticks;
}

TEST(BannerShow, CyclesThroughTheFourTransitionsForever)
{
    BannerShow b(solidPictures());
    EXPECT_EQ(b.running(), 0);
    EXPECT_EQ(enabledCount(b), 1);
    // Slats and random blocks take 11 ticks; the corners and the centre box
    // 26, the single-precision extent reaching half the picture just after
    // the 25th step.
    const int expectedTicks[4] = {11, 11, 26, 26};
    for (int cycle = 0; cycle < 3; ++cycle) {
        for (int k = 0; k < 4; ++k) {
            ASSERT_EQ(b.running(), k) << "cycle " << cycle;
            EXPECT_EQ(runTransition(b), expectedTicks[k]) << "transition " << k;
            EXPECT_EQ(b.running(), (k + 1) % 4);
            EXPECT_EQ(b.bannerX(), 0.0);  // each transition starts from zero
            EXPECT_EQ(b.bannerY(), 0.0f);
            EXPECT_EQ(b.dissolveCount(), 0);
        }
    }
}

TEST(BannerShow, TicksOfStoppedTransitionsChangeNothing)
{
    BannerShow b(solidPictures());
    const QImage before = b.surface();
    for (int k : {1, 2, 3, -1, 4})
        b.tick(k);
    EXPECT_EQ(b.surface(), before);
    EXPECT_EQ(b.running(), 0);
    EXPECT_EQ(b.bannerX(), 0.0);
}

TEST(BannerShow, SlatsWidenUntilTheyJoinAndThePictureIsKept)
{
    BannerShow b(solidPictures());
    // At start the strip shows its back colour alone.
    EXPECT_EQ(at(b, 0, 0), BannerShow::backColor());
    EXPECT_EQ(at(b, 100, 50), BannerShow::backColor());

    b.tick(0);  // slats of 1 pixel every 150.75 twips (10.05 pixels)
    EXPECT_EQ(at(b, 0, 50), kColors[0]);
    EXPECT_EQ(at(b, 10, 50), kColors[0]);
    EXPECT_EQ(at(b, 5, 50), BannerShow::backColor());
    for (int i = 0; i < 10; ++i)
        b.tick(0);
    EXPECT_EQ(b.running(), 1);
    // The whole stored picture, the back colour beyond it.
    EXPECT_EQ(at(b, 5, 50), kColors[0]);
    EXPECT_EQ(at(b, 202, 100), kColors[0]);
    EXPECT_EQ(at(b, 204, 50), BannerShow::backColor());
    EXPECT_EQ(at(b, 100, 110), BannerShow::backColor());
}

TEST(BannerShow, RandomBlocksSpareTheLastFiftyTwipsUntilTheFinalPaint)
{
    BannerShow b(solidPictures());
    runTransition(b);  // picture 0 everywhere under picture 1's area
    bool anyBlock = false;
    for (int tick = 1; tick <= 10; ++tick) {
        b.tick(1);
        EXPECT_EQ(b.dissolveCount(), tick);
        // (3015 - 50) twips = 197.7 pixels, (1455 - 50) twips = 93.7 pixels.
        for (int y = 0; y < 99; ++y)
            for (int x = 198; x < 202; ++x)
                ASSERT_EQ(at(b, x, y), kColors[0]) << x << "," << y << " tick " << tick;
        for (int x = 0; x < 202; ++x)
            ASSERT_EQ(at(b, x, 95), kColors[0]) << x << " tick " << tick;
        anyBlock = anyBlock || at(b, 100, 40) == kColors[1];
    }
    EXPECT_TRUE(anyBlock);
    b.tick(1);
    EXPECT_EQ(b.running(), 2);
    EXPECT_EQ(at(b, 201, 98), kColors[1]);
    EXPECT_EQ(at(b, 202, 100), kColors[0]);  // painted over, not replaced
}

TEST(BannerShow, RandomBlockPatternIsTheSameInEveryRun)
{
    BannerShow a(solidPictures()), b(solidPictures());
    runTransition(a);
    runTransition(b);
    for (int i = 0; i < 5; ++i) {
        a.tick(1);
        b.tick(1);
    }
    EXPECT_EQ(a.surface(), b.surface());
    EXPECT_EQ(a.bannerX(), b.bannerX());
}

TEST(BannerShow, CornersAndCentreBoxMeasureWithTheFirstPicture)
{
    BannerShow b(solidPictures());
    runTransition(b);
    runTransition(b);
    ASSERT_EQ(b.running(), 2);
    b.tick(2);  // corners of 60.3 x 29.1 twips
    EXPECT_EQ(at(b, 0, 0), kColors[2]);
    EXPECT_EQ(at(b, 0, 96), kColors[2]);    // lower corner ends at 1455 twips (97 px)
    EXPECT_EQ(at(b, 0, 98), kColors[1]);    // although picture 2 has 100 rows
    EXPECT_EQ(at(b, 200, 0), kColors[2]);   // right corner ends at 3015 twips (201 px)
    EXPECT_EQ(at(b, 202, 0), kColors[0]);   // although picture 2 is 203 wide
    EXPECT_EQ(at(b, 100, 48), kColors[1]);  // the centre not yet
    runTransition(b);
    EXPECT_EQ(at(b, 202, 99), kColors[2]);  // the stored picture is whole

    ASSERT_EQ(b.running(), 3);
    b.tick(3);  // a box of 120.6 x 58.2 twips round the centre (1507.5, 727.5)
    EXPECT_EQ(at(b, 100, 48), kColors[3]);
    EXPECT_EQ(at(b, 93, 48), kColors[2]);
    EXPECT_EQ(at(b, 100, 44), kColors[2]);
    runTransition(b);
    ASSERT_EQ(b.running(), 0);
    EXPECT_EQ(at(b, 201, 98), kColors[3]);
    EXPECT_EQ(at(b, 202, 50), BannerShow::backColor());

    // The next cycle draws picture 0's slats over picture 3.
    b.tick(0);
    EXPECT_EQ(at(b, 0, 50), kColors[0]);
    EXPECT_EQ(at(b, 5, 50), kColors[3]);
}

TEST(BannerSlideshow, TimersFollowTheRunningTransition)
{
    BannerSlideshow show(solidPictures());
    int changes = 0;
    QObject::connect(&show, &BannerSlideshow::changed, [&] { ++changes; });
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(show.timer(k)->objectName(), QStringLiteral("Timer1(%1)").arg(k));
        EXPECT_EQ(show.timer(k)->interval(), 300);
        EXPECT_EQ(show.timer(k)->isActive(), k == 0);
    }
    for (int i = 0; i < 11; ++i)
        show.Timer1_Timer(0);
    EXPECT_EQ(changes, 11);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(show.timer(k)->isActive(), k == 1) << k;
    EXPECT_EQ(show.surface().pixelColor(100, 50), kColors[0]);
}

TEST(BannerPictures, FourDrawnPicturesOfTheStoredSizes)
{
    const auto pics = bannerPictures();
    const QSize sizes[4] = {{203, 101}, {202, 99}, {203, 100}, {202, 99}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(pics[size_t(k)].size(), sizes[k]) << k;
        QSet<QRgb> colours;
        for (int y = 0; y < sizes[k].height(); y += 3)
            for (int x = 0; x < sizes[k].width(); x += 3)
                colours.insert(pics[size_t(k)].pixel(x, y));
        EXPECT_GT(colours.size(), 20) << "picture " << k << " looks blank";
    }
}

}  // namespace

// Drawn when first needed, each picture once, and the strip goes through
// exactly the states it goes through with the four pictures drawn up front.
TEST(BannerShow, PicturesDrawnWhenTheirTransitionFirstNeedsThem)
{
    const std::array<QImage, 4> pics = solidPictures();
    std::vector<int> drawn;
    BannerShow lazy([&](int k) {
        drawn.push_back(k);
        return pics[size_t(k)];
    });
    BannerShow eager(pics);
    EXPECT_TRUE(drawn.empty());
    for (int cycle = 0; cycle < 2; ++cycle) {
        for (int k = 0; k < 4; ++k) {
            while (eager.running() == k) {
                eager.tick(k);
                lazy.tick(k);
                ASSERT_EQ(lazy.surface(), eager.surface()) << "transition " << k;
            }
            ASSERT_EQ(lazy.running(), eager.running());
            if (cycle == 0) {
                EXPECT_EQ(drawn.size(), size_t(k + 1)) << "after transition " << k;
            }
        }
    }
    EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2, 3}));
}

TEST(BannerPictures, EachDrawnAloneIsTheSameAsAllFour)
{
    const std::array<QImage, 4> all = bannerPictures();
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(bannerPicture(k), all[size_t(k)]) << k;
    EXPECT_TRUE(bannerPicture(4).isNull());
}
