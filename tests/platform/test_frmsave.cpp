#include "platform/frmsave.h"

#include "common/testui.h"
#include "platform/core/folders.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every path below `root`, sorted, to see that nothing was created.
QStringList tree(const QString& root)
{
    QStringList out;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    out.sort();
    return out;
}

struct SaveDialog : ::testing::Test {
    QTemporaryDir tmp;
    QString base;
    QString caller;
    TestUi tui;
    void SetUp() override
    {
        base = QDir::cleanPath(tmp.path() + QStringLiteral("/程序"));
        caller = QDir::cleanPath(tmp.path() + QStringLiteral("/调用窗口的文件夹"));
        ASSERT_TRUE(QDir().mkpath(base + QStringLiteral("/明渠均匀流/旧工程")));
        ASSERT_TRUE(QDir().mkpath(base + QStringLiteral("/弧形堰")));
        setBaseFolderForTests(base);
    }
    void TearDown() override { setBaseFolderForTests(QString()); }
};

TEST_F(SaveDialog, NamesAndCaptions)
{
    Frmsave d(nullptr, caller);
    EXPECT_EQ(d.objectName(), QStringLiteral("Frmsave"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("工程保存于"));
    EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("工程保存于"));
    EXPECT_EQ(d.findChild<QPushButton*>(QStringLiteral("Cmdnew"))->text(), QStringLiteral("新建文件夹"));
    EXPECT_EQ(d.findChild<QPushButton*>(QStringLiteral("Cmdsave"))->text(), QStringLiteral("确  定"));
    EXPECT_EQ(d.findChild<QPushButton*>(QStringLiteral("Cmdcancle"))->text(), QStringLiteral("取  消"));
    EXPECT_NE(d.findChild<QComboBox*>(QStringLiteral("Drive1")), nullptr);
    EXPECT_NE(d.findChild<DirListBox*>(QStringLiteral("Dir1")), nullptr);
    EXPECT_NE(d.findChild<QLineEdit*>(QStringLiteral("Txtsave")), nullptr);
}

TEST_F(SaveDialog, StartsAtTheBaseFolderEveryTimeAndTxtsaveFollowsDir1)
{
    {
        Frmsave d(nullptr, caller);
        d.show();
        EXPECT_EQ(d.Dir1->path(), base);
        EXPECT_EQ(d.Txtsave->text(), base);
        // The list shows the base folder's subfolders; activating one enters it.
        const QStringList entries = d.Dir1->entryPaths();
        const int row = entries.indexOf(base + QStringLiteral("/明渠均匀流"));
        ASSERT_GE(row, 0);
        EXPECT_TRUE(entries.contains(base + QStringLiteral("/弧形堰")));
        emit d.Dir1->itemActivated(d.Dir1->item(row));
        EXPECT_EQ(d.Dir1->path(), base + QStringLiteral("/明渠均匀流"));
        EXPECT_EQ(d.Txtsave->text(), base + QStringLiteral("/明渠均匀流"));
        EXPECT_TRUE(d.Dir1->entryPaths().contains(base + QStringLiteral("/明渠均匀流/旧工程")));
        // The parent is in the list too.
        const int up = d.Dir1->entryPaths().indexOf(base);
        ASSERT_GE(up, 0);
        emit d.Dir1->itemActivated(d.Dir1->item(up));
        EXPECT_EQ(d.Txtsave->text(), base);
        d.Dir1->setPath(base + QStringLiteral("/弧形堰"));
        d.Cmdsave->click();
        EXPECT_EQ(Frmsave::foldername(), base + QStringLiteral("/弧形堰"));
        EXPECT_FALSE(d.isVisible());
    }
    Frmsave again(nullptr, caller);
    again.show();
    EXPECT_EQ(again.Dir1->path(), base);
    EXPECT_EQ(again.Txtsave->text(), base);
    EXPECT_EQ(Frmsave::foldername(), base + QStringLiteral("/弧形堰"));   // kept between uses
}

TEST_F(SaveDialog, NewFolderIsMadeInTheListedFolderWhichStays)
{
    Frmsave d(nullptr, caller);
    d.show();
    d.Txtsave->setText(QStringLiteral("/手改的路径"));
    tui.inputAnswers = {QStringLiteral("二期工程")};
    d.Cmdnew->click();
    EXPECT_TRUE(tui.messages.empty());
    ASSERT_EQ(tui.inputPrompts, QStringList{QStringLiteral("请输入所要创建的文件夹的名称！")});
    EXPECT_TRUE(QFileInfo(base + QStringLiteral("/二期工程")).isDir());
    EXPECT_TRUE(d.Dir1->entryPaths().contains(base + QStringLiteral("/二期工程")));
    EXPECT_EQ(d.Dir1->path(), base);
    EXPECT_EQ(d.Txtsave->text(), QStringLiteral("/手改的路径"));
}

