// Results checked against their own equations, through the window in both
// modes: inputs so tiny or huge that no depth the report can show satisfies
// its equation give a message naming the quantity and no result line for it;
// a small canal gets its depth as accurately as a large river.
#include "frmmqf_fixture.h"

namespace {

using CheckedResults = MqfWindow;

struct Row {
    const char* what;
    // Values typed into the default trapezoid's rows (nullptr: the default).
    const char *Q, *i, *n, *alpha, *b, *m;
    // "正常水深" or "临界水深": the quantity the message names (nullptr: the
    // computation succeeds).
    const char* quantity;
};

const Row kRows[] = {
    {"discharge 1e-30", "1e-30", nullptr, nullptr, nullptr, nullptr, nullptr, "正常水深"},
    {"alpha 1e-30", nullptr, nullptr, nullptr, "1e-30", nullptr, nullptr, "临界水深"},
    {"small canal", "0.05", "0.0005", "0.013", nullptr, "0.5", "0", nullptr},
};

QStringList lines(const QByteArray& bytes) { return QString::fromUtf8(bytes).split(QStringLiteral("\r\n")); }

TEST_F(CheckedResults, EveryRowInBothModes)
{
    for (int mode : {0, 1}) {
        for (const Row& r : kRows) {
            SCOPED_TRACE(std::string(mode == 0 ? "uniform, " : "profile, ") + r.what);
            open(mode);
            // Files of the run before must not count for this one.
            for (const QString& f : QDir(folder()).entryList(QDir::Files))
                QFile::remove(QDir(folder()).filePath(f));
            // Uniform rows from 1 (Q, i, n, alpha, b, m); profile rows from 3
            // (Q, h, L, i, n, alpha, b, m).
            const int q = mode == 0 ? 1 : 3, i = mode == 0 ? 2 : 6, first = mode == 0 ? 3 : 7;
            const std::pair<int, const char*> typed[] = {
                {q, r.Q}, {i, r.i}, {first, r.n}, {first + 1, r.alpha}, {first + 2, r.b}, {first + 3, r.m}};
            for (const auto& [row, text] : typed) {
                if (text)
                    grid->setTextMatrix(row, 1, QString::fromUtf8(text));
            }
            compute();

            // Nothing typed is lost: the project file holds every value.
            const QByteArray project = fileBytes(mode == 0 ? QStringLiteral("工程1.mqj") : QStringLiteral("工程1.mqf"));
            for (const auto& [row, text] : typed) {
                if (text) {
                    EXPECT_TRUE(project.contains(QByteArray("\"") + text + "\"")) << text;
                }
            }

            int good = 0;
            QString named;
            for (const RecordedMessage& m : ui.messages) {
                if (m.title == QStringLiteral("好消息"))
                    ++good;
                else
                    named += m.text;
            }
            // The uniform mode writes a text report, the profile mode only
            // the rich-text document it shows.
            const QStringList report = lines(fileBytes(QStringLiteral("工程1.txt")));
            const QString shown = child<ReportView>(QStringLiteral("Txt2"))->toPlainText();
            if (!r.quantity) {
                EXPECT_EQ(good, 1) << named.toStdString();
                if (mode == 0) {
                    EXPECT_TRUE(report.contains(QStringLiteral("正常水深ho=0.237(m)")));
                }
                EXPECT_TRUE(shown.contains(QStringLiteral("正常水深ho=0.237(m)")));
            } else {
                const QString quantity = QString::fromUtf8(r.quantity);
                EXPECT_EQ(good, 0);
                EXPECT_TRUE(named.contains(QStringLiteral("未能求得") + quantity)) << named.toStdString();
                // No line gives a value for the quantity, in the file or
                // in the window.
                const QString result = quantity == QStringLiteral("正常水深") ? QStringLiteral("正常水深ho=")
                                                                              : QStringLiteral("临界水深hk=");
                for (const QString& l : report)
                    EXPECT_FALSE(l.startsWith(result)) << l.toStdString();
                EXPECT_FALSE(shown.contains(result));
                EXPECT_TRUE(child<QPushButton>(QStringLiteral("CmdCAL1"))->isEnabled());
            }
            TearDown();
            ui.messages.clear();
        }
    }
}

} // namespace
