#include "unsteady/core/dambreakparams.h"

#include "platform/core/countbox.h"
#include "platform/core/inputcheck.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"

#include <cmath>

namespace dambreak {

namespace {

// A length of less than one foot becomes 0 ft in the model, whose
// logarithm and divisions fail.
constexpr float kSmallestLength = 0.305f;

QString cellLabelDepth(int pair) { return QStringLiteral("第%1行的水深HH(m)").arg(pair); }
QString cellLabelWidth(int section, int pair)
{
    return QStringLiteral("断面%1第%2行的河宽BB(m)").arg(section).arg(pair);
}
QString cellLabelSection(int section, int row)
{
    return QStringLiteral("断面%1的%2").arg(section).arg(sectionRowLabel(row));
}

// A cell's value within its range, refused by its label.
float cellValue(InputChecker& in, const QString& label, const QString& text, const ParamRange& range)
{
    return rangedNumber(in, label, text, range);
}

// The smallest reservoir a dam-break study is made for: a pond of a tenth
// of a hectare (a quarter of an acre) holding a thousand cubic metres. A
// smaller area or volume is a slip of the hand; it would reach the model
// (which works in acres and cubic feet) as an outflow of nothing and stop
// the run at the dam site instead of naming the box.
constexpr double kSmallestArea = 1000;    // m2
constexpr double kSmallestVolume = 1000;  // m3

// A depth, width or distance that must stay at least one foot.
float lengthValue(InputChecker& in, const QString& label, const QString& text, double high)
{
    const float v = cellValue(in, label, text, ParamRange::positive(high));
    if (in.ok() && std::floor(kFeetPerMetre * double(v)) < 1)
        in.fail(QStringLiteral("“%1”太小：模型按英尺取整计算，须不小于%2m，请重新输入！")
                    .arg(label, QString::number(double(kSmallestLength))));
    return v;
}

double feet(float metres) { return std::floor(kFeetPerMetre * double(metres)); }

QString f2(double v) { return numfmt::fixed(v, 2, false); }

const QString kStars = QString(45, QLatin1Char('*'));
const QString kDashes = QString(63, QLatin1Char('-'));

} // namespace

QString caption() { return QStringLiteral("美国气象局溃坝洪水预报简化模型"); }
QString topic() { return QStringLiteral("溃坝洪水预报"); }
QString extension() { return QStringLiteral(".kbm"); }

const ParamTable& params()
{
    static const ParamTable t = [] {
        ParamTable t;
        t.whole("N1", QStringLiteral("河段个数N1"), QString::number(kDefaultReaches),
                ParamRange::closed(kMinReaches, kMaxReaches));
        t.whole("N2", QStringLiteral("各断面所取的水深及相应的河宽个数N2"), QString::number(kDefaultPairs),
                ParamRange::closed(kMinPairs, kMaxPairs));
        t.number("B", QStringLiteral("大坝长B(m)"), QStringLiteral("2020"), ParamRange::positive(1e5));
        t.number("B1", QStringLiteral("口门平均宽B1(m)"), QStringLiteral("292"), ParamRange::positive(1e5));
        t.number("H", QStringLiteral("溃坝前坝上游水深H(m)"), QStringLiteral("26.1"), ParamRange::positive(1000));
        t.number("TF", QStringLiteral("溃决历时TF(min)"), QStringLiteral("87"), ParamRange::nonNegative(1e5));
        t.number("AS", QStringLiteral("在溃决历时TF时段内水库平均水面面积AS(m2)"), QStringLiteral("65E+6"),
                 ParamRange::closed(kSmallestArea, 1e12));
        t.number("W", QStringLiteral("相应H时的库容W(m3)"), QStringLiteral("6.038E+8"),
                 ParamRange::closed(kSmallestVolume, 1e13));
        t.number("Qo", QStringLiteral("溃决时坝址处的初始流量Qo(m3/s)"), QStringLiteral("19300"),
                 ParamRange::nonNegative(1e7));
        return t;
    }();
    return t;
}

const QStringList& boxKeys()
{
    static const QStringList k{"N1", "N2", "B", "B1", "H", "TF", "AS", "W", "Qo"};
    return k;
}

QString depthGridCorner() { return QStringLiteral("断面编号"); }
QString depthLabel() { return QStringLiteral("水深HH(m)"); }
QString widthLabel() { return QStringLiteral("河宽BB(m)"); }

QString sectionRowLabel(int row)
{
    static const char* const labels[] = {
        "断面编号",
        "各断面离坝址的距离XX(m)",
        "断面以上河道平均糙率NN",
        "河道平均坡度S",
        "河道平均断面的参数HV(m)",
        "权重因子初始值R1",
        "旁侧入流量QQ(m3/s)",
        "淹没水深HF(m)",
    };
    return row >= 0 && row <= kSectionRows ? QString::fromUtf8(labels[row]) : QString();
}

ParamRange sectionRowRange(int row)
{
    switch (row) {
    case kRowXX: return ParamRange::nonNegative(1e7);
    // Roughness and slope of natural valleys: below these the routing gives
    // depths and speeds no river has.
    case kRowNN: return ParamRange::closed(0.008, 0.3);
    case kRowS: return ParamRange::closed(1e-5, 0.3);
    case kRowHV: return ParamRange::positive(1000);
    case kRowR1: return ParamRange::positive(100);
    case kRowQQ: return ParamRange::closed(-1e7, 1e7);
    case kRowHF: return ParamRange::nonNegative(1000);
    default: return ParamRange::any();
    }
}

QString hvTip() { return QStringLiteral("按水深HV以上河道宽度随水深增加很少确定"); }

GridText curveGridText()
{
    const CurveTable& t = curveTable();
    GridText g;
    g.cells.assign(2 + kCurveCount, QStringList());
    const QString fcLabel = QStringLiteral("佛汝德数FC");
    g.cells[0] << fcLabel << QStringLiteral("横坐标X");
    g.cells[1] << fcLabel << QStringLiteral("参数VX");
    for (int r = 0; r < kCurvePoints; ++r) {
        // Plain decimals: the first abscissa (the dam site) reads 0.00001.
        QString x = QString::number(t.x[size_t(r)], 'f', 5);
        while (x.contains(QLatin1Char('.')) && (x.endsWith(QLatin1Char('0')) || x.endsWith(QLatin1Char('.'))))
            x.chop(1);
        g.cells[0] << x;
        g.cells[1] << QStringLiteral("纵坐标Y");
    }
    for (int c = 0; c < kCurveCount; ++c) {
        QStringList& row = g.cells[size_t(2 + c)];
        row << numfmt::generalText(t.fc[size_t(c)]) << numfmt::generalText(t.vx[size_t(c)]);
        for (int r = 0; r < kCurvePoints; ++r)
            row << numfmt::generalText(t.at(c, r));
    }
    return g;
}

void writeProject(ProjectFileWriter& w, const ParamValues& boxes, const GridText& depthGrid,
                  const GridText& sectionGrid)
{
    writeParams(w, params(), boxes, boxKeys());
    for (int r = 2; r < depthGrid.rows(); ++r)
        for (int c = 0; c < depthGrid.cols(); ++c)
            w.add(depthGrid.at(r, c), c == 0 ? cellLabelDepth(r - 1) : cellLabelWidth(c - 1, r - 1));
    for (int r = 1; r <= kSectionRows; ++r)
        for (int c = 1; c < sectionGrid.cols(); ++c)
            w.add(sectionGrid.at(r, c), cellLabelSection(c - 1, r));
}

qint64 projectSizeLimit()
{
    return projectSizeBound(boxKeys().size() + qint64(kMaxPairs) * (kMaxReaches + 2)
                            + qint64(kSectionRows) * (kMaxReaches + 1));
}

bool readProject(ProjectFileReader& r, Project& p, QString* error)
{
    Project read;
    if (!readParams(r, params(), read.boxes, boxKeys(), error))
        return false;
    const ParamTable& t = params();
    // The counts lie where the boxes begin; each is refused by its line.
    const int first = r.position() - int(boxKeys().size());
    const auto badCount = [&](const char* key, int low, int high) {
        return r.refuseAt(first + int(boxKeys().indexOf(QLatin1String(key))),
                          QStringLiteral("的“%1”（%2）不是%3～%4之间的整数")
                              .arg(t.at(key).label, read.boxes.text(key))
                              .arg(low)
                              .arg(high),
                          error);
    };
    if (!parseCount(read.boxes.text("N1"), kMinReaches, kMaxReaches, read.n1))
        return badCount("N1", kMinReaches, kMaxReaches);
    if (!parseCount(read.boxes.text("N2"), kMinPairs, kMaxPairs, read.n2))
        return badCount("N2", kMinPairs, kMaxPairs);
    if (!readTextFields(r, read.n2 * (read.n1 + 2), read.depthCells, error)
        || !readTextFields(r, kSectionRows * (read.n1 + 1), read.sectionCells, error))
        return false;
    p = read;
    return true;
}

void readInput(InputChecker& in, const ParamValues& boxes, const GridText& depthGrid,
               const GridText& sectionGrid, Input& out)
{
    ParamReader pr(params(), boxes, in);
    Input d;
    d.n1 = pr.whole("N1");
    d.n2 = pr.whole("N2");
    d.B = pr.number("B");
    d.B1 = pr.number("B1");
    d.H = pr.number("H");
    d.TF = pr.number("TF");
    d.AS = pr.number("AS");
    d.W = pr.number("W");
    d.Qo = pr.number("Qo");
    if (!in.ok())
        return;
    // The model works in whole feet: the dam, the breach and the depth
    // must stay at least one foot, the breach no wider than the dam.
    for (const char* key : {"B", "B1", "H"}) {
        const QString k = QString::fromLatin1(key);
        float v = 0;
        parseNumber(boxes.text(k), v);
        if (std::floor(kFeetPerMetre * double(v)) < 1)
            in.fail(QStringLiteral("“%1”太小：模型按英尺取整计算，须不小于%2m，请重新输入！")
                        .arg(pr.label(k), QString::number(double(kSmallestLength))));
    }
    in.require(d.B1 <= d.B, QStringLiteral("“%1”不能大于“%2”，请重新输入！")
                                .arg(pr.label("B1"), pr.label("B")));
    if (!in.ok())
        return;
    in.require(depthGrid.cols() == d.n1 + 2 && sectionGrid.cols() == d.n1 + 2,
               QStringLiteral("“%1”与表格中的断面数不符，请重新输入！").arg(pr.label("N1")));
    in.require(depthGrid.rows() == d.n2 + 2,
               QStringLiteral("“%1”与表格中的水深个数不符，请重新输入！").arg(pr.label("N2")));
    if (!in.ok())
        return;

    const int sections = d.n1 + 1;
    d.HH.assign(size_t(d.n2), 0.0f);
    d.BB.assign(size_t(sections), std::vector<float>(size_t(d.n2), 0.0f));
    for (int j = 1; j <= d.n2; ++j) {
        d.HH[size_t(j - 1)] = lengthValue(in, cellLabelDepth(j), depthGrid.at(j + 1, 0), 1000);
        if (in.ok() && j > 1 && !(feet(d.HH[size_t(j - 1)]) > feet(d.HH[size_t(j - 2)])))
            in.fail(QStringLiteral("“%1”须大于上一行的水深（按英尺取整后亦须增大），请重新输入！")
                        .arg(cellLabelDepth(j)));
    }
    for (int i = 0; i < sections; ++i)
        for (int j = 1; j <= d.n2; ++j)
            d.BB[size_t(i)][size_t(j - 1)] = lengthValue(in, cellLabelWidth(i, j), depthGrid.at(j + 1, i + 1), 1e5);
    if (!in.ok())
        return;

    d.XX.assign(size_t(sections), 0.0f);
    d.NN = d.S = d.HV = d.R1 = d.QQ = d.HF = d.XX;
    for (int i = 0; i < sections; ++i) {
        const int c = i + 1;
        const QString xxLabel = cellLabelSection(i, kRowXX);
        d.XX[size_t(i)] = cellValue(in, xxLabel, sectionGrid.at(kRowXX, c), sectionRowRange(kRowXX));
        if (in.ok() && i > 0 && !(feet(d.XX[size_t(i)]) > feet(d.XX[size_t(i - 1)])))
            in.fail(QStringLiteral("“%1”须大于上一断面的距离（按英尺取整后亦须增大），请重新输入！").arg(xxLabel));
        d.NN[size_t(i)] = cellValue(in, cellLabelSection(i, kRowNN), sectionGrid.at(kRowNN, c), sectionRowRange(kRowNN));
        d.S[size_t(i)] = cellValue(in, cellLabelSection(i, kRowS), sectionGrid.at(kRowS, c), sectionRowRange(kRowS));
        d.HV[size_t(i)] = lengthValue(in, cellLabelSection(i, kRowHV), sectionGrid.at(kRowHV, c), sectionRowRange(kRowHV).high);
        if (i == 0)
            continue;
        d.R1[size_t(i)] = cellValue(in, cellLabelSection(i, kRowR1), sectionGrid.at(kRowR1, c), sectionRowRange(kRowR1));
        d.QQ[size_t(i)] = cellValue(in, cellLabelSection(i, kRowQQ), sectionGrid.at(kRowQQ, c), sectionRowRange(kRowQQ));
        d.HF[size_t(i)] = cellValue(in, cellLabelSection(i, kRowHF), sectionGrid.at(kRowHF, c), sectionRowRange(kRowHF));
    }
    if (in.ok())
        out = d;
}

QString tableText(const GridText& grid)
{
    QString text;
    for (int r = 0; r < grid.rows(); ++r) {
        for (int c = 0; c < grid.cols(); ++c)
            text += grid.at(r, c) + QLatin1Char('\t');
        text += QLatin1Char('\r');
    }
    return text;
}

QString stopText(const Result& result)
{
    switch (result.status) {
    case Status::Ok:
        return QString();
    case Status::DamNotFinite:
        return QStringLiteral("坝址处的%1计算结果不合理（不是正的有限数值），计算中止。请检查坝址断面及水库参数！")
            .arg(QString::fromLatin1(result.badQuantity));
    case Status::SectionNotFinite:
        return QStringLiteral("第%1断面的%2无有效计算结果，计算中止。请检查该断面及其以上河段的参数！")
            .arg(result.badSection)
            .arg(QString::fromLatin1(result.badQuantity));
    }
    return QString();
}

QString missingTimesText(const Result& result)
{
    QStringList sections;
    for (const SectionRow& row : result.rows)
        if (!row.timesValid)
            sections << QString::number(row.p);
    if (sections.isEmpty())
        return QString();
    return QStringLiteral("注：第%1断面的洪峰流量Qx不大于初始流量Qo，其淹没起止时间Tt、TD无解（以“—”表示）。")
        .arg(sections.join(QStringLiteral("、")));
}

void writeReport(ReportWriter& rep, const QString& projectName, const QDateTime& when,
                 const ParamValues& boxes, const GridText& depthGrid, const GridText& sectionGrid,
                 const Result& result)
{
    rep.header(projectName, caption(), when);
    rep.line(QStringLiteral("参考资料："));
    const QString indent(10, QLatin1Char(' '));
    rep.line(indent + QStringLiteral("(1)、《THE NWS SIMPLIFIED DAM-BREAK FLOOD FORECASTING MODEL》("
                                     "Proceedings, 5th Canadian Hydrotechnical Conference，Canadian Society for "
                                     "Civil Engineering, pp.925-949, 1981)"));
    rep.line(indent + QStringLiteral("(2)、《介绍溃坝简化水力计算》(福建水利水电 1998年第02期)"));
    rep.line(indent + QStringLiteral("(3)、《水利水电工程设计计算程序集》《C-1《美国气象局溃坝洪水预报简化模型》程序》"
                                     "（水利水电工程设计计算程序集汇编本）"));
    rep.line(QStringLiteral("适应范围：本程序根据美国气象局(NWS)溃坝洪水预报简化模型(SMPDBK)编制，适用于大、中、小各种类型单库溃坝洪水计算。"
                            "可计算坝址溃坝洪水，还可以进行下游河道溃坝洪水的演进计算。"));
    rep.line();
    rep.line(QStringLiteral("一、已知参数"));
    // The values stand under one another: display column 43 with Chinese
    // characters counted double.
    for (const QString& key : boxKeys())
        rep.line(ColumnLine().put(params().at(key).label + QStringLiteral("：")).at(43, boxes.text(key)));
    rep.line();
    rep.line(QStringLiteral("【各断面水深河宽值表】"));
    rep.line(tableText(depthGrid));
    rep.line(QStringLiteral("【各断面参数表】"));
    rep.line(tableText(sectionGrid));
    rep.line();
    rep.line(QStringLiteral("二、计算结果"));
    rep.line(kStars);
    rep.line(QStringLiteral("参数说明："));
    for (const char* legend : {"QM --坝址处溃坝最大流量(m3/s)", "HW --口门最大水深(m)", "HM --大坝下游面河边最大水深(m)",
                               "P --断面号", "FC --佛汝德数", "VX --无量刚曲线簇的参数",
                               "Qx --各断面溃坝最大流量(m3/s)", "Hx --各断面最大水深(m)",
                               "TP --各断面洪峰传播时间(h)", "Tt --相应HF水深的淹没起始时间(h)",
                               "TD --相应HF水深的淹没终止时间(h)"})
        rep.line(QString::fromUtf8(legend));
    rep.line(kStars);
    rep.line();

    if (result.status == Status::DamNotFinite) {
        rep.line(stopText(result));
        return;
    }
    rep.line(QStringLiteral("QM=") + f2(result.QM) + QStringLiteral("(m3/s)"));
    if (!result.instantaneous)
        rep.line(QStringLiteral("HW=") + f2(result.HW) + QStringLiteral("(m)"));
    rep.line(QStringLiteral("HM=") + f2(result.HM) + QStringLiteral("(m)"));

    rep.line(kDashes);
    rep.line(QStringList{"P", "FC", "VX", "Qx", "Hx", "TP", "Tt", "TD"}.join(QStringLiteral("      ")));
    rep.line(kDashes);
    QStringList rows;
    const QString none = QStringLiteral("—");
    for (const SectionRow& r : result.rows) {
        QString row = QString::number(r.p) + QLatin1Char('\t') + f2(r.FC) + QLatin1Char('\t')
                      + numfmt::fixed(r.VX, 2, false) + QLatin1Char('\t') + numfmt::fixed(r.Qx, 0, false)
                      + QLatin1Char('\t') + f2(r.Hx) + QLatin1Char('\t') + f2(r.TP) + QLatin1Char('\t')
                      + (r.timesValid ? f2(r.Tt) : none) + QLatin1Char('\t')
                      + (r.timesValid ? f2(r.TD) : none) + QLatin1Char('\t');
        rows << row;
    }
    if (!rows.isEmpty())
        rep.line(rows.join(QLatin1Char('\r')));
    rep.line(kDashes);
    const QString missing = missingTimesText(result);
    if (!missing.isEmpty())
        rep.line(missing);
    if (result.status == Status::SectionNotFinite)
        rep.line(stopText(result));
}

} // namespace dambreak
