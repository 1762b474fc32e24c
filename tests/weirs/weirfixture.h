// Builds the weir-flow grid of a weir type from its defaults, with some
// values replaced, and runs the computation on it as the window does.
#pragma once

#include "platform/core/mdlcal.h"
#include "platform/core/report.h"
#include "weirs/core/ylcompute.h"
#include "weirs/core/ylparams.h"
#include "weirs/core/ylreport.h"

#include <QDateTime>

#include <initializer_list>
#include <ostream>
#include <utility>

namespace yl {
// A weir type in a failure message: its list index.
inline std::ostream& operator<<(std::ostream& os, WeirType type) { return os << indexOf(type); }
}  // namespace yl

namespace weirtest {

using Cells = std::initializer_list<std::pair<int, const char*>>;

inline YlGrid gridFor(int type, Cells cells = {})
{
    YlGrid g;
    g.labels = yl::commonLabels() + yl::typeLabels(type);
    g.values = QStringList{yl::weirTypeName(type)} + yl::typeDefaults(type);
    for (const auto& c : cells)
        g.values[c.first] = QString::fromUtf8(c.second);
    return g;
}

struct Press {
    bool read = false;
    QString readError;
    YlInput in;
    YlResult res;
    QStringList report;  // lines, when the run completed
};

// Reads and computes one press with `runCount` as the window keeps it.
inline Press press(const YlGrid& g, int type, int16_t& runCount, int secondIndex = -1)
{
    Press r;
    r.read = readYlGrid(g, type, r.in, r.readError);
    if (!r.read)
        return r;
    r.in.typeName = yl::weirTypeName(type);
    r.in.secondIndex = secondIndex;
    r.in.secondName = yl::secondListItems(type).value(secondIndex);
    r.res = computeWeirFlow(r.in, runCount);
    if (r.res.ok) {
        ReportWriter rep;
        writeYlReport(rep, YlReportHead{QStringLiteral("工程1"), QDateTime::currentDateTime()},
                      r.in, r.res);
        r.report = rep.lines();
    }
    return r;
}

inline Press pressOnce(int type, Cells cells = {}, int secondIndex = -1)
{
    int16_t runs = 0;
    return press(gridFor(type, cells), type, runs, secondIndex);
}

// The same for a weir type named by its enumerator.
inline YlGrid gridFor(yl::WeirType type, Cells cells = {}) { return gridFor(yl::indexOf(type), cells); }
inline Press press(const YlGrid& g, yl::WeirType type, int16_t& runCount, int secondIndex = -1)
{
    return press(g, yl::indexOf(type), runCount, secondIndex);
}
inline Press pressOnce(yl::WeirType type, Cells cells = {}, int secondIndex = -1)
{
    return pressOnce(yl::indexOf(type), cells, secondIndex);
}

}  // namespace weirtest
