#include "weirs/ylproject.h"

#include "platform/projectfile.h"
#include "weirs/yllayout.h"

void writeYlProject(ProjectFileWriter& w, const YlProject& p, const QStringList& labels)
{
    w.add(p.type).add(p.secondIndex);
    for (int row = 0; row < p.values.size(); ++row)
        w.add(p.values[row], labels.value(row));
}

bool readYlProject(ProjectFileReader& r, YlProject& p, QString* error)
{
    auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    YlProject t;
    if (!r.nextInt(t.type, error))
        return false;
    if (t.type < 0 || t.type >= yl::TypeCount)
        return fail(QStringLiteral("工程文件中的堰流型式不正确，无法打开！"));
    if (!r.nextInt(t.secondIndex, error))
        return false;
    if (yl::hasSecondList(t.type)) {
        if (t.secondIndex < 0 || t.secondIndex >= yl::secondListItems(t.type).size())
            return fail(QStringLiteral("工程文件中的") +
                        (t.type == yl::Wes ? QStringLiteral("墩型") : QStringLiteral("断面型式")) +
                        QStringLiteral("不正确，无法打开！"));
    } else {
        // Types without a second list keep it empty, whatever was stored.
        t.secondIndex = -1;
    }
    const int rows = yl::rowCount(t.type);
    for (int row = 0; row < rows; ++row) {
        QString v;
        if (!r.next(v, error))
            return false;
        t.values << v;
    }
    p = t;
    return true;
}
