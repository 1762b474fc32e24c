#include "platform/uifont.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>

void useChineseUiFont()
{
    const QStringList cjk = {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                             QStringLiteral("Source Han Sans SC"), QStringLiteral("AR PL UMing CN")};
    const QStringList families = QFontDatabase::families();
    for (const QString& family : cjk) {
        if (!families.contains(family))
            continue;
        for (const char* wanted : {"微软雅黑", "Microsoft YaHei", "黑体", "SimHei", "宋体", "SimSun"})
            QFont::insertSubstitution(QString::fromUtf8(wanted), family);
        QFont f = QApplication::font();
        f.setFamily(family);
        // The Chinese UI fonts are configured for fontconfig without hinting
        // (WenQuanYi's own configuration turns it off), but Qt reads only the
        // hint style and would run FreeType's automatic hinter over every
        // glyph: a scan of the font's whole character map and a hinting pass
        // per glyph at start, an eighth of the program's start-up work, for
        // text that looks the same.
        f.setHintingPreference(QFont::PreferNoHinting);
        QApplication::setFont(f);
        break;
    }
}
