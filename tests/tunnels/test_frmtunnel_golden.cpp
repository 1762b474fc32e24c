// The tunnel window against files it wrote before: the same inputs must give
// the same project file, the same reports (byte for byte, with the clock
// fixed), the same messages, the same grids and the same button state. Each
// case keeps in golden/<case>/ every file the run left in the project folder
// and "window.txt", what the window showed at the end; a case that looks at
// the window part-way also keeps "window-<step>.txt".
//
// After a deliberate change of the window's output, rewrite the files with
//     QUORBEL_WRITE_GOLDEN=1 build/test_tunnels --gtest_filter='TunnelGolden*'
// and review the difference (git diff tests/tunnels/golden) before
// committing it.
#include "common/golden.h"
#include "common/windowdump.h"
#include "common/windowfixture.h"
#include "platform/core/clock.h"
#include "platform/paramgrid.h"
#include "platform/runchain.h"
#include "tunnels/frmtunnel.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <functional>
#include <map>

namespace {

QString goldenDir(const QString& name)
{
    return QStringLiteral(QUORBEL_TESTS_DIR "/tunnels/golden/") + name;
}

using windowdump::escaped;
using windowdump::iconName;
using windowdump::outcomeName;

// A worked box segment: li, "矩形" 6 x 6, no radius, no local loss, n 0.014.
QStringList box(const QString& li) { return {li, QStringLiteral("矩形"), "6", "6", "0", "0", "0.014"}; }

class TunnelGolden : public WindowTest<FrmTunnel> {
protected:
    void SetUp() override { setClockForTests(QDateTime(QDate(2026, 3, 9), QTime(8, 5, 7))); }
    void TearDown() override
    {
        WindowTest<FrmTunnel>::TearDown();
        setClockForTests(QDateTime());
    }

