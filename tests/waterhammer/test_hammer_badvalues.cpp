// Bad values swept over the single-pipe, complex-pipe and surge-chamber
// windows: each of empty, "abc", -1, 0, 1e30 and 1e-30 typed alone into one
// input of a valid set, then "开始计算". Each press ends in a message naming
// the input (or the other input of a rule between two) or in a result that
// can exist; never an impossible one under "好消息".
#include "weirs/badvalues.h"

#include "waterhammer/frmsj.h"
#include "waterhammer/frmsjcs.h"
#include "waterhammer/frmtyj.h"

#include <QLabel>
#include <QLineEdit>

namespace {

const QString kReport = QStringLiteral("工程1.txt");
const QString kResults = QStringLiteral("二、计算结果");

class SjSweep : public BadValueSweep<FrmSJ> {};
class SjcsSweep : public BadValueSweep<FrmSjcs> {
protected:
    // Three segments, every cell the computation reads filled.
    void threeSegments()
    {
        QLineEdit* count = child<QLineEdit>(QStringLiteral("TxtCS(0)"));
        count->setFocus();
        count->setText(QStringLiteral("3"));
        emit count->editingFinished();
        const char* cells[3][3] = {{"100", "2", "1000"}, {"300", "4", "1200"}, {"250", "3", "1100"}};
        for (int r = 0; r < 3; ++r) {
            setCell(r + 1, QString::fromLatin1(cells[r][0]), 2);
            setCell(r + 1, QString::fromLatin1(cells[r][1]), 4);
            setCell(r + 1, QString::fromLatin1(cells[r][2]), 5);
        }
    }
};
class SurgeSweep : public BadValueSweep<FrmTYJ> {};

}  // namespace

TEST_F(SjSweep, EveryRowGivesANamedMessageOrAPlausibleTable)
{
    openWindow();
    sweep(gridInputs(0), kReport, QStringLiteral("FrmSJ"), {}, kResults);
}

// What a bad-input pass found accepted: a wave speed near zero from a
// modulus or resistance of 1e-30, and water no pipe holds.
TEST_F(SjSweep, ValuesNoPipeOrWaterHasAreRefusedByLabel)
{
    openWindow();
    expectRefusedByLabel({{"水的体积弹性模量Ew(N/m2)", "1e-30"},
                          {"管道的抗力系数K(N/m3)", "1e-30"},
                          {"水的密度ρ(kg/m3)", "1e-30"},
                          {"管道内径D(m)", "1e-30"},
                          {"水的体积弹性模量Ew(N/m2)", "1e30"}});
}

TEST_F(SjcsSweep, EveryBoxAndCellGivesANamedMessageOrAPlausibleResult)
{
    openWindow();
    threeSegments();
    QList<SweptInput> inputs;
    for (int b = 1; b <= 4; ++b) {
        QLineEdit* box = child<QLineEdit>(QStringLiteral("TxtCS(%1)").arg(b));
        const QString label = child<QLabel>(QStringLiteral("LblCS(%1)").arg(b))->text();
        inputs.push_back({label, [box] { return box->text(); }, [box](const QString& t) { box->setText(t); }});
    }
    for (int col : {1, 2, 3, 4, 5}) {
        ParamGrid* g = grid;
        const QString label = QStringLiteral("第2段的") + g->TextMatrix(0, col);
        inputs.push_back({label, [g, col] { return g->TextMatrix(2, col); },
                          [g, col](const QString& t) { g->setTextMatrix(2, col, t); }});
    }
    sweep(inputs, kReport, QStringLiteral("FrmSjcs"), {}, kResults);
}

