// The project files of the single-pipe, complex-pipe and surge-chamber
// windows, through the real windows: each file saved by the program opens,
// saves back to the same bytes and opens to the same window; a damaged,
// inconsistent or oversized file is refused by name and changes nothing.
#include "common/projectfilecheck.h"

#include "waterhammer/core/sjcsparams.h"
#include "waterhammer/core/surgeparams.h"
#include "waterhammer/frmsj.h"
#include "waterhammer/frmsjcs.h"
#include "waterhammer/frmtyj.h"

using SjProjectFiles = DatedProjectFileTest<FrmSJ>;
using SjcsProjectFiles = DatedProjectFileTest<FrmSjcs>;
using SurgeProjectFiles = DatedProjectFileTest<FrmTYJ>;

TEST_F(SjProjectFiles, RoundTripAndRefusals)
{
    this->openWindow();
    const QByteArray saved = this->roundTrip(QStringLiteral(".sj"));
    // Measured: one value too many was taken without a word.
    this->refusedChangeNothing(QStringLiteral(".sj"), standardDamage(saved, kMaxProjectFileBytes));
}

TEST_F(SjcsProjectFiles, RoundTripAndRefusals)
{
    this->openWindow();
    const QByteArray saved = this->roundTrip(QStringLiteral(".sjcs"));
    auto damage = standardDamage(saved, sjcswin::projectSizeLimit());
    // Measured: n 6 with seven segment rows dropped segment 7. The count is
    // the first line; six texts per row, rows 0 … n.
    QList<QByteArray> lines = projectLines(saved);
    const int n = lines[0].mid(1, lines[0].size() - 2).toInt();
    ASSERT_GT(n, 1);
    QList<QByteArray> fewer = lines;
    fewer[0] = "\"" + QByteArray::number(n - 1) + "\"";
    damage.push_back({QStringLiteral("a row more than the count"), projectFileOf(fewer), QStringLiteral("多余")});
    QList<QByteArray> more = lines;
    more[0] = "\"" + QByteArray::number(n + 1) + "\"";
    damage.push_back({QStringLiteral("a row fewer than the count"), projectFileOf(more), QStringLiteral("比预期的短")});
    QList<QByteArray> huge = lines;
    huge[0] = "\"1000\"";
    damage.push_back({QStringLiteral("a count beyond typing"), projectFileOf(huge), QStringLiteral("第1行")});
    this->refusedChangeNothing(QStringLiteral(".sjcs"), damage);
}

TEST_F(SurgeProjectFiles, EachTypeRoundTripsAndRefusesCountsThatDisagree)
{
    for (int type = 1; type <= 4; ++type) {
        SCOPED_TRACE(type);
        this->openWindow(type);
        const QString ext = surge::projectExtension(type);
        const int base = surge::baseRows(type);
        // Two flow rows, so that the count matters.
        this->setCell(base - 1, QStringLiteral("2"));
        this->grid->setCurrentCell(0, 1);
        this->grid->setCurrentCell(1, 1);
        ASSERT_EQ(this->grid->Rows(), base + 2);
        this->setCell(base, QStringLiteral("225.4"));
        this->setCell(base + 1, QStringLiteral("100"));
        const QByteArray saved = this->roundTrip(ext);
        const QList<QByteArray> lines = projectLines(saved);
        ASSERT_EQ(lines.size(), 1 + base + 2);

        auto damage = standardDamage(saved, surge::projectSizeLimit());
        // Measured: a leading 2 with two flows and a count row 0 opened as
        // the defaults, both flows lost.
        QList<QByteArray> rowZero = lines;
        rowZero[base] = "\"0\"";
        damage.push_back({QStringLiteral("count row 0, leading 2"), projectFileOf(rowZero),
                          QStringLiteral("第%1行").arg(base + 1)});
        // Leading 0 with a count row 2 showed two empty flow rows.
        QList<QByteArray> leadZero = lines.mid(0, 1 + base);
        leadZero[0] = "\"0\"";
        damage.push_back({QStringLiteral("leading 0, count row 2"), projectFileOf(leadZero), QStringLiteral("不一致")});
        // A short file read as count 0 and was written back with 1 749 empty
        // flow rows (its count row said so).
        QList<QByteArray> shortOne = leadZero;
        shortOne[base] = "\"1749\"";
        damage.push_back({QStringLiteral("leading 0, count row 1749"), projectFileOf(shortOne), QStringLiteral("不一致")});
        // Flows beyond the count, flows missing, a count beyond the grid.
        QList<QByteArray> extraFlow = lines;
        extraFlow << "\"50\"";
        damage.push_back({QStringLiteral("a flow beyond the count"), projectFileOf(extraFlow), QStringLiteral("多余")});
        QList<QByteArray> missingFlow = lines.mid(0, base + 2);
        damage.push_back({QStringLiteral("a flow missing"), projectFileOf(missingFlow), QStringLiteral("比预期的短")});
        QList<QByteArray> beyond = lines;
        beyond[0] = beyond[base] = "\"40000\"";
        damage.push_back({QStringLiteral("a count beyond the grid"), projectFileOf(beyond), QStringLiteral("第1行")});
        this->refusedChangeNothing(ext, damage);
    }
}

// A count typed and not yet applied to the grid (the rows follow at the next
// selection change) is saved with the flow rows it asks for, so the file
// agrees with itself; a file that does is read back whole.
TEST(SurgeProject, TheFileHoldsTheFlowRowsItsCountAsksFor)
{
    const int base = surge::baseRows(1);
    QStringList cells;
    for (int i = 0; i < base; ++i)
        cells << QStringLiteral("1");
    const struct {
        const char* count;
        int flowRowsInGrid;
        int flowRowsSaved;
    } cases[] = {{"3", 0, 3}, {"1", 4, 1}, {"0", 2, 0}, {"2.4", 1, 2}};
    for (const auto& c : cases) {
        QStringList grid = cells;
        grid[base - 1] = QString::fromLatin1(c.count);
        for (int j = 0; j < c.flowRowsInGrid; ++j)
            grid << QString::number(10 * (j + 1));
        ProjectFileWriter w;
        surge::writeProject(w, 1, QStringList(), grid);
        EXPECT_EQ(w.count(), 1 + base + c.flowRowsSaved) << c.count;
        ProjectFileReader r;
        ASSERT_TRUE(r.openBytes(w.bytes()));
        QStringList back;
        QString err;
        EXPECT_TRUE(surge::readProject(r, 1, back, &err) && r.finish(&err)) << err.toStdString();
        EXPECT_EQ(back.size(), base + c.flowRowsSaved);
        EXPECT_EQ(back.mid(0, base + std::min(c.flowRowsInGrid, c.flowRowsSaved)),
                  grid.mid(0, base + std::min(c.flowRowsInGrid, c.flowRowsSaved)));
    }
}
