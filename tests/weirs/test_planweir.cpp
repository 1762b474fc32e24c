/*
 * Tests the arc-weir and oblique-weir computation from end to end. run() passes box texts through
 * readPlanWeirBoxes, computePlanWeir and writePlanWeirReport, and the tests compare the report
 * lines, the result fields and the refusal messages. The arc weir's inverse case, head from
 * discharge, is checked against an independent Newton solve and against the peak of its Q–H curve.
 * Further tests pin the project file bytes and how they read back, and the tip tables character
 * for character.
 */
#include "weirs/core/planweir.h"
#include "weirs/core/planweirparams.h"
#include "platform/core/inputcheck.h"
#include "platform/core/mdlcal.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"
#include "common/stalecells.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A fixed timestamp, so the report's date line can be compared as plain text.
const QDateTime kWhen(QDate(2026, 3, 4), QTime(5, 6, 7));

// Builds the box texts for one kind and target from the kind's defaults, then applies overrides
// given as index/text pairs; a trailing index with no text is dropped by the k + 1 bound.
PlanWeirBoxes boxes(PlanWeirKind kind, int target, QStringList overrides = {})
{
    PlanWeirBoxes b = planWeirDefaults(kind);
    b.target = target;
    // The known box depends on the target: it holds the head H for target 0 and the discharge Q
    // for target 1, so its default is taken for the chosen target.
    b.texts[planweir::KnownBox] = planweir::boxDefault(kind, planweir::KnownBox, target);
    // overrides: index, text, index, text …
    for (int k = 0; k + 1 < overrides.size(); k += 2)
        b.texts[overrides[k].toInt()] = overrides[k + 1];
    return b;
}

// Reads, computes and writes the report; the report's lines, or the
// refusal message as the only line.
QStringList run(PlanWeirKind kind, const PlanWeirBoxes& b, PlanWeirResult* out = nullptr)
{
    PlanWeirInput in;
    InputChecker c;
    // A refusal returns before computePlanWeir runs, so the checker's message is the only line.
    if (!readPlanWeirBoxes(kind, b, c, in))
        return {QStringLiteral("refused: ") + c.message()};
    const PlanWeirResult r = computePlanWeir(in);
    // out is filled before the status check, so callers can inspect a failed result such as
    // AbovePeak.
    if (out)
        *out = r;
    if (r.status != PlanWeirStatus::Ok)
        return {QStringLiteral("failed: ") + planWeirStatusText(in, r)};
    // The report is written only for an Ok status.
    ReportWriter rep;
    writePlanWeirReport(rep, kind, QStringLiteral("工程1"), kWhen, b, r);
    return rep.lines();
}

// Head on the arc weir, found here by Newton's method on the rising branch.
double arcHeadByNewton(double Q, double eta, double P, double mb)
{
    // 19.62 is 2g with g = 9.81, so c·H^1.5 is a straight weir's discharge; the arc weir
    // multiplies it by kR = 1 − ηH/P.
    const double c = std::sqrt(19.62) * mb;
    // At this start f = −(ηH/P)·Q ≤ 0, so the iteration begins at or below the root on the rising
    // branch.
    double H = std::pow(Q / c, 2.0 / 3.0);  // start from kR = 1
    for (int k = 0; k < 100; ++k) {
        const double f = (1 - eta * H / P) * c * std::pow(H, 1.5) - Q;
        // The derivative of f is zero at H = 0.6·P/η, the peak of the curve; beyond it Q falls as
        // H rises.
        const double d = c * (1.5 * std::sqrt(H) - 2.5 * eta / P * std::pow(H, 1.5));
        // A fixed 100 Newton steps with no convergence test.
        H -= f / d;
    }
    return H;
}

