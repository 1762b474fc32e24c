/*
 * Declares the tunnel window's parameter grids and option behaviour as plain data. Three lazily
 * built ParamTables hold each parameter's label, default and range once; the key lists fix row
 * order, and labels and defaults are read back from the tables in that order. The option handlers
 * rewrite a ParamLayout and call one another: type 3 swaps in the 17-row layout and forces the
 * given level and the curve, leaving type 3 rebuilds the 15 general rows, and type 4 pins the
 * target to the given level. The remaining functions return fixed captions, list items, the
 * coefficient pairs a choice writes, and the editor chosen for a clicked cell.
 */
#include "tunnels/core/tunnelparams.h"

#include "platform/core/inputcheck.h"
#include "tunnels/core/tunnelsection.h"

#include <cmath>

namespace tunnel {

namespace {

// Rows past the end of `hidden` are skipped, so a row list stays in range for either layout size.
void setHidden(ParamLayout& l, std::initializer_list<int> rows, bool hidden)
{
    for (int r : rows)
        if (r < l.hidden.size())
            l.hidden[r] = hidden;
}

// Writes the general layout's rows 0..14 as the load and the return from
// type 3 do: 15 rows, rows 9, 12, 13 and 14 hidden.
void putGeneralRows(ParamLayout& l)
{
    // Labels, values and hidden flags are all replaced, so anything typed into the parameter grid
    // is reset to the defaults.
    l.labels = generalLabels();
    l.values = generalDefaults();
    l.hidden = QVector<bool>(GeneralRows, false);
    setHidden(l, {9, 12, 13, 14}, true);
    l.segmentTitle = segmentTitle(CalcType::Pressure);
}

}  // namespace

QString windowCaption() { return QStringLiteral("水工隧洞"); }
QString projectExtension() { return QStringLiteral(".SD"); }

QStringList typeCaptions()
{
    return QStringList({"有压流", "半有压流", "无压流", "进口段设置有压短洞的无压泄流隧洞", "泄流曲线计算"});
}
QStringList targetCaptions() { return QStringList({"已知泄流量求上游水位", "已知上游水位求泄流量"}); }
QStringList downstreamCaptions() { return QStringList({"已知下游水位", "已知下游水位流量关系曲线"}); }

int paramRowCount(CalcType calcType) { return calcType == CalcType::ShortInlet ? ShortInletRows : GeneralRows; }

int reportLastParamRow(CalcType calcType)
{
    switch (calcType) {
    case CalcType::Free:
    case CalcType::Curve:
        return 12;
    case CalcType::ShortInlet:
        return 16;
    default:
        return 11;
    }
}

namespace {

// Gives one label per key, in key order; this order is what turns a key list into grid rows.
QStringList labelsOf(const ParamTable& t, const QStringList& keys)
{
    QStringList out;
    for (const QString& k : keys)
        out << t.at(k).label;
    return out;
}

QStringList defaultsOf(const ParamTable& t, const QStringList& keys)
{
    QStringList out;
    for (const QString& k : keys)
        out << t.at(k).defaultText;
    return out;
}

// A level is signed, within any real work; counts are read by the table
// checks.
const ParamRange kLevel = ParamRange::closed(-1e4, 1e4);
// Open at 0 and closed at 1: a coefficient of 0 is rejected and exactly 1 is accepted.
const ParamRange kCoef = ParamRange::openClosed(0, 1);  // μ, m, σ, ε, φ

}  // namespace

// Built once on first call from the lambda, then shared. Q, Hmax and zd are declared but are not
// in generalKeys; they reach the grid only by replacing row 0 or row 11.
const ParamTable& generalParams()
{
    static const ParamTable t = [] {
        ParamTable t;
        t.number("H", QStringLiteral("上游水位(m)"), QStringLiteral("15"), kLevel);
        t.number("Q", QStringLiteral("泄流量Q(m3/s)"), QStringLiteral("15"), ParamRange::positive(1e5));
        t.number("Hmax", QStringLiteral("最高上游水位(m)"), QStringLiteral("150"), kLevel);
        t.number("k1", QStringLiteral("无压流至半有压流界限值k1"), QStringLiteral("1.2"), ParamRange::positive(10));
        t.number("Fr2", QStringLiteral("出口断面弗劳德数的平方v^2/(ga)"), QStringLiteral("1.00"),
                 ParamRange::nonNegative(100));
        t.number("k2s", QStringLiteral("不稳定流态至有压流界限值k2s"), QStringLiteral("1.5"), ParamRange::positive(10));
        t.number("a", QStringLiteral("洞高a(m)"), QStringLiteral("6"), ParamRange::closed(0.001, 1000));
        t.number("L", QStringLiteral("洞长L(m)"), QStringLiteral("300"), ParamRange::positive(1e5));
        t.number("i", QStringLiteral("洞身底坡i"), QStringLiteral("0.001"), ParamRange::nonNegative(1));
        t.number("zIn", QStringLiteral("进口底板高程(m)"), QStringLiteral("100.30"), kLevel);
        t.number("zOut", QStringLiteral("出口底板高程(m)"), QStringLiteral("100.00"), kLevel);
        t.number("n", QStringLiteral("隧洞糙率n"), QStringLiteral("0.014"), ParamRange::positive(0.5));
        t.whole("N", QStringLiteral("隧洞分段数"), QStringLiteral("3"));
        t.whole("Nc", QStringLiteral("下游水位流量关系曲线点数"), QStringLiteral("10"));
        t.number("zd", QStringLiteral("下游水位(m)"), QStringLiteral("105"), kLevel);
        t.number("m", QStringLiteral("隧洞进口流量系数 m"), QStringLiteral("0.32"), kCoef);
        t.number("sigma", QStringLiteral("淹没系数σs"), QStringLiteral("1.00"), kCoef);
        t.number("dH", QStringLiteral("泄流曲线中上游水位步距（m）"), QStringLiteral("1"), ParamRange::positive(1000));
        return t;
    }();
    return t;
}

// Unlike the general table, the slope "i" here must be above 0. Q is declared, but row 0 of this
// layout stays "H".
const ParamTable& shortInletParams()
{
    static const ParamTable t = [] {
        ParamTable t;
        t.number("H", QStringLiteral("上游水位(m)"), QStringLiteral("150"), kLevel);
        t.number("Q", QStringLiteral("泄流量Q(m3/s)"), QStringLiteral("150"), ParamRange::positive(1e5));
        t.number("zGate", QStringLiteral("有压短洞出口闸孔底板高程(m)"), QStringLiteral("100"), kLevel);
        t.number("La", QStringLiteral("有压短洞长La(m)"), QStringLiteral("15"), ParamRange::positive(1e4));
        t.number("e", QStringLiteral("闸孔开启高度e（m）"), QStringLiteral("3"), ParamRange::closed(0.001, 1000));
        t.number("B", QStringLiteral("水流收缩断面处底宽B(m)"), QStringLiteral("6"), ParamRange::closed(0.001, 1000));
        t.list("plate", QStringLiteral("有压短洞顶部压板段型式"), plateItems(), 0);
        t.number("eps", QStringLiteral("工作闸门垂直收缩系数ε"), QStringLiteral("0.66"), kCoef);
        t.number("phi", QStringLiteral("流速系数φ"), QStringLiteral("0.97"), kCoef);
        t.number("i", QStringLiteral("洞身底坡i"), QStringLiteral("0.001"), ParamRange::positive(1));
        t.number("zOut", QStringLiteral("隧洞出口底板高程(m)"), QStringLiteral("99.7"), kLevel);
        t.whole("N", QStringLiteral("有压短洞分段数"), QStringLiteral("10"));
        t.whole("Nc", QStringLiteral("下游水位流量关系曲线点数"), QStringLiteral("10"));
        t.number("zd", QStringLiteral("下游水位(m)"), QStringLiteral("105"), kLevel);
        t.number("L", QStringLiteral("无压泄流隧洞长度L(m)"), QStringLiteral("300"), ParamRange::positive(1e5));
        t.number("a", QStringLiteral("闸孔高度a(m)"), QStringLiteral("6"), ParamRange::closed(0.001, 1000));
        t.number("b", QStringLiteral("无压泄流隧洞底宽b(m)"), QStringLiteral("6"), ParamRange::closed(0.001, 1000));
        t.number("n", QStringLiteral("无压短洞糙率n"), QStringLiteral("0.014"), ParamRange::positive(0.5));
        t.number("delta", QStringLiteral("表面的绝对粗糙度Δ(m)"), QStringLiteral("0.002"),
                 ParamRange::nonNegative(1));
        return t;
    }();
    return t;
}

// The two list rows store a choice index, with 0 as the default.
const ParamTable& conditionParams()
{
    static const ParamTable t = [] {
        ParamTable t;
        t.list("lkMethod", QStringLiteral("半有压流长短洞计算条件"), lkMethodItems(), 0);
        t.list("entrance", QStringLiteral("进口首部类型"), entranceItems(), 0);
        t.number("mu", QStringLiteral("流量系数μ"), QStringLiteral("0.576"), kCoef);
        t.number("eta", QStringLiteral("洞口水流收缩系数η"), QStringLiteral("0.715"), ParamRange::nonNegative(1));
        t.number("r", QStringLiteral("进口圆角半径r或斜角高度w(m)"), QStringLiteral("1"), ParamRange::nonNegative(100));
        return t;
    }();
    return t;
}

// Index 10 is "N" (RowSegmentCount) and index 11 is "Nc" (RowDownstream). Index 2 "Fr2" is the row
// that gets the Froude hint. The hidden rows 9, 12, 13 and 14 are n, m, sigma and dH.
QStringList generalKeys()
{
    return {"H", "k1", "Fr2", "k2s", "a", "L", "i", "zIn", "zOut", "n", "N", "Nc", "m", "sigma", "dH"};
}

// Seventeen keys make ShortInletRows. "plate" at index 5 is the combo row, and "eps" and "phi" at
// 6 and 7 are the rows plateCoefficients fills.
QStringList shortInletKeys()
{
    return {"H", "zGate", "La", "e", "B", "plate", "eps", "phi", "i", "zOut", "N", "Nc", "L", "a", "b", "n",
            "delta"};
}

QStringList conditionKeys() { return {"lkMethod", "entrance", "mu", "eta", "r"}; }

// The curve type wins over the target: (Curve, GivenQ) still gives "Hmax".
QString row0Key(CalcType calcType, Target target)
{
    if (calcType == CalcType::Curve)
        return QStringLiteral("Hmax");
    return target == Target::GivenQ ? QStringLiteral("Q") : QStringLiteral("H");
}

QString row11Key(Downstream downstream)
{
    return downstream == Downstream::Level ? QStringLiteral("zd") : QStringLiteral("Nc");
}

QStringList generalLabels() { return labelsOf(generalParams(), generalKeys()); }
QStringList generalDefaults() { return defaultsOf(generalParams(), generalKeys()); }
QStringList shortInletLabels() { return labelsOf(shortInletParams(), shortInletKeys()); }
QStringList shortInletDefaults() { return defaultsOf(shortInletParams(), shortInletKeys()); }

QString row0Label(CalcType calcType, Target target) { return generalParams().at(row0Key(calcType, target)).label; }
QString row11Label(Downstream downstream) { return generalParams().at(row11Key(downstream)).label; }
QString row11Default(Downstream downstream) { return generalParams().at(row11Key(downstream)).defaultText; }

ParamLayout loadedLayout()
{
    ParamLayout l;
    putGeneralRows(l);
    return l;
}

// The row-0 texts written here are the same as the labels of "Q" and "H" in generalParams.
void optTargetClick(ParamLayout& l, Target index)
{
    l.target = index;
    if (!l.labels.isEmpty())
        l.labels[0] = index == Target::GivenQ ? QStringLiteral("泄流量Q(m3/s)")
                                            : QStringLiteral("上游水位(m)");
    // The recursive call passes GivenLevel, so it does not recurse again. The Hmax label is then
    // written over the given-level label that call left.
    if (l.calcType == CalcType::Curve) {
        // The discharge curve is always computed from upstream levels.
        if (l.target != Target::GivenLevel)
            optTargetClick(l, Target::GivenLevel);
        l.labels[0] = row0Label(CalcType::Curve, Target::GivenLevel);
    }
}

// Row 11's value is reset to the new key's default, so a switch drops whatever was typed there.
// The curve grid is editable only for Downstream::Curve.
void optDownstreamClick(ParamLayout& l, Downstream index)
{
    l.downstream = index;
    if (l.labels.size() > RowDownstream) {
        l.labels[RowDownstream] = row11Label(index);
        l.values[RowDownstream] = row11Default(index);
    }
    l.curveGridEnabled = index == Downstream::Curve;
}

// Type 3 first puts the type-3 labels and defaults in place, then runs the target and downstream
// handlers so that their state fields are set.
void optTypeClick(ParamLayout& l, CalcType index)
{
    l.calcType = index;
    if (index == CalcType::ShortInlet) {
        l.generalLayout = false;
        l.hidden = QVector<bool>(ShortInletRows, false);
        l.labels = shortInletLabels();
        l.values = shortInletDefaults();
        optTargetClick(l, Target::GivenLevel);
        optDownstreamClick(l, Downstream::Curve);
        // The two handlers wrote general-table texts into row 0 and row 11; setting the type-3
        // labels and defaults again undoes that.
        l.labels = shortInletLabels();
        l.values = shortInletDefaults();
        l.segmentTitle = segmentTitle(CalcType::ShortInlet);
        l.frame1Visible = true;
        l.frame5Visible = false;
        return;
    }
    // Leaving type 3: the handlers run while the type-3 rows are still present, then
    // putGeneralRows overwrites those rows with the 15 general rows and their defaults.
    if (!l.generalLayout) {
        optTargetClick(l, Target::GivenLevel);
        optDownstreamClick(l, Downstream::Curve);
        putGeneralRows(l);
        l.generalLayout = true;
    }
    switch (index) {
    case CalcType::Pressure:
    case CalcType::SemiPressure:
        // Types 0 and 1 hide m, sigma and dH. Types 2 and 4 below show only row 12 (m), and rows
        // 13 and 14 keep their current state.
        setHidden(l, {12, 13, 14}, true);
        l.frame1Visible = true;
        l.frame5Visible = index == CalcType::SemiPressure;
        l.labels[0] = row0Label(index, l.target);
        break;
    case CalcType::Free:
        setHidden(l, {12}, false);
        l.frame1Visible = true;
        l.frame5Visible = false;
        l.labels[0] = row0Label(index, l.target);
        break;
    case CalcType::Curve:
        optTargetClick(l, Target::GivenLevel);
        l.labels[0] = row0Label(CalcType::Curve, Target::GivenLevel);
        // Row 0's value is reset to Hmax's default because the row's meaning changed from a level
        // to the highest level.
        l.values[0] = generalParams().at(QStringLiteral("Hmax")).defaultText;
        setHidden(l, {12}, false);
        l.frame1Visible = false;
        l.frame5Visible = true;
        break;
    default:
        break;
    }
}

QString curveTitle() { return QStringLiteral("下游水位～流量关系曲线"); }
QStringList tunnelCurveHeaders() { return QStringList({"序号", "下游水位(m)", "流量Q(m3/s)"}); }

// The discharges rise from 0 to 500, which meets the curve check's rule of rising discharges.
QList<QPair<QString, QString>> exampleCurve()
{
    static const char* const pts[10][2] = {{"100", "0"},   {"102", "50"},  {"104", "102"},
                                           {"106", "150"}, {"108", "200"}, {"110", "250"},
                                           {"112", "300"}, {"114", "430"}, {"116", "480"},
                                           {"118", "500"}};
    QList<QPair<QString, QString>> out;
    for (const auto& p : pts)
        out.append({QString::fromLatin1(p[0]), QString::fromLatin1(p[1])});
    return out;
}

QString segmentTitle(CalcType calcType)
{
    return calcType == CalcType::ShortInlet ? QStringLiteral("进口有压短洞分段参数")
                                      : QStringLiteral("分段参数");
}

QStringList tunnelSegmentHeaders()
{
    return QStringList({"序号", "分段长度li(m)", "断面型式", "断面底宽bi(m)", "侧墙高度di(m)", "半径r(m)",
                 "局部水头损失系数ζ", "糙率n", "备注"});
}

// Nine widths, one for each segment column, in the same order as tunnelSegmentHeaders.
QVector<int> segmentColumnWidths() { return {450, 900, 1300, 900, 900, 800, 800, 900, 800}; }

QStringList conditionLabels() { return labelsOf(conditionParams(), conditionKeys()); }
QStringList conditionDefaults() { return defaultsOf(conditionParams(), conditionKeys()); }

QStringList plateItems()
{
    return QStringList({"无倾斜压板", "压板段斜率1:4", "压板段斜率1:5", "压板段斜率1:6"});
}

QStringList entranceItems()
{
    return QStringList({"走廊式", "衣领式", "从填方斜坡伸出的洞口", "具有边坡为1：1～1：1.5的圆锥体的洞口",
                 "具有潜没侧墙的喇叭式（θ=30°）填土边坡为1：1.5"});
}

QStringList shapeItems() { return tunnelShapeTexts(); }
QStringList lkMethodItems() { return QStringList({"计算法", "查图法"}); }

QStringList zitaItems()
{
    return QStringList({"断面突然扩大", "断面突然缩小", "进口", "出口", "圆形渐扩管", "圆形渐缩管",
                 "矩形变圆形渐缩管", "圆形变矩形渐缩管", "缓弯管", "急弯管", "斜分岔", "直角分岔",
                 "直角分流", "弧形门", "平板门", "门槽", "拦污栅", "截门", "闸阀", "碟阀", "逆止阀",
                 "莲蓬头滤水网"});
}

// The indexes follow plateItems. Index 0 gives the same pair as the eps and phi defaults of
// shortInletParams.
QStringList plateCoefficients(int index)
{
    switch (index) {
    case 0: return QStringList({"0.66", "0.97"});
    case 1: return QStringList({"0.895", "0.963"});
    case 2: return QStringList({"0.914", "0.963"});
    case 3: return QStringList({"0.918", "0.963"});
    default: return {};
    }
}

// The indexes follow entranceItems. Index 0 gives the same pair as the mu and eta defaults of
// conditionParams.
QStringList entranceCoefficients(int index)
{
    switch (index) {
    case 0: return QStringList({"0.576", "0.715"});
    case 1: return QStringList({"0.591", "0.726"});
    case 2: return QStringList({"0.596", "0.726"});
    case 3: return QStringList({"0.625", "0.735"});
    case 4: return QStringList({"0.670", "0.740"});
    default: return {};
    }
}

// Each entry is b, di, r. For example, index 0 empties b and di and writes "0" into r, and index 2
// empties all three.
QStringList shapeDimensions(int index)
{
    switch (index) {
    case 0: return QStringList({"", "", "0"});
    case 1: return QStringList({"0", "0", ""});
    case 2: return QStringList({"", "", ""});
    case 3:
    case 4: return QStringList({"0", "0", ""});
    default: return {};
    }
}

bool lkMethodShowsRadiusRow(int index) { return index == 1; }

QString chartMethodHint()
{
    // The lines are joined with CR LF and no CR LF follows the last one, unlike segmentNote, which
    // adds one.
    return QStringList({"对于进口为垂直洞脸、锐缘、圆角或斜角，", "洞身断面为矩形或圆形，其表面为混凝土",
                 "的，无论有无翼墙，无论是缓坡或陡坡，", "均可利用《水力计算手册》图7-1-11的曲",
                 "线估算界限长度Lk"})
        .join(QStringLiteral("\r\n"));
}

QString froudeRowHint()
{
    return QStringLiteral("当出口断面周边全为大气时,取值1.62；当出口断面下游有底板时,取值1.00");
}

QString segmentNote()
{
    return QStringList({"    分段参数中要求按从上游至下游", "的顺序填写，并且必须包含进、出口",
                 "断面，分段长度可以为0。以保证计", "算的准确性！"})
               .join(QStringLiteral("\r\n"))
           + QStringLiteral("\r\n");
}

QString gridDoubleClickTip() { return QStringLiteral("双击输入数据"); }

// Grid 1 in type 3 puts a combo on row 5 and text on the other rows. Row 6 also gets Cmd4, but
// only while row 5 holds the first plate item. Grid 3 skips the two title rows and the number
// column. The remark column gets a text editor like the numeric columns. Grid 4 edits only column
// 1: row 0 uses Cbo4 and row 1 uses Cbo2.
EditorChoice editorFor(int grid, int row, int col, CalcType calcType, const QString& row5Text)
{
    EditorChoice e;
    switch (grid) {
    case 1:
        if (calcType == CalcType::ShortInlet) {
            e.editor = row == 5 ? Editor::Cbo1 : Editor::Text1;
            if (row == 6 && row5Text == plateItems().first())
                e.button = CellButton::Cmd4;
        } else {
            e.editor = Editor::Text1;
            e.froudeHint = row == 2;
        }
        break;
    case 2:
        if (row >= 2 && (col == 1 || col == 2))
            e.editor = Editor::Text2;
        break;
    case 3:
        if (row < 2 || col <= 0 || col >= SegmentColumns)
            break;
        e.editor = col == SegmentShapeColumn ? Editor::Cbo3 : Editor::Text3;
        if (col == SegmentZetaColumn)
            e.button = CellButton::Cmd3;
        break;
    case 4:
        if (col != 1)
            break;
        e.editor = row == 0 ? Editor::Cbo4 : (row == 1 ? Editor::Cbo2 : Editor::Text6);
        break;
    default:
        break;
    }
    return e;
}

// For example, "2.5" gives 2, "3.5" gives 4 and "-3" gives 0.
bool countRows(const QString& text, int& rows)
{
    float v = 0;
    if (!parseNumber(text, v))
        return false;
    const float r = std::nearbyint(v);   // the default rounding: halves to even
    // The limit applies to the rounded value: 32765.4 rounds to 32765 and passes, while 32765.6
    // rounds to 32766 and fails.
    if (r > 32765)
        return false;
    // A float holds whole numbers up to 32765 exactly, so the cast does not change the count.
    rows = r < 0 ? 0 : static_cast<int>(r);
    return true;
}

}  // namespace tunnel
