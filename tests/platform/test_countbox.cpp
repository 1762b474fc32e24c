#include "common/testui.h"
#include "platform/core/countbox.h"
#include "platform/countboxbind.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

TEST(CountBox, TakenWhenLeftOnlyNewCountsAppliedOutOfRangeRefused)
{
    TestUi ui;
    QLineEdit box;
    QList<int> applied;
    CountBox count(&box, QStringLiteral("设计洪水过程线时段数"), 0, 1000, 9, [&](int n) { applied << n; });
    EXPECT_EQ(box.text(), "9");

    const struct {
        const char* typed;
        QList<int> applied;
        const char* shown;
        int messages;
    } steps[] = {
        {"12", {12}, "12", 0},        // typed over "9": one change, not two
        {" 12 ", {12}, "12", 0},      // the same count again: nothing
        {"1001", {12}, "12", 1},      // out of range: "超出范围", the count stays
        {"2.5", {12}, "12", 2},
        {"", {12}, "12", 3},
        {"0", {12, 0}, "0", 3},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.typed);
        const QList<int> before = applied;
        box.setText(s.typed);
        EXPECT_EQ(applied, before);  // typing alone applies nothing
        emit box.editingFinished();
        EXPECT_EQ(applied, s.applied);
        EXPECT_EQ(box.text(), s.shown);
        EXPECT_EQ(int(ui.messages.size()), s.messages);
    }
    EXPECT_EQ(ui.messages.back().title, QStringLiteral("超出范围"));
    EXPECT_TRUE(ui.messages.back().text.contains(QStringLiteral("设计洪水过程线时段数")));

    count.setCount(0);        // a reader applies even the count in force
    count.setCount(5, false); // or lays out itself
    EXPECT_EQ(applied, (QList<int>{12, 0, 0}));
    EXPECT_EQ(count.count(), 5);
    EXPECT_EQ(box.text(), "5");
}

// A box that takes any number rounds it to the nearest whole number, halves
// to the even neighbour.
TEST(CountBox, RoundingBoxTakesDecimalsHalvesToEven)
{
    TestUi ui;
    QLineEdit box;
    QList<int> applied;
    CountBox count(&box, QStringLiteral("分流曲线点个数"), 2, 1000, 10, [&](int n) { applied << n; });
    count.setRoundsDecimals(true);
    const struct {
        const char* typed;
        int count;
        int messages;
    } steps[] = {{"11.5", 12, 0}, {"10.5", 10, 0}, {"2.4", 2, 0}, {"1e3", 1000, 0},
                 {"1.4", 1000, 1}, {"abc", 1000, 2}, {"1000.6", 1000, 3}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.typed);
        box.setText(s.typed);
        emit box.editingFinished();
        EXPECT_EQ(count.count(), s.count);
        EXPECT_EQ(box.text(), QString::number(s.count));
        EXPECT_EQ(int(ui.messages.size()), s.messages);
    }
    EXPECT_EQ(applied, (QList<int>{12, 10, 2, 1000}));
}

}  // namespace
