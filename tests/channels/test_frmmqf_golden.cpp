// The open-channel window against files it wrote before: the same inputs
// must give the same project file, the same reports (byte for byte, with the
// clock fixed), the same messages and the same grid rows. Each case keeps in
// golden/<case>/ every file the run left in the project folder and
// "window.txt", what the window showed.
//
// After a deliberate change of the window's output, rewrite the files with
//     QUORBEL_WRITE_GOLDEN=1 build/test_channels --gtest_filter='MqfGolden*'
// and review the difference before committing it.
#include "common/golden.h"
#include "frmmqf_fixture.h"

#include "platform/core/clock.h"

#include <QTableWidget>
#include <functional>
#include <map>

namespace {

QString goldenDir(const QString& name)
{
    return QStringLiteral(QUORBEL_TESTS_DIR "/channels/golden/") + name;
}

QString escaped(QString s)
{
    return s.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
}

const char* iconName(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::None: return "None";
    case MsgIcon::Information: return "Information";
    case MsgIcon::Exclamation: return "Exclamation";
    case MsgIcon::Critical: return "Critical";
    case MsgIcon::Question: return "Question";
    }
    return "?";
}

class MqfGolden : public MqfWindow {
protected:
    void SetUp() override { setClockForTests(QDateTime(QDate(2026, 3, 9), QTime(8, 5, 7))); }
    void TearDown() override
    {
        MqfWindow::TearDown();
        setClockForTests(QDateTime());
    }

    // What the window shows after the run, as text.
    QByteArray windowDump() const
    {
        QString out;
        out += QStringLiteral("[files]\n");
        for (const QString& f : QDir(folder()).entryList(QDir::Files, QDir::Name))
            out += f + QLatin1Char('\n');
        out += QStringLiteral("[messages]\n");
        for (const RecordedMessage& m : ui.messages)
            out += m.title + QLatin1Char('|') + QLatin1String(iconName(m.icon)) + QLatin1Char('|') +
                   escaped(QString(m.text).replace(base.path(), QStringLiteral("<base>"))) + QLatin1Char('\n');
        out += QStringLiteral("[grid]\n");
        for (int r = 0; r < grid->Rows(); ++r)
            out += QStringLiteral("%1|%2|%3|%4\n").arg(r).arg(cell(r, 0), cell(r, 1)).arg(grid->RowHeight(r));
        out += QStringLiteral("[results]\n");
        auto* rows = child<QTableWidget>(QStringLiteral("MSFlexGrid2"));
        for (int r = 0; r < rows->rowCount(); ++r)
            out += rows->item(r, 0)->text() + QLatin1Char('|') + rows->item(r, 1)->text() + QLatin1Char('\n');
        out += QStringLiteral("[button]\n");
        out += child<QPushButton>(QStringLiteral("CmdCAL1"))->isEnabled() ? QStringLiteral("enabled\n")
                                                                           : QStringLiteral("disabled\n");
        out += QStringLiteral("[shown]\n");
        out += child<ReportView>(QStringLiteral("Txt2"))->toPlainText();
        out += QLatin1Char('\n');
        return out.toUtf8();
    }

    // Runs `act` on a fresh window of `mode` and compares (or, with
    // QUORBEL_WRITE_GOLDEN set, writes) the case's files.
    void check(const QString& name, int mode, RunOutcome outcome, const std::function<void()>& act)
    {
        SCOPED_TRACE(name.toStdString());
        open(mode);
        // Each case starts from an empty project folder.
        for (const QString& f : QDir(folder()).entryList(QDir::Files))
            QFile::remove(QDir(folder()).filePath(f));
        act();
        EXPECT_EQ(w->lastOutcome(), outcome);
        std::map<QString, QByteArray> now;
        for (const QString& f : QDir(folder()).entryList(QDir::Files, QDir::Name))
            now[f] = fileBytes(f);
        now[QStringLiteral("window.txt")] = windowDump();
        w.reset();
        ui.clear();

        // The RTF report is compared outside its picture byte for byte and
        // by the picture's decoded pixels (checkGolden).
        checkGolden(goldenDir(name), now);
    }
};

TEST_F(MqfGolden, UniformDefaultCase)
{
    check(QStringLiteral("uniform-default"), 0, RunOutcome::Completed, [this] { compute(); });
}

TEST_F(MqfGolden, ProfileDefaultCase)
{
    check(QStringLiteral("profile-default"), 1, RunOutcome::Completed, [this] { compute(); });
}

// Refused and failed runs: an empty cell (no report), a discharge no depth
// carries (report with the reason), a control end that does not fit the
// profile (nothing reported).
TEST_F(MqfGolden, RefusedAndFailedCases)
{
    check(QStringLiteral("uniform-refused"), 0, RunOutcome::Refused, [this] {
        grid->setTextMatrix(3, 1, QString());
        compute();
    });
    check(QStringLiteral("uniform-failed"), 0, RunOutcome::StoppedPartWay, [this] {
        grid->setTextMatrix(1, 1, QStringLiteral("999999"));
        compute();
    });
    check(QStringLiteral("profile-refused"), 1, RunOutcome::Failed, [this] {
        choose(1, 0);
        compute();
    });
}

}  // namespace
