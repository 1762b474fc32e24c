// The six boxes of the lookup window's frame "插值计算" as a model without
// widgets: x1, x2, x, y1, y2 and the result y, the two-click pick of table
// cells that fills them, and the evaluation that gives y.
//
// y is a result only once both points of this lookup are given, picked from
// the table or typed: until then it stays empty, and so does it after an
// interpolation that fails (a header text such as "≥2.5" is no number).
// Equal abscissae, in text or in value, give y1 unchanged.
#pragma once

#include "lookup/core/lookuptable.h"

#include <QString>
#include <array>

class InterpolationBoxes {
public:
    enum Box { X1 = 0, X2 = 1, X = 2, Y1 = 3, Y2 = 4, Y = 5 };

    // Where the table lists its abscissae and the request's query values.
    struct Axes {
        int rowAxisCol = 0;     // the column beside the rows
        int colAxisRow = 0;     // the row above the columns
        float rowQuery = 0;     // interpolated at when two cells share a column
        float colQuery = 0;     // when they share a row
    };

    InterpolationBoxes() { reset(); }

    // The state of a freshly loaded window: "0" in x1 .. y2, y empty, no
    // point given, no cell picked.
    void reset();

    QString text(Box box) const { return m_text[size_t(box)]; }
    // The set-up's write (the query into x): no evaluation, no point given.
    void preset(Box box, const QString& text) { m_text[size_t(box)] = text; }
    // The user types into a box: a point counts as given once its x or y was
    // typed, and y is evaluated again (typing into y itself is overwritten).
    void type(Box box, const QString& text);
    // A click on table cell (row, col). Header cells are no picks. The first
    // click of a lookup only stores its cell; from the second on the stored
    // pair is evaluated: in one row at the column query, in one column at the
    // row query; a diagonal pair changes nothing.
    void pick(const LookupTable& table, const Axes& axes, int row, int col);

    // True once y holds a number from both given points.
    bool hasResult() const;
    QString result() const { return hasResult() ? text(Y) : QString(); }

private:
    void evaluate();

    std::array<QString, 6> m_text;
    bool m_firstGiven = false;
    bool m_secondGiven = false;
    // The pick pair: -1 until a cell is stored.
    int m_firstRow = -1, m_firstCol = -1;
    int m_secondRow = -1, m_secondCol = -1;
    bool m_nextIsSecond = false;
};

// Three decimals as the query lines and the box x show them ("0.800").
QString queryText(float v);
