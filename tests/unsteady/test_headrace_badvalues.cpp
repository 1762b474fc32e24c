// Bad values swept over the headrace window's parameter rows: each of empty,
// "abc", -1, 0, 1e30 and 1e-30 typed alone into one row of the example, then
// "开始计算". Each press ends in a message naming the row (or the other row
// of a rule between two), a run stopped with its reason, or results a
// headrace can have.
#include "weirs/badvalues.h"

#include "unsteady/frmfhd.h"

namespace {

class HeadraceSweep : public BadValueSweep<frmFHD> {};

}  // namespace

TEST_F(HeadraceSweep, EveryRowGivesANamedMessageOrAPlausibleResult)
{
    openWindow();
    sweep(gridInputs(1), QStringLiteral("工程1.txt"), QStringLiteral("frmFHD"), {}, QStringLiteral("二、计算结果"));
}
