#include "channels/core/mqftables.h"

#include "platform/core/boxtable.h"

#include <QStringList>
#include <QVector>
#include <algorithm>

namespace {

QStringList sl(std::initializer_list<const char*> items)
{
    QStringList l;
    for (const char* s : items)
        l << QString::fromUtf8(s);
    return l;
}

// ---------------------------------------------------------------------------
// Natural-river roughness

struct RiverRow {
    QStringList bed, plan, bank;
    QString n;
};

QVector<QStringList> riverCells(const RiverRow& r)
{
    return {r.bed, r.plan, r.bank, {r.n}};
}

// Columns: type, sub-type, bed, plan form, banks, n. A type without
// sub-types spans the first two columns.
void riverHeader(BoxTable& t)
{
    const auto c = BoxAlign::Center;
    t.rule();
    t.line({boxText(t.span(0, 1), QStringLiteral("类"), c),
            boxText(t.span(2, 4), QStringLiteral("河  段  特  征"), c), boxText(t.width(5))});
    t.line({boxText(t.span(0, 1)), boxRule(t.width(2)), boxRule(t.width(3)), boxRule(t.width(4)),
            boxText(t.width(5), QStringLiteral("n"), c)});
    t.line({boxText(t.span(0, 1), QStringLiteral("型"), c),
            boxText(t.width(2), QStringLiteral("河床组成及床面特征"), c),
            boxText(t.width(3), QStringLiteral("平面形态及水流流态"), c),
            boxText(t.width(4), QStringLiteral("岸壁特性"), c), boxText(t.width(5))});
    t.rule();
}

const RiverRow kRiver[] = {
    {sl({"河床为沙质组成，床面", "较平整"}), sl({"河段顺直，断面规整，水流通畅"}),
     sl({"两侧岸壁为土质或土砂质", "形状较整齐"}), QStringLiteral("0.020～0.024")},
    {sl({"河床为板岩，沙砾石或", "卵石组成床面较平整"}), sl({"河段顺直，断面规整，水流通畅"}),
     sl({"两侧岸壁为土砂或石质，", "形状较整齐"}), QStringLiteral("0.022～0.026")},
    {sl({"沙质河床，河底不太", "平整"}), sl({"上游顺直．下游接缓弯，水流不够通", "畅，有局部回流"}),
     sl({"两岸侧壁为黄土，", "长有杂草"}), QStringLiteral("0.025～0.029")},
    {sl({"河底为砂砾或卵石组", "成，底坡较均匀，床", "面尚平整"}),
     sl({"河段顺直段较长，断面较规整，", "水流较通畅，基本上无死水，斜流", "或回流"}),
     sl({"两侧岸壁为土砂，岩石，", "略有杂草小树，形状较", "整齐"}), QStringLiteral("0.025～0.029")},
    {sl({"细沙，河底中有稀疏", "水草或水生植物"}),
     sl({"河段不够顺直，上下游附近弯曲，", "有挑水坝，水流不通畅"}),
     sl({"土质岸壁，一岸坍塌严", "重，为锯齿状，长有稀疏", "杂草及灌木；一岸坍塌，", "长有稠密杂草或芦苇"}),
     QStringLiteral("0.030～0.034")},
    {sl({"河床为砾石或卵石组", "成，底坡尚均匀，床", "面不平整"}),
     sl({"顺直段距上弯道不远，断面尚规整，水流尚通畅，", "斜流或回流不甚明显"}),
     sl({"一测岸壁为石质，陡坡，", "形状尚整齐，另侧岸壁", "为砂石，略有杂草，小", "树，形状尚整齐"}),
     QStringLiteral("0.030～0.034")},
    {sl({"河底为卵石、块石组", "成，间有大漂石，底坡", "尚均匀，床面不平整"}),
     sl({"顺直段夹于两弯道之间，距离不远，断面尚规整，", "水流显出斜流，回流或死水现象"}),
     sl({"两侧岸壁均为石质，", "陡坡，有杂草，树木形状", "尚整齐"}), QStringLiteral("0.035～0.040")},
    {sl({"河床为卵石，块石，", "乱石；或大埋石，大乱", "石及大孤石组成；床面", "不平整，底坡有凹凸状"}),
     sl({"河段不顺直，上下游有急弯，或下游有急滩、深坑", "等。河段处于S形不顺直段，不整齐，有阻塞或",
         "岩溶情况较发育，水流不通畅，有斜流，回流，漩", "涡，死水现象。河段上游为蛮道或为两河汇口，落",
         "差大，水流急，河中有严重阻塞，或两测有深入河", "中的岩石，伴有深 潭或有回流等。上游为弯道，",
         "河段不顺直，水行于深槽峡谷间，多阻塞，水流湍", "急，水声较大"}),
     sl({"两侧岸壁为岩石及砂", "土，长有杂草，树木，形", "状尚整齐。两侧岸壁为石", "质砂夹乱石，风化页岩，",
         "崎岖不平整，上面生长杂", "草，树木"}),
     QStringLiteral("0.04～0.l0")},
};

BoxGroup single(const char* type, const RiverRow& r)
{
    BoxGroup g;
    g.label = QStringList{QString::fromUtf8(type)};
    g.labelColumns = 2;
    g.rows = {riverCells(r)};
    return g;
}

// A type split into sub-types, numbered in the second column.
BoxGroup subtypes(const char* type, std::initializer_list<int> rows, std::initializer_list<const char*> subs)
{
    BoxGroup g;
    g.label = QStringList{QString::fromUtf8(type)};
    g.labelOnFirstRule = true;
    auto sub = subs.begin();
    for (int r : rows)
        g.rows << (QVector<QStringList>{{QString::fromUtf8(*sub++)}} + riverCells(kRiver[r]));
    return g;
}

// The groups one after another, a rule after each.
void body(BoxTable& t, const QVector<BoxGroup>& groups)
{
    for (const BoxGroup& g : groups)
        t.group(g).rule();
}

}  // namespace

