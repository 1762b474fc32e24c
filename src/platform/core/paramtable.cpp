#include "platform/core/paramtable.h"

#include "platform/core/projectfile.h"
#include "platform/core/report.h"

#include <QtGlobal>
#include <cmath>

namespace {

QString boundText(double v)
{
    // The shortest form that names the bound as it was declared (1e+30
    // rather than 1000000000000000019884624838656).
    return QString::number(v, 'g', 12);
}

}  // namespace

ParamRange ParamRange::positive(double high) { return {0.0, high, true, false}; }
ParamRange ParamRange::nonNegative(double high) { return {0.0, high, false, false}; }
ParamRange ParamRange::closed(double low, double high) { return {low, high, false, false}; }
ParamRange ParamRange::openClosed(double low, double high) { return {low, high, true, false}; }
ParamRange ParamRange::open(double low, double high) { return {low, high, true, true}; }

bool ParamRange::contains(double v) const
{
    if (!std::isfinite(v))
        return false;
    const bool aboveLow = lowOpen ? v > low : v >= low;
    const bool belowHigh = highOpen ? v < high : v <= high;
    return aboveLow && belowHigh;
}

bool ParamRange::admits(double typed) const
{
    if (!contains(typed))
        return false;
    const float narrowed = static_cast<float>(typed);
    if (!std::isfinite(narrowed))
        return false;
    // Narrowing moves a value by half a unit of single precision at most,
    // and never past the single nearest a bound: at that single the value
    // stands for the bound (in at a closed end, out at an open one).
    const double n = double(narrowed);
    const bool atLow = narrowed == static_cast<float>(low);
    const bool atHigh = narrowed == static_cast<float>(high);
    const bool aboveLow = lowOpen ? n > low && !atLow : n >= low || atLow;
    const bool belowHigh = highOpen ? n < high && !atHigh : n <= high || atHigh;
    return aboveLow && belowHigh;
}

HeldNumber heldNumber(const QString& text)
{
    double typed = 0.0;
    float narrowed = 0.0f;
    if (!parseNumber(text, typed) || !parseNumber(text, narrowed))
        return HeldNumber();
    return HeldNumber(typed);
}

bool ParamRange::bounded() const { return std::isfinite(low) || std::isfinite(high); }

QString ParamRange::describe() const
{
    const bool hasLow = std::isfinite(low);
    const bool hasHigh = std::isfinite(high);
    const QString lo = (lowOpen ? QStringLiteral("大于") : QStringLiteral("不小于")) + boundText(low);
    const QString hi = (highOpen ? QStringLiteral("小于") : QStringLiteral("不大于")) + boundText(high);
    if (hasLow && hasHigh) {
        if (!lowOpen && !highOpen)
            return QStringLiteral("在%1～%2之间").arg(boundText(low), boundText(high));
        return lo + QStringLiteral("且") + hi;
    }
    if (hasLow)
        return lo;
    if (hasHigh)
        return hi;
    return QStringLiteral("为有限数值");
}

QString outOfRangeText(const QString& label, const ParamRange& range)
{
    // The two commonest ranges say it as every reader always has.
    if (range.low == 0.0 && std::isinf(range.high) && !range.highOpen)
        return inputNeedText(label, range.lowOpen ? Need::Positive : Need::NonNegative);
    return QStringLiteral("“%1”的值必须%2，请重新输入！").arg(label, range.describe());
}

namespace {

// The message refusing `typed` for `range`: outside it as typed, or a value
// of the range that single precision cannot hold apart from its open bound
// (or cannot hold at all).
QString refusalText(const QString& label, const ParamRange& range, double typed)
{
    if (!range.contains(typed))
        return outOfRangeText(label, range);
    return QStringLiteral("“%1”的值超出单精度数值所能表示的范围，必须%2，请重新输入！").arg(label, range.describe());
}

}  // namespace

float rangedNumber(InputChecker& in, const QString& label, const QString& text, const ParamRange& range)
{
    if (!in.ok())
        return 0.0f;
    double typed = 0.0;
    if (!parseNumber(text, typed)) {
        in.fail(inputNotNumberText(label));
        return 0.0f;
    }
    if (!range.admits(typed)) {
        in.fail(refusalText(label, range, typed));
        return 0.0f;
    }
    return static_cast<float>(typed);
}

// ---------------------------------------------------------------------------

Param& ParamTable::add(Param p)
{
    Q_ASSERT_X(!find(p.key), "ParamTable", "a key declared twice");
    m_params.push_back(std::move(p));
    return m_params.back();
}

Param& ParamTable::number(const QString& key, const QString& label, const QString& defaultText,
                          const ParamRange& range)
{
    Param p;
    p.key = key;
    p.label = label;
    p.defaultText = defaultText;
    p.kind = ParamKind::Number;
    p.range = range;
    return add(std::move(p));
}

Param& ParamTable::whole(const QString& key, const QString& label, const QString& defaultText,
                         const ParamRange& range)
{
    Param& p = number(key, label, defaultText, range);
    p.kind = ParamKind::WholeNumber;
    return p;
}

Param& ParamTable::list(const QString& key, const QString& label, const QStringList& items, int defaultIndex)
{
    Param p;
    p.key = key;
    p.label = label;
    p.kind = ParamKind::List;
    p.items = items;
    p.defaultText = items.value(defaultIndex);
    return add(std::move(p));
}

Param& ParamTable::text(const QString& key, const QString& label, const QString& defaultText)
{
    Param p;
    p.key = key;
    p.label = label;
    p.defaultText = defaultText;
    p.kind = ParamKind::Text;
    return add(std::move(p));
}

