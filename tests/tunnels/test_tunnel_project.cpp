/*
 * Checks the .SD tunnel project format by writing grids with writeTunnelProject into a
 * ProjectFileWriter and reading the bytes back through ProjectFileReader::openBytes and
 * readTunnelProject. Line counts and the opening lines are pinned. Grids must survive a round
 * trip, including a GB18030 copy. Damaged files must fail with a message and leave the target
 * grids unchanged, and the writer must refuse a double quote.
 */
#include "platform/core/projectfile.h"
#include "tunnels/core/tunnelproject.h"
#include "tunnelfixture.h"

#include <gtest/gtest.h>

#include <QStringDecoder>
#include <QStringEncoder>

using namespace tunnel;

namespace {

QByteArray bytesOf(const TunnelGrids& g)
{
    ProjectFileWriter w;
    writeTunnelProject(w, g);
    QString err;
    // A non-empty err fails the test, but the bytes are still returned to the caller.
    const QByteArray b = w.bytes(&err);
    EXPECT_TRUE(err.isEmpty()) << err.toStdString();
    return b;
}

bool readBack(const QByteArray& bytes, TunnelGrids& g, QString* err = nullptr)
{
    ProjectFileReader r;
    QString e;
    // An open failure returns early with the reader's message; a null err simply drops it.
    if (!r.openBytes(bytes, QStringLiteral("工程1.SD"), &e)) {
        if (err)
            *err = e;
        return false;
    }
    return readTunnelProject(r, g, err);
}

TEST(TunnelProject, LineCountsAndRoundTrip)
{
    TunnelGrids g = tuntest::grids(Target::GivenLevel, Downstream::Level);
    g.calcType = CalcType::SemiPressure;
    // Spaces, a comma and an empty cell must all come back unchanged. Each value is written as a
    // quoted string on its own CR LF line.
    g.segmentRows[0][8] = "  进口, 喇叭口 ";
    g.segmentRows[1][3] = "";
    const QByteArray b = bytesOf(g);
    EXPECT_EQ(b.count("\r\n"), 50);
    EXPECT_TRUE(b.startsWith("\"1\"\r\n\"1\"\r\n\"0\"\r\n\"115\"\r\n"));
    TunnelGrids back;
    QString err;
    ASSERT_TRUE(readBack(b, back, &err)) << err.toStdString();
    EXPECT_EQ(back.calcType, CalcType::SemiPressure);
    EXPECT_EQ(back.paramValues, g.paramValues);
    EXPECT_EQ(back.segmentRows, g.segmentRows);
    EXPECT_EQ(back.conditionValues, g.conditionValues);
    // With a known downstream level no curve rows are stored, so none are read back.
    EXPECT_TRUE(back.curveRows.isEmpty());

    TunnelGrids c = tuntest::grids(Target::GivenLevel, Downstream::Curve);
    const QByteArray cb = bytesOf(c);
    EXPECT_EQ(cb.count("\r\n"), 80);
    ASSERT_TRUE(readBack(cb, back));
    EXPECT_EQ(back.curveRows, c.curveRows);

    // Type 3 holds 17 parameter rows.
    TunnelGrids t = c;
    t.calcType = CalcType::ShortInlet;
    t.paramValues = shortInletDefaults();
    t.segmentRows.clear();
    for (int k = 1; k <= 10; ++k)
        t.segmentRows << QStringList{QString::number(k), "1.5", "矩形", "6", "3", "0", "0", "0.014", ""};
    ASSERT_TRUE(readBack(bytesOf(t), back));
    EXPECT_EQ(back.paramValues.size(), 17);
    EXPECT_EQ(back.paramValues[5], "无倾斜压板");

    // A file of an older installation in GB18030 reads the same.
    QStringEncoder gbk("GB18030");
    // The UTF-8 bytes are re-encoded as GB18030, and the reader must still recover the same
    // Chinese cell.
    const QByteArray old = gbk.encode(QString::fromUtf8(cb));
    ASSERT_TRUE(readBack(old, back));
    EXPECT_EQ(back.segmentRows[0][2], "矩形");
}

TEST(TunnelProject, RefusedFilesLeaveTheGridsAlone)
{
    const TunnelGrids g = tuntest::grids(Target::GivenLevel, Downstream::Curve);
    const QByteArray good = bytesOf(g);
    QList<QByteArray> lines = good.split('\n');
    // Splitting on LF leaves an empty element after the final CR LF. Dropping it lets join rebuild
    // the original bytes exactly.
    lines.removeLast();   // after the last CR LF
    auto join = [](const QList<QByteArray>& l) { return l.join('\n') + '\n'; };

    QByteArray truncated = join(lines.mid(0, lines.size() - 3));
    QByteArray wrongCount = good;
    // The "3" line and the "10" line are matched together so that only that one count line
    // changes.
    wrongCount.replace("\"3\"\r\n\"10\"", "\"4\"\r\n\"10\"");
    QByteArray badType = good;
    badType.replace(0, 3, "\"7\"");
    QByteArray textCount = good;
    textCount.replace("\"3\"\r\n\"10\"", "\"x\"\r\n\"10\"");
    QByteArray extra = good + "\"1\"\r\n";

    for (const QByteArray& bad : {truncated, wrongCount, badType, textCount, extra}) {
        // kept starts as a copy of g, so equality afterwards shows that a refused read writes
        // nothing into the grids.
        TunnelGrids kept = g;
        QString err;
        EXPECT_FALSE(readBack(bad, kept, &err));
        EXPECT_FALSE(err.isEmpty());
        EXPECT_EQ(kept.paramValues, g.paramValues);
        EXPECT_EQ(kept.segmentRows, g.segmentRows);
    }

    // A double quote cannot be saved: the writer refuses, naming the cell.
    TunnelGrids q = g;
    q.segmentRows[2][8] = "3\"出口";
    ProjectFileWriter w;
    writeTunnelProject(w, q);
    QString err;
    // The writer refuses by returning empty bytes and a message naming the segment's remark cell.
    EXPECT_TRUE(w.bytes(&err).isEmpty());
    EXPECT_TRUE(err.contains("第3段备注")) << err.toStdString();
}

}  // namespace
