// What a screen reader reads of a list box and of a grid's headers, with
// accessibility switched on as a reader switches it on: a list is heard by
// its caption with the item it shows as its value and its text (a reader
// that says "label, role, value" finds the item), answering every text
// question at once; the grid's floated lists alike; and a grid cell's row
// and column headers are its row's and column's labels, not numbers.
#include "common/accessibilityon.h"
#include "platform/captions.h"
#include "platform/paramgrid.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

const QString kCode = QStringLiteral("堤防设计规范（GB50286-98）");
const QString kOther = QStringLiteral("海港水文规范 JTJ 213-98");

QAccessibleInterface* heard(QObject* o) { return QAccessible::queryAccessibleInterface(o); }

// A list labelled as the calculator windows label theirs.
struct LabelledList {
    QWidget window;
    QLabel* label = new QLabel(QStringLiteral("选择设计规范"), &window);
    QComboBox* list = new QComboBox(&window);
    LabelledList()
    {
        auto* v = new QVBoxLayout(&window);
        v->addWidget(label);
        v->addWidget(list);
        list->addItems({kCode, kOther, QString()});
        labelFor(label, list);
        window.show();
    }
};

TEST(ListsByEar, AListIsHeardByItsLabelWithTheItemItShows)
{
    AccessibilityOn reader;
    LabelledList w;
    QAccessibleInterface* iface = heard(w.list);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::ComboBox);
    QAccessibleTextInterface* text = iface->textInterface();
    ASSERT_NE(text, nullptr);
    for (int index : {0, 1, 2}) {
        w.list->setCurrentIndex(index);
        const QString item = w.list->itemText(index);
        EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("选择设计规范")) << index;
        EXPECT_EQ(iface->text(QAccessible::Value), item) << index;
        EXPECT_EQ(text->characterCount(), item.size()) << index;
        EXPECT_EQ(text->text(0, text->characterCount()), item) << index;
    }
    // The dropped list stays its child, as a reader walks into it.
    ASSERT_GE(iface->childCount(), 1);
    EXPECT_EQ(iface->child(0)->object(), w.list->view());
    EXPECT_TRUE(iface->state().expandable);
}

// Every text question at every offset from 0 to the length and past it,
// for a Chinese, a mixed, a Latin and an empty item: an answer at once,
// within the item, the character at its offset, the whole item by line.
TEST(ListsByEar, AListAnswersEveryTextQuestionOfItsItem)
{
    AccessibilityOn reader;
    LabelledList w;
    w.list->addItem(QStringLiteral("/usr/share 工程1"));
    QAccessibleTextInterface* text = heard(w.list)->textInterface();
    ASSERT_NE(text, nullptr);
    const QAccessible::TextBoundaryType types[] = {QAccessible::CharBoundary, QAccessible::WordBoundary,
                                                   QAccessible::SentenceBoundary, QAccessible::LineBoundary,
                                                   QAccessible::ParagraphBoundary, QAccessible::NoBoundary};
    for (int index = 0; index < w.list->count(); ++index) {
        w.list->setCurrentIndex(index);
        const QString item = w.list->itemText(index);
        const int n = int(item.size());
        for (QAccessible::TextBoundaryType type : types)
            for (int offset = 0; offset <= n + 1; ++offset) {
                SCOPED_TRACE(item.toStdString() + " type " + std::to_string(type) + " at " +
                             std::to_string(offset));
                QElapsedTimer clock;
                clock.start();
                int s = -2, e = -2;
                const QString at = text->textAtOffset(offset, type, &s, &e);
                int bs = -2, be = -2, as = -2, ae = -2;
                text->textBeforeOffset(offset, type, &bs, &be);
                text->textAfterOffset(offset, type, &as, &ae);
                EXPECT_LT(clock.elapsed(), 1000);
                if (offset > n) {
                    EXPECT_EQ(s, -1);
                    continue;
                }
                ASSERT_TRUE(0 <= s && s <= e && e <= n) << s << " " << e;
                EXPECT_TRUE(s <= offset && (offset < e || (offset == n && e == n)));
                EXPECT_EQ(at, item.mid(s, e - s));
                EXPECT_TRUE(0 <= bs && bs <= be && be <= s) << bs << " " << be;
                EXPECT_TRUE(e <= as && as <= ae && ae <= n) << as << " " << ae;
                if (type == QAccessible::CharBoundary && offset < n) {
                    EXPECT_EQ(at, item.mid(offset, 1));
                }
                if (type == QAccessible::LineBoundary) {
                    EXPECT_EQ(at, item);
                }
            }
    }
}