// The cases a bad-input pass found under "好消息": each now refused, by the
// box or the segment's cell.
TEST_F(SjcsSweep, ImpossibleValuesAreRefusedByName)
{
    openWindow();
    threeSegments();
    struct Case {
        const char* name;
        int box;  // or -1: the cell of segment 2 in `col`
        int col;
        const char* text;
        const char* named;
    } cases[] = {
        {"Ts tiny", 3, 0, "1e-30", "阀门关闭时间Ts(s)"},
        {"Ho tiny", 4, 0, "1e-30", "最大水头Ho(m)"},
        {"Ew text", 1, 0, "abc", "水的体积弹性模量Ew(N/m2)"},
        {"rho empty", 2, 0, "", "水的密度ρ(kg/m3)"},
        {"rho twice dotted", 2, 0, "1.2.3", "水的密度ρ(kg/m3)"},
        {"Li huge", -1, 2, "1e30", "第2段的管段长度Li(m)"},
        {"Vi huge", -1, 4, "1e30", "第2段的管段流速Vi(m/s)"},
        {"Vi negative", -1, 4, "-1", "第2段的管段流速Vi(m/s)"},
        {"Ci tiny", -1, 5, "1e-30", "第2段的管段波速Ci(m/s)"},
        {"Ci huge", -1, 5, "1e30", "第2段的管段波速Ci(m/s)"},
        {"Qi text", -1, 1, "abc", "第2段的管段恒定流时流量Qi(m3/s)"},
        {"Di huge", -1, 3, "1e30", "第2段的管段内径Di(m)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit* box = c.box >= 0 ? child<QLineEdit>(QStringLiteral("TxtCS(%1)").arg(c.box)) : nullptr;
        const QString kept = box ? box->text() : cell(2, c.col);
        if (box)
            box->setText(QString::fromUtf8(c.text));
        else
            setCell(2, QString::fromUtf8(c.text), c.col);
        ui.messages.clear();
        compute();
        EXPECT_EQ(w->outcome(), RunOutcome::Refused);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(ui.messages[0].text.contains(QString::fromUtf8(c.named))) << ui.messages[0].text.toStdString();
        if (box)
            box->setText(kept);
        else
            setCell(2, kept, c.col);
    }
}

TEST_F(SurgeSweep, EveryRowOfEveryTypeGivesANamedMessageOrAPlausibleResult)
{
    const std::vector<std::pair<int, const char*>> twin{
        {7, "820"}, {8, "790"}, {9, "780"}, {10, "0.5"}, {11, "0.6"}, {12, "0.7"},
        {13, "0.8"}, {14, "0.9"}, {15, "1.0"}, {17, "5"}, {20, "700"}};
    for (int type = 1; type <= 4; ++type) {
        SCOPED_TRACE(type);
        openWindow(type);
        if (type == 2)
            setCell(12, QStringLiteral("150"));  // a distributor level below the reservoir
        if (type == 4)
            for (const auto& [row, text] : twin)
                setCell(row, QString::fromUtf8(text));
        sweep(gridInputs(0), kReport, QStringLiteral("frmTYJ %1").arg(type), {}, kResults);
    }
}

// Levels out of the order the method needs are refused by label; a load
// case without a turbine head to start from is left out, and named.
TEST_F(SurgeSweep, LevelsOutOfOrderAndACaseWithoutATurbineHead)
{
    for (const char* zo : {"-1", "0", "1e-30"}) {
        openWindow(1);
        expectRefusedByLabel({{"水库最高水位Zo（m）", zo}});
    }
    openWindow(4);
    const std::vector<std::pair<int, const char*>> twin{
        {7, "820"}, {8, "790"}, {9, "780"}, {10, "0.5"}, {11, "0.6"}, {12, "0.7"},
        {13, "0.8"}, {14, "0.9"}, {15, "1.0"}, {17, "5"}, {20, "700"}};
    for (const auto& [row, text] : twin)
        setCell(row, QString::fromUtf8(text));
    expectRefusedByLabel({{"调压室上室底高程Z1（m）", "780"}, {"调压室下室顶高程Z2（m）", "770"}});

    // Type 2 as it opens: its distributor level (232) above the lowest
    // reservoir level (230). The rejection is reported, the acceptance named.
    openWindow(2);
    ui.messages.clear();
    compute();
    EXPECT_EQ(w->outcome(), RunOutcome::CompletedWithNotice);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("突然开启满负荷工况：水库最低水位Z（230.00m）")))
        << ui.messages[0].text.toStdString();
    EXPECT_TRUE(files().contains(kReport));
}

// Sizes no tunnel, chamber or orifice has, typed into the window, are
// refused by the label of the row typed.
TEST_F(SurgeSweep, TinySizesAreRefusedByTheirLabel)
{
    const struct {
        int type;
        QList<QPair<const char*, const char*>> rows;
    } cases[] = {
        {1, {{"引水隧洞断面面积F（m2）", "1e-30"}, {"引水隧洞长度L（m）", "1e-30"}, {"升管断面面积Fc（m2）", "1e-30"},
             {"外室断面面积Fp（m2）", "1e-30"}, {"阻抗孔口断面面积Fo（m2）", "1e-30"}}},
        {2, {{"调压室断面面积Fc（m2）", "1e-30"}, {"阻抗孔口断面面积Fo（m2）", "1e-30"}}},
        {3, {{"引水隧洞断面面积F（m2）", "1e-30"}, {"调压室断面面积Fc（m2）", "1e-30"}}},
        {4, {{"调压室上室断面面积F1（m2）", "1e-30"}, {"调压室竖井断面面积F2（m2）", "1e-30"},
             {"调压室下室断面面积F3（m2）", "1e-30"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        openWindow(c.type);
        expectRefusedByLabel(c.rows);
    }
}
