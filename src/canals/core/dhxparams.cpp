#include "canals/core/dhxparams.h"

#include "platform/core/inputcheck.h"
#include "platform/core/paramtable.h"

#include <cmath>

namespace dhx {

QString caption() { return QStringLiteral("倒虹吸"); }
QString projectExtension() { return QStringLiteral(".dhx"); }

const ParamTable& params()
{
    // Plausible ranges: sizes and flows of real works, loss coefficients of
    // transitions, roughness of built channels. The segment count is read
    // by segmentCount() (a whole number within 1 .. MaxSegments).
    static const ParamTable table = [] {
        ParamTable t;
        const ParamRange level = ParamRange::closed(kMinLevel, kMaxLevel);
        t.number(QStringLiteral("Q"), QStringLiteral("设计流量Q(m3/s)"), QStringLiteral("100"),
                 ParamRange::positive(kMaxFlow));
        t.number(QStringLiteral("h"), QStringLiteral("上游渠道设计水深h(m)"), QStringLiteral("6"),
                 ParamRange::positive(kMaxDepth));
        t.number(QStringLiteral("hs"), QStringLiteral("下游渠道设计水深hs(m)"), QStringLiteral("5"),
                 ParamRange::positive(kMaxDepth));
        t.number(QStringLiteral("Z0"), QStringLiteral("上游渠道底板高程(m)"), QStringLiteral("100"), level);
        t.number(QStringLiteral("B1"), QStringLiteral("上游渠道底宽B1(m)"), QStringLiteral("8"),
                 ParamRange::nonNegative(kMaxWidth));
        t.number(QStringLiteral("m1"), QStringLiteral("上游渠道边坡系数m1"), QStringLiteral("1.5"),
                 ParamRange::nonNegative(kMaxSlope));
        t.number(QStringLiteral("B2"), QStringLiteral("下游渠道底宽B2(m)"), QStringLiteral("8"),
                 ParamRange::nonNegative(kMaxWidth));
        t.number(QStringLiteral("m2"), QStringLiteral("下游渠道边坡系数m2"), QStringLiteral("1.5"),
                 ParamRange::nonNegative(kMaxSlope));
        t.number(QStringLiteral("B3"), QStringLiteral("进口渐变段末端底宽B3(m)"), QStringLiteral("6"),
                 ParamRange::nonNegative(kMaxWidth));
        t.number(QStringLiteral("m3"), QStringLiteral("进口渐变段末端边坡系数m3"), QStringLiteral("0.5"),
                 ParamRange::nonNegative(kMaxSlope));
        t.number(QStringLiteral("zeta1"), QStringLiteral("进口渐变段的局部水头损失系数ζ1"), QStringLiteral("0.15"),
                 ParamRange::closed(0, kMaxTransitionZeta));
        t.number(QStringLiteral("zeta2"), QStringLiteral("出口渐变段的局部水头损失系数ζ2"), QStringLiteral("0.2"),
                 ParamRange::closed(0, kMaxTransitionZeta));
        t.number(QStringLiteral("n"), QStringLiteral("管身段糙率n"), QStringLiteral("0.014"),
                 ParamRange::positive(kMaxRoughness));
        t.whole(QStringLiteral("count"), QStringLiteral("管身段分段数"), QStringLiteral("3"),
                ParamRange::closed(1, MaxSegments));
        return t;
    }();
    return table;
}

QStringList paramLabels()
{
    QStringList l;
    for (int k = 0; k < params().size(); ++k)
        l << params()[k].label;
    return l;
}

QStringList paramDefaults()
{
    QStringList d;
    for (int k = 0; k < params().size(); ++k)
        d << params()[k].defaultText;
    return d;
}

QList<int> paramColumnWidths() { return {3000, 1060}; }

QString segmentTitle() { return QStringLiteral("分段参数"); }

QStringList segmentHeaders()
{
    return {QStringLiteral("序号"),        QStringLiteral("分段长度li(m)"),
            QStringLiteral("断面型式"),    QStringLiteral("底宽bi(m)"),
            QStringLiteral("侧墙高度di(m)"), QStringLiteral("半径r(m)"),
            QStringLiteral("管道局部水头损失系数ζi")};
}

QList<int> segmentColumnWidths() { return {450, 900, 1060, 900, 900, 800, 1200}; }

QStringList typeItems() { return {QStringLiteral("矩形"), QStringLiteral("圆形")}; }

QStringList typePickTexts(int item)
{
    const QString zero = QStringLiteral("0");
    if (item == 0)
        return {QString(), QString(), zero};
    return {zero, zero, QString()};
}

QString noticeText()
{
    return QStringLiteral("请注意：\r\n\r\n    分段参数中要求按从上游至下游的顺序填写，"
                          "并且必须包含进、出口断面，分段长度可以为0。以保证计算的准确性！");
}

bool segmentCount(const QString& text, int& count)
{
    double v = 0;
    if (!parseNumber(text, v))
        return false;
    // Halves go to the even neighbour, as the grid has always counted.
    const double n = std::nearbyint(v);
    if (!(n >= 0 && n <= MaxSegments))
        return false;
    count = static_cast<int>(n);
    return true;
}

void fitSegmentRows(QList<QStringList>& rows, int count)
{
    while (rows.size() > count)
        rows.removeLast();
    while (rows.size() < count) {
        QStringList row;
        for (int c = 0; c < SegmentColumns; ++c)
            row << QString();
        rows << row;
    }
    for (int i = 0; i < rows.size(); ++i) {
        while (rows[i].size() < SegmentColumns)
            rows[i] << QString();
        rows[i][ColNumber] = QString::number(i + 1);
    }
}

QString panelCaption() { return QStringLiteral("管身断面尺寸(管径)确定"); }
QString velocityCaption() { return QStringLiteral("选定流速v（m/s）"); }
QString velocityDefault() { return QStringLiteral("2.0"); }
QString sizeButtonTip() { return QStringLiteral("管身断面尺寸设计"); }
QString sedimentCheckCaption()
{
    return QStringLiteral("是否进行管内挟沙流速（不淤极限流速）计算");
}
QString settlingKnownCaption() { return QStringLiteral("泥沙沉降速度ωo是否已知"); }
QString panelNote()
{
    return QStringLiteral("    倒虹吸管管身断面直径主要以通过设计流量时要求的控制流速而定。"
                          "一般取v=1.5～2.5m/s，当允许水流有较大的水面跌差及通过含沙水流时，"
                          "可取较大值，反之取较小值，但其最大值一般不宜超过3.5m/s。"
                          "对于含沙水流，应校核其流速是否大于管内挟沙流速。");
}
QString diameterText(const QString& value) { return QStringLiteral("管径D=") + value; }
QString areaText(const QString& value) { return QStringLiteral("断面面积A=") + value; }
QString vnpText(const QString& value) { return QStringLiteral("挟沙流速Vnp=") + value; }
QString vnpUnformed() { return vnpText(QStringLiteral("—")); }

SedimentLayout sedimentLayout(bool settlingKnown)
{
    const QString rho = QStringLiteral("挟沙水流含沙量(以重量百分比计算)");
    const QString d75 = QStringLiteral("挟沙粒径d75(mm)，以重量计小于该粒径的沙占75%");
    if (settlingKnown)
        return {{rho, d75, QStringLiteral("泥沙沉降速度ωo(cm/s)")},
                {QStringLiteral("15"), QStringLiteral("0.1"), QStringLiteral("0.005")}};
    return {{rho, d75, QStringLiteral("沉降泥沙颗粒直径D(mm)"),
             QStringLiteral("水流动力粘性系数μ(g·s/cm2)"),
             QStringLiteral("泥沙颗粒容重γs(g/cm3)"), QStringLiteral("水的容重γs(g/cm3)"),
             QStringLiteral("挟沙水流温度(℃)")},
            {QStringLiteral("15"), QStringLiteral("1.6"), QStringLiteral("0.1"),
             QStringLiteral("0.0001"), QStringLiteral("2.65"), QStringLiteral("1.0"),
             QStringLiteral("20")}};
}

QList<int> sedimentColumnWidths() { return {3100, 1000}; }

}  // namespace dhx
