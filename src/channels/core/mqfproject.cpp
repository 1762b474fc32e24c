#include "channels/core/mqfproject.h"

#include "channels/core/mqflayout.h"
#include "channels/core/mqfparams.h"
#include "platform/core/projectfile.h"

void writeMqfProject(ProjectFileWriter& w, int mode, const MqfProject& p,
                     const QStringList& labels)
{
    if (mode == mqf::UniformMode)
        w.add(p.target, QStringLiteral("计算目标"));
    w.add(p.listIndex, QStringLiteral("断面形式选择"));
    for (int k = 0; k < p.values.size(); ++k)
        w.add(p.values[k], k < labels.size() ? labels[k] : QString());
}

bool readMqfProject(ProjectFileReader& r, int mode, MqfProject& p, QString* error)
{
    MqfProject t;
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    QString err;
    if (mode == mqf::UniformMode) {
        if (!r.nextInt(t.target, &err))
            return fail(err);
        if (t.target < 0 || t.target >= mqf::TargetCount)
            return fail(projectNotOursText());
    }
    if (!r.nextInt(t.listIndex, &err))
        return fail(err);
    const mqf::SectionLayout layout = mqf::sectionLayout(mode, t.listIndex);
    if (layout.rows == 0)
        return fail(projectNotOursText());
    if (mode == mqf::UniformMode) {
        if (!mqf::sectionAllowed(t.target, t.listIndex))
            return fail(projectNotOursText());
        // Targets 4 to 6 are computed for the trapezoid alone.
        if (mqf::targetHidesSectionRow(t.target) && t.listIndex != 0)
            return fail(projectNotOursText());
    }
    // The values of the rows, in the order of their keys.
    const QStringList keys = mqf::rowKeys(mode, t.target, t.listIndex);
    for (int k = 0; k < keys.size(); ++k) {
        QString v;
        if (!r.next(v, &err))
            return fail(err);
        t.values << v;
    }
    if (mode == mqf::ProfileMode) {
        const auto value = [&](int row) { return t.values.value(row - mqf::row::FirstValue); };
        t.controlEndIndex = mqf::controlEndItems().indexOf(value(mqf::row::ControlEnd));
        t.inletIndex = mqf::inletItems().indexOf(value(mqf::row::Inlet));
        if (t.controlEndIndex < 0 || t.inletIndex < 0)
            return fail(projectNotOursText());
    }
    p = t;
    return true;
}
