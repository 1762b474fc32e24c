// Count boxes: a text box whose whole number sizes a table (rows of a grid,
// cases, structures). The number is taken when the box is left or Enter is
// pressed, not at every keystroke, so typing "12" over "9" never passes
// through a one-row table on the way.
//
// parseCount is QtCore only; bindCountBox (countboxbind.h) ties it to a
// QLineEdit.
#pragma once

#include <QString>

// A whole number within [lo, hi], written as digits with an optional sign
// (surrounding blanks ignored). False for any other text, leaving `value`.
bool parseCount(const QString& text, int lo, int hi, int& value);
// Any whole number that fits an int; the caller checks its own range.
bool parseCount(const QString& text, int& value);
// The same for a count box that takes any number: a number with decimals
// (or an exponent) counts as its nearest whole number, halves going to the
// even neighbour (10.5 gives 10, 11.5 gives 12).
bool parseRoundedCount(const QString& text, int lo, int hi, int& value);

// The message and title shown for a count outside its range: "超出范围".
QString countOutOfRangeText(const QString& label, int lo, int hi);
QString countOutOfRangeTitle();
