#include "dissipators/core/skijumpparams.h"

#include "platform/core/inputcheck.h"
#include "platform/core/paramtable.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"
#include "platform/core/reporthead.h"

namespace skijump {

QString caption() { return QStringLiteral("挑流式消能水力计算"); }
QString folderName() { return QStringLiteral("泄水建筑物消能工"); }
QString projectExtension() { return QStringLiteral(".tlx"); }
QString defaultProjectName() { return QStringLiteral("工程2"); }

const ParamTable& skiJumpParams()
{
    static const ParamTable t = [] {
        const ParamRange level = ParamRange::closed(-1e4, 1e4);  // levels, signed
        // A jet thrown upward, not vertical: [0°, 90°).
        const ParamRange angle{0, 90, false, true};
        ParamTable t;
        t.number("q", QStringLiteral("单宽流量q(m3/(s·m))"), QStringLiteral("49"), ParamRange::positive(1e4));
        t.number("up", QStringLiteral("上游水位(m)"), QStringLiteral("170.15"), level);
        t.number("down", QStringLiteral("下游水位(m)"), QStringLiteral("132.5"), level);
        t.number("bed", QStringLiteral("下游河床高程(m)"), QStringLiteral("120"), level);
        t.number("lip", QStringLiteral("鼻坎顶端高程（m）"), QStringLiteral("138"), level);
        t.number("theta", QStringLiteral("鼻坎挑角θ(°)"), QStringLiteral("30"), angle);
        t.number("thetaS", QStringLiteral("水舌射出角θs(°)"), QStringLiteral("25"), angle);
        // The rock classes of the scour table.
        t.number("K", QStringLiteral("河床抗冲系数K"), QStringLiteral("1.2"), ParamRange::closed(0.9, 2.0));
        return t;
    }();
    return t;
}

QString boxLabel(int index) { return skiJumpParams().paramAt(index).label; }

QString boxDefault(int index)
{
    return skiJumpParams().paramAt(index).defaultText;
}

ParamRange boxRange(int index)
{
    return skiJumpParams().paramAt(index).range;
}

QString scourTipText()
{
    return QStringList{QStringLiteral("坚硬完整的基岩，K=0.9～1.2；"),
                       QStringLiteral("坚硬但完整性较差的基岩，K=1.2～1.5；"),
                       QStringLiteral("软弱破碎、裂隙发育的基岩，K=1.5～2.0；"),
                       QStringLiteral("软基（散粒体、粘土）河床，K=1.5。")}
        .join(QStringLiteral("\r\n"));
}

}  // namespace skijump

bool readSkiJumpBoxes(const QStringList& texts, InputChecker& c, SkiJumpInput& in)
{
    using namespace skijump;
    ParamValues values;
    const QStringList keys = skiJumpParams().keys();
    for (int k = 0; k < BoxCount; ++k)
        values.set(keys[k], texts.value(k));
    ParamReader r(skiJumpParams(), values, c);
    SkiJumpInput t;
    t.q = r.number("q");
    t.upstream = r.number("up");
    t.downstream = r.number("down");
    t.bed = r.number("bed");
    t.lip = r.number("lip");
    r.number("theta");  // echoed in the report only, but checked like every box
    t.thetaS = r.number("thetaS");
    t.K = r.number("K");
    if (c.ok())
        c.require(t.downstream > t.bed, QStringLiteral("“%1”应高于“%2”（下游水深须大于0），请重新输入！")
                                            .arg(boxLabel(DownstreamBox), boxLabel(BedBox)));
    if (!c.ok())
        return false;
    in = t;
    return true;
}

QString skiJumpStatusText(const SkiJumpResult& r)
{
    using namespace skijump;
    switch (r.status) {
    case SkiJumpStatus::Ok:
        return {};
    case SkiJumpStatus::NoHeadAtLip:
        return QStringLiteral("“%1”不高于“%2”（上游水位至鼻坎顶端的水头S1≤0），"
                              "水流无法挑出，请重新输入！")
            .arg(boxLabel(UpstreamBox), boxLabel(LipBox));
    case SkiJumpStatus::NoHeadDrop:
        return QStringLiteral("“%1”不高于“%2”（上下游水位差Z≤0），无法计算，请重新输入！")
            .arg(boxLabel(UpstreamBox), boxLabel(DownstreamBox));
    case SkiJumpStatus::EnergyTooLow:
        return QStringLiteral("流能比K_E=q/(√g·Z^1.5)=%1不大于0.055²，流速系数φ无法计算，"
                              "请检查“%2”和上下游水位！")
            .arg(numfmt::fixed(r.KE, 5, false), boxLabel(QBox));
    case SkiJumpStatus::NoTrajectory:
        return QStringLiteral("按“%1”与“%2”，水舌无法挑射落至下游水面，挑距无法计算，"
                              "请重新输入！")
            .arg(boxLabel(LipBox), boxLabel(ExitAngleBox));
    }
    return {};
}

void writeSkiJumpProject(ProjectFileWriter& w, const QStringList& texts)
{
    for (int k = 0; k < skijump::BoxCount; ++k)
        w.add(texts.value(k), skijump::boxLabel(k));
}

bool readSkiJumpProject(ProjectFileReader& r, QStringList& texts, QString* error)
{
    return readTextFields(r, skijump::BoxCount, texts, error);
}

QString skijump::noScourText()
{
    return QStringLiteral("无冲刷坑（下游水深大于冲坑水垫深度）");
}

void writeSkiJumpReport(ReportWriter& rep, const QString& projectName, const QDateTime& when,
                        const QStringList& texts, const SkiJumpResult& r)
{
    using namespace skijump;
    writeEmptyLineHead(rep, when, ReportDateForm::DateBlankTime,
                       {QStringLiteral("计算类型：") + caption(),
                        QStringLiteral("工程名称：") + projectName,
                        QStringLiteral("参考资料：") + hydraulicsHandbookReference()});
    rep.line();
    rep.line(QStringLiteral("一、已知参数"));
    for (int k = 0; k < BoxCount; ++k)
        rep.line(boxLabel(k) + QStringLiteral("：") + texts.value(k));
    rep.line();
    rep.line(QStringLiteral("二、计算结果"));
    // Every value starts at display column 35 (a Chinese character, φ and β
    // take two columns).
    using numfmt::fixed;
    const struct {
        const char* label;
        QString value;
        const char* unit;
    } rows[] = {
        {"流速系数φ:", fixed(r.phi, 3, false), ""},
        {"鼻坎出口断面的流速v:", fixed(r.v, 3, false), "(m/s)"},
        {"鼻坎出口断面的水深h:", fixed(r.h, 3, false), "(m)"},
        {"水舌入水角β:", fixed(r.beta, 3, false), "°"},
        {"鼻坎至下游水面的挑距xp:", fixed(r.xp, 3, false), "(m)"},
        {"水面以下水舌长度的水平投影Lc:", fixed(r.Lc, 3, false), "(m)"},
        {"总挑距L1:", fixed(r.L1, 3, false), "(m)"},
        // A scour depth below zero: the tailwater is deeper than the scour
        // hole's water cushion, so no hole forms.
        {"冲刷坑深度t:", r.t < 0 ? skijump::noScourText() : fixed(r.t, 3, false), r.t < 0 ? "" : "(m)"},
    };
    for (const auto& row : rows)
        rep.line(ColumnLine().put(QString::fromUtf8(row.label)).at(35, row.value + QString::fromUtf8(row.unit)));
}

