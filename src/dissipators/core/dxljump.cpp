#include "dissipators/core/dxljump.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kG = 9.81;
constexpr int kBisectionRounds = 10001;
constexpr int kAngleRounds = 1000;

}  // namespace

double leastContractedEnergy(float q, float phi)
{
    return 1.5 * std::cbrt(double(q) * q / (kG * double(phi) * phi));
}

float calcContractedDepth(const JumpState& s, JumpTrouble* t)
{
    if (s.gate)
        return float(double(s.eps) * s.e);
    // Without this check the bisection would climb to E01 and return it as a
    // depth after every one of its rounds.
    if (!(double(s.E01) >= leastContractedEnergy(s.q, s.phi))) {
        if (t)
            t->noContractedDepth = true;
        return 0;
    }
    const float twoG = 2.0f * 9.81f;
    const float qq = s.q * s.q;
    float a = 0, b = s.E01;
    float hc = (a + b) / 2;
    for (int k = 0; k < kBisectionRounds; ++k) {
        const float E = float(hc + qq / (double(hc) * hc * twoG * double(s.phi) * s.phi));
        if (std::fabs(double(s.E01) - E) < 0.0001)
            return hc;
        if (E < s.E01)
            b = hc;
        else
            a = hc;
        const float next = (a + b) / 2;
        // The halves no longer shrink in single precision: every further
        // round would repeat this one, so the rounds left change nothing.
        if (next == hc)
            break;
        hc = next;
    }
    if (t)
        t->contractedNotConverged = true;
    return hc;
}

float calcFroudeNumber(const JumpState& s, JumpTrouble* t)
{
    const float hc = calcContractedDepth(s, t);
    return float(s.q / (std::sqrt(kG) * std::pow(double(hc), 1.5)));
}

float calcConjugateDepth(const JumpState& s, JumpTrouble* t)
{
    if (s.Bk == s.B) {
        const float Fr = calcFroudeNumber(s, t);
        const float hc = calcContractedDepth(s, t);
        return float(hc * (std::sqrt(1 + 8 * double(Fr) * Fr) - 1) / 2);
    }
    const float hc0 = calcContractedDepth(s, t);
    if (t && t->noContractedDepth)
        return 0;
    const float hcSq = hc0 * hc0;
    const double QQ = double(s.Q) * s.Q;
    float a = 0, b = 2 * s.E01;
    float x = (a + b) / 2;
    // The contracted depth does not change within the search: found once.
    const float hc = hc0;
    for (int k = 0; k < kBisectionRounds; ++k) {
        const float F = float(double(x) * x
                              + 4 * QQ * ((1.0 / s.Bk) / x - 1.0 / s.B / hc) / ((double(s.B) + s.Bk) * kG));
        if (std::fabs(double(hcSq) - F) < 0.0001)
            return x;
        if (F < hcSq)
            a = x;
        else
            b = x;
        const float next = (a + b) / 2;
        if (next == x)
            break;  // as in the contracted-depth search
        x = next;
    }
    if (t)
        t->conjugateNotConverged = true;
    return x;
}

float calcJumpLength(JumpState& s, JumpTrouble* t)
{
    if (s.Bk == s.B) {
        const float Lj = float(6.9 * (double(calcConjugateDepth(s, t)) - calcContractedDepth(s, t)));
        s.Lk = float(0.75 * Lj);
        return Lj;
    }
    const double halfWidening = (double(s.Bk) - s.B) / 2;
    float Lj = 0;
    if (s.Fr2 <= 17) {
        if (s.Fr2 < 6) {
            const float Fr = calcFroudeNumber(s, t);
            Lj = float((1 + 0.6 * double(Fr) * Fr) * calcConjugateDepth(s, t));
        } else {
            Lj = float(4.6 * calcConjugateDepth(s, t));
        }
        s.Lk = float(0.75 * Lj);
        s.theta = float(std::atan(halfWidening / s.Lk));
        return Lj;
    }
    // A wide jump: the length of the jump in an equal-width channel, then a
    // fixed point of the side-wall angle.
    const float hc = calcContractedDepth(s, t);
    const float Fr = calcFroudeNumber(s, t);
    const float L = float(10.3 * hc * std::pow(double(Fr) - 1, 0.81));
    float alpha = 0;
    for (int k = 0; k < kAngleRounds; ++k) {
        Lj = float(double(s.B) * L / (s.B + 0.1 * L * std::tan(double(alpha))));
        s.Lk = float(0.75 * Lj);
        s.theta = float(std::atan(halfWidening / s.Lk));
        if (!(std::fabs(double(alpha) - s.theta) > 0.001))
            return Lj;
        alpha = s.theta;
    }
    if (t)
        t->angleNotConverged = true;
    return Lj;
}

