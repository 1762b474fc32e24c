// Every registered window, opened as a user opens it at Qt's default font
// and at the program's own, on each page of its tabs: each label, button and
// panel it shows lies inside the window and is wide enough for its text (its
// size hint), each box for its value (a count box for its widest count), each
// grid's headers fit their cells (wrapped lines included, each line within
// its cell and broken only between words) and a grid of a few columns shows
// them all, so no text is cut. The pipe network's sketch draws no label
// over its marks.
#include "common/gridfit.h"
#include "common/testui.h"
#include "canals/gwsketch.h"
#include "platform/core/folders.h"
#include "platform/countboxbind.h"
#include "platform/uifont.h"
#include "platform/windowregistry.h"
#include "waterhammer/core/sjfmodel.h"
#include "waterhammer/core/sjfparams.h"
#include "waterhammer/frmsjf.h"

#include <gtest/gtest.h>

#include <QTableView>
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QStyleOptionComboBox>
#include <QApplication>
#include <QCheckBox>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <functional>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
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
        // A count box shows the widest count it takes whole.
        if (auto* box = qobject_cast<QLineEdit*>(c);
            box && box->objectName() != QStringLiteral("Txt1")
            && box->objectName() != QStringLiteral("qt_spinbox_lineedit") && !box->text().isEmpty()) {
            QString widest = box->text();
            if (const auto* count = box->findChild<CountBox*>(QString(), Qt::FindDirectChildrenOnly))
                for (int n : {count->lowest(), count->highest()})
                    if (QString::number(n).size() > widest.size())
                        widest = QString::number(n);
            const int need = box->fontMetrics().horizontalAdvance(widest) + 10;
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
            // A curve or a label/value grid keeps no column out of view.
            if (const QString lack = columnsBeyondView(g); !lack.isEmpty())
                problems << QStringLiteral("%1: %2").arg(g->objectName(), lack);
            // Whichever item a list cell is given, the cell shows it whole.
            const int margin = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1)
                               + (g->showGrid() ? 1 : 0);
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

// Runs `check` on the window as it opens, then once more with each other
// page of each of its tab controls shown (the others at their first
// pages), naming the page ("" for the opening view).
void forEachPage(QWidget* window, const std::function<void(const QString&)>& check)
{
    check(QString());
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        const int start = tabs->currentIndex();
        for (int k = 0; k < tabs->count(); ++k) {
            if (k == start)
                continue;
            tabs->setCurrentIndex(k);
            QApplication::processEvents();
            if (tabs->isVisibleTo(window))
                check(QStringLiteral(" (%1 \"%2\")").arg(tabs->objectName(), tabs->tabText(k)));
        }
        tabs->setCurrentIndex(start);
        QApplication::processEvents();
    }
}

// The problems of every registered window, on each of its pages, each line
// naming the window and the page.
QStringList problemsOfEveryWindow()
{
    registerAllWindows();
    QStringList problems;
    for (const QString& name : registeredWindowNames()) {
        QWidget* w = loadWindow(name);
        if (!w)
            continue;
        w->show();
        QApplication::processEvents();
        forEachPage(w, [&](const QString& page) {
            for (const QString& p : geometryProblems(w))
                problems << name + page + QStringLiteral(": ") + p;
        });
        unloadWindow(name);
        QApplication::processEvents();
    }
    return problems;
}