TEST(PlanWeir, DefaultReportsOfBothWeirs)
{
    resetCal();
    // Fills the shared cells so that cellsStillStale() can later show the computation left them
    // untouched.
    plantStaleCells();
    PlanWeirResult arcResult;
    // Target 0 computes the discharge from the default head.
    const QStringList arc = run(PlanWeirKind::Arc, boxes(PlanWeirKind::Arc, 0), &arcResult);
    // Arc default: H=5, P=5, η=0.04 give kR = 1 − 0.04·5/5 = 0.96, and Q =
    // 0.96·0.32·100·√19.62·5^1.5 ≈ 30.72·4.429·11.18 ≈ 1521.34.
    const QStringList expectArc{
        QString(),
        QStringLiteral("计算日期：2026/3/4 5:06:07"),
        QStringLiteral("工程名称：工程1"),
        QStringLiteral("计算类型：弧形堰"),
        QStringLiteral("参考资料：《水利水电工程施工组织设计手册（第1卷 施工规划）》第五章 施工导流水力学计算"),
        QString(),
        QStringLiteral("一、已知参数"),
        QStringLiteral("堰上水头H=5(m)"),
        QStringLiteral("堰坎高度P=5(m)"),
        QStringLiteral("沿弧长度b=100(m)"),
        QStringLiteral("正堰的流量系数m=0.32"),
        QStringLiteral("弧形堰形状系数η=0.04"),
        QStringLiteral("修正系数kR=0.960"),
        QString(),
        QStringLiteral("二、计算结果"),
        QStringLiteral("泄流量Q=1521.34(m3/s)"),
    };
    EXPECT_EQ(arc, expectArc);
    // The float result agrees with the two-decimal report line.
    EXPECT_NEAR(arcResult.Q, 1521.34f, 0.005f);
    // The computation leaves the shared cells alone.
    EXPECT_TRUE(cellsStillStale());

    const QStringList oblique = run(PlanWeirKind::Oblique, boxes(PlanWeirKind::Oblique, 0));
    // The oblique default's kb = 0.96 equals the arc's kR, so the discharge is the same; its
    // report has no kR line and calls b the length along the axis.
    const QStringList expectOblique{
        QString(),
        QStringLiteral("计算日期：2026/3/4  5:06:07"),
        QStringLiteral("工程名称：工程1"),
        QStringLiteral("计算类型：斜交堰"),
        QStringLiteral("参考资料：《水利水电工程施工组织设计手册（第1卷 施工规划）》第五章 施工导流水力学计算"),
        QString(),
        QStringLiteral("一、已知参数"),
        QStringLiteral("堰上水头H=5(m)"),
        QStringLiteral("堰坎高度P=5(m)"),
        QStringLiteral("沿轴长度b=100(m)"),
        QStringLiteral("正堰的流量系数m=0.32"),
        QStringLiteral("斜交堰修正系数kb=0.96"),
        QString(),
        QStringLiteral("二、计算结果"),
        QStringLiteral("泄流量Q=1521.34(m3/s)"),
    };
    EXPECT_EQ(oblique, expectOblique);
}

TEST(PlanWeir, DischargeGivenResultLines)
{
    resetCal();
    // Each case uses target 1 with a given discharge; extra, when set, replaces the coefficient
    // box text.
    struct Case {
        PlanWeirKind kind;
        const char* q;
        const char* extra;  // box 0 override or nullptr
        const char* headLine;
        const char* kRLine;  // arc only
    } cases[] = {
        {PlanWeirKind::Oblique, "100", nullptr, "堰上水头H=0.814(m)", nullptr},
        // The head and kR found together invert the default example.
        {PlanWeirKind::Arc, "1521.34", nullptr, "堰上水头H=5.000(m)", "修正系数kR=0.960"},
        // Without a shape coefficient kR stays 1.
        {PlanWeirKind::Arc, "100", "0", "堰上水头H=0.793(m)", "修正系数kR=1.000"},
    };
    for (const Case& c : cases) {
        // Text 3 is set to the discharge; lines[7] below checks that it is echoed as the known Q.
        PlanWeirBoxes b = boxes(c.kind, 1, {QStringLiteral("3"), QString::fromUtf8(c.q)});
        if (c.extra)
            b.texts[planweir::CoefBox] = QString::fromUtf8(c.extra);
        plantStaleCells();
        PlanWeirResult r;
        const QStringList lines = run(c.kind, b, &r);
        // Guards lines[7] and last() below; a refusal would come back as a single line and is
        // printed on failure.
        ASSERT_GT(lines.size(), 8) << lines.join('\n').toStdString();
        EXPECT_EQ(lines[7], QStringLiteral("已知流量Q=") + QString::fromUtf8(c.q) + QStringLiteral("(m3/s)"));
        EXPECT_EQ(lines.last(), QString::fromUtf8(c.headLine)) << c.q;
        if (c.kRLine)
            EXPECT_TRUE(lines.contains(QString::fromUtf8(c.kRLine))) << lines.join('\n').toStdString();
        else
            EXPECT_FALSE(lines.join('\n').contains(QStringLiteral("kR")));
        // The result carries the given discharge back as read from its text.
        EXPECT_FLOAT_EQ(r.Q, QString::fromUtf8(c.q).toFloat());
        EXPECT_TRUE(cellsStillStale());
    }
}

