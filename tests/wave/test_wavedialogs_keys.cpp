// The small calculators the wave window opens itself, from the keys: each
// starts with the focus on its first control, Tab goes round all of it and
// Shift+Tab goes back exactly the way Tab came.
#include "common/tabround.h"
#include "wave/wavedialogs.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(WaveDialogs, ShiftTabGoesBackTheWayTabCame)
{
    WaveHost host;
    const struct {
        const char* name;
        std::function<QDialog*()> make;
    } dialogs[] = {
        {"FrmF", [&host] { return new FrmF(host); }},
        {"FrmMe", [&host] { return new FrmMe(host); }},
        {"FrmV", [&host] { return new FrmV(host); }},
        {"FrmW", [&host] { return new FrmW(host); }},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.name);
        const std::unique_ptr<QDialog> dialog(d.make());
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        QWidget* first = QApplication::focusWidget();
        ASSERT_NE(first, nullptr);
        ASSERT_EQ(first->window(), dialog.get());
        const QList<QPointer<QWidget>> round = keyRound(dialog.get(), 60);
        ASSERT_GE(round.size(), 3);
        EXPECT_EQ(round.last(), round.first());
        const QStringList back = backAgainstRound(round);
        EXPECT_TRUE(back.isEmpty()) << back.join(QLatin1Char('\n')).toStdString();
        dialog->hide();
    }
}

}  // namespace
