// The diversion-system transient outside the march: the set-up, the checks
// before computing, the result arrays and the result table. The march
// itself is divsolver.cpp with its boundaries in divboundaries.cpp.
#include "waterhammer/core/divhammer.h"

#include "platform/core/inputcheck.h"
#include "platform/core/report.h"

#include <algorithm>
#include <cmath>

namespace sjf {

namespace {

const DivPipe& pipeOf(const DivInput& in, int p) { return in.pipes[size_t(p - 1)]; }

// The smallest discharge (m3/s) a pipe of area `area` and wave speed `c`
// can tell from standing water. Stopped outright it changes the head by
// c·V/g; below 1 mm, the last digit the heads are reported to, no transient
// of it can be shown, and such a discharge is a slip for 0 (no flow) rather
// than a flow to compute from: 1e-30 through an open valve marched as if
// the valve stood open on still water. Rounded up to two significant
// digits, the value the message shows; 0 where area or wave speed are no
// positive numbers (refused on their own).
float smallestDischarge(float area, float c)
{
    const double q = 0.001 * 9.81 * double(area) / double(c);
    if (!(area > 0) || !(c > 0) || !std::isfinite(q) || !(q > 0))
        return 0;
    const double unit = std::pow(10.0, std::floor(std::log10(q)) - 1);
    return float(std::ceil(q / unit) * unit);
}

} // namespace

// ---------------------------------------------------------------- set-up

DivSetup setupDivTransient(const DivInput& in)
{
    DivSetup s;
    const int m = int(in.pipes.size());
    s.area.assign(size_t(m + 1), 0);
    s.velocity.assign(size_t(m + 1), 0);
    s.dtOverDx.assign(size_t(m + 1), 0);
    s.theta.assign(size_t(m + 1), 0);
    s.reaches.assign(size_t(m + 1), 0);
    s.tailwaterHead.assign(size_t(m + 1), 0);
    s.upstreamHead = in.upstreamLevel - in.datum;
    if (m < 1)
        return s;
    // The shortest pipe; of equal lengths the lower number.
    float lmin = in.pipes[0].L;
    for (int i = 1; i <= m; ++i)
        if (pipeOf(in, i).L < lmin) {
            lmin = pipeOf(in, i).L;
            s.shortest = i;
        }
    for (int i = 1; i <= m; ++i) {
        const DivPipe& d = pipeOf(in, i);
        const float r = d.D / 2;
        s.area[size_t(i)] = float(r * 3.1415927 * r);
        // A pump's discharge counts towards the pipe's inlet.
        const float q = d.outCode == BoundaryCode::Pump ? -d.Q : d.Q;
        s.velocity[size_t(i)] = q / s.area[size_t(i)];
        s.theta[size_t(i)] = float(d.thetaDeg * 3.1415927 / 180);
    }
    // The shortest pipe gets n reaches a wave travels in one step at V + c.
    const DivPipe& sp = pipeOf(in, s.shortest);
    const float vs = s.velocity[size_t(s.shortest)];
    s.dt = sp.L / ((vs + sp.c) * float(in.shortestReaches));
    for (int i = 1; i <= m; ++i) {
        const DivPipe& d = pipeOf(in, i);
        const float quotient = d.L / ((s.velocity[size_t(i)] + d.c) * s.dt);
        s.reaches[size_t(i)] = std::isfinite(quotient) && quotient >= 0 && quotient < 1e6f
                                   ? int(std::floor(quotient))
                                   : 0;
        s.dtOverDx[size_t(i)] = (float(s.reaches[size_t(i)]) * s.dt) / d.L;
        s.maxReach = std::max(s.maxReach, s.reaches[size_t(i)]);
        if (d.outCode == BoundaryCode::TailwaterOutlet)
            s.tailwaterHead[size_t(i)] = in.tailwaterLevel - d.outletElev;
    }
    s.timeStepCount = divTimeSteps(in.maxTime, s.dt);
    s.resultBytes = (double(s.timeStepCount) + 1) * divResultBytesPerLevel(s);
    s.runBytes = (double(s.timeStepCount) + 1) * divRunBytesPerLevel(in, s);
    return s;
}

int divTimeSteps(float maxTime, float dt)
{
    const double levels = double(maxTime) / double(dt);
    return std::isfinite(levels) && levels < 1e9 ? int(std::nearbyint(levels)) + 1 : -1;
}

double divResultBytesPerLevel(const DivSetup& s)
{
    // Each pipe's heads and velocities at its N + 1 sections, its opening
    // and its speed.
    double floats = 0;
    for (size_t p = 1; p < s.reaches.size(); ++p)
        floats += 2.0 * (s.reaches[p] + 1) + 2;
    return floats * sizeof(float);
}

int divResultColumns(const DivInput& in, const DivSetup& s)
{
    int n = 0;
    for (int p = 1; p <= int(in.pipes.size()); ++p) {
        const BoundaryCode code = pipeOf(in, p).outCode;
        if (code == BoundaryCode::SurgeChamber)
            continue;
        const int N = size_t(p) < s.reaches.size() ? s.reaches[size_t(p)] : 0;
        n += N + 1 + (code >= BoundaryCode::Valve && code <= BoundaryCode::Pump ? 1 : 0);
    }
    return n;
}

double divRunBytesPerLevel(const DivInput& in, const DivSetup& s)
{
    // A cell as long as "-9999.999" and its five blanks; the time column.
    constexpr double kCellBytes = 14;
    const int columns = 1 + divResultColumns(in, s);
    // What each row costs beside its bytes: the report's line and its block
    // of bytes, the report box's line and its place, the table's order and
    // its row in the view, with the room their lists grow into. Measured:
    // about 280 bytes a row of seven cells (a press of 32,043 levels held
    // 389 bytes a level). A test holds the whole estimate against what a
    // press is measured to hold, so that it does not go stale.
    constexpr double kRowBytes = 320;
    return divResultBytesPerLevel(s) + columns * kCellBytes + kRowBytes;
}

int divMaxLevels(const DivInput& in, const DivSetup& s)
{
    const double perLevel = divRunBytesPerLevel(in, s);
    const double byMemory = perLevel > 0 ? std::floor(kMaxRunBytes / perLevel) : 0;
    return int(std::min<double>(byMemory, kMaxTimeStepCount + 1));
}

namespace {

// The advised Tmax in thousandths of a second: the least three-decimal
// value, as a user types it, whose levels are more than `most`; every Tmax
// below it keeps within them.
long long longestTmaxThousandths(float dt, int most)
{
    const auto fits = [&](long long k) {
        float t = 0;
        const int steps = parseNumber(numfmt::fixed(double(k) / 1000.0, 3, false), t) ? divTimeSteps(t, dt) : -1;
        return steps >= 0 && steps + 1 <= most;
    };
    // The levels are round(Tmax/Δt) + 2: the bound lies near (most − 1.5)·Δt.
    const double bound = (double(most) - 1.5) * double(dt);
    // From no less than 0: below it no Tmax fits, and the scan would stop
    // at once short of a Tmax that does.
    long long k = std::max<long long>((long long)std::floor(bound * 1000.0) - 3, 0);
    for (int pass = 0; pass < 100 && fits(k); ++pass)
        ++k;
    return k;
}

// Whether a run set up as `s` passes the checks of its levels (at least
// three, at most `most`) with a longest time of `thousandths` ms, a
// positive time as a user types it.
bool runsAt(long long thousandths, const DivSetup& s, int most)
{
    float t = 0;
    if (thousandths <= 0 || !parseNumber(numfmt::fixed(double(thousandths) / 1000.0, 3, false), t))
        return false;
    const int steps = divTimeSteps(t, s.dt);
    return steps >= 2 && steps + 1 <= most;
}

// What to change where no Tmax a user types would run: the time step the
// shortest pipe's reaches give is too fine for the levels, or a level takes
// too much memory, even at 0.001 s. Only what helps is named: fewer reaches
// where there is more than one, a longer shortest pipe (a longer step and
// fewer reaches in the others), fewer pipes where the levels are not what
// binds.
QString changeTheStepText(const DivInput& in, const DivSetup& s)
{
    const int steps = divTimeSteps(0.001f, s.dt);
    const bool levelsBind = steps < 0 || steps + 1 > kMaxTimeStepCount + 1;
    QStringList remedies;
    if (in.shortestReaches > 1)
        remedies << QStringLiteral("减小“最短管道分段数n”");
    remedies << QStringLiteral("加长最短的管段%1（长%2 m）")
                    .arg(s.shortest)
                    .arg(numfmt::generalText(pipeOf(in, s.shortest).L));
    if (!levelsBind)
        remedies << QStringLiteral("减少管段");
    const QString last = remedies.takeLast();
    const QString list = remedies.isEmpty() ? last : remedies.join(QStringLiteral("、")) + QStringLiteral("或") + last;
    return QStringLiteral("最短的管段%1按“最短管道分段数n”为%2分段后时间步长过小，"
                          "“计算最长时间Tmax(s)”即使为0.001也无法计算，请%3")
        .arg(s.shortest)
        .arg(in.shortestReaches)
        .arg(list);
}

// The time step as the refusal shows it: three decimals, or its significant
// digits where three decimals would show 0.
QString stepText(float dt)
{
    const QString text = numfmt::f3Plain(dt);
    return dt > 0 && text == QLatin1String("0.000") ? numfmt::generalText(dt) : text;
}

// The refusal of a run too large to compute and show: the boxes that make
// it so, each bound it exceeds (the levels, the memory, or both), and the
// longest time that keeps within both, or what to change where no time a
// user types would.
QString tooLargeText(const DivInput& in, const DivSetup& s)
{
    const int m = int(in.pipes.size());
    int sections = 0;
    for (int p = 1; p <= m; ++p)
        sections += s.reaches[size_t(p)] + 1;
    const int most = divMaxLevels(in, s);
    // A count beyond a billion levels is beyond both bounds; its memory is
    // not worth a number. A run refused within the levels is refused by
    // its memory.
    const bool countable = s.timeStepCount >= 0;
    const bool overLevels = !countable || s.timeStepCount + 1 > kMaxTimeStepCount + 1;
    const bool overMemory = !countable || !overLevels || s.runBytes > kMaxRunBytes;
    const QString levels = countable ? QString::number(s.timeStepCount + 1) : QStringLiteral("10亿以上");
    const QString limit = QString::number(kMaxRunBytes / 1048576.0, 'f', 0);
    QStringList bounds;
    if (overLevels)
        bounds << QStringLiteral("时段数超过允许的%1个").arg(kMaxTimeStepCount + 1);
    if (overMemory && countable) {
        // The need is rounded up: shown above the limit it exceeds.
        bounds << QStringLiteral("结果和计算说明书约需%1 MB内存，超过允许的%2 MB")
                      .arg(numfmt::fixed(std::ceil(s.runBytes / 1048576.0 * 10) / 10, 1, false), limit);
    } else if (overMemory) {
        bounds << QStringLiteral("结果和计算说明书所需内存超过允许的%1 MB").arg(limit);
    }
    const QString opening = overLevels && overMemory ? QStringLiteral("计算时段数过多，所需内存也过多")
                            : overLevels             ? QStringLiteral("计算时段数过多")
                                                     : QStringLiteral("计算所需内存过多");
    // A Tmax is advised only where the one just below it runs: a positive
    // time of at least as many steps as a run needs.
    const long long advised = most >= 3 ? longestTmaxThousandths(s.dt, most) : 0;
    const QString advice = runsAt(advised - 1, s, most)
        ? QStringLiteral("请将“计算最长时间Tmax(s)”减小到%1以下，或减小“最短管道分段数n”、减少管段")
              .arg(numfmt::fixed(double(advised) / 1000.0, 3, false))
        : changeTheStepText(in, s);
    return QStringLiteral("%1：“计算最长时间Tmax(s)”为%2，时间步长%3秒，共%4个时段；"
                          "%5个管段按“最短管道分段数n”为%6分段后共%7个计算断面，%8。%9！")
        .arg(opening, numfmt::generalText(in.maxTime), stepText(s.dt), levels)
        .arg(m)
        .arg(in.shortestReaches)
        .arg(sections)
        .arg(bounds.join(QStringLiteral("，")), advice);
}

} // namespace

// ---------------------------------------------------------------- checks

QString checkDivTransient(const DivInput& in, const DivSetup& s)
{
    const int m = int(in.pipes.size());
    const QStringList& names = boundaryTypeNames();
    auto name = [&](BoundaryCode c) {
        const int code = int(c);
        return code >= 0 && code < names.size() ? names[code] : QString();
    };
    if (m < 1)
        return QStringLiteral("“管段数量m”应至少为1，请检查！");
    if (pipeOf(in, 1).inCode != BoundaryCode::Intake)
        return QStringLiteral("管段1的进口边界条件应为“引水系统进水口”，请检查！");
    for (int i = 1; i <= m; ++i) {
        const DivPipe& d = pipeOf(in, i);
        if (d.outCode == BoundaryCode::Intake || d.outCode == BoundaryCode::DraftTube)
            return QStringLiteral("管段%1的出口边界条件未设置或不适用于出口，请在“管段出口边界条件”中选择！").arg(i);
        if (i > 1) {
            if (d.inCode == BoundaryCode::Intake)
                return QStringLiteral("只有管段1的进口边界条件可为“引水系统进水口”，请检查管段%1！").arg(i);
            if (d.pred < 1 || d.pred >= i)
                return QStringLiteral("管段%1的“紧前管段编号”应为小于%1的管段编号，请检查！").arg(i);
            const BoundaryCode po = pipeOf(in, d.pred).outCode;
            const bool unit = po == BoundaryCode::Valve || po == BoundaryCode::TurbineConstSpeed
                || po == BoundaryCode::TurbineVarSpeed;
            if (po != BoundaryCode::BranchJunction && po != BoundaryCode::SeriesJunction && !unit)
                return QStringLiteral("管段%1的紧前管段%2的出口边界条件为“%3”，其后不能再接管段，请检查！")
                    .arg(i)
                    .arg(d.pred)
                    .arg(name(po));
            if (d.outCode == BoundaryCode::SurgeChamber && po != BoundaryCode::BranchJunction)
                return QStringLiteral("调压室管段%1的紧前管段%2的出口边界条件应为“分岔管分岔处”，请检查！")
                    .arg(i)
                    .arg(d.pred);
            if (unit && d.inCode != BoundaryCode::DraftTube)
                return QStringLiteral("管段%1接在阀门或水轮机（管段%2）之后，其进口边界条件应为“尾水管”，请检查！")
                    .arg(i)
                    .arg(d.pred);
            if (d.inCode == BoundaryCode::DraftTube && !unit)
                return QStringLiteral("尾水管管段%1的紧前管段%2的出口边界条件应为“冲击式水轮机(或阀门)”或“反击式水轮机”，请检查！")
                    .arg(i)
                    .arg(d.pred);
        }
        if ((d.inCode == BoundaryCode::DraftTube) != (d.outCode == BoundaryCode::TailwaterOutlet))
            return QStringLiteral("管段%1：“下游尾水出口”只能与进口边界条件“尾水管”同时使用，请检查！").arg(i);
        if (d.outCode == BoundaryCode::TailwaterOutlet && !(s.tailwaterHead[size_t(i)] > 0))
            return QStringLiteral("管段%1的“管段出口中心线高程(m)”应低于“下游尾水水位(m)”，请检查！").arg(i);
        // A discharge other than 0, and a unit's rated discharge, must be
        // one the pipe can tell from standing water.
        const float qMin = smallestDischarge(s.area[size_t(i)], d.c);
        if (d.Q != 0 && std::fabs(d.Q) < qMin)
            return QStringLiteral("管段%1的“管段恒定流时流量Qi(m3/s)”为%2，过小：全部截断时水头变化不足1毫米，"
                                  "与无流量无法区分。无流量请输入0，否则其绝对值应不小于%3！")
                .arg(i)
                .arg(numfmt::generalText(d.Q), numfmt::generalText(qMin));
        if (d.outCode >= BoundaryCode::Valve && d.outCode <= BoundaryCode::Pump && !(d.ratedQ > 0))
            return QStringLiteral("管段%1的“单机额定流量(m3/s)”应大于0，请检查！").arg(i);
        if (d.outCode >= BoundaryCode::Valve && d.outCode <= BoundaryCode::Pump && d.ratedQ < qMin)
            return QStringLiteral("管段%1的“单机额定流量(m3/s)”为%2，过小：全部截断时水头变化不足1毫米，"
                                  "不是机组或阀门的额定流量，应不小于%3！")
                .arg(i)
                .arg(numfmt::generalText(d.ratedQ), numfmt::generalText(qMin));
        // The constants of turbines and pumps.
        struct Constant {
            BoundaryCode code;
            float value;
            const char* label;
        };
        const Constant constants[] = {
            {BoundaryCode::TurbineConstSpeed, d.n0, "水轮机额定转速no(r/min)"},
            {BoundaryCode::TurbineConstSpeed, d.D1, "水轮机转轮直径D1(m)"},
            {BoundaryCode::TurbineVarSpeed, d.n0, "水轮机额定转速no(r/min)"},
            {BoundaryCode::TurbineVarSpeed, d.D1, "水轮机转轮直径D1(m)"},
            {BoundaryCode::TurbineVarSpeed, d.amax, "最大开度a(mm)"},
            {BoundaryCode::TurbineVarSpeed, d.GD2, "机组转动惯量GD2(kN.m2)"},
            {BoundaryCode::Pump, d.Hpn, "水泵的额定全扬程Hpn(m)"},
            {BoundaryCode::Pump, d.Nn, "水泵的额定转速Nn(m)"},
            {BoundaryCode::Pump, d.Nx, "水泵的飞逸转速Nx(m)"},
            {BoundaryCode::Pump, d.GD2, "水泵旋转部分的惯量GD2(kN.m2)"},
            {BoundaryCode::Pump, d.eta, "泵的效率η"},
        };
        for (const Constant& k : constants)
            if (k.code == d.outCode && !(k.value > 0))
                return QStringLiteral("管段%1的“%2”应大于0，请检查！").arg(i).arg(QString::fromUtf8(k.label));
    }
    // Each first section but a chamber pipe's is written by exactly one end.
    std::vector<int> successorCount(size_t(m + 1), 0);
    for (int k = 1; k <= m; ++k) {
        const int pr = pipeOf(in, k).pred;
        if (pr >= 1 && pr <= m && pr != k)
            ++successorCount[size_t(pr)];
    }
    for (int i = 1; i <= m; ++i) {
        const DivPipe& d = pipeOf(in, i);
        const int successors = successorCount[size_t(i)];
        if (d.outCode == BoundaryCode::SeriesJunction && successors != 1)
            return QStringLiteral("管段%1的出口为“串联管联接处”，其后应恰好接一个管段（现为%2个），请检查！")
                .arg(i)
                .arg(successors);
        if ((d.outCode == BoundaryCode::Valve || d.outCode == BoundaryCode::TurbineConstSpeed
             || d.outCode == BoundaryCode::TurbineVarSpeed)
            && successors > 1)
            return QStringLiteral("管段%1的阀门或水轮机之后只能接一个尾水管管段（现为%2个），请检查！").arg(i).arg(successors);
        if (d.outCode == BoundaryCode::BranchJunction && successors == 0)
            return QStringLiteral("管段%1的出口为“分岔管分岔处”，但没有管段以它为紧前管段，请检查！").arg(i);
    }
    for (int i = 1; i <= m; ++i) {
        const DivPipe& d = pipeOf(in, i);
        if (s.reaches[size_t(i)] < 1)
            return QStringLiteral("管段%1的长度不足一个计算分段（分段数为0），请加大“最短管道分段数n”或检查管长！").arg(i);
        // Curves: at least two points, the times rising from 0.
        const PipeTables& t = in.tables[size_t(i - 1)];
        const bool opening = d.outCode >= BoundaryCode::Valve && d.outCode <= BoundaryCode::TurbineVarSpeed;
        const CurveTable* curve = opening             ? &t.opening
            : d.outCode == BoundaryCode::SurgeChamber ? &t.surgeLevel
                                                      : nullptr;
        if (curve) {
            const QString what = d.outCode == BoundaryCode::Valve ? QStringLiteral("阀门开关时间曲线")
                : d.outCode == BoundaryCode::SurgeChamber ? QStringLiteral("调压室水位流量变化曲线")
                                                          : QStringLiteral("导叶开关时间曲线");
            if (curve->n < 2)
                return QStringLiteral("管段%1的“%2”应至少有2个点，请检查！").arg(i).arg(what);
            if (curve->x[1] != 0)
                return QStringLiteral("管段%1的“%2”的时间应从0开始，请检查！").arg(i).arg(what);
            // The march starts from a steady state: no flow through an
            // outlet that stands open is not one (the valve's head would
            // fall at once), so it is named rather than computed.
            if (opening && d.Q == 0 && curve->y[1] > 0)
                return QStringLiteral("管段%1的“管段恒定流时流量Qi(m3/s)”为0，而出口%2的初始开度为%3：这不是恒定流状态，"
                                      "请输入该管段的恒定流量，或使开度曲线从0开始！")
                    .arg(i)
                    .arg(d.outCode == BoundaryCode::Valve ? QStringLiteral("阀门") : QStringLiteral("导叶"))
                    .arg(numfmt::f3Plain(curve->y[1]));
        }
    }
    if (s.timeStepCount < 0)
        return tooLargeText(in, s);
    if (s.timeStepCount < 2)
        return QStringLiteral("计算时段数过少（%1个时段，时间步长%2秒），请加大“计算最长时间Tmax(s)”！")
            .arg(s.timeStepCount)
            .arg(numfmt::f3Plain(s.dt));
    if (s.timeStepCount + 1 > divMaxLevels(in, s))
        return tooLargeText(in, s);
    return QString();
}

// ---------------------------------------------------------------- result

DivResult::DivResult(int levels, const std::vector<int>& sections) { reset(levels, sections); }

void DivResult::reset(int levels, const std::vector<int>& sections)
{
    // Blocks of an earlier run of the same pipes and sections are kept, as
    // many as this one needs: it writes over them level by level.
    const bool samePipes = sections == m_sections;
    m_levels = std::max(levels, 0);
    m_prepared = 0;
    if (!samePipes) {
        m_sections = sections;
        m_offset.assign(sections.size(), 0);
        m_stride = 0;
        for (size_t p = 0; p < sections.size(); ++p) {
            m_offset[p] = m_stride;
            m_stride += size_t(std::max(sections[p], 0));
        }
        // Blocks of about 4 MiB of heads (as many of velocities), a power of
        // two levels each: a level's block and row are a shift and a mask.
        constexpr size_t kBlockBytes = size_t(4) << 20;
        m_shift = 0;
        while ((size_t(2) << m_shift) * std::max<size_t>(m_stride, 1) * sizeof(float) <= kBlockBytes && m_shift < 20)
            ++m_shift;
        m_blocks.clear();
    }
    const size_t blocks = (size_t(m_levels) + (size_t(1) << m_shift) - 1) >> m_shift;
    if (m_blocks.size() > blocks)
        m_blocks.resize(blocks);
    m_blocks.shrink_to_fit();
    levelsComputed = 0;
    cancelled = false;
    stop = DivStop();
    notes.clear();
    speedPasses = 0;
    turbinePasses = 0;
}

void DivResult::prepareLevel(int t)
{
    t = std::min(t, m_levels);
    const size_t perBlock = size_t(1) << m_shift;
    while (m_prepared < t) {
        // The last block holds only the levels left. The heads and
        // velocities of a kept block are left for the march to write; the
        // openings and speeds start at 0.
        const size_t rows = std::min(perBlock, size_t(m_levels - m_prepared));
        const size_t k = size_t(m_prepared) >> m_shift;
        if (k == m_blocks.size())
            m_blocks.emplace_back();
        Block& b = m_blocks[k];
        b.h.resize(rows * m_stride);
        b.v.resize(rows * m_stride);
        b.tau.assign(rows * m_sections.size(), 0.0f);
        b.speed.assign(rows * m_sections.size(), 0.0f);
        m_prepared += int(rows);
    }
}

size_t DivResult::allocatedBytes() const
{
    size_t n = 0;
    for (const Block& b : m_blocks)
        n += (b.h.capacity() + b.v.capacity() + b.tau.capacity() + b.speed.capacity()) * sizeof(float);
    return n;
}

void DivResult::releaseVelocities()
{
    for (Block& b : m_blocks) {
        b.v.clear();
        b.v.shrink_to_fit();
    }
}

// ---------------------------------------------------------------- table

QString pumpRunawayText(float time)
{
    return QStringLiteral("第%1秒时水泵的转速已达到或超过飞逸转速！").arg(numfmt::f3Plain(time));
}

QString sectionCaption(int j, int reaches)
{
    if (j == reaches + 1)
        return QStringLiteral("L");
    if (j == 1)
        return QStringLiteral("0");
    return QStringLiteral("%1/%2L").arg(j - 1).arg(reaches);
}

} // namespace sjf
