/*
 * Exercises the tunnel parameter-grid layout logic without the window. A ParamLayout from
 * loadedLayout is changed in place by the optTypeClick, optTargetClick and optDownstreamClick
 * handlers, and after each step the test checks its labels, values, hidden rows, frame visibility
 * and segment title. editorFor is checked as a pure map from a cell and the calculation type to an
 * editor, a cell button and a Froude hint. countRows, the coefficient and shape tables and the
 * chart hint are checked as plain lookups.
 */
#include "tunnels/core/tunnelparams.h"

#include <gtest/gtest.h>

using namespace tunnel;

namespace {

TEST(TunnelLayout, TypeChangesRearrangeTheParameterGrid)
{
    // The hidden vector has 15 entries, with rows 9, 12, 13 and 14 hidden at load.
    ParamLayout l = loadedLayout();
    EXPECT_EQ(l.values[0], "15");
    EXPECT_EQ(l.hidden, (QVector<bool>{false, false, false, false, false, false, false, false,
                                       false, true, false, false, true, true, true}));

    // 0 -> 3 -> 0 gives back every default of the general layout.
    l.values[0] = "120";
    // Level is chosen before leaving for type 3, so the return to type 0 can show that the general
    // layout is rebuilt with Curve and row 11 at 10 instead of keeping that choice.
    optDownstreamClick(l, Downstream::Level);
    optTypeClick(l, CalcType::ShortInlet);
    EXPECT_EQ(l.labels, shortInletLabels());
    EXPECT_EQ(l.values, shortInletDefaults());
    // Every one of the ShortInletRows rows is shown, and the type 3 defaults replace the 120 typed
    // into row 0.
    EXPECT_EQ(l.hidden, QVector<bool>(ShortInletRows, false));
    EXPECT_EQ(l.segmentTitle, "进口有压短洞分段参数");
    EXPECT_FALSE(l.generalLayout);
    optTypeClick(l, CalcType::Pressure);
    // Leaving type 3 rebuilds the general layout completely, so labels and values match a freshly
    // loaded layout.
    const ParamLayout fresh = loadedLayout();
    EXPECT_EQ(l.labels, fresh.labels);
    EXPECT_EQ(l.values, fresh.values);
    EXPECT_EQ(l.target, Target::GivenLevel);
    EXPECT_EQ(l.downstream, Downstream::Curve);
    EXPECT_EQ(l.values[11], "10");
    EXPECT_EQ(l.segmentTitle, "分段参数");

    // Type 4 forces the given level, shows row 12 and the entrance frame.
    optTargetClick(l, Target::GivenQ);
    EXPECT_EQ(l.labels[0], "泄流量Q(m3/s)");
    // Row 0 goes from 15 to 150 here, and the following return to type 0 keeps that 150.
    optTypeClick(l, CalcType::Curve);
    EXPECT_EQ(l.target, Target::GivenLevel);
    EXPECT_EQ(l.labels[0], "最高上游水位(m)");
    EXPECT_EQ(l.values[0], "150");
    EXPECT_FALSE(l.hidden[12]);
    EXPECT_FALSE(l.frame1Visible);
    EXPECT_TRUE(l.frame5Visible);
    // ... and back to type 0 keeps the value under the target's label.
    optTypeClick(l, CalcType::Pressure);
    EXPECT_EQ(l.labels[0], "上游水位(m)");
    EXPECT_EQ(l.values[0], "150");
    EXPECT_TRUE(l.hidden[12]);
    EXPECT_TRUE(l.frame1Visible);
    EXPECT_FALSE(l.frame5Visible);

    // Among the general types, edited values survive; type 2 shows row 12.
    l.values[5] = "450";
    // The semi-pressure type shows frame 5 just as type 4 does.
    optTypeClick(l, CalcType::SemiPressure);
    EXPECT_TRUE(l.frame5Visible);
    optTypeClick(l, CalcType::Free);
    EXPECT_EQ(l.values[5], "450");
    EXPECT_FALSE(l.hidden[12]);

    // The downstream condition resets row 11 whatever was typed.
    l.values[11] = "7";
    // curveGridEnabled follows the downstream choice: Level writes 105 into row 11 and disables
    // the curve grid, and Curve writes 10 and enables it.
    optDownstreamClick(l, Downstream::Level);
    EXPECT_EQ(l.labels[11], "下游水位(m)");
    EXPECT_EQ(l.values[11], "105");
    EXPECT_FALSE(l.curveGridEnabled);
    optDownstreamClick(l, Downstream::Curve);
    EXPECT_EQ(l.values[11], "10");
    EXPECT_TRUE(l.curveGridEnabled);
}

// In grid 1 under type 3, the row-5 text decides whether row 6 gets the Cmd4 button, while row 5
// itself uses Cbo1. Column 0 of grids 2 and 3 gets no editor. Row 2 of grid 1 shows the Froude
// hint only under type 0.
TEST(TunnelLayout, EditorMap)
{
    struct Case {
        int grid, row, col, type;
        const char* row5;
        Editor editor;
        CellButton button;
        bool hint;
    };
    const Case cases[] = {
        {1, 5, 1, 3, "无倾斜压板", Editor::Cbo1, CellButton::None, false},
        {1, 6, 1, 3, "无倾斜压板", Editor::Text1, CellButton::Cmd4, false},
        {1, 6, 1, 3, "压板段斜率1:4", Editor::Text1, CellButton::None, false},
        {1, 2, 1, 3, "", Editor::Text1, CellButton::None, false},
        {1, 2, 1, 0, "", Editor::Text1, CellButton::None, true},
        {1, 6, 1, 4, "无倾斜压板", Editor::Text1, CellButton::None, false},
        {2, 3, 0, 0, "", Editor::None, CellButton::None, false},
        {2, 3, 1, 0, "", Editor::Text2, CellButton::None, false},
        {2, 4, 2, 1, "", Editor::Text2, CellButton::None, false},
        {3, 2, 0, 0, "", Editor::None, CellButton::None, false},
        {3, 2, 2, 0, "", Editor::Cbo3, CellButton::None, false},
        {3, 3, 6, 0, "", Editor::Text3, CellButton::Cmd3, false},
        {3, 4, 8, 0, "", Editor::Text3, CellButton::None, false},
        {3, 1, 3, 0, "", Editor::None, CellButton::None, false},
        {4, 0, 1, 0, "", Editor::Cbo4, CellButton::None, false},
        {4, 1, 1, 0, "", Editor::Cbo2, CellButton::None, false},
        {4, 3, 1, 0, "", Editor::Text6, CellButton::None, false},
    };
    for (const auto& c : cases) {
        const EditorChoice e = editorFor(c.grid, c.row, c.col, static_cast<CalcType>(c.type), QString::fromUtf8(c.row5));
        // The cases carry no names, so the cell coordinates and type are streamed to identify a
        // failing case.
        EXPECT_EQ(e.editor, c.editor) << c.grid << "," << c.row << "," << c.col << " type " << c.type;
        EXPECT_EQ(e.button, c.button) << c.grid << "," << c.row << "," << c.col;
        EXPECT_EQ(e.froudeHint, c.hint) << c.grid << "," << c.row << "," << c.col;
    }
}

TEST(TunnelLayout, CountsAndChoices)
{
    const struct {
        const char* text;
        bool ok;
        int rows;
    } counts[] = {{"3.5", true, 4}, {"2.5", true, 2}, {"0", true, 0}, {"-2", true, 0},
                  {"abc", false, 0}, {"", false, 0}, {"40000", false, 0}};
    for (const auto& c : counts) {
        int rows = 0;
        // rows is compared only when countRows accepts the text; on refusal the test makes no
        // claim about it.
        EXPECT_EQ(countRows(c.text, rows), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(rows, c.rows) << c.text;
        }
    }
    // Each coefficient index yields a two-entry list. shapeDimensions yields three cells, all
    // blank for index 2, and an empty list for -1.
    EXPECT_EQ(plateCoefficients(2), (QStringList{"0.914", "0.963"}));
    EXPECT_EQ(plateCoefficients(0), (QStringList{"0.66", "0.97"}));
    EXPECT_EQ(entranceCoefficients(1), (QStringList{"0.591", "0.726"}));
    EXPECT_EQ(entranceCoefficients(2), (QStringList{"0.596", "0.726"}));
    EXPECT_EQ(shapeDimensions(1), (QStringList{"0", "0", ""}));
    EXPECT_EQ(shapeDimensions(2), (QStringList{"", "", ""}));
    EXPECT_TRUE(shapeDimensions(-1).isEmpty());
    // The hint text holds exactly four CR LF breaks.
    EXPECT_EQ(chartMethodHint().count("\r\n"), 4);
}

}  // namespace
