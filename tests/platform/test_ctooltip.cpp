#include "platform/ctooltip.h"
#include "common/widgetevents.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(Tooltip, ReadsAreZeroAndWritesLostBeforeCreate)
{
    cTooltip tip;
    EXPECT_EQ(tip.VisibleTime(), 0);
    EXPECT_EQ(tip.DelayTime(), 0);
    tip.VisibleTime(1234);
    tip.DelayTime(77);
    EXPECT_EQ(tip.VisibleTime(), 0);
    EXPECT_EQ(tip.DelayTime(), 0);
    EXPECT_EQ(tip.tipWindow(), nullptr);
    QWidget button;
    EXPECT_FALSE(tip.AddControl(&button, QStringLiteral("x"), false));

    QWidget owner;
    tip.Create(&owner);
    // The earlier writes went nowhere: the window's own defaults hold.
    EXPECT_NE(tip.VisibleTime(), 1234);
    EXPECT_NE(tip.DelayTime(), 77);
    EXPECT_GT(tip.VisibleTime(), 0);
    EXPECT_FALSE(tip.AddControl(nullptr, QStringLiteral("x"), false));

    tip.Destroy();
    EXPECT_EQ(tip.tipWindow(), nullptr);
    EXPECT_EQ(tip.VisibleTime(), 0);
    EXPECT_EQ(tip.DelayTime(), 0);
}

TEST(Tooltip, TimesAreClampedTo0To32767)
{
    const std::pair<int, int> cases[] = {
        {40000, 32767}, {32767, 32767}, {32768, 32767}, {-5, 0}, {0, 0}, {1, 1}, {20000, 20000},
    };
    QWidget owner;
    cTooltip tip;
    tip.Create(&owner);
    for (auto [in, out] : cases) {
        tip.VisibleTime(in);
        tip.DelayTime(in);
        EXPECT_EQ(tip.VisibleTime(), out) << in;
        EXPECT_EQ(tip.DelayTime(), out) << in;
    }
}

TEST(Tooltip, MaxWidthBeforeCreateAppliesAtCreateAfterAtOnce)
{
    QWidget owner;
    cTooltip byDefault;
    byDefault.Create(&owner);
    EXPECT_EQ(byDefault.appliedMaxWidth(), 300);

    cTooltip tip;
    EXPECT_EQ(tip.appliedMaxWidth(), 0);
    tip.MaxWidth(400);
    EXPECT_EQ(tip.appliedMaxWidth(), 0);
    tip.Create(&owner);
    EXPECT_EQ(tip.appliedMaxWidth(), 400);
    tip.MaxWidth(150);
    EXPECT_EQ(tip.appliedMaxWidth(), 150);
}

class TooltipShowing : public ::testing::Test {
protected:
    QWidget owner;
    QPushButton* button = nullptr;
    cTooltip tip;

    void SetUp() override
    {
        owner.resize(300, 200);
        button = new QPushButton(QStringLiteral("按钮"), &owner);
        button->setGeometry(100, 50, 80, 30);
        owner.show();
        QApplication::processEvents();
        tip.Create(&owner);
        tip.DelayTime(0);
        tip.VisibleTime(20000);
    }
    QLabel* tipLabel() { return qobject_cast<QLabel*>(tip.tipWindow()); }
};

TEST_F(TooltipShowing, CentredTipShowsBelowTheControlAndHidesOnLeave)
{
    const QString text = QStringLiteral("第一行 & 第二项\n第二行");
    ASSERT_TRUE(tip.AddControl(button, text, true));
    sendEnter(button);
    ASSERT_TRUE(waitFor([&] { return tip.tipWindow()->isVisible(); }));
    EXPECT_EQ(tipLabel()->text(), text); // ampersands stay as typed
    const QRect g = tip.tipWindow()->geometry();
    const QPoint below = button->mapToGlobal(QPoint(button->width() / 2, button->height()));
    EXPECT_NEAR(g.center().x(), below.x(), 2);
    EXPECT_GE(g.top(), below.y());
    EXPECT_LE(g.top(), below.y() + 4);
    EXPECT_GT(g.height(), tipLabel()->fontMetrics().height() * 2 - 1); // two lines
    sendLeave(button);
    EXPECT_FALSE(tip.tipWindow()->isVisible());
}

TEST_F(TooltipShowing, TipHidesByItselfAfterTheVisibleTimeAndOnAClick)
{
    ASSERT_TRUE(tip.AddControl(button, QStringLiteral("说明"), false));
    tip.VisibleTime(30);
    sendEnter(button);
    ASSERT_TRUE(waitFor([&] { return tip.tipWindow()->isVisible(); }));
    EXPECT_TRUE(waitFor([&] { return !tip.tipWindow()->isVisible(); }));

    tip.VisibleTime(20000);
    sendLeave(button);
    sendEnter(button);
    ASSERT_TRUE(waitFor([&] { return tip.tipWindow()->isVisible(); }));
    clickAt(button, QPoint(5, 5));
    EXPECT_FALSE(tip.tipWindow()->isVisible());
}

TEST_F(TooltipShowing, LongLinesWrapAtTheMaximumWidth)
{
    tip.MaxWidth(120);
    const QString text(QStringLiteral("很长的一段说明文字，").repeated(8));
    ASSERT_TRUE(tip.AddControl(button, text, true));
    sendEnter(button);
    ASSERT_TRUE(waitFor([&] { return tip.tipWindow()->isVisible(); }));
    EXPECT_LE(tip.tipWindow()->width(), 120 + 20);
    EXPECT_GT(tip.tipWindow()->height(), tipLabel()->fontMetrics().height() * 3);
}

TEST(Tooltip, TipWindowBelongsToTheOwner)
{
    auto owner = std::make_unique<QWidget>();
    QPointer<QWidget> first, second;
    {
        auto tip = std::make_unique<cTooltip>();
        tip->Create(owner.get());
        first = tip->tipWindow();
        auto again = std::make_unique<cTooltip>();
        again->Create(owner.get());
        second = again->tipWindow();
    } // releasing the objects leaves the tip windows working
    EXPECT_FALSE(first.isNull());
    EXPECT_FALSE(second.isNull());
    owner.reset();
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
}

} // namespace
