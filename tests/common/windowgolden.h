// A window's golden run in one call: every file the run left in the project
// folder, and "window.txt" with the messages shown, every grid's cells and
// the report box, kept under tests/<dir>/ (see golden.h). The temporary
// base folder is written as "<base>" so the files do not depend on it.
// Declare a GoldenClock before the run so the reports' dates are fixed.
#pragma once

#include "common/golden.h"
#include "common/testui.h"
#include "platform/core/clock.h"
#include "platform/paramgrid.h"
#include "platform/reportview.h"

#include <QDateTime>
#include <QDir>
#include <QWidget>
#include <algorithm>

struct GoldenClock {
    GoldenClock() { setClockForTests(QDateTime(QDate(2026, 3, 9), QTime(8, 5, 7))); }
    ~GoldenClock() { setClockForTests(QDateTime()); }
};

inline void checkWindowGolden(const QString& dir, const QWidget* w, const TestUi& ui, const QString& folder,
                              const QString& base)
{
    auto plain = [&](QString s) {
        return s.replace(QDir::toNativeSeparators(base), QStringLiteral("<base>"))
            .replace(base, QStringLiteral("<base>"))
            .replace(QLatin1Char('\r'), QStringLiteral("\\r"))
            .replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    };
    QString out;
    for (const RecordedMessage& m : ui.messages)
        out += QStringLiteral("message|%1|%2|%3\n").arg(m.title).arg(int(m.icon)).arg(plain(m.text));
    QList<const ParamGrid*> grids;
    for (const ParamGrid* g : w->findChildren<const ParamGrid*>())
        grids << g;
    std::sort(grids.begin(), grids.end(),
              [](const ParamGrid* a, const ParamGrid* b) { return a->objectName() < b->objectName(); });
    for (const ParamGrid* g : grids) {
        out += QStringLiteral("grid %1 %2x%3\n").arg(g->objectName()).arg(g->Rows()).arg(g->Cols());
        for (int r = 0; r < g->Rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < g->Cols(); ++c)
                cells << plain(g->TextMatrix(r, c));
            out += QString::number(r) + QLatin1Char('|') + cells.join(QLatin1Char('|')) + QLatin1Char('\n');
        }
    }
    for (const ReportView* t : w->findChildren<const ReportView*>()) {
        if (t->objectName() == QStringLiteral("Txt2"))
            out += QStringLiteral("report|") + plain(t->toPlainText()) + QLatin1Char('\n');
    }
    GoldenFiles files = filesOf(folder);
    files[QStringLiteral("window.txt")] = out.toUtf8();
    checkGolden(QStringLiteral(QUORBEL_TESTS_DIR "/") + dir, files);
}
