#include "platform/core/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct BaseInTemp : ::testing::Test {
    QTemporaryDir tmp;
    QString base;
    void SetUp() override
    {
        base = tmp.filePath(QStringLiteral("程序"));
        setBaseFolderForTests(base);
    }
    void TearDown() override { setBaseFolderForTests(QString()); }
};

TEST_F(BaseInTemp, BaseFolderIsCreatedWhenMissing)
{
    ASSERT_FALSE(QFileInfo::exists(base));
    EXPECT_EQ(baseFolder(), QDir::cleanPath(base));
    EXPECT_TRUE(QFileInfo(base).isDir());
}

TEST_F(BaseInTemp, ProjectFolderIsCreatedOnceAndReusedWithItsFiles)
{
    QString err = QStringLiteral("stale");
    const QString folder = ensureProjectFolder(QStringLiteral("明渠均匀流"), &err);
    EXPECT_TRUE(err.isEmpty());
    EXPECT_EQ(folder, base + QStringLiteral("/明渠均匀流"));
    ASSERT_TRUE(QFileInfo(folder).isDir());

    QFile keep(folder + QStringLiteral("/工程1.mqj"));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("\"0\"\r\n");
    keep.close();

    EXPECT_EQ(ensureProjectFolder(QStringLiteral("明渠均匀流"), &err), folder);
    EXPECT_TRUE(err.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/工程1.mqj")));
}

TEST_F(BaseInTemp, ProjectFolderThatCannotBeMadeGivesAnErrorAndStillThePath)
{
    // A plain file stands where the folder should be.
    QDir().mkpath(base);
    QFile blocker(base + QStringLiteral("/弧形堰"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    QString err;
    const QString folder = ensureProjectFolder(QStringLiteral("弧形堰"), &err);
    EXPECT_EQ(folder, base + QStringLiteral("/弧形堰"));
    EXPECT_FALSE(err.isEmpty());
    EXPECT_TRUE(err.contains(folder)) << err.toStdString();
}

TEST(Folders, WithoutOverrideTheBaseIsTheProgramFolderOrDocuments)
{
    setBaseFolderForTests(QString());
    const QString b = baseFolder();
    EXPECT_TRUE(QFileInfo(b).isDir()) << b.toStdString();
    EXPECT_TRUE(b == QDir::cleanPath(QCoreApplication::applicationDirPath())
                || b.endsWith(QStringLiteral("/Quorbel")))
        << b.toStdString();
}

TEST(Folders, ProjectNameCheck)
{
    struct Case {
        QString name;
        bool ok;
        const char* mustContain;
    };
    const Case cases[] = {
        {QStringLiteral("工程1"), true, ""},
        {QStringLiteral("二期 导流洞 v2.1"), true, ""},
        {QStringLiteral("a..b"), true, ""},
        {QStringLiteral(".隐藏"), true, ""},
        {QString(), false, "不能为空"},
        {QStringLiteral("   "), false, "不能为空"},
        {QStringLiteral("a/b"), false, "/"},
        {QStringLiteral("a\\b"), false, "\\"},
        {QStringLiteral("../上级"), false, "/"},
        {QStringLiteral(".."), false, "."},
        {QStringLiteral("."), false, "."},
        {QStringLiteral("a\tb"), false, "控制字符"},
        {QStringLiteral("a\nb"), false, "控制字符"},
        {QString(QChar(0)) + QStringLiteral("x"), false, "控制字符"},
        {QString(90, QChar(0x5DE5)), false, "太长"},   // 270 bytes in UTF-8
    };
    for (const Case& c : cases) {
        const QString msg = checkProjectName(c.name);
        EXPECT_EQ(msg.isEmpty(), c.ok) << c.name.toStdString();
        EXPECT_TRUE(msg.contains(QString::fromUtf8(c.mustContain))) << msg.toStdString();
    }
}

} // namespace
