#include "platform/gridwheel.h"
#include "platform/core/mdlcal.h"
#include "platform/desktopstate.h"
#include "platform/paramgrid.h"

#include <QApplication>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Sends one wheel message to the grid as the window system would.
void wheel(QTableView* grid, QPoint delta, Qt::KeyboardModifiers mods = Qt::NoModifier,
           Qt::MouseButtons buttons = Qt::NoButton)
{
    const QPointF at(20, 20);
    QWheelEvent ev(at, grid->viewport()->mapToGlobal(at), QPoint(), delta, buttons, mods,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid->viewport(), &ev);
}

std::unique_ptr<ParamGrid> makeGrid(int rows)
{
    auto grid = std::make_unique<ParamGrid>();
    grid->setRows(rows);
    grid->setCols(2);
    for (int r = 0; r < rows; ++r)
        grid->setTextMatrix(r, 0, QString::number(r));
    grid->resize(200, 150);
    grid->show();
    return grid;
}

class GridWheel : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetCal();
        resetDesktopState();
        grid = makeGrid(40);
        installGridWheelHook(grid.get());
    }
    void TearDown() override { resetCal();
        resetDesktopState(); }
    int top() const { return grid->rowAt(0); }
    std::unique_ptr<ParamGrid> grid;
};

TEST_F(GridWheel, OneRowPerNotchAndNothingForAnyOtherMessage)
{
    EXPECT_TRUE(hasGridWheelHook(grid.get()));
    EXPECT_EQ(desktop().WheelGrid, grid.get());
    struct Step {
        const char* what;
        QPoint delta;
        Qt::KeyboardModifiers mods;
        Qt::MouseButtons buttons;
        int topAfter;
    };
    const Step steps[] = {
        {"notch towards the user", {0, -120}, Qt::NoModifier, Qt::NoButton, 1},
        {"another notch", {0, -120}, Qt::NoModifier, Qt::NoButton, 2},
        {"notch away from the user", {0, 120}, Qt::NoModifier, Qt::NoButton, 1},
        {"notch with Ctrl held", {0, -120}, Qt::ControlModifier, Qt::NoButton, 1},
        {"notch with Shift held", {0, 120}, Qt::ShiftModifier, Qt::NoButton, 1},
        {"notch with the left button held", {0, -120}, Qt::NoModifier, Qt::LeftButton, 1},
        {"two notches in one message", {0, -240}, Qt::NoModifier, Qt::NoButton, 1},
        {"part of a notch", {0, -60}, Qt::NoModifier, Qt::NoButton, 1},
        {"sideways notch", {-120, 0}, Qt::NoModifier, Qt::NoButton, 1},
        {"up to the first row", {0, 120}, Qt::NoModifier, Qt::NoButton, 0},
        {"no further than the first row", {0, 120}, Qt::NoModifier, Qt::NoButton, 0},
    };
    for (const auto& s : steps) {
        wheel(grid.get(), s.delta, s.mods, s.buttons);
        EXPECT_EQ(top(), s.topAfter) << s.what;
    }
}

TEST_F(GridWheel, AFastWheelScrollsOneRowPerMessageUntilTheEnd)
{
    for (int i = 0; i < 7; ++i)
        wheel(grid.get(), {0, -120});
    EXPECT_EQ(top(), 7);
    for (int i = 0; i < 100; ++i)
        wheel(grid.get(), {0, -120});
    // At the end the last row is in view and a further notch changes nothing.
    const int last = top();
    EXPECT_GT(last, 7);
    EXPECT_TRUE(grid->viewport()->rect().intersects(
        grid->visualRect(grid->model()->index(39, 0))));
    wheel(grid.get(), {0, -120});
    EXPECT_EQ(top(), last);
}

TEST_F(GridWheel, HiddenRowsAreSkipped)
{
    grid->setRowHeightTwips(1, 0);
    grid->setRowHeightTwips(2, 0);
    wheel(grid.get(), {0, -120});
    EXPECT_EQ(top(), 3);
    wheel(grid.get(), {0, 120});
    EXPECT_EQ(top(), 0);
}

TEST_F(GridWheel, AnUnregisteredGridIsUnaffected)
{
    auto other = makeGrid(40);
    auto plain = makeGrid(40);
    wheel(other.get(), {0, -120});
    EXPECT_FALSE(hasGridWheelHook(other.get()));
    EXPECT_EQ(desktop().WheelGrid, grid.get());
    EXPECT_EQ(top(), 0);
    // It scrolls exactly as any grid of the toolkit does (several rows).
    wheel(plain.get(), {0, -120});
    EXPECT_EQ(other->rowAt(0), plain->rowAt(0));
    EXPECT_GT(other->rowAt(0), 1);
}

TEST_F(GridWheel, TheGridThatTakesTheFocusIsNamed)
{
    auto second = makeGrid(40);
    installGridWheelHook(second.get());
    installGridWheelHook(second.get());  // registering twice adds nothing
    EXPECT_EQ(second->findChildren<QObject*>(QStringLiteral("GridWheelProc")).size(), 1);
    EXPECT_EQ(desktop().WheelGrid, second.get());
    QFocusEvent focus(QEvent::FocusIn);
    QApplication::sendEvent(grid.get(), &focus);
    EXPECT_EQ(desktop().WheelGrid, grid.get());
    // Each grid scrolls itself under the wheel.
    wheel(second.get(), {0, -120});
    EXPECT_EQ(second->rowAt(0), 1);
    EXPECT_EQ(top(), 0);
    EXPECT_EQ(desktop().WheelGrid, second.get());
}

}  // namespace
