// The report box as the user sees it: values padded to a column by the
// reports stand in that column on screen, whatever letters their labels
// hold, and a long report is laid out only where it is looked at.
#include "platform/core/report.h"
#include "platform/reportpage.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct ShownBox {
    QWidget page;
    QPlainTextEdit* box = nullptr;

    explicit ShownBox(const QStringList& lines)
    {
        page.resize(900, 600);
        box = makeReportBox(&page);
        page.show();
        showReport(box, reportWindowText(lines));
        QCoreApplication::processEvents();
    }
    // Where the character at `index` of report line `line` starts, in
    // pixels from the line's start (line 0 is "【计算说明书】").
    qreal x(int line, int index) const
    {
        const QTextBlock b = box->document()->findBlockByNumber(line + 1);
        box->document()->documentLayout()->blockBoundingRect(b);  // lays the line out
        const QTextLayout* l = b.layout();
        if (!l || l->lineCount() == 0)
            return -1;
        return l->lineAt(0).cursorToX(index);
    }
};

// Labels of the water-hammer, ski-jump and tunnel reports, each padded to
// the value column as the reports pad them.
TEST(ReportBox, ValuesPaddedToAColumnStandInOneColumnOnScreen)
{
    const QStringList labels{
        QStringLiteral("上游水位(m)："),
        QStringLiteral("水的密度ρ(kg/m3)："),
        QStringLiteral("管段轴线与水平线夹角θi(°)："),
        QStringLiteral("管段沿程水头损失系数λ："),
        QStringLiteral("管段进口局部水头损失系数ζ："),
        QStringLiteral("流速系数φ:"),
        QStringLiteral("水舌入水角β:"),
        QStringLiteral("过水断面面积ω(m2)："),
        QStringLiteral("水头差ΔH(m)："),
        QStringLiteral("糙率n="),
    };
    QStringList lines;
    for (const QString& l : labels)
        lines << ColumnLine().put(l).at(36, QStringLiteral("999.6")).lines();
    ShownBox shown(lines);
    const qreal first = shown.x(0, lines[0].indexOf(QLatin1String("999.6")));
    ASSERT_GT(first, 0);
    for (int k = 1; k < lines.size(); ++k)
        EXPECT_NEAR(shown.x(k, lines[k].indexOf(QLatin1String("999.6"))), first, 0.1)
            << lines[k].toStdString();
}

// Every character the reports' labels hold is drawn in as many columns as
// the reports count for it: a line of the character and a bar, beside a
// line of as many ASCII columns and a bar.
TEST(ReportBox, EachCharacterTakesTheColumnsCountedForIt)
{
    const QString chars = QStringLiteral("ρλζθ°ξφσαβΔωητμεδγπψΣ·×±²³“”—水面（）：，、；～【】《》℃Ⅰ≤≥→…");
    QStringList lines;
    for (const QChar c : chars) {
        lines << QString(c) + QLatin1Char('|');
        lines << QString(displayWidth(QString(c)), QLatin1Char('x')) + QLatin1Char('|');
    }
    ShownBox shown(lines);
    for (int k = 0; k < chars.size(); ++k) {
        const int columns = displayWidth(QString(chars[k]));
        EXPECT_NEAR(shown.x(2 * k, 1), shown.x(2 * k + 1, columns), 0.1)
            << QString(chars[k]).toStdString() << " counted " << columns;
    }
}

TEST(ReportBox, ALongReportIsLaidOutOnlyWhereItIsSeen)
{
    QStringList lines;
    const QString row = QString(100, QLatin1Char('0')) + QStringLiteral("     ");
    for (int k = 0; k < 5000; ++k)
        lines << row;
    ShownBox shown(lines);
    const QTextDocument* doc = shown.box->document();
    EXPECT_EQ(doc->blockCount(), 5001);
    // The view shows the top; a line half-way down has not been laid out.
    const QTextLayout* middle = doc->findBlockByNumber(2500).layout();
    EXPECT_TRUE(!middle || middle->lineCount() == 0);
    EXPECT_EQ(shown.box->toPlainText(), reportWindowText(lines));
}

} // namespace
