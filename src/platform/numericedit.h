// Number boxes: typed characters are limited to the digits, the minus sign
// and the decimal point; the editing keys (Backspace, Delete, arrows, Home,
// End, Enter, Tab) and the usual shortcuts keep working, and a paste (key,
// context menu, middle button, drag and drop) goes in only when the pasted
// text is a number and the box holds it whole (a number cut to the box's
// greatest length would be another number). The box does not check the whole value: the calculator
// reads and checks it before computing.
#pragma once

#include <QLineEdit>
#include <QObject>

// True for a plain decimal number: an optional minus sign, digits with at
// most one decimal point, at least one digit ("-0.5", "12", ".5", "3.").
bool isPlainNumber(const QString& text);

// The key and paste filter, installable on any QLineEdit.
class NumericKeyFilter : public QObject {
    Q_OBJECT
public:
    explicit NumericKeyFilter(QObject* parent = nullptr);

    static bool isAllowedChar(QChar ch);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Installs the filter on `edit` (the filter is owned by the box).
NumericKeyFilter* installNumericFilter(QLineEdit* edit);

// Whether `edit` lets only numbers in: its key and paste filter is on.
bool takesNumbersOnly(const QLineEdit* edit);

// Whether `edit` lets `text` in, in place of `replaced` of its characters,
// as one keystroke or one paste into it would: in a number box a character
// the keys type or a number the box holds whole, anything in any other box
// (an empty text, a deletion, everywhere). What reaches the box by other
// ways than the keys (a screen reader's write) passes here first, so that
// it never leaves a text the keys could not have typed.
bool takesAsTypedOrPasted(const QLineEdit* edit, qsizetype replaced, const QString& text);

// Inserts the clipboard's text (trimmed) at the caret of `edit` when it is a
// number that fits the box whole; returns false and leaves the box alone
// otherwise.
bool pasteNumber(QLineEdit* edit);

// When a box selects its whole text by itself: never, on getting the focus
// (the grid editors, the project-name box) or on every click (the parameter
// boxes).
enum class SelectAllMode { Never, OnFocus, OnClick };

// Makes any QLineEdit select its whole text as `mode` says (the helper is
// owned by the box; installing again replaces the mode).
void installSelectAll(QLineEdit* edit, SelectAllMode mode);

// A line edit with the key filter built in.
class NumericLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit NumericLineEdit(QWidget* parent = nullptr);

    void setSelectAllMode(SelectAllMode mode) { installSelectAll(this, mode); }
    // Switches the key and paste filter off (free text, e.g. a remark
    // column of a grid) or on again.
    void setNumericOnly(bool on);
    bool numericOnly() const { return m_numericOnly; }

private:
    bool m_numericOnly = true;
};