TEST(WindowGeometry, EveryShownTextFitsInsideItsWindow)
{
    registerAllWindows();
    ASSERT_FALSE(registeredWindowNames().isEmpty());
    const QStringList problems = problemsOfEveryWindow();
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

// The same at the program's own font (a Chinese UI font where one is
// installed), which draws wider than Qt's default.
TEST(WindowGeometry, EveryShownTextFitsAtTheProgramFont)
{
    const QFont before = QApplication::font();
    useChineseUiFont();
    const QStringList problems = problemsOfEveryWindow();
    QApplication::setFont(before);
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
        auto* g = w->findChild<QTableView*>(QString::fromLatin1(name));
        ASSERT_NE(g, nullptr);
        EXPECT_TRUE(g->isVisible()) << name;
        int columns = 0;
        for (int c = 0; c < g->model()->columnCount(); ++c)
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

// The diversion-system window at its opening size: every boundary name in
// the pipe table's rows 11-14 whole, at least two whole pipe columns beside
// the captions, and the boundary editor's frames of every data-bearing type
// with their headers, boxes and the runaway switch beside its caption.
TEST(WindowGeometry, DiversionSystemTableAndEditorAsDrawn)
{
    registerAllWindows();
    auto* w = qobject_cast<FrmSjf*>(loadWindow(QStringLiteral("FrmSjf")));
    ASSERT_NE(w, nullptr);
    w->show();
    QApplication::processEvents();
    QStringList problems;
    auto* g1 = w->findChild<ParamGrid*>(QStringLiteral("MSFlexGrid1"));
    ASSERT_NE(g1, nullptr);
    // Two whole pipe columns in the view.
    const int shown = g1->viewport()->width();
    int need = 0;
    for (int c = 0; c <= 2; ++c)
        need += g1->columnWidth(c);
    if (need > shown)
        problems << QStringLiteral("MSFlexGrid1 shows %1 px, the captions and two pipes need %2").arg(shown).arg(need);
    // Rows 11-14 with every name a cell may take.
    for (const QString& name : sjf::boundaryTypeNames()) {
        for (int c = 1; c <= 2; ++c) {
            g1->setTextMatrix(sjf::pipeRow::Inlet, c, name);
            g1->setTextMatrix(sjf::pipeRow::Outlet, c, name);
            g1->setTextMatrix(sjf::pipeRow::RatedDischarge, c, QStringLiteral("12.345"));
            g1->setTextMatrix(sjf::pipeRow::Note, c, QStringLiteral("压力管道"));
        }
        for (const QString& cell : cutCells(g1, false))
            problems << QStringLiteral("MSFlexGrid1 cuts \"%1\"").arg(cell);
    }
    // The editor, opened on pipe 1's outlet, in each type with data.
    using sjf::BoundaryCode;
    for (BoundaryCode code : {BoundaryCode::SurgeChamber, BoundaryCode::Valve, BoundaryCode::TurbineConstSpeed,
                              BoundaryCode::TurbineVarSpeed, BoundaryCode::Pump}) {
        w->MSFlexGrid1_Click(sjf::pipeRow::Outlet, 1);
        w->CmdBJ_Click();
        auto* list = w->findChild<QComboBox*>(QStringLiteral("CboBJ"));
        list->setCurrentIndex(int(code));
        w->CboBJ_Click();
        QApplication::processEvents();
        auto pages = [&](QTabWidget* tabs, const std::function<void()>& check) {
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                QApplication::processEvents();
                check();
            }
        };
        auto check = [&] {
            for (const QString& p : geometryProblems(w))
                problems << QStringLiteral("type %1: %2").arg(int(code)).arg(p);
        };
        if (code == BoundaryCode::TurbineVarSpeed)
            pages(w->findChild<QTabWidget*>(QStringLiteral("SSTab2")), check);
        else if (code == BoundaryCode::Pump)
            pages(w->findChild<QTabWidget*>(QStringLiteral("SSTab3")), check);
        else
            check();
        if (code == BoundaryCode::TurbineVarSpeed) {
            // The switch stands before the caption's text, not over it.
            auto* frame = w->findChild<QGroupBox*>(QStringLiteral("Frame9"));
            auto* box = w->findChild<QCheckBox*>(QStringLiteral("Check1"));
            w->findChild<QTabWidget*>(QStringLiteral("SSTab2"))->setCurrentIndex(0);
            QApplication::processEvents();
            QStyleOptionGroupBox opt;
            opt.initFrom(frame);
            opt.text = frame->title();
            opt.lineWidth = 1;
            opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            const QRect label =
                frame->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, frame);
            const QString caption = frame->title();
            const int blanks = int(caption.size() - caption.trimmed().size());
            // In the window's coordinates: the switch is the frame's sibling.
            const QPoint at = frame->mapTo(w, QPoint(0, 0));
            const int textLeft = at.x() + label.left() + frame->fontMetrics().horizontalAdvance(caption.left(blanks));
            const QRect boxInFrame(box->mapTo(w, QPoint(0, 0)), box->size());
            if (!box->isVisible() || boxInFrame.right() >= textLeft || boxInFrame.left() < at.x()
                || !boxInFrame.intersects(label.translated(at)))
                problems << QStringLiteral("Check1 at %1..%2 px covers the caption from %3 px")
                                .arg(boxInFrame.left())
                                .arg(boxInFrame.right())
                                .arg(textLeft);
        }
        w->cmdBJr_Click();
    }
    unloadWindow(QStringLiteral("FrmSjf"));
    QApplication::processEvents();
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

// Whether `line` passes through `r` (an end inside, or an edge crossed).
bool crosses(const QLineF& line, const QRectF& r)
{
    if (r.contains(line.p1()) || r.contains(line.p2()))
        return true;
    const QLineF edges[4] = {{r.topLeft(), r.topRight()}, {r.topRight(), r.bottomRight()},
                             {r.bottomRight(), r.bottomLeft()}, {r.bottomLeft(), r.topLeft()}};
    for (const QLineF& e : edges)
        if (line.intersects(e, nullptr) == QLineF::BoundedIntersection)
            return true;
    return false;
}

// The pipe network's sketch as both wizard steps show it: every label
// (pipes, nodes, supplies) lies inside the picture, a pixel clear of every
// pipe, arrow, node and loop mark and of the other labels.
TEST(WindowGeometry, PipeNetworkSketchLabelsKeepClearOfItsMarks)
{
    registerAllWindows();
    QWidget* w = loadWindow(QStringLiteral("FrmGW"));
    ASSERT_NE(w, nullptr);
    w->show();
    QApplication::processEvents();
    QSize size;
    for (const char* name : {"Image1", "Image2"}) {
        auto* image = w->findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(image, nullptr);
        ASSERT_FALSE(image->pixmap().isNull()) << name;
        size = image->pixmap().size();
    }
    const PipeNetworkSketchLayout l = pipeNetworkSketchLayout(size);
    ASSERT_EQ(l.texts.size(), 13);   // five pipes, four nodes, four supplies
    ASSERT_EQ(l.loops.size(), 2);
    const QRectF picture(QPointF(0, 0), QSizeF(size));
    QStringList problems;
    for (int i = 0; i < l.texts.size(); ++i) {
        const auto& t = l.texts[i];
        const QString name = QString(t.text).replace(QLatin1Char('\n'), QLatin1Char(' '));
        const QRectF ink = t.ink.adjusted(-1, -1, 1, 1);
        if (!picture.contains(t.ink))
            problems << QStringLiteral("\"%1\" reaches past the picture").arg(name);
        for (const QRectF& m : l.marks())
            if (ink.intersects(m))
                problems << QStringLiteral("\"%1\" lies over the mark at (%2,%3)").arg(name).arg(m.center().x()).arg(m.center().y());
        for (int k = 0; k < l.lines().size(); ++k)
            if (crosses(l.lines()[k], ink))
                problems << QStringLiteral("\"%1\" lies over line %2").arg(name).arg(k);
        for (int j = i + 1; j < l.texts.size(); ++j)
            if (ink.intersects(l.texts[j].ink))
                problems << QStringLiteral("\"%1\" runs into \"%2\"").arg(name, l.texts[j].text);
    }
    unloadWindow(QStringLiteral("FrmGW"));
    QApplication::processEvents();
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
