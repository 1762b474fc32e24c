#include "waterhammer/core/sjfparams.h"

#include "waterhammer/core/sjfmodel.h"

#include <map>

namespace sjf {

QString windowCaption() { return QStringLiteral("引水系统水击压力计算（特征线法）"); }
QString projectTopic() { return QStringLiteral("水击计算"); }
QString projectExtension() { return QStringLiteral(".sjf"); }

const std::vector<BoxDef>& mainBoxes()
{
    static const std::vector<BoxDef> boxes{
        {0, QStringLiteral("上游水位(m)"), QStringLiteral("124.081")},
        {16, QStringLiteral("下游尾水水位(m)"), QStringLiteral("0")},
        {1, QStringLiteral("引水系统基准面高程(m)"), QStringLiteral("0")},
        {2, QStringLiteral("计算最长时间Tmax(s)"), QStringLiteral("4")},
        {3, QStringLiteral("管段数量m"), QStringLiteral("2")},
        {4, QStringLiteral("最短管道分段数n"), QStringLiteral("4")},
        {5, QStringLiteral("水的体积弹性模量Ew(N/m2)"), QStringLiteral("2060000000")},
        {6, QStringLiteral("水的密度ρ(kg/m3)"), QStringLiteral("999.6")},
    };
    return boxes;
}

const std::vector<BoxDef>& editorTxtCS()
{
    static const std::vector<BoxDef> boxes{
        {7, QStringLiteral("开度a个数"), QStringLiteral("8")},
        {8, QStringLiteral("单位转速n1'个数"), QStringLiteral("3")},
        {9, QStringLiteral("曲线点个数"), QStringLiteral("8")},
        {10, QStringLiteral("曲线点个数"), QStringLiteral("8")},
        {11, QStringLiteral("曲线点个数"), QStringLiteral("8")},
        {12, QStringLiteral("隧洞、调压室、引水管中心线交叉位置高程(m)"), QStringLiteral("110")},
        {13, QStringLiteral("水轮机额定转速no(r/min)"), QStringLiteral("240")},
        {14, QStringLiteral("水轮机转轮直径D1(m)"), QStringLiteral("1.4")},
        {15, QStringLiteral("最大开度a(mm)"), QStringLiteral("40")},
    };
    return boxes;
}

const std::vector<BoxDef>& editorTxtfj()
{
    static const std::vector<BoxDef> boxes{
        {0, QStringLiteral("曲线点个数"), QStringLiteral("8")},
        {1, QStringLiteral("曲线点个数"), QStringLiteral("8")},
        {2, QStringLiteral("开度a个数"), QStringLiteral("8")},
        {3, QStringLiteral("最大开度a(mm)"), QStringLiteral("40")},
        {4, QStringLiteral("单位转速n1'个数"), QStringLiteral("4")},
        {5, QStringLiteral("水轮机额定转速no(r/min)"), QStringLiteral("240")},
        {6, QStringLiteral("水轮机转轮直径D1(m)"), QStringLiteral("1.4")},
        {7, QStringLiteral("机组转动惯量GD2(kN.m2)"), QStringLiteral("140")},
    };
    return boxes;
}

const std::vector<BoxDef>& editorTxtCS1()
{
    static const std::vector<BoxDef> boxes{
        {0, QStringLiteral("相对压强h个数"), QStringLiteral("15")},
        {1, QStringLiteral("相对流速v个数"), QStringLiteral("12")},
        {2, QStringLiteral("水泵的额定全扬程Hpn(m)"), QStringLiteral("100")},
        {3, QStringLiteral("相对压强h个数"), QStringLiteral("15")},
        {4, QStringLiteral("相对流速v个数"), QStringLiteral("12")},
        {5, QStringLiteral("水泵的额定转速Nn(m)"), QStringLiteral("300")},
        {6, QStringLiteral("水泵的飞逸转速Nx(m)"), QStringLiteral("600")},
        {7, QStringLiteral("相对压强h个数"), QStringLiteral("15")},
        {8, QStringLiteral("相对流速v个数"), QStringLiteral("12")},
        {9, QStringLiteral("水泵旋转部分的惯量GD2(kN.m2)"), QStringLiteral("140")},
        {10, QStringLiteral("泵的效率η"), QStringLiteral("0.8")},
    };
    return boxes;
}

namespace {

const BoxDef* findBox(const QString& array, int index)
{
    const std::vector<BoxDef>* lists[] = {&mainBoxes(), &editorTxtCS()};
    if (array == QLatin1String("TxtCS")) {
        for (const auto* l : lists)
            for (const BoxDef& b : *l)
                if (b.index == index)
                    return &b;
        return nullptr;
    }
    const std::vector<BoxDef>& l = array == QLatin1String("Txtfj") ? editorTxtfj() : editorTxtCS1();
    for (const BoxDef& b : l)
        if (b.index == index)
            return &b;
    return nullptr;
}

} // namespace

QString boxLabel(const QString& array, int index)
{
    const BoxDef* b = findBox(array, index);
    return b ? b->label : QString();
}

QString boxDefault(const QString& array, int index)
{
    const BoxDef* b = findBox(array, index);
    return b ? b->defaultText : QString();
}

const QStringList& pipeRowCaptions()
{
    static const QStringList rows{
        QStringLiteral("管段编号"),
        QStringLiteral("管段恒定流时流量Qi(m3/s)"),
        QStringLiteral("管段长度Li(m)"),
        QStringLiteral("管段内径Di(m)"),
        QStringLiteral("管段波速Ci(m/s)"),
        QStringLiteral("管段轴线与水平线夹角θi(°)"),
        QStringLiteral("管段沿程水头损失系数λ"),
        QStringLiteral("管段进口局部水头损失系数ζ"),
        QStringLiteral("管段进口中心线高程(m)"),
        QStringLiteral("管段出口中心线高程(m)"),
        QStringLiteral("紧前管段编号"),
        QStringLiteral("管段进口边界条件"),
        QStringLiteral("管段出口边界条件"),
        QStringLiteral("单机额定流量(m3/s)"),
        QStringLiteral("备注"),
    };
    return rows;
}

QString notesText()
{
    return QStringList{
        QStringLiteral("注意："),
        QStringLiteral("(1)紧前管道编号要求小于本管道编号，第一段管紧前管道编号填0；"),
        QStringLiteral("(2)管道轴线与水平线的夹角θ可以忽略，填0即可；"),
        QStringLiteral("(3)蜗壳可作为压力水管的延伸部分，尾水管可用一个等价的简单管来代替，"
                       "尾水管基准面高程程序默认为尾水出口中心线高程。"),
    }.join(QStringLiteral("\r\n"));
}

QString surgeNoteText()
{
    return QStringLiteral("注意：调压室在管道系统中视为断面大的分岔管，其紧前管道编号为引水隧洞，"
                          "进口边界条件请选择“分岔管分岔处”，出口边界条件即选择“调压室”，"
                          "并以调压室水位流量随时间变化曲线为边界条件。");
}

QString datumTooltip()
{
    return QStringLiteral("引水系统基准面高程：水轮机安装高程、阀门中心线高程、吸水池水面、下游水位等");
}

QString runawayTooltip()
{
    return QStringLiteral("若无飞逸特性曲线资料，则由综合特性曲线图上可查到的最小开度按直线内插求空转开度时的单位流量。");
}

QString unitSpeedPlaceholder(int col) { return QString::number(5 * col); }

QString pumpFlowPlaceholder(int col)
{
    const double v = (1 - col) * 0.1 / 2;
    return QString::number(v == 0 ? 0.0 : v, 'g', 15);
}

QString pumpPressurePlaceholder(int row)
{
    const double v = (row - 2) * 0.1;
    return QString::number(v == 0 ? 0.0 : v, 'g', 15);
}

QStringList turbineGroupCaptions(int width)
{
    if (width == 3)
        return {QStringLiteral("单位流量Q1'"), QStringLiteral("相对水头ΔH/H"),
                QStringLiteral("流    速  v（m/s）")};
    return {QStringLiteral("单位流量Q1'"), QStringLiteral("水轮机效率η")};
}

const std::vector<CountRule>& countRules()
{
    const QString cs = QStringLiteral("TxtCS"), fj = QStringLiteral("Txtfj"),
                  c1 = QStringLiteral("TxtCS1");
    static const std::vector<CountRule> rules{
        {cs, 3, 1, true, 1, 1, Rewrite::PipeNumbers, 1, kMaxPipes},
        {cs, 11, 3, false, 1, 1, Rewrite::None, 0, kMaxCurvePoints},
        {cs, 9, 4, false, 1, 1, Rewrite::None, 0, kMaxCurvePoints},
        {cs, 10, 5, false, 1, 1, Rewrite::None, 0, kMaxCurvePoints},
        {cs, 7, 6, false, 1, 2, Rewrite::None, 0, kMaxTableRows},
        {cs, 8, 6, true, 3, 2, Rewrite::TurbineHeader, 0, kMaxTableGroups},
        {fj, 0, 8, false, 1, 1, Rewrite::None, 0, kMaxCurvePoints},
        {fj, 1, 9, false, 1, 1, Rewrite::None, 0, kMaxCurvePoints},
        {fj, 2, 7, false, 1, 2, Rewrite::None, 0, kMaxTableRows},
        {fj, 4, 7, true, 2, 2, Rewrite::TurbineHeader, 0, kMaxTableGroups},
        {c1, 0, 10, false, 1, 2, Rewrite::PumpPressures, 0, kMaxTableRows},
        {c1, 1, 10, true, 2, 1, Rewrite::PumpHeader, 0, kMaxTableGroups},
        {c1, 3, 11, false, 1, 2, Rewrite::PumpPressures, 0, kMaxTableRows},
        {c1, 4, 11, true, 2, 1, Rewrite::PumpHeader, 0, kMaxTableGroups},
        {c1, 7, 12, false, 1, 2, Rewrite::PumpPressures, 0, kMaxTableRows},
        {c1, 8, 12, true, 2, 1, Rewrite::PumpHeader, 0, kMaxTableGroups},
    };
    return rules;
}

const CountRule* countRuleOf(const QString& array, int index)
{
    for (const CountRule& s : countRules())
        if (s.array == array && s.index == index)
            return &s;
    return nullptr;
}

QString mainKey(int index)
{
    switch (index) {
    case 0: return QStringLiteral("Hup");
    case 16: return QStringLiteral("Htail");
    case 1: return QStringLiteral("z0");
    case 2: return QStringLiteral("Tmax");
    case 3: return QStringLiteral("m");
    case 4: return QStringLiteral("n");
    case 5: return QStringLiteral("Ew");
    case 6: return QStringLiteral("rho");
    default: return QString();
    }
}

// The keys of the pipe table's number rows, by row.
const QStringList& pipeKeys()
{
    static const QStringList keys{QString(), QStringLiteral("Q"), QStringLiteral("L"), QStringLiteral("D"),
                                  QStringLiteral("c"), QStringLiteral("theta"), QStringLiteral("lambda"),
                                  QStringLiteral("zeta"), QStringLiteral("zin"), QStringLiteral("zout"),
                                  QStringLiteral("pred"), QString(), QString(), QStringLiteral("Qr"), QString()};
    return keys;
}

const ParamTable& divMainParams()
{
    // What the physics allows. Levels and elevations are signed but lie
    // within what the earth's surface gives.
    static const ParamTable t = [] {
        const ParamRange level = ParamRange::closed(-1000, 10000);   // m
        std::map<int, ParamRange> ranges{
            {0, level},
            {16, level},
            {1, level},
            {2, ParamRange::positive(100000)},                        // s
            {3, ParamRange::closed(1, kMaxPipes)},
            {4, ParamRange::positive(1000)},
            {5, ParamRange::closed(1e6, 1e11)},                       // N/m2
            {6, ParamRange::closed(500, 2000)},                       // kg/m3
        };
        ParamTable t;
        for (const BoxDef& b : mainBoxes())
            t.number(mainKey(b.index), b.label, b.defaultText, ranges.at(b.index));
        return t;
    }();
    return t;
}

const ParamTable& divPipeParams()
{
    // A pipe's own quantities within what a hydropower conduit can be.
    static const ParamTable t = [] {
        const QStringList& captions = pipeRowCaptions();
        const ParamRange level = divMainParams().at(QStringLiteral("Hup")).range;
        ParamTable t;
        const auto row = [&](int r, const ParamRange& range) {
            t.number(pipeKeys()[r], captions[r], QString(), range);
        };
        row(pipeRow::Discharge, ParamRange::closed(-100000, 100000));   // m3/s, signed with the flow
        row(pipeRow::Length, ParamRange::closed(0.1, 1e6));             // m
        row(pipeRow::Diameter, ParamRange::closed(0.01, 50));           // m
        row(pipeRow::WaveSpeed, ParamRange::closed(10, 10000));         // m/s
        row(pipeRow::Angle, ParamRange::closed(-90, 90));               // °
        row(pipeRow::Friction, ParamRange::nonNegative(1));
        row(pipeRow::InletLoss, ParamRange::nonNegative(100));
        row(pipeRow::InletElev, level);
        row(pipeRow::OutletElev, level);
        row(pipeRow::Predecessor, ParamRange::closed(0, kMaxPipes));
        row(pipeRow::RatedDischarge, ParamRange::positive(100000));     // m3/s
        return t;
    }();
    return t;
}

ParamRange pipeRowRange(int row)
{
    const QString key = pipeKeys().value(row);
    return key.isEmpty() ? ParamRange::any() : divPipeParams().at(key).range;
}

} // namespace sjf
