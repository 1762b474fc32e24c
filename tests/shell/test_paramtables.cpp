// The bounds of every window's parameter tables, typed into their boxes:
// a closed bound is a value of its range and is accepted, an open bound is
// not, and the nearest value beyond either is refused by the parameter's
// label, as is a value beyond that single precision would narrow onto the
// bound; a value inside that narrows onto the bound stands for it, and one
// single step inside is in. The texts are the shortest that name the values
// exactly (0.9, 1e+14), so single precision, which holds neither, must not
// decide. Then windows computing from such bounds as a user types them.
#include "common/windowfixture.h"

#include "canals/core/dhxparams.h"
#include "canals/core/tzitaparams.h"
#include "channels/core/mqfparams.h"
#include "dissipators/core/ccyparams.h"
#include "dissipators/core/dxlparams.h"
#include "dissipators/core/skijumpparams.h"
#include "diversion/core/ldjlparams.h"
#include "diversion/core/lhxlparams.h"
#include "dissipators/frmtxl.h"
#include "diversion/core/thysparams.h"
#include "gates/core/gateparams.h"
#include "platform/core/paramtable.h"
#include "profiles/core/bridgeparams.h"
#include "profiles/core/hdparams.h"
#include "profiles/core/mffparams.h"
#include "tunnels/core/tunnelparams.h"
#include "unsteady/core/dambreakparams.h"
#include "unsteady/core/headraceparams.h"
#include "waterhammer/core/kresparams.h"
#include "waterhammer/core/sjcsparams.h"
#include "waterhammer/core/sjfparams.h"
#include "waterhammer/core/sjparams.h"
#include "waterhammer/core/surgeparams.h"
#include "waterhammer/frmsj.h"
#include "wave/core/waveparams.h"
#include "weirs/core/planweirparams.h"
#include "weirs/core/sideweirparams.h"
#include "weirs/core/weircoefparams.h"
#include "weirs/core/ylparams.h"

#include <QLineEdit>
#include <QLocale>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {

struct NamedTable {
    QString name;
    const ParamTable* table;
};

// Every table a window reads its boxes and rows from. A table chosen by an
// index (a type, a case, a mode) is taken for each index up to a generous
// limit; an index a table does not know answers with the table of a known
// one, which is counted once.
std::vector<NamedTable> allTables()
{
    std::vector<NamedTable> out;
    auto add = [&out](const QString& name, const ParamTable& t) {
        for (const NamedTable& n : out)
            if (n.table == &t)
                return;
        out.push_back({name, &t});
    };
    auto addIndexed = [&add](const QString& name, const std::function<const ParamTable&(int)>& of) {
        for (int k = 0; k < 16; ++k)
            add(QStringLiteral("%1(%2)").arg(name).arg(k), of(k));
    };
    add("dhx::params", dhx::params());
    addIndexed("tzita::params", [](int k) -> const ParamTable& { return tzita::params(k); });
    addIndexed("mqf::params", [](int k) -> const ParamTable& { return mqf::params(k); });
    add("ccy::spillwayParams", ccy::spillwayParams());
    add("dxl::basinParams", dxl::basinParams());
    add("skijump::skiJumpParams", skijump::skiJumpParams());
    add("ldjl::params", ldjl::params());
    add("lhxl::params", lhxl::params());
    add("thys::params", thys::params());
    add("gateParams", gateParams());
    add("bridge::bridgeParams", bridge::bridgeParams());
    add("hd::boxTable", hd::boxTable());
    add("hd::sectionTable", hd::sectionTable());
    add("mff::boxTable", mff::boxTable());
    add("mff::typeTable", mff::typeTable());
    add("mff::reachTable", mff::reachTable());
    add("tunnel::generalParams", tunnel::generalParams());
    add("tunnel::shortInletParams", tunnel::shortInletParams());
    add("tunnel::conditionParams", tunnel::conditionParams());
    add("dambreak::params", dambreak::params());
    add("headrace::params", headrace::params());
    add("kreswin::params", kreswin::params());
    add("sjcswin::params", sjcswin::params());
    add("sjcswin::columnParams", sjcswin::columnParams());
    add("sjf::divMainParams", sjf::divMainParams());
    add("sjf::divPipeParams", sjf::divPipeParams());
    add("sjwin::params", sjwin::params());
    addIndexed("surge::params", [](int k) -> const ParamTable& { return surge::params(k); });
    add("wave::boxParams(dike)", wave::boxParams(wave::Code::Dike));
    add("wave::boxParams(dam)", wave::boxParams(wave::Code::Dam));
    add("wave::helperParams", wave::helperParams());
    for (int target = 0; target < 2; ++target) {
        add(QStringLiteral("planWeirParams(arc, %1)").arg(target), planWeirParams(PlanWeirKind::Arc, target));
        add(QStringLiteral("planWeirParams(oblique, %1)").arg(target),
            planWeirParams(PlanWeirKind::Oblique, target));
    }
    addIndexed("cy::params", [](int k) -> const ParamTable& { return cy::params(k); });
    for (int type = 0; type < 16; ++type)
        for (int second = 0; second < 16; ++second)
            add(QStringLiteral("weirCoefParams(%1, %2)").arg(type).arg(second), weirCoefParams(type, second));
    addIndexed("ylParams", [](int k) -> const ParamTable& { return ylParams(k); });
    return out;
}

// The shortest text that reads back as `v` exactly.
QString exactText(double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); }

