#include "canals/core/jbdinput.h"

#include "canals/core/jbdparams.h"
#include "platform/core/inputcheck.h"

void requireTrapezoid(GridReader& r, int widthRow, int slopeRow, float b, float m)
{
    r.checker().require(!r.ok() || b > 0.0f || m > 0.0f,
                        QStringLiteral("“%1”与“%2”不能同时为0，请重新输入！")
                            .arg(r.label(widthRow), r.label(slopeRow)));
}

void readTransitionGrid(jbd::TransitionCase c, const GridColumns& grid, InputChecker& in,
                        TransitionInput& out)
{
    using namespace jbd;
    GridReader r(grid, in);
    auto at = [&](int row, const ParamRange& range) { return r.at(row, range); };
    const ParamRange width = ParamRange::nonNegative(kMaxWidth), slope = ParamRange::nonNegative(kMaxSlope);
    TransitionInput t;
    t.outlet = c == TransitionCase::Outlet;
    t.Q = at(RowQ, ParamRange::positive(kMaxFlow));
    t.h = at(RowH, ParamRange::positive(kMaxDepth));
    t.L = at(RowL, ParamRange::nonNegative(kMaxLength));
    t.alphaS = at(RowAlphaS, ParamRange::positive(kMaxAlpha));
    t.alphaE = at(RowAlphaE, ParamRange::positive(kMaxAlpha));
    t.zeta = at(RowZeta, ParamRange::nonNegative(kMaxZeta));
    t.bS = at(RowBS, width);
    t.mS = at(RowMS, slope);
    requireTrapezoid(r, RowBS, RowMS, t.bS, t.mS);
    t.bE = at(RowBE, width);
    t.mE = at(RowME, slope);
    requireTrapezoid(r, RowBE, RowME, t.bE, t.mE);
    t.n = at(RowN, ParamRange::positive(kMaxRoughness));
    if (in.ok())
        out = t;
}
