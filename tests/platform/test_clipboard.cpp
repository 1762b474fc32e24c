#include "platform/clipboard.h"
#include "platform/numericedit.h"

#include "common/widgetevents.h"
#include "common/repeatedcopy.h"

#include <QClipboard>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(ClipboardText, TitleThenRowsWithATabAfterEveryCellAndCarriageReturns)
{
    const QList<QStringList> rows = {
        {QStringLiteral("回路"), QStringLiteral("管段"), QString()},
        {QStringLiteral("1"), QStringLiteral("-0.025"), QStringLiteral("1,500.000")},
    };
    EXPECT_EQ(clipboardTableText(QStringLiteral("环状管网平差计算结果表"), rows),
              QStringLiteral("环状管网平差计算结果表\r"
                             "回路\t管段\t\t\r"
                             "1\t-0.025\t1,500.000\t\r"));
    EXPECT_EQ(clipboardTableText(QStringLiteral("空表"), {}), QStringLiteral("空表\r"));
    EXPECT_FALSE(clipboardTableText(QStringLiteral("t"), rows).contains(QLatin1Char('\n')));
}

TEST(ClipboardText, TwoTablesSeparatedByTwoEmptyLinesAndASecondTitle)
{
    ClipboardTable t(QStringLiteral("渠道起始断面流量和渠道末端断面水位变化过程"));
    t.rows({{QStringLiteral("t(s)"), QStringLiteral("Q(m3/s)")}, {QStringLiteral("0"), QStringLiteral("50")}});
    t.line().line().line(QStringLiteral("沿程水位"));
    t.row({QStringLiteral("x"), QStringLiteral("z")});
    EXPECT_EQ(t.text(), QStringLiteral("渠道起始断面流量和渠道末端断面水位变化过程\r"
                                       "t(s)\tQ(m3/s)\t\r0\t50\t\r"
                                       "\r\r沿程水位\r"
                                       "x\tz\t\r"));
}

TEST(ClipboardText, GridCellsAndTheClipboard)
{
    QTableWidget grid(2, 3);
    grid.setItem(0, 0, new QTableWidgetItem(QStringLiteral("h(m)")));
    grid.setItem(0, 2, new QTableWidgetItem(QStringLiteral("v")));
    grid.setItem(1, 1, new QTableWidgetItem(QStringLiteral("2.5")));
    const QList<QStringList> cells = tableCells(&grid);
    EXPECT_EQ(cells, (QList<QStringList>{{QStringLiteral("h(m)"), QString(), QStringLiteral("v")},
                                         {QString(), QStringLiteral("2.5"), QString()}}));
    EXPECT_TRUE(tableCells(nullptr).isEmpty());

    const QString text = clipboardTableText(QStringLiteral("结果"), cells);
    putOnClipboard(text);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
}

