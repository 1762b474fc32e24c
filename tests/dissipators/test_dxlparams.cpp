// The stilling-basin report where a design did not come out clean, and the
// project file's refusals.
#include "dissipators/core/dxlparams.h"

#include "platform/core/projectfile.h"
#include "platform/core/report.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

BasinProject defaultProject(int type)
{
    BasinProject p;
    p.type = type;
    for (int k = 0; k < dxl::BoxCount; ++k)
        p.texts << dxl::boxDefault(k);
    return p;
}

TEST(BasinReport, LoopsThatRanOutAndStoppedStagesAreSaid)
{
    BasinResult r;
    BasinBlock b;
    b.hc = 1;
    r.blocks.push_back(b);
    r.unconverged = {BasinLoop::Depth, BasinLoop::Angle};
    r.stoppedStage = 2;
    r.stoppedNoRoot = true;
    ReportWriter rep;
    writeBasinReport(rep, QStringLiteral("工程1"), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)), defaultProject(1), r);
    const QStringList tail = rep.lines().mid(rep.lines().size() - 4);
    EXPECT_EQ(tail[0], QString());
    EXPECT_TRUE(tail[1].startsWith(QStringLiteral("注意：第2级消能坎：")));
    EXPECT_TRUE(tail[2].contains(QStringLiteral("消力池深度S的迭代计算（101次）未收敛")));
    EXPECT_TRUE(tail[3].contains(QStringLiteral("扩散角θ的迭代计算（1000次）未收敛")));
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(basinTroubleText(r).split(QStringLiteral("\r\n")).size(), 3);
}

TEST(BasinProjectFile, IndexesOutOfRangeOrAShortFileAreRefused)
{
    QTemporaryDir dir;
    const struct {
        const char* bytes;
        bool ok;
    } cases[] = {
        {"\"2\"\r\n\"1\"\r\n\"1\"\r\n\"2\"\r\n\"3\"\r\n\"4\"\r\n\"5\"\r\n\"6\"\r\n\"7\"\r\n\"8\"\r\n\"9\"\r\n\"a\"\r\n\"b\"\r\n",
         true},
        {"\"3\"\r\n\"1\"\r\n\"1\"\r\n\"2\"\r\n\"3\"\r\n\"4\"\r\n\"5\"\r\n\"6\"\r\n\"7\"\r\n\"8\"\r\n\"9\"\r\n\"a\"\r\n\"b\"\r\n",
         false},
        {"\"0\"\r\n\"x\"\r\n\"1\"\r\n\"2\"\r\n\"3\"\r\n\"4\"\r\n\"5\"\r\n\"6\"\r\n\"7\"\r\n\"8\"\r\n\"9\"\r\n\"a\"\r\n\"b\"\r\n",
         false},
        {"\"0\"\r\n\"1\"\r\n\"1\"\r\n\"2\"\r\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        const QString path = dir.filePath(QStringLiteral("p.dlx"));
        ASSERT_TRUE(writeFileAtomically(path, QByteArray(c.bytes), nullptr));
        ProjectFileReader r;
        ASSERT_TRUE(r.open(path));
        BasinProject p;
        p.type = 1;
        QString err;
        EXPECT_EQ(readBasinProject(r, p, &err), c.ok);
        if (c.ok) {
            EXPECT_EQ(p.type, 2);
            EXPECT_EQ(p.gateCase, 1);
            EXPECT_EQ(p.texts.last(), QStringLiteral("b"));
        } else {
            EXPECT_EQ(p.type, 1);  // left as it was
            EXPECT_FALSE(err.isEmpty());
        }
    }
}

}  // namespace