// A list the grid floats over a choice row is heard by the row's label and
// the item the cell holds.
TEST(ListsByEar, AGridsFloatedListIsHeardByItsRowsLabelAndItsItem)
{
    AccessibilityOn reader;
    QWidget window;
    auto* grid = new ParamGrid(&window);
    grid->setRows(3);
    grid->setupLabelValue(2400, 2400, 300);
    grid->setTextMatrix(1, 0, QStringLiteral("设计规范"));
    QComboBox* list = grid->setChoiceRow(1, {kCode, kOther}, QStringLiteral("CboCode"));
    grid->setTextMatrix(1, 1, kOther);
    window.resize(500, 300);
    window.show();
    grid->floatChoice(list, 1, 1);
    QAccessibleInterface* iface = heard(list);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("设计规范"));
    EXPECT_EQ(iface->text(QAccessible::Value), kOther);
    ASSERT_NE(iface->textInterface(), nullptr);
    EXPECT_EQ(iface->textInterface()->text(0, -1), kOther);
}

// The row and column headers a reader asks a cell for: the labels of the
// cell's row and column, following the labels as they change; none (not a
// number) where the grid has no such labels.
TEST(GridHeadersByEar, ACellsHeadersAreItsRowsAndColumnsLabels)
{
    AccessibilityOn reader;
    QWidget window;
    auto* grid = new ParamGrid(&window);
    grid->setRows(4);
    grid->setCols(3);
    grid->setFixedRows(1);
    grid->setFixedCols(1);
    grid->setTextMatrix(0, 1, QStringLiteral("水位(m)"));
    grid->setTextMatrix(0, 2, QStringLiteral("流量(m3/s)"));
    grid->setTextMatrix(1, 0, QStringLiteral("断面1"));
    grid->setTextMatrix(2, 0, QStringLiteral("断面2"));
    window.resize(500, 300);
    window.show();

    QAccessibleTableInterface* table = heard(grid)->tableInterface();
    ASSERT_NE(table, nullptr);
    auto headers = [&](int row, int col) {
        QAccessibleInterface* cell = table->cellAt(row, col);
        QAccessibleTableCellInterface* c = cell ? cell->tableCellInterface() : nullptr;
        if (!c)
            return QStringList{QStringLiteral("(no cell)")};
        QStringList out;
        for (const auto& list : {c->rowHeaderCells(), c->columnHeaderCells()}) {
            QStringList names;
            for (QAccessibleInterface* h : list)
                names << h->text(QAccessible::Name);
            out << names.join(QLatin1Char('|'));
        }
        return out;
    };
    EXPECT_EQ(headers(1, 1), (QStringList{QStringLiteral("断面1"), QStringLiteral("水位(m)")}));
    EXPECT_EQ(headers(2, 2), (QStringList{QStringLiteral("断面2"), QStringLiteral("流量(m3/s)")}));
    EXPECT_EQ(headers(3, 1), (QStringList{QString(), QStringLiteral("水位(m)")}));
    grid->setTextMatrix(2, 0, QStringLiteral("出口断面"));
    EXPECT_EQ(headers(2, 2), (QStringList{QStringLiteral("出口断面"), QStringLiteral("流量(m3/s)")}));

    // A label/value grid: the row's label, no column header.
    grid->setupLabelValue(2400, 2400, 300);
    grid->setTextMatrix(1, 0, QStringLiteral("上游水位(m)"));
    EXPECT_EQ(headers(1, 1), (QStringList{QStringLiteral("上游水位(m)"), QString()}));
    // Rows added later get their headers too.
    grid->setRows(6);
    grid->setTextMatrix(5, 0, QStringLiteral("下游水位(m)"));
    EXPECT_EQ(headers(5, 1), (QStringList{QStringLiteral("下游水位(m)"), QString()}));
}

} // namespace
