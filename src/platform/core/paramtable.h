// A calculator's parameters, declared once. Each parameter carries its key,
// its label (as the grid or the report names it), its unit, its default
// text, its kind, the range the physics allows, whether and where it is kept
// in the project file and its known-data line in the report. The grid's
// labels and defaults, the input reader, the project writer and reader, the
// report's known-data lines and "打开工程数据" all derive from the one
// declaration, so no window writes a parameter out again.
//
//     ParamTable t;
//     t.number("Q", "流量Q(m3/s)", "10", ParamRange::positive(1e5)).line("流量Q=%1(m3/s)");
//     t.number("b", "底宽b(m)", "5", ParamRange::nonNegative(1e4));
//     t.list("shape", "断面形式选择", {"矩形", "梯形"}, 1);
//     t.text("remark", "备注", "");
//
// A layout (the keys shown in the grid, top to bottom) selects from the
// table; a window whose rows change with a type or an option keeps one
// layout per type. Values travel as texts keyed by parameter (ParamValues):
// exactly what the user typed, so a project file keeps it even when it is no
// number. QtCore only.
#pragma once

#include "platform/core/inputcheck.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <deque>
#include <utility>
#include <vector>
#include <limits>

class ProjectFileReader;
class ProjectFileWriter;

enum class ParamKind {
    Number,       // a real number (single precision unless read as double)
    WholeNumber,  // a count or an index typed as a whole number
    List,         // one of `items`; the cell shows the item, the file keeps its index
    Text,         // free text (a name, a remark): no check
};

// The values a number may take: an interval whose ends may be open or
// closed, infinite by default. Declared once with the parameter; the reader
// refuses anything outside it by the parameter's label.
struct ParamRange {
    double low = -std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();
    bool lowOpen = false;
    bool highOpen = false;

    static ParamRange any() { return {}; }
    // (0, high]
    static ParamRange positive(double high = std::numeric_limits<double>::infinity());
    // [0, high]
    static ParamRange nonNegative(double high = std::numeric_limits<double>::infinity());
    // [low, high]
    static ParamRange closed(double low, double high);
    // (low, high]
    static ParamRange openClosed(double low, double high);
    // (low, high)
    static ParamRange open(double low, double high);

    // Whether `v` lies in the range, compared as it is (a double).
    bool contains(double v) const;
    // The one rule every reader checks a typed number by: `typed`, the
    // value as typed, lies in the range, and so does the single-precision
    // value it is narrowed to, the single nearest a bound standing for that
    // bound. So a bound single precision cannot hold is in at a closed end
    // (0.9 is kept as 0.8999999762, and is the bound all the same) and out
    // at an open one, as is a value inside an open bound that narrows onto
    // it or past it (1e-50 in a positive range becomes 0); a value beyond a
    // bound is out even where it narrows onto the bound (10000.0001 against
    // 10000), and so is a value beyond single precision.
    bool admits(double typed) const;
    bool bounded() const;
    // The range in words for messages: "大于0且不大于1", "不小于0", "在-90～90之间".
    QString describe() const;
};

// A number a window keeps between its typing and a run: the value as typed,
// which its range is checked by (ParamRange::admits), and the single-
// precision value the computation reads. Empty where no number was given.
// A value that only ever existed in single precision (one a run computed)
// is held as itself.
class HeldNumber {
public:
    HeldNumber() = default;
    HeldNumber(double typed) : m_typed(typed), m_held(true) {}

    bool has_value() const { return m_held; }
    explicit operator bool() const { return m_held; }
    float operator*() const { return static_cast<float>(m_typed); }
    float value_or(float otherwise) const { return m_held ? **this : otherwise; }
    void reset() { *this = HeldNumber(); }
    // Whether the number is held and its range admits it as typed.
    bool within(const ParamRange& range) const { return m_held && range.admits(m_typed); }

    // Compared as the computation reads them.
    friend bool operator==(const HeldNumber& a, const HeldNumber& b)
    {
        return a.m_held == b.m_held && (!a.m_held || *a == *b);
    }
    friend bool operator!=(const HeldNumber& a, const HeldNumber& b) { return !(a == b); }
    friend bool operator==(const HeldNumber& a, float b) { return a.m_held && *a == b; }
    friend bool operator!=(const HeldNumber& a, float b) { return !(a == b); }

private:
    double m_typed = 0.0;
    bool m_held = false;
};

// The number `text` names, held as typed; empty for a text that names no
// number, or none single precision can hold (parseNumber's rule).
HeldNumber heldNumber(const QString& text);

struct Param {
    QString key;
    QString label;
    QString unit;         // for the reader's and the report's benefit; may be empty
    QString defaultText;  // the cell's text when the window opens
    ParamKind kind = ParamKind::Number;
    ParamRange range;
    QStringList items;    // List: the choices
    QString reportLine;   // known-data line, "%1" is the value's text; empty: none
    int reportDecimals = -1;  // >= 0: the value is printed with these decimals
    bool reportGrouped = false;  // those decimals with digit grouping
    bool saved = true;    // kept in the project file
    QString tip;          // a hint for the cell
    // Defaults that differ by layout variant (a section shape, a type):
    // variant name -> default text; defaultText elsewhere.
    QHash<QString, QString> variantDefaults;

