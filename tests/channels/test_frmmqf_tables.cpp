#include "channels/core/mqftables.h"
#include "platform/core/report.h"

#include <gtest/gtest.h>

namespace {

bool isBoxLine(const QString& l)
{
    return !l.isEmpty() && l[0].unicode() >= 0x2500 && l[0].unicode() <= 0x257F;
}

TEST(MqfTables, FramesLineUpInAFixedPitchFont)
{
    struct Case {
        const char* name;
        QString text;
        int boxLines;
        const char* closing;  // nullptr: the table is the last line
        std::initializer_list<const char*> mustContain;
    };
    const Case cases[] = {
        {"river 1", riverRoughnessTable(0), 23, "再次点击按纽继续",
         {"天然河道糙率n值", "河  段  特  征", "0.020～0.024", "0.022～0.026", "0.030～0.034",
          "长有稠密杂草或芦苇"}},
        {"river 2", riverRoughnessTable(1), 23, nullptr,
         {" 续表", "斜流或回流不甚明显", "0.035～0.040", "0.04～0.l0", "急，水声较大"}},
        {"profile types", profileTypeTable(), 24, nullptr,
         {"棱柱形渠道各型水面曲线特性和控制断面", "i<ik", "i>ik", "i=ik", "i=0", "co型，急流，壅水曲线",
          "取计算水深hp=hk；hs>hk时，hp=hs"}},
        // heading, separator, 13 body lines (11 text lines and 2 rules on the
        // left, 10 and 3 on the right), top and bottom
        {"artificial channels", channelRoughnessTable(), 17, "提供选用。",
         {"人工管(渠)道糙率n值", "0.0115～0.0125", "掘进机全断面开挖", "勾缝饱满平整", "预制混凝土",
          "板护面"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.text.endsWith(QStringLiteral("\r\n")));
        const QStringList lines = c.text.split(QStringLiteral("\r\n"));
        int width = -1, boxes = 0;
        for (const QString& l : lines) {
            if (!isBoxLine(l))
                continue;
            ++boxes;
            if (width < 0)
                width = displayWidth(l);
            EXPECT_EQ(displayWidth(l), width) << l.toStdString();
        }
        EXPECT_EQ(boxes, c.boxLines);
        if (c.closing) {
            EXPECT_TRUE(lines.last().endsWith(QString::fromUtf8(c.closing)));
        } else {
            EXPECT_TRUE(isBoxLine(lines.last()));
        }
        for (const char* s : c.mustContain)
            EXPECT_TRUE(c.text.contains(QString::fromUtf8(s))) << s;
    }
}

TEST(MqfTables, TitlesStandWhereTheyShould)
{
    EXPECT_TRUE(riverRoughnessTable(0).startsWith(QString(42, ' ') + QStringLiteral("天然河道糙率n值\r\n")));
    EXPECT_TRUE(riverRoughnessTable(1).startsWith(QStringLiteral(" 续表") + QString(40, ' ') +
                                                  QStringLiteral("天然河道糙率n值\r\n")));
    EXPECT_TRUE(channelRoughnessTable().startsWith(QString(86, ' ') + QStringLiteral("人工管(渠)道糙率n值 \r\n")));
    // The two artificial-channel tables stand side by side: each line holds
    // two frames, the right one starting right after the left one.
    const QStringList lines = channelRoughnessTable().split(QStringLiteral("\r\n"));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("┓┏")));
    EXPECT_TRUE(lines[lines.size() - 2].contains(QStringLiteral("┛┗")));
}

}  // namespace
