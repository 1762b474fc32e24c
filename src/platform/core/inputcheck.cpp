#include "platform/core/inputcheck.h"

#include <QLocale>
#include <cmath>

bool parseNumber(const QString& text, double& value)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    static const QLocale c = [] {
        QLocale l = QLocale::c();
        l.setNumberOptions(QLocale::RejectGroupSeparator);
        return l;
    }();
    bool ok = false;
    const double v = c.toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

bool parseNumber(const QString& text, float& value)
{
    double d = 0;
    if (!parseNumber(text, d))
        return false;
    const float f = static_cast<float>(d);
    if (!std::isfinite(f))
        return false;
    value = f;
    return true;
}

QString inputNotNumberText(const QString& label)
{
    return QStringLiteral("“%1”需要输入一个数值，请重新输入！").arg(label);
}

QString inputNeedText(const QString& label, Need need)
{
    switch (need) {
    case Need::Positive: return QStringLiteral("“%1”的值必须大于0，请重新输入！").arg(label);
    case Need::NonNegative: return QStringLiteral("“%1”的值不能小于0，请重新输入！").arg(label);
    case Need::Any: break;
    }
    return inputNotNumberText(label);
}

float InputChecker::number(const QString& label, const QString& text, Need need)
{
    if (!ok())
        return 0.0f;
    float v = 0.0f;
    double typed = 0.0;
    if (!parseNumber(text, typed) || !parseNumber(text, v)) {
        m_message = inputNotNumberText(label);
        return 0.0f;
    }
    // The value as typed and as narrowed: -1e-50 is negative though it is
    // stored as -0, 1e-50 is stored as 0 though it is positive.
    const bool good = need == Need::Any || (need == Need::Positive && typed > 0.0 && v > 0.0f) ||
                      (need == Need::NonNegative && typed >= 0.0);
    if (!good) {
        m_message = inputNeedText(label, need);
        return 0.0f;
    }
    return v;
}

void InputChecker::fail(const QString& message)
{
    if (ok())
        m_message = message;
}

bool InputChecker::require(bool condition, const QString& message)
{
    if (!condition)
        fail(message);
    return condition;
}

QString InputChecker::title() { return QStringLiteral("提示"); }

