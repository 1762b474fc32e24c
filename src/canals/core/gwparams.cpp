#include "canals/core/gwparams.h"

namespace gw {

QStringList nodeRowLabels()
{
    return {QStringLiteral("结点编号k"), QStringLiteral("结点供水流量qk(l/s)"),
            QStringLiteral("管段编号i"), QStringLiteral("系数Bik"),
            QStringLiteral("初设管段流量Qi1(l/s)")};
}

QStringList loopRowLabels()
{
    return {QStringLiteral("环路编号j"),         QStringLiteral("结点编号k"),
            QStringLiteral("管段编号i"),         QStringLiteral("初设管段流量Qi1(l/s)"),
            QStringLiteral("系数Aij"),           QStringLiteral("管段长度li(m)"),
            QStringLiteral("管段直径di(mm)"),    QStringLiteral("管段糙率n"),
            QStringLiteral("管段流量Qi(l/s)"),   QStringLiteral("管段水头损失hfi(m)")};
}

QString resultsLabel() { return QStringLiteral("计算结果"); }

bool nodeRowEditable(int row) { return row == noderow::Pipe; }

bool loopRowEditable(int row)
{
    return row == looprow::StartNode || row == looprow::Pipe || row == looprow::Length
        || row == looprow::Diameter || row == looprow::Roughness;
}

QString projectExtension() { return QStringLiteral(".gw"); }
QString projectFolder() { return QStringLiteral("管道及管网"); }

QString instructionsText()
{
    const QString indent(4, QLatin1Char(' '));
    const QStringList lines{
        QString(),
        QStringLiteral("使用说明："),
        indent + QStringLiteral("1、首先根据已知的结点供水流量qk（其和应等于0），初步假定各管段水流方向及流量大小Qi，并满足ΣBik*Qi+qk=0；Bik取值：当结点K处管段i的水流方向为流出结点，Bik=+1，否则Bik=-1；"),
        indent + QStringLiteral("2、初设流量分配完成，进行各环路管段参数的填写；并根据水流方向确定系数Aij，当环路j中管段i的流动方向为顺时针方向Aij=+1，否则Aij=-1；"),
        indent + QStringLiteral("※为保证Aij的准确性，请注意在输入结点与管段编号时按环路顺时针输入，并且管段与顺时针起始结点对应※"),
        indent + QStringLiteral("3、以上步骤完成后即可进行计算。"),
        indent + QStringLiteral("※表中黄色部分由程序自动算出。※"),
    };
    return lines.join(QStringLiteral("\r\n"));
}

QString economicVelocityTable()
{
    auto b = [](int n) { return QString(n, QLatin1Char(' ')); };
    const QStringList lines{
        QStringLiteral("管道类型") + b(12) + QStringLiteral("经济流速（m/s）") + b(6)
            + QStringLiteral("管道类型") + b(11) + QStringLiteral("经济流速（m/s）"),
        QString(38, QChar(0x2014)),
        QStringLiteral("水泵吸水管") + b(12) + QStringLiteral("0.8～1.25") + b(12)
            + QStringLiteral("钢筋混凝土管") + b(16) + QStringLiteral("2～4"),
        QStringLiteral("水泵压水管") + b(12) + QStringLiteral("1.5～2.5") + b(14)
            + QStringLiteral("水电站引水管") + b(16) + QStringLiteral("5～6"),
        b(1) + QStringLiteral("露天钢管") + b(15) + QStringLiteral("4～6") + b(15)
            + QStringLiteral("自来水管d=100～200mm") + b(4) + QStringLiteral("0.6～1.0"),
        b(1) + QStringLiteral("地下钢管") + b(15) + QStringLiteral("3～4.5") + b(12)
            + QStringLiteral("自来水管d=200～400mm") + b(4) + QStringLiteral("1.0～1.4"),
        QStringLiteral("水泵式供水系统吸水管") + b(1) + QStringLiteral("1.2～2.0") + b(3)
            + QStringLiteral("水泵式供水系统压力管") + b(3) + QStringLiteral("1.5～2.5"),
        QStringLiteral("自流式供水系统，水头H=15～60m") + b(41) + QStringLiteral("1.5～7.0"),
        QStringLiteral("自流式供水系统，水头H<15m") + b(49) + QStringLiteral("0.6～1.5"),
        QStringLiteral("一般给水管道") + b(76) + QStringLiteral("1.0～3.0") + b(215),
    };
    return lines.join(QStringLiteral("\r\n"));
}

QString copyTitle() { return QStringLiteral("环状管网平差计算结果表"); }

} // namespace gw
