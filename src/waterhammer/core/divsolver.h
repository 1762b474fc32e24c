// The march of the diversion-system transient, inside the computation: the
// solver over all pipes and levels (divsolver.cpp: the steady state, the
// interior sections, the march) and its boundaries (divboundaries.cpp: the
// reservoir, the tailwater, the junctions, dead ends, valves, turbines and
// pumps). Not for use outside these files; CalcDiversionTransient()
// (divhammer.h) is the entry.
//
// QtCore only.
#pragma once

#include "waterhammer/core/divhammer.h"

#include <QString>
#include <map>
#include <vector>

namespace sjf::divsolver {

constexpr double kEndTolerance = 0.001;      // m of head, end iterations and bisections
constexpr double kValveTolerance = 1e-5;     // relative discharge
constexpr int kEndPasses = 100;
constexpr int kBisectionPasses = 1001;

inline const DivPipe& pipeOf(const DivInput& in, int p) { return in.pipes[size_t(p - 1)]; }

// The bracket of a bisection on one unknown, from 0 up to `high`: the low
// end kept in double and the high end in float, the precision the results
// have always been computed in; each trial is the middle.
class Bracket {
public:
    explicit Bracket(float high) : hi(high) {}
    float mid() const { return float((lo + hi) / 2); }
    // Trial x gave too much (the root lies below it) or not.
    void narrow(float x, bool tooHigh)
    {
        if (tooHigh)
            hi = x;
        else
            lo = x;
    }

private:
    double lo = 0;
    float hi;
};

class Solver {
public:
    Solver(const DivInput& in, const DivSetup& s, DivResult& r) : in(in), s(s), r(r), m(int(in.pipes.size()))
    {
        const size_t n = size_t(m + 1);
        waveOverG.assign(n, 0);
        frictionDt.assign(n, 0);
        frictionHead.assign(n, 0);
        sinTheta.assign(n, 0);
        for (int k = 1; k <= m; ++k) {
            const DivPipe& d = pipeOf(in, k);
            const int N = s.reaches[size_t(k)];
            waveOverG[size_t(k)] = float(d.c / 9.81);
            frictionDt[size_t(k)] = d.lambda * s.dt / (d.D * 2);
            frictionHead[size_t(k)] = float(double(d.L * d.lambda) / (double(float(N) * d.D) * 19.62));
            sinTheta[size_t(k)] = std::sin(double(s.theta[size_t(k)]));
        }
        energy.assign(n, 0.0);
        // Each pipe's following pipes, found once for the whole run: the
        // junctions look them up at every level.
        successors.assign(n, {});
        for (int k = 1; k <= m; ++k) {
            const int pr = pipeOf(in, k).pred;
            if (pr >= 1 && pr <= m && pr != k)
                successors[size_t(pr)].push_back(k);
        }
    }

    void steadyState();
    void run(const std::function<bool(int level, int levels)>& progress);

private:
    // The forward relation at p's last section: V = value − slope·H.
    struct Relation {
        float value = 0;
        float slope = 0;
        float footV = 0;
        float footH = 0;
    };
    Relation forward(int t, int p) const;
    Relation backward(int t, int k) const;
    void interior(int t, int p);
    bool intake(int t, int p);
    bool tailwater(int t, int p);
    bool branchJunction(int t, int p);
    bool seriesJunction(int t, int p);
    // The head Hj at the end e of p, halved between 0 and twice its first
    // value until the head `headFromOutflow` writes there from the
    // following pipes agrees with it; each trial head is written at the end
    // with its velocity from f (also into Vp) and `loss` carries it across
    // the junction loss. False when the passes run out.
    template <class HeadFromOutflow, class Loss>
    bool settleJunction(int t, int p, int e, const Relation& f, float& Hj, float& Vp,
                        HeadFromOutflow headFromOutflow, Loss loss)
    {
        Bracket bracket(2 * Hj);
        Hj = bracket.mid();
        for (int pass = 0; pass < kBisectionPasses; ++pass) {
            headFromOutflow();
            if (std::fabs(double(Hj) - r.head(t, p, e)) < kEndTolerance)
                return true;
            bracket.narrow(Hj, Hj > r.head(t, p, e));
            Hj = bracket.mid();
            r.setHead(t, p, e, Hj);
            r.setVelocity(t, p, e, f.value - f.slope * Hj);
            Vp = r.velocity(t, p, e);
            loss();
        }
        return false;
    }
    void deadEnd(int t, int p);
    // A chamber pipe's ends: no boundary computes them (the junction takes
    // the chamber's curve); they hold 0 at every level.
    void chamberEnds(int t, int p)
    {
        const int e = s.reaches[size_t(p)] + 1;
        for (int j : {1, e}) {
            r.setHead(t, p, j, 0);
            r.setVelocity(t, p, j, 0);
        }
    }
    bool valve(int t, int p);
    // A draft tube q behind the outlet of p (valve or turbine): the outlet
    // law in terms relative to the rated flow and the upstream head.
    struct DraftTubeLaw {
        float Hup, h0, Vr, Vr2, rho1, rho2, xiA, vA, vB;
        float xi1(float v) const { return xiA + rho1 * (vA - v); }
        float xi2(float v) const { return -rho2 * (vB - Vr * v / Vr2); }
    };
    DraftTubeLaw draftTube(int t, int p, int q) const;
    // Writes the outlet of p and the start of q for the relative velocity
    // vNew; false (the march stopped with `reverse`) when the head behind
    // the outlet stands above the head before it.
    bool closeDraftTube(int t, int p, int q, const DraftTubeLaw& dt, float tau, float vNew,
                        const QString& reverse);
    // The opening of p's valve or guide vanes at level t (written there).
    float openingAt(int t, int p);
    // The following pipe of p (the highest-numbered one naming p), or 0.
    int follower(int p) const;
    // The turbine's head and discharge at trial speed n: written at the end
    // of p (and the start of q); the unit speed of the last pass returned.
    bool turbineEnd(int t, int p, int q, float tau, float n, float& unitSpeed);
    bool turbineConstSpeed(int t, int p);
    bool turbineVarSpeed(int t, int p);
    bool pump(int t, int p);
    void note(int p, const QString& what, int t);
    bool stopAt(int t, int p, const QString& cause)
    {
        r.stop = {t, p, cause, QString()};
        return false;
    }
    bool finiteLevel(int t);

    const DivInput& in;
    const DivSetup& s;
    DivResult& r;
    int m;
    std::vector<float> waveOverG, frictionDt, frictionHead;
    std::vector<double> sinTheta;
    std::map<std::pair<int, QString>, size_t> noteIndex;
    std::vector<double> energy;   // accumulated energy of each variable-speed turbine (kJ)
    std::vector<std::vector<int>> successors;   // the pipes naming p as predecessor, rising
    std::vector<Relation> branchRelations;      // a branch junction's backward relations, reused
};

} // namespace sjf::divsolver
