#include "wave/core/waveparams.h"

namespace wave {

QList<int> boxIndices()
{
    return {kBoxWind, kBoxFetch, kBoxSlope, kBoxDepth, kBoxSetupK, kBoxKDelta, kBoxBeta, kBoxDamDepth, kBoxObliquity};
}

QString boxKey(int box)
{
    switch (box) {
    case kBoxDamDepth:
        return QStringLiteral("H");
    case kBoxWind:
        return QStringLiteral("W");
    case kBoxFetch:
        return QStringLiteral("F");
    case kBoxDepth:
        return QStringLiteral("d");
    case kBoxSetupK:
        return QStringLiteral("K");
    case kBoxBeta:
        return QStringLiteral("beta");
    case kBoxSlope:
        return QStringLiteral("m");
    case kBoxKDelta:
        return QStringLiteral("KDelta");
    case kBoxObliquity:
        return QStringLiteral("betaWave");
    default:
        return QString();
    }
}

namespace {

// Water shallower than this raises no wind wave the formulas describe: a
// depth of nearly nothing gives wave lengths of 1e28 m.
constexpr double kMinDepth = 0.1;
// Air moving slower than this is calm (force 0 of the Beaufort scale) and
// raises no wind wave; the wave length's iteration does not even settle
// for a breath of 1e-30 m/s. The wind-speed calculators give 0.45 m/s at
// the least.
constexpr double kMinWind = 0.3;

ParamTable makeParams(Code code)
{
    const bool dike = code == Code::Dike;
    ParamTable t;
    t.number(boxKey(kBoxWind), dike ? QStringLiteral("计算风速V(m/s)") : QStringLiteral("计算风速W(m/s)"),
             QStringLiteral("20"), ParamRange::closed(kMinWind, 100));
    t.number(boxKey(kBoxFetch), dike ? QStringLiteral("风区长度F(m)") : QStringLiteral("风区长度D(m)"),
             QStringLiteral("1000"), ParamRange::positive(1e6));
    t.number(boxKey(kBoxSlope), QStringLiteral("斜坡坡率 m"), QStringLiteral("1.5"),
             ParamRange::closed(0, double(kMaxSlopeM)));
    t.number(boxKey(kBoxDepth),
             dike ? QStringLiteral("水域的平均水深d(m)") : QStringLiteral("水域的平均水深Hm(m)"),
             QStringLiteral("15"), ParamRange::closed(kMinDepth, 1e4));
    t.number(boxKey(kBoxSetupK), QStringLiteral("综合摩阻系数K"), QStringLiteral("3.6E-6"),
             ParamRange::nonNegative(1));
    t.number(boxKey(kBoxKDelta), QStringLiteral("斜坡的糙率及渗透性系数KΔ"), QStringLiteral("0.9"),
             ParamRange::positive(1));
    t.number(boxKey(kBoxBeta),
             dike ? QStringLiteral("风向与垂直于堤轴线的法线的夹角(度)β(°)")
                  : QStringLiteral("风向与垂直于坝轴线的法线的夹角(度)β(°)"),
             QStringLiteral("15"), ParamRange::closed(-90, 90));
    // Under the dike code the dam-front depth enters no result, but is read
    // as a number all the same.
    t.number(boxKey(kBoxDamDepth), QStringLiteral("坝迎水面前水深H(m)"), QStringLiteral("15"),
             dike ? ParamRange::any() : ParamRange::closed(kMinDepth, 1e4));
    t.number(boxKey(kBoxObliquity),
             dike ? QStringLiteral("来波波向线与堤轴线法线夹角β'(°)")
                  : QStringLiteral("来波波向线与坝轴线法线夹角β'(°)"),
             QStringLiteral("15"), ParamRange::closed(0, double(kMaxObliquity)));
    return t;
}

} // namespace

const ParamTable& boxParams(Code code)
{
    static const ParamTable dike = makeParams(Code::Dike);
    static const ParamTable dam = makeParams(Code::Dam);
    return code == Code::Dike ? dike : dam;
}

QString boxLabel(Code code, int box)
{
    if (box == kBoxDamDepth)
        return code == Code::Dike ? QStringLiteral("爬高累积频率P(%)") : QStringLiteral("坝迎水面前水深H(m)");
    return boxParams(code).at(boxKey(box)).label;
}

QString windowCaption() { return QStringLiteral("波浪爬高计算软件Surgemont V2.10"); }
QString topicFolder() { return QStringLiteral("wave"); }
QString projectExtension() { return QStringLiteral(".prj"); }

QStringList codeItems()
{
    return {QStringLiteral("堤防设计规范（GB50286-98）"), QStringLiteral("碾压式土石坝设计规范（SL274-2001）")};
}
QStringList dikeFormulaItems() { return {QStringLiteral("莆田试验站公式")}; }
QStringList damFormulaItems()
{
    return {QStringLiteral("莆田试验站公式"), QStringLiteral("鹤地水库公式"), QStringLiteral("官厅水库公式")};
}
QStringList dikeFrequencyItems()
{
    return {QStringLiteral("0.1"), QStringLiteral("1"), QStringLiteral("2"),  QStringLiteral("3"),
            QStringLiteral("4"),   QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("13"),
            QStringLiteral("20"),  QStringLiteral("50")};
}
QStringList damFrequencyItems()
{
    return {QStringLiteral("0.1"), QStringLiteral("1"),  QStringLiteral("2"),  QStringLiteral("4"),
            QStringLiteral("5"),   QStringLiteral("10"), QStringLiteral("14"), QStringLiteral("20"),
            QStringLiteral("30"),  QStringLiteral("50")};
}
QStringList gradeItems()
{
    return {QStringLiteral("1  级"), QStringLiteral("2  级"), QStringLiteral("3  级"), QStringLiteral("4  级"),
            QStringLiteral("5  级")};
}
QString dikeFrequencyDefault() { return QStringLiteral("2"); }
QString damFrequencyDefault() { return QStringLiteral("1"); }
QString conversionDefault() { return QStringLiteral("2"); }
QString gradeDefault() { return QStringLiteral("2  级"); }

QString frequencyOfGrade(const QString& grade)
{
    if (grade == QStringLiteral("4  级") || grade == QStringLiteral("5  级"))
        return QStringLiteral("5");
    return QStringLiteral("1");
}

QString conversionLabel(Code code)
{
    return code == Code::Dike ? QStringLiteral("累积频率波高换算") : QStringLiteral("工 程 等 级");
}

QString obliquityTip(Code code)
{
    return code == Code::Dike
        ? QStringLiteral("来波波向线与堤轴线的法线成β'角(度)时,波浪爬高应乘以系数Kβ,适用于m大于或等于1的情况")
        : QStringLiteral("来波波向线与坝轴线的法线成β'角(度)时,波浪爬高应乘以折减系数Kβ");
}

QString betaTip(Code code)
{
    return code == Code::Dike ? QStringLiteral("风向与垂直于堤轴线的法线的夹角(度)")
                              : QStringLiteral("计算风向与坝轴线法线的夹角(度)");
}

QString windButtonTip(Code code)
{
    return code == Code::Dike ? QStringLiteral("计算风速采用历年汛期最大风速平均值的1.5倍计算")
                              : QStringLiteral("计算风速按高度修正");
}

QString slopeButtonTip(Code code)
{
    return code == Code::Dike ? QStringLiteral("带有平台的复合斜坡堤折算坡度系数计算")
                              : QStringLiteral("带有马道的复坡折算坡度系数计算");
}

QString slopeBoxTip() { return QStringLiteral("适用于m不大于5的边坡"); }
QString frequencyListTip()
{
    return QStringLiteral("对不允许越浪的堤防,爬高累积频率宜取2%,对允许越浪的堤防,爬高累积频率宜取13%");
}
QString conversionListTip() { return QStringLiteral("爬高累积频率"); }
QString obliquityCheckTip() { return QStringLiteral("选择是否考虑来波方向角影响"); }
QString conversionCheckTip() { return QStringLiteral("选择是否进行不同累积频率波高换算"); }
QString fetchButtonTip() { return QStringLiteral("等效风区长度计算"); }

QString standardStatus() { return QStringLiteral("波浪爬高计算：输入数据后按“开始计算”"); }
QString slopeTooSteepStatus() { return QStringLiteral("边坡系数m>5，超出了计算范围！"); }

QString formulaStatus(Formula f)
{
    switch (f) {
    case Formula::Hedi:
        return QStringLiteral("适用于丘陵、平原地区水库，当W<26.5m/s、D<7500m时");
    case Formula::Guanting:
        return QStringLiteral("适用于内陆峡谷水库，当W<20m/s、D<20000m时");
    default:
        return standardStatus();
    }
}

QString methodNote(Formula f)
{
    const QString putian = QStringLiteral("波浪的平均波高和平均波周期采用莆田试验站公式");
    switch (f) {
    case Formula::Hedi:
        return putian + QStringLiteral("；波浪的波高和平均波长采用鹤地水库公式；") + formulaStatus(f);
    case Formula::Guanting:
        return putian + QStringLiteral("；波浪的波高和平均波长采用官厅水库公式；") + formulaStatus(f);
    default:
        return putian;
    }
}

QString roughnessTableText()
{
    struct Row {
        int lead;
        const char* first;
        int gap;
        const char* second;
    };
    static const Row rows[] = {
        {13, "护面类型", 27, "斜坡的糙率及渗透性系数KΔ"},
        {0, "光滑不透水护面(沥青混凝土)", 24, "1.0"},
        {5, "混凝土及混凝土板护面", 30, "0.9"},
        {17, "草皮护面", 35, "0.85～0.90"},
        {17, "砌石护面", 35, "0.75～0.80"},
        {4, "抛填两层块石(不透水基础)", 17, "0.60～0.65"},
        {7, "抛填两层块石(透水基础)", 18, "0.50～0.55"},
        {7, "四脚空心方块(安放一层)", 25, "0.55"},
        {10, "四脚锥体(安放二层)", 30, "0.40"},
        {8, "扭工字块体(安放二层)", 28, "0.38"},
    };
    QStringList lines;
    for (const Row& r : rows) {
        lines << QString(r.lead, QLatin1Char(' ')) + QString::fromUtf8(r.first) + QString(r.gap, QLatin1Char(' '))
                + QString::fromUtf8(r.second);
        if (lines.size() == 1)
            lines << QString(32, QChar(0x2014));
    }
    lines.last() += QString(132, QLatin1Char(' '));
    return lines.join(QStringLiteral("\r\n"));
}

const ParamTable& helperParams()
{
    static const ParamTable t = [] {
        ParamTable t;
        // A radial ends within the longest fetch the window takes.
        t.number("r", QStringLiteral("ri(m)"), QString(), ParamRange::nonNegative(1e6));
        // Slopes of dikes and dams, the water depth over the berm signed
        // (above the still water level positive), berms of real works.
        t.number("mUp", QStringLiteral("m上"), QStringLiteral("3"), ParamRange::closed(0.5, 10));
        t.number("mDown", QStringLiteral("m下"), QStringLiteral("1.8"), ParamRange::closed(0.5, 10));
        t.number("dw", QStringLiteral("dw(m)"), QStringLiteral("0.5"), ParamRange::closed(-100, 100));
        t.number("B", QStringLiteral("B(m)"), QStringLiteral("2"), ParamRange::nonNegative(200));
        // Winds whose design speed (1.5·V', or W10 from Wz) stays within the
        // window's wind box (100 m/s at most).
        t.number("Vmean", QStringLiteral("历年汛期最大风速平均值(m/s)"), QStringLiteral("15"),
                 ParamRange::closed(0.5, 60));
        t.number("Wz", QStringLiteral("距水面上空Z高度处10min的平均风速Wz(m/s)"), QStringLiteral("15"),
                 ParamRange::closed(0.5, 70));
        return t;
    }();
    return t;
}

} // namespace wave