const Param* ParamTable::find(const QString& key) const
{
    for (const Param& p : m_params)
        if (p.key == key)
            return &p;
    return nullptr;
}

const Param& ParamTable::at(const QString& key) const
{
    static const Param none;
    const Param* p = find(key);
    Q_ASSERT_X(p, "ParamTable::at", qPrintable(QStringLiteral("undeclared key ") + key));
    return p ? *p : none;
}

const Param& ParamTable::paramAt(int i) const
{
    static const Param none;
    return i >= 0 && i < size() ? m_params[size_t(i)] : none;
}

QStringList ParamTable::keys() const
{
    QStringList out;
    for (const Param& p : m_params)
        out << p.key;
    return out;
}

QStringList ParamTable::fileKeys() const
{
    if (!m_fileOrder.isEmpty())
        return m_fileOrder;
    QStringList out;
    for (const Param& p : m_params)
        if (p.saved)
            out << p.key;
    return out;
}

int ParamValues::find(const QString& key) const
{
    for (size_t i = 0; i < m_texts.size(); ++i)
        if (m_texts[i].first == key)
            return int(i);
    return -1;
}

QString ParamValues::text(const QString& key) const
{
    const int i = find(key);
    return i < 0 ? QString() : m_texts[size_t(i)].second;
}

void ParamValues::set(const QString& key, const QString& text)
{
    const int i = find(key);
    if (i < 0)
        m_texts.emplace_back(key, text);
    else
        m_texts[size_t(i)].second = text;
}

bool ParamValues::operator==(const ParamValues& o) const
{
    if (m_texts.size() != o.m_texts.size())
        return false;
    for (const auto& kv : m_texts)
        if (!o.has(kv.first) || o.text(kv.first) != kv.second)
            return false;
    return true;
}

ParamValues ParamValues::fromTexts(const QStringList& keys, const QStringList& texts)
{
    ParamValues v;
    for (int k = 0; k < keys.size(); ++k)
        v.set(keys[k], texts.value(k));
    return v;
}

ParamValues ParamValues::defaults(const ParamTable& table)
{
    ParamValues v;
    for (int i = 0; i < table.size(); ++i)
        v.set(table[i].key, table[i].defaultText);
    return v;
}

// ---------------------------------------------------------------------------

bool ParamReader::check(const Param& p, double v)
{
    if (p.range.contains(v))
        return true;
    m_in.fail(outOfRangeText(p.label, p.range));
    return false;
}

double ParamReader::numberD(const QString& key)
{
    if (!m_in.ok())
        return 0.0;
    const Param& p = m_table.at(key);
    double v = 0.0;
    if (!parseNumber(m_values.text(key), v)) {
        m_in.fail(inputNotNumberText(p.label));
        return 0.0;
    }
    return check(p, v) ? v : 0.0;
}

float ParamReader::number(const QString& key)
{
    const Param& p = m_table.at(key);
    return rangedNumber(m_in, p.label, m_values.text(key), p.range);
}

int ParamReader::whole(const QString& key)
{
    if (!m_in.ok())
        return 0;
    const Param& p = m_table.at(key);
    double v = 0.0;
    if (!parseNumber(m_values.text(key), v) || v != std::floor(v) || std::fabs(v) > 2147483647.0) {
        m_in.fail(QStringLiteral("“%1”须为整数，请重新输入！").arg(p.label));
        return 0;
    }
    return check(p, v) ? int(v) : 0;
}

int ParamReader::listIndex(const QString& key)
{
    if (!m_in.ok())
        return -1;
    const Param& p = m_table.at(key);
    const int i = p.items.indexOf(m_values.text(key));
    if (i < 0) {
        m_in.fail(QStringLiteral("请在“%1”中选择一项！").arg(p.label));
        return -1;
    }
    return i;
}

// ---------------------------------------------------------------------------

void writeParams(ProjectFileWriter& w, const ParamTable& table, const ParamValues& values)
{
    writeParams(w, table, values, table.fileKeys());
}

void writeParams(ProjectFileWriter& w, const ParamTable& table, const ParamValues& values,
                 const QStringList& keys)
{
    for (const QString& key : keys) {
        const Param& p = table.at(key);
        if (p.kind == ParamKind::List)
            w.add(qMax(0, p.items.indexOf(values.text(key))), p.label);
        else
            w.add(values.text(key), p.label);
    }
}

bool readParams(ProjectFileReader& r, const ParamTable& table, ParamValues& values, QString* error)
{
    return readParams(r, table, values, table.fileKeys(), error);
}

bool readParams(ProjectFileReader& r, const ParamTable& table, ParamValues& values,
                const QStringList& keys, QString* error)
{
    ParamValues read = values;
    for (const QString& key : keys) {
        const Param& p = table.at(key);
        if (p.kind == ParamKind::List) {
            int index = 0;
            if (!readIndexField(r, int(p.items.size()), index, error))
                return false;
            read.set(key, p.items[index]);
        } else {
            QString text;
            if (!r.next(text, error))
                return false;
            read.set(key, text);
        }
    }
    values = read;
    return true;
}

QStringList knownDataLines(const ParamTable& table, const ParamValues& values, const QStringList& keys)
{
    QStringList out;
    for (const QString& key : keys) {
        const Param& p = table.at(key);
        if (p.reportLine.isEmpty())
            continue;
        QString text = values.text(key);
        float v = 0.0f;
        if (p.reportDecimals >= 0 && parseNumber(text, v))
            text = numfmt::fixed(v, p.reportDecimals, p.reportGrouped);
        out << p.reportLine.arg(text);
    }
    return out;
}
