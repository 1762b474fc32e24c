#include "channels/mqftables.h"

#include "platform/report.h"

#include <QStringList>
#include <QVector>
#include <algorithm>

namespace {

// ---------------------------------------------------------------------------
// Box tables. A table is a list of lines; a line is a list of segments, each
// so many full-width cells wide, holding text or a horizontal rule, with a
// border between neighbouring segments and at both ends. The border
// characters are chosen from the rules beside them and from the borders of
// the lines above and below, so that spans and partial rules join neatly.

struct Seg {
    int cells = 0;
    QString text;
    bool rule = false;
    bool center = false;
};
using Line = QVector<Seg>;

Seg text(int cells, const QString& t = QString(), bool center = false)
{
    return {cells, t, false, center};
}
Seg rule(int cells) { return {cells, QString(), true, false}; }

QVector<int> borders(const Line& l)
{
    QVector<int> b{0};
    int pos = 0;
    for (const Seg& s : l) {
        pos += 1 + s.cells;
        b << pos;
    }
    return b;
}

QChar junction(bool up, bool down, bool left, bool right)
{
    const int k = (up ? 8 : 0) | (down ? 4 : 0) | (left ? 2 : 0) | (right ? 1 : 0);
    switch (k) {
    case 15: return QChar(0x254B);  // ╋
    case 13: return QChar(0x2523);  // ┣
    case 14: return QChar(0x252B);  // ┫
    case 7: return QChar(0x2533);   // ┳
    case 11: return QChar(0x253B);  // ┻
    case 5: return QChar(0x250F);   // ┏
    case 6: return QChar(0x2513);   // ┓
    case 9: return QChar(0x2517);   // ┗
    case 10: return QChar(0x251B);  // ┛
    case 3: case 1: case 2: return QChar(0x2501);  // ━
    default: return QChar(0x2503);  // ┃
    }
}

QString pad(const QString& t, int width, bool center)
{
    const int gap = std::max(0, width - displayWidth(t));
    const int before = center ? gap / 2 : 0;
    return QString(before, QLatin1Char(' ')) + t + QString(gap - before, QLatin1Char(' '));
}

QStringList render(const QVector<Line>& lines)
{
    QStringList out;
    for (int k = 0; k < lines.size(); ++k) {
        const Line& l = lines[k];
        const QVector<int> here = borders(l);
        const QVector<int> above = k > 0 ? borders(lines[k - 1]) : QVector<int>();
        const QVector<int> below = k + 1 < lines.size() ? borders(lines[k + 1]) : QVector<int>();
        QString s;
        for (int b = 0; b < here.size(); ++b) {
            const bool left = b > 0 && l[b - 1].rule;
            const bool right = b < l.size() && l[b].rule;
            s += junction(above.contains(here[b]), below.contains(here[b]), left, right);
            if (b < l.size()) {
                const Seg& g = l[b];
                s += g.rule ? QString(g.cells, QChar(0x2501)) : pad(g.text, 2 * g.cells, g.center);
            }
        }
        out << s;
    }
    return out;
}

Line ruleLine(const QVector<int>& widths)
{
    Line l;
    for (int w : widths)
        l << rule(w);
    return l;
}

// A body group: a label in the first column spanning all its rows, the rows
// themselves (one text list per further column), rules between the rows
// over the further columns when `innerRules`. With `subLabels` the first
// column is split into the label (one cell) and a sub-label per row (one
// cell), and the label stands on the first inner rule.
struct Group {
    QStringList label;
    QVector<QVector<QStringList>> rows;
    bool innerRules = true;
    QStringList subLabels;
};

// Index of the line where a block of `n` lines starts when centred in `h`
// lines (a lone line below the middle when h is even).
int centred(int h, int n) { return std::max(0, (h - n + 1) / 2); }

QVector<Line> groupLines(const QVector<int>& widths, const Group& g)
{
    const bool split = !g.subLabels.isEmpty();
    QVector<int> heights;
    int total = 0;
    for (const auto& row : g.rows) {
        int h = 1;
        for (const QStringList& cell : row)
            h = std::max(h, int(cell.size()));
        heights << h;
        total += h;
    }
    if (g.innerRules)
        total += int(g.rows.size()) - 1;
    if (total < g.label.size()) {
        heights.last() += int(g.label.size()) - total;
        total = int(g.label.size());
    }
    const int firstRule = split && g.innerRules && g.rows.size() > 1 ? heights[0] : -1;
    const int labelAt = firstRule >= 0 ? firstRule - (int(g.label.size()) - 1) / 2
                                       : centred(total, int(g.label.size()));

    QVector<Line> out;
    int t = 0;  // line index within the group
    auto first = [&](Line& l, int rowIndex, int lineInRow, bool isRule) {
        const int li = t - labelAt;
        const QString lab = li >= 0 && li < g.label.size() ? g.label[li] : QString();
        if (!split) {
            l << text(widths[0], lab, true);
            return;
        }
        l << text(1, lab, true);
        if (isRule) {
            l << rule(widths[0] - 2);
        } else {
            const int h = heights[rowIndex];
            l << text(widths[0] - 2, lineInRow == centred(h, 1) ? g.subLabels.value(rowIndex) : QString(),
                      true);
        }
    };
    for (int r = 0; r < g.rows.size(); ++r) {
        if (r > 0 && g.innerRules) {
            Line l;
            first(l, r, 0, true);
            for (int c = 1; c < widths.size(); ++c)
                l << rule(widths[c]);
            out << l;
            ++t;
        }
        for (int k = 0; k < heights[r]; ++k) {
            Line l;
            first(l, r, k, false);
            for (int c = 1; c < widths.size(); ++c) {
                const QStringList cell = g.rows[r].value(c - 1);
                if (cell.size() == 1) {
                    // A one-line cell stands in the middle of its row.
                    l << text(widths[c], k == centred(heights[r], 1) ? cell[0] : QString(),
                              c == widths.size() - 1);
                } else {
                    l << text(widths[c], cell.value(k));
                }
            }
            out << l;
            ++t;
        }
    }
    return out;
}

// The rule between two groups, split in the first column where a
// neighbouring group splits it.
Line groupRule(const QVector<int>& widths, bool split)
{
    Line l;
    if (split)
        l << rule(1) << rule(widths[0] - 2);
    else
        l << rule(widths[0]);
    for (int c = 1; c < widths.size(); ++c)
        l << rule(widths[c]);
    return l;
}

QVector<Line> body(const QVector<int>& widths, const QVector<Group>& groups)
{
    QVector<Line> out;
    for (int k = 0; k < groups.size(); ++k) {
        if (k > 0)
            out << groupRule(widths, !groups[k - 1].subLabels.isEmpty() ||
                                         !groups[k].subLabels.isEmpty());
        out += groupLines(widths, groups[k]);
    }
    return out;
}

QStringList sl(std::initializer_list<const char*> items)
{
    QStringList l;
    for (const char* s : items)
        l << QString::fromUtf8(s);
    return l;
}

QString joined(const QStringList& lines) { return lines.join(QStringLiteral("\r\n")); }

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

QVector<Line> riverHeader(const QVector<int>& w)
{
    const int span = w[1] + w[2] + w[3] + 2;
    Line top;
    top << rule(w[0]) << rule(span) << rule(w[4]);
    Line l1;
    l1 << text(w[0], QStringLiteral("类"), true) << text(span, QStringLiteral("河  段  特  征"), true)
       << text(w[4]);
    Line mid;
    mid << text(w[0]) << rule(w[1]) << rule(w[2]) << rule(w[3]) << text(w[4], QStringLiteral("n"), true);
    Line l3;
    l3 << text(w[0], QStringLiteral("型"), true)
       << text(w[1], QStringLiteral("河床组成及床面特征"), true)
       << text(w[2], QStringLiteral("平面形态及水流流态"), true)
       << text(w[3], QStringLiteral("岸壁特性"), true) << text(w[4]);
    return {top, l1, mid, l3};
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

Group single(const char* type, const RiverRow& r)
{
    Group g;
    g.label = QStringList{QString::fromUtf8(type)};
    g.rows = {riverCells(r)};
    return g;
}

Group subtypes(const char* type, std::initializer_list<int> rows, std::initializer_list<const char*> subs)
{
    Group g;
    g.label = QStringList{QString::fromUtf8(type)};
    for (int r : rows)
        g.rows << riverCells(kRiver[r]);
    g.subLabels = sl(subs);
    return g;
}

}  // namespace

QString riverRoughnessTable(int page)
{
    QVector<int> w = {3, 10, page == 0 ? 16 : 22, 11, 6};
    QVector<Group> groups;
    QStringList lines;
    if (page == 0) {
        lines << QString(42, QLatin1Char(' ')) + QStringLiteral("天然河道糙率n值");
        groups << single("I", kRiver[0]) << single("Ⅱ", kRiver[1])
               << subtypes("Ⅲ", {2, 3}, {"1", "2"}) << subtypes("Ⅳ", {4}, {"1"});
    } else {
        lines << QStringLiteral(" 续表") + QString(40, QLatin1Char(' ')) + QStringLiteral("天然河道糙率n值");
        groups << subtypes("Ⅳ", {5}, {"2"}) << single("Ⅴ", kRiver[6]) << single("Ⅵ", kRiver[7]);
    }
    QVector<Line> table = riverHeader(w);
    table << groupRule(w, !groups.first().subLabels.isEmpty());
    table += body(w, groups);
    table << groupRule(w, !groups.last().subLabels.isEmpty());
    lines += render(table);
    if (page == 0)
        lines << QStringLiteral("再次点击按纽继续");
    return joined(lines);
}

QString profileTypeTable()
{
    const QVector<int> w = {4, 11, 26};
    auto grp = [](const char* slope, std::initializer_list<std::pair<const char*, QStringList>> rows) {
        Group g;
        g.label = QStringList{QString::fromUtf8(slope)};
        for (const auto& r : rows)
            g.rows << QVector<QStringList>{QStringList{QString::fromUtf8(r.first)}, r.second};
        return g;
    };
    const QVector<Group> groups = {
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
    Line head;
    head << text(w[0], QStringLiteral("底坡"), true) << text(w[1], QStringLiteral("水面曲线类型"), true)
         << text(w[2], QStringLiteral("水面曲线特性和控制断面"), true);
    QVector<Line> table = {ruleLine(w), head, ruleLine(w)};
    table += body(w, groups);
    table << ruleLine(w);
    QStringList lines;
    lines << QString(26, QLatin1Char(' ')) + QStringLiteral("棱柱形渠道各型水面曲线特性和控制断面 ");
    lines += render(table);
    return joined(lines);
}

QString channelRoughnessTable()
{
    auto kind = [](QStringList label, std::initializer_list<std::pair<QStringList, const char*>> rows) {
        Group g;
        g.label = std::move(label);
        g.innerRules = false;
        for (const auto& r : rows)
            g.rows << QVector<QStringList>{r.first, QStringList{QString::fromUtf8(r.second)}};
        return g;
    };
    auto one = [](const char* s) { return QStringList{QString::fromUtf8(s)}; };
    const QVector<Group> left = {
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
    const QVector<Group> right = {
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
    auto table = [](const QVector<int>& w, const QVector<Group>& groups) {
        Line head;
        head << text(w[0], QStringLiteral("类  别"), true)
             << text(w[1], QStringLiteral("壁  面  特  征"), true) << text(w[2]);
        QVector<Line> t = {ruleLine(w), head, ruleLine(w)};
        t += body(w, groups);
        t << ruleLine(w);
        return render(t);
    };
    const QStringList l = table({5, 27, 7}, left);
    const QStringList r = table({5, 26, 6}, right);
    QStringList lines;
    lines << QString(86, QLatin1Char(' ')) + QStringLiteral("人工管(渠)道糙率n值 ");
    for (int k = 0; k < std::max(l.size(), r.size()); ++k)
        lines << l.value(k) + r.value(k);
    lines << QStringLiteral(" 本表根据1965年陕西省勘测设计院及1963年以来水利电力部昆明勘测设计院科研所的实测资料，"
                            "并参考水利电力部东北勘测设计院的资料经综合整理，提供选用。");
    return joined(lines);
}
