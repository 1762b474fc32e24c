#include "platform/core/boxtable.h"
#include "platform/core/report.h"

#include <gtest/gtest.h>

namespace {

using W = BoxWeight;
constexpr BoxAlign C = BoxAlign::Center;

QStringList expected(std::initializer_list<const char*> lines)
{
    QStringList l;
    for (const char* s : lines)
        l << QString::fromUtf8(s);
    return l;
}

void expectLines(const QStringList& got, const QStringList& want)
{
    ASSERT_EQ(got.size(), want.size()) << boxJoined(got).toStdString();
    for (int k = 0; k < want.size(); ++k)
        EXPECT_EQ(got[k].toStdString(), want[k].toStdString()) << "line " << k;
}

// A framed table: a header spanning two columns, a group with a label, a
// paragraph cell and rules between its rows. The borders join the spans and
// rules, and every border stands at the same display column on every line
// although the text mixes Chinese and ASCII.
TEST(BoxTable, FramedTableJoinsSpansRulesAndColumnsByDisplayWidth)
{
    BoxTable t({{4, C}, {8}, {6, BoxAlign::Right}});
    t.rule();
    t.line({boxText(t.span(0, 1), QStringLiteral("名称"), C), boxText(t.width(2), QStringLiteral("n"), C)});
    t.rule();
    BoxGroup g;
    g.label = QStringList{QStringLiteral("甲")};
    g.rows = {{{QStringLiteral("ab")}, {QStringLiteral("0.1")}},
              {{QStringLiteral("中文"), QStringLiteral("x")}, {QStringLiteral("2")}}};
    t.group(g);
    t.rule();
    const QStringList lines = t.lines();
    expectLines(lines, expected({"┏━━━━━━━┳━━━┓",
                                 "┃     名称     ┃  n   ┃",
                                 "┣━━┳━━━━╋━━━┫",
                                 "┃    ┃ab      ┃   0.1┃",
                                 "┃    ┣━━━━╋━━━┫",
                                 "┃ 甲 ┃中文    ┃      ┃",
                                 "┃    ┃x       ┃     2┃",
                                 "┗━━┻━━━━┻━━━┛"}));
    EXPECT_EQ(t.totalWidth(), 26);
    for (const QString& l : lines)
        EXPECT_EQ(displayWidth(l), t.totalWidth()) << l.toStdString();
}

// Without a frame, light bars between the columns and heavy or light rules
// across: the junctions mix the weights.
TEST(BoxTable, UnframedTableMixesLightBarsWithHeavyRules)
{
    BoxTable t({{4}, {4}}, W::Light, false);
    t.rule();
    t.row({{QStringLiteral("a")}, {QStringLiteral("中")}});
    t.rule(W::Light);
    t.row({{QStringLiteral("b")}, {QStringLiteral("c")}});
    t.rule();
    expectLines(t.lines(), expected({"━━┯━━", "a   │中  ", "──┼──", "b   │c   ", "━━┷━━"}));
}

// Where group labels stand: on the first rule beside sub-labels, centred
// over the lines of the group otherwise; a label taller than its rows makes
// the last row taller, and a one-line cell stands on its row's middle line.
TEST(BoxTable, GroupLabelsSubLabelsAndRowHeights)
{
    BoxTable t({{2, C}, {2, C}, {6}});
    BoxGroup a;
    a.label = QStringList{QStringLiteral("甲")};
    a.labelOnFirstRule = true;
    a.rows = {{{QStringLiteral("1")}, {QStringLiteral("x"), QStringLiteral("y")}},
              {{QStringLiteral("2")}, {QStringLiteral("z"), QStringLiteral("w"), QStringLiteral("v")}}};
    BoxGroup b;
    b.label = QStringList{QStringLiteral("乙"), QStringLiteral("丙"), QStringLiteral("丁")};
    b.labelColumns = 2;
    b.innerRules = W::None;
    b.rows = {{{QStringLiteral("p")}}};
    t.group(a).rule().group(b).rule();
    expectLines(t.lines(), expected({"┃  ┃  ┃x     ┃",
                                     "┃  ┃1 ┃y     ┃",
                                     "┃甲┣━╋━━━┫",
                                     "┃  ┃  ┃z     ┃",
                                     "┃  ┃2 ┃w     ┃",
                                     "┃  ┃  ┃v     ┃",
                                     "┣━┻━╋━━━┫",
                                     "┃  乙  ┃      ┃",
                                     "┃  丙  ┃p     ┃",
                                     "┃  丁  ┃      ┃",
                                     "┗━━━┻━━━┛"}));
}

TEST(BoxTable, JunctionsAndPadding)
{
    struct J {
        W up, down, left, right;
        const char* ch;
    };
    const J junctions[] = {
        {W::Heavy, W::Heavy, W::Heavy, W::Heavy, "╋"}, {W::None, W::Light, W::Heavy, W::Heavy, "┯"},
        {W::Light, W::Light, W::Heavy, W::Heavy, "┿"}, {W::Heavy, W::None, W::None, W::Heavy, "┗"},
        {W::Light, W::Heavy, W::None, W::Heavy, "┢"},  {W::Light, W::Heavy, W::Light, W::Light, "╁"},
        {W::Light, W::Light, W::None, W::None, "│"},   {W::None, W::None, W::Heavy, W::Heavy, "━"},
        {W::None, W::None, W::Light, W::Heavy, "╼"},   {W::None, W::None, W::None, W::None, " "},
    };
    for (const J& j : junctions)
        EXPECT_EQ(QString(boxJunction(j.up, j.down, j.left, j.right)).toStdString(), j.ch);

    struct P {
        const char* text;
        int width;
        BoxAlign align;
        const char* padded;
    };
    const P pads[] = {
        {"中a", 6, BoxAlign::Left, "中a   "},  {"中", 5, C, " 中  "},  {"ab", 4, BoxAlign::Right, "  ab"},
        {"中文字", 4, C, "中文字"},  // too wide: left as it is
    };
    for (const P& p : pads)
        EXPECT_EQ(boxPadded(QString::fromUtf8(p.text), p.width, p.align).toStdString(), p.padded);
}

} // namespace
