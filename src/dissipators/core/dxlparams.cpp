#include "dissipators/core/dxlparams.h"

#include "platform/core/inputcheck.h"
#include "platform/core/paramtable.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"
#include "platform/core/reporthead.h"

namespace dxl {

QString caption() { return QStringLiteral("底流式消能工水力计算"); }
QString projectExtension() { return QStringLiteral(".dlx"); }

const ParamTable& basinParams()
{
    static const ParamTable t = [] {
        const ParamRange coefficient = ParamRange::openClosed(0, 1);  // φ, φ', φ1, m, ε
        ParamTable t;
        t.number("E0", QStringLiteral("以下游河床为基准面的上游总能头Eo(m)"), QStringLiteral("7.08"),
                 ParamRange::positive(1000));
        t.number("Q", QStringLiteral("下泄流量Q(m3/s)"), QStringLiteral("54.1"), ParamRange::positive(1e5));
        t.number("ht", QStringLiteral("下游水深ht(m)"), QStringLiteral("3"), ParamRange::positive(1000));
        t.number("B", QStringLiteral("消力池首端宽度B(m)"), QStringLiteral("5"), ParamRange::positive(1e4));
        t.number("Bk", QStringLiteral("消力池末端宽度Bk(m)"), QStringLiteral("5"), ParamRange::positive(1e4));
        t.number("phi", QStringLiteral("泄水建筑物的流速系数φ"), QStringLiteral("0.95"), coefficient);
        t.number("phiOut", QStringLiteral("消能池出流的流速系数φ'"), QStringLiteral("0.95"), coefficient);
        t.number("phi1", QStringLiteral("坎后水流收缩断面流速系数φ1"), QStringLiteral("0.9"), coefficient);
        t.number("m", QStringLiteral("过坎水流的流量系数m"), QStringLiteral("0.42"), coefficient);
        t.number("e", QStringLiteral("闸门开启高度e(m)"), QStringLiteral("3"), ParamRange::positive(100));
        t.number("eps", QStringLiteral("垂直收缩系数ε"), QStringLiteral("0.7"), coefficient);
        return t;
    }();
    return t;
}

QString boxLabel(int index) { return basinParams().paramAt(index).label; }

QString boxDefault(int index)
{
    return basinParams().paramAt(index).defaultText;
}

ParamRange boxRange(int index)
{
    return basinParams().paramAt(index).range;
}

QString typeName(int type)
{
    static const char* const names[TypeCount] = {"挖深式(消能池)", "消能坎", "综合式消能池"};
    return type >= 0 && type < TypeCount ? QString::fromUtf8(names[type]) : QString();
}

QString caseName(int gateCase)
{
    return gateCase == 1 ? QStringLiteral("平底闸孔出流情况") : QStringLiteral("一般泄流情况");
}

QString contractionTip() { return QStringLiteral("可查看闸孔出流模块中相应表格"); }

bool boxUsed(int index, BasinType type, bool gate)
{
    switch (index) {
    case PhiOutBox:
        return type == BasinType::Deepened;
    case Phi1Box:
    case MBox:
        return type != BasinType::Deepened;
    case EBox:
    case EpsBox:
        return gate;
    default:
        return index >= 0 && index < BoxCount;
    }
}

}  // namespace dxl

bool readBasinBoxes(const QStringList& texts, BasinType type, bool gate, InputChecker& c, BasinInput& in)
{
    using namespace dxl;
    ParamValues values;
    const QStringList keys = basinParams().keys();
    for (int k = 0; k < BoxCount; ++k)
        values.set(keys[k], texts.value(k));
    ParamReader r(basinParams(), values, c);
    // Only the boxes the structure and the case use are read.
    auto box = [&](int index) { return boxUsed(index, type, gate) ? r.number(keys[index]) : 0.0f; };
    BasinInput t;
    t.type = type;
    t.gate = gate;
    t.E0 = box(E0Box);
    t.Q = box(QBox);
    t.ht = box(HtBox);
    t.B = box(BBox);
    t.Bk = box(BkBox);
    t.phi = box(PhiBox);
    t.phiOut = box(PhiOutBox);
    t.phi1 = box(Phi1Box);
    t.m = box(MBox);
    t.e = box(EBox);
    t.eps = box(EpsBox);
    if (!c.ok())
        return false;
    in = t;
    return true;
}

void writeBasinProject(ProjectFileWriter& w, const BasinProject& p)
{
    w.add(p.type).add(p.gateCase);
    for (int k = 0; k < dxl::BoxCount; ++k)
        w.add(p.texts.value(k), dxl::boxLabel(k));
}

bool readBasinProject(ProjectFileReader& r, BasinProject& p, QString* error)
{
    BasinProject t;
    if (!readIndexField(r, dxl::TypeCount, t.type, error) || !readIndexField(r, dxl::CaseCount, t.gateCase, error)
        || !readTextFields(r, dxl::BoxCount, t.texts, error))
        return false;
    p = t;
    return true;
}

