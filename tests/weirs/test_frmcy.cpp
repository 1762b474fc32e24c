// The side-weir window driven offscreen like a user.
#include "common/windowfixture.h"

#include "weirs/frmcy.h"
#include "weirs/core/sideweirparams.h"
#include "platform/core/clock.h"
#include "platform/gridwheel.h"
#include "platform/windowregistry.h"
#include "weirs/frmm.h"
#include "common/stalecells.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QTest>
#include <QWheelEvent>

namespace {

class SideWeirWindow : public WindowTest<frmCY> {
protected:
    void SetUp() override { setClockForTests(QDateTime(QDate(2026, 5, 4), QTime(13, 2, 1))); }
    void TearDown() override
    {
        WindowTest<frmCY>::TearDown();
        setClockForTests(QDateTime());
    }
    ParamGrid* curve() const { return child<ParamGrid>(QStringLiteral("MSFlexGrid2")); }
    QLineEdit* countBox() const { return child<QLineEdit>(QStringLiteral("TxtN")); }
    void setCount(const char* text)
    {
        countBox()->setText(QString::fromUtf8(text));
        w->TxtN_Change();
    }
    QStringList reportLines() const
    {
        return QString::fromUtf8(fileBytes(QStringLiteral("工程1.txt"))).split(QStringLiteral("\r\n"));
    }
};

TEST_F(SideWeirWindow, DefaultTypeOneComputesAndTypeZeroWarns)
{
    openWindow();
    EXPECT_EQ(folder(), QDir(base.path()).filePath(QStringLiteral("侧堰")));
    EXPECT_EQ(cell(0), QStringLiteral("已知泄流量Q，求堰宽b"));
    compute();
    EXPECT_EQ(w->lastOutcome(), RunOutcome::Completed);
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 1);
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(fileBytes(QStringLiteral("工程1.cy")).count("\r\n"), 32);
    const QStringList rep = reportLines();
    EXPECT_EQ(rep.value(1), QStringLiteral("计算日期：2026/5/4  13:02:01"));
    EXPECT_TRUE(rep.contains(QStringLiteral("侧堰流量系数C=0.300(取C=0.95m)")));
    EXPECT_TRUE(rep.contains(QStringLiteral("侧堰堰宽b=35.535(m)")));
    EXPECT_TRUE(shownReport().startsWith(QStringLiteral("【计算说明书】\n")));

    ui.clear();
    choose(0, 0);
    EXPECT_EQ(grid->TextMatrix(2, 0), QStringLiteral("侧堰堰宽b(m)"));
    EXPECT_EQ(cell(2), QStringLiteral("35"));
    compute();
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0);
    EXPECT_EQ(ui.count(QStringLiteral("提示")), 1);
    EXPECT_TRUE(reportLines().contains(QStringLiteral("特别提示：")));
    EXPECT_TRUE(shownReport().contains(QStringLiteral("特别提示：")));
    EXPECT_TRUE(computeEnabled());
}

// The inputs beside the report, the bar and the buttons along the foot; the
// cell buttons stand in their rows wherever the layout put the grid.
TEST_F(SideWeirWindow, PanelsAndCellButtonsBesideTheirRows)
{
    openWindow();
    auto at = [this](const QWidget* c) { return QRect(c->mapTo(w.get(), QPoint()), c->size()); };
    const QRect inputs = at(child<QWidget>(QStringLiteral("FraCS")));
    const QRect report = at(child<QWidget>(QStringLiteral("Fra(2)")));
    EXPECT_LE(inputs.right(), report.left());
    EXPECT_TRUE(report.contains(at(child<QWidget>(QStringLiteral("Txt2")))));
    EXPECT_GE(at(child<QWidget>(QStringLiteral("CmdCAL1"))).top(), inputs.bottom());
    EXPECT_GE(at(child<QWidget>(QStringLiteral("TxtName"))).top(), inputs.bottom());

    w->MSFlexGrid1_Click(0, 1);
    for (const auto& [name, row] : {std::pair{"Cmd3", 5}, std::pair{"Cmd2", 0}}) {
        SCOPED_TRACE(name);
        const QWidget* b = child<QWidget>(QString::fromLatin1(name));
        ASSERT_TRUE(b->isVisible());
        const QRect cell(grid->viewport()->mapTo(w.get(), grid->visualRect(grid->model()->index(row, 1)).topLeft()),
                         grid->visualRect(grid->model()->index(row, 1)).size());
        EXPECT_EQ(at(b).top(), cell.top());
        EXPECT_TRUE(cell.contains(at(b).center()));
    }
}

