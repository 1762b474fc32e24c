// Inputs of the river-closure tests: the window's default gap parameters
// with a ten-point diversion curve, and a steep curve whose division
// swings at some widths.
#pragma once

#include "diversion/core/ldjlcalc.h"
#include "diversion/core/ldjlparams.h"

#include <QStringList>

namespace ldjltest {

inline QStringList curveLevels()
{
    return {"104", "104.5", "105", "105.5", "106", "106.5", "107", "107.5", "108", "109"};
}
inline QStringList curveDischarges()
{
    return {"0", "100", "250", "400", "550", "700", "850", "1000", "1200", "1600"};
}

// The defaults of the window with the ten-point curve typed in.
inline ldjl::Texts defaultsWithCurve()
{
    ldjl::Texts t = ldjl::defaultTexts();
    t.curve.clear();
    for (int k = 0; k < curveLevels().size(); ++k)
        t.curve << QStringList{curveLevels()[k], curveDischarges()[k]};
    return t;
}

inline ldjl::Input defaultInput()
{
    ldjl::Input in;
    in.Q = 1500;
    in.B0 = 80;
    in.Zd = 104;
    in.Zb = 100;
    in.t = 1;
    in.Zc = 110;
    in.mo = 1.4f;
    for (int k = 0; k < curveLevels().size(); ++k) {
        in.L.push_back(curveLevels()[k].toFloat());
        in.D.push_back(curveDischarges()[k].toFloat());
    }
    return in;
}

// Almost all the discharge is diverted below 105 m: the level rises steeply
// as the gap closes, and at some triangular widths the division swings
// across the jump of the gap discharge without settling.
inline ldjl::Input steepInput()
{
    ldjl::Input in = defaultInput();
    in.L = {104, 105, 106, 108, 110, 112, 114, 116, 118, 120};
    in.D = {0, 1400, 1420, 1440, 1460, 1480, 1500, 1520, 1540, 1560};
    return in;
}

}  // namespace ldjltest
