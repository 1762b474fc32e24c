// Ties a QLineEdit to a count (see countbox.h): the count is taken when the
// box is left or Enter is pressed. A text that is not a whole number within
// the range shows "超出范围" and the box gets back the count in force; a
// count equal to the one in force does nothing; a new count is handed to
// `apply`. Readers that set a count call setCount(), which applies it at
// once.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;

class CountBox : public QObject {
    Q_OBJECT
public:
    CountBox(QLineEdit* box, const QString& label, int lo, int hi, int initial,
             std::function<void(int)> apply);

    int count() const { return m_count; }
    int lowest() const { return m_lo; }
    int highest() const { return m_hi; }
    QLineEdit* box() const { return m_box; }
    // Shows `n` in the box and applies it (even when it is the count in
    // force, so a reader re-lays out what depends on it); with `apply`
    // false the caller lays out itself.
    void setCount(int n, bool apply = true);
    // Takes what the box holds now, as leaving the box does; false when the
    // text was refused ("超出范围" shown, the count in force put back).
    bool take();
    // Takes any number as its nearest whole number, halves to even
    // (parseRoundedCount), instead of whole numbers only.
    void setRoundsDecimals(bool on) { m_rounds = on; }
    // The title of the out-of-range message ("超出范围" unless set).
    void setRefusalTitle(const QString& title) { m_title = title; }
    // A text that is no number at all (empty, letters) puts the count in
    // force back without a message; only a number outside the range asks.
    void setQuietWhenNotNumber(bool on) { m_quiet = on; }

private:
    QLineEdit* m_box;
    QString m_label;
    int m_lo, m_hi;
    int m_count;
    bool m_rounds = false;
    bool m_quiet = false;
    QString m_title;
    std::function<void(int)> m_apply;
};
