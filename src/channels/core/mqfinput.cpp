#include "channels/core/mqfinput.h"

#include "channels/core/mqflayout.h"
#include "channels/core/mqfparams.h"
#include "platform/core/paramtable.h"

namespace {

// Reads the grid's values by key: each number as its declared range allows,
// refused by its label.
class Reader {
public:
    Reader(int mode, const MqfGrid& grid, const QStringList& keys)
        : m_table(mqf::params(mode)), m_values(mqf::valuesOf(grid, keys))
    {
    }
    float at(const QString& key)
    {
        const Param& p = m_table.at(key);
        const QString text = m_values.text(key);
        // The sign first, in the words every reader uses for it; then the
        // rest of the declared range (sizes beyond any real channel), on
        // the value as typed.
        m_in.number(p.label, text, mqf::needOf(p));
        return rangedNumber(m_in, p.label, text, p.range);
    }
    QString label(const QString& key) const { return m_table.at(key).label; }
    InputChecker& checker() { return m_in; }
    bool ok() const { return m_in.ok(); }
    const QString& message() const { return m_in.message(); }

private:
    const ParamTable& m_table;
    ParamValues m_values;
    InputChecker m_in;
};

QString bothZeroText(const QString& a, const QString& b)
{
    return QStringLiteral("“%1”与“%2”不能同时为0，请重新输入！").arg(a, b);
}

// The section's rows by list index (shapes 1..7).
void readSection(Reader& r, int listIndex, UniformSection& s)
{
    s.shape = listIndex + 1;
    switch (listIndex) {
    case 0:  // trapezoid
        s.b = r.at("b");
        s.m = r.at("m");
        r.checker().require(!r.ok() || s.b > 0.0f || s.m > 0.0f, bothZeroText(r.label("b"), r.label("m")));
        break;
    case 1:  // circle
        s.D = r.at("D");
        break;
    case 2:  // U shape
        s.r = r.at("r");
        break;
    case 3:  // parabola: no dimension
        break;
    case 4:  // two-stage section
        s.b1 = r.at("b1");
        s.b2 = r.at("b2");
        s.h1 = r.at("h1");
        s.m1 = r.at("m1");
        s.m2 = r.at("m2");
        if (r.ok() && bermWidth(s.b1, s.b2, s.h1, s.m2) < 0.0f)
            r.checker().fail(QStringLiteral("“%1”过小：两侧马道宽(b2-b1-2·m2·h1)/2为负值，请重新输入！")
                                 .arg(r.label("b2")));
        break;
    case 5:  // arc-bottom trapezoid
        s.b = r.at("arcB");
        s.m = r.at("arcM");
        s.f = r.at("f");
        break;
    case 6: {  // compound section with berms: b, b1, b2, h1, h2, m1..m4, n1, n2
        const QStringList keys = mqf::sectionKeys(mqf::UniformMode, listIndex);
        for (int k = 0; k < 11; ++k)
            s.compound2[static_cast<size_t>(k)] = r.at(keys[k]);
        break;
    }
    default:
        r.checker().fail(QStringLiteral("断面形式不正确，请重新选择！"));
    }
}

QString notAboveText(const QString& a, const QString& b)
{
    return QStringLiteral("“%1”不能大于“%2”，请重新输入！").arg(a, b);
}

}  // namespace

bool readUniformGrid(const MqfGrid& grid, int target, int listIndex, UniformInput& in,
                     QString& error)
{
    if (target < 0 || target > 6) {
        error = QStringLiteral("请选择计算目标！");
        return false;
    }
    Reader r(mqf::UniformMode, grid, mqf::rowKeys(mqf::UniformMode, target, listIndex));
    UniformInput u;
    u.target = static_cast<UniformTarget>(target);
    // The compound section with berms takes its roughness from its own rows;
    // the hidden roughness row is not read.
    const bool ownN = listIndex == 6 && target <= 1;
    // The three known rows in the target's order.
    if (target != 1)
        u.Q = r.at("Q");
    if (target == 1 || target == 2 || target == 3)
        u.h = r.at("h");
    if (target != 2)
        u.i = r.at("i");
    if (target != 3 && !ownN)
        u.n = r.at("n");
    u.alpha = r.at("alpha");
    if (target <= 3) {
        readSection(r, listIndex, u.section);
        if (r.ok() && listIndex == 1 && target >= 1 && u.h > u.section.D)
            r.checker().fail(notAboveText(r.label("h"), r.label("D")));
    } else {
        u.section.shape = 1;
        if (target == 4)
            u.h = r.at("h");
        else if (target == mqf::WidthRatioTarget)
            u.beta = r.at("beta");
        else
            u.v = r.at("v");
        u.section.m = r.at("m");
        if (target == mqf::WidthRatioTarget)
            r.checker().require(!r.ok() || u.beta > 0.0f || u.section.m > 0.0f,
                                bothZeroText(r.label("beta"), r.label("m")));
    }
    if (!r.ok()) {
        error = r.message();
        return false;
    }
    in = u;
    return true;
}

bool readProfileGrid(const MqfGrid& grid, int listIndex, ProfileInput& in, QString& error)
{
    Reader r(mqf::ProfileMode, grid, mqf::rowKeys(mqf::ProfileMode, 0, listIndex));
    ProfileInput p;
    p.listIndex = listIndex;
    p.Q = r.at("Q");
    p.h = r.at("h");
    p.L = r.at("L");
    p.i = r.at("i");
    p.n = r.at("n");
    p.alpha = r.at("alpha");
    if (listIndex < 0 || listIndex > 5)
        r.checker().fail(QStringLiteral("断面形式不正确，请重新选择！"));
    else
        readSection(r, listIndex, p.section);
    if (r.ok() && listIndex == 1 && p.h > p.section.D)
        r.checker().fail(notAboveText(r.label("h"), r.label("D")));
    if (!r.ok()) {
        error = r.message();
        return false;
    }
    in = p;
    return true;
}
