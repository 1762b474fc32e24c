// Cells of a grid whose text the grid cuts short: every line of a cell's
// text must fit the width of the cell (its span included) with the item
// view's text margins, in the cell's own font; in a grid that wraps its
// texts, each wrapped line must fit too, the lines must fit the cell's
// height, and no line may end inside a word (a unit "v（m/s）" broken after
// its slash reads as two). Returns "row,col: text" of each cut cell, empty
// when every text is shown whole.
#pragma once

#include "platform/paramgrid.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStringList>
#include <QStyle>
#include <QTableWidgetItem>
#include <QTextLayout>
#include <QTextOption>
#include <QtMath>
#include <vector>

// One line of a wrapped text: its characters and its drawn width.
struct WrappedLine {
    QString text;
    qreal width = 0;
};

// The lines `text` wraps into at `width` pixels, as an item view that wraps
// its texts lays them out (at word boundaries; a word wider than the line
// stands alone on it, running past).
inline std::vector<WrappedLine> wrappedLines(const QString& text, const QFont& font, int width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    std::vector<WrappedLine> lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines.push_back({text.mid(line.textStart(), line.textLength()), line.naturalTextWidth()});
    }
    layout.endLayout();
    return lines;
}

// Whether a line that ends with `before` and a next line that starts with
// `after` split one word: neither is a blank, and neither is a Chinese
// character (Chinese text may break between any two of its characters, and
// beside a letter or a unit that follows).
inline bool splitsAWord(QChar before, QChar after)
{
    auto joins = [](QChar c) { return !c.isSpace() && c.script() != QChar::Script_Han; };
    return joins(before) && joins(after);
}

inline QStringList cutCells(const ParamGrid* g, bool fixedOnly = true)
{
    QStringList cut;
    // The view draws its grid line inside each cell's right and bottom edge.
    const int line = g->showGrid() ? 1 : 0;
    const int margin = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1) + line;
    for (int r = 0; r < g->rowCount(); ++r) {
        if (g->isRowHidden(r) || g->rowHeight(r) == 0)
            continue;
        for (int c = 0; c < g->columnCount(); ++c) {
            if (g->isColumnHidden(c) || g->columnWidth(c) == 0)
                continue;   // a column kept out of sight shows nothing
            const bool fixed = r < g->FixedRows() || c < g->FixedCols();
            if (fixedOnly && !fixed)
                continue;
            if (g->rowSpan(r, c) < 1 || g->columnSpan(r, c) < 1)
                continue;
            // A cell covered by another's span is drawn by that one.
            bool covered = false;
            for (int rr = 0; rr <= r && !covered; ++rr)
                for (int cc = 0; cc <= c && !covered; ++cc)
                    if ((rr != r || cc != c) && rr + g->rowSpan(rr, cc) > r && cc + g->columnSpan(rr, cc) > c)
                        covered = true;
            if (covered)
                continue;
            const QTableWidgetItem* item = g->item(r, c);
            const QString text = item ? item->text() : QString();
            if (text.isEmpty())
                continue;
            int width = 0;
            for (int k = 0; k < g->columnSpan(r, c); ++k)
                width += g->columnWidth(c + k);
            const QFont font = item->data(Qt::FontRole).isValid() ? item->font() : g->font();
            const QFontMetrics fm(font);
            if (g->wordWrap()) {
                // Wrapped grids: the wrapped text must fit the cell's height.
                int height = 0;
                for (int k = 0; k < g->rowSpan(r, c); ++k)
                    height += g->rowHeight(r + k);
                const QRect need = fm.boundingRect(QRect(0, 0, width - margin, 100000),
                                                   Qt::TextWordWrap | Qt::AlignLeft, text.trimmed());
                if (need.width() > width - margin || need.height() > height - 2) {
                    cut << QStringLiteral("%1,%2: %3 (%4×%5 px needed, %6×%7 px shown)")
                               .arg(r).arg(c).arg(text)
                               .arg(need.width() + margin).arg(need.height() + 2)
                               .arg(width).arg(height);
                    continue;
                }
                const std::vector<WrappedLine> lines = wrappedLines(text.trimmed(), font, width - margin);
                for (size_t k = 0; k < lines.size(); ++k) {
                    if (lines[k].width > width - margin) {
                        cut << QStringLiteral("%1,%2: %3 (its line \"%4\" needs %5 px, %6 px shown)")
                                   .arg(r).arg(c).arg(text, lines[k].text)
                                   .arg(qCeil(lines[k].width) + margin).arg(width);
                        break;
                    }
                    if (k + 1 < lines.size() && !lines[k].text.isEmpty() && !lines[k + 1].text.isEmpty()
                        && splitsAWord(lines[k].text.back(), lines[k + 1].text.front())) {
                        cut << QStringLiteral("%1,%2: %3 (broken inside a word: \"%4\" | \"%5\", %6 px shown)")
                                   .arg(r).arg(c).arg(text, lines[k].text, lines[k + 1].text)
                                   .arg(width);
                        break;
                    }
                }
                continue;
            }
            for (const QString& line : text.split(QLatin1Char('\n'))) {
                if (fm.horizontalAdvance(line) + margin > width) {
                    cut << QStringLiteral("%1,%2: %3 (%4 px needed, %5 px shown)")
                               .arg(r).arg(c).arg(text)
                               .arg(fm.horizontalAdvance(line) + margin).arg(width);
                    break;
                }
            }
        }
    }
    return cut;
}

// A grid of a few columns (a label/value grid, a curve of up to four
// quantities) shows them all side by side without scrolling; a wider table
// may scroll. Returns what the view lacks, empty when all are in view.
inline QString columnsBeyondView(const ParamGrid* g, int few = 4)
{
    int shown = 0, width = 0;
    for (int c = 0; c < g->columnCount(); ++c)
        if (!g->isColumnHidden(c) && g->columnWidth(c) > 0) {
            ++shown;
            width += g->columnWidth(c);
        }
    if (shown > few || width <= g->viewport()->width())
        return QString();
    return QStringLiteral("its %1 columns need %2 px, its view shows %3").arg(shown).arg(width).arg(g->viewport()->width());
}

// The cut cells of every grid of window `w`, each named by its grid.
template <class W>
QStringList cutInWindow(W& w)
{
    QStringList cut;
    for (const ParamGrid* g : w.template findChildren<ParamGrid*>())
        for (const QString& c : cutCells(g))
            cut << g->objectName() + QStringLiteral(" ") + c;
    return cut;
}