TEST(PlanWeir, ArcHeadFromDischargeAgreesWithNewtonAndStaysOnTheRisingBranch)
{
    // The first case inverts the default example; the others range from small to large η and
    // discharges.
    struct Case { float Q, P, b, m, eta; } cases[] = {
        {1521.34f, 5, 100, 0.32f, 0.04f}, {30, 2, 30, 0.4f, 0.71f}, {300, 3, 40, 0.45f, 0.28f},
        {0.5f, 1, 5, 0.3f, 0.83f},
    };
    for (const Case& c : cases) {
        PlanWeirInput in;
        in.kind = PlanWeirKind::Arc;
        in.target = PlanWeirTarget::HeadFromDischarge;
        in.known = c.Q; in.P = c.P; in.b = c.b; in.m = c.m; in.coef = c.eta;
        const PlanWeirResult r = computePlanWeir(in);
        ASSERT_EQ(r.status, PlanWeirStatus::Ok) << c.Q;
        // mb is m·b, formed in double.
        const double H = arcHeadByNewton(c.Q, c.eta, c.P, double(c.m) * c.b);
        // A relative tolerance, so small and large heads are held to the same precision.
        EXPECT_NEAR(r.H, H, 1e-5 * H) << c.Q;
        // The head must not pass the peak head 0.6·P/η, which would put it on the falling branch.
        EXPECT_LE(r.H, 0.6 * c.P / c.eta);
        // k is kR evaluated at the Newton head.
        EXPECT_NEAR(r.k, 1 - c.eta * H / c.P, 1e-6);
    }
}

TEST(PlanWeir, ArcDischargeAboveThePeakIsRefused)
{
    // Peak at H = 0.6·P/η = 75 m: Q = 0.4·0.32·100·√19.62·75^1.5.
    const double qPeak = 0.4 * 0.32 * 100 * std::sqrt(19.62) * std::pow(75.0, 1.5);
    PlanWeirInput in;
    in.kind = PlanWeirKind::Arc;
    in.target = PlanWeirTarget::HeadFromDischarge;
    in.P = 5; in.b = 100; in.m = 0.32f; in.coef = 0.04f;
    // 0.1 % above the peak has no root: the status is AbovePeak, and the status text quotes qPeak
    // to two decimals.
    in.known = static_cast<float>(qPeak * 1.001);
    PlanWeirResult r = computePlanWeir(in);
    EXPECT_EQ(r.status, PlanWeirStatus::AbovePeak);
    EXPECT_NEAR(r.qPeak, qPeak, 1e-6 * qPeak);
    EXPECT_TRUE(planWeirStatusText(in, r).contains(numfmt::fixed(qPeak, 2, false)));
    // Just below the peak a root exists; it lies on the rising branch, under the peak head of 75
    // m.
    in.known = static_cast<float>(qPeak * 0.999);
    r = computePlanWeir(in);
    ASSERT_EQ(r.status, PlanWeirStatus::Ok);
    EXPECT_LT(r.H, 75.0f);
    EXPECT_GT(r.H, 60.0f);
}

