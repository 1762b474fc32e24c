#include "weirs/core/weirgridproject.h"

#include "platform/core/projectfile.h"

void writeWeirGridProject(ProjectFileWriter& w, const WeirGridProject& p, const QStringList& labels)
{
    w.add(p.type).add(p.secondIndex);
    for (int row = 0; row < p.values.size(); ++row)
        w.add(p.values[row], labels.value(row));
}

bool readWeirGridProject(ProjectFileReader& r, const WeirGridLayout& layout, WeirGridProject& p,
                         QString* error)
{
    auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    WeirGridProject t;
    if (!r.nextInt(t.type, error))
        return false;
    if (t.type < 0 || t.type >= layout.typeCount)
        return fail(QStringLiteral("工程文件中的堰流型式不正确，无法打开！"));
    if (!r.nextInt(t.secondIndex, error))
        return false;
    const int seconds = layout.secondCount(t.type);
    if (seconds > 0) {
        if (t.secondIndex < 0 || t.secondIndex >= seconds)
            return fail(QStringLiteral("工程文件中的") + layout.secondName(t.type) +
                        QStringLiteral("不正确，无法打开！"));
    } else {
        // Types without a second list keep it empty, whatever was stored.
        t.secondIndex = -1;
    }
    const int rows = layout.rowCount(t.type, t.secondIndex);
    for (int row = 0; row < rows; ++row) {
        QString v;
        if (!r.next(v, error))
            return false;
        t.values << v;
    }
    p = t;
    return true;
}
