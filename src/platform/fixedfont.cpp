#include "platform/fixedfont.h"

#include <QFontDatabase>
#include <QStringList>

QString fixedPitchFamily() { return QStringLiteral("WenQuanYi Zen Hei Mono"); }

QFont fixedPitchFont(qreal pointSize)
{
    const QStringList installed = QFontDatabase::families();
    // WenQuanYi Micro Hei Mono is fixed-pitch too, but draws a Chinese
    // character 1.67 ASCII characters wide, so it is not among these.
    const QStringList candidates = {fixedPitchFamily(), QStringLiteral("Noto Sans Mono CJK SC"),
                                    QStringLiteral("NSimSun"), QStringLiteral("SimSun")};
    for (const QString& family : candidates) {
        if (installed.contains(family)) {
            QFont f(family);
            f.setPointSizeF(pointSize);
            return f;
        }
    }
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPointSizeF(pointSize);
    return f;
}
