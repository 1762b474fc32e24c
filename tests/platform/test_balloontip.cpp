#include "platform/balloontip.h"
#include "platform/core/mdlcal.h"
#include "platform/desktopstate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(BalloonSize, TextWidthPlus16ByTextHeightPlus24)
{
    const QFontMetrics fm(balloonFont());
    for (const QString& text : {QStringLiteral("A"), QStringLiteral("糙率系数 n 查表"),
                                QStringLiteral("a rather longer line of tip text")}) {
        EXPECT_EQ(balloonSize(fm, text), fm.size(0, text) + QSize(16, 24))
            << text.toStdString();
    }
    // Lines break at the line breaks alone, CR LF or LF; each further line
    // adds a line's height, the widest line gives the width.
    const QSize one = balloonSize(fm, QStringLiteral("first"));
    const QSize three = balloonSize(fm, QStringLiteral("first\r\nsecond line\r\nthird"));
    EXPECT_EQ(three, balloonSize(fm, QStringLiteral("first\nsecond line\nthird")));
    EXPECT_EQ(three.width(), fm.size(0, QStringLiteral("second line")).width() + 16);
    const int lineHeight = one.height() - 24;
    EXPECT_GT(lineHeight, 8);
    EXPECT_EQ(three.height(), 3 * lineHeight + 24);
}

TEST(BalloonOutline, BodyBelowAPointerWithItsApexAtTheTop)
{
    const QRegion r = balloonOutline(QSize(100, 40));
    struct Case {
        QPoint p;
        bool inside;
    };
    const Case cases[] = {
        {{0, 8}, true},   {{99, 39}, true}, {{50, 20}, true},  // body
        {{0, 7}, false},  {{50, 4}, false}, {{99, 0}, false},  // above the body
        {{8, 1}, true},   {{9, 6}, true},                      // pointer
        {{7, 4}, false},  {{15, 2}, false},                    // beside it
    };
    for (const auto& c : cases)
        EXPECT_EQ(r.contains(c.p), c.inside) << c.p.x() << "," << c.p.y();
}

class BalloonTips : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetCal();
        resetDesktopState();
        window = std::make_unique<QWidget>();
        button = new QPushButton(QStringLiteral("查表"), window.get());
        box = new QPushButton(QStringLiteral("参数"), window.get());
        window->show();
    }
    void TearDown() override
    {
        window.reset();
        resetCal();
        resetDesktopState();
    }
    static QList<BalloonTip*> tipsOf(QWidget* w)
    {
        return w->findChildren<BalloonTip*>(QString(), Qt::FindDirectChildrenOnly);
    }
    std::unique_ptr<QWidget> window;
    QPushButton* button = nullptr;
    QPushButton* box = nullptr;
};

TEST_F(BalloonTips, OneTipPerControlReplacedWhenAttachedAgain)
{
    for (int click = 0; click < 3; ++click)
        AddBalloonTip(button, QStringLiteral("系数表 %1").arg(click), window.get());
    ASSERT_EQ(tipsOf(button).size(), 1);
    EXPECT_EQ(tipsOf(button).front()->text(), QStringLiteral("系数表 2"));
    EXPECT_EQ(desktop().TipWindowCount, 1);

    AddBalloonTip(box, QStringLiteral("输入"), window.get());
    EXPECT_EQ(tipsOf(box).size(), 1);
    EXPECT_EQ(desktop().TipWindowCount, 2);
    ASSERT_EQ(desktop().TipWindows.size(), 2u);
    EXPECT_EQ(desktop().TipWindows[0].TipHwnd, tipsOf(button).front());
    EXPECT_EQ(desktop().TipWindows[1].TipHwnd, tipsOf(box).front());
}

TEST_F(BalloonTips, TheTipGoesWithItsControlAndWindow)
{
    AddBalloonTip(button, QStringLiteral("a"), window.get());
    AddBalloonTip(box, QStringLiteral("b"), window.get());
    QPointer<BalloonTip> buttonTip = tipsOf(button).front();
    delete button;
    EXPECT_TRUE(buttonTip.isNull());
    EXPECT_EQ(desktop().TipWindowCount, 1);
    window.reset();
    EXPECT_EQ(desktop().TipWindowCount, 0);
    EXPECT_TRUE(desktop().TipWindows.empty());
    // Opening the window again starts afresh.
    SetUp();
    AddBalloonTip(button, QStringLiteral("a"), window.get());
    EXPECT_EQ(desktop().TipWindowCount, 1);
}

TEST_F(BalloonTips, ShownBesideTheCursorAndHiddenWhenThePointerLeaves)
{
    AddBalloonTip(button, QStringLiteral("第一行\n第二行"), window.get());
    BalloonTip* tip = tipsOf(button).front();
    EXPECT_FALSE(tip->isVisible());
    tip->popUp(QPoint(300, 200));
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->geometry().topLeft(), QPoint(298, 205));
    EXPECT_EQ(tip->size(), balloonSize(QFontMetrics(tip->font()), tip->text()));

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    EXPECT_FALSE(tip->isVisible());

    tip->popUp(QPoint(10, 10));
    button->click();  // the control still works; a press hides the tip
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &press);
    EXPECT_FALSE(tip->isVisible());
}

TEST_F(BalloonTips, PaintsAFramedBalloonWithTheTextInsideItsMargins)
{
    AddBalloonTip(button, QStringLiteral("WWW"), window.get());
    BalloonTip* tip = tipsOf(button).front();
    tip->popUp(QPoint(100, 100));
    QImage img(tip->size(), QImage::Format_RGB32);
    img.fill(Qt::magenta);
    tip->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    const int w = img.width(), h = img.height();
    const QColor frame(Qt::darkGray);
    EXPECT_EQ(img.pixelColor(w / 2, h - 1), frame);
    EXPECT_EQ(img.pixelColor(0, h / 2), frame);
    EXPECT_EQ(img.pixelColor(w - 1, 8), frame);
    EXPECT_EQ(img.pixelColor(w - 1, h - 1), frame);
    EXPECT_EQ(img.pixelColor(8, 2), frame);  // the pointer's vertical side
    const QColor fill = tip->palette().color(QPalette::ToolTipBase);
    EXPECT_EQ(img.pixelColor(3, 11), fill);
    EXPECT_EQ(img.pixelColor(w / 2, 3), fill);  // outside the outline: the tip colour

    // The dark text lies inside (7, 15) .. (w - 8, h - 8).
    ASSERT_LT(qGray(tip->palette().color(QPalette::ToolTipText).rgb()), 100);
    int inside = 0, outside = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (qGray(img.pixel(x, y)) < 100)
                (x >= 7 && y >= 15 && x < w - 8 && y < h - 8 ? inside : outside)++;
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
}

}  // namespace
