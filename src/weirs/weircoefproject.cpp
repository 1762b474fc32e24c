/*
 * Writes and reads the ".mm" project. The writer puts the type, the second index and each value
 * with its label, an empty label past the end of `labels`. The reader checks both indices against
 * the layout before reading just the number of rows that layout has.
 */
#include "weirs/weircoefproject.h"

#include "platform/projectfile.h"
#include "weirs/weircoeflayout.h"

void writeWeirCoefProject(ProjectFileWriter& w, const WeirCoefProject& p, const QStringList& labels)
{
    w.add(p.type).add(p.second);
    for (int row = 0; row < p.values.size(); ++row)
        w.add(p.values[row], labels.value(row));
}

bool readWeirCoefProject(ProjectFileReader& r, WeirCoefProject& p, QString* error)
{
    auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    // Reading goes into a copy so that any failure leaves `p` untouched.
    WeirCoefProject t;
    if (!r.nextInt(t.type, error) || !r.nextInt(t.second, error))
        return false;
    if (t.type < 0 || t.type >= wc::TypeCount)
        return fail(QStringLiteral("工程文件中的堰流型式不正确，无法打开！"));
    if (wc::hasSecondList(t.type)) {
        if (t.second < 0 || t.second >= wc::secondItems(t.type).size())
            return fail(QStringLiteral("工程文件中的") + wc::secondRowLabel(t.type) +
                        QStringLiteral("不正确，无法打开！"));
    } else {
        // Types without a second list always come back with -1, whatever the file held there.
        t.second = -1;
    }
    const int rows = wc::rowCount(t.type, t.second);
    for (int row = 0; row < rows; ++row) {
        QString v;
        if (!r.next(v, error))
            return false;
        t.values << v;
    }
    p = t;
    return true;
}
