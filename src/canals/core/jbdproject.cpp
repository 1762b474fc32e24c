#include "canals/core/jbdproject.h"

#include "platform/core/projectfile.h"

void writeOptionProject(ProjectFileWriter& w, const OptionProject& p, const QStringList& labels)
{
    w.add(p.option, QStringLiteral("计算内容选择"));
    for (int k = 0; k < p.values.size(); ++k)
        w.add(p.values[k], labels.value(k));
}

bool readOptionProject(ProjectFileReader& r, int optionCount, int valueCount, OptionProject& p,
                       QString* error)
{
    OptionProject t;
    QString err;
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (!r.nextInt(t.option, &err))
        return fail(err);
    if (t.option < 0 || t.option >= optionCount)
        return r.refuseAt(r.position() - 1,
                          QStringLiteral("的计算内容选择“%1”超出范围0～%2").arg(t.option).arg(optionCount - 1),
                          error);
    for (int k = 0; k < valueCount; ++k) {
        QString v;
        if (!r.next(v, &err))
            return fail(err);
        t.values << v;
    }
    p = t;
    return true;
}
