// The tables the lookup window shows: one description serves the handbook
// tables it builds itself and the tables a calculator lays out for its own
// requests (counts, fixed rows and columns, merged header blocks, tooltip,
// every cell text). Cell texts are kept exactly as the handbook writes them
// ("≥2.5", "2～3"): a pick copies them as they stand. QtCore only.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// One merged block of cells: its top-left cell and its extent.
struct CellSpan {
    int row = 0;
    int col = 0;
    int rowSpan = 1;
    int colSpan = 1;
    bool operator==(const CellSpan& o) const
    {
        return row == o.row && col == o.col && rowSpan == o.rowSpan && colSpan == o.colSpan;
    }
};

struct LookupTable {
    QString title;      // "表3-2-1"
    QString coefLabel;  // the coefficient the body holds
    QString tooltip;    // the grid's tip
    int rows = 0;
    int cols = 0;
    int fixedRows = 0;
    int fixedCols = 0;
    // Rows at the bottom that carry a note rather than values (no picks).
    int noteRows = 0;
    QVector<QStringList> cells;  // rows × cols
    QVector<CellSpan> spans;

    // Sizes the table (every cell empty).
    void resize(int rowCount, int colCount);
    QString text(int row, int col) const;
    void setText(int row, int col, const QString& text);
    // Header cells (fixed rows and columns) and note rows are no picks.
    bool isPick(int row, int col) const;
    // Lays `crlfText` (cells separated by CR LF, in reading order) into rows
    // firstRow .. lastRow, each row from column 0 to the last. Returns the
    // number of pieces used; pieces beyond the last cell are left over.
    int layBody(int firstRow, int lastRow, const QString& crlfText);
    // One merged block of cells, every cell of it showing `text`.
    void setBlock(int row, int col, int rowSpan, int colSpan, const QString& text);
};

// An empty table of the given size with its title row: the title merged
// over the fixed columns, the coefficient over the others.
LookupTable titledTable(const QString& title, const QString& coefLabel, const QString& tooltip, int rows,
                        int cols, int fixedRows, int fixedCols);

// A table's value list as a window carries it: CR LF between items, each
// item after the first with one leading blank.
QString joinValueList(const QStringList& items);
// The blank-separated words of a line of table text.
QStringList tableWords(const char* line);

// A table in the handbook's usual layout: row 0 the title over the fixed
// columns and the coefficient over the others, rows 1 and 2 the row-axis
// names down the fixed columns, the column-axis name over its values, then
// the body rows, each starting with its fixed cells. Callers that lay out
// their own tables (pier shapes, submergence, gate contraction) build them
// with this and hand them over in their request.
struct AxisTableSpec {
    QString title;
    QString coefLabel;
    QString tooltip;
    QStringList rowAxisNames;  // one per fixed column ("P/H"; "下游坡", "P1/H")
    QString colAxisName;
    QStringList colValues;     // the column axis, one per body column
    int bodyRows = 0;
    QString bodyText;          // the body cells, CR LF between them
};
LookupTable axisTable(const AxisTableSpec& spec);

// The handbook tables of the discharge coefficient m that the lookup window
// builds for the discharge-coefficient calculator.
enum class HandbookTable {
    SlopedEntrance,      // 表3-2-1, rows P/H, columns ctgθ
    BevelledEntrance,    // 表3-2-2, rows P/H, columns f/H
    SquareWingWalls,     // 表3-2-3, one line of b/B over one line of m
    FlaredWingWalls,     // 表3-2-4, rows ctgθ, columns b/B
    ArcWingWalls,        // 表3-2-5, rows r/b, columns b/B
    BevelledWingWalls,   // 表3-2-6, rows e/b, columns b/B
    PolylineTypeI,       // 表3-3-9, rows P1/H, columns δ/H
    PolylineTypeII,      // 表3-3-9 with the note of the type II section
    PolylineTypeIII,     // 表3-3-10
};

LookupTable handbookTable(HandbookTable which);
// The body text of a handbook table as the window splits it (CR LF between
// cells; 3-2-1's ends with one more CR LF).
QString handbookBodyText(HandbookTable which);
// Where the table lists its axis values: the column of the row axis and the
// row of the column axis (-1: none).
int handbookRowAxisCol(HandbookTable which);
int handbookColAxisRow(HandbookTable which);