namespace {

QString loopName(BasinLoop loop)
{
    switch (loop) {
    case BasinLoop::Depth:
        return QStringLiteral("消力池深度S的迭代计算（101次）");
    case BasinLoop::Sill:
        return QStringLiteral("消力坎高度C的迭代计算（1001次）");
    case BasinLoop::Combined:
        return QStringLiteral("综合式消能池深度S的迭代计算（1001次）");
    case BasinLoop::Angle:
        return QStringLiteral("消力池侧墙扩散角θ的迭代计算（1000次）");
    case BasinLoop::Contracted:
        return QStringLiteral("收缩水深Hc的试算（10001次）");
    case BasinLoop::Conjugate:
        return QStringLiteral("扩散消力池共轭水深Hc″的试算（10001次）");
    }
    return {};
}

QString stageName(int stage)
{
    return stage <= 1 ? QStringLiteral("第1级消能工") : QStringLiteral("第%1级消能坎").arg(stage);
}

// The label, `spaces` blanks, the value with three decimals and the unit.
QString resultLine(const char* label, int spaces, float value, const char* unit = "")
{
    return QString::fromUtf8(label) + QString(spaces, QLatin1Char(' ')) + numfmt::f3Plain(value)
           + QString::fromUtf8(unit);
}

void writeFormulas(ReportWriter& rep)
{
    static const char* const lines[] = {
        "二、计算中采用的基本公式",
        "1.收缩水深hc的基本算式",
        "*    E01=Hc+q*q/(2*g*f1^2*Hc^2)",
        "式中 q－收缩断面的单宽流量;",
        "*    E01-以消力池底面为基准面的上游总能头.",
        "*    对于泄流情况为平底闸孔出流情况时Hc=εe",
        "2.共轭水深Hc″",
        " A.等宽消力池",
        "*    Hc″=Hc*(SQR(1+8*Fr^2)-1)/2",
        " 式中 Fr－收缩断面的弗汝德数 Frc=Vc/SQR(g*Hc),Vc为收缩断面流速.",
        " B.扩散消力池",
        " 按下列关系式计算",
        "*    (Hc^2-Hc″^2)*(B+Bk)=4*Q*Q*(1/Bk/Hc″-1/B/Hc)/g",
        "3.水跃长度Lj",
        " A.等宽消力池",
        "*    Lj=6.9*(Hc″-Hc)",
        " B.扩散消力池",
        "*    Fr^2<6时，  Lj=(1+0.6*Fr^2)*Hc″",
        "*    Fr^2>=6时， Lj=4.6*Hc″",
        "*    Fr^2>17时， Lj=B*L/(B+.1*L*tgθ)",
        " 式中L－等宽矩形明渠中水跃长度，L=10.3*Hc(Fr-1)^.81.",
        "4.消力池长度Lk",
        "*    Lk=(0.7～0.8)*Lj           (采用0.75Lj)",
    };
    rep.line();
    for (const char* l : lines)
        rep.line(QString::fromUtf8(l));
}

// The lines of a result block after its first four, per structure, in
// their order; the angle line only where the basin widens or narrows.
enum class BlockValue { S, C, Lk, B, Bk, Angle, Sigma };
struct BlockItem {
    const char* label;
    int spaces;
    BlockValue value;
    const char* unit;
};

const BlockItem kDeepenedItems[] = {
    {"5.消力池深度S:", 14, BlockValue::S, "(m)"},
    {"6.消力池长度Lk:", 13, BlockValue::Lk, "(m)"},
    {"7.消力池首端宽度B(m):", 7, BlockValue::B, "(m)"},
    {"8.消力池末端宽度Bk(m):", 6, BlockValue::Bk, "(m)"},
    {"9.消力池侧墙的扩散角θ:", 5, BlockValue::Angle, "°"},
};
const BlockItem kSillItems[] = {
    {"5.消力坎高度C:", 14, BlockValue::C, "(m)"},
    {"6.消力池长度Lk:", 13, BlockValue::Lk, "(m)"},
    {"7.消力池首端宽度B(m):", 7, BlockValue::B, "(m)"},
    {"8.消力池末端宽度Bk(m):", 6, BlockValue::Bk, "(m)"},
    {"9.消力池侧墙的扩散角θ:", 5, BlockValue::Angle, "°"},
    {"10.消力坎淹没系数σs:", 7, BlockValue::Sigma, ""},
};
const BlockItem kCombinedItems[] = {
    {"5.消力池深度S:", 14, BlockValue::S, "(m)"},
    {"6.消力坎高度C:", 14, BlockValue::C, "(m)"},
    {"7.消力池长度Lk:", 13, BlockValue::Lk, "(m)"},
    {"8.消力池首端宽度B(m):", 7, BlockValue::B, "(m)"},
    {"9.消力池末端宽度Bk(m):", 6, BlockValue::Bk, "(m)"},
    {"10.消力池侧墙的扩散角θ:", 4, BlockValue::Angle, "°"},
};

float blockValue(const BasinBlock& b, BlockValue v)
{
    switch (v) {
    case BlockValue::S:
        return b.S;
    case BlockValue::C:
        return b.C;
    case BlockValue::Lk:
        return b.Lk;
    case BlockValue::B:
        return b.B;
    case BlockValue::Bk:
        return b.Bk;
    case BlockValue::Angle:
        return b.thetaDeg;
    case BlockValue::Sigma:
        return b.sigma;
    }
    return 0;
}

void writeJumpLines(ReportWriter& rep, float hc, float Fr, float hc2)
{
    rep.line(resultLine("1.收缩水深Hc:", 15, hc, "(m)"));
    rep.line(resultLine("2.收缩断面的弗汝德数Fr:", 5, Fr));
    rep.line(resultLine("3.共轭水深Hc″:", 13, hc2, "(m)"));
}

template <std::size_t N> void writeItems(ReportWriter& rep, const BasinBlock& b, const BlockItem (&items)[N])
{
    for (const BlockItem& item : items)
        if (item.value != BlockValue::Angle || b.hasAngle)
            rep.line(resultLine(item.label, item.spaces, blockValue(b, item.value), item.unit));
}

void writeBlock(ReportWriter& rep, BasinType type, const BasinBlock& b)
{
    writeJumpLines(rep, b.hc, b.Fr, b.hc2);
    rep.line(resultLine("4.水跃长度Lj:", 15, b.Lj, "(m)"));
    switch (type) {
    case BasinType::Deepened:
        writeItems(rep, b, kDeepenedItems);
        break;
    case BasinType::EndSill:
        writeItems(rep, b, kSillItems);
        break;
    case BasinType::Combined:
        writeItems(rep, b, kCombinedItems);
        break;
    }
}

}  // namespace

