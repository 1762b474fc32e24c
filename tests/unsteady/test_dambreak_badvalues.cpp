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
