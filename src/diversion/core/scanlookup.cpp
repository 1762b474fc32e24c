#include "diversion/core/scanlookup.h"

#include "platform/core/interpolate.h"
#include "platform/core/mdlcal.h"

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

ScanResult scanLookup(float x, const float* X, const float* Y, int n)
{
    mdlCAL& c = cal();
    c.InterpX = x;
    const ScanResult r = scanCurve(x, X, Y, n);
    if (r.upper > 0) {
        const int k = r.upper - 1;
        c.InterpX1 = X[k - 1];
        c.InterpY1 = Y[k - 1];
        c.InterpX2 = X[k];
        c.InterpY2 = Y[k];
    }
    if (r.found())
        c.InterpResult = r.value;
    return r;
}