QString basinTroubleText(const BasinResult& r)
{
    QStringList parts;
    if (r.stoppedStage) {
        parts << (r.stoppedNoRoot
                      ? QStringLiteral("%1：上游总能头E01低于该单宽流量所需的最小能头，收缩水深Hc无解，计算停止。")
                            .arg(stageName(r.stoppedStage))
                      : QStringLiteral("%1：计算得出无效数值，计算停止。").arg(stageName(r.stoppedStage)));
    }
    for (BasinLoop loop : r.unconverged)
        parts << QStringLiteral("%1未收敛，结果为最后一次迭代的值。").arg(loopName(loop));
    return parts.join(QStringLiteral("\r\n"));
}

void writeBasinReport(ReportWriter& rep, const QString& projectName, const QDateTime& when,
                      const BasinProject& p, const BasinResult& r)
{
    using namespace dxl;
    const BasinType type = BasinType(p.type);
    const bool gate = p.gateCase == 1;
    writeEmptyLineHead(rep, when, ReportDateForm::DateBlankTime,
                       {QStringLiteral("计算类型：") + caption(), QStringLiteral("工程名称：") + projectName,
                        QStringLiteral("参考资料：（1）") + hydraulicsHandbookReference() + QStringLiteral("。"),
                        QStringLiteral("          （2）《水力学》下册，高等教育出版社，1981年。"),
                        QStringLiteral("          （3）《水力学》第三版，水利出版社，1990年。")});
    rep.line();
    rep.line(QStringLiteral("一、已知参数"));
    rep.line(QStringLiteral("消能结构类型:") + typeName(p.type));
    rep.line(QStringLiteral("泄流情况为") + caseName(p.gateCase));
    rep.line();
    for (int k = 0; k < BoxCount; ++k)
        if (boxUsed(k, type, gate))
            rep.line(boxLabel(k) + QStringLiteral("：") + p.texts.value(k));

    writeFormulas(rep);
    if (type == BasinType::Deepened) {
        rep.line(QStringLiteral("5.消力池深度S"));
        rep.line(QStringLiteral("*    S=1.05*Hc″－Ht－q1*q1*(1/(f2*Ht)^2-1/(1.05*Hc″)^2)/(2*g)"));
        rep.line(QStringLiteral("式中q1－消力池出口断面的单宽流量."));
    } else {
        rep.line(QStringLiteral("5.消力坎高度C"));
        rep.line(QStringLiteral("*    C=1.05*Hc″＋q1*q1/(2*g)/(1.05*Hc″)^2－(q1/(4.43*p*m))^(2/3)－S"));
        rep.line(QStringLiteral("式中p－消力坎淹没系数,自由溢流时 p=1;"));
        rep.line(QStringLiteral("    m－消力坎流量系数;"));
        rep.line(QStringLiteral("    S－综合式消力池深度,对于消力坎式 S=0."));
    }
    rep.line();
    rep.line(QStringLiteral("三、计算结果"));

    if (r.submerged) {
        writeJumpLines(rep, r.hc, r.Fr, r.hc2);
        rep.line(QStringLiteral("因为Hc″< ht，为淹没水跃，故可以不设消能工"));
    }
    for (const BasinBlock& b : r.blocks) {
        if (b.stage > 1) {
            rep.line();
            rep.line(QStringLiteral("--------------第%1级消能坎--------------").arg(b.stage));
        }
        writeBlock(rep, type, b);
    }
    const QString trouble = basinTroubleText(r);
    if (!trouble.isEmpty()) {
        rep.line();
        for (const QString& l : trouble.split(QStringLiteral("\r\n")))
            rep.line(QStringLiteral("注意：") + l);
    }
}
