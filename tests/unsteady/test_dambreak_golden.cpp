// Golden run of the dam-break window: a valley of three reaches computed,
// every file and what the window shows, byte for byte.
//
// After a deliberate change, rewrite with
//     QUORBEL_WRITE_GOLDEN=1 build/test_unsteady --gtest_filter='*Golden*'
// and read the difference before committing it.
#include "common/windowfixture.h"
#include "common/windowgolden.h"

#include "unsteady/frmsmpdbk.h"

#include <QLineEdit>

namespace {

class DamBreakGolden : public WindowTest<FrmSMPDBK> {
protected:
    void typeInto(int i, const QString& text)
    {
        QLineEdit* b = child<QLineEdit>(QStringLiteral("TxtCS(%1)").arg(i));
        b->setFocus();
        b->selectAll();
        QTest::keyClicks(b, text);
        QTest::keyClick(b, Qt::Key_Return);
    }
};

}  // namespace

TEST_F(DamBreakGolden, ThreeReachValley)
{
    GoldenClock clock;
    openWindow();
    typeInto(0, QStringLiteral("3"));
    typeInto(1, QStringLiteral("4"));
    const char* depths[] = {"1", "3", "6", "10"};
    const char* widths[4][4] = {
        {"400", "500", "600", "700"}, {"300", "450", "600", "800"}, {"350", "500", "700", "900"}, {"400", "600", "800", "1000"}};
    for (int j = 0; j < 4; ++j) {
        grid->setTextMatrix(j + 2, 0, QString::fromLatin1(depths[j]));
        for (int s = 0; s < 4; ++s)
            grid->setTextMatrix(j + 2, s + 1, QString::fromLatin1(widths[s][j]));
    }
    const char* xx[] = {"0", "5000", "15000", "30000"};
    const char* nn[] = {"0.04", "0.035", "0.045", "0.05"};
    const char* ss[] = {"0.001", "0.0008", "0.0012", "0.0005"};
    auto* g = child<ParamGrid>(QStringLiteral("MSFlexGrid2"));
    for (int s = 0; s < 4; ++s) {
        g->setTextMatrix(1, s + 1, QString::fromLatin1(xx[s]));
        g->setTextMatrix(2, s + 1, QString::fromLatin1(nn[s]));
        g->setTextMatrix(3, s + 1, QString::fromLatin1(ss[s]));
        g->setTextMatrix(4, s + 1, QStringLiteral("8"));
        if (s == 0)
            continue;
        g->setTextMatrix(5, s + 1, QStringLiteral("0.5"));
        g->setTextMatrix(6, s + 1, QStringLiteral("0"));
        g->setTextMatrix(7, s + 1, QStringLiteral("3"));
    }
    compute();
    checkWindowGolden(QStringLiteral("unsteady/golden/smpdbk-valley"), w.get(), ui, folder(), base.path());
}
