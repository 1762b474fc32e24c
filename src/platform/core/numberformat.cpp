#include "platform/core/numberformat.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

// A finite value's shortest decimal form as digits d0 d1 d2 ... (no leading
// zero unless the value is zero) and the power of ten of d0.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exp10 = 0;
};

template <typename T>
Decimal shortest(T v)
{
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    const std::string s(buf, res.ptr);
    Decimal d;
    size_t i = 0;
    if (s[i] == '-') {
        d.negative = true;
        ++i;
    }
    const size_t e = s.find('e');
    for (; i < e; ++i)
        if (s[i] != '.')
            d.digits += s[i];
    d.exp10 = std::stoi(s.substr(e + 1));
    if (d.digits == "0")
        d.negative = false;
    return d;
}

// Adds one to a string of decimal digits ("199" -> "200", "99" -> "100").
void increment(std::string& digits)
{
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] == '9') {
            digits[i] = '0';
        } else {
            ++digits[i];
            return;
        }
    }
    digits.insert(digits.begin(), '1');
}

QString group(const std::string& intPart)
{
    QString out;
    const int n = int(intPart.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += QLatin1Char(intPart[size_t(i)]);
    }
    return out;
}

QString nonFinite(double v)
{
    if (std::isnan(v))
        return QStringLiteral("NaN");
    return v < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
}

QString fixedFrom(const Decimal& d, int decimals, bool grouped)
{
    if (decimals < 0)
        decimals = 0;
    // Digits of |v| * 10^decimals up to the units, and the first dropped digit.
    const int p = d.exp10 + decimals;   // place of d0 in the scaled value
    std::string scaled;
    char dropped = '0';
    if (p >= 0) {
        for (int i = 0; i <= p; ++i)
            scaled += size_t(i) < d.digits.size() ? d.digits[size_t(i)] : '0';
        if (size_t(p + 1) < d.digits.size())
            dropped = d.digits[size_t(p + 1)];
    } else {
        scaled = "0";
        if (p == -1)
            dropped = d.digits[0];
    }
    if (dropped >= '5')
        increment(scaled);
    if (scaled.size() < size_t(decimals + 1))
        scaled.insert(0, size_t(decimals + 1) - scaled.size(), '0');
    std::string intPart = scaled.substr(0, scaled.size() - size_t(decimals));
    const std::string frac = scaled.substr(scaled.size() - size_t(decimals));
    const size_t nz = intPart.find_first_not_of('0');
    intPart = nz == std::string::npos ? std::string("0") : intPart.substr(nz);
    const bool zero = scaled.find_first_not_of('0') == std::string::npos;

    if (!grouped) {
        // One text made once: result tables format tens of thousands.
        std::string plain;
        plain.reserve(intPart.size() + frac.size() + 2);
        if (d.negative && !zero)
            plain += '-';
        plain += intPart;
        if (decimals > 0) {
            plain += '.';
            plain += frac;
        }
        return QString::fromLatin1(plain.data(), qsizetype(plain.size()));
    }
    QString out;
    if (d.negative && !zero)
        out += QLatin1Char('-');
    out += group(intPart);
    if (decimals > 0)
        out += QLatin1Char('.') + QString::fromLatin1(frac.c_str());
    return out;
}

// Seven significant digits of a float; `leadingZero` gives "0.5" rather
// than ".5". No sign handling.
QString generalDigits(float v, bool leadingZero)
{
    Decimal d = shortest(std::fabs(v));
    if (d.digits.size() > 7) {
        const char dropped = d.digits[7];
        d.digits.resize(7);
        if (dropped >= '5') {
            increment(d.digits);
            if (d.digits.size() > 7) {   // 9999999.5 -> 10000000
                d.digits.resize(7);
                ++d.exp10;
            }
        }
    }
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    const std::string& g = d.digits;
    const int e = d.exp10;
    std::string out;
    if (g == "0") {
        out = "0";
    } else if (e >= 7 || e < -4) {
        out += g[0];
        if (g.size() > 1)
            out += '.' + g.substr(1);
        out += 'E';
        out += e < 0 ? '-' : '+';
        const int a = e < 0 ? -e : e;
        if (a < 10)
            out += '0';
        out += std::to_string(a);
    } else if (e >= 0) {
        for (int i = 0; i <= e; ++i)
            out += size_t(i) < g.size() ? g[size_t(i)] : '0';
        if (g.size() > size_t(e + 1))
            out += '.' + g.substr(size_t(e + 1));
    } else {
        if (leadingZero)
            out += '0';
        out += '.';
        out += std::string(size_t(-e - 1), '0');
        out += g;
    }
    return QString::fromLatin1(out.c_str());
}

