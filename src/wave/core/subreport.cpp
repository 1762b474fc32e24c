#include "wave/core/subreport.h"

#include "platform/core/projectfile.h"
#include "wave/core/wavehelpers.h"

#include <QDir>
#include <QFile>

namespace wave {

int subReportMaxLines(SubReport s)
{
    switch (s) {
    case SubReport::Wind:
        return int(designWindSubReport(QString()).size());
    case SubReport::Wind10:
        return int(wind10SubReport(10, 0.0f).size());
    case SubReport::Fetch: {
        FetchInput widest;  // the most radials: the finest step
        return int(fetchSubReport(widest, Code::Dike).size());
    }
    case SubReport::Slope: {
        SlopeInput dam;
        dam.code = Code::Dam;
        return int(slopeSubReport(dam, SlopeResult{}).size());
    }
    }
    return 0;
}

qint64 subReportMaxBytes(SubReport s)
{
    // Room for lines far longer than any a helper writes.
    return 4096 + qint64(subReportMaxLines(s)) * 1024;
}

bool takeSubReport(const QString& path, SubReport s, QStringList& lines, QString* error)
{
    const QString shown = QDir::toNativeSeparators(path);
    auto refuse = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("子报告文件“%1”%2，未列入计算书。").arg(shown, why);
        return false;
    };
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return refuse(QStringLiteral("无法打开"));
    const qint64 limit = subReportMaxBytes(s);
    if (f.size() > limit)
        return refuse(QStringLiteral("过大（超过%1字节）").arg(limit));
    const QByteArray bytes = f.read(limit + 1);
    if (f.error() != QFileDevice::NoError)
        return refuse(QStringLiteral("无法读取"));
    if (bytes.size() > limit)
        return refuse(QStringLiteral("过大（超过%1字节）").arg(limit));
    if (bytes.contains('\0'))
        return refuse(QStringLiteral("含有NUL字节，不是文本文件"));
    QString text;
    if (!ProjectFileReader::decode(bytes, text))
        return refuse(QStringLiteral("不是UTF-8或GBK编码的文本"));
    // Lines as the helper wrote them (an empty last line of its own kept);
    // only the blank lines at the end are not counted against the bound.
    QStringList got;
    if (!text.isEmpty()) {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        got = text.split(QLatin1Char('\n'));
    }
    int used = int(got.size());
    while (used > 0 && got[used - 1].trimmed().isEmpty())
        --used;
    const int most = subReportMaxLines(s);
    if (used > most)
        return refuse(QStringLiteral("第%1行起有多余的内容（此类子报告最多%2行）").arg(most + 1).arg(most));
    lines = got;
    return true;
}

} // namespace wave
