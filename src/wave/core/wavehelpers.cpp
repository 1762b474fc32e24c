#include "wave/core/wavehelpers.h"

#include "platform/core/report.h"

#include <cmath>

namespace wave {

namespace {

float angleStep(const QString& stepText)
{
    return float(stepText.toDouble() * double(kPi) / 180);
}

} // namespace

float equivalentFetch(const FetchInput& in)
{
    const float step = angleStep(in.stepText);
    float num = 0;
    float den = 0;
    for (int j = 0; j <= in.stepCount && j < kFetchPositions; ++j) {
        const int i = j - in.stepCount / 2;
        const float r = in.lengths[size_t(j)];
        const float a = step * float(i);
        const double c = std::cos(double(a));
        num = float(double(num) + double(r) * c * c);
        den = float(double(den) + c);
    }
    return num / den;
}

QStringList fetchSubReport(const FetchInput& in, Code code)
{
    QStringList l;
    l << QStringLiteral("风区长度采用等效风区长度计算");
    l << QStringLiteral("Δα=") + in.stepText + QStringLiteral("°");
    const QString prefix = code == Code::Dike ? QStringLiteral("r") : QStringLiteral("D");
    for (int j = 0; j <= in.stepCount && j < kFetchPositions; ++j)
        l << prefix + QString::number(j - in.stepCount / 2) + QStringLiteral("=")
                + numfmt::generalText(in.lengths[size_t(j)]) + QStringLiteral("(m)");
    return l;
}

QString singleSlopeStatus()
{
    return QStringLiteral("波浪爬高按单一坡计算值的(0.9～0.8)倍，请根据计算结果自行决定！");
}

SlopeResult equivalentSlope(const SlopeInput& in)
{
    SlopeResult r;
    const float mUp = in.mUp, mDown = in.mDown, dw = in.dw, B = in.B, L = in.length;
    const float dm = mDown - mUp;
    if (in.code == Code::Dike) {
        const float Kb = 3 * B / L + 1;
        const float dwL = dw / L;
        const float BL = B / L;
        const bool platform = mUp >= 1 && mUp <= 4 && mDown >= 1.5f && mDown <= 3 && dwL >= -0.067f
            && dwL <= 0.067f && BL <= 0.25f;
        if (platform) {
            const double up = mUp, d = dm, dwd = dw, Ld = L, kb = Kb;
            if (dm == 0)
                r.me = float(up * (1 - 4.0 * std::fabs(dwd) / Ld) * kb);
            else if (dm > 0)
                r.me = float((up + 0.3 * d - 0.1 * d * d) * (1 - 4.5 * dwd / Ld) * kb);
            else
                r.me = float((up + 0.5 * d + 0.08 * d * d) * (1 + 3.0 * dwd / Ld) * kb);
        } else {
            r.me = dw > 0 ? mUp : mDown;
        }
        r.text = numfmt::cutText(r.me, 3);
        return r;
    }

    r.ratio1 = LookupWaveFreqRatio(Code::Dam, 1, in.heightMean / in.meanDepth).value_or(0);
    r.h1 = in.heightMean * r.ratio1;
    const float half = float(0.5 * double(r.h1));
    const float twice = float(2.0 * double(r.h1));
    if (dm == 0) {
        if (std::fabs(dw) <= half && B >= half && B <= twice) {
            r.note = QStringLiteral("因为马道上、下坡度一致，且马道位于静水位上、下0.5h1%范围内，其宽度为(0.5～2.0)h1%，"
                                    "波浪爬高按单一坡计算值的(0.9～0.8)倍，请根据计算结果自行决定！");
            r.status = SlopeStatus::SingleSlope;
        } else {
            r.note = QStringLiteral("因为马道上、下坡度一致，且马道位于静水位上、下0.5h1%范围以外，或其宽度小于(0.5～2.0)h1%，"
                                    "可不考虑其影响");
            r.status = SlopeStatus::Standard;
        }
        r.me = mUp;
        r.text = numfmt::cutText(mUp, 3);
        return r;
    }
    r.status = SlopeStatus::Standard;
    if (std::fabs(dw) > half || mUp < 1.5f || mDown < 1.5f) {
        r.note = std::fabs(dw) > half ? QStringLiteral("因为马道位于静水位上、下0.5h1%范围外，坡度系数不考虑其影响")
                                      : QStringLiteral("因为m上或m下小于1.5，故坡度系数不考虑其影响");
        r.me = dw > 0 ? mUp : mDown;
        r.text = numfmt::generalText(r.me);
        return r;
    }
    r.note = QStringLiteral("因为马道上、下坡度不一致，且马道位于静水位上、下0.5h1%范围内，"
                            "其坝坡的折算单坡坡度系数按规范附录式(A.1.14)确定");
    r.me = float(1 / ((1 / double(mDown) + 1 / double(mUp)) * 0.5));
    r.text = numfmt::cutText(r.me, 3);
    return r;
}

QStringList slopeSubReport(const SlopeInput& in, const SlopeResult& r)
{
    QStringList l;
    l << (in.code == Code::Dike ? QStringLiteral("带有平台的复合斜坡堤采用折算坡度系数计算")
                                : QStringLiteral("带有马道的复坡采用折算坡度系数计算"));
    l << QStringLiteral("平台以上斜坡坡率：m上=") + numfmt::itemText(in.mUp);
    l << QStringLiteral("平台以下斜坡坡率：m下=") + numfmt::itemText(in.mDown);
    l << QStringLiteral("平台宽度：B=") + numfmt::itemText(in.B) + QStringLiteral("(m)");
    l << QStringLiteral("平台上的水深：dw=") + numfmt::itemText(in.dw) + QStringLiteral("(m)");
    if (in.code == Code::Dam) {
        l << QStringLiteral("累积频率为1%时的波高与平均波高之比：hp/hm=")
                + numfmt::itemText(numfmt::cutValue(r.ratio1, 3));
        l << QStringLiteral("h1%=") + numfmt::itemText(numfmt::cutValue(r.h1, 3)) + QStringLiteral("(m)");
        l << r.note;
    }
    return l;
}

double designWindSpeed(double meanMax) { return meanMax * 1.5; }

QString designWindText(double v) { return QString::number(v, 'g', 15); }

QStringList designWindSubReport(const QString& meanMaxTyped)
{
    return {QStringLiteral("计算风速采用历年汛期最大风速平均值的1.5倍计算"),
            QStringLiteral("历年汛期最大风速平均值：V'=") + meanMaxTyped + QStringLiteral("(m / s)")};
}

QStringList heightItems()
{
    return {QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("20")};
}

QString heightDefault() { return QStringLiteral("10"); }

int heightFactorPercent(int z)
{
    switch (z) {
    case 2:
        return 125;
    case 5:
        return 110;
    case 10:
        return 100;
    case 15:
        return 96;
    case 20:
        return 90;
    default:
        return 0;
    }
}

float windAt10m(int z, float wz) { return float(double(heightFactorPercent(z)) / 100 * double(wz)); }

QStringList wind10SubReport(int z, float wz)
{
    return {QStringLiteral("距水面上空") + QString::number(z) + QStringLiteral("高度处10min的平均风速：Wz=")
                + numfmt::itemText(wz) + QStringLiteral("(m / s)"),
            QStringLiteral("风速修正系数：Kz=") + numfmt::itemText(float(double(heightFactorPercent(z)) / 100))};
}

} // namespace wave
