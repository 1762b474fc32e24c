// A control's context menu with a long copy of ours held (a report, a
// result table): it opens with 粘贴 enabled without the copy being written
// out, and 粘贴 chosen from it has the copy written.
#pragma once

#include "common/repeatedcopy.h"
#include "common/widgetevents.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <gtest/gtest.h>
#include <memory>

inline void expectMenuLeavesAHeldCopyUnwritten(QWidget* control)
{
    auto* copy = new LazyClipboardText(std::make_shared<RepeatedCopy>(QStringLiteral("-1234.567\t"), 400000));
    QGuiApplication::clipboard()->setMimeData(copy);
    bool enabled = false;
    EXPECT_TRUE(withContextMenu(control, [&](QMenu* menu) {
        const QAction* paste = menuPasteAction(menu);
        enabled = paste && paste->isEnabled();
    }));
    EXPECT_TRUE(enabled);
    EXPECT_EQ(copy->textsWritten(), 0);
    // 粘贴 chosen from the menu has the copy written.
    auto* one = new LazyClipboardText(std::make_shared<RepeatedCopy>(QStringLiteral("1"), 1));
    QGuiApplication::clipboard()->setMimeData(one);
    EXPECT_TRUE(withContextMenu(control, [](QMenu* menu) {
        if (QAction* paste = menuPasteAction(menu))
            paste->trigger();
    }));
    EXPECT_EQ(one->textsWritten(), 1);
}
