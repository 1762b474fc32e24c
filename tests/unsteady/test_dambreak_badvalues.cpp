// Bad values swept over the dam-break window: each of empty, "abc", -1, 0,
// 1e30 and 1e-30 typed alone into one box or section cell of a valid valley,
// then "开始计算". Each press ends in a message naming the input, a run
// stopped with its reason, or results a valley can have.
#include "weirs/badvalues.h"

#include "unsteady/core/dambreakparams.h"
#include "unsteady/dambreakvalley.h"
#include "unsteady/frmsmpdbk.h"

#include <QLineEdit>

namespace {

class DamBreakSweep : public BadValueSweep<FrmSMPDBK> {
protected:
    ParamGrid* sections() const { return w->findChild<ParamGrid*>(QStringLiteral("MSFlexGrid2")); }
    void fillValley() { dambreak::fillValley(w.get()); }
};

}  // namespace

TEST_F(DamBreakSweep, EveryBoxAndSectionCellGivesANamedMessageOrAPlausibleResult)
{
    openWindow();
    fillValley();
    QList<SweptInput> inputs;
    const QStringList keys = dambreak::boxKeys();
    for (int b = 2; b < keys.size(); ++b) {
        QLineEdit* box = child<QLineEdit>(QStringLiteral("TxtCS(%1)").arg(b));
        inputs.push_back({dambreak::params().at(keys[b]).label, [box] { return box->text(); },
                          [box](const QString& t) { box->setText(t); }});
    }
    ParamGrid* g = sections();
    for (int row = 1; row <= dambreak::kSectionRows; ++row)
        inputs.push_back({QStringLiteral("断面2的") + dambreak::sectionRowLabel(row),
                          [g, row] { return g->TextMatrix(row, 3); },
                          [g, row](const QString& t) { g->setTextMatrix(row, 3, t); }});
    ParamGrid* depths = grid;
    inputs.push_back({QStringLiteral("断面1第2行的河宽BB(m)"), [depths] { return depths->TextMatrix(3, 2); },
                      [depths](const QString& t) { depths->setTextMatrix(3, 2, t); }});
    sweep(inputs, QStringLiteral("工程1.txt"), QStringLiteral("FrmSMPDBK"), {}, QStringLiteral("二、计算结果"));
}

// What a bad-input pass found under "好消息": a roughness or a slope of
// 1e-30 gave factors and depths no valley has.
TEST_F(DamBreakSweep, RoughnessAndSlopeNoValleyHasAreRefusedByCell)
{
    for (const auto& [row, text] : {std::pair{2, "1e-30"}, std::pair{3, "1e-30"}, std::pair{2, "1e30"}}) {
        openWindow();
        fillValley();
        sections()->setTextMatrix(row, 3, QString::fromLatin1(text));
        ui.messages.clear();
        compute();
        EXPECT_EQ(w->outcome(), RunOutcome::Refused) << row << " " << text;
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("断面2的") + dambreak::sectionRowLabel(row)))
            << ui.messages[0].text.toStdString();
    }
}

// A reservoir of no size (an area or volume typed as 1e-30, or anything
// under a pond's thousand square or cubic metres) is refused by its box
// before the model, which works in acres and cubic feet, stops at the dam
// site over it. The smallest pond, behind a small dam, computes.
TEST_F(DamBreakSweep, ReservoirOfNoSizeIsRefusedByItsBox)
{
    constexpr int kArea = 6, kVolume = 7;  // TxtCS(k)
    struct Case {
        int box;
        const char* text;
        bool refused;
    } cases[] = {
        {kArea, "1e-30", true}, {kArea, "999", true}, {kArea, "1000", false},
        {kVolume, "1e-30", true}, {kVolume, "999", true}, {kVolume, "1000", false},
    };
    for (const Case& c : cases) {
        const QString label = dambreak::params().at(dambreak::boxKeys()[c.box]).label;
        const std::string what = label.toStdString() + " " + c.text;
        openWindow();
        fillValley();
        // A pond's dam: 20 m long, a 10 m breach through 3 m of water in
        // 10 minutes, no flow before; a thousand square and cubic metres.
        const char* pond[] = {nullptr, nullptr, "20", "10", "3", "10", "1000", "1000", "0"};
        for (int k = 2; k < 9; ++k)
            child<QLineEdit>(QStringLiteral("TxtCS(%1)").arg(k))->setText(QString::fromLatin1(pond[k]));
        child<QLineEdit>(QStringLiteral("TxtCS(%1)").arg(c.box))->setText(QString::fromLatin1(c.text));
        ui.messages.clear();
        compute();
        ASSERT_EQ(ui.messages.size(), 1u) << what;
        if (c.refused) {
            EXPECT_EQ(w->outcome(), RunOutcome::Refused) << what;
            EXPECT_TRUE(ui.messages[0].text.startsWith(QStringLiteral("“") + label + QStringLiteral("”")))
                << what << ": " << ui.messages[0].text.toStdString();
        } else {
            EXPECT_EQ(ui.messages[0].title, QStringLiteral("好消息")) << what << ": " << ui.messages[0].text.toStdString();
        }
    }
}

// The ends of the roughness and slope ranges give results a valley can
// have (or a run stopped with its reason).
TEST_F(DamBreakSweep, RangeEndsGivePlausibleResults)
{
    for (const auto& [n, s] : {std::pair{"0.008", "0.00001"}, std::pair{"0.3", "0.3"}, std::pair{"0.008", "0.3"},
                               std::pair{"0.3", "0.00001"}}) {
        openWindow();
        fillValley();
        for (int c = 1; c <= 4; ++c) {
            sections()->setTextMatrix(2, c, QString::fromLatin1(n));
            sections()->setTextMatrix(3, c, QString::fromLatin1(s));
        }
        ui.messages.clear();
        compute();
        ASSERT_EQ(ui.messages.size(), 1u) << n << " " << s;
        if (ui.messages[0].title == QStringLiteral("好消息")) {
            QString text = QString::fromUtf8(fileBytes(QStringLiteral("工程1.txt")));
            text = text.mid(text.indexOf(QStringLiteral("二、计算结果")));
            EXPECT_LT(badvalues::largestNumber(text), 1e7) << n << " " << s << "\n" << text.toStdString();
        } else {
            EXPECT_NE(w->outcome(), RunOutcome::Completed) << ui.messages[0].text.toStdString();
        }
    }
}