// A right click on any text box (a name box, a number box, a spin box's
// edit) while a long copy of ours is held opens a menu with 粘贴 enabled
// and has nothing written; a paste chosen from the menu has the real text.
TEST(ClipboardMenus, AMenuAsksWhetherThereIsTextWithoutHavingItWritten)
{
    QWidget window;
    auto* name = new QLineEdit(QStringLiteral("工程1"), &window);
    QLineEdit* number = new NumericLineEdit(&window);
    auto* spin = new QSpinBox(&window);
    QLineEdit* spinEdit = spin->findChild<QLineEdit*>();
    ASSERT_NE(spinEdit, nullptr);
    window.show();
    QClipboard* clip = QGuiApplication::clipboard();
    for (QLineEdit* box : {name, number, spinEdit}) {
        auto* copy = new LazyClipboardText(std::make_shared<RepeatedCopy>(QStringLiteral("-1234.567\t"), 400000));
        clip->setMimeData(copy);
        bool enabled = false;
        EXPECT_TRUE(withContextMenu(box, [&](QMenu* menu) {
            const QAction* paste = menuPasteAction(menu);
            enabled = paste && paste->isEnabled();
        })) << box->metaObject()->className();
        EXPECT_TRUE(enabled) << box->metaObject()->className();
        EXPECT_EQ(copy->textsWritten(), 0) << box->metaObject()->className();
    }

    // Chosen from the menu (a spin box's runs in a loop of its own), the
    // paste has the copy written.
    const struct {
        QLineEdit* box;
        QString text;
    } pastes[] = {{name, QStringLiteral("工程2")}, {spinEdit, QStringLiteral("42")}};
    for (const auto& p : pastes) {
        auto* copy = new LazyClipboardText(std::make_shared<RepeatedCopy>(p.text, 1));
        clip->setMimeData(copy);
        p.box->selectAll();
        EXPECT_TRUE(withContextMenu(p.box, [](QMenu* menu) {
            if (QAction* paste = menuPasteAction(menu))
                paste->trigger();
        }));
        EXPECT_EQ(p.box->text(), p.text);
        EXPECT_EQ(copy->textsWritten(), 1) << p.text.toStdString();
    }

    // Nothing to paste: 粘贴 stays disabled.
    clip->clear();
    bool enabled = true;
    EXPECT_TRUE(withContextMenu(name, [&](QMenu* menu) {
        const QAction* paste = menuPasteAction(menu);
        enabled = paste && paste->isEnabled();
    }));
    EXPECT_FALSE(enabled);
}

// A spin box builds its menu around its edit in its own handler, and a
// narrow one (arrows only) takes the click itself: with a long copy held its
// menu opens with 粘贴 enabled and nothing written, and a paste chosen from
// it has the real text.
TEST(ClipboardMenus, ASpinBoxMenuTakenByTheBoxItselfHasNothingWritten)
{
    QWidget window;
    auto* spin = new QSpinBox(&window);
    spin->setRange(0, 100);
    auto* real = new QDoubleSpinBox(&window);
    real->setRange(0, 100);
    auto* arrows = new QSpinBox(&window);   // as narrow as a window's counter
    arrows->setRange(1, 100);
    arrows->setFixedWidth(18);
    window.show();
    QClipboard* clip = QGuiApplication::clipboard();
    const struct {
        QAbstractSpinBox* box;
        QString pasted;
        double value;
    } boxes[] = {{spin, QStringLiteral("42"), 42}, {real, QStringLiteral("2.5"), 2.5}, {arrows, QStringLiteral("7"), 7}};
    for (const auto& b : boxes) {
        const char* kind = b.box->metaObject()->className();
        auto* copy = new LazyClipboardText(std::make_shared<RepeatedCopy>(QStringLiteral("-1234.567\t"), 400000));
        clip->setMimeData(copy);
        bool enabled = false;
        EXPECT_TRUE(withContextMenu(b.box, [&](QMenu* menu) {
            const QAction* paste = menuPasteAction(menu);
            enabled = paste && paste->isEnabled();
        })) << kind;
        EXPECT_TRUE(enabled) << kind;
        EXPECT_EQ(copy->textsWritten(), 0) << kind;

        auto* number = new LazyClipboardText(std::make_shared<RepeatedCopy>(b.pasted, 1));
        clip->setMimeData(number);
        b.box->selectAll();
        EXPECT_TRUE(withContextMenu(b.box, [](QMenu* menu) {
            if (QAction* paste = menuPasteAction(menu))
                paste->trigger();
        })) << kind;
        EXPECT_EQ(number->textsWritten(), 1) << kind;
        EXPECT_DOUBLE_EQ(b.box->property("value").toDouble(), b.value) << kind;
    }
}

} // namespace

TEST(ClipboardImage, AnImageReplacesTheText)
{
    putOnClipboard(QStringLiteral("旧的文字"));
    QImage chart(30, 20, QImage::Format_RGB32);
    chart.fill(Qt::cyan);
    putOnClipboard(chart);
    const QImage back = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), chart.size());
    EXPECT_EQ(back.pixelColor(5, 5), QColor(Qt::cyan));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
}
