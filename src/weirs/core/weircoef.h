// The discharge coefficient m of a frontal weir, for the six weir types of
// the discharge-coefficient window: the input read from its grid, the
// flow-type check, the handbook formulas, and the lookup request where a
// table or chart gives m. QtCore only; the lookup itself is made by the
// window.
#pragma once

#include "lookup/core/lookuprequest.h"
#include "platform/core/paramtable.h"
#include "weirs/core/weircoefparams.h"

#include <QString>

struct GridColumns;
class InputChecker;

struct WeirCoefInput {
    wc::WeirType type = wc::WeirType::SillBroad;
    int second = -1;     // the second list's index, -1 without one
    QString typeName;
    QString secondName;
    float H = 0, P = 0, delta = 0;
    float r = 0, thetaDeg = 0, f = 0;  // entrance (type 0) or wing walls (type 1: r, θ, e)
    float B = 0, b = 0, e = 0;         // type 1
    float Hd = 0, v = 0, c = 0;        // type 2 (Hd also type 3)
    float l = 0, theta1 = 0, theta2 = 0, alpha = 0;  // type 3
    float sigmaPhi = 0, sigmaH = 0, kAlpha = 0;      // type 3
};

// Reads the value column of a weir type's rows into `in`; a bad value is
// named by its row's label and stops the run.
void readWeirCoefGrid(const GridColumns& grid, int type, int second, InputChecker& checker,
                      WeirCoefInput& in);


enum class CoefPath {
    Formula,   // m computed
    Table,     // m is read off a handbook table in the lookup window
    WesChart,  // m/md is read off the WES chart (low weir)
};

struct WeirCoefResult {
    bool ok = false;
    QString refusalTitle;
    QString refusalText;
    CoefPath path = CoefPath::Formula;
    float m = 0;
    float H0 = 0;        // type 2
    float thetaRad = 0;  // types 0 "斜坡式", 1 "八字形"
};

// Checks the flow type and gives m by formula, or says which lookup gives
// it. Refusals carry their title and message.
WeirCoefResult computeWeirCoef(const WeirCoefInput& in);

// The lookup request of a table or chart path (caller: the
// discharge-coefficient window).
lookup::Request weirCoefRequest(const WeirCoefInput& in, const WeirCoefResult& r);

// m from a looked-up value: the type II polyline section is 2 % above the
// type I table; every other table value is m itself.
float tableCoefficient(const WeirCoefInput& in, float looked);

// The message of a table lookup closed without a result.
QString noLookupResultText();
// The message of a chart lookup closed without a result.
QString noChartResultText();
