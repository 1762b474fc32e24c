/*
 * Tests the closure project file and the checking of typed inputs. writeProject stores the point
 * count and then each curve point's level and discharge as quoted lines ending in CRLF, exactly as
 * typed. readProject reads them back as text and refuses short or malformed files without changing
 * its outputs. parsePointCount and readInput turn the texts into numbers, and each refusal's
 * message must contain the name of the field at fault.
 */
#include "diversion/core/ldjlparams.h"
#include "ldjlfixture.h"
#include "platform/core/projectfile.h"

#include <gtest/gtest.h>

using namespace ldjl;

TEST(LdjlProject, HoldsTheCurveOnlyAndReadsItBackAsTyped)
{
    Texts t = ldjltest::defaultsWithCurve();
    // Only the point-count box and the curve reach the file; the other boxes are not written, so
    // the expected bytes hold just these.
    t.boxes[BoxNP] = QStringLiteral("3");
    // Entries that are not numbers, such as abc or an empty discharge, are written and read back
    // unchanged.
    t.curve = {{"104.50", "0"}, {"105", "1e2"}, {"abc", ""}};
    ProjectFileWriter w;
    writeProject(w, t);
    QString err;
    const QByteArray bytes = w.bytes(&err);
    EXPECT_EQ(bytes, QByteArray("\"3\"\r\n\"104.50\"\r\n\"0\"\r\n\"105\"\r\n\"1e2\"\r\n"
                                "\"abc\"\r\n\"\"\r\n"));

    ProjectFileReader r;
    ASSERT_TRUE(r.openBytes(bytes));
    int np = 0;
    QList<QStringList> curve;
    // The count is parsed as a number, while the curve comes back as the same strings.
    ASSERT_TRUE(readProject(r, np, curve, &err)) << err.toStdString();
    EXPECT_EQ(np, 3);
    EXPECT_EQ(curve, t.curve);
}

TEST(LdjlProject, ShortFilesAndBadCountsAreRefusedWithoutChange)
{
    // Each file fails at a different stage: too few curve lines for the count, a count that is not
    // a number, a count below two, or no lines at all.
    const char* files[] = {
        "\"3\"\r\n\"104\"\r\n\"0\"\r\n\"105\"\r\n",  // ends inside the curve
        "\"abc\"\r\n\"104\"\r\n\"0\"\r\n",           // no count
        "\"1\"\r\n\"104\"\r\n\"0\"\r\n",             // one point
        "",
    };
    for (const char* f : files) {
        ProjectFileReader r;
        r.openBytes(QByteArray(f));
        // np and curve start with sentinel values, so any write made before a refusal would show
        // in the checks below.
        int np = -1;
        QString err;
        QList<QStringList> curve = {{"x", "y"}};
        EXPECT_FALSE(readProject(r, np, curve, &err)) << f;
        EXPECT_FALSE(err.isEmpty());
        EXPECT_EQ(np, -1);
        EXPECT_EQ(curve, (QList<QStringList>{{"x", "y"}}));
    }
}

TEST(LdjlData, PointCountRoundsHalvesToEvenWithinRange)
{
    struct Case {
        const char* text;
        bool ok;
        int np;
    } cases[] = {{"10", true, 10},  {"10.5", true, 10}, {"11.5", true, 12}, {" 2 ", true, 2},
                 {"1000", true, 1000}, {"1", false, 0},  {"1001", false, 0}, {"32767", false, 0},
                 {"abc", false, 0},  {"", false, 0}};
    for (const Case& c : cases) {
        int np = 0;
        EXPECT_EQ(parsePointCount(c.text, np), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(np, c.np) << c.text;
        }
    }
}

TEST(LdjlData, InputsAreCheckedAndTheMessageNamesTheValue)
{
    // named is a fragment the refusal must contain. The defaults have the bed at 100 and the
    // protection 1 thick, so a crest of 101 and a tailwater of 99 are refused.
    struct Case {
        const char* what;
        void (*edit)(Texts&);
        const char* named;  // a part of the message
    } cases[] = {
        {"empty default grid", [](Texts& t) { t = defaultTexts(); }, "分流曲线【▽H～Qd】第1点"},
        {"Q zero", [](Texts& t) { t.boxes[BoxQ] = "0"; }, "设计截流流量"},
        {"B0 negative", [](Texts& t) { t.boxes[BoxB0] = "-5"; }, "龙口起始宽度"},
        {"mo empty", [](Texts& t) { t.boxes[BoxMo] = ""; }, "龙口边坡系数"},
        {"Zd not a number", [](Texts& t) { t.boxes[BoxZd] = "abc"; }, "下游水位"},
        {"crest on the protection", [](Texts& t) { t.boxes[BoxZc] = "101"; }, "戗堤顶部高程"},
        {"one point", [](Texts& t) { t.boxes[BoxNP] = "1"; }, "分流曲线点个数"},
        {"falling discharge", [](Texts& t) { t.curve[4][1] = "240"; }, "第5点"},
        {"equal discharge", [](Texts& t) { t.curve[1][1] = "0"; }, "第2点"},
        {"level not a number", [](Texts& t) { t.curve[9][0] = "-"; }, "第10点的上游水位"},
        {"huge B0", [](Texts& t) { t.boxes[BoxB0] = "1e6"; }, "龙口起始宽度"},
        {"x not a number", [](Texts& t) { t.boxes[BoxX] = "abc"; }, "分流建筑物的泄水指数x"},
        {"x nan", [](Texts& t) { t.boxes[BoxX] = "nan"; }, "分流建筑物的泄水指数x"},
        {"x outside 0.5..1.5", [](Texts& t) { t.boxes[BoxX] = "2"; }, "分流建筑物的泄水指数x"},
        {"tailwater below the bed", [](Texts& t) { t.boxes[BoxZd] = "99"; }, "下游水位"},
        {"huge Q", [](Texts& t) { t.boxes[BoxQ] = "1e30"; }, "设计截流流量"},
        {"negative protection", [](Texts& t) { t.boxes[BoxT] = "-1"; }, "护底厚度"},
        {"negative diverted discharge", [](Texts& t) { t.curve[0][1] = "-1"; }, "第1点的分流流量"},
        {"huge level", [](Texts& t) { t.curve[9][0] = "1e30"; }, "第10点的上游水位"},
    };
    for (const Case& c : cases) {
        // Each case breaks one thing in otherwise valid defaults, so the message has to point at
        // that field. The first case replaces everything with defaultTexts, whose curve fails at
        // point 1.
        Texts t = ldjltest::defaultsWithCurve();
        c.edit(t);
        Input in;
        QString err;
        EXPECT_FALSE(readInput(t, in, err)) << c.what;
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.named))) << c.what << ": " << err.toStdString();
    }

    // The unedited defaults pass, giving ten curve points, mo 1.4 and a last level of 109.
    Texts t = ldjltest::defaultsWithCurve();
    Input in;
    QString err;
    ASSERT_TRUE(readInput(t, in, err)) << err.toStdString();
    EXPECT_EQ(in.D.size(), 10u);
    EXPECT_FLOAT_EQ(in.mo, 1.4f);
    EXPECT_EQ(in.L[9], 109.0f);
}
