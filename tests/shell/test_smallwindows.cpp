/*
 * Drives two small shell windows through the window registry and simulated input: the notice
 * window, whose text depends on the shared calculation cell's NoticeId, and the about box. The
 * tests expect the about box to stay open on clicks on its contents and on a right click, and to
 * close on a left click on its background or on Esc, Enter or Space. Each test shows a window by
 * its registered name and acts on it. It then runs flushDeletes before checking, through the
 * QPointer and loadedWindow, that a closed window is both destroyed and no longer listed.
 */
#include "common/testui.h"
#include "shell/frmabout.h"
#include "shell/frmts.h"
#include "platform/core/mdlcal.h"
#include "platform/windowregistry.h"
#include "common/widgetevents.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(NoticeWindow, ShowsTheAqueductNoticeAndClosesOnOk)
{
    // Reset first so cell values left by other tests do not change which notice the window shows;
    // NoticeId 1 selects the aqueduct text checked below.
    resetCal();
    registerAllWindows();
    cal().NoticeId = 1;
    QPointer<QWidget> loaded = showWindow(QStringLiteral("FrmTS"));
    auto* ts = qobject_cast<FrmTS*>(loaded.data());
    ASSERT_NE(ts, nullptr);
    EXPECT_EQ(ts->windowTitle(), QStringLiteral("提示"));
    EXPECT_EQ(ts->LblTS->text(),
              QStringLiteral("提示：\n\n    您好！渡槽水力计算可参照相应的明渠水力计算，"
                             "请选择适合的明渠水力计算模块！"));
    EXPECT_EQ(ts->PicTS->pixmap().size(), QSize(38, 39));
    EXPECT_EQ(ts->CmdTS->text(), QStringLiteral("确 定"));
    EXPECT_EQ(ts->LblTS->font().family(), QStringLiteral("黑体"));
    EXPECT_DOUBLE_EQ(ts->CmdTS->font().pointSizeF(), 10.5);
    clickAt(ts->CmdTS, ts->CmdTS->rect().center());
    flushDeletes();
    // Null only once the window object itself has been destroyed, not merely hidden.
    EXPECT_TRUE(loaded.isNull());
    EXPECT_EQ(loadedWindow(QStringLiteral("FrmTS")), nullptr);
    // The cell is not reset by the window.
    EXPECT_EQ(cal().NoticeId, 1);
}

TEST(NoticeWindow, NoTextForAnUnknownNotice)
{
    resetCal();
    // Zero, the id after the known one and a negative id each leave the label empty; the window is
    // built directly here, without the registry.
    for (int id : {0, 2, -1}) {
        cal().NoticeId = int16_t(id);
        FrmTS ts;
        EXPECT_TRUE(ts.LblTS->text().isEmpty()) << id;
    }
}

TEST(AboutBox, ClosesOnABackgroundClickOnly)
{
    registerAllWindows();
    QPointer<QWidget> loaded = showWindow(QStringLiteral("frmAbout"));
    auto* about = qobject_cast<frmAbout*>(loaded.data());
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), QStringLiteral("关于Quorbel"));
    EXPECT_EQ(about->lblTitle->text(), QStringLiteral("Tarnwick"));
    EXPECT_EQ(about->lblVersion[0]->text(), QStringLiteral("版 本 号：Quorbel 2010"));
    for (QLabel* l : {about->lblVersion[1], about->lblDisclaimer, about->lblDescription})
        EXPECT_FALSE(l->text().isEmpty());

    const QList<QWidget*> keepers = {about->lblTitle,      about->lblVersion[0],
                                     about->lblVersion[1], about->lblDisclaimer,
                                     about->lblDescription, about->Image1};
    // A click on each label and on the image must leave the box open and shown.
    for (QWidget* c : keepers) {
        clickAt(c, c->rect().center());
        flushDeletes();
        ASSERT_FALSE(loaded.isNull()) << c->objectName().toStdString();
        EXPECT_TRUE(about->isVisible());
    }
    // A right click on the background is not a click.
    const QPoint background(about->width() - 6, about->height() - 6);
    // Guard that this corner hits no child, so the click reaches the window itself as background.
    ASSERT_EQ(about->childAt(background), nullptr);
    clickAt(about, background, Qt::RightButton);
    flushDeletes();
    ASSERT_FALSE(loaded.isNull());

    // A separator line counts as background.
    QFrame* line = about->Line1[0];
    const QPoint onLine = line->geometry().center();
    // No child is hit on the line's centre, so this left click lands on the window as background
    // and closes it.
    ASSERT_EQ(about->childAt(onLine), nullptr);
    clickAt(about, onLine);
    flushDeletes();
    EXPECT_TRUE(loaded.isNull());
    EXPECT_EQ(loadedWindow(QStringLiteral("frmAbout")), nullptr);
}

// What the background click closes, the keys close too.
TEST(AboutBox, ClosesOnEscEnterOrSpace)
{
    registerAllWindows();
    // Each key gets a freshly shown box, since the previous pass closed and destroyed the last
    // one.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Space}) {
        QPointer<QWidget> loaded = showWindow(QStringLiteral("frmAbout"));
        ASSERT_FALSE(loaded.isNull());
        QTest::keyClick(loaded.data(), key);
        flushDeletes();
        EXPECT_TRUE(loaded.isNull()) << key;
        EXPECT_EQ(loadedWindow(QStringLiteral("frmAbout")), nullptr);
    }
}

} // namespace