// The message reading `text` as parameter `p` of `table` gives; empty when
// the value is accepted.
QString refusal(const ParamTable& table, const Param& p, const QString& text)
{
    ParamValues values;
    values.set(p.key, text);
    InputChecker in;
    ParamReader(table, values, in).number(p.key);
    return in.message();
}

}  // namespace

TEST(ParamTables, ValuesTypedAtAndAroundEveryBoundFollowTheOneRule)
{
    const std::vector<NamedTable> tables = allTables();
    int bounds = 0;
    for (const NamedTable& t : tables) {
        for (int i = 0; i < t.table->size(); ++i) {
            const Param& p = (*t.table)[i];
            if (p.kind != ParamKind::Number)
                continue;
            struct End {
                double bound;
                bool open;
                double outward;
            };
            const End ends[] = {{p.range.low, p.range.lowOpen, -std::numeric_limits<double>::infinity()},
                                {p.range.high, p.range.highOpen, std::numeric_limits<double>::infinity()}};
            for (const End& e : ends) {
                if (!std::isfinite(e.bound))
                    continue;
                ++bounds;
                const double out = e.outward;
                const double in = -e.outward;
                // A step far below single precision's and far above
                // double's: a value that far from the bound is beyond (or
                // inside) it as typed, and no longer once narrowed.
                const double hair = e.bound == 0.0 ? 1e-50 : std::fabs(e.bound) * 1e-9;
                // The single nearest the bound, and a typed value inside
                // the bound that narrows onto it: that single itself where
                // it lies inside, or the bound moved inward by a hair.
                const float single = static_cast<float>(e.bound);
                const bool singleInside = out < 0 ? double(single) > e.bound : double(single) < e.bound;
                const double ontoSingle = singleInside ? double(single) : e.bound + std::copysign(hair, in);
                struct Case {
                    double typed;
                    bool accepted;
                    const char* what;
                };
                std::vector<Case> cases = {
                    {e.bound, !e.open, "the bound"},
                    {std::nextafter(e.bound, out), false, "the nearest value beyond"},
                    {e.bound + std::copysign(hair, out), false, "a hair beyond"},
                    {double(std::nextafter(single, static_cast<float>(in))), true, "one single inside"},
                };
                if (static_cast<float>(ontoSingle) == single)
                    cases.push_back({ontoSingle, !e.open, "inside, narrowing onto the bound"});
                const std::string where = (t.name + QStringLiteral(" “") + p.label + QStringLiteral("” ")).toStdString();
                for (const Case& c : cases) {
                    // A value the other end already refuses says nothing here.
                    const ParamRange otherEnd = e.outward < 0 ? ParamRange{-std::numeric_limits<double>::infinity(),
                                                                           p.range.high, false, p.range.highOpen}
                                                              : ParamRange{p.range.low,
                                                                           std::numeric_limits<double>::infinity(),
                                                                           p.range.lowOpen, false};
                    if (!otherEnd.contains(c.typed))
                        continue;
                    const QString text = exactText(c.typed);
                    const QString message = refusal(*t.table, p, text);
                    const std::string what = where + text.toStdString() + " (" + c.what + (e.open ? ", open" : ", closed") + ")";
                    if (c.accepted) {
                        EXPECT_TRUE(message.isEmpty()) << what << ": " << message.toStdString();
                    } else {
                        EXPECT_TRUE(message.contains(p.label)) << what << " accepted";
                    }
                }
            }
        }
    }
    // The tables were found and hold bounds at all.
    EXPECT_GT(tables.size(), 20u);
    EXPECT_GT(bounds, 100);
}

namespace {

class SkiJumpBounds : public WindowTest<FrmTXL> {};
class PipeBounds : public WindowTest<FrmSJ> {};

}  // namespace

// The hard-rock scour coefficient its own tip gives (K = 0.9) and the top
// of the table (2) compute like any other value.
TEST_F(SkiJumpBounds, ScourCoefficientAtTheEndsOfItsTableComputes)
{
    for (const char* k : {"0.9", "2"}) {
        openWindow();
        ui.clear();
        child<QLineEdit>(QStringLiteral("TxtCS(%1)").arg(skijump::ScourBox))->setText(QString::fromLatin1(k));
        compute();
        EXPECT_EQ(w->lastOutcome(), RunOutcome::Completed)
            << k << ": " << (ui.messages.empty() ? std::string() : ui.messages[0].text.toStdString());
        EXPECT_EQ(ui.count(QStringLiteral("好消息")), 1) << k;
    }
}

// The stiffest pipe wall and the thinnest pipe the window takes.
TEST_F(PipeBounds, StiffestWallAndThinnestPipeCompute)
{
    struct Case {
        std::vector<std::pair<int, const char*>> cells;
    };
    const Case cases[] = {
        {{{sjwin::row::K, "1e14"}}},
        // A pipe that thin needs a wall that stiff for a wave speed of a pipe.
        {{{sjwin::row::D, "0.01"}, {sjwin::row::Q, "0.00003"}, {sjwin::row::K, "1e14"}}},
    };
    for (const Case& c : cases) {
        openWindow();
        ui.clear();
        std::string what;
        for (const auto& [row, text] : c.cells) {
            setCell(row, QString::fromLatin1(text));
            what += std::string(text) + " ";
        }
        compute();
        EXPECT_EQ(w->outcome(), RunOutcome::Completed)
            << what << ": " << (ui.messages.empty() ? std::string() : ui.messages[0].text.toStdString());
        EXPECT_EQ(ui.count(QStringLiteral("好消息")), 1) << what;
    }
}