// A finite value's digits rounded to `sig` significant digits, trailing
// zeros removed.
Decimal roundedDigits(Decimal d, size_t sig)
{
    if (d.digits.size() > sig) {
        const char dropped = d.digits[sig];
        d.digits.resize(sig);
        if (dropped >= '5') {
            increment(d.digits);
            if (d.digits.size() > sig) {
                d.digits.resize(sig);
                ++d.exp10;
            }
        }
    }
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

// floor(10^n · d) / 10^n, exactly on the decimal digits, as plain text with
// a zero before the point and no trailing zeros.
std::string cutDecimal(Decimal d, int n)
{
    if (d.digits == "0")
        return "0";
    // Keep the digits whose place is at least 10^-n: digit i has place exp10 - i.
    const int keep = d.exp10 + n + 1;
    bool droppedNonZero = false;
    if (keep <= 0) {
        droppedNonZero = true;
        d.digits = "0";
        d.exp10 = -n;
    } else if (size_t(keep) < d.digits.size()) {
        droppedNonZero = d.digits.find_first_not_of('0', size_t(keep)) != std::string::npos;
        d.digits.resize(size_t(keep));
    }
    if (d.negative && droppedNonZero) {
        // Toward minus infinity: one more unit in the last kept place.
        const size_t before = d.digits.size();
        if (d.digits == "0") {
            d.digits = "1";
        } else {
            increment(d.digits);
            if (d.digits.size() > before)
                ++d.exp10;
        }
    }
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits == "0")
        return "0";
    std::string out = d.negative ? "-" : "";
    const std::string& g = d.digits;
    const int e = d.exp10;
    if (e >= 0) {
        for (int i = 0; i <= e; ++i)
            out += size_t(i) < g.size() ? g[size_t(i)] : '0';
        if (g.size() > size_t(e + 1))
            out += '.' + g.substr(size_t(e + 1));
    } else {
        out += "0.";
        out += std::string(size_t(-e - 1), '0');
        out += g;
    }
    return out;
}

} // namespace

