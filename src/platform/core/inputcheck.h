// Reading and checking the numbers a user typed, before any computation.
// A calculator reads every input it uses through one InputChecker; the first
// bad value (empty, not a number, or outside what the formula can take) is
// remembered with a message that names the value by its label, and the
// calculator shows that message and computes nothing. QtCore only.
//
//   InputChecker in;
//   float q = in.number(QStringLiteral("流量Q(m3/s)"), cellText, Need::Positive);
//   float m = in.number(label, text, Need::NonNegative);
//   if (!in.ok()) { showMessage(this, in.title(), in.message()); return; }
#pragma once

#include <QString>

// What a value must be for the formula that uses it.
enum class Need {
    Any,          // any finite number
    Positive,     // > 0
    NonNegative,  // >= 0
};

// Converts a typed number: surrounding blanks are ignored; digits with an
// optional sign, decimal point and exponent are accepted; an empty text or
// anything else is refused. The value is rounded to single precision.
bool parseNumber(const QString& text, float& value);
bool parseNumber(const QString& text, double& value);

class InputChecker {
public:
    // Reads `text` as the value labelled `label`. On the first failure the
    // message is kept and later calls only return 0 (they do not replace
    // the first message). The result is 0 when the value was refused.
    float number(const QString& label, const QString& text, Need need = Need::Any);

    // Records a failure of a rule that involves more than one value, e.g.
    // "the berm width must not be negative" (ignored after a first failure).
    void fail(const QString& message);

    // Records a failure unless `condition` holds; returns `condition`.
    bool require(bool condition, const QString& message);

    bool ok() const { return m_message.isEmpty(); }
    // The message of the first failure (empty while ok()).
    const QString& message() const { return m_message; }
    // The title to show it under.
    static QString title();

private:
    QString m_message;
};

// Texts of the standard failures, exposed for tests and for callers that
// check a value by hand.
QString inputNotNumberText(const QString& label);
QString inputNeedText(const QString& label, Need need);
