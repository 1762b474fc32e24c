#include "common/testui.h"
#include "platform/countbox.h"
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

}  // namespace