QString riverRoughnessTable(int page)
{
    const auto c = BoxAlign::Center;
    BoxTable t({{2, c}, {2, c}, {20}, {page == 0 ? 32 : 44}, {22}, {12, c}});
    QVector<BoxGroup> groups;
    QStringList lines;
    if (page == 0) {
        lines << QString(42, QLatin1Char(' ')) + QStringLiteral("天然河道糙率n值");
        groups << single("I", kRiver[0]) << single("Ⅱ", kRiver[1])
               << subtypes("Ⅲ", {2, 3}, {"1", "2"}) << subtypes("Ⅳ", {4}, {"1"});
    } else {
        lines << QStringLiteral(" 续表") + QString(40, QLatin1Char(' ')) + QStringLiteral("天然河道糙率n值");
        groups << subtypes("Ⅳ", {5}, {"2"}) << single("Ⅴ", kRiver[6]) << single("Ⅵ", kRiver[7]);
    }
    riverHeader(t);
    body(t, groups);
    lines += t.lines();
    if (page == 0)
        lines << QStringLiteral("再次点击按纽继续");
    return boxJoined(lines);
}

QString profileTypeTable()
{
    const auto c = BoxAlign::Center;
    auto grp = [](const char* slope, std::initializer_list<std::pair<const char*, QStringList>> rows) {
        BoxGroup g;
        g.label = QStringList{QString::fromUtf8(slope)};
        for (const auto& r : rows)
            g.rows << QVector<QStringList>{QStringList{QString::fromUtf8(r.first)}, r.second};
        return g;
    };
    const QVector<BoxGroup> groups = {
        grp("i<ik", {{"aⅠ型，缓流，壅水曲线", sl({"上游端水深渐近于ho，控制在下游端，水深大于ho"})},
                     {"bⅠ型，缓流，降水曲线", sl({"上游端水深渐近于ho，控制在下游端，下游水深hs≤hk时，",
                                                   "取计算水深hp=hk；hs>hk时，hp=hs"})},
                     {"cⅠ型，急流，壅水曲线", sl({"控制在上游端收缩断面处"})}}),
        grp("i>ik", {{"aⅡ型，缓流，壅水曲线", sl({"控制在下游端"})},
                     {"bⅡ型，急流，降水曲线", sl({"下游端渐近于ho，控制在上游端，控制水深小于hk"})},
                     {"cⅡ型，急流，壅水曲线", sl({"下游端渐近于ho，控制在上游端收缩断面处"})}}),
        grp("i=ik", {{"aⅢ型，缓流，壅水曲线", sl({"上游端渐近于hk，控制在下游端，控制水深大于hk"})},
                     {"cⅢ型，急流，壅水曲线", sl({"下游端渐近于hk，控制在上游端"})}}),
        grp("i=0", {{"bo型，缓流，降水曲线", sl({"控制在下游端，计算水深同hk"})},
                    {"co型，急流，壅水曲线", sl({"控制在上游端收缩断面处"})}}),
    };
    BoxTable t({{8, c}, {22}, {52, c}});
    t.rule();
    t.line({boxText(t.width(0), QStringLiteral("底坡"), c), boxText(t.width(1), QStringLiteral("水面曲线类型"), c),
            boxText(t.width(2), QStringLiteral("水面曲线特性和控制断面"), c)});
    t.rule();
    body(t, groups);
    QStringList lines;
    lines << QString(26, QLatin1Char(' ')) + QStringLiteral("棱柱形渠道各型水面曲线特性和控制断面 ");
    lines += t.lines();
    return boxJoined(lines);
}