float calcSillSubmergence(float ratio)
{
    static const float sigma[19] = {1.00f,  0.99f, 0.985f, 0.975f, 0.96f,  0.94f, 0.93f,
                                    0.915f, 0.90f, 0.885f, 0.865f, 0.845f, 0.815f, 0.785f,
                                    0.75f,  0.71f, 0.651f, 0.535f, 0.00f};
    // The ratios are built by repeated sums in double precision, so most
    // carry the representation error of those sums.
    double x[19];
    x[0] = 0.45;
    for (int i = 1; i <= 5; ++i)
        x[i] = x[i - 1] + 0.05;
    for (int i = 6; i <= 16; ++i)
        x[i] = x[i - 1] + 0.02;
    x[17] = 0.95;
    x[18] = 1.00;
    for (int i = 0; i < 19; ++i) {
        if (x[i] > ratio) {
            if (i == 0)
                return 1;  // a free sill
            // Two-point interpolation in single precision.
            const float x1 = float(x[i - 1]), x2 = float(x[i]);
            const float y1 = sigma[i - 1], y2 = sigma[i];
            return float(y2 - (y2 - y1) * (x2 - ratio) / (x2 - x1));
        }
    }
    return 0;  // the table's end: the sill is drowned
}

bool highDamPhi(float E0, float Q, float B, float& phi)
{
    const float q = Q / B;
    const double inner = 1 - 0.1 * std::sqrt(double(E0)) / std::cbrt(double(q));
    if (!std::isfinite(inner) || inner < 0 || E0 < 0 || !(B != 0))
        return false;
    phi = float(std::sqrt(inner));
    return std::isfinite(phi);
}

namespace {

class BasinDesign {
public:
    explicit BasinDesign(const BasinInput& in) : m_in(in) {}
    BasinResult run();

private:
    // One pass: stores Fr², asks for the jump length, and tells whether
    // the jump is submerged. False when the stage cannot go on.
    bool pass(bool& submerged);
    bool checkStage();
    void note(BasinLoop loop);
    void absorbTrouble();
    void designDeepened();
    void designSill();
    void designCombined();
    void writeBlock();