TEST(PlanWeir, BadInputIsRefusedNamingTheBox)
{
    // Each case changes one box from the defaults; the refusal must contain that box's label,
    // which depends on the kind and the target.
    struct Case {
        PlanWeirKind kind;
        int target;
        int box;
        const char* text;
        const char* named;  // part of the message
    } cases[] = {
        {PlanWeirKind::Arc, 0, planweir::KnownBox, "", "堰上水头H(m)"},
        {PlanWeirKind::Arc, 0, planweir::LengthBox, "1.2.3", "沿弧长度b(m)"},
        {PlanWeirKind::Arc, 0, planweir::HeightBox, "0", "堰坎高度P(m)"},
        {PlanWeirKind::Arc, 0, planweir::MBox, "0", "正堰的流量系数m"},
        {PlanWeirKind::Arc, 1, planweir::KnownBox, "-5", "已知流量Q(m3/s)"},
        {PlanWeirKind::Arc, 0, planweir::CoefBox, "-0.1", "弧形堰形状系数η"},
        // η·H > P: kR would be negative.
        {PlanWeirKind::Arc, 0, planweir::CoefBox, "1", "修正系数kR"},
        {PlanWeirKind::Arc, 0, planweir::CoefBox, "1.2", "弧形堰形状系数η"},
        {PlanWeirKind::Arc, 0, planweir::MBox, "1e30", "正堰的流量系数m"},
        {PlanWeirKind::Arc, 0, planweir::MBox, "1e-30", "正堰的流量系数m"},
        {PlanWeirKind::Arc, 0, planweir::LengthBox, "1e30", "沿弧长度b(m)"},
        {PlanWeirKind::Arc, 0, planweir::KnownBox, "1e30", "堰上水头H(m)"},
        {PlanWeirKind::Oblique, 0, planweir::HeightBox, "-1", "堰坎高度P(m)"},
        {PlanWeirKind::Oblique, 0, planweir::CoefBox, "1e30", "斜交堰修正系数kb"},
        {PlanWeirKind::Oblique, 1, planweir::KnownBox, "1e30", "已知流量Q(m3/s)"},
        {PlanWeirKind::Oblique, 0, planweir::CoefBox, "0", "斜交堰修正系数kb"},
        {PlanWeirKind::Oblique, 1, planweir::HeightBox, "-", "堰坎高度P(m)"},
    };
    for (const Case& c : cases) {
        PlanWeirBoxes b = boxes(c.kind, c.target);
        b.texts[c.box] = QString::fromUtf8(c.text);
        PlanWeirInput in;
        InputChecker ck;
        // Reading alone must refuse; computePlanWeir is never reached.
        EXPECT_FALSE(readPlanWeirBoxes(c.kind, b, ck, in)) << c.text;
        EXPECT_TRUE(ck.message().contains(QString::fromUtf8(c.named))) << ck.message().toStdString();
    }
    // The oblique weir reads P but does not use it: 0 passes (a negative
    // height is refused above), and only the echo line changes.
    PlanWeirBoxes b = boxes(PlanWeirKind::Oblique, 0, {QStringLiteral("4"), QStringLiteral("0")});
    const QStringList lines = run(PlanWeirKind::Oblique, b);
    // As many lines as the default oblique report.
    ASSERT_EQ(lines.size(), 15);
    EXPECT_EQ(lines[8], QStringLiteral("堰坎高度P=0(m)"));
    EXPECT_EQ(lines.last(), QStringLiteral("泄流量Q=1521.34(m3/s)"));
}

