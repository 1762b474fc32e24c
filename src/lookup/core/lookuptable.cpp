#include "lookup/core/lookuptable.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

struct HandbookData {
    const char* title;
    const char* coefLabel;
    const char* rowAxis;  // the row-axis name (3-2-3: none)
    const char* colAxis;
    int rows;
    int cols;
    int fixedRows;
    int fixedCols;
    // The header values of the column axis (none for 3-2-3, whose axis line
    // comes with the body).
    QStringList colValues;
    // The body, one line per grid row, cells in column order.
    QVector<QStringList> body;
};

QStringList cellsOf(const char* line) { return tableWords(line); }

QVector<QStringList> linesOf(std::initializer_list<const char*> lines)
{
    QVector<QStringList> out;
    for (const char* l : lines)
        out << cellsOf(l);
    return out;
}

const QStringList kBbAxis = cellsOf("0.0 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1.0");

HandbookData dataOf(HandbookTable which)
{
    switch (which) {
    case HandbookTable::SlopedEntrance:
        return {"表3-2-1", "上游斜坡式进口流量系数m", "P/H", "ctgθ", 14, 6, 3, 1,
                cellsOf("0.5 1.0 1.5 2.0 ≥2.5"),
                linesOf({"0 0.385 0.385 0.385 0.385 0.385", "0.2 0.372 0.377 0.380 0.382 0.382",
                         "0.4 0.365 0.373 0.377 0.380 0.381", "0.6 0.361 0.370 0.376 0.379 0.380",
                         "0.8 0.357 0.368 0.375 0.378 0.379", "1.0 0.355 0.367 0.374 0.377 0.378",
                         "2.0 0.349 0.363 0.371 0.375 0.377", "4.0 0.345 0.361 0.370 0.374 0.376",
                         "6.0 0.344 0.360 0.369 0.374 0.376", "8.0 0.343 0.360 0.369 0.374 0.376",
                         "∞ 0.340 0.358 0.368 0.373 0.375"})};
    case HandbookTable::BevelledEntrance:
        return {"表3-2-2", "上游有45°斜角式进口的流量系数m", "P/H", "f/H", 13, 5, 3, 1,
                cellsOf("0.025 0.050 0.100 ≥2.00"),
                linesOf({"0 0.385 0.385 0.385 0.385", "0.2 0.371 0.374 0.376 0.377",
                         "0.4 0.364 0.367 0.370 0.373", "0.6 0.359 0.363 0.367 0.370",
                         "0.8 0.356 0.360 0.365 0.368", "1.0 0.353 0.355 0.363 0.367",
                         "2.0 0.347 0.353 0.358 0.363", "4.0 0.342 0.349 0.355 0.361",
                         "6.0 0.341 0.348 0.354 0.360", "∞ 0.337 0.345 0.352 0.358"})};
    case HandbookTable::SquareWingWalls:
        return {"表3-2-3", "直角形翼墙进口的平底宽顶堰流量系数m", "", "b/B", 3, 12, 2, 1, {},
                linesOf({"b/B ≈0.0 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1.0",
                         "m 0.320 0.322 0.324 0.327 0.330 0.334 0.340 0.346 0.355 0.367 0.385"})};
    case HandbookTable::FlaredWingWalls:
        return {"表3-2-4", "八字形翼墙进口的平底宽顶堰流量系数m", "ctgθ", "b/B", 7, 12, 3, 1, kBbAxis,
                linesOf({"0.5 0.343 0.344 0.346 0.348 0.350 0.352 0.356 0.360 0.365 0.373 0.385",
                         "1.0 0.350 0.351 0.352 0.354 0.356 0.358 0.364 0.364 0.369 0.375 0.385",
                         "2.0 0.353 0.354 0.355 0.357 0.358 0.360 0.366 0.366 0.370 0.376 0.385",
                         "3.0 0.350 0.351 0.352 0.354 0.356 0.358 0.364 0.364 0.369 0.375 0.385"})};
    case HandbookTable::ArcWingWalls:
        return {"表3-2-5", "圆弧形翼墙进口的平底宽顶堰流量系数m", "r/b", "b/B", 10, 12, 3, 1, kBbAxis,
                linesOf({"0.00 0.320 0.322 0.324 0.327 0.330 0.334 0.340 0.346 0.355 0.367 0.385",
                         "0.05 0.335 0.337 0.338 0.340 0.343 0.346 0.350 0.355 0.362 0.371 0.385",
                         "0.10 0.342 0.344 0.345 0.343 0.349 0.352 0.354 0.359 0.365 0.373 0.385",
                         "0.20 0.349 0.350 0.351 0.353 0.355 0.357 0.360 0.363 0.368 0.375 0.385",
                         "0.30 0.354 0.355 0.356 0.357 0.359 0.361 0.363 0.366 0.371 0.376 0.385",
                         "0.40 0.357 0.358 0.359 0.360 0.362 0.363 0.365 0.368 0.372 0.377 0.385",
                         "≥0.50 0.360 0.361 0.362 0.363 0.364 0.366 0.368 0.370 0.373 0.378 0.385"})};
    case HandbookTable::BevelledWingWalls: {
        QStringList axis = kBbAxis;
        axis[0] = QStringLiteral("≈0.0");
        return {"表3-2-6", "斜角形翼墙进口的平底宽顶堰流量系数m", "e/b", "b/B", 8, 12, 3, 1, axis,
                linesOf({"0.000 0.320 0.322 0.324 0.327 0.330 0.334 0.340 0.346 0.355 0.367 0.385",
                         "0.025 0.335 0.337 0.338 0.341 0.343 0.346 0.350 0.355 0.362 0.371 0.385",
                         "0.050 0.340 0.341 0.343 0.345 0.347 0.350 0.354 0.358 0.364 0.372 0.385",
                         "0.100 0.345 0.346 0.348 0.349 0.351 0.354 0.357 0.361 0.366 0.374 0.385",
                         "≥0.200 0.350 0.351 0.352 0.354 0.356 0.358 0.361 0.364 0.369 0.375 0.385"})};
    }
    case HandbookTable::PolylineTypeI:
    case HandbookTable::PolylineTypeII:
        return {"表3-3-9", "Ⅰ型折线实用堰流量系数m", "P1/H", "δ/H", 8, 6, 3, 2,
                cellsOf("2.0 1.0 0.75 0.5"),
                linesOf({"1:1 2～3 0.33 0.37 0.42 0.46", "1:2 2～3 0.33 0.36 0.40 0.42",
                         "1:3 0.5～2.0 0.34 0.36 0.40 0.42", "1:5 0.5～2.0 0.34 0.35 0.37 0.38",
                         "1:10 0.5～2.0 0.34 0.35 0.36 0.36"})};
    case HandbookTable::PolylineTypeIII:
        return {"表3-3-10", "Ⅲ型折线实用堰流量系数m", "P1/H", "δ/H", 8, 6, 3, 2,
                cellsOf("2.0 1.0 0.75 0.5"),
                linesOf({"1:1 2～3 0.347 0.388 0.441 0.488", "1:2 2～3 0.347 0.378 0.420 0.441",
                         "1:3 0.5～2 0.357 0.378 0.420 0.441", "1:5 0.5～2 0.357 0.368 0.388 0.400",
                         "1:10 0.5～2 0.357 0.368 0.378 0.378"})};
    }
    return {};
}

