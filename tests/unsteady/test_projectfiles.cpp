// The project files of the dam-break and headrace windows, through the real
// windows: each file saved by the program opens, saves back to the same
// bytes and opens to the same window; a file whose counts disagree with the
// cells it holds, or beyond what typing allows, or above the size of the
// largest valid project, is refused by name and changes nothing.
#include "common/projectfilecheck.h"

#include "unsteady/core/dambreakparams.h"
#include "unsteady/core/headraceparams.h"
#include "unsteady/frmfhd.h"
#include "unsteady/frmsmpdbk.h"

namespace {

using DamBreakProjectFiles = DatedProjectFileTest<FrmSMPDBK>;
using HeadraceProjectFiles = DatedProjectFileTest<frmFHD>;

QByteArray quoted(int n) { return "\"" + QByteArray::number(n) + "\""; }

} // namespace

TEST_F(DamBreakProjectFiles, RoundTripAndCountsThatDisagreeWithTheCells)
{
    this->openWindow();
    const QByteArray saved = this->roundTrip(QStringLiteral(".kbm"));
    const QList<QByteArray> lines = projectLines(saved);
    // N1 and N2 are the first two lines.
    const int n1 = lines[0].mid(1, lines[0].size() - 2).toInt();
    const int n2 = lines[1].mid(1, lines[1].size() - 2).toInt();
    ASSERT_GT(n1, dambreak::kMinReaches);
    ASSERT_GT(n2, dambreak::kMinPairs);
    auto damage = standardDamage(saved, dambreak::projectSizeLimit());
    // Measured: an N1 or N2 smaller than the cells held shifted every later
    // cell ("2 2000 400 500" in the depth grid), without a word.
    QList<QByteArray> f = lines;
    f[0] = quoted(n1 - 1);
    damage.push_back({QStringLiteral("N1 one short"), projectFileOf(f), QStringLiteral("多余")});
    f = lines;
    f[1] = quoted(n2 - 1);
    damage.push_back({QStringLiteral("N2 one short"), projectFileOf(f), QStringLiteral("多余")});
    f = lines;
    f[0] = quoted(n1 + 1);
    damage.push_back({QStringLiteral("N1 one over"), projectFileOf(f), QStringLiteral("比预期的短")});
    f = lines;
    f[0] = quoted(dambreak::kMaxReaches + 1);
    damage.push_back({QStringLiteral("N1 beyond typing"), projectFileOf(f), QStringLiteral("第1行")});
    f = lines;
    f[1] = "\"abc\"";
    damage.push_back({QStringLiteral("N2 no number"), projectFileOf(f), QStringLiteral("第2行")});
    this->refusedChangeNothing(QStringLiteral(".kbm"), damage);
}

TEST_F(HeadraceProjectFiles, RoundTripAndSectionsBeyondTypingOrTheSegmentCount)
{
    this->openWindow();
    const QByteArray saved = this->roundTrip(QStringLiteral(".fhd"));
    const QList<QByteArray> lines = projectLines(saved);
    // The shape's name, its parameters, then four rows of sections.
    const int keys = int(headrace::layoutKeys(0).size());
    const int sections = (int(lines.size()) - 1 - keys) / headrace::kSectionRows;
    ASSERT_EQ(1 + keys + headrace::kSectionRows * sections, lines.size());
    const int nLine = 1 + int(headrace::layoutKeys(0).indexOf(QStringLiteral("N")));
    ASSERT_EQ(lines[nLine], quoted(sections - 1));

    // A file of `count` sections, every section as the first one.
    auto withSections = [&](int count, int segments) {
        QList<QByteArray> f = lines.mid(0, 1 + keys);
        f[nLine] = quoted(segments);
        for (int row = 0; row < headrace::kSectionRows; ++row)
            for (int c = 0; c < count; ++c)
                f << lines[1 + keys + row * sections + std::min(c, sections - 1)];
        return projectFileOf(f);
    };
    const int most = headrace::maxSections();
    EXPECT_EQ(most, 2001);  // 2 000 segments, as typing allows
    auto damage = standardDamage(saved, headrace::projectSizeLimit());
    // The layout sizes itself by the file's length: a value more is a count
    // of values that fits no layout.
    damage[0].mustContain = QStringLiteral("不符");
    // Measured: typing stops at 2 000 segments, opening did not.
    damage.push_back({QStringLiteral("sections beyond typing"), withSections(most + 1, most),
                      QStringLiteral("超过")});
    damage.push_back({QStringLiteral("sections disagreeing with N"), withSections(sections + 1, sections - 1),
                      QStringLiteral("不符")});
    // 10⁵ sections: far above the largest valid file, refused by its size
    // before it is read whole.
    const QByteArray huge = withSections(100000, 99999);
    ASSERT_GT(huge.size(), headrace::projectSizeLimit());
    damage.push_back({QStringLiteral("10^5 sections"), huge, QStringLiteral("过大")});
    this->refusedChangeNothing(QStringLiteral(".fhd"), damage);

    // The largest valid project opens whole.
    const QString path = this->filePath(QStringLiteral("最大.fhd"));
    const QByteArray largest = withSections(most, most - 1);
    ASSERT_LT(largest.size(), headrace::projectSizeLimit());
    this->writeFile(path, largest);
    this->ui.clear();
    this->openProject(path);
    EXPECT_EQ(this->ui.count(QStringLiteral("提示")), 0) << this->lastMessage();
    EXPECT_EQ(this->template child<ParamGrid>(QStringLiteral("MSFlexGrid2"))->Cols(), most + 1);
}
