// Water hammer in a single pipe closed by a valve, by the method of
// characteristics. A straight pipe of constant inner diameter runs from a
// reservoir of constant head to a valve whose relative opening falls as
// τ = (1 − t/Ts)^m. The pipe is cut into n equal reaches and the time step
// lets a wave cross one reach per step (Δt = L/(n·c)); friction follows
// Darcy–Weisbach with a constant λ and the slope of the pipe axis counts.
//
// Units: heads and lengths m, discharge m3/s, velocities m/s, times s,
// Ew and K in N/m2 and N/m3, ρ in kg/m3, θ in degrees (positive when the
// pipe falls from the reservoir towards the valve). QtCore only.
//
// Precision: every stored quantity is single precision; each formula is
// evaluated in double precision and rounded when stored; the head and
// velocity of an interior section are half the sum of two partial sums,
// each rounded to single precision before they are added.
#pragma once

#include <QString>
#include <vector>

namespace sj {

// Largest number of time steps and of table cells ((NT + 2)·(n + 3)) a run
// may produce: the result table keeps a header row, a time column and an
// opening column beside the heads.
constexpr int kMaxSteps = 32765;
constexpr long long kMaxTableCells = 1000000;
// The wave speeds of real pressure pipes, from a very soft pipe holding air
// to a rigid one (m/s); the inputs' ranges alone still allow speeds beyond.
constexpr int kMinWaveSpeed = 50;
constexpr int kMaxWaveSpeed = 1700;

struct Input {
    float ho = 0;      // pressure head at the pipe inlet in steady flow
    float q = 0;       // steady discharge
    float l = 0;       // pipe length
    float d = 0;       // inner diameter
    float theta = 0;   // axis angle, degrees
    float lambda = 0;  // friction factor
    float ts = 0;      // valve closing time (0: shut at the first step)
    float tmax = 0;    // longest time to compute
    int n = 0;         // number of reaches (>= 1)
    float ew = 0;      // bulk modulus of water
    float rho = 0;     // density of water
    float k = 0;       // resistance coefficient of the pipe wall
    int m = 0;         // exponent of the closure law (>= 0)
};

// The values worked out before the march.
struct Prepared {
    float r = 0;      // D/2
    float theta = 0;  // radians
    float c = 0;      // wave speed
    float dt = 0;     // time step
    int nt = 0;       // number of time steps: levels 1 … NT + 1
    float v0 = 0;     // steady velocity
    float cg = 0;     // c/g
    float fv = 0;     // λ·Δt/(2D)
    float fh = 0;     // λ·L/(2g·D·n)
};

// The rounding of the two whole-number inputs: to the nearest whole number,
// halves to the even one.
int roundHalfEven(double v);

// The derived values in their order (no checks).
Prepared prepare(const Input& in);

// Why a set of inputs cannot be computed, or empty when it can: the steady
// head at the valve must be positive, the wave speed usable and the number
// of steps and table cells within their limits. The inputs' own ranges are
// checked by the window's reader.
QString refusal(const Input& in, const Prepared& p);

struct Result {
    bool ok = false;
    QString message;   // why there is no result when !ok
    Input in;
    Prepared p;
    int levels = 0;    // NT + 1
    int sections = 0;  // n + 1
    // Row-major, level i (0-based) and section j (0-based): i·sections + j.
    std::vector<float> h;    // piezometric head, datum at the valve
    std::vector<float> v;    // velocity, positive towards the valve
    std::vector<float> tau;  // relative valve opening per level

    float head(int i, int j) const { return h[size_t(i) * size_t(sections) + size_t(j)]; }
    float velocity(int i, int j) const { return v[size_t(i) * size_t(sections) + size_t(j)]; }
    // Time of level i (0-based): i·Δt.
    double time(int i) const { return double(i) * double(p.dt); }
    // Pressure head at level i, section j (0-based): H less the section's
    // elevation above the valve, formed in double precision.
    double pressureHead(int i, int j) const;
};

// The preparation and the characteristics march. A refused input gives
// ok = false with its reason; so does a march whose results are not finite.
Result computeWaterHammer(const Input& in);

// The march alone, on prepared values (the benchmark times it apart).
void march(Result& res);

}  // namespace sj
