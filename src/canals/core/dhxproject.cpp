/*
 * Saves and loads the inverted-siphon project as a flat run of cell texts: the parameter cells,
 * each tagged with its label, then every segment row's cells, tagged by segment number and column
 * header. Loading reads the fixed parameter block, takes the segment count from its count cell,
 * then reads exactly that many rows.
 */
#include "canals/core/dhxproject.h"

#include "canals/core/dhxparams.h"
#include "platform/core/projectfile.h"

void writeDhxProject(ProjectFileWriter& w, const DhxProject& p, const QStringList& labels)
{
    for (int k = 0; k < p.params.size(); ++k)
        w.add(p.params[k], labels.value(k));
    const QStringList headers = dhx::segmentHeaders();
    for (int i = 0; i < p.segments.size(); ++i)
        for (int c = 0; c < p.segments[i].size(); ++c)
            w.add(p.segments[i][c],
                  QStringLiteral("分段参数第%1段的%2").arg(i + 1).arg(headers.value(c)));
}

bool readDhxProject(ProjectFileReader& r, DhxProject& p, QString* error)
{
    // Everything is read into this copy first, and p is replaced only at the very end, so a failed
    // load leaves it as it was.
    DhxProject t;
    QString err;
    // Sets the message only when the caller asked for one, and returns false so each read can end
    // the load in one statement.
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    for (int k = 0; k < dhx::ParamRows; ++k) {
        QString v;
        if (!r.next(v, &err))
            return fail(err);
        t.params << v;
    }
    int count = 0;
    if (!dhx::segmentCount(t.params[dhx::RowCount], count))
        return r.refuseAt(r.position() - dhx::ParamRows + dhx::RowCount,
                          QStringLiteral("的管身段分段数“%1”不是0～%2之间的数值")
                              .arg(t.params[dhx::RowCount])
                              .arg(dhx::MaxSegments),
                          error);
    for (int i = 0; i < count; ++i) {
        QStringList row;
        for (int c = 0; c < dhx::SegmentColumns; ++c) {
            QString v;
            if (!r.next(v, &err))
                return fail(err);
            row << v;
        }
        t.segments << row;
    }
    p = t;
    return true;
}