TEST_F(SaveDialog, RefusedNewFolderNamesShowTheOneMessageAndMakeNothing)
{
    const QString names[] = {
        QStringLiteral("弧形堰"),            // exists
        QStringLiteral("明渠均匀流/新"),     // would land inside an existing folder
        QStringLiteral("../外面"),
        QStringLiteral(".."),
        QStringLiteral("a\tb"),
        QStringLiteral("   "),
    };
    const QStringList before = tree(tmp.path());
    for (const QString& name : names) {
        Frmsave d(nullptr, caller);
        d.show();
        tui.clear();
        tui.inputAnswers = {name};
        d.Cmdnew->click();
        ASSERT_EQ(tui.messages.size(), 1u) << name.toStdString();
        EXPECT_EQ(tui.messages[0].title, QStringLiteral("文件夹已存在"));
        EXPECT_EQ(tui.messages[0].text, QStringLiteral("文件夹已存在，请重新命名"));
        EXPECT_EQ(tui.messages[0].icon, MsgIcon::Exclamation);
        EXPECT_TRUE(d.isVisible());   // the user may try again
        EXPECT_EQ(tree(tmp.path()), before) << name.toStdString();
    }
}

TEST_F(SaveDialog, CancelledOrEmptyInputMakesNothingAndSaysNothing)
{
    const QStringList before = tree(tmp.path());
    Frmsave d(nullptr, caller);
    d.show();
    tui.inputAnswers = {QString(), QStringLiteral("")};   // cancel, then OK on nothing
    d.Cmdnew->click();
    d.Cmdnew->click();
    EXPECT_EQ(tui.inputPrompts.size(), 2);
    EXPECT_TRUE(tui.messages.empty());
    EXPECT_EQ(tree(tmp.path()), before);
}

TEST_F(SaveDialog, ConfirmHandsBackTheEditedTextUnchecked)
{
    Frmsave d(nullptr, caller);
    d.show();
    d.Txtsave->setText(QStringLiteral("/不存在/的/文件夹"));
    d.Cmdsave->click();
    EXPECT_EQ(Frmsave::foldername(), QStringLiteral("/不存在/的/文件夹"));
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
}

TEST_F(SaveDialog, CancelCloseBoxAndEscapeHandBackTheCallersFolder)
{
    enum Way { CancelButton, CloseBox, Escape };
    for (Way way : {CancelButton, CloseBox, Escape}) {
        Frmsave::foldername() = QStringLiteral("前一次的选择");
        Frmsave d(nullptr, caller);
        d.show();
        d.Dir1->setPath(base + QStringLiteral("/弧形堰"));
        d.Txtsave->setText(QStringLiteral("/别的"));
        switch (way) {
        case CancelButton: d.Cmdcancle->click(); break;
        case CloseBox: d.close(); break;
        case Escape: d.reject(); break;
        }
        EXPECT_EQ(Frmsave::foldername(), caller) << way;
        EXPECT_FALSE(d.isVisible());
    }
}

TEST_F(SaveDialog, DriveListHoldsTheRootAndMovesTheDirectoryList)
{
    Frmsave d(nullptr, caller);
    d.show();
    const int root = d.Drive1->findText(QDir::rootPath());
    ASSERT_GE(root, 0);
    EXPECT_GE(d.Drive1->currentIndex(), 0);
    d.Drive1->setCurrentIndex(root);
    d.Drive1_Change();
    EXPECT_EQ(d.Dir1->path(), QDir::rootPath());
    EXPECT_EQ(d.Txtsave->text(), QDir::rootPath());

    // A volume that cannot be read leaves the list usable where it was.
    d.Dir1->setPath(base);
    d.Drive1->addItem(tmp.path() + QStringLiteral("/没有这个卷"));
    d.Drive1->setCurrentIndex(d.Drive1->count() - 1);
    d.Drive1_Change();
    EXPECT_EQ(d.Dir1->path(), base);
    EXPECT_EQ(d.Txtsave->text(), base);
    EXPECT_NE(d.Drive1->currentText(), tmp.path() + QStringLiteral("/没有这个卷"));
}

} // namespace
