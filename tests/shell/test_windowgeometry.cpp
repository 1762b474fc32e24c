// Every registered window, opened as a user opens it at the default font:
// each label, button and panel it shows lies inside the window and is wide
// enough for its text (its size hint), so no text is cut.
#include "common/gridfit.h"
#include "common/testui.h"
#include "platform/core/folders.h"
#include "platform/windowregistry.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QStyleOptionComboBox>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace {

QString describe(const QWidget* w)
{
    QString text;
    if (const auto* l = qobject_cast<const QLabel*>(w))
        text = l->text();
    else if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        text = b->text();
    else if (const auto* g = qobject_cast<const QGroupBox*>(w))
        text = g->title();
    return QStringLiteral("%1 %2 \"%3\"").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                                              text.left(30));
}

// Inside a scrolled view a control may lie beyond the visible part: the
// view scrolls to it.
bool insideScrollArea(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p))
            return true;
    return false;
}

// A control that a sibling stacked over it hides (a list whose field lies
// under a box that shows the value its own way).
bool coveredBySibling(const QWidget* w, const QRect& part)
{
    const QWidget* parent = w->parentWidget();
    if (!parent)
        return false;
    const QObjectList& kids = parent->children();
    const QRect inParent = part.translated(w->pos());
    for (qsizetype i = kids.indexOf(const_cast<QWidget*>(w)) + 1; i < kids.size(); ++i)
        if (const auto* s = qobject_cast<const QWidget*>(kids[i]);
            s && s->isVisible() && s->geometry().contains(inParent.center()))
            return true;
    return false;
}

// What is wrong with the shown texts of `window`, one line each.
QStringList geometryProblems(QWidget* window)
{
    QStringList problems;
    const QRect inside = window->rect();
    for (QWidget* c : window->findChildren<QWidget*>()) {
        // A drop-down shows its chosen item whole beside its arrow, also
        // one floated over a grid's cell.
        if (auto* list = qobject_cast<QComboBox*>(c); list && list->isVisibleTo(window) && !list->currentText().isEmpty()) {
            QStyleOptionComboBox opt;
            opt.initFrom(list);
            const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &opt,
                                                              QStyle::SC_ComboBoxEditField, list);
            const int need = list->fontMetrics().horizontalAdvance(list->currentText());
            if (field.width() < need && !coveredBySibling(list, field))
                problems << QStringLiteral("QComboBox %1 \"%2\" shows %3 px, its item needs %4")
                                .arg(list->objectName(), list->currentText())
                                .arg(field.width())
                                .arg(need);
            continue;
        }
        if (!c->isVisibleTo(window) || insideScrollArea(c, window))
            continue;
        // A box shows the value it opens with whole (the folder box holds
        // whatever path the machine gives, and may scroll; an up-down
        // control shows only its arrows).
        if (auto* box = qobject_cast<QLineEdit*>(c);
            box && box->objectName() != QStringLiteral("Txt1")
            && box->objectName() != QStringLiteral("qt_spinbox_lineedit") && !box->text().isEmpty()) {
            const int need = box->fontMetrics().horizontalAdvance(box->text()) + 10;
            if (box->width() < need)
                problems << QStringLiteral("%1 \"%2\" is %3 px wide, its value needs %4")
                                .arg(box->metaObject()->className(), box->objectName())
                                .arg(box->width())
                                .arg(need);
            continue;
        }
        auto* label = qobject_cast<QLabel*>(c);
        auto* button = qobject_cast<QAbstractButton*>(c);
        auto* group = qobject_cast<QGroupBox*>(c);
        const bool panel = c->objectName().startsWith(QStringLiteral("Pic")) && c->inherits("QFrame");
        if (!label && !button && !group && !panel)
            continue;
        const QRect r(c->mapTo(window, QPoint(0, 0)), c->size());
        if (!inside.contains(r))
            problems << QStringLiteral("%1 at (%2,%3 %4x%5) lies outside the window (%6x%7)")
                            .arg(describe(c))
                            .arg(r.x())
                            .arg(r.y())
                            .arg(r.width())
                            .arg(r.height())
                            .arg(inside.width())
                            .arg(inside.height());
        const bool hasText = (label && !label->text().isEmpty() && !label->wordWrap()
                              && label->pixmap().isNull())
                             || (button && !button->text().isEmpty());
        if (hasText && c->width() < c->sizeHint().width())
            problems << QStringLiteral("%1 is %2 px wide, its text needs %3")
                            .arg(describe(c))
                            .arg(c->width())
                            .arg(c->sizeHint().width());
    }
    // Every grid's labels and headers (its fixed rows and columns) show
    // whole in their cells.
    for (ParamGrid* g : window->findChildren<ParamGrid*>())
        if (g->isVisibleTo(window))
        {
            for (const QString& cell : cutCells(g, false))
                problems << QStringLiteral("%1 cuts \"%2\"").arg(g->objectName(), cell);
            // Whichever item a list cell is given, the cell shows it whole.
            const int margin = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
            for (int r = g->FixedRows(); r < g->rowCount(); ++r)
                for (int col = g->FixedCols(); col < g->columnCount(); ++col) {
                    const QComboBox* list = g->choiceAt(r, col);
                    if (!list || g->isRowHidden(r) || g->rowHeight(r) == 0)
                        continue;
                    for (int k = 0; k < list->count(); ++k)
                        if (g->fontMetrics().horizontalAdvance(list->itemText(k)) + margin > g->columnWidth(col))
                            problems << QStringLiteral("%1 row %2 cuts the item \"%3\"")
                                            .arg(g->objectName())
                                            .arg(r)
                                            .arg(list->itemText(k));
                }
        }
    // Labels beside one another do not run into each other.
    QList<QLabel*> labels;
    for (QLabel* l : window->findChildren<QLabel*>())
        if (l->isVisibleTo(window) && !l->text().isEmpty() && !insideScrollArea(l, window))
            labels << l;
    for (int i = 0; i < labels.size(); ++i)
        for (int j = i + 1; j < labels.size(); ++j) {
            const QRect a(labels[i]->mapTo(window, QPoint(0, 0)), labels[i]->size());
            const QRect b(labels[j]->mapTo(window, QPoint(0, 0)), labels[j]->size());
            if (labels[i]->parentWidget() == labels[j]->parentWidget() && a.intersects(b))
                problems << QStringLiteral("%1 overlaps %2").arg(describe(labels[i]), describe(labels[j]));
        }
    return problems;
}

