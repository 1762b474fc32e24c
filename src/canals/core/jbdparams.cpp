#include "canals/core/jbdparams.h"

namespace jbd {

QString caption() { return QStringLiteral("渐变段"); }
QString projectExtension() { return QStringLiteral(".jbd"); }

QStringList caseCaptions()
{
    return {QStringLiteral("进口收缩渐变段"), QStringLiteral("出口扩散渐变段")};
}
QString caseFrameCaption() { return QStringLiteral("计算内容选择"); }

QStringList paramLabels(TransitionCase c)
{
    if (c == TransitionCase::Outlet)
        return {QStringLiteral("设计流量Q(m3/s)"),
                QStringLiteral("出口渐变段首设计水深h2(m)"),
                QStringLiteral("出口渐变段长度L2(m)"),
                QStringLiteral("出口渐变段首动能修正系数α2"),
                QStringLiteral("出口渐变段末动能修正系数α3"),
                QStringLiteral("出口渐变段的局部水头损失系数ζ2"),
                QStringLiteral("出口渐变段首底宽b2(m)"),
                QStringLiteral("出口渐变段首边坡系数m2"),
                QStringLiteral("出口渐变段末端底宽b3(m)"),
                QStringLiteral("出口渐变段末端边坡系数m3"),
                QStringLiteral("糙率n")};
    return {QStringLiteral("设计流量Q(m3/s)"),
            QStringLiteral("进口渐变段首设计水深h1(m)"),
            QStringLiteral("进口渐变段长度L1(m)"),
            QStringLiteral("进口渐变段首动能修正系数α1"),
            QStringLiteral("进口渐变段末动能修正系数α2"),
            QStringLiteral("进口渐变段的局部水头损失系数ζ1"),
            QStringLiteral("进口渐变段首底宽b1(m)"),
            QStringLiteral("进口渐变段首边坡系数m1"),
            QStringLiteral("进口渐变段末端底宽b2(m)"),
            QStringLiteral("进口渐变段末端边坡系数m2"),
            QStringLiteral("糙率n")};
}

QStringList paramDefaults(TransitionCase c)
{
    return {QStringLiteral("100"), QStringLiteral("6"),   QStringLiteral("20"),
            QStringLiteral("1.0"), QStringLiteral("1.0"),
            c == TransitionCase::Outlet ? QStringLiteral("0.2") : QStringLiteral("0.15"),
            QStringLiteral("8"),   QStringLiteral("1.5"), QStringLiteral("6"),
            QStringLiteral("0.5"), QStringLiteral("0.014")};
}

QList<int> paramColumnWidths() { return {3000, 1060}; }

QString resultLabel(TransitionCase c)
{
    return c == TransitionCase::Outlet ? QStringLiteral("出口水面回升值ΔZ3=")
                               : QStringLiteral("进口水面降落值ΔZ1=");
}

}  // namespace jbd
