// The number forms of the reports and captions, in namespace numfmt: fixed
// decimals rounded half away from zero from a value's shortest decimal form
// (and appended without a string of their own for long tables), the general
// form of a single-precision number, the forms that cut rather than round,
// and the date and time. They follow a simplified-Chinese regional setting:
// two default decimals, "," grouping in threes, "-" before a negative
// number, a zero before the decimal point. The report writer
// (platform/core/report.h) includes this header for its callers.
//
// QtCore only; no window code.
#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <string>

namespace numfmt {

// Fixed decimals. The value's shortest decimal form (the fewest digits that
// read back to the same float or double) is rounded half away from zero, so
// 1.2345f gives "1.235" although the float lies just below 1.2345. A value
// that rounds to zero carries no sign.
QString fixed(float v, int decimals, bool grouped);
QString fixed(double v, int decimals, bool grouped);
inline QString fixed(int v, int decimals, bool grouped) { return fixed(double(v), decimals, grouped); }
// Appends fixed(v, decimals, grouped) to `out`, the same text, without a
// string of its own for most values: for long tables written cell by cell.
void appendFixed(QString& out, double v, int decimals, bool grouped);
// The same onto a byte string (the text is ASCII).
void appendFixed(std::string& out, double v, int decimals, bool grouped);
// Appends f3Plain(v) to `out`, the same text: a single-precision value in
// a long table of three-decimal cells, formed without a string of its own.
void appendF3Plain(std::string& out, float v);

// The value fixed(v, 3, false) reads back as, found by arithmetic without
// writing or parsing text (a step length kept to three decimals for every
// section of a profile). Identical to parsing that text for every finite
// float: the nearest three-decimal value unless v reads as a half of the
// third decimal in its shortest form (1.2345f lies just below 1.2345 and
// still rounds up, as the text does). A non-finite v comes back as it is.
float roundedTo3(float v);

// The regional default number of decimals.
constexpr int kRegionalDecimals = 2;

// The named forms of the reports.
inline QString fReg(float v) { return fixed(v, kRegionalDecimals, true); }
inline QString fRegPlain(float v) { return fixed(v, kRegionalDecimals, false); }
inline QString f3(float v) { return fixed(v, 3, true); }
inline QString f3Plain(float v) { return fixed(v, 3, false); }
inline QString f5(float v) { return fixed(v, 5, true); }
inline QString f6(float v) { return fixed(v, 6, true); }
inline QString f6Plain(float v) { return fixed(v, 6, false); }

// The general form of a single-precision number as a report or a caption
// shows it: up to seven significant digits, no trailing zeros, exponent form
// ("1E+08", "1.234568E+07", "1E-05") from ten million on and below 0.0001.
//
// generalText: no leading blank, a zero before the point ("0.5", "-0.25").
QString generalText(float v);
// generalForm: a blank for a non-negative value or "-", no zero before the
// point (" .5", "-1.25", " 12.345", " 1234567").
QString generalForm(float v);
QString generalForm(int v);
// printedNumber: a number item of a report line: generalForm and one blank
// after it (" 500 ").
QString printedNumber(float v);
QString printedNumber(int v);

// Number forms of reports that cut rather than round (the wave run-up
// calculator and its helpers).
//
// itemText: a number item, a blank (a minus sign for a negative value),
// generalText of the magnitude and one more blank (" 0.306 ", "-1.5 ").
QString itemText(float v);
// cutText: v cut to `decimals` decimals, floor(10^n·t)/10^n taken exactly
// on the decimal value t of generalText(v) (0.28999999f gives "0.29" at two
// decimals, -1.2345f gives "-1.235" at three), written as generalText.
QString cutText(float v, int decimals);
// The same for a double, cut from its 15-significant-digit text.
QString cutText(double v, int decimals);
// The cut value itself, for a cut value that feeds another box.
float cutValue(float v, int decimals);

// Date and time as a simplified-Chinese system writes them: "2026/12/12",
// "9:05:03".
QString shortDate(const QDate& d);
QString longTime(const QTime& t);

} // namespace numfmt
