#include "weirs/core/weircoefreport.h"

#include "platform/core/report.h"
#include "weirs/core/weircoef.h"
#include "weirs/core/weircoefparams.h"

using namespace numfmt;

namespace {

const QString kM = QStringLiteral("(m)");
const QString kDeg = QStringLiteral("(°)");

}  // namespace

void writeWeirCoefReport(ReportWriter& rep, const QString& projectName, const QDateTime& when,
                         const WeirCoefInput& in, float m)
{
    auto line = [&rep](const char* label, const QString& value, const QString& unit = QString()) {
        rep.line(QString::fromUtf8(label) + value + unit);
    };
    rep.header(projectName, wc::caption(), when);
    rep.line(QStringLiteral("参考资料：") + hydraulicsHandbookReference());
    rep.blank();
    rep.line(QStringLiteral("一、已知参数"));
    rep.line(QStringLiteral("堰流型式——") + in.typeName);
    switch (in.type) {
    case wc::WeirType::SillBroad:
        line("进口边缘形状：", in.secondName);
        line("堰前水头H=", fRegPlain(in.H), kM);
        line("上游堰高P=", fRegPlain(in.P), kM);
        line("堰顶厚度δ=", fRegPlain(in.delta), kM);
        if (wc::entranceAt(in.second) == wc::Entrance::Rounded)
            line("修圆半径r=", fRegPlain(in.r), kM);
        else if (wc::entranceAt(in.second) == wc::Entrance::Sloped)
            line("上游斜坡倾角θ=", fRegPlain(in.thetaDeg), kDeg);
        else if (wc::entranceAt(in.second) == wc::Entrance::Bevelled)
            line("上游斜角高度f=", fRegPlain(in.f), kM);
        break;
    case wc::WeirType::NoSillBroad:
        line("进口翼墙型式：", in.secondName);
        line("堰前水头H=", fRegPlain(in.H), kM);
        line("上游引渠宽B=", fRegPlain(in.B), kM);
        line("堰顶厚度δ=", fRegPlain(in.delta), kM);
        line("两墩间净宽b=", fRegPlain(in.b), kM);
        if (wc::wingWallAt(in.second) == wc::WingWall::Flared)
            line("上游翼墙倾角θ=", fRegPlain(in.thetaDeg), kDeg);
        else if (wc::wingWallAt(in.second) == wc::WingWall::Arc)
            line("上游圆弧半径r=", fRegPlain(in.r), kM);
        else if (wc::wingWallAt(in.second) == wc::WingWall::BevelledWalls)
            line("上游斜角宽度e=", fRegPlain(in.e), kM);
        break;
    case wc::WeirType::Wes:
        line("设计水头Hd=", fRegPlain(in.Hd), kM);
        line("堰前水头H=", fRegPlain(in.H), kM);
        line("上游堰高P=", fRegPlain(in.P), kM);
        line("堰顶厚度δ=", fRegPlain(in.delta), kM);
        line("行近流速v=", fRegPlain(in.v), QStringLiteral("(m/s)"));
        line("上游面坡度修正系数c=", f3Plain(in.c));
        break;
    case wc::WeirType::Creager:
        line("设计水头Hd=", fRegPlain(in.Hd), kM);
        line("堰前水头H=", fRegPlain(in.H), kM);
        line("上游堰高P=", fRegPlain(in.P), kM);
        line("堰顶厚度δ=", fRegPlain(in.delta), kM);
        line("迎水面斜长l=", fRegPlain(in.l), kM);
        line("θ1=", generalText(in.theta1), QStringLiteral("°"));
        line("θ2=", generalText(in.theta2), QStringLiteral("°"));
        line("迎水面倾角α=", generalText(in.alpha), QStringLiteral("°"));
        line("形状系数σφ=", f3Plain(in.sigmaPhi));
        line("水头差度系数σH=", f3Plain(in.sigmaH));
        line("迎水面倾角系数kα=", f3Plain(in.kAlpha));
        break;
    case wc::WeirType::Polyline:
        line("断面型式：", in.secondName);
        line("堰前水头H=", fRegPlain(in.H), kM);
        line("上游堰高P1=", fRegPlain(in.P), kM);
        line("堰顶厚度δ=", fRegPlain(in.delta), kM);
        break;
    case wc::WeirType::Hump:
        line("断面型式：", in.secondName);
        line("堰前水头H=", fRegPlain(in.H), kM);
        line("上游堰高P=", fRegPlain(in.P), kM);
        break;
    default:
        break;
    }
    rep.blank();
    rep.line(QStringLiteral("二、计算结果"));
    rep.line(QStringLiteral("流量系数m=") + fixed(m, 4, false));
}