TEST(PlanWeir, ProjectFileBytesAndReadBack)
{
    // Target 1 with a known discharge of 250 in text 3.
    PlanWeirBoxes b = boxes(PlanWeirKind::Arc, 1, {QStringLiteral("3"), QStringLiteral("250")});
    ProjectFileWriter w;
    writePlanWeirProject(w, PlanWeirKind::Arc, b);
    // The option comes first, then the five box texts, each quoted and ended by CR LF.
    EXPECT_EQ(w.bytes(), QByteArray("\"1\"\r\n\"0.04\"\r\n\"0.32\"\r\n\"100\"\r\n\"250\"\r\n\"5\"\r\n"));

    ProjectFileReader r;
    ASSERT_TRUE(r.openBytes(w.bytes()));
    PlanWeirBoxes back;
    QString err;
    ASSERT_TRUE(readPlanWeirProject(r, back, &err)) << err.toStdString();
    EXPECT_EQ(back.target, 1);
    // All five texts come back exactly, not only the target.
    EXPECT_EQ(back.texts, b.texts);

    // An option other than 0/1, or a file that ends early, leaves the boxes.
    for (const QByteArray& bad : {QByteArray("\"2\"\r\n\"0.04\"\r\n\"0.32\"\r\n\"100\"\r\n\"250\"\r\n\"5\"\r\n"),
                                  QByteArray("\"0\"\r\n\"0.04\"\r\n\"0.32\"\r\n")}) {
        ProjectFileReader rb;
        ASSERT_TRUE(rb.openBytes(bad));
        // A copy, so the checks below show that a failed read wrote nothing into the boxes.
        PlanWeirBoxes kept = b;
        EXPECT_FALSE(readPlanWeirProject(rb, kept, &err));
        EXPECT_FALSE(err.isEmpty());
        EXPECT_EQ(kept.texts, b.texts);
        EXPECT_EQ(kept.target, 1);
    }
}

TEST(PlanWeir, TipTablesCharacterForCharacter)
{
    const QString arcLines[] = {
        QStringLiteral("\u3000\u3000             \u3000弧形堰形状系数η                    "),
        QStringLiteral("━━━━┯━━━━━━━━━━━━━━━━━━━━━━━"),
        QStringLiteral("\u3000\u3000\u3000\u3000│                      α                      "),
        QStringLiteral("河槽形状├───────────────────────"),
        QStringLiteral("        │  15° \u3000 30°\u3000  45° \u3000 60°  \u300075°\u3000 90° "),
        QStringLiteral("━━━━┿━━━━━━━━━━━━━━━━━━━━━━━"),
        QStringLiteral(" 宽河床 │ 0.71    0.35    0.20    0.11    0.04     0   "),
        QStringLiteral("────┼───────────────────────"),
        QStringLiteral(" 窄河床 │ 0.83    0.48    0.28    0.13    0.04     0   "),
        QStringLiteral("━━━━┷━━━━━━━━━━━━━━━━━━━━━━━"),
    };
    QStringList arc;
    for (const QString& l : arcLines)
        arc << l;
    // The size counts UTF-16 units, so each full-width space is one; this pins the column width of
    // the table.
    EXPECT_EQ(arc[6].size(), 52);
    // The lines are joined with CR LF, with none after the last.
    EXPECT_EQ(planweir::tipText(PlanWeirKind::Arc), arc.join(QStringLiteral("\r\n")));

    const QStringList oblique{
        QStringLiteral("\u3000\u3000\u3000           斜交堰修正系数kb                "),
        QStringLiteral("━━━━┯━━━━━━━━━━━━━━━━━━━"),
        QStringLiteral("  角度α│  15° \u3000 30°\u3000  45° \u3000 60°\u3000 90° "),
        QStringLiteral("━━━━┿━━━━━━━━━━━━━━━━━━━"),
        QStringLiteral("    kb  │ 0.86    0.91    0.94    0.96    1.0  "),
        QStringLiteral("━━━━┷━━━━━━━━━━━━━━━━━━━"),
    };
    EXPECT_EQ(oblique[4].size(), 47);
    EXPECT_EQ(planweir::tipText(PlanWeirKind::Oblique), oblique.join(QStringLiteral("\r\n")));
}

}  // namespace