bool isPolyline(HandbookTable which)
{
    return which == HandbookTable::PolylineTypeI || which == HandbookTable::PolylineTypeII ||
           which == HandbookTable::PolylineTypeIII;
}

}  // namespace

void LookupTable::resize(int rowCount, int colCount)
{
    rows = rowCount;
    cols = colCount;
    cells = QVector<QStringList>(rowCount);
    for (QStringList& r : cells)
        for (int c = 0; c < colCount; ++c)
            r << QString();
}

QString LookupTable::text(int row, int col) const
{
    if (row < 0 || row >= cells.size())
        return QString();
    return cells[row].value(col);
}

void LookupTable::setText(int row, int col, const QString& t)
{
    if (row >= 0 && row < cells.size() && col >= 0 && col < cells[row].size())
        cells[row][col] = t;
}

bool LookupTable::isPick(int row, int col) const
{
    return row >= fixedRows && col >= fixedCols && row < rows - noteRows && col < cols;
}

int LookupTable::layBody(int firstRow, int lastRow, const QString& crlfText)
{
    const QStringList pieces = crlfText.split(kCrLf);
    int cursor = 0;
    for (int r = firstRow; r <= lastRow; ++r)
        for (int c = 0; c < cols; ++c) {
            if (cursor >= pieces.size())
                return cursor;
            // Some handbook texts carry a leading blank; the cell keeps the
            // number alone.
            setText(r, c, pieces[cursor++].trimmed());
        }
    return cursor;
}

QString handbookBodyText(HandbookTable which)
{
    const HandbookData d = dataOf(which);
    QStringList all;
    for (const QStringList& line : d.body)
        all << line;
    QString text = all.join(kCrLf);
    if (which == HandbookTable::SlopedEntrance)
        text += kCrLf;
    return text;
}

int handbookRowAxisCol(HandbookTable which) { return isPolyline(which) ? 1 : 0; }

int handbookColAxisRow(HandbookTable which) { return which == HandbookTable::SquareWingWalls ? 1 : 2; }

