// What a window shows, as text, for golden runs of windows built from
// boxes, grids and option buttons: the run's outcome, the files of the
// project folder, the messages, every option button checked, every box and
// grid cell, the compute button and the shown report. Children are listed
// by object name, so the dump does not depend on creation order.
#pragma once

#include "common/golden.h"
#include "common/windowfixture.h"
#include "platform/paramgrid.h"
#include "platform/resulttable.h"
#include "platform/runchain.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>

namespace windowdump {

inline QString escaped(QString s)
{
    return s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('\r'), QStringLiteral("\\r"))
        .replace(QLatin1Char('\n'), QStringLiteral("\\n"));
}

inline const char* iconName(MsgIcon icon)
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

inline const char* outcomeName(RunOutcome o)
{
    switch (o) {
    case RunOutcome::NotRun: return "NotRun";
    case RunOutcome::Completed: return "Completed";
    case RunOutcome::Refused: return "Refused";
    case RunOutcome::Failed: return "Failed";
    case RunOutcome::StoppedPartWay: return "StoppedPartWay";
    case RunOutcome::CompletedWithNotice: return "CompletedWithNotice";
    case RunOutcome::Cancelled: return "Cancelled";
    }
    return "?";
}

template <class T> QList<T*> byName(const QWidget* w)
{
    QList<T*> list = w->findChildren<T*>();
    list.erase(std::remove_if(list.begin(), list.end(), [](T* c) { return c->objectName().isEmpty(); }),
               list.end());
    std::sort(list.begin(), list.end(), [](T* a, T* b) { return a->objectName() < b->objectName(); });
    return list;
}

inline QByteArray dump(const QWidget* w, RunOutcome outcome, const QString& folder, const QString& basePath,
                       const std::vector<RecordedMessage>& messages, const QString& shown)
{
    QString out;
    out += QStringLiteral("[outcome]\n") + QLatin1String(outcomeName(outcome)) + QLatin1Char('\n');
    out += QStringLiteral("[files]\n");
    for (const QString& f : QDir(folder).entryList(QDir::Files, QDir::Name))
        out += f + QLatin1Char('\n');
    out += QStringLiteral("[messages]\n");
    for (const RecordedMessage& m : messages)
        out += m.title + QLatin1Char('|') + QLatin1String(iconName(m.icon)) + QLatin1Char('|')
               + escaped(QString(m.text).replace(basePath, QStringLiteral("<base>"))) + QLatin1Char('\n');
    out += QStringLiteral("[options]\n");
    for (QRadioButton* b : byName<QRadioButton>(w))
        if (b->isChecked())
            out += b->objectName() + QLatin1Char('\n');
    out += QStringLiteral("[boxes]\n");
    for (QLineEdit* e : byName<QLineEdit>(w))
        if (!qobject_cast<ParamGrid*>(e->parentWidget()) && !e->objectName().startsWith(QStringLiteral("Text")))
            out += e->objectName() + QLatin1Char('|') + escaped(QString(e->text()).replace(basePath, QStringLiteral("<base>")))
                   + QLatin1Char('\n');
    // The grids and the result tables (views over a result), by name.
    QList<QWidget*> tables;
    for (ParamGrid* g : byName<ParamGrid>(w))
        tables << g;
    for (ResultTableView* v : byName<ResultTableView>(w))
        tables << v;
    std::sort(tables.begin(), tables.end(),
              [](const QWidget* a, const QWidget* b) { return a->objectName() < b->objectName(); });
    for (QWidget* t : tables) {
        out += QStringLiteral("[%1]\n").arg(t->objectName());
        const auto* g = qobject_cast<ParamGrid*>(t);
        const ResultTableModel* m = g ? nullptr : static_cast<ResultTableView*>(t)->table();
        const int rows = g ? g->Rows() : m->rowCount(), cols = g ? g->Cols() : m->columnCount();
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c)
                out += (c ? QStringLiteral("|") : QString()) + escaped(g ? g->TextMatrix(r, c) : m->text(r, c));
            out += QLatin1Char('\n');
        }
    }
    out += QStringLiteral("[shown]\n") + shown + QLatin1Char('\n');
    return out.toUtf8();
}

// Empties the project folder, so that a case keeps only what its run wrote.
inline void emptyFolder(const QString& folder)
{
    for (const QString& f : QDir(folder).entryList(QDir::Files))
        QFile::remove(QDir(folder).filePath(f));
}

// The files of the project folder and "window.txt", the dump.
inline GoldenFiles runFiles(const QWidget* w, RunOutcome outcome, const QString& folder, const QString& basePath,
                            const std::vector<RecordedMessage>& messages, const QString& shown)
{
    GoldenFiles now = filesOf(folder);
    now[QStringLiteral("window.txt")] = dump(w, outcome, folder, basePath, messages, shown);
    return now;
}

}  // namespace windowdump
