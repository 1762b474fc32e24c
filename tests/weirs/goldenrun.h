// Golden runs of the weir, gate and side-weir windows: every file a run left
// in the project folder, byte for byte (clock fixed), and "window.txt", what
// the window showed at the end (outcome, messages, the grid, the report box).
// Each case lives in tests/<topic>/golden/<case>/.
//
// After a deliberate change of a window's output, rewrite the files with
//     QUORBEL_WRITE_GOLDEN=1 build/test_<topic> --gtest_filter='*Golden*'
// and review the difference before committing it.
#pragma once

#include "common/windowdump.h"
#include "common/windowfixture.h"
#include "platform/core/clock.h"
#include "platform/runchain.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace goldenrun {

using windowdump::escaped;
using windowdump::outcomeName;

inline bool writing() { return qEnvironmentVariableIsSet("QUORBEL_WRITE_GOLDEN"); }

// Compares (or, when writing, stores) `files` against the case folder.
inline void expectFiles(const QString& dir, const QMap<QString, QByteArray>& files)
{
    if (writing()) {
        QDir(dir).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dir));
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            QFile f(QDir(dir).filePath(it.key()));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(it.value());
        }
        return;
    }
    const QStringList stored = QDir(dir).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(stored, QStringList(files.keys())) << dir.toStdString();
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        QFile f(QDir(dir).filePath(it.key()));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << (dir + "/" + it.key()).toStdString();
        EXPECT_EQ(f.readAll(), it.value()) << (dir + "/" + it.key()).toStdString();
    }
}

}  // namespace goldenrun

// A window fixture with the clock fixed and a golden check of the last run.
template <class W>
class GoldenWindowTest : public WindowTest<W> {
protected:
    void SetUp() override { setClockForTests(QDateTime(QDate(2026, 4, 1), QTime(9, 30, 15))); }
    void TearDown() override
    {
        WindowTest<W>::TearDown();
        setClockForTests(QDateTime());
    }

    QByteArray windowDump() const
    {
        using namespace goldenrun;
        QString out;
        out += QStringLiteral("[outcome]\n") + QLatin1String(outcomeName(this->w->lastOutcome())) +
               QLatin1Char('\n');
        out += QStringLiteral("[messages]\n");
        for (const RecordedMessage& m : this->ui.messages)
            out += m.title + QLatin1Char('|') +
                   escaped(QString(m.text).replace(this->base.path(), QStringLiteral("<base>"))) +
                   QLatin1Char('\n');
        out += QStringLiteral("[grid]\n");
        const ParamGrid* g = this->grid;
        for (int r = 0; g && r < g->Rows(); ++r) {
            out += QString::number(r) + (g->isRowShown(r) ? QStringLiteral("|") : QStringLiteral("|hidden|"));
            for (int c = 0; c < g->Cols(); ++c)
                out += (c ? QStringLiteral("|") : QString()) + escaped(g->TextMatrix(r, c));
            out += QLatin1Char('\n');
        }
        out += QStringLiteral("[boxes]\n");
        for (int k = 0; k < 10; ++k)
            if (auto* box = this->w->template findChild<QLineEdit*>(QStringLiteral("TxtCS(%1)").arg(k)))
                out += box->objectName() + QLatin1Char('|') + box->text() + QLatin1Char('\n');
        out += QStringLiteral("[report box]\n") + this->shownReport() + QLatin1Char('\n');
        return out.toUtf8();
    }

    // Checks the project folder and the window against tests/<topic>/golden/<name>,
    // then empties the folder and the recorded messages for the next case.
    void expectGolden(const char* topic, const QString& name)
    {
        QMap<QString, QByteArray> files;
        for (const QString& f : this->files())
            files.insert(f, this->fileBytes(f));
        files.insert(QStringLiteral("window.txt"), windowDump());
        goldenrun::expectFiles(QStringLiteral(QUORBEL_TESTS_DIR "/") + QLatin1String(topic) +
                                   QStringLiteral("/golden/") + name,
                               files);
        for (const QString& f : this->files())
            QFile::remove(this->filePath(f));
        this->ui.messages.clear();
    }
};