QString channelRoughnessTable()
{
    auto kind = [](QStringList label, std::initializer_list<std::pair<QStringList, const char*>> rows) {
        BoxGroup g;
        g.label = std::move(label);
        g.innerRules = BoxWeight::None;
        for (const auto& r : rows)
            g.rows << QVector<QStringList>{r.first, QStringList{QString::fromUtf8(r.second)}};
        return g;
    };
    auto one = [](const char* s) { return QStringList{QString::fromUtf8(s)}; };
    const QVector<BoxGroup> left = {
        kind(one("岩  石"), {{one("经良好修整"), "0.025"},
                             {one("经中等修整，无凸出部分"), "0.030"},
                             {one("经中等修整，有凸出部分"), "0.033"},
                             {one("未经修整的有凸出部分"), "0.035～0.045"}}),
        kind(one("混凝土衬砌"),
             {{one("以纯水泥抹面，表面光滑，但大范围平整度稍差"), "0.0115～0.0125"},
              {one("底坡、边壁顺直，采用钢模且拼接良好者"), "0.012～0.013"},
              {one("底坡、边壁顺直，木模拼接缝间凹凸度控制在3～5mm内"), "0.0125～0.0135"},
              {one("木模拼接缝间凹凸度控制在3～5mm，但底、壁稍欠顺直"), "0.013～0.014"},
              {one("木模拼接不良，缝间凹凸度达5～20ram，且底壁不够顺直"), "0.014～0.017"}}),
        kind(sl({"预制混凝土", "板护面"}),
             {{one("板面在1.5×1.5m以上，底、壁顺直，拼砌良好，勾缝平整"), "0.0125～0.0135"},
              {one("板面在1.5×1.5m以上，底、壁稍欠顺直，拼砌勾缝稍欠平整"), "0.013～0.014"}}),
    };
    const QVector<BoxGroup> right = {
        kind(sl({"浆砌条石、", "块石"}),
             {{sl({"底、壁顺直，石面平整，石块在30～40cm以上，拼砌良好，", "勾缝饱满平整"}), "0.015～0.017"},
              {one("底、壁较顺直，石面尚平整，拼砌良好，但勾缝凸起"), "0.017～0.020"},
              {one("底、壁欠顺直，石块尺寸较小，拼砌勾缝一般平整"), "0.020～0.025"}}),
        kind(one("干砌块石"), {{one("底、壁欠顺直，拼砌一般，石块尺寸较小"), "0.025～0.033"}}),
        kind(one("喷锚支护"), {{one("岩面经水泥喷浆"), "0.020～0.030"}, {one("岩面喷射混凝土"), "0.030～0.033"}}),
        kind(one("不衬砌隧洞"), {{one("一般爆破"), "0.035～0.044"},
                                 {one("光面爆破"), "0.025～0.032"},
                                 {one("掘进机全断面开挖"), "0.020～0.025"}}),
    };
    auto table = [](int features, int n, const QVector<BoxGroup>& groups) {
        const auto c = BoxAlign::Center;
        BoxTable t({{10, c}, {features}, {n, c}});
        t.rule();
        t.line({boxText(t.width(0), QStringLiteral("类  别"), c),
                boxText(t.width(1), QStringLiteral("壁  面  特  征"), c), boxText(t.width(2))});
        t.rule();
        body(t, groups);
        return t.lines();
    };
    // The two halves stand side by side.
    const QStringList l = table(54, 14, left);
    const QStringList r = table(52, 12, right);
    QStringList lines;
    lines << QString(86, QLatin1Char(' ')) + QStringLiteral("人工管(渠)道糙率n值 ");
    for (int k = 0; k < std::max(l.size(), r.size()); ++k)
        lines << l.value(k) + r.value(k);
    lines << QStringLiteral(" 本表根据1965年陕西省勘测设计院及1963年以来水利电力部昆明勘测设计院科研所的实测资料，"
                            "并参考水利电力部东北勘测设计院的资料经综合整理，提供选用。");
    return boxJoined(lines);
}
