#include "canals/core/gwproject.h"
#include "platform/core/projectfile.h"

#include <gtest/gtest.h>

namespace {

GwProject smallProject()
{
    GwProject p;
    p.nodeTotalText = "2";
    p.nodes.supply = {0, -12.5f, 12.5f};
    p.nodes.pipeCount = {0, 1, 1};
    p.nodeCells = {{"1", "2"}, {"-12.5", "12.5"}, {"1", "1"}, {"1", "-1"}, {"12.5", "12.5"}};
    p.loopTotalText = "1";
    p.loops.pipeCount = {0, 1};
    for (int r = 0; r < 10; ++r)
        p.loopCells << QStringList{QString::number(r)};
    return p;
}

QByteArray bytesOf(const GwProject& p)
{
    ProjectFileWriter w;
    writeGwProject(w, p);
    return w.bytes();
}

} // namespace

TEST(GwProjectFile, WritesBareNodeAndLoopNumbersAndReadsEverythingBack)
{
    const QByteArray bytes = bytesOf(smallProject());
    EXPECT_TRUE(bytes.startsWith("\"2\"\r\n-12.5\r\n1\r\n12.5\r\n1\r\n\"1\"\r\n\"2\"\r\n\"-12.5\"\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), 1 + 4 + 10 + 1 + 1 + 10);
    ProjectFileReader r;
    ASSERT_TRUE(r.openBytes(bytes));
    GwProject back;
    QString err;
    ASSERT_TRUE(readGwProject(r, back, &err)) << err.toStdString();
    EXPECT_EQ(back.nodeTotalText, "2");
    EXPECT_EQ(back.nodes.supply, smallProject().nodes.supply);
    EXPECT_EQ(back.nodes.pipeCount, smallProject().nodes.pipeCount);
    EXPECT_EQ(back.nodeCells, smallProject().nodeCells);
    EXPECT_EQ(back.loops.pipeCount, smallProject().loops.pipeCount);
    EXPECT_EQ(back.loopCells, smallProject().loopCells);
}

TEST(GwProjectFile, RefusesFilesItCannotTrust)
{
    const QByteArray good = bytesOf(smallProject());
    const QList<QByteArray> bad{
        good.left(good.size() - 10),                         // ends early
        QByteArray(good).replace(0, 3, "\"0\""),             // no nodes
        QByteArray(good).replace(0, 3, "\"x\""),             // not a number
        QByteArray(good).replace(12, 1, "5000"),             // a pipe count out of range
        QByteArray(good).replace(12, 1, "-1"),
    };
    for (const QByteArray& b : bad) {
        SCOPED_TRACE(b.left(30).toStdString());
        ProjectFileReader r;
        ASSERT_TRUE(r.openBytes(b));
        GwProject p = smallProject();
        QString err;
        EXPECT_FALSE(readGwProject(r, p, &err));
        EXPECT_FALSE(err.isEmpty());
        EXPECT_EQ(p.nodeCells, smallProject().nodeCells);  // the temporary is untouched
    }
}
