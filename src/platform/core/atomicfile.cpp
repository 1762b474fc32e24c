#include "platform/core/atomicfile.h"

#include <QSaveFile>

bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error)
{
    return writeFileAtomically(
        path, [&](const ByteSink& put) { return put(data.constData(), data.size()); }, error);
}

bool writeFileAtomically(const QString& path, const std::function<bool(const ByteSink&)>& produce,
                         QString* error)
{
    // Unbuffered, so that a short write (a full disk) shows in write()'s
    // count: through the buffer, commit() can report success for a file cut
    // short.
    QSaveFile f(path);
    bool ok = f.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    const ByteSink put = [&](const char* data, qint64 size) {
        for (qint64 done = 0; ok && done < size;) {
            const qint64 n = f.write(data + done, size - done);
            ok = n > 0;
            done += n;
        }
        return ok;
    };
    if (ok)
        ok = produce(put) && ok;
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

