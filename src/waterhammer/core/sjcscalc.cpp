#include "waterhammer/core/sjcscalc.h"

#include <cmath>

namespace sjcs {

Result computeParameters(const Input& in)
{
    Result r;
    for (const Segment& s : in.segments) {
        r.sumL = float(double(r.sumL) + double(s.l));
        r.sumLV = float(double(r.sumLV) + double(s.l) * double(s.v));
        r.sumLC = float(double(r.sumLC) + double(s.l) / double(s.c));
    }
    r.cc = float(double(r.sumL) / double(r.sumLC));
    r.vc = float(double(r.sumLV) / double(r.sumL));
    const float ccvc = float(double(r.cc) * double(r.vc));
    r.rhoC = float(double(ccvc) / (2 * 9.81 * double(in.ho)));
    const float lvc = float(double(r.sumL) * double(r.vc));
    r.sigmaC = float(double(lvc) / (9.81 * double(in.ho) * double(in.ts)));
    r.ok = !in.segments.empty();
    for (float x : {r.sumL, r.sumLV, r.sumLC, r.cc, r.vc, r.rhoC, r.sigmaC})
        r.ok = r.ok && std::isfinite(x);
    return r;
}

float segmentVelocity(float q, float d)
{
    return float(double(q) / (3.1415927 * double(d) * double(d) / 4));
}

}  // namespace sjcs
