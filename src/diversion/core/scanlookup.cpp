#include "diversion/core/scanlookup.h"

#include "platform/core/interpolate.h"

ScanResult scanCurve(float x, const float* X, const float* Y, int n)
{
    ScanResult r;
    for (int k = 1; k < n; ++k) {
        if (X[k] == x) {
            r.outcome = ScanOutcome::Found;
            r.value = Y[k];
            return r;
        }
        if (X[k] > x) {
            r.upper = k + 1;
            r.outcome = interpolateLinear(x, Y[k - 1], X[k - 1], Y[k], X[k], r.value)
                            ? ScanOutcome::Found
                            : ScanOutcome::ZeroDivisor;
            return r;
        }
    }
    return r;
}