    // Fluent setters for the declaration.
    Param& in(const ParamRange& r) { range = r; return *this; }
    Param& withUnit(const QString& u) { unit = u; return *this; }
    Param& line(const QString& pattern, int decimals = -1)
    {
        reportLine = pattern;
        reportDecimals = decimals;
        return *this;
    }
    // The same with digit grouping ("1,234.50").
    Param& groupedLine(const QString& pattern, int decimals)
    {
        line(pattern, decimals);
        reportGrouped = true;
        return *this;
    }
    Param& defaultIn(const QString& variant, const QString& text)
    {
        variantDefaults.insert(variant, text);
        return *this;
    }
    QString defaultFor(const QString& variant) const { return variantDefaults.value(variant, defaultText); }
    Param& notSaved() { saved = false; return *this; }
    Param& withTip(const QString& t) { tip = t; return *this; }

    // The default item's index of a list (its default text's place).
    int defaultIndex() const { return items.indexOf(defaultText); }
};

class ParamTable {
public:
    // Declares a parameter; the returned reference is for the fluent setters
    // of this declaration (it stays valid while the table lives).
    Param& number(const QString& key, const QString& label, const QString& defaultText,
                  const ParamRange& range = ParamRange::any());
    Param& whole(const QString& key, const QString& label, const QString& defaultText,
                 const ParamRange& range = ParamRange::any());
    Param& list(const QString& key, const QString& label, const QStringList& items, int defaultIndex = 0);
    Param& text(const QString& key, const QString& label, const QString& defaultText = QString());

    // The parameter of `key`; a key that was never declared is a programming
    // error (asserted), answered with an empty parameter in release builds.
    const Param& at(const QString& key) const;
    const Param* find(const QString& key) const;
    bool contains(const QString& key) const { return find(key) != nullptr; }
    int size() const { return int(m_params.size()); }
    const Param& operator[](int i) const { return m_params[size_t(i)]; }
    // The parameter declared i-th, or an empty one (no label, no default,
    // any range) for an index outside the table: what a window asks of a
    // box by its number.
    const Param& paramAt(int i) const;

    // Every key in declaration order; the keys kept in the project file, in
    // the file's order (declaration order unless setFileOrder() says).
    QStringList keys() const;
    QStringList fileKeys() const;
    void setFileOrder(const QStringList& keys) { m_fileOrder = keys; }

private:
    Param& add(Param p);
    std::deque<Param> m_params;  // stable references for the fluent setters
    QStringList m_fileOrder;
};

// Values as texts, keyed by parameter: what the cells hold.
//
// Tables are small (tens of keys), so keys are found by a plain search: no
// string hashing, whose vector code would leave the processor's upper
// vector state dirty and slow the single-precision arithmetic that follows
// a read several times over.
class ParamValues {
public:
    QString text(const QString& key) const;
    void set(const QString& key, const QString& text);
    bool has(const QString& key) const { return find(key) >= 0; }
    bool operator==(const ParamValues& o) const;

    // Every declared parameter at its default.
    static ParamValues defaults(const ParamTable& table);
    // The texts of `keys` in that order (a grid column, a row of boxes); a
    // text missing from `texts` is empty.
    static ParamValues fromTexts(const QStringList& keys, const QStringList& texts);

private:
    int find(const QString& key) const;
    std::vector<std::pair<QString, QString>> m_texts;
};

// Reads values through an InputChecker: the first empty, non-numeric or
// out-of-range value is refused by its parameter's label, and later reads
// return 0 without replacing that message. A number is checked as typed
// (the double its text names) and then narrowed (ParamRange::admits).
class ParamReader {
public:
    ParamReader(const ParamTable& table, const ParamValues& values, InputChecker& checker)
        : m_table(table), m_values(values), m_in(checker)
    {
    }

    float number(const QString& key);
    double numberD(const QString& key);
    int whole(const QString& key);
    // The index of the chosen item (-1 after a failure).
    int listIndex(const QString& key);
    QString text(const QString& key) const { return m_values.text(key); }
    QString label(const QString& key) const { return m_table.at(key).label; }

    InputChecker& checker() { return m_in; }
    bool ok() const { return m_in.ok(); }

private:
    bool check(const Param& p, double v);
    const ParamTable& m_table;
    const ParamValues& m_values;
    InputChecker& m_in;
};

// The message refusing a value outside its range.
QString outOfRangeText(const QString& label, const ParamRange& range);

// Reads `text` as the value labelled `label` through `in` and refuses it
// outside `range` (for readers of cells that are not in a ParamTable:
// table columns, boxes built by hand), checked as ParamReader checks. 0
// after a failure.
float rangedNumber(InputChecker& in, const QString& label, const QString& text, const ParamRange& range);

// The project file: the values of `keys` (by default the table's file keys)
// in that order; a list keeps its item's index, everything else its text
// as typed (the writer refuses a text holding a double quote by label).
void writeParams(ProjectFileWriter& w, const ParamTable& table, const ParamValues& values);
void writeParams(ProjectFileWriter& w, const ParamTable& table, const ParamValues& values,
                 const QStringList& keys);
// Reads the same order back into `values`. A list index outside its items,
// a non-number where an index stands or a file that ends early is refused
// with `error` set; `values` is then left as it was.
bool readParams(ProjectFileReader& r, const ParamTable& table, ParamValues& values, QString* error);
bool readParams(ProjectFileReader& r, const ParamTable& table, ParamValues& values,
                const QStringList& keys, QString* error);

// The known-data lines of `keys` that declare one, in that order: the
// pattern with the value's text (or the number with the declared decimals).
QStringList knownDataLines(const ParamTable& table, const ParamValues& values, const QStringList& keys);
