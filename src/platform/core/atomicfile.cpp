#include "platform/core/atomicfile.h"

#include <QSaveFile>

bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error)
{
    // Unbuffered, so that a short write (a full disk) shows in write()'s
    // count: through the buffer, commit() can report success for a file cut
    // short.
    QSaveFile f(path);
    bool ok = f.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    for (qint64 done = 0; ok && done < data.size();) {
        const qint64 n = f.write(data.constData() + done, data.size() - done);
        ok = n > 0;
        done += n;
    }
    if (!ok || !f.commit()) {
        f.cancelWriting();
        if (error)
            *error = QStringLiteral("无法写入文件“%1”，请检查所在文件夹是否存在、是否允许写入。")
                               .arg(path);
        return false;
    }
    if (error)
        error->clear();
    return true;
}

