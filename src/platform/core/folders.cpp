#include "platform/core/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

QString& overrideBase()
{
    static QString path;
    return path;
}

// A directory is writable when a file can really be made in it (a read-only
// mount passes a permission check but fails here).
bool canWriteIn(const QString& dir)
{
    if (!QFileInfo(dir).isDir())
        return false;
    QTemporaryFile probe(dir + QStringLiteral("/.write-probe-XXXXXX"));
    return probe.open();
}

} // namespace

void setBaseFolderForTests(const QString& path) { overrideBase() = path; }

QString baseFolder()
{
    QString base = overrideBase();
    if (base.isEmpty()) {
        const QString appDir = QCoreApplication::applicationDirPath();
        if (!appDir.isEmpty() && canWriteIn(appDir)) {
            base = appDir;
        } else {
            QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
            if (docs.isEmpty())
                docs = QDir::homePath();
            base = docs + QStringLiteral("/Quorbel");
        }
    }
    base = QDir::cleanPath(base);
    QDir().mkpath(base);
    return base;
}

QString ensureProjectFolder(const QString& topic, QString* error)
{
    const QString folder = baseFolder() + QLatin1Char('/') + topic;
    const bool ok = QDir().mkpath(folder) && QFileInfo(folder).isDir();
    if (error) {
        if (ok)
            error->clear();
        else
            *error = QStringLiteral("无法创建文件夹“%1”，请用“指定保存路径”另选保存位置。")
                         .arg(folder);
    }
    return folder;
}

QString checkProjectName(const QString& name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("名称不能为空，请重新输入！");
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return QStringLiteral("名称中不能含有“/”或“\\”，请重新输入！");
    bool onlyDots = true;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return QStringLiteral("名称中含有不可用的控制字符，请重新输入！");
        if (c != QLatin1Char('.'))
            onlyDots = false;
    }
    if (onlyDots)
        return QStringLiteral("名称不能只由“.”组成，请重新输入！");
    // File names are limited to 255 bytes; leave room for the longest suffix
    // a calculator adds ("计算说明书.rtf").
    if (name.toUtf8().size() > 200)
        return QStringLiteral("名称太长，请缩短后重新输入！");
    return QString();
}