namespace numfmt {

QString fixed(float v, int decimals, bool grouped)
{
    if (!std::isfinite(v))
        return nonFinite(v);
    return fixedFrom(shortest(v), decimals, grouped);
}

QString fixed(double v, int decimals, bool grouped)
{
    if (!std::isfinite(v))
        return nonFinite(v);
    return fixedFrom(shortest(v), decimals, grouped);
}

namespace {

// fixed() written backwards from `end` without a string of its own; null
// for the values that take the exact way. The rounding of the shortest
// decimal form differs from the rounding of the binary value only when the
// scaled value lies within a few units of its last place of a half: such
// values, and the very large, take the exact way.
const char* quickFixed(char* end, double v, int decimals, bool grouped)
{
    static constexpr double kScale[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    if (!std::isfinite(v) || decimals < 0 || decimals > 9)
        return nullptr;
    const double x = std::fabs(v) * kScale[decimals];
    if (!(x < 1e15))
        return nullptr;
    const double whole = std::floor(x);
    const double frac = x - whole;
    if (!(std::fabs(frac - 0.5) > x * 1e-12 + 1e-9))
        return nullptr;
    unsigned long long k = static_cast<unsigned long long>(whole) + (frac > 0.5 ? 1u : 0u);
    const bool zero = k == 0;  // no sign on a value that rounds to zero
    char* p = end;
    for (int d = 0; d < decimals; ++d) {
        *--p = char('0' + k % 10);
        k /= 10;
    }
    if (decimals > 0)
        *--p = '.';
    int digits = 0;
    do {
        if (grouped && digits > 0 && digits % 3 == 0)
            *--p = ',';
        *--p = char('0' + k % 10);
        k /= 10;
        ++digits;
    } while (k > 0);
    if (v < 0 && !zero)
        *--p = '-';
    return p;
}

} // namespace

void appendFixed(QString& out, double v, int decimals, bool grouped)
{
    char buf[48];
    if (const char* p = quickFixed(buf + sizeof buf, v, decimals, grouped))
        out += QLatin1String(p, buf + sizeof buf - p);
    else
        out += fixed(v, decimals, grouped);
}

void appendFixed(std::string& out, double v, int decimals, bool grouped)
{
    char buf[48];
    if (const char* p = quickFixed(buf + sizeof buf, v, decimals, grouped))
        out.append(p, size_t(buf + sizeof buf - p));
    else
        out += fixed(v, decimals, grouped).toStdString();
}

float roundedTo3(float v)
{
    if (!std::isfinite(v))
        return v;
    if (v == 0)
        return 0.0f;  // -0 too: no sign
    if (v < 0) {
        const float r = roundedTo3(-v);
        return r == 0 ? 0.0f : -r;  // a value that rounds to zero carries no sign
    }
    // v * 1000 is exact in double (24 + 10 significant bits).
    const double x = double(v) * 1000.0;
    const double below = std::floor(x);
    const double nearest = std::round(x);
    // A three-decimal value that reads back as v: the shortest form has at
    // most three decimals and stays as it is.
    if (float(nearest / 1000.0) == v)
        return v;
    // The half between the two neighbouring three-decimal values does not
    // read back as v: the shortest form lies on v's side of it.
    if (float((below + 0.5) / 1000.0) != v)
        return float(nearest / 1000.0);
    // v reads as four decimals (the half among them): its shortest form is
    // the four-decimal value nearest to v, rounded half away from zero.
    const double fourth = std::round(double(v) * 10000.0);
    return float((fourth >= 10.0 * below + 5.0 ? below + 1.0 : below) / 1000.0);
}

QString generalText(float v)
{
    if (!std::isfinite(v))
        return nonFinite(v);
    const QString digits = generalDigits(v, true);
    return (v < 0 && digits != QLatin1String("0") ? QStringLiteral("-") : QString()) + digits;
}

QString generalForm(float v)
{
    if (!std::isfinite(v))
        return nonFinite(v);
    const QString digits = generalDigits(v, false);
    return (v < 0 && digits != QLatin1String("0") ? QStringLiteral("-") : QStringLiteral(" "))
        + digits;
}

QString generalForm(int v)
{
    return (v < 0 ? QString() : QStringLiteral(" ")) + QString::number(v);
}

QString printedNumber(float v) { return generalForm(v) + QLatin1Char(' '); }
QString printedNumber(int v) { return generalForm(v) + QLatin1Char(' '); }

QString itemText(float v)
{
    if (!std::isfinite(v))
        return QLatin1Char(' ') + nonFinite(v) + QLatin1Char(' ');
    const QString t = generalText(std::fabs(v));
    return (v < 0 && t != QLatin1String("0") ? QStringLiteral("-") : QStringLiteral(" ")) + t
        + QLatin1Char(' ');
}

QString cutText(float v, int decimals)
{
    if (!std::isfinite(v))
        return nonFinite(v);
    return generalText(cutValue(v, decimals));
}

QString cutText(double v, int decimals)
{
    if (!std::isfinite(v))
        return nonFinite(v);
    return QString::fromLatin1(cutDecimal(roundedDigits(shortest(v), 15), decimals).c_str());
}

float cutValue(float v, int decimals)
{
    if (!std::isfinite(v))
        return v;
    const std::string t = cutDecimal(roundedDigits(shortest(v), 7), decimals);
    float out = 0;
    std::from_chars(t.data(), t.data() + t.size(), out);
    return out;
}

void appendF3Plain(std::string& out, float v)
{
    // Below 4096 the float nearest the three-decimal text of v lies within
    // 0.00013 of it, so the binary value rounds to that text at once; larger
    // and non-finite values take the text itself.
    if (std::isfinite(v) && std::fabs(v) < 4096.0f)
        appendFixed(out, double(roundedTo3(v)), 3, false);
    else
        out += f3Plain(v).toStdString();
}

QString shortDate(const QDate& d) { return d.toString(QStringLiteral("yyyy/M/d")); }
QString longTime(const QTime& t) { return t.toString(QStringLiteral("H:mm:ss")); }

} // namespace numfmt
