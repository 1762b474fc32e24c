/*
 * Shows the open-file dialog in the project bar's folder for one extension and reads the chosen
 * file through the caller's reader. It returns the path, or an empty text on cancel or refusal.
 */
#include "platform/openproject.h"

#include "platform/projectbar.h"
#include "platform/core/projectfile.h"
#include "platform/uiservices.h"

#include <QDir>

QString openProject(QWidget* window, const ProjectBar& bar, const QString& extension,
                    const ProjectReader& read, qint64 maxBytes)
{
    // Either ".mqj" or "mqj" gives the filter "*.mqj (*.mqj)".
    const QString ext = extension.startsWith(QLatin1Char('.')) ? extension.mid(1) : extension;
    const QString path =
        ui().openFile(window, QStringLiteral("打开工程"), bar.folderText() + QDir::separator(),
                      QStringLiteral("*.%1 (*.%1)").arg(ext));
    if (path.isEmpty())
        return QString();
    ProjectFileReader r;
    QString err;
    // Each step runs only if the one before it succeeded, so err holds the first failure's text.
    if (!r.open(path, &err, maxBytes) || !read(r, &err) || !r.finish(&err)) {
        // Every refusal names the file, also where a layout's own text does not.
        if (!err.contains(path))
            err = QStringLiteral("工程数据文件“%1”未能打开：%2").arg(path, err);
        showMessage(window, QStringLiteral("提示"), err, MsgIcon::Exclamation);
        return QString();
    }
    return path;
}
