#include "diversion/core/scanlookup.h"

#include "platform/core/mdlcal.h"

ScanResult scanLookup(float x, const float* X, const float* Y, int n)
{
    mdlCAL& c = cal();
    c.InterpX = x;
    ScanResult r;
    for (int k = 1; k < n; ++k) {
        if (X[k] == x) {
            c.InterpResult = Y[k];
            r.outcome = ScanOutcome::Found;
            r.value = Y[k];
            return r;
        }
        if (X[k] > x) {
            c.InterpX1 = X[k - 1];
            c.InterpY1 = Y[k - 1];
            c.InterpX2 = X[k];
            c.InterpY2 = Y[k];
            if (!Interpolate(c.InterpX, c.InterpY1, c.InterpX1, c.InterpY2, c.InterpX2)) {
                r.outcome = ScanOutcome::ZeroDivisor;
                return r;
            }
            r.outcome = ScanOutcome::Found;
            r.value = c.InterpResult;
            return r;
        }
    }
    return r;
}