    ParamGrid* pgrid(const char* name) const { return child<ParamGrid>(QString::fromLatin1(name)); }
    void clickCell(ParamGrid* g, int row, int col)
    {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row, col)).center());
    }
    // Every segment row the grid has, as the given segment.
    void fillSegments(const QStringList& cells)
    {
        ParamGrid* s = pgrid("MSFlexGrid3");
        for (int r = 2; r < s->Rows(); ++r)
            for (int c = 0; c < cells.size(); ++c)
                s->setTextMatrix(r, c + 1, cells[c]);
    }
    // Boxes 6 x 6 of the given lengths; the tunnel length (row 5) their sum.
    void fillTunnel(const QList<int>& lengths)
    {
        ParamGrid* s = pgrid("MSFlexGrid3");
        int total = 0;
        for (int k = 0; k < lengths.size(); ++k) {
            const QStringList cells = box(QString::number(lengths[k]));
            for (int c = 0; c < cells.size(); ++c)
                s->setTextMatrix(k + 2, c + 1, cells[c]);
            total += lengths[k];
        }
        setCell(5, QString::number(total));
    }
    void chooseLkMethod(int index)
    {
        child<QTabWidget>(QStringLiteral("SSTab2"))->setCurrentIndex(1);
        clickCell(pgrid("MSFlexGrid4"), 0, 1);
        QComboBox* cbo4 = child<QComboBox>(QStringLiteral("Cbo4"));
        cbo4->setCurrentIndex(index);
        emit cbo4->activated(index);
    }
    void clickType(int k) { clickRadio(QStringLiteral("Opt2(%1)").arg(k)); }
    void clickTarget(int k) { clickRadio(QStringLiteral("Opt(%1)").arg(k)); }
    void clickDownstream(int k) { clickRadio(QStringLiteral("Opt1(%1)").arg(k)); }

    QString gridDump(const ParamGrid* g) const
    {
        QString out;
        for (int r = 0; r < g->Rows(); ++r) {
            out += QString::number(r) + (g->isRowShown(r) ? QStringLiteral("|") : QStringLiteral("|hidden|"));
            for (int c = 0; c < g->Cols(); ++c)
                out += (c ? QStringLiteral("|") : QString()) + escaped(g->TextMatrix(r, c));
            out += QLatin1Char('\n');
        }
        return out;
    }

    // What the window shows now, as text.
    QByteArray windowDump() const
    {
        QString out;
        out += QStringLiteral("[outcome]\n") + QLatin1String(outcomeName(w->lastOutcome())) + QLatin1Char('\n');
        out += QStringLiteral("[files]\n");
        for (const QString& f : QDir(folder()).entryList(QDir::Files, QDir::Name))
            out += f + QLatin1Char('\n');
        out += QStringLiteral("[messages]\n");
        for (const RecordedMessage& m : ui.messages)
            out += m.title + QLatin1Char('|') + QLatin1String(iconName(m.icon)) + QLatin1Char('|') +
                   escaped(QString(m.text).replace(base.path(), QStringLiteral("<base>"))) + QLatin1Char('\n');
        out += QStringLiteral("[options]\n");
        for (const char* name : {"Opt2", "Opt", "Opt1"}) {
            out += QLatin1String(name) + QLatin1Char('=');
            for (int k = 0; k < 5; ++k) {
                auto* b = w->findChild<QRadioButton*>(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(k));
                if (b && b->isChecked())
                    out += QString::number(k);
            }
            out += QLatin1Char('\n');
        }
        out += QStringLiteral("[frames]\nFrame1=%1 Frame5=%2 MSFlexGrid2=%3\n")
                   .arg(child<QWidget>(QStringLiteral("Frame1"))->isHidden() ? "hidden" : "shown",
                        child<QWidget>(QStringLiteral("Frame5"))->isHidden() ? "hidden" : "shown",
                        pgrid("MSFlexGrid2")->isEnabled() ? "enabled" : "disabled");
        for (const char* name : {"MSFlexGrid1", "MSFlexGrid2", "MSFlexGrid3", "MSFlexGrid4", "MSFlexGrid7"})
            out += QStringLiteral("[%1]\n").arg(QLatin1String(name)) + gridDump(pgrid(name));
        out += QStringLiteral("[button]\n");
        auto* cal = child<QPushButton>(QStringLiteral("CmdCAL1"));
        out += QStringLiteral("CmdCAL1 %1 %2\n")
                   .arg(cal->isEnabled() ? "enabled" : "disabled", cal->isHidden() ? "hidden" : "shown");
        out += QStringLiteral("[shown]\n");
        out += shownReport();
        out += QLatin1Char('\n');
        return out.toUtf8();
    }

    // Keeps what the window shows now as "window-<step>.txt" of the case.
    void snapshot(const QString& step) { m_now[QStringLiteral("window-%1.txt").arg(step)] = windowDump(); }

    // Runs `act` on a fresh window and compares (or, with
    // QUORBEL_WRITE_GOLDEN set, writes) the case's files.
    void check(const QString& name, RunOutcome outcome, const std::function<void()>& act)
    {
        SCOPED_TRACE(name.toStdString());
        m_now.clear();
        openWindow();
        ASSERT_NE(grid, nullptr);
        // Each case starts from an empty project folder.
        for (const QString& f : QDir(folder()).entryList(QDir::Files))
            QFile::remove(QDir(folder()).filePath(f));
        act();
        EXPECT_EQ(w->lastOutcome(), outcome) << outcomeName(w->lastOutcome());
        GoldenFiles now = filesOf(folder());
        now.insert(m_now.begin(), m_now.end());
        now[QStringLiteral("window.txt")] = windowDump();
        w.reset();
        ui.clear();
        checkGolden(goldenDir(name), now);
    }

    GoldenFiles m_now;  // the snapshots taken on the way
};

// Each calculation type with the window's defaults. The segment grid has no
// defaults: its rows are filled with 100 m boxes 6 x 6. The defaults do not
// all make a tunnel of the chosen regime; the goldens keep what they give.
TEST_F(TunnelGolden, EachTypeWithItsDefaults)
{
    const struct {
        const char* name;
        int type;
    } cases[] = {
        {"pressure-default", 0}, {"semi-default", 1},  {"free-default", 2},
        {"shortinlet-default", 3}, {"curve-default", 4},
    };
    const RunOutcome outcomes[] = {RunOutcome::Refused, RunOutcome::Refused, RunOutcome::Refused,
                                   RunOutcome::Completed, RunOutcome::Completed};
    for (const auto& c : cases)
        check(QString::fromLatin1(c.name), outcomes[c.type], [&] {
            clickType(c.type);
            grid->commitEdit();
            fillSegments(box(QStringLiteral("100")));
            compute();
        });
}

