#include "channels/core/mqfparams.h"

#include "channels/core/mqflayout.h"

#include <cmath>

namespace mqf {

namespace {

// The steepest bed either mode takes: a slope of 1, steeper than any
// spillway chute (1:5 and 1:3 are common). The uniform-flow formula and the
// profile's step take the slope for the sine of the bed's angle; past 1:10
// the report says so (mqfreport.h, steepBedNote()).
constexpr double kSteepestBed = 1;

const QString kS1 = QStringLiteral("1"), kS2 = QStringLiteral("2"), kS3 = QStringLiteral("3"),
              kS4 = QStringLiteral("4"), kS6 = QStringLiteral("6");

// The dimensions shared by both modes (shapes 1..6).
void declareSections(ParamTable& t)
{
    // Sizes within any real channel, side slopes up to 1:100.
    const ParamRange pos = ParamRange::positive(1e4), nonNeg = ParamRange::nonNegative(1e4),
                     slope = ParamRange::nonNegative(100);
    t.number("b", QStringLiteral("渠底宽度b(m)"), "10", nonNeg).groupedLine(QStringLiteral("渠底宽度b= %1(m)"), 2);
    t.number("m", QStringLiteral("边坡系数m"), "0.5", slope).groupedLine(QStringLiteral("边坡系数m=%1"), 2);
    t.number("D", QStringLiteral("圆形断面直径d(m)"), "10", pos).groupedLine(QStringLiteral("直径d=%1(m)"), 2);
    t.number("r", QStringLiteral("半径r(m)"), "2", pos).groupedLine(QStringLiteral("半径r=%1(m)"), 2);
    // Two-stage section; the berm width (b2 - b1 - 2*m2*h1)/2 is reported
    // in place of b2.
    t.number("b1", QStringLiteral("渠底宽度b1(m)"), "5", nonNeg).groupedLine(QStringLiteral("渠底宽度b1= %1(m)"), 2);
    t.number("b2", QStringLiteral("上断面渠底宽b2(m)"), "40", pos);
    t.number("h1", QStringLiteral("下断面高度h1(m)"), "5", pos).groupedLine(QStringLiteral("下断面高度h1= %1(m)"), 2);
    t.number("m1", QStringLiteral("上边坡系数m1"), "2", slope).groupedLine(QStringLiteral("上边坡系数m1=%1"), 2);
    t.number("m2", QStringLiteral("下边坡系数m2"), "2", slope).groupedLine(QStringLiteral("下边坡系数m2=%1"), 2);
    // Arc-bottom trapezoid: reported as typed.
    t.number("arcB", QStringLiteral("渠底宽度b(m)"), "10", pos).line(QStringLiteral("渠底宽度b=%1(m)"));
    t.number("arcM", QStringLiteral("边坡系数m"), "0.5", slope).line(QStringLiteral("边坡系数m=%1"));
    t.number("f", QStringLiteral("弧底矢高f(m)"), "0.2", pos).line(QStringLiteral("弧底矢高f=%1(m)"));
}

struct Compound {
    const char* key;
    const char* label;
    const char* line;
    const char* value;
    bool positive;
};

// The compound section with berms (uniform mode), reported as typed.
const Compound kCompound[11] = {
    {"c7b", "渠底宽度b(m)", "渠底宽度b=%1(m)", "20", true},
    {"c7b1", "左平台宽b1(m)", "左平台宽b1=%1(m)", "30", false},
    {"c7b2", "右平台宽b2(m)", "右平台宽b2=%1(m)", "30", false},
    {"c7h1", "左平台高度h1(m)", "左平台高度h1=%1(m)", "2", true},
    {"c7h2", "右平台高度h2(m)", "右平台高度h2=%1(m)", "2", true},
    {"c7m1", "下左边坡系数m1", "下左边坡系数m1=%1", "2.5", false},
    {"c7m2", "下右边坡系数m2", "下右边坡系数m2=%1", "2.5", false},
    {"c7m3", "上左边坡系数m3", "上左边坡系数m3=%1", "3", false},
    {"c7m4", "上右边坡系数m4", "上右边坡系数m4=%1", "3", false},
    {"c7n1", "主槽糙率n1", "主槽糙率n1=%1", "0.025", true},
    {"c7n2", "上断面糙率n2", "上断面糙率n2=%1", "0.03", true},
};

ParamTable uniformTable()
{
    ParamTable t;
    const ParamRange size = ParamRange::positive(1e4), nonNeg = ParamRange::nonNegative(1e4);
    t.list("section", QStringLiteral("断面形式选择"), sectionItems(UniformMode)).notSaved();
    t.number("Q", QStringLiteral("流量Q(m3/s)"), "350", ParamRange::positive(1e6))
        .line(QStringLiteral("流量Q=%1(m3/s)"), 2)
        .defaultIn(kS1, "100").defaultIn(kS2, "100").defaultIn(kS3, "100").defaultIn(kS4, "500")
        .defaultIn(kS6, "922.6");
    t.number("h", QStringLiteral("正常水深ho(m)"), "350", ParamRange::positive(1000));
    t.number("i", QStringLiteral("底坡i"), "0.001", ParamRange::positive(kSteepestBed))
        .groupedLine(QStringLiteral("底坡i=%1"), 5)
        .defaultIn(kS6, "0.003");
    t.number("n", QStringLiteral("糙率n"), "0.014", ParamRange::positive(0.5))
        .groupedLine(QStringLiteral("糙率n=%1"), 5);
    t.number("alpha", QStringLiteral("动能修正系数α"), "1.05", ParamRange::positive(2))
        .groupedLine(QStringLiteral("动能修正系数α=%1"), 2);
    t.number("beta", QStringLiteral("宽深比β"), "10", ParamRange::nonNegative(1000));
    t.number("v", QStringLiteral("设计流速v(m/s)"), "10", ParamRange::positive(100));
    declareSections(t);
    for (const Compound& c : kCompound)
        t.number(QString::fromLatin1(c.key), QString::fromUtf8(c.label), QString::fromLatin1(c.value),
                 c.key[2] == 'n' ? ParamRange::positive(0.5)          // roughness
                 : c.key[2] == 'm' ? ParamRange::nonNegative(100)     // side slopes
                 : c.positive ? size : nonNeg)
            .line(QString::fromUtf8(c.line));
    return t;
}

ParamTable profileTable()
{
    ParamTable t;
    t.list("section", QStringLiteral("断面形式选择"), sectionItems(ProfileMode)).notSaved();
    t.list("controlEnd", QStringLiteral("控制端选择"), controlEndItems(), 1);
    t.list("inlet", QStringLiteral("进口条件"), inletItems(), 0);
    t.number("Q", QStringLiteral("流量Q(m3/s)"), "350", ParamRange::positive(1e6))
        .line(QStringLiteral("流量Q=%1(m3/s)"), 2)
        .defaultIn(kS1, "100").defaultIn(kS2, "100").defaultIn(kS3, "100").defaultIn(kS4, "500");
    // A start depth of at least 1 mm: below it the march's velocities are
    // beyond any flow.
    t.number("h", QStringLiteral("起始水深h(m)"), "4", ParamRange::closed(0.001, 1000))
        .groupedLine(QStringLiteral("起始水深h=%1(m)"), 2)
        .defaultIn(kS1, "3").defaultIn(kS2, "3").defaultIn(kS3, "3").defaultIn(kS4, "8");
    t.number("L", QStringLiteral("流程长L(m)"), "360", ParamRange::positive(1e5))
        .line(QStringLiteral("流程长L=%1(m)"), 2)
        .defaultIn(kS1, "1000").defaultIn(kS2, "1000").defaultIn(kS3, "1000").defaultIn(kS4, "1000");
    // Horizontal and adverse beds have profiles too: the slope keeps its sign.
    t.number("i", QStringLiteral("底坡i"), "0.001", ParamRange::closed(-kSteepestBed, kSteepestBed))
        .groupedLine(QStringLiteral("底坡i=%1"), 5);
    t.number("n", QStringLiteral("糙率n"), "0.014", ParamRange::positive(0.5))
        .groupedLine(QStringLiteral("糙率n=%1"), 5);
    t.number("alpha", QStringLiteral("动能修正系数α"), "1.05", ParamRange::positive(2))
        .groupedLine(QStringLiteral("动能修正系数α=%1"), 2)
        .withTip(QStringLiteral(" 动能修正系数α，1.05～1.10"));
    declareSections(t);
    return t;
}

QStringList keyList(std::initializer_list<const char*> keys)
{
    QStringList out;
    for (const char* k : keys)
        out << QString::fromLatin1(k);
    return out;
}

}  // namespace

const ParamTable& params(int mode)
{
    static const ParamTable uniform = uniformTable();
    static const ParamTable profile = profileTable();
    return mode == ProfileMode ? profile : uniform;
}

QString shapeVariant(int listIndex) { return QString::number(listIndex); }

QStringList knownKeys(int mode, int target)
{
    if (mode == ProfileMode)
        return keyList({"controlEnd", "inlet", "Q", "h", "L", "i", "n", "alpha"});
    switch (target) {
    case 1: return keyList({"h", "i", "n", "alpha"});
    case 2: return keyList({"Q", "h", "n", "alpha"});
    case 3: return keyList({"Q", "h", "i", "alpha"});
    case 4: return keyList({"Q", "i", "n", "alpha", "h", "m"});
    case 5: return keyList({"Q", "i", "n", "alpha", "beta", "m"});
    case 6: return keyList({"Q", "i", "n", "alpha", "v", "m"});
    default: return keyList({"Q", "i", "n", "alpha"});
    }
}

QStringList sectionKeys(int mode, int listIndex)
{
    switch (listIndex) {
    case 0: return keyList({"b", "m"});
    case 1: return keyList({"D"});
    case 2: return keyList({"r"});
    case 4: return keyList({"b1", "b2", "h1", "m1", "m2"});
    case 5: return keyList({"arcB", "arcM", "f"});
    case 6:
        if (mode == UniformMode) {
            QStringList keys;
            for (const Compound& c : kCompound)
                keys << QString::fromLatin1(c.key);
            return keys;
        }
        return {};
    default: return {};
    }
}

QStringList rowKeys(int mode, int target, int listIndex)
{
    if (mode == UniformMode && targetHidesSectionRow(target))
        return knownKeys(mode, target);
    return knownKeys(mode, target) + sectionKeys(mode, listIndex);
}

QStringList labelsOf(const ParamTable& table, const QStringList& keys)
{
    QStringList out;
    for (const QString& k : keys)
        out << table.at(k).label;
    return out;
}

ParamValues valuesOf(const GridColumns& grid, const QStringList& keys)
{
    ParamValues v;
    for (int k = 0; k < keys.size(); ++k)
        v.set(keys[k], grid.value(row::FirstValue + k));
    return v;
}

Need needOf(const Param& p)
{
    // The sign rule of the range's lower end; its upper end (and a least
    // positive value) the reader checks after.
    if (p.range.low == 0.0)
        return p.range.lowOpen ? Need::Positive : Need::NonNegative;
    return Need::Any;
}

SectionLayout sectionLayout(int mode, int listIndex)
{
    SectionLayout l;
    const bool uniform = mode == UniformMode;
    if (listIndex < 0 || listIndex >= sectionItems(mode).size())
        return l;
    // The defaults of the section's normal-depth layout, from the first
    // number on (the profile's two list rows keep their texts).
    const ParamTable& t = params(mode);
    const QStringList keys = rowKeys(mode, 0, listIndex);
    const int firstNumber = uniform ? 0 : 2;
    l.rows = row::FirstValue + int(keys.size());
    l.firstValueRow = row::FirstValue + firstNumber;
    for (int k = firstNumber; k < keys.size(); ++k)
        l.values << t.at(keys[k]).defaultFor(shapeVariant(listIndex));
    l.firstLabelRow = firstSectionRow(mode);
    l.labels = labelsOf(t, sectionKeys(mode, listIndex));
    l.hideRoughnessRow = uniform && listIndex == 6;
    return l;
}

QStringList loadLabels(int mode)
{
    const QStringList known = knownKeys(mode, 0);
    if (mode == UniformMode)
        return labelsOf(params(mode), known);
    return labelsOf(params(mode), QStringList{QStringLiteral("section")} + known);
}

QStringList targetLabels(int target)
{
    if (target < 0 || target >= TargetCount)
        return {};
    // Targets 4..6 name row 5 too; row 6 keeps the trapezoid's side slope.
    return labelsOf(params(UniformMode), knownKeys(UniformMode, target)).mid(0, 5);
}

}  // namespace mqf
