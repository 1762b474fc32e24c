// The water-hammer transient of a whole diversion system by the method of
// characteristics: the set-up (time step from the shortest pipe, reaches
// per pipe, number of time levels), the solver over all pipes and levels
// with the intake reservoir, the tailwater end of a draft tube, branch
// junctions with surge-chamber branches, series junctions, dead ends and
// valves (free outflow or into a draft tube), and the result object the
// report and the result table read.
//
// Units: heads in m above the system datum (a draft-tube pipe's above its
// own outlet centre), velocities in m/s positive from inlet to outlet,
// times in s, angles in degrees as typed. Single precision as the window's
// quantities; sin θ, the square roots and the tolerance tests in double.
//
// QtCore only.
#pragma once

#include "waterhammer/core/sjflookup.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

namespace sjf {

// What one pipe brings to the computation (a column of the pipe table, its
// codes as the names in rows 11 and 12 give them).
struct DivPipe {
    float Q = 0;           // steady discharge (m3/s) as typed
    float L = 0;           // length (m)
    float D = 0;           // inner diameter (m)
    float c = 0;           // wave speed (m/s)
    float thetaDeg = 0;    // axis angle (°)
    float lambda = 0;      // friction factor
    float zeta = 0;        // inlet loss coefficient
    float outletElev = 0;  // outlet centre elevation (m), read for tailwater pipes
    float ratedQ = 0;      // rated discharge of one unit (m3/s), outlets 5 to 8
    // Turbine (outlets 6, 7) and pump (8) constants.
    float n0 = 0;          // rated speed (r/min)
    float D1 = 0;          // runner diameter (m)
    float amax = 0;        // largest guide-vane opening (mm), outlet 7
    float GD2 = 0;         // moment of inertia GD² (kN·m²), outlets 7 and 8
    bool runawayCurve = false;   // outlet 7: a runaway curve is given
    float Hpn = 0, Nn = 0, Nx = 0, eta = 0;   // pump: rated head, rated and runaway speed, efficiency
    int pred = 0;          // predecessor pipe
    BoundaryCode inCode = BoundaryCode::Intake;    // inlet boundary
    BoundaryCode outCode = BoundaryCode::Intake;   // outlet boundary
};

struct DivInput {
    float upstreamLevel = 0;
    float tailwaterLevel = 0;
    float datum = 0;
    float maxTime = 0;
    int shortestReaches = 0;
    std::vector<DivPipe> pipes;        // pipe p at index p − 1
    std::vector<PipeTables> tables;    // the curves of each pipe's outlet
    // A bisection whose next trial equals its last ends there (its further
    // passes would repeat it exactly); tests set this to run every pass.
    bool everyPass = false;
};

// The discretisation (1-based per-pipe vectors, index 0 unused).
struct DivSetup {
    float upstreamHead = 0;   // upstream level − datum
    float dt = 0;             // Δt (s)
    int shortest = 1;         // the pipe that set Δt
    int timeStepCount = 0;    // NT; levels 1 .. NT + 1
    int maxReach = 0;
    std::vector<float> area, velocity, dtOverDx, theta;   // A, V0, N·Δt/L, θ (rad)
    std::vector<int> reaches;                             // N
    std::vector<float> tailwaterHead;                     // outlet 10: tailwater − outlet centre
    double resultBytes = 0;   // the size of the result arrays (DivResult)
    double runBytes = 0;      // what the run takes in memory (divRunBytesPerLevel)
};

// Δt, the reaches and the levels, as the set-up forms them. The caller has
// checked that the numbers it divides by are positive.
DivSetup setupDivTransient(const DivInput& in);
// NT for a longest time `maxTime` at steps of `dt`: round(maxTime/dt) + 1
// (−1 where that is no count below a billion).
int divTimeSteps(float maxTime, float dt);
// The bytes of one level of the result arrays (DivResult) of a run set up
// as `s`.
double divResultBytesPerLevel(const DivSetup& s);

// Limits of one computation: the levels, and the memory a run takes, its
// result arrays with the report and the result table that show them. The
// last run's result and report stay shown until a new run has finished, so
// the program holds up to twice this at the end of a run: on a machine of
// 8 GB the largest run accepted completes with room to spare.
constexpr int kMaxTimeStepCount = 32767;
constexpr double kMaxRunBytes = 1.5 * 1024.0 * 1024.0 * 1024.0;

// What one time level of a run of `in` set up as `s` takes in memory: its
// heads, velocities, openings and speeds in the result arrays, its row of
// the report (each cell counted at the longest a head is written, held
// once as bytes and shared with the report box) and what the report, the
// report box and the result table keep for each row.
double divRunBytesPerLevel(const DivInput& in, const DivSetup& s);
// The columns of the result table after the time column: N + 1 for every
// pipe whose outlet is no surge chamber, one more for outlets 5 to 8.
int divResultColumns(const DivInput& in, const DivSetup& s);
// The most levels (NT + 1) a run of `in` set up as `s` may have.
int divMaxLevels(const DivInput& in, const DivSetup& s);

// The checks before computing, over the inputs and the set-up: the first
// problem as a message naming the pipe and the quantity, or an empty text.
QString checkDivTransient(const DivInput& in, const DivSetup& s);

// Why a computation stopped before its last level.
struct DivStop {
    int level = 0;   // the level that could not be computed (0: none)
    int pipe = 0;
    QString cause;
    QString message;   // the whole message, where the cause has its own
};

// An end iteration or a bisection that ended at its pass limit: at how many
// levels, the first of them, for which pipe end.
struct DivIterationNote {
    int pipe = 0;
    QString what;
    int count = 0;        // levels
    int firstLevel = 0;
    int lastLevel = 0;
};

// The result arrays: for every level the heads and velocities at each
// pipe's own sections (N + 1 of them) and each pipe's opening and speed.
// The levels are stored in blocks, each allocated when the march first
// reaches it (prepareLevel()): a run's progress, and its cancel, come from
// its first levels on, not after all its arrays are allocated, and a march
// that stops early holds only the levels it reached.
class DivResult {
public:
    DivResult() = default;
    // Arrays for `levels` levels of pipes with `sections[p − 1]` sections
    // each, none prepared yet (the blocks of an earlier run of the same
    // pipes kept for reuse, as many as these levels need); the counts,
    // notes and stop cleared.
    DivResult(int levels, const std::vector<int>& sections);
    void reset(int levels, const std::vector<int>& sections);
    // Allocates levels up to `t` (the block holding it and any before):
    // the heads and velocities 0 there until written (in a kept block: as
    // the earlier run left them), the openings and speeds 0.
    void prepareLevel(int t);
    // The levels with arrays so far, and the bytes they hold.
    int levelsPrepared() const { return m_prepared; }
    size_t allocatedBytes() const;

