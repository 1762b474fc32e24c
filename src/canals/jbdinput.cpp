#include "canals/jbdinput.h"

#include "canals/jbdlayout.h"
#include "platform/core/inputcheck.h"

void requireTrapezoid(GridReader& r, int widthRow, int slopeRow, float b, float m)
{
    r.checker().require(!r.ok() || b > 0.0f || m > 0.0f,
                        QStringLiteral("“%1”与“%2”不能同时为0，请重新输入！")
                            .arg(r.label(widthRow), r.label(slopeRow)));
}

void readTransitionGrid(int caseIndex, const GridColumns& grid, InputChecker& in,
                        TransitionInput& out)
{
    using namespace jbd;
    GridReader r(grid, in);
    auto at = [&](int row, Need need) { return r.at(row, need); };
    TransitionInput t;
    t.outlet = caseIndex == Outlet;
    t.Q = at(RowQ, Need::Positive);
    t.h = at(RowH, Need::Positive);
    t.L = at(RowL, Need::NonNegative);
    t.alphaS = at(RowAlphaS, Need::Positive);
    t.alphaE = at(RowAlphaE, Need::Positive);
    t.zeta = at(RowZeta, Need::NonNegative);
    t.bS = at(RowBS, Need::NonNegative);
    t.mS = at(RowMS, Need::NonNegative);
    requireTrapezoid(r, RowBS, RowMS, t.bS, t.mS);
    t.bE = at(RowBE, Need::NonNegative);
    t.mE = at(RowME, Need::NonNegative);
    requireTrapezoid(r, RowBE, RowME, t.bE, t.mE);
    t.n = at(RowN, Need::Positive);
    if (in.ok())
        out = t;
}
