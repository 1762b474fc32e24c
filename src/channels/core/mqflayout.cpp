#include "channels/core/mqflayout.h"

#include "platform/core/boxtable.h"

#include <array>

namespace mqf {

namespace {

QString sp(int n) { return QString(n, QLatin1Char(' ')); }

const QChar kIdeoSpace(0x3000);

}  // namespace

QString modeCaption(int mode)
{
    return mode == ProfileMode ? QStringLiteral("明渠非均匀流") : QStringLiteral("明渠均匀流");
}

QString projectExtension(int mode)
{
    return mode == ProfileMode ? QStringLiteral(".mqf") : QStringLiteral(".mqj");
}

QStringList sectionItems(int mode)
{
    QStringList items = {QStringLiteral("梯形(含矩形)"), QStringLiteral("圆形"),
                         QStringLiteral("U 形"), QStringLiteral("抛物线形")};
    items << (mode == UniformMode ? QStringLiteral("复式断面Ⅰ") : QStringLiteral("复式断面"));
    items << QStringLiteral("弧底梯形");
    if (mode == UniformMode)
        items << QStringLiteral("复式断面Ⅱ");
    return items;
}

int loadLabelsFirstRow(int mode) { return mode == UniformMode ? 1 : 0; }

int firstSectionRow(int mode) { return mode == UniformMode ? 5 : 9; }

QString targetCaption(int target)
{
    static const char* const captions[TargetCount] = {
        "求正常水深ho", "校核过流能力Q", "求底坡i", "求糙率n", "求梯形断面底宽b",
        "梯形断面已知宽深比β，求b、ho", "梯形断面已知流速v，求b、ho"};
    if (target < 0 || target >= TargetCount)
        return {};
    return QString::fromUtf8(captions[target]);
}

bool targetHidesSectionRow(int target) { return target >= 4 && target < TargetCount; }

bool sectionAllowed(int target, int listIndex)
{
    if (listIndex == 4 || listIndex == 6)
        return target == 0 || target == 1;
    return true;
}

QString sectionRefusalText()
{
    return QStringLiteral("您好，暂不提供此项计算，请重新选择！\n谢谢使用！");
}

QString sectionRefusalTitle() { return QStringLiteral("友情提示"); }

QStringList controlEndItems()
{
    return {QStringLiteral("上游端"), QStringLiteral("下游端"), QStringLiteral("上游端收缩断面处")};
}

int controlEndCode(int index) { return index >= 0 && index <= 2 ? index + 1 : 0; }

QStringList inletItems()
{
    return {QStringLiteral("无摩阻损失"),     QStringLiteral("进口流线形"),
            QStringLiteral("堰槛边缘作圆"),   QStringLiteral("堰槛边缘成锐角"),
            QStringLiteral("堰槛边缘成钝角"), QStringLiteral("水力条件不利")};
}

QString inletTipText()
{
    // Two columns under a heavy top and bottom, light bars between.
    BoxTable t({{24}, {18}}, BoxWeight::Light, false);
    auto row = [&](const QString& name, const char* phi, const char* m) {
        t.row({{sp(4) + name}, {sp(1) + QLatin1String(phi) + sp(6) + QLatin1String(m)}});
    };
    t.rule();
    t.row({{sp(4) + QStringLiteral("进") + sp(2) + QStringLiteral("口") + sp(2) + QStringLiteral("条") +
            sp(2) + QStringLiteral("件")},
           {sp(2) + QStringLiteral("φ") + sp(1) + kIdeoSpace + sp(1) + kIdeoSpace + sp(2) +
            QStringLiteral("m") + sp(1) + kIdeoSpace}});
    t.rule();
    const QStringList names = inletItems();
    const char* const phi[] = {"1.00", "0.95", "0.92", "0.88", "0.85", "0.80"};
    const char* const m[] = {"0.385", "0.365", "0.350", "0.335", "0.320", "0.300"};
    for (int k = 0; k < names.size(); ++k) {
        if (k > 0)
            t.rule(BoxWeight::Light);
        row(names[k], phi[k], m[k]);
    }
    t.rule();
    return boxJoined(QStringList{sp(15) + kIdeoSpace + QStringLiteral("系数φ、m值") + sp(14)} + t.lines());
}

QString methodCaption(int method)
{
    return method == 1 ? QStringLiteral("水力指数法") : QStringLiteral("分段累计法");
}

}  // namespace mqf