    int levels() const { return m_levels; }
    int pipes() const { return int(m_sections.size()); }
    int sections(int p) const { return p >= 1 && p <= pipes() ? m_sections[size_t(p - 1)] : 0; }
    // The last level every pipe was computed for (levels() when complete).
    int levelsComputed = 0;
    // The march was stopped by its caller (a cancelled run): the result is
    // not to be shown.
    bool cancelled = false;
    DivStop stop;
    std::vector<DivIterationNote> notes;
    // Passes made by the turbines' speed and head (or discharge) searches.
    long long speedPasses = 0;
    long long turbinePasses = 0;

    // Checked 1-based access: outside the arrays (a level not prepared
    // among them) reads 0, writes nothing.
    float head(int t, int p, int j) const { return in(t, p, j) ? block(t).h[idx(t, p, j)] : 0.0f; }
    float velocity(int t, int p, int j) const
    {
        return in(t, p, j) && !block(t).v.empty() ? block(t).v[idx(t, p, j)] : 0.0f;
    }
    // Lets go of the velocities once the march is over (the table and the
    // report show heads and openings): about half the result's memory.
    // velocity() reads 0 from then on, until reset().
    void releaseVelocities();
    float opening(int t, int p) const { return in(t, p, 1) ? block(t).tau[pipeIdx(t, p)] : 0.0f; }
    // The speed of a variable-speed turbine (r/min) or a pump's relative
    // speed α′ at its outlet.
    float speed(int t, int p) const { return in(t, p, 1) ? block(t).speed[pipeIdx(t, p)] : 0.0f; }
    void setSpeed(int t, int p, float v) { if (in(t, p, 1)) block(t).speed[pipeIdx(t, p)] = v; }
    void setHead(int t, int p, int j, float v) { if (in(t, p, j)) block(t).h[idx(t, p, j)] = v; }
    void setVelocity(int t, int p, int j, float v)
    {
        if (in(t, p, j) && !block(t).v.empty())
            block(t).v[idx(t, p, j)] = v;
    }
    void setOpening(int t, int p, float v) { if (in(t, p, 1)) block(t).tau[pipeIdx(t, p)] = v; }

