#include "weirs/core/ylreport.h"

#include "platform/core/report.h"
#include "weirs/core/ylparams.h"

using namespace numfmt;

namespace {

const QString kM = QStringLiteral("(m)");

// A known value: the regional number of decimals, no grouping.
QString par(float v) { return fRegPlain(v); }
// A result: three decimals, no grouping.
QString res3(float v) { return f3Plain(v); }

void typeLines(ReportWriter& rep, const YlInput& in)
{
    auto line = [&rep](const char* label, const QString& value, const QString& unit = QString()) {
        rep.line(QString::fromUtf8(label) + value + unit);
    };
    switch (in.type) {
    case yl::WeirType::BroadCrestSill:
        line("墩厚d=", par(in.d), kM);
        line("流量系数m=", par(in.m));
        line("闸墩形状系数α=", par(in.alphaPier));
        line("边墩形状系数α=", par(in.alphaAbut));
        break;
    case yl::WeirType::BroadCrestNoSill:
        line("墩厚d=", par(in.d), kM);
        line("中孔流量系数mm=", par(in.mm));
        line("边孔流量系数ms=", par(in.ms));
        break;
    case yl::WeirType::Wes:
        line("设计水头Hd=", par(in.Hd));
        line("墩型：", in.secondName);
        line("墩型收缩系数k=", par(in.k));
        line("流量系数m=", par(in.m));
        break;
    case yl::WeirType::Creager:
        line("墩厚d=", par(in.d), kM);
        line("流量系数m=", par(in.m));
        line("闸墩形状系数ξ0=", par(in.xi0));
        line("墩平面位置a=", par(in.a), kM);
        line("边墩形状系数ξk=", par(in.xiK));
        line("迎水面倾角α=", generalText(in.faceAlpha), QStringLiteral("°"));
        break;
    case yl::WeirType::Polyline:
        line("流量系数m=", par(in.m));
        line("断面型式：", in.secondName);
        line("设计水头Hd=", par(in.Hd), kM);
        line("堰顶水平段长度b=", par(in.crestB), kM);
        break;
    case yl::WeirType::Hump:
        line("流量系数m=", par(in.m));
        break;
    case yl::WeirType::Trapezoidal:
        line("上游面坡度m1=", par(in.m1));
        line("下游面坡度m2=", par(in.m2));
        break;
    default:
        break;
    }
}

}  // namespace

void writeSillKnownLines(ReportWriter& rep, float H, float P, float delta, float P2, float ht, int n,
                         float b, float B)
{
    rep.line(QStringLiteral("堰前水头H=") + par(H) + kM);
    rep.line(QStringLiteral("上游堰高P=") + par(P) + kM);
    rep.line(QStringLiteral("堰顶厚度δ=") + par(delta) + kM);
    rep.line(QStringLiteral("下游堰高P2=") + par(P2) + kM);
    rep.line(QStringLiteral("下游水深ht=") + par(ht) + kM);
    rep.line(QStringLiteral("孔数n=") + printedNumber(n));
    rep.line(QStringLiteral("每孔净宽b=") + par(b) + kM);
    rep.line(QStringLiteral("上游引渠宽B=") + par(B) + kM);
}

void writeYlReport(ReportWriter& rep, const YlReportHead& head, const YlInput& in,
                   const YlResult& r)
{
    rep.header(head.projectName, yl::caption(), head.when);
    rep.line(QStringLiteral("参考资料：") + hydraulicsHandbookReference());
    rep.blank();
    rep.line(QStringLiteral("一、已知参数"));
    rep.line(QStringLiteral("堰流型式——") + in.typeName);
    writeSillKnownLines(rep, in.H, in.P, in.delta, in.P2, in.ht, int(in.n), in.b, r.B);
    typeLines(rep, in);
    rep.blank();
    rep.line(QStringLiteral("二、计算结果"));
    const QString hs = QStringLiteral("从堰顶起算的下游水深hs=") + res3(r.hs) + kM;
    const QString q = QStringLiteral("流量Q=") + res3(r.Q) + QStringLiteral("(m3/s)");
    if (in.type == yl::WeirType::Trapezoidal) {
        rep.line(QStringLiteral("泄流型式：") + r.regime);
        rep.line(hs);
        rep.line(QStringLiteral("流量系数m=") + res3(r.m));
        rep.line(QStringLiteral("淹没系数σs=") + res3(r.sigma));
        rep.line(q);
        return;
    }
    rep.line(QStringLiteral("迭代次数：") + QString::number(r.runCount));
    rep.line(QStringLiteral("泄流型式：") + r.regime);
    rep.line(hs);
    if (in.type == yl::WeirType::Creager) {
        rep.line(QStringLiteral("下游发生临界水跃时的(Δz/P2)k=") + res3(r.pickedChart));
        rep.line(QStringLiteral("Δz/P2=") + res3(r.dzOverP2));
    }
    rep.line(QStringLiteral("淹没系数σs=") + res3(r.sigma));
    rep.line(QStringLiteral("侧收缩系数σc=") + res3(r.eps));
    rep.line(q);
}