LookupTable axisTable(const AxisTableSpec& spec)
{
    LookupTable t;
    t.title = spec.title;
    t.coefLabel = spec.coefLabel;
    t.tooltip = spec.tooltip;
    t.fixedRows = 3;
    t.fixedCols = int(spec.rowAxisNames.size());
    const int cols = t.fixedCols + int(spec.colValues.size());
    t.resize(3 + spec.bodyRows, cols);
    for (int c = 0; c < cols; ++c)
        t.setText(0, c, c < t.fixedCols ? t.title : t.coefLabel);
    if (t.fixedCols > 1)
        t.spans << CellSpan{0, 0, 1, t.fixedCols};
    t.spans << CellSpan{0, t.fixedCols, 1, cols - t.fixedCols};
    for (int c = 0; c < t.fixedCols; ++c) {
        t.setText(1, c, spec.rowAxisNames[c]);
        t.setText(2, c, spec.rowAxisNames[c]);
        t.spans << CellSpan{1, c, 2, 1};
    }
    for (int c = t.fixedCols; c < cols; ++c) {
        t.setText(1, c, spec.colAxisName);
        t.setText(2, c, spec.colValues[c - t.fixedCols]);
    }
    t.spans << CellSpan{1, t.fixedCols, 1, cols - t.fixedCols};
    t.layBody(3, t.rows - 1, spec.bodyText);
    return t;
}

LookupTable handbookTable(HandbookTable which)
{
    const HandbookData d = dataOf(which);
    const QString coef = QString::fromUtf8(d.coefLabel);
    const QString tip = coef + QStringLiteral("，点击可以选取m值");
    if (which == HandbookTable::SquareWingWalls) {
        // One line of b/B over one line of m, both laid in from the text.
        LookupTable t;
        t.title = QString::fromUtf8(d.title);
        t.coefLabel = coef;
        t.tooltip = tip;
        t.fixedRows = d.fixedRows;
        t.fixedCols = d.fixedCols;
        t.resize(d.rows, d.cols);
        for (int c = 0; c < d.cols; ++c)
            t.setText(0, c, c == 0 ? t.title : coef);
        t.spans << CellSpan{0, 1, 1, d.cols - 1};
        t.layBody(1, 2, handbookBodyText(which));
        return t;
    }
    AxisTableSpec spec;
    spec.title = QString::fromUtf8(d.title);
    spec.coefLabel = coef;
    spec.tooltip = tip;
    spec.rowAxisNames = d.fixedCols == 2 ? QStringList{QStringLiteral("下游坡"), QString::fromUtf8(d.rowAxis)}
                                         : QStringList{QString::fromUtf8(d.rowAxis)};
    spec.colAxisName = QString::fromUtf8(d.colAxis);
    spec.colValues = d.colValues;
    spec.bodyRows = d.rows - 3;
    spec.bodyText = handbookBodyText(which);
    LookupTable t = axisTable(spec);

    if (which == HandbookTable::PolylineTypeII) {
        t.cells << QStringList();
        t.rows = 9;
        for (int c = 0; c < d.cols; ++c)
            t.cells[8] << (c < 2 ? QStringLiteral("当上游坡为1:0.5时，")
                                 : QStringLiteral("Ⅱ型断面按Ⅰ型相应断面的流量系数加大2%"));
        t.noteRows = 1;
        t.spans << CellSpan{8, 0, 1, 2} << CellSpan{8, 2, 1, 4};
        // Row-wise merging only: the equal P1/H ranges stand merged down
        // their column.
        t.spans << CellSpan{3, 1, 2, 1} << CellSpan{5, 1, 3, 1};
    }
    return t;
}

void LookupTable::setBlock(int row, int col, int rowSpan, int colSpan, const QString& t)
{
    for (int r = row; r < row + rowSpan; ++r)
        for (int c = col; c < col + colSpan; ++c)
            setText(r, c, t);
    if (rowSpan > 1 || colSpan > 1)
        spans.push_back({row, col, rowSpan, colSpan});
}

QString joinValueList(const QStringList& items)
{
    QString out;
    for (int k = 0; k < items.size(); ++k) {
        if (k > 0)
            out += kCrLf + QLatin1Char(' ');
        out += items[k];
    }
    return out;
}

QStringList tableWords(const char* line)
{
    return QString::fromUtf8(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

LookupTable titledTable(const QString& title, const QString& coefLabel, const QString& tooltip, int rows,
                        int cols, int fixedRows, int fixedCols)
{
    LookupTable t;
    t.title = title;
    t.coefLabel = coefLabel;
    t.tooltip = tooltip;
    t.resize(rows, cols);
    t.fixedRows = fixedRows;
    t.fixedCols = fixedCols;
    t.setBlock(0, 0, 1, fixedCols, title);
    t.setBlock(0, fixedCols, 1, cols - fixedCols, coefLabel);
    return t;
}
