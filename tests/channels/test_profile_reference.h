// An independent reference for water-surface profiles in a trapezoidal
// channel: the distance along the channel between two depths, from
// dh/dl = (i - J) / (1 - alpha Q^2 B / (g A^3)) with Manning's J, integrated
// finely in double precision. Written from the textbook equation, not from
// the code under test.
#pragma once

#include "channels/core/mqfreport.h"
#include "channels/core/profile.h"

#include <cmath>

struct TrapezoidChannel {
    double b = 3, m = 1.5, q = 10, n = 0.025, i = 0.0005, alpha = 1;

    // dl/dh at depth h.
    double dldh(double h) const
    {
        const double A = h * (b + m * h);
        const double chi = b + 2 * h * std::sqrt(1 + m * m);
        const double B = b + 2 * m * h;
        const double R = A / chi;
        const double v = q / A;
        const double J = v * v * n * n / std::pow(R, 4.0 / 3.0);
        const double fr2 = alpha * q * q * B / (9.81 * A * A * A);
        return (1 - fr2) / (i - J);
    }

    // Signed distance from depth h1 to depth h2 (composite Simpson).
    double distance(double h1, double h2, int intervals = 4000) const
    {
        const double d = (h2 - h1) / intervals;
        double s = dldh(h1) + dldh(h2);
        for (int k = 1; k < intervals; ++k)
            s += (k % 2 ? 4 : 2) * dldh(h1 + k * d);
        return s * d / 3;
    }

    // The inputs of a profile to trace in this channel.
    ProfileData data(float startDepth, float lengthL, int controlEnd) const
    {
        ProfileData d;
        d.section.shape = 1;
        d.section.b = static_cast<float>(b);
        d.section.m = static_cast<float>(m);
        d.Q = static_cast<float>(q);
        d.n = static_cast<float>(n);
        d.i = static_cast<float>(i);
        d.alpha = static_cast<float>(alpha);
        d.h = startDepth;
        d.L = lengthL;
        d.controlEnd = controlEnd;
        return d;
    }
    // Makes that profile the one the tests' helpers below trace.
    void apply(float startDepth, float lengthL, int controlEnd) const;
};

// The profile the helpers trace: the test's own record, set by
// TrapezoidChannel::apply and changed by a test where it needs to.
inline ProfileData& profileUnderTest()
{
    static ProfileData d;
    return d;
}

inline void TrapezoidChannel::apply(float startDepth, float lengthL, int controlEnd) const
{
    profileUnderTest() = data(startDepth, lengthL, controlEnd);
}

inline ProfileData stateProfile() { return profileUnderTest(); }

// A profile routine's result with its report lines and message as the
// report unit words them.
struct WordedProfile : ProfileResult {
    QStringList lines;
    QString message;
};

inline WordedProfile worded(const ProfileResult& r)
{
    WordedProfile w;
    static_cast<ProfileResult&>(w) = r;
    w.lines = profileLines(r);
    w.message = profileMessage(r);
    return w;
}

inline WordedProfile stepProfile() { return worded(ProfileByStepMethod(stateProfile())); }
inline WordedProfile exponentProfile() { return worded(ProfileByExponentMethod(stateProfile())); }
