#include "unsteady/core/headraceparams.h"

#include "platform/core/inputcheck.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"

#include <algorithm>
#include <cmath>

namespace headrace {

QString caption() { return QStringLiteral("水电站引水渠非恒定流计算"); }
QString topic() { return QStringLiteral("明渠非恒定流"); }
QString projectExtension() { return QStringLiteral(".fhd"); }

QStringList shapeItems()
{
    return {QStringLiteral("梯形(含矩形)"), QStringLiteral("圆形"), QStringLiteral("U 形"),
            QStringLiteral("抛物线形"), QStringLiteral("复式断面"), QStringLiteral("弧底梯形")};
}

QString shapeRowLabel() { return QStringLiteral("断面形式选择"); }

const ParamTable& params()
{
    static const ParamTable t = [] {
        ParamTable t;
        const double big = 1e6;  // beyond any headrace channel
        const double dim = 1e4;
        t.number("Q0", QStringLiteral("初始恒定流流量Q(m3/s)"), QStringLiteral("30"), ParamRange::positive(big));
        t.number("i", QStringLiteral("底坡i"), QStringLiteral("0.0002"), ParamRange::open(-1, 1));
        t.number("n", QStringLiteral("糙率n"), QStringLiteral("0.013"), ParamRange::positive(1));
        t.number("L", QStringLiteral("渠道总长（m）"), QStringLiteral("5089.2"), ParamRange::positive(big));
        t.number("b", QStringLiteral("渠底宽度b(m)"), QStringLiteral("5"), ParamRange::positive(dim));
        t.number("m", QStringLiteral("边坡系数m"), QStringLiteral("3"), ParamRange::nonNegative(100));
        t.number("d", QStringLiteral("圆形断面直径d(m)"), QStringLiteral("10"), ParamRange::positive(dim));
        t.number("r", QStringLiteral("半径r(m)"), QStringLiteral("2"), ParamRange::positive(dim));
        t.number("b1", QStringLiteral("渠底宽度b1(m)"), QStringLiteral("5"), ParamRange::positive(dim));
        t.number("b2", QStringLiteral("上断面渠底宽b2(m)"), QStringLiteral("40"), ParamRange::nonNegative(dim));
        t.number("h1", QStringLiteral("下断面高度h1(m)"), QStringLiteral("5"), ParamRange::positive(dim));
        t.number("m1", QStringLiteral("上边坡系数m1"), QStringLiteral("2"), ParamRange::nonNegative(100));
        t.number("m2", QStringLiteral("下边坡系数m2"), QStringLiteral("2"), ParamRange::nonNegative(100));
        t.number("f", QStringLiteral("弧底矢高f(m)"), QStringLiteral("0.2"), ParamRange::positive(dim));
        t.whole("N", QStringLiteral("渠道分段数"), QStringLiteral("10"), ParamRange::closed(1, 2000));
        t.number("dQ", QStringLiteral("负荷变化后流量改变量ΔQ(m3/s)"), QStringLiteral("120"),
                 ParamRange::open(-big, big));
        t.number("Tc", QStringLiteral("流量线性变化时间t（min）"), QStringLiteral("20"),
                 ParamRange::nonNegative(1e5));
        t.number("t1", QStringLiteral("计算瞬时水面线时间t1（min）"), QStringLiteral("30"),
                 ParamRange::openClosed(0, 360));
        return t;
    }();
    return t;
}

namespace {

QStringList dimensionKeys(int k)
{
    switch (k) {
    case 0: return {"b", "m"};
    case 1: return {"d"};
    case 2: return {"r"};
    case 3: return {};
    case 4: return {"b1", "b2", "h1", "m1", "m2"};
    case 5: return {"b", "m", "f"};
    default: return {};
    }
}

} // namespace

QStringList layoutKeys(int k)
{
    return QStringList{"Q0", "i", "n", "L"} + dimensionKeys(k) + QStringList{"N", "dQ", "Tc", "t1"};
}

int layoutRows(int k) { return 1 + int(layoutKeys(k).size()); }
int segmentRow(int k) { return layoutRows(k) - 4; }

ParamValues example(int k)
{
    ParamValues v;
    const bool trapezoid = k == 0;
    v.set("Q0", trapezoid ? QStringLiteral("30") : k == 4 ? QStringLiteral("500")
                : k == 5                          ? QStringLiteral("350")
                                                  : QStringLiteral("100"));
    v.set("i", trapezoid ? QStringLiteral("0.0002") : QStringLiteral("0.001"));
    v.set("n", trapezoid ? QStringLiteral("0.013") : QStringLiteral("0.014"));
    v.set("L", QStringLiteral("5089.2"));
    switch (k) {
    case 0:
        v.set("b", QStringLiteral("5"));
        v.set("m", QStringLiteral("3"));
        break;
    case 1: v.set("d", QStringLiteral("10")); break;
    case 2: v.set("r", QStringLiteral("2")); break;
    case 4:
        v.set("b1", QStringLiteral("5"));
        v.set("b2", QStringLiteral("40"));
        v.set("h1", QStringLiteral("5"));
        v.set("m1", QStringLiteral("2"));
        v.set("m2", QStringLiteral("2"));
        break;
    case 5:
        v.set("b", QStringLiteral("10"));
        v.set("m", QStringLiteral("0.5"));
        v.set("f", QStringLiteral("0.2"));
        break;
    default: break;
    }
    v.set("N", QStringLiteral("10"));
    v.set("dQ", QStringLiteral("120"));
    v.set("Tc", QStringLiteral("20"));
    v.set("t1", QStringLiteral("30"));
    return v;
}

QStringList sectionLabels()
{
    return {QStringLiteral("断面         "), QStringLiteral("断面间距so(m)"), QStringLiteral("渠底高程zd(m)"),
            QStringLiteral("初始水位zo(m)")};
}

QList<QStringList> exampleSections()
{
    QStringList numbers;
    for (int k = 1; k <= 11; ++k)
        numbers << QString::number(k);
    return {numbers,
            {"513.4", "512.1", "510.9", "509.9", "509.0", "508.1", "507.4", "506.7", "506.1", "505.6", ""},
            {"11.018", "10.915", "10.810", "10.710", "10.610", "10.510", "10.410", "10.300", "10.200",
             "10.100", "10.000"},
            {"15.518", "15.515", "15.510", "15.510", "15.510", "15.510", "15.510", "15.500", "15.500",
             "15.500", "15.500"}};
}

QString schemeCaption(Scheme s)
{
    return s == Scheme::Characteristics ? QStringLiteral("库朗格式") : QStringLiteral("扩散格式");
}

void readInput(int k, const ParamValues& values, const QList<QStringList>& sections, Scheme scheme,
               InputChecker& in, Input& out)
{
    if (k < 0 || k >= kShapeCount) {
        in.fail(QStringLiteral("请在“%1”中选择一种断面形式！").arg(shapeRowLabel()));
        return;
    }
    ParamReader r(params(), values, in);
    out.shape = k + 1;
    out.scheme = scheme;
    out.q0 = r.number("Q0");
    out.slope = r.number("i");
    out.n = r.number("n");
    out.length = r.number("L");
    SectionDims& d = out.dims;
    for (const QString& key : dimensionKeys(k)) {
        const float v = r.number(key);
        if (key == "b") d.b = v;
        else if (key == "m") d.m = v;
        else if (key == "d") d.d = v;
        else if (key == "r") d.r = v;
        else if (key == "b1") d.b1 = v;
        else if (key == "b2") d.b2 = v;
        else if (key == "h1") d.h1 = v;
        else if (key == "m1") d.m1 = v;
        else if (key == "m2") d.m2 = v;
        else if (key == "f") d.f = v;
    }
    const int n = r.whole("N");
    out.dq = r.number("dQ");
    out.tc = r.number("Tc");
    out.t1 = r.number("t1");
    if (!in.ok())
        return;

    const QStringList labels = sectionLabels();
    const int ns = sections.isEmpty() ? 0 : int(sections[0].size());
    if (!in.require(ns == n + 1,
                    QStringLiteral("“%1”为%2，断面数据应有%3个断面，而表中有%4个断面，请核对！")
                        .arg(r.label("N"))
                        .arg(n)
                        .arg(n + 1)
                        .arg(ns)))
        return;
    auto cellText = [&](int row, int col) {
        return row < sections.size() && col < sections[row].size() ? sections[row][col] : QString();
    };
    auto cellName = [&](int row, int col) {
        return QStringLiteral("第%1断面的“%2”").arg(col + 1).arg(labels[row]);
    };
    out.dx.assign(size_t(ns), 0.0f);
    out.zd.assign(size_t(ns), 0.0f);
    out.zo.assign(size_t(ns), 0.0f);
    for (int c = 0; c < ns && in.ok(); ++c) {
        const QString sx = cellText(1, c);
        if (c == ns - 1 && sx.trimmed().isEmpty()) {
            out.dx[size_t(c)] = 0.0f;
        } else {
            const bool interior = c < ns - 1;
            const float v = in.number(cellName(1, c), sx, interior ? Need::Positive : Need::NonNegative);
            in.require(!in.ok() || v <= 1e6f, outOfRangeText(cellName(1, c), ParamRange::positive(1e6)));
            out.dx[size_t(c)] = v;
        }
        out.zd[size_t(c)] = in.number(cellName(2, c), cellText(2, c));
        out.zo[size_t(c)] = in.number(cellName(3, c), cellText(3, c));
        if (!in.ok())
            return;
        in.require(std::fabs(out.zd[size_t(c)]) <= 1e5f && std::fabs(out.zo[size_t(c)]) <= 1e5f,
                   QStringLiteral("第%1断面的高程超出合理范围，请重新输入！").arg(c + 1));
        in.require(out.zo[size_t(c)] > out.zd[size_t(c)],
                   QStringLiteral("第%1断面的“%2”须高于“%3”，请重新输入！").arg(c + 1).arg(labels[3], labels[2]));
    }
    if (!in.ok())
        return;

    // Every initial depth must describe a real section of this shape.
    const ::SectionDims section = sectionOf(out);
    for (int c = 0; c < ns; ++c) {
        const float h = out.zo[size_t(c)] - out.zd[size_t(c)];
        if (!elementsAt(section, h).ok) {
            in.fail(QStringLiteral("第%1断面的初始水深%2m超出所选断面的范围，请核对断面尺寸和初始水位！")
                        .arg(c + 1)
                        .arg(numfmt::generalText(h)));
            return;
        }
    }
    const TimeStep s = timeStep(out);
    if (!in.require(s.ok, QStringLiteral("时间步长无法计算，请核对断面尺寸和初始数据！")))
        return;
    in.require(s.steps <= kMaxSteps,
               QStringLiteral("时间步长Δt=%1s，6小时需计算%2步，超过%3步，请加大断面间距！")
                   .arg(numfmt::generalText(s.dt))
                   .arg(s.steps)
                   .arg(kMaxSteps));
}

void writeProject(ProjectFileWriter& w, int k, const QString& shapeText, const ParamValues& values,
                  const QList<QStringList>& sections)
{
    w.add(shapeText, shapeRowLabel());
    const ParamTable& t = params();
    for (const QString& key : layoutKeys(k))
        w.add(values.text(key), t.at(key).label);
    const QStringList labels = sectionLabels();
    for (int row = 0; row < sections.size(); ++row)
        for (const QString& cell : sections[row])
            w.add(cell, labels.value(row).trimmed());
}

int maxSections()
{
    return int(params().at(QStringLiteral("N")).range.high) + 1;
}

qint64 projectSizeLimit()
{
    int keys = 0;
    for (int k = 0; k < kShapeCount; ++k)
        keys = std::max(keys, int(layoutKeys(k).size()));
    return projectSizeBound(1 + keys + qint64(kSectionRows) * maxSections());
}

bool readProject(ProjectFileReader& r, Project& p, QString* error)
{
    QString name;
    if (!r.next(name, error))
        return false;
    const int k = shapeItems().indexOf(name);
    if (k < 0)
        return r.refuseAt(r.position() - 1, QStringLiteral("的断面形式“%1”无法识别").arg(name), error);
    const QStringList keys = layoutKeys(k);
    const int rest = r.valueCount() - r.position() - int(keys.size());
    if (rest < 2 * kSectionRows || rest % kSectionRows != 0)
        return r.refuseAt(r.position(),
                          QStringLiteral("起的数据个数与“%1”的参数和%2行断面数据不符").arg(name).arg(kSectionRows),
                          error);
    QStringList texts;
    if (!readTextFields(r, int(keys.size()), texts, error))
        return false;
    Project got;
    got.shape = k;
    for (int i = 0; i < keys.size(); ++i)
        got.values.set(keys[i], texts[i]);
    const int ns = rest / kSectionRows;
    // As many sections as typing allows (one more than the segments), and as
    // many as the segment count asks for when it is a valid count.
    if (ns > maxSections())
        return r.refuseAt(r.position(), QStringLiteral("起的断面数据有%1个断面，超过了分段数所允许的%2个")
                                             .arg(ns)
                                             .arg(maxSections()),
                          error);
    const int nIndex = int(keys.indexOf(QStringLiteral("N")));
    double n = 0;
    if (nIndex >= 0 && parseNumber(texts[nIndex], n) && std::isfinite(n)) {
        n = std::nearbyint(n);
        if (n >= 1 && n + 1 <= maxSections() && int(n) + 1 != ns)
            return r.refuseAt(r.position() - int(keys.size()) + nIndex,
                              QStringLiteral("的渠道分段数“%1”与文件中的%2个断面不符（应有%3个断面）")
                                  .arg(texts[nIndex])
                                  .arg(ns)
                                  .arg(int(n) + 1),
                              error);
    }
    for (int row = 0; row < kSectionRows; ++row) {
        QStringList cells;
        if (!readTextFields(r, ns, cells, error))
            return false;
        got.sections << cells;
    }
    p = got;
    return true;
}

QString seriesCell(const Result& r, size_t j, int col)
{
    switch (col) {
    case 0: return j == 0 ? QStringLiteral("0") : numfmt::generalText(r.time[j]);
    case 1: return numfmt::fixed(r.qStart[j], 3, true);
    case 2: return numfmt::fixed(r.zEnd[j], 3, true);
    default: return QString();
    }
}

QList<QStringList> seriesRows(const Result& r)
{
    QList<QStringList> rows;
    for (size_t j = 0; j < r.time.size(); ++j)
        rows << QStringList{seriesCell(r, j, 0), seriesCell(r, j, 1), seriesCell(r, j, 2)};
    return rows;
}

QList<QStringList> profileRows(const Result& r)
{
    QList<QStringList> rows;
    for (size_t k = 0; k < r.profileQ.size(); ++k)
        rows << QStringList{QString::number(k + 1), numfmt::fixed(r.profileQ[k], 3, true),
                            numfmt::fixed(r.profileZ[k], 3, true)};
    return rows;
}

QStringList seriesHeadings()
{
    return {QStringLiteral("时间(min)"), QStringLiteral("起始断面流量Q(m3/s)"), QStringLiteral("末端断面水位z(m)")};
}

QStringList profileHeadings()
{
    return {QStringLiteral("断面"), QStringLiteral("流量Q(m3/s)"), QStringLiteral("水位z(m)")};
}

QString seriesCaption() { return QStringLiteral("渠道起始断面流量和渠道末端断面水位变化过程"); }

QString profileCaption(const QString& t1Text, const Result& r)
{
    const QString t = r.profileExact ? t1Text : numfmt::generalText(r.profileTime);
    return QStringLiteral("t=") + t + QStringLiteral("分时瞬时水面线及各断面相应流量");
}

QString profileNote(const QString& t1Text, const Result& r)
{
    if (r.profileExact)
        return QString();
    return QStringLiteral("注：t1=%1min不是计算时刻（时间步长%2s），取最近的计算时刻t=%3min。")
        .arg(t1Text, numfmt::generalText(r.step.dt), numfmt::generalText(r.profileTime));
}

QString instabilityText(const Result& r)
{
    if (!r.step.ok)
        return QStringLiteral("时间步长无法计算，请核对断面尺寸和初始数据！");
    return QStringLiteral("计算在t=%1min时第%2断面失稳（水深不大于0或数值发散），计算已停止。\n"
                          "请减小断面间距或核对初始水位和流量变化。")
        .arg(numfmt::generalText(r.failTime))
        .arg(r.failSection);
}

namespace {

QString tableLine(const QStringList& cells, int spaces)
{
    const QString gap(spaces, QLatin1Char(' '));
    QString line;
    for (const QString& c : cells)
        line += c + gap;
    return line;
}

} // namespace

void writeReport(ReportWriter& rep, const ReportData& d, const Result& r)
{
    rep.header(d.projectName, QString(), d.started);
    rep.line(QStringLiteral("计算方法：") + schemeCaption(d.scheme));
    rep.line(QStringLiteral("参考资料：") + hydraulicsHandbookReference());
    rep.line();
    rep.line(QStringLiteral("一、已知参数"));
    for (int row = 0; row < d.paramLabels.size(); ++row)
        rep.line(d.paramLabels[row] + QStringLiteral(":  ") + d.paramTexts.value(row));
    rep.line(QStringLiteral("【断面划分数据及计算初始数据】"));
    const int gaps[kSectionRows] = {10, 6, 5, 5};
    for (int row = 0; row < kSectionRows && row < d.sectionGrid.size(); ++row)
        rep.line(tableLine(d.sectionGrid[row], gaps[row]));
    rep.line();
    rep.line(QStringLiteral("二、计算结果"));
    rep.line(QStringLiteral("【") + profileCaption(d.t1Text, r) + QStringLiteral("】"));
    const QString note = profileNote(d.t1Text, r);
    if (!note.isEmpty())
        rep.line(note);
    rep.line(tableLine(profileHeadings(), 5));
    for (const QStringList& row : profileRows(r))
        rep.line(tableLine(row, 8));
    rep.line();
    rep.line(QStringLiteral("【") + seriesCaption() + QStringLiteral("】"));
    rep.line(tableLine(seriesHeadings(), 5));
    for (const QStringList& row : seriesRows(r))
        rep.line(tableLine(row, 15));
}

} // namespace headrace
