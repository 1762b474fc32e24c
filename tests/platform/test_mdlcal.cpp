/*
 * Checks that resetCal puts every shown field of the shared calculation state back to zero after
 * each was set.
 */
#include "platform/core/mdlcal.h"

#include <gtest/gtest.h>

namespace {

TEST(SharedState, FreshStateStartsAtZero)
{
    cal().ChannelMode = 1;
    cal().WeirVariant = 1;
    cal().NoticeId = 1;
    cal().ParamP = 3;
    resetCal();
    EXPECT_EQ(cal().ChannelMode, 0);
    EXPECT_EQ(cal().WeirVariant, 0);
    EXPECT_EQ(cal().NoticeId, 0);
    EXPECT_EQ(cal().ParamP, 0.0f);
}

} // namespace
