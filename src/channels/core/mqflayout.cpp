#include "channels/core/mqflayout.h"

#include "platform/core/boxtable.h"

#include <array>

namespace mqf {

namespace {

QString sp(int n) { return QString(n, QLatin1Char(' ')); }

const QChar kIdeoSpace(0x3000);

struct LayoutRow {
    int rows;
    const char* values;  // '|'-separated defaults
    const char* labels;  // '|'-separated labels (may be empty)
};

// Uniform mode: defaults from row 1, labels from row 5.
const std::array<LayoutRow, 7> kUniform = {{
    {7, "350|0.001|0.014|1.05|10|0.5", "渠底宽度b(m)|边坡系数m"},
    {6, "100|0.001|0.014|1.05|10", "圆形断面直径d(m)"},
    {6, "100|0.001|0.014|1.05|2", "半径r(m)"},
    {5, "100|0.001|0.014|1.05", ""},
    {10, "500|0.001|0.014|1.05|5|40|5|2|2",
     "渠底宽度b1(m)|上断面渠底宽b2(m)|下断面高度h1(m)|上边坡系数m1|下边坡系数m2"},
    {8, "350|0.001|0.014|1.05|10|0.5|0.2", "渠底宽度b(m)|边坡系数m|弧底矢高f(m)"},
    {16, "922.6|0.003|0.014|1.05|20|30|30|2|2|2.5|2.5|3|3|0.025|0.03",
     "渠底宽度b(m)|左平台宽b1(m)|右平台宽b2(m)|左平台高度h1(m)|右平台高度h2(m)|"
     "下左边坡系数m1|下右边坡系数m2|上左边坡系数m3|上右边坡系数m4|主槽糙率n1|上断面糙率n2"},
}};

// Profile mode: defaults from row 3, labels from row 9.
const std::array<LayoutRow, 6> kProfile = {{
    {11, "350|4|360|0.001|0.014|1.05|10|0.5", "渠底宽度b(m)|边坡系数m"},
    {10, "100|3|1000|0.001|0.014|1.05|10", "圆形断面直径d(m)"},
    {10, "100|3|1000|0.001|0.014|1.05|2", "半径r(m)"},
    {9, "100|3|1000|0.001|0.014|1.05", ""},
    {14, "500|8|1000|0.001|0.014|1.05|5|40|5|2|2",
     "渠底宽度b1(m)|上断面渠底宽b2(m)|下断面高度h1(m)|上边坡系数m1|下边坡系数m2"},
    {12, "350|4|360|0.001|0.014|1.05|10|0.5|0.2", "渠底宽度b(m)|边坡系数m|弧底矢高f(m)"},
}};

QStringList split(const char* s)
{
    const QString t = QString::fromUtf8(s);
    return t.isEmpty() ? QStringList() : t.split(QLatin1Char('|'));
}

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

SectionLayout sectionLayout(int mode, int listIndex)
{
    SectionLayout l;
    const bool uniform = mode == UniformMode;
    const int count = uniform ? int(kUniform.size()) : int(kProfile.size());
    if (listIndex < 0 || listIndex >= count)
        return l;
    const LayoutRow& r = uniform ? kUniform[listIndex] : kProfile[listIndex];
    l.rows = r.rows;
    l.firstValueRow = uniform ? 1 : 3;
    l.values = split(r.values);
    l.firstLabelRow = firstSectionRow(mode);
    l.labels = split(r.labels);
    l.hideRoughnessRow = uniform && listIndex == 6;
    return l;
}

QStringList loadLabels(int mode)
{
    if (mode == UniformMode)
        return {QStringLiteral("流量Q(m3/s)"), QStringLiteral("底坡i"), QStringLiteral("糙率n"),
                QStringLiteral("动能修正系数α")};
    return {QStringLiteral("断面形式选择"), QStringLiteral("控制端选择"), QStringLiteral("进口条件"),
            QStringLiteral("流量Q(m3/s)"), QStringLiteral("起始水深h(m)"),
            QStringLiteral("流程长L(m)"), QStringLiteral("底坡i"), QStringLiteral("糙率n"),
            QStringLiteral("动能修正系数α")};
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

QStringList targetLabels(int target)
{
    const QString q = QStringLiteral("流量Q(m3/s)");
    const QString i = QStringLiteral("底坡i");
    const QString n = QStringLiteral("糙率n");
    const QString a = QStringLiteral("动能修正系数α");
    const QString h = QStringLiteral("正常水深ho(m)");
    switch (target) {
    case 0: return {q, i, n, a};
    case 1: return {h, i, n, a};
    case 2: return {q, h, n, a};
    case 3: return {q, h, i, a};
    case 4: return {q, i, n, a, h};
    case 5: return {q, i, n, a, QStringLiteral("宽深比β")};
    case 6: return {q, i, n, a, QStringLiteral("设计流速v(m/s)")};
    default: return {};
    }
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

float inletPhi(int index)
{
    static const float phi[6] = {1.0f, 0.95f, 0.92f, 0.88f, 0.85f, 0.8f};
    return index >= 0 && index < 6 ? phi[index] : 0.0f;
}

float inletCoefM(int index)
{
    static const float m[6] = {0.385f, 0.365f, 0.35f, 0.335f, 0.32f, 0.3f};
    return index >= 0 && index < 6 ? m[index] : 0.0f;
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