    // Unchecked access for the solver's inner loops: the sections of pipe
    // p at a prepared level t.
    float* headRow(int t, int p) { return &block(t).h[idx(t, p, 1)]; }
    float* velocityRow(int t, int p) { return &block(t).v[idx(t, p, 1)]; }
    const float* headRow(int t, int p) const { return &block(t).h[idx(t, p, 1)]; }
    const float* velocityRow(int t, int p) const { return &block(t).v[idx(t, p, 1)]; }

private:
    struct Block {
        std::vector<float> h, v, tau, speed;
    };
    bool in(int t, int p, int j) const
    {
        return t >= 1 && t <= m_prepared && p >= 1 && p <= pipes() && j >= 1 && j <= m_sections[size_t(p - 1)];
    }
    const Block& block(int t) const { return m_blocks[size_t(t - 1) >> m_shift]; }
    Block& block(int t) { return m_blocks[size_t(t - 1) >> m_shift]; }
    size_t row(int t) const { return size_t(t - 1) & ((size_t(1) << m_shift) - 1); }
    size_t idx(int t, int p, int j) const { return row(t) * m_stride + m_offset[size_t(p - 1)] + size_t(j - 1); }
    size_t pipeIdx(int t, int p) const { return row(t) * size_t(pipes()) + size_t(p - 1); }

    int m_levels = 0;
    int m_prepared = 0;
    std::vector<int> m_sections;    // of pipe p at p − 1
    std::vector<size_t> m_offset;   // where pipe p's sections start in a level
    size_t m_stride = 0;            // the sections of a level
    int m_shift = 0;                // a block holds 2^m_shift levels
    std::vector<Block> m_blocks;
};

// The transient over levels 1 .. NT + 1. Stops early, with `stop` set,
// when a square root's radicand turns negative or a value stops being
// finite (column separation).
DivResult CalcDiversionTransient(const DivInput& in, const DivSetup& s);
// The same into `r`, whose storage is reused when the new arrays fit (a
// window keeps its last result until the next run).
void CalcDiversionTransient(const DivInput& in, const DivSetup& s, DivResult& r);
// The same, telling `progress` each level reached and the levels to run,
// from before the arrays of the second level are allocated on (a level's
// block is allocated after its step); once it returns false the march
// stops there with `cancelled` set.
void CalcDiversionTransient(const DivInput& in, const DivSetup& s, DivResult& r,
                            const std::function<bool(int level, int levels)>& progress);

// The pump's runaway message at `time` (s): "第2.350秒时水泵的转速已达到或超过飞逸转速！".
QString pumpRunawayText(float time);

// The section captions of a pipe of N reaches: "0", "1/4L", …, "L".
QString sectionCaption(int j, int reaches);

} // namespace sjf
