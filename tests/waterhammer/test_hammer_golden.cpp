// Golden runs of the single-pipe, complex-pipe and surge-chamber windows:
// every file a valid run leaves and what the window shows, byte for byte.
// The input checks may refuse more; what a valid run writes stays as it is.
//
// After a deliberate change of what these windows write, rewrite with
//     QUORBEL_WRITE_GOLDEN=1 build/test_waterhammer --gtest_filter='*Golden*'
// and read the difference before committing it.
#include "common/windowfixture.h"
#include "common/windowgolden.h"

#include "waterhammer/frmsj.h"
#include "waterhammer/frmsjcs.h"
#include "waterhammer/frmtyj.h"

#include <QLineEdit>

namespace {

class SjGolden : public WindowTest<FrmSJ> {};
class SjcsGolden : public WindowTest<FrmSjcs> {};
class SurgeGolden : public WindowTest<FrmTYJ> {};

}  // namespace

TEST_F(SjGolden, DefaultsAndASlopedPipe)
{
    GoldenClock clock;
    openWindow();
    compute();
    checkWindowGolden(QStringLiteral("waterhammer/golden/sj-default"), w.get(), ui, folder(), base.path());

    ui.messages.clear();
    const std::pair<int, const char*> rows[] = {{1, "30"}, {4, "12.5"}, {6, "4.5"}, {7, "9"}, {8, "12"}, {12, "2"}};
    for (const auto& [row, text] : rows)
        setCell(row, QString::fromLatin1(text));
    compute();
    checkWindowGolden(QStringLiteral("waterhammer/golden/sj-sloped"), w.get(), ui, folder(), base.path());
}

TEST_F(SjcsGolden, ThreeSegments)
{
    GoldenClock clock;
    openWindow();
    QLineEdit* count = child<QLineEdit>(QStringLiteral("TxtCS(0)"));
    count->setFocus();
    count->setText(QStringLiteral("3"));
    emit count->editingFinished();
    const char* cells[3][5] = {{"20", "100", "2.5", "", "1000"},
                               {"20", "300", "2.2", "", "1150"},
                               {"10", "250", "1.8", "", "1210.5"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c)
            if (*cells[r][c])
                setCell(r + 1, QString::fromLatin1(cells[r][c]), c + 1);
    // The velocity column from Q and D, as the editor fills it.
    setCell(1, QStringLiteral("4.074"), 4);
    setCell(2, QStringLiteral("5.261"), 4);
    setCell(3, QStringLiteral("3.930"), 4);
    setCell(2, QStringLiteral("弯管"), 6);
    compute();
    checkWindowGolden(QStringLiteral("waterhammer/golden/sjcs-three"), w.get(), ui, folder(), base.path());
}

TEST_F(SurgeGolden, EveryTypeWithUsableDefaults)
{
    for (int type = 1; type <= 4; ++type) {
        GoldenClock clock;
        ui.messages.clear();
        openWindow(type);
        for (const QString& f : files())
            QFile::remove(filePath(f));
        if (type == 4) {
            const std::vector<std::pair<int, const char*>> filled{
                {7, "820"}, {8, "790"}, {9, "780"}, {10, "0.5"}, {11, "0.6"}, {12, "0.7"},
                {13, "0.8"}, {14, "0.9"}, {15, "1.0"}, {17, "5"}, {20, "700"}};
            for (const auto& [row, text] : filled)
                setCell(row, QString::fromUtf8(text));
        }
        // Type 2's default distributor level lies above its lowest reservoir
        // level, where the turbine law has no usable head (a test of its
        // own); the golden run takes one below.
        if (type == 2)
            setCell(12, QStringLiteral("150"));
        compute();
        checkWindowGolden(QStringLiteral("waterhammer/golden/tyj%1-default").arg(type), w.get(), ui, folder(),
                          base.path());
    }
}

TEST_F(SurgeGolden, SimpleChamberWithAFlowSeries)
{
    GoldenClock clock;
    openWindow(3);
    const int countRow = grid->Rows() - 1;
    setCell(countRow, QStringLiteral("8"));
    grid->setCurrentCell(0, 1);
    const char* flows[] = {"12", "11", "9", "7", "4", "2", "1", "0"};
    for (int j = 0; j < 8; ++j)
        setCell(countRow + 1 + j, QString::fromLatin1(flows[j]));
    compute();
    checkWindowGolden(QStringLiteral("waterhammer/golden/tyj3-series"), w.get(), ui, folder(), base.path());
}