// Each type with inputs that give a tunnel of its own regime: a full report.
TEST_F(TunnelGolden, EachTypeCompleted)
{
    check(QStringLiteral("pressure-level"), RunOutcome::Completed, [this] {
        clickDownstream(0);
        setCell(0, QStringLiteral("115"));
        fillSegments(box(QStringLiteral("100")));
        compute();
    });
    check(QStringLiteral("pressure-discharge"), RunOutcome::Completed, [this] {
        clickTarget(0);
        setCell(0, QStringLiteral("396.205"));
        fillSegments(box(QStringLiteral("100")));
        compute();
    });
    check(QStringLiteral("semi-chart"), RunOutcome::Completed, [this] {
        clickType(1);
        clickTarget(0);
        clickDownstream(0);
        setCell(0, QStringLiteral("186.207"));
        setCell(11, QStringLiteral("103"));
        fillTunnel({10, 10, 10});
        chooseLkMethod(1);
        pgrid("MSFlexGrid4")->setTextMatrix(4, 1, QStringLiteral("0.12"));
        compute();
    });
    check(QStringLiteral("free-level"), RunOutcome::Completed, [this] {
        clickType(2);
        clickTarget(1);
        clickDownstream(0);
        setCell(0, QStringLiteral("106.3"));
        setCell(11, QStringLiteral("103"));
        fillTunnel({0, 50, 0});
        compute();
    });
    check(QStringLiteral("curve-level"), RunOutcome::Completed, [this] {
        clickType(4);
        clickDownstream(0);
        setCell(0, QStringLiteral("150"));
        setCell(11, QStringLiteral("105"));
        fillTunnel({100, 100, 100});
        compute();
    });
}

// Refused inputs: nothing computed, the message names the cell. (The
// defaults of types 0 to 2 are refused too, by their upstream level 15
// below the inlet floor: see the *-default cases.)
TEST_F(TunnelGolden, RefusedInputs)
{
    // A level above the inlet, the segment grid left empty.
    check(QStringLiteral("refused-empty-segment"), RunOutcome::Refused, [this] {
        setCell(0, QStringLiteral("115"));
        compute();
    });
    check(QStringLiteral("refused-negative-count"), RunOutcome::Refused, [this] {
        setCell(0, QStringLiteral("115"));
        fillSegments(box(QStringLiteral("100")));
        setCell(10, QStringLiteral("-3"));
        compute();
    });
}

// Runs that stop after the project was saved: the judged regime is not the
// chosen type, the solver finds no answer, the flow is unstable. Nothing is
// reported.
TEST_F(TunnelGolden, StoppedRuns)
{
    check(QStringLiteral("stopped-regime"), RunOutcome::Failed, [this] {
        setCell(0, QStringLiteral("106.3"));   // the example curve: judged free-surface
        fillSegments(box(QStringLiteral("100")));
        compute();
    });
    // A discharge no head within 50 tunnel heights carries, inside the
    // discharge's range.
    check(QStringLiteral("stopped-no-level"), RunOutcome::Failed, [this] {
        clickTarget(0);
        clickDownstream(0);
        setCell(0, QStringLiteral("99999"));
        fillSegments(box(QStringLiteral("100")));
        compute();
    });
    check(QStringLiteral("stopped-unstable"), RunOutcome::Failed, [this] {
        clickType(1);
        clickTarget(0);
        clickDownstream(0);
        setCell(0, QStringLiteral("1000"));
        setCell(6, QStringLiteral("0.02"));
        setCell(8, QStringLiteral("40.3"));
        setCell(11, QStringLiteral("40"));
        fillTunnel({1000, 1000, 1000});
        compute();
    });
}

// A computed project reopened after the cells changed: the grids come back
// as saved (window-reopened.txt), and computing again gives the same files.
TEST_F(TunnelGolden, ReopenedProjects)
{
    check(QStringLiteral("reopen-pressure"), RunOutcome::Completed, [this] {
        clickDownstream(0);
        setCell(0, QStringLiteral("115"));
        fillSegments(box(QStringLiteral("100")));
        compute();
        snapshot(QStringLiteral("computed"));
        setCell(0, QStringLiteral("1"));
        pgrid("MSFlexGrid3")->setTextMatrix(2, 1, QStringLiteral("7"));
        clickType(2);
        openProject(filePath(QStringLiteral("工程1.SD")));
        snapshot(QStringLiteral("reopened"));
        compute();
    });
    check(QStringLiteral("reopen-shortinlet"), RunOutcome::Completed, [this] {
        clickType(3);
        grid->commitEdit();
        fillSegments(box(QStringLiteral("100")));
        compute();
        snapshot(QStringLiteral("computed"));
        clickType(0);
        setCell(10, QStringLiteral("2"));
        openProject(filePath(QStringLiteral("工程1.SD")));
        snapshot(QStringLiteral("reopened"));
        compute();
    });
}

}  // namespace
