#include "dissipators/core/skijump.h"
#include "dissipators/core/skijumpparams.h"
#include "platform/core/inputcheck.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const QDateTime kWhen(QDate(2026, 11, 30), QTime(14, 0, 9));

QStringList defaults()
{
    QStringList t;
    for (int k = 0; k < skijump::BoxCount; ++k)
        t << skijump::boxDefault(k);
    return t;
}

SkiJumpInput read(const QStringList& texts)
{
    SkiJumpInput in;
    InputChecker c;
    EXPECT_TRUE(readSkiJumpBoxes(texts, c, in)) << c.message().toStdString();
    return in;
}

TEST(SkiJump, DefaultReport)
{
    const SkiJumpResult r = computeSkiJump(read(defaults()));
    ASSERT_EQ(r.status, SkiJumpStatus::Ok);
    EXPECT_NEAR(r.KE, 0.0677, 5e-5);

    ReportWriter rep;
    writeSkiJumpReport(rep, QStringLiteral("工程2"), kWhen, defaults(), r);
    // Each result value starts at display column 35: label plus the stated
    // number of blanks.
    auto res = [](const char* label, int blanks, const char* rest) {
        return QString::fromUtf8(label) + QString(blanks, ' ') + QString::fromUtf8(rest);
    };
    const QStringList expect{
        QString(),
        QStringLiteral("计算日期：2026/11/30  14:00:09"),
        QStringLiteral("计算类型：挑流式消能水力计算"),
        QStringLiteral("工程名称：工程2"),
        QStringLiteral("参考资料：") + hydraulicsHandbookReference(),
        QString(),
        QStringLiteral("一、已知参数"),
        QStringLiteral("单宽流量q(m3/(s·m))：49"),
        QStringLiteral("上游水位(m)：170.15"),
        QStringLiteral("下游水位(m)：132.5"),
        QStringLiteral("下游河床高程(m)：120"),
        QStringLiteral("鼻坎顶端高程（m）：138"),
        QStringLiteral("鼻坎挑角θ(°)：30"),
        QStringLiteral("水舌射出角θs(°)：25"),
        QStringLiteral("河床抗冲系数K：1.2"),
        QString(),
        QStringLiteral("二、计算结果"),
        res("流速系数φ:", 24, "0.924"),
        res("鼻坎出口断面的流速v:", 14, "23.204(m/s)"),
        res("鼻坎出口断面的水深h:", 14, "2.112(m)"),
        res("水舌入水角β:", 22, "36.470°"),
        res("鼻坎至下游水面的挑距xp:", 11, "54.346(m)"),
        res("水面以下水舌长度的水平投影Lc:", 5, "28.151(m)"),
        res("总挑距L1:", 25, "82.497(m)"),
        res("冲刷坑深度t:", 22, "8.308(m)"),
    };
    EXPECT_EQ(rep.lines(), expect);
}

// The jet as a projectile: launched from the lip at θs with speed v, it
// falls a + h·cosθs to the tailwater surface; the time of flight is found
// by bisection on the height, the range and the entry angle from the
// velocity at that time.
TEST(SkiJump, ThrowAndEntryAngleAgreeWithAProjectile)
{
    const struct { const char* q; const char* up; const char* lip; const char* theta; } cases[] = {
        {"49", "170.15", "138", "25"}, {"20", "160", "140", "35"}, {"80", "180", "133", "10"},
    };
    for (const auto& c : cases) {
        QStringList t = defaults();
        t[0] = c.q; t[1] = c.up; t[4] = c.lip; t[6] = c.theta;
        const SkiJumpInput in = read(t);
        const SkiJumpResult r = computeSkiJump(in);
        ASSERT_EQ(r.status, SkiJumpStatus::Ok) << c.q;
        const double th = std::atof(c.theta) * M_PI / 180, g = 9.81;
        const double vx = r.v * std::cos(th), vy0 = r.v * std::sin(th);
        const double drop = r.a + r.h * std::cos(th);
        double lo = vy0 / g, hi = 1000;  // after the apex
        for (int k = 0; k < 200; ++k) {
            const double mid = 0.5 * (lo + hi);
            (vy0 * mid - 0.5 * g * mid * mid > -drop ? lo : hi) = mid;
        }
        const double T = 0.5 * (lo + hi);
        EXPECT_NEAR(r.xp, vx * T, 1e-3) << c.q;
        EXPECT_NEAR(r.beta, std::atan((g * T - vy0) / vx) * 180 / M_PI, 1e-3) << c.q;
        EXPECT_NEAR(r.L1, r.xp + (r.t + r.ht) / std::tan(r.beta * M_PI / 180), 1e-3);
    }
}

TEST(SkiJump, LipAngleIsCheckedButEchoedOnly)
{
    QStringList t = defaults();
    const SkiJumpResult base = computeSkiJump(read(t));
    t[skijump::LipAngleBox] = QStringLiteral("35");
    const SkiJumpResult same = computeSkiJump(read(t));
    EXPECT_EQ(same.xp, base.xp);
    EXPECT_EQ(same.beta, base.beta);
}

