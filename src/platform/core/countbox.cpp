#include "platform/core/countbox.h"

#include "platform/core/inputcheck.h"

#include <cmath>
#include <limits>

bool parseCount(const QString& text, int lo, int hi, int& value)
{
    bool ok = false;
    const QString t = text.trimmed();
    const qlonglong v = t.toLongLong(&ok);
    if (!ok || v < lo || v > hi)
        return false;
    value = static_cast<int>(v);
    return true;
}

bool parseCount(const QString& text, int& value)
{
    return parseCount(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), value);
}

bool parseRoundedCount(const QString& text, int lo, int hi, int& value)
{
    double v = 0;
    if (!parseNumber(text, v))
        return false;
    const double whole = std::nearbyint(v);  // the default rounding: halves to even
    if (!(whole >= lo && whole <= hi))
        return false;
    value = static_cast<int>(whole);
    return true;
}

QString countOutOfRangeText(const QString& label, int lo, int hi)
{
    return QStringLiteral("“%1”超出范围，请输入 %2～%3 之间的整数！").arg(label).arg(lo).arg(hi);
}

QString countOutOfRangeTitle() { return QStringLiteral("超出范围"); }
