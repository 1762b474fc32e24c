#include "canals/core/jbdlosstable.h"

namespace losstable {

QString caption() { return QStringLiteral("表5-3-1  渐变段局部损失系数"); }

QList<QStringList> cells()
{
    return {
        {QStringLiteral("序号"), QStringLiteral("渐变段型式"), QStringLiteral("ζ1"),
         QStringLiteral("ζ2")},
        {QStringLiteral("(1)"), QStringLiteral("反弯扭曲面形"), QStringLiteral("0.10"),
         QStringLiteral("0.20")},
        {QStringLiteral("(2)"), QStringLiteral("1/4圆弧形"), QStringLiteral("0.15"),
         QStringLiteral("0.20")},
        {QStringLiteral("(3)"), QStringLiteral("方头形"), QStringLiteral("0.30"),
         QStringLiteral("0.70")},
        {QStringLiteral("(4)"), QStringLiteral("直线扭曲面形"), QStringLiteral("0.05～0.3"),
         QStringLiteral("0.3～0.5")},
    };
}

QList<int> columnWidths() { return {500, 1200, 1200, 1200}; }

QString note()
{
    return QStringLiteral("注：ζ1、ζ2值的大小与渐变段形式及其水面收敛角θ1、水面扩散角θ2有关。"
                          "表中的（1）～（3）号ζ1、ζ2值，适用θ<12.5°；（4）号直线扭曲面形，"
                          "当θ1=15°～37°，   ζ1=0.05～0.30；当θ2=10°～17°，ζ2=0.3～0.5。");
}

}  // namespace losstable