// A computed scour depth below zero: the tailwater is deeper than the
// hole's water cushion, so there is no hole; the report says so instead of
// a negative depth.
TEST(SkiJump, NegativeScourDepthReportsNoScourHole)
{
    // 20 m of tailwater; the default tailwater over a bed at 0 (132.5 m).
    const std::pair<const char*, const char*> cases[] = {{"140", "120"}, {"132.5", "0"}};
    for (const auto& [downstream, bed] : cases) {
        SCOPED_TRACE(downstream);
        QStringList t = defaults();
        t[skijump::DownstreamBox] = QString::fromLatin1(downstream);
        t[skijump::BedBox] = QString::fromLatin1(bed);
        const SkiJumpResult r = computeSkiJump(read(t));
        ASSERT_EQ(r.status, SkiJumpStatus::Ok);
        EXPECT_LT(r.t, 0);
        EXPECT_NEAR(r.Lc, (r.t + r.ht) / std::tan(r.beta * M_PI / 180), 1e-5);
        ReportWriter rep;
        writeSkiJumpReport(rep, QStringLiteral("p"), kWhen, t, r);
        const QString text = rep.lines().join(QLatin1Char('\n'));
        EXPECT_TRUE(rep.lines().last().contains(skijump::noScourText())) << rep.lines().last().toStdString();
        EXPECT_FALSE(rep.lines().last().contains(QLatin1Char('-')));
        EXPECT_FALSE(text.contains(QStringLiteral("冲刷坑深度t:") + QString(22, QLatin1Char(' ')) + QLatin1Char('-')));
    }
}

TEST(SkiJump, InputsWithoutAJetAreRefusedWithANamedMessage)
{
    struct Case {
        int box;
        const char* text;
        const char* named;
    } cases[] = {
        {skijump::QBox, "", "单宽流量q(m3/(s·m))"},
        {skijump::DownstreamBox, "1.2.3", "下游水位(m)"},
        {skijump::ScourBox, "-", "河床抗冲系数K"},
        {skijump::LipBox, "170.15", "鼻坎顶端高程（m）"},    // S1 = 0
        {skijump::DownstreamBox, "171", "下游水位(m)"},       // Z < 0
        {skijump::QBox, "0.5", "流速系数φ"},                  // K_E < 0.055²
        {skijump::LipBox, "100", "水舌射出角θs(°)"},          // lip far below the tailwater
        // The lip angle is read and checked like every box.
        {skijump::LipAngleBox, "", "鼻坎挑角θ(°)"},
        {skijump::LipAngleBox, "abc", "鼻坎挑角θ(°)"},
        {skijump::LipAngleBox, "nan", "鼻坎挑角θ(°)"},
        {skijump::LipAngleBox, "-1", "鼻坎挑角θ(°)"},
        {skijump::LipAngleBox, "90", "鼻坎挑角θ(°)"},
        {skijump::ExitAngleBox, "90", "水舌射出角θs(°)"},
        {skijump::ExitAngleBox, "-5", "水舌射出角θs(°)"},
        // K within the rock classes of its table.
        {skijump::ScourBox, "0", "河床抗冲系数K"},
        {skijump::ScourBox, "-1", "河床抗冲系数K"},
        {skijump::ScourBox, "1e30", "河床抗冲系数K"},
        // Sizes beyond any real work; the tailwater above its bed.
        {skijump::QBox, "1e30", "单宽流量q(m3/(s·m))"},
        {skijump::QBox, "-1", "单宽流量q(m3/(s·m))"},
        {skijump::BedBox, "1e30", "下游河床高程(m)"},
        {skijump::DownstreamBox, "119", "下游河床高程(m)"},
        {skijump::BedBox, "132.5", "下游河床高程(m)"},
        {skijump::QBox, "1e-30", "流速系数φ"},
    };
    for (const Case& c : cases) {
        QStringList t = defaults();
        t[c.box] = QString::fromUtf8(c.text);
        SkiJumpInput in;
        InputChecker ck;
        QString err = ck.message();
        if (!readSkiJumpBoxes(t, ck, in)) {
            err = ck.message();
        } else {
            const SkiJumpResult r = computeSkiJump(in);
            EXPECT_NE(r.status, SkiJumpStatus::Ok) << c.text;
            err = skiJumpStatusText(r);
        }
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.named))) << c.text << ": " << err.toStdString();
    }
}

TEST(SkiJump, ProjectFileBytesAndReadBack)
{
    ProjectFileWriter w;
    writeSkiJumpProject(w, defaults());
    EXPECT_EQ(w.bytes(), QByteArray("\"49\"\r\n\"170.15\"\r\n\"132.5\"\r\n\"120\"\r\n\"138\"\r\n"
                                    "\"30\"\r\n\"25\"\r\n\"1.2\"\r\n"));
    QStringList typed = defaults();
    typed[3] = QStringLiteral("1.2.3");  // saved as typed
    ProjectFileWriter w2;
    writeSkiJumpProject(w2, typed);
    ProjectFileReader r;
    ASSERT_TRUE(r.openBytes(w2.bytes()));
    QStringList back;
    QString err;
    ASSERT_TRUE(readSkiJumpProject(r, back, &err));
    EXPECT_EQ(back, typed);

    ProjectFileReader shortFile;
    ASSERT_TRUE(shortFile.openBytes("\"49\"\r\n\"170.15\"\r\n"));
    QStringList kept = typed;
    EXPECT_FALSE(readSkiJumpProject(shortFile, kept, &err));
    EXPECT_EQ(kept, typed);
}

}  // namespace