TEST(WindowGeometry, EveryShownTextFitsInsideItsWindow)
{
    registerAllWindows();
    const QStringList names = registeredWindowNames();
    ASSERT_FALSE(names.isEmpty());
    QStringList problems;
    for (const QString& name : names) {
        QWidget* w = loadWindow(name);
        if (!w)
            continue;
        w->show();
        QApplication::processEvents();
        for (const QString& p : geometryProblems(w))
            problems << name + QStringLiteral(": ") + p;
        unloadWindow(name);
        QApplication::processEvents();
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

// The headrace window's result frame, as it shows after a run: its two
// tables hold their columns whole, every heading readable without scrolling.
TEST(WindowGeometry, HeadraceResultFrameShowsEveryHeadingWhole)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    setBaseFolderForTests(base.path());
    TestUi ui;
    registerAllWindows();
    QWidget* w = loadWindow(QStringLiteral("frmFHD"));
    ASSERT_NE(w, nullptr);
    w->show();
    QApplication::processEvents();
    QTest::mouseClick(w->findChild<QAbstractButton*>(QStringLiteral("CmdCAL1")), Qt::LeftButton);
    ASSERT_EQ(ui.count(QStringLiteral("好消息")), 1);
    auto* tabs = w->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    ASSERT_NE(tabs, nullptr);
    tabs->setCurrentIndex(1);
    QTest::mouseClick(w->findChild<QAbstractButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    QApplication::processEvents();
    QStringList problems = geometryProblems(w);
    for (const char* name : {"MSFlexGrid3", "MSFlexGrid4"}) {
        auto* g = w->findChild<ParamGrid*>(QString::fromLatin1(name));
        ASSERT_NE(g, nullptr);
        EXPECT_TRUE(g->isVisible()) << name;
        int columns = 0;
        for (int c = 0; c < g->columnCount(); ++c)
            columns += g->columnWidth(c);
        if (columns > g->viewport()->width())
            problems << QStringLiteral("%1: its columns need %2 px, it shows %3")
                            .arg(QString::fromLatin1(name))
                            .arg(columns)
                            .arg(g->viewport()->width());
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    unloadWindow(QStringLiteral("frmFHD"));
    setBaseFolderForTests(QString());
}

}  // namespace