TEST_F(SideWeirWindow, BadCellsAreNamedWithoutCompletion)
{
    openWindow();
    setCell(4, QString());
    compute();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("河渠宽度B(m)")));
    ui.clear();
    setCell(4, QStringLiteral("50"));
    curve()->setTextMatrix(5, 2, QStringLiteral("x"));
    compute();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("第3点流量Q(m3/s)")));
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0);
    EXPECT_TRUE(computeEnabled());
}

TEST_F(SideWeirWindow, PointCountResizesAndReopeningRestoresEverything)
{
    openWindow();
    setCount("8");
    EXPECT_EQ(curve()->Rows(), 11);
    EXPECT_EQ(curve()->TextMatrix(7, 2), QStringLiteral("2500"));
    EXPECT_EQ(curve()->TextMatrix(10, 0), QStringLiteral("8"));
    EXPECT_TRUE(curve()->TextMatrix(10, 1).isEmpty());
    setCount("5.5");
    EXPECT_EQ(curve()->Rows(), 8);
    setCount("3");
    EXPECT_EQ(curve()->Rows(), 6);
    setCount("x");
    EXPECT_EQ(curve()->Rows(), 6);
    ui.clear();
    setCount("5");
    curve()->setTextMatrix(6, 1, QStringLiteral("12"));
    curve()->setTextMatrix(7, 1, QStringLiteral("15"));
    curve()->setTextMatrix(6, 2, QStringLiteral("2000"));
    curve()->setTextMatrix(7, 2, QStringLiteral("2500"));
    choose(0, 0);
    setCell(2, QStringLiteral("40"));
    setCell(6, QStringLiteral("75"));
    compute();
    const QString path = filePath(QStringLiteral("工程1.cy"));

    openWindow();
    setCount("3");
    openProject(path);
    EXPECT_EQ(countBox()->text(), QStringLiteral("5"));
    EXPECT_EQ(curve()->Rows(), 8);
    EXPECT_EQ(w->calcType(), 0);
    EXPECT_EQ(cell(0), QStringLiteral("已知堰宽b，求泄流量Q"));
    EXPECT_EQ(grid->TextMatrix(2, 0), QStringLiteral("侧堰堰宽b(m)"));
    EXPECT_EQ(cell(2), QStringLiteral("40"));
    EXPECT_EQ(cell(6), QStringLiteral("75"));
    EXPECT_EQ(curve()->TextMatrix(7, 2), QStringLiteral("2500"));
    EXPECT_EQ(curve()->TextMatrix(0, 0), QStringLiteral("下游水位～流量关系曲线"));
}

TEST_F(SideWeirWindow, CoefficientHandBackAndWheelOnlyWhileFocused)
{
    openWindow();
    w->takeWeirCoefficient(0.3456f);
    EXPECT_EQ(cell(5), QStringLiteral("0.346"));

    setCount("40");
    ParamGrid* c = curve();
    auto wheel = [c](int delta) {
        QWheelEvent e(QPointF(20, 20), c->viewport()->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(c->viewport(), &e);
    };
    child<QWidget>(QStringLiteral("CmdCAL1"))->setFocus();
    const int top = c->rowAt(0);
    wheel(-120);
    EXPECT_EQ(c->rowAt(0), top);
    c->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(c->hasFocus());
    wheel(-120);
    EXPECT_EQ(c->rowAt(0), top + 1);
    wheel(-120);
    EXPECT_EQ(c->rowAt(0), top + 2);
}

// "计算正堰流量系数m": a fresh discharge-coefficient window; only a
// completed computation there reaches row 5, with three decimals.
TEST_F(SideWeirWindow, CoefficientWindowHandsMBackToRowFive)
{
    registerAllWindows();
    openWindow();
    auto fetch = [this](std::function<void(Frmm*)> inFrmm) {
        QTimer::singleShot(0, [inFrmm] {
            auto* f = qobject_cast<Frmm*>(loadedWindow(QStringLiteral("Frmm")));
            ASSERT_NE(f, nullptr);
            inFrmm(f);
            f->close();
        });
        click(QStringLiteral("Cmd3"));
    };
    plantStaleCells();
    fetch([](Frmm*) {});
    EXPECT_EQ(cell(5), QStringLiteral("0.316"));
    float m = 0;
    fetch([&m](Frmm* f) {
        QObject::connect(f, &Frmm::coefficientComputed, f, [&m](float v) { m = v; });
        f->findChild<QPushButton*>(QStringLiteral("CmdCAL1"))->click();
    });
    ASSERT_GT(m, 0.0f);
    EXPECT_EQ(cell(5), numfmt::f3Plain(m));
    unloadWindow(QStringLiteral("Frmm"));
}

}  // namespace
