#include "channels/core/mqfinput.h"

#include "channels/core/mqflayout.h"

namespace {

using Reader = GridReader;

// Section rows from `first` on, by list index (shapes 1..7).
void readSection(Reader& r, int first, int listIndex, UniformSection& s)
{
    s.shape = listIndex + 1;
    switch (listIndex) {
    case 0:  // trapezoid
        s.b = r.at(first, Need::NonNegative);
        s.m = r.at(first + 1, Need::NonNegative);
        r.checker().require(!r.ok() || s.b > 0.0f || s.m > 0.0f,
                     QStringLiteral("“%1”与“%2”不能同时为0，请重新输入！")
                         .arg(r.label(first), r.label(first + 1)));
        break;
    case 1:  // circle
        s.D = r.at(first, Need::Positive);
        break;
    case 2:  // U shape
        s.r = r.at(first, Need::Positive);
        break;
    case 3:  // parabola: no dimension
        break;
    case 4:  // two-stage section
        s.b1 = r.at(first, Need::NonNegative);
        s.b2 = r.at(first + 1, Need::Positive);
        s.h1 = r.at(first + 2, Need::Positive);
        s.m1 = r.at(first + 3, Need::NonNegative);
        s.m2 = r.at(first + 4, Need::NonNegative);
        if (r.ok() && bermWidth(s.b1, s.b2, s.h1, s.m2) < 0.0f)
            r.checker().fail(QStringLiteral("“%1”过小：两侧马道宽(b2-b1-2·m2·h1)/2为负值，请重新输入！")
                          .arg(r.label(first + 1)));
        break;
    case 5:  // arc-bottom trapezoid
        s.b = r.at(first, Need::Positive);
        s.m = r.at(first + 1, Need::NonNegative);
        s.f = r.at(first + 2, Need::Positive);
        break;
    case 6: {  // compound section with berms: b, b1, b2, h1, h2, m1..m4, n1, n2
        const Need needs[11] = {Need::Positive,    Need::NonNegative, Need::NonNegative,
                                Need::Positive,    Need::Positive,    Need::NonNegative,
                                Need::NonNegative, Need::NonNegative, Need::NonNegative,
                                Need::Positive,    Need::Positive};
        for (int k = 0; k < 11; ++k)
            s.compound2[static_cast<size_t>(k)] = r.at(first + k, needs[k]);
        break;
    }
    default:
        r.checker().fail(QStringLiteral("断面形式不正确，请重新选择！"));
    }
}

}  // namespace

bool readUniformGrid(const MqfGrid& grid, int target, int listIndex, UniformInput& in,
                     QString& error)
{
    Reader r(grid);
    UniformInput u;
    if (target < 0 || target > 6) {
        error = QStringLiteral("请选择计算目标！");
        return false;
    }
    u.target = static_cast<UniformTarget>(target);
    // The compound section with berms takes its roughness from its own rows;
    // the hidden roughness row is not read.
    const bool ownN = listIndex == 6 && target <= 1;
    // The three known rows from FirstKnown on, in the target's order.
    namespace row = mqf::row;
    const int known1 = row::FirstKnown, known2 = row::FirstKnown + 1, known3 = row::FirstKnown + 2;
    switch (target) {
    case 0:
        u.Q = r.at(known1, Need::Positive);
        u.i = r.at(known2, Need::Positive);
        if (!ownN)
            u.n = r.at(known3, Need::Positive);
        break;
    case 1:
        u.h = r.at(known1, Need::Positive);
        u.i = r.at(known2, Need::Positive);
        if (!ownN)
            u.n = r.at(known3, Need::Positive);
        break;
    case 2:
        u.Q = r.at(known1, Need::Positive);
        u.h = r.at(known2, Need::Positive);
        u.n = r.at(known3, Need::Positive);
        break;
    case 3:
        u.Q = r.at(known1, Need::Positive);
        u.h = r.at(known2, Need::Positive);
        u.i = r.at(known3, Need::Positive);
        break;
    default:  // 4..6: a trapezoid of side slope m
        u.Q = r.at(known1, Need::Positive);
        u.i = r.at(known2, Need::Positive);
        u.n = r.at(known3, Need::Positive);
        break;
    }
    u.alpha = r.at(row::UniformEnergyCoefficient, Need::Positive);
    if (target <= 3) {
        readSection(r, row::UniformSection, listIndex, u.section);
        if (r.ok() && listIndex == 1 && target >= 1 && u.h > u.section.D)
            r.checker().fail(QStringLiteral("“%1”不能大于“%2”，请重新输入！")
                                 .arg(grid.label(target == 1 ? known1 : known2),
                                      grid.label(row::UniformSection)));
    } else {
        u.section.shape = 1;
        if (target == 4)
            u.h = r.at(row::TargetValue, Need::Positive);
        else if (target == mqf::WidthRatioTarget)
            u.beta = r.at(row::TargetValue, Need::NonNegative);
        else
            u.v = r.at(row::TargetValue, Need::Positive);
        u.section.m = r.at(row::TargetSideSlope, Need::NonNegative);
        if (target == mqf::WidthRatioTarget)
            r.checker().require(!r.ok() || u.beta > 0.0f || u.section.m > 0.0f,
                                QStringLiteral("“%1”与“%2”不能同时为0，请重新输入！")
                                    .arg(grid.label(row::TargetValue), grid.label(row::TargetSideSlope)));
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
    Reader r(grid);
    ProfileInput p;
    p.listIndex = listIndex;
    namespace row = mqf::row;
    p.Q = r.at(row::ProfileDischarge, Need::Positive);
    p.h = r.at(row::StartDepth, Need::Positive);
    p.L = r.at(row::ReachLength, Need::Positive);
    p.i = r.at(row::BedSlope, Need::Any);  // horizontal and adverse beds have profiles too
    p.n = r.at(row::ProfileRoughness, Need::Positive);
    p.alpha = r.at(row::EnergyCoefficient, Need::Positive);
    if (listIndex < 0 || listIndex > 5)
        r.checker().fail(QStringLiteral("断面形式不正确，请重新选择！"));
    else
        readSection(r, row::ProfileSection, listIndex, p.section);
    if (r.ok() && listIndex == 1 && p.h > p.section.D)
        r.checker().fail(QStringLiteral("“%1”不能大于“%2”，请重新输入！")
                             .arg(grid.label(row::StartDepth), grid.label(row::ProfileSection)));
    if (!r.ok()) {
        error = r.message();
        return false;
    }
    in = p;
    return true;
}