    const BasinInput& m_in;
    BasinResult m_r;
    JumpState m_s;
    JumpTrouble m_t;
    int m_stage = 1;
    float m_q1 = 0, m_S = 0, m_C = 0, m_H10 = 0, m_sigma = 1, m_prevE01 = 0;
};

void BasinDesign::note(BasinLoop loop)
{
    if (std::find(m_r.unconverged.begin(), m_r.unconverged.end(), loop) == m_r.unconverged.end())
        m_r.unconverged.push_back(loop);
}

void BasinDesign::absorbTrouble()
{
    if (m_t.contractedNotConverged)
        note(BasinLoop::Contracted);
    if (m_t.conjugateNotConverged)
        note(BasinLoop::Conjugate);
    if (m_t.angleNotConverged)
        note(BasinLoop::Angle);
    m_t.contractedNotConverged = m_t.conjugateNotConverged = m_t.angleNotConverged = false;
}

bool BasinDesign::checkStage()
{
    absorbTrouble();
    if (m_t.noContractedDepth) {
        m_r.stoppedStage = m_stage;
        m_r.stoppedNoRoot = true;
        return false;
    }
    return true;
}

bool BasinDesign::pass(bool& submerged)
{
    if (m_stage == 1)
        ++m_r.passes;
    const float Fr = calcFroudeNumber(m_s, &m_t);
    m_s.Fr2 = float(double(Fr) * Fr);
    calcJumpLength(m_s, &m_t);
    const float hc2 = calcConjugateDepth(m_s, &m_t);
    if (!checkStage())
        return false;
    submerged = hc2 < m_in.ht;
    return true;
}

void BasinDesign::designDeepened()
{
    for (int n = 0; n < 101; ++n) {
        bool submerged = false;
        if (!pass(submerged))
            return;
        if (submerged) {
            m_r.submerged = true;
            return;
        }
        const double hc2 = calcConjugateDepth(m_s, &m_t);
        const double q1 = m_q1;
        m_S = float(1.05 * hc2 - m_in.ht
                    - q1 * q1 * (1 / std::pow(double(m_in.phiOut) * m_in.ht, 2) - 1 / std::pow(1.05 * hc2, 2)) / 19.62);
        m_s.E01 = float(double(m_in.E0) + m_S);
        if (std::fabs(double(m_prevE01) - m_s.E01) < 0.001)
            return;
        m_prevE01 = m_s.E01;
    }
    note(BasinLoop::Depth);
}

void BasinDesign::designSill()
{
    const double hc2 = calcConjugateDepth(m_s, &m_t);
    const double q1 = m_q1;
    const double m = m_in.m;
    m_sigma = 1;
    m_H10 = 0.1f;
    for (int n = 0; n < 1001; ++n) {
        const float prevH10 = m_H10;
        const double headTerm = std::pow(q1 / (4.43 * m_sigma * m), 2.0 / 3);
        m_C = float(1.05 * hc2 + q1 * q1 / 19.62 / std::pow(1.05 * hc2, 2) - headTerm);
        const float hs = m_in.ht - m_C;
        m_H10 = float(headTerm);
        if (!std::isfinite(m_H10) || !std::isfinite(m_C))
            return;  // caught by the block check
        if (std::fabs(double(prevH10) - m_H10) < 0.001)
            return;
        const float ratio = hs / m_H10;
        m_sigma = ratio <= 0.45f ? 1.0f : calcSillSubmergence(ratio);
    }
    note(BasinLoop::Sill);
}

void BasinDesign::designCombined()
{
    const double ht = m_in.ht;
    const double q1 = m_q1;
    const double m = m_in.m;
    const double Frt = q1 / (std::sqrt(kG) * std::pow(ht, 1.5));
    const double hc1 = ht * (std::sqrt(1 + 8 * Frt * Frt) - 1) / 2;
    m_H10 = float(std::pow(q1 / (4.43 * m), 2.0 / 3));
    m_C = float(hc1 + q1 * q1 / 19.62 / (hc1 * hc1) / (double(m_in.phi1) * m_in.phi1) - m_H10);
    auto depth = [&] {
        const double hc2 = calcConjugateDepth(m_s, &m_t);
        const float K = float(std::pow(q1 / (4.43 * m), 2.0 / 3) - q1 * q1 / 19.62 / std::pow(1.05 * hc2, 2));
        m_S = float(1.05 * hc2 - m_C - K);
    };
    depth();
    for (int n = 0; n < 1001; ++n) {
        m_s.E01 = float(double(m_in.E0) + m_S);
        if (std::fabs(double(m_prevE01) - m_s.E01) < 0.001)
            return;
        m_prevE01 = m_s.E01;
        const float Fr = calcFroudeNumber(m_s, &m_t);
        m_s.Fr2 = float(double(Fr) * Fr);
        calcJumpLength(m_s, &m_t);
        if (!checkStage())
            return;
        depth();
    }
    note(BasinLoop::Combined);
}

void BasinDesign::writeBlock()
{
    BasinBlock b;
    b.stage = m_stage;
    b.hc = calcContractedDepth(m_s, &m_t);
    b.Fr = calcFroudeNumber(m_s, &m_t);
    b.hc2 = calcConjugateDepth(m_s, &m_t);
    b.Lj = calcJumpLength(m_s, &m_t);
    if (!checkStage())
        return;
    b.S = m_in.type == BasinType::EndSill ? 0.0f : m_S;
    b.C = m_C;
    b.Lk = m_s.Lk;
    b.B = m_s.B;
    b.Bk = m_s.Bk;
    b.hasAngle = m_s.Bk != m_s.B;
    b.thetaDeg = float(double(m_s.theta) * 180 / 3.1415927f);
    b.sigma = m_sigma;
    const float values[] = {b.hc, b.Fr, b.hc2, b.Lj, b.S, b.C, b.Lk, b.thetaDeg, b.sigma};
    for (float v : values) {
        if (!std::isfinite(v)) {
            m_r.stoppedStage = m_stage;
            m_r.stoppedNoRoot = false;
            return;
        }
    }
    m_r.blocks.push_back(b);
}

BasinResult BasinDesign::run()
{
    m_s.gate = m_in.gate;
    m_s.e = m_in.e;
    m_s.eps = m_in.eps;
    m_s.Q = m_in.Q;
    m_s.B = m_in.B;
    m_s.Bk = m_in.Bk;
    m_s.phi = m_in.phi;
    m_prevE01 = m_in.E0;
    m_s.E01 = m_in.E0;
    m_s.q = m_in.Q / m_in.B;
    m_q1 = m_in.Q / m_in.Bk;

    if (m_in.type == BasinType::Deepened) {
        designDeepened();
    } else {
        bool submerged = false;
        if (!pass(submerged))
            return m_r;
        m_r.submerged = submerged;
        if (!submerged) {
            if (m_in.type == BasinType::EndSill)
                designSill();
            else
                designCombined();
        }
    }
    if (m_r.stoppedStage)
        return m_r;
    if (m_r.submerged) {
        m_r.hc = calcContractedDepth(m_s, &m_t);
        m_r.Fr = calcFroudeNumber(m_s, &m_t);
        m_r.hc2 = calcConjugateDepth(m_s, &m_t);
        absorbTrouble();
        return m_r;
    }
    writeBlock();
    // Further sills below an end sill that leaves the jump behind it free.
    while (m_in.type == BasinType::EndSill && !m_r.stoppedStage && ++m_stage <= 5) {
        m_s.E01 = m_C + m_H10;
        m_s.q = m_in.Q / m_in.Bk;
        m_s.B = m_in.Bk;
        m_s.phi = m_in.phi1;
        const float Fr = calcFroudeNumber(m_s, &m_t);
        m_s.Fr2 = float(double(Fr) * Fr);
        const float hc2 = calcConjugateDepth(m_s, &m_t);
        if (!checkStage())
            break;
        if (!(hc2 > m_in.ht))
            break;
        bool submerged = false;
        if (!pass(submerged))
            break;
        designSill();
        writeBlock();
    }
    return m_r;
}

}  // namespace

BasinResult designBasin(const BasinInput& in)
{
    return BasinDesign(in).run();
}
