// The bed slope's range in both modes of the open-channel window, through
// the window: a slope beyond it is refused by the row's label before
// anything is computed, what was typed kept; the steepest and the gentlest
// slopes it takes (signed in the profile mode) give results a channel can
// have, and a bed steeper than 1:10 (a spillway chute) is computed with a
// line in the report saying that the slope is taken as the sine of the
// bed's angle.
#include "frmmqf_fixture.h"

#include "platform/core/report.h"

#include <QRegularExpression>
#include <QTableWidget>

#include <cmath>

namespace {

using BedSlope = MqfWindow;

struct SlopeCase {
    const char* what;
    int mode;
    const char* i;
    const char* refused;   // the range the refusal states; nullptr: computed
    // Profile mode: the control end's list index, the start depth and the
    // length of the reach (360 m where not given).
    int controlEnd = 1;
    const char* h = nullptr;
    const char* L = nullptr;
};

const SlopeCase kCases[] = {
    {"uniform, 1607", 0, "1607", "大于0且不大于1"},
    {"uniform, 99999999999", 0, "99999999999", "大于0且不大于1"},
    {"uniform, 1e30", 0, "1e30", "大于0且不大于1"},
    {"uniform, 1.5", 0, "1.5", "大于0且不大于1"},
    {"uniform, just past 1", 0, "1.00001", "大于0且不大于1"},
    {"uniform, 0", 0, "0", "大于0"},
    {"uniform, the steepest", 0, "1", nullptr},
    {"uniform, a chute of 1:3", 0, "0.33333", nullptr},
    {"uniform, a chute of 1:5", 0, "0.2", nullptr},
    {"uniform, just past 1:10", 0, "0.10001", nullptr},
    {"uniform, 1:10", 0, "0.1", nullptr},
    {"uniform, a gentle river", 0, "0.00001", nullptr},
    {"profile, 1607", 1, "1607", "在-1～1之间"},
    {"profile, 1.5", 1, "1.5", "在-1～1之间"},
    {"profile, adverse past 1", 1, "-1.00001", "在-1～1之间"},
    {"profile, 1e30", 1, "1e30", "在-1～1之间"},
    // A steep bed below a gate: the cⅡ profile rising to h0.
    {"profile, the steepest", 1, "1", nullptr, 2, "0.1"},
    {"profile, a chute of 1:5", 1, "0.2", nullptr, 2, "0.3"},
    {"profile, 1:10", 1, "0.1", nullptr, 2, "0.5"},
    // An adverse bed controlled downstream: the b' profile.
    // (a short reach: over 360 m the depth would grow by as much)
    {"profile, the steepest adverse", 1, "-1", nullptr, 1, "8", "5"},
    {"profile, adverse 1:5", 1, "-0.2", nullptr, 1, "8"},
    {"profile, horizontal", 1, "0", nullptr, 1, "8"},
    {"profile, a gentle river", 1, "0.00001", nullptr, 1, "4"},
};

// The report's line on how a bed steeper than 1:10 is taken.
const QString kSine = QStringLiteral("i取为渠底倾角θ的正弦sinθ");

double numberAfter(const QString& text, const QString& label)
{
    const QRegularExpression re(QRegularExpression::escape(label) + QStringLiteral("(-?[0-9,.]+)"));
    const QRegularExpressionMatch m = re.match(text);
    return m.hasMatch() ? m.captured(1).remove(QLatin1Char(',')).toDouble() : std::nan("");
}

TEST_F(BedSlope, BeyondTheRangeRefusedByNameWithinItAPlausibleResult)
{
    for (const SlopeCase& c : kCases) {
        SCOPED_TRACE(c.what);
        open(c.mode);
        for (const QString& f : QDir(folder()).entryList(QDir::Files))
            QFile::remove(QDir(folder()).filePath(f));
        const int slopeRow = c.mode == 0 ? 2 : 6;
        if (c.mode == 1) {
            choose(1, c.controlEnd);
            if (c.h)
                grid->setTextMatrix(4, 1, QString::fromLatin1(c.h));
            if (c.L)
                grid->setTextMatrix(5, 1, QString::fromLatin1(c.L));
        }
        grid->setTextMatrix(slopeRow, 1, QString::fromLatin1(c.i));
        compute();
        ASSERT_EQ(ui.messages.size(), 1u);
        const RecordedMessage& m = ui.messages[0];
        const QString shown = child<ReportView>(QStringLiteral("Txt2"))->toPlainText();
        const bool steep = !c.refused && std::fabs(QString::fromLatin1(c.i).toDouble()) > 0.1;
        EXPECT_EQ(shown.contains(kSine), steep) << shown.toStdString();
        if (c.refused) {
            EXPECT_NE(m.title, QStringLiteral("好消息"));
            EXPECT_TRUE(m.text.contains(QStringLiteral("“底坡i”的值必须") + QString::fromUtf8(c.refused)))
                << m.text.toStdString();
            EXPECT_TRUE(shown.isEmpty());
            // What was typed is kept, in the grid and in the project file.
            EXPECT_EQ(grid->TextMatrix(slopeRow, 1), QString::fromLatin1(c.i));
            EXPECT_TRUE(fileBytes(c.mode == 0 ? QStringLiteral("工程1.mqj") : QStringLiteral("工程1.mqf"))
                            .contains(QByteArray("\"") + c.i + "\""));
        } else if (c.mode == 0) {
            EXPECT_EQ(m.title, QStringLiteral("好消息")) << m.text.toStdString();
            const double h0 = numberAfter(shown, QStringLiteral("正常水深ho="));
            const double v = numberAfter(shown, QStringLiteral("渠道流速V="));
            EXPECT_GT(h0, 0.01);
            EXPECT_LT(h0, 100.0);
            EXPECT_GT(v, 0.01);
            EXPECT_LT(v, 60.0);  // a chute of 1:1 runs at some 50 m/s
        } else {
            EXPECT_EQ(m.title, QStringLiteral("好消息")) << m.text.toStdString();
            auto* rows = child<QTableWidget>(QStringLiteral("MSFlexGrid2"));
            ASSERT_GT(rows->rowCount(), 2);
            double length = 0;
            for (int r = 0; r < rows->rowCount(); ++r) {
                const double depth = rows->item(r, 0)->text().remove(QLatin1Char(',')).toDouble();
                EXPECT_GT(depth, 0.0) << r;
                EXPECT_LT(depth, 100.0) << r;
                length += rows->item(r, 1)->text().toDouble();
            }
            // Each step is kept to three decimals.
            const double reach = c.L ? QString::fromLatin1(c.L).toDouble() : 360.0;
            EXPECT_NEAR(length, reach, 0.0005 * rows->rowCount() + 0.001);
        }
        TearDown();
        ui.messages.clear();
    }
}

} // namespace

namespace {

// "求底坡i": the slope the window computes from a depth is told alike, the
// line after the computed slope where it is steeper than 1:10.
struct ComputedSlopeCase {
    const char* h;   // the given depth, m
    bool steep;      // whether the computed slope is steeper than 1:10
};

const ComputedSlopeCase kComputed[] = {
    {"1", true},     // i about 0.25 for the default trapezoid and 350 m3/s
    {"5", false},
};

TEST_F(BedSlope, AComputedSlopeSteeperThan1To10IsToldAsTheSine)
{
    for (const ComputedSlopeCase& c : kComputed) {
        SCOPED_TRACE(c.h);
        open(0);
        clickTarget(2);
        grid->setTextMatrix(2, 1, QString::fromLatin1(c.h));
        compute();
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].title, QStringLiteral("好消息")) << ui.messages[0].text.toStdString();
        const QString shown = child<ReportView>(QStringLiteral("Txt2"))->toPlainText();
        const double i = numberAfter(shown, QStringLiteral("底坡i="));
        EXPECT_EQ(i > 0.1, c.steep) << i;
        EXPECT_EQ(shown.contains(kSine), c.steep) << shown.toStdString();
        TearDown();
        ui.messages.clear();
    }
}

} // namespace
