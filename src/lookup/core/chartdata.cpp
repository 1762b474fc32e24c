#include "lookup/core/chartdata.h"

#include <QFile>
#include <QList>
#include <QSet>
#include <cmath>

static void initChartResources() { Q_INIT_RESOURCE(charts); }

namespace {

bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

}  // namespace

bool parseChartCsv(const QByteArray& bytes, ChartCurves& out, QString* error)
{
    ChartCurves curves;
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.isEmpty() || lines.first().trimmed() != "curve,x,y")
        return fail(error, QStringLiteral("曲线数据文件的第1行不是“curve,x,y”。"));
    QSet<QString> finished;
    for (int k = 1; k < lines.size(); ++k) {
        const QByteArray line = lines[k].trimmed();
        const QString where = QStringLiteral("曲线数据文件第%1行").arg(k + 1);
        const QList<QByteArray> fields = line.split(',');
        if (fields.size() != 3)
            return fail(error, where + QStringLiteral("不是“曲线,x,y”三项。"));
        const QString name = QString::fromUtf8(fields[0]).trimmed();
        if (name.isEmpty())
            return fail(error, where + QStringLiteral("没有曲线名。"));
        bool okX = false, okY = false;
        const double x = fields[1].trimmed().toDouble(&okX);
        const double y = fields[2].trimmed().toDouble(&okY);
        if (!okX || !okY || !std::isfinite(x) || !std::isfinite(y))
            return fail(error, where + QStringLiteral("的坐标不是数值。"));
        if (curves.empty() || curves.back().name != name) {
            if (finished.contains(name))
                return fail(error, where + QStringLiteral("：曲线“%1”的数据不连续。").arg(name));
            if (!curves.empty())
                finished.insert(curves.back().name);
            curves.push_back({name, {}});
        }
        curves.back().points.emplace_back(x, y);
    }
    if (curves.empty())
        return fail(error, QStringLiteral("曲线数据文件中没有数据点。"));
    out = std::move(curves);
    return true;
}

bool loadChartFile(const QString& fileName, ChartCurves& out, QString* error)
{
    static const bool initialised = (initChartResources(), true);
    (void)initialised;
    QFile f(QStringLiteral(":/lookup/charts/") + fileName);
    if (!f.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("找不到曲线数据文件“%1”。").arg(fileName));
    QString why;
    if (!parseChartCsv(f.readAll(), out, &why))
        return fail(error, QStringLiteral("%1：%2").arg(fileName, why));
    return true;
}
