#include "channels/core/mqflayout.h"
#include "channels/core/mqfparams.h"

#include <gtest/gtest.h>

namespace {

TEST(MqfLayout, EveryLayoutFillsItsRowsExactly)
{
    // Defaults and labels must end exactly at the last row: the project file
    // and the computation read the rows by number.
    for (int mode : {mqf::UniformMode, mqf::ProfileMode}) {
        const int shapes = mqf::sectionItems(mode).size();
        EXPECT_EQ(shapes, mode == mqf::UniformMode ? 7 : 6);
        for (int s = 0; s < shapes; ++s) {
            const mqf::SectionLayout l = mqf::sectionLayout(mode, s);
            SCOPED_TRACE(testing::Message() << "mode " << mode << " shape " << s);
            EXPECT_EQ(l.firstValueRow + l.values.size(), l.rows);
            if (s == 3) {
                EXPECT_TRUE(l.labels.isEmpty());  // the parabola has no dimension
            } else {
                EXPECT_EQ(l.firstLabelRow + l.labels.size(), l.rows);
            }
        }
        EXPECT_EQ(mqf::sectionLayout(mode, shapes).rows, 0);
    }
}

TEST(MqfLayout, RowCountsAndDefaultsOfTheShapes)
{
    struct Case {
        int mode, shape, rows;
        const char* firstValue;
        const char* lastValue;
    };
    const Case cases[] = {
        {0, 0, 7, "350", "0.5"},   {0, 1, 6, "100", "10"},  {0, 3, 5, "100", "1.05"},
        {0, 4, 10, "500", "2"},    {0, 5, 8, "350", "0.2"}, {0, 6, 16, "922.6", "0.03"},
        {1, 0, 11, "350", "0.5"},  {1, 3, 9, "100", "1.05"}, {1, 4, 14, "500", "2"},
    };
    for (const auto& c : cases) {
        const mqf::SectionLayout l = mqf::sectionLayout(c.mode, c.shape);
        EXPECT_EQ(l.rows, c.rows);
        EXPECT_EQ(l.values.first(), QString::fromUtf8(c.firstValue));
        EXPECT_EQ(l.values.last(), QString::fromUtf8(c.lastValue));
        EXPECT_EQ(l.hideRoughnessRow, c.mode == 0 && c.shape == 6);
    }
}

TEST(MqfLayout, CompoundSectionsOnlyForDepthAndDischarge)
{
    for (int t = 0; t < mqf::TargetCount; ++t)
        for (int s = 0; s < 7; ++s)
            EXPECT_EQ(mqf::sectionAllowed(t, s), (s != 4 && s != 6) || t <= 1)
                << "target " << t << " shape " << s;
}

TEST(MqfLayout, TargetsRelabelTheSoughtQuantityAway)
{
    // Each target's labels never name the quantity it computes.
    const char* sought[] = {"正常水深ho", "流量Q", "底坡i", "糙率n", nullptr, nullptr, nullptr};
    for (int t = 0; t < mqf::TargetCount; ++t) {
        const QStringList labels = mqf::targetLabels(t);
        EXPECT_EQ(labels.size(), t >= 4 ? 5 : 4);
        if (!sought[t])
            continue;
        for (const QString& l : labels) {
            EXPECT_FALSE(l.startsWith(QString::fromUtf8(sought[t]))) << t;
        }
    }
    EXPECT_EQ(mqf::targetLabels(5).last(), QStringLiteral("宽深比β"));
    EXPECT_EQ(mqf::targetLabels(6).last(), QStringLiteral("设计流速v(m/s)"));
}

TEST(MqfLayout, InletTipTableLinesUp)
{
    const QStringList lines = mqf::inletTipText().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 16);
    EXPECT_FALSE(mqf::inletTipText().endsWith(QStringLiteral("\r\n")));
    // The column bar stands at the same display position on every table line.
    auto displayPos = [](const QString& s, QChar c) {
        int w = 0;
        for (QChar ch : s) {
            if (ch == c)
                return w;
            w += ch.unicode() >= 0x2E80 ? 2 : 1;
        }
        return -1;
    };
    const int col = displayPos(lines[2], QChar(0x2502));
    ASSERT_GT(col, 0);
    for (int i = 4; i < 15; i += 2)
        EXPECT_EQ(displayPos(lines[i], QChar(0x2502)), col) << i;
    EXPECT_TRUE(lines[4].contains(QStringLiteral("1.00")));
    EXPECT_TRUE(lines[14].contains(QStringLiteral("0.300")));
}

}  // namespace
