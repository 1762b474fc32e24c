// Bad values swept over the wave run-up window's boxes under both codes:
// each of empty, "abc", -1, 0, 1e30 and 1e-30 typed alone into one box, then
// "开始计算". Each ends in a message naming the box, the status that the
// slope is beyond the method (the button off), or a report whose results a
// real water body can give.
#include "weirs/badvalues.h"

#include "wave/core/waveparams.h"
#include "wave/frmwave.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

class WaveSweep : public WindowTest<FrmWave> {};

}  // namespace

TEST_F(WaveSweep, EveryBoxUnderBothCodesGivesANamedMessageOrAPlausibleReport)
{
    // The bad values, and values near the ends of the boxes' ranges.
    const QStringList values = badvalues::values()
                               + QStringList{QStringLiteral("0.1"), QStringLiteral("99"), QStringLiteral("9999"),
                                             QStringLiteral("999999")};
    openWindow();
    child<QCheckBox>(QStringLiteral("Check1"))->setChecked(true);   // β' read
    child<QCheckBox>(QStringLiteral("Check2"))->setChecked(true);   // the conversion too
    for (int code = 0; code < 2; ++code) {
        auto* list = child<QComboBox>(QStringLiteral("Cbo1"));
        list->setCurrentIndex(code);
        emit list->activated(code);
        for (int k : wave::boxIndices()) {
            QLineEdit* box = child<QLineEdit>(QStringLiteral("TxtCS(%1)").arg(k));
            if (!box->isVisible() || !box->isEnabled())
                continue;
            const QString label = wave::boxLabel(wave::Code(code), k);
            const QString kept = box->text();
            for (const QString& bad : values) {
                const std::string what = QStringLiteral("code %1 “%2” = '%3'").arg(code).arg(label, bad).toStdString();
                for (const QString& f : files())
                    QFile::remove(filePath(f));
                ui.clear();
                box->setText(bad);
                if (!computeEnabled()) {
                    // The slope beyond the method: said in the status bar.
                    EXPECT_EQ(k, wave::kBoxSlope) << what;
                    EXPECT_EQ(w->statusText(), wave::slopeTooSteepStatus()) << what;
                    box->setText(kept);
                    continue;
                }
                compute();
                EXPECT_TRUE(computeEnabled()) << what;
                if (w->outcome() == RunOutcome::Completed) {
                    EXPECT_TRUE(ui.messages.empty()) << what;
                    QString text = QString::fromUtf8(fileBytes(QStringLiteral("工程1.txt")));
                    text = text.mid(text.indexOf(QStringLiteral("一、")));
                    EXPECT_FALSE(text.contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << what;
                    EXPECT_FALSE(text.contains(QStringLiteral("inf"), Qt::CaseInsensitive)) << what;
                    EXPECT_LT(badvalues::largestNumber(text), 1e7) << what << "\n" << text.toStdString();
                } else {
                    ASSERT_FALSE(ui.messages.empty()) << what;
                    EXPECT_FALSE(files().contains(QStringLiteral("工程1.txt"))) << what;
                    if (w->outcome() == RunOutcome::Refused) {
                        EXPECT_TRUE(ui.messages.back().text.contains(label))
                            << what << ": " << ui.messages.back().text.toStdString();
                    }
                }
                box->setText(kept);
            }
        }
    }
}
