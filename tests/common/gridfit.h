// Cells of a grid whose text the grid cuts short: every line of a cell's
// text must fit the width of the cell (its span included) with the item
// view's text margins, in the cell's own font. Returns "row,col: text" of
// each cut cell, empty when every text is shown whole.
#pragma once

#include "platform/paramgrid.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStringList>
#include <QStyle>
#include <QTableWidgetItem>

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
            const QFontMetrics fm(item->data(Qt::FontRole).isValid() ? item->font() : g->font());
            if (g->wordWrap()) {
                // Wrapped grids: the wrapped text must fit the cell's height.
                int height = 0;
                for (int k = 0; k < g->rowSpan(r, c); ++k)
                    height += g->rowHeight(r + k);
                const QRect need = fm.boundingRect(QRect(0, 0, width - margin, 100000),
                                                   Qt::TextWordWrap | Qt::AlignLeft, text.trimmed());
                if (need.width() > width - margin || need.height() > height - 2)
                    cut << QStringLiteral("%1,%2: %3 (%4×%5 px needed, %6×%7 px shown)")
                               .arg(r).arg(c).arg(text)
                               .arg(need.width() + margin).arg(need.height() + 2)
                               .arg(width).arg(height);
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
