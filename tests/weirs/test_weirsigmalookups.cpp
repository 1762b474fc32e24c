// The σs and ξ0 lookups of the weir-flow window without windows: the grid
// read, the requests, the free-or-submerged decision of the
// Creager-Ofitserov weir and the branches of the polyline low weir, with a
// scripted lookup service standing in for the lookup window.
#include "lookup/core/lookuprequest.h"
#include "weirs/core/weirsigmalookups.h"
#include "weirs/core/ylparams.h"
#include "weirfixture.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace {

using lookup::Request;

using yl::SigmaInputs;

// Answers each lookup with the next scripted y and keeps the requests.
class ScriptedLookups : public yl::SigmaLookupService {
public:
    explicit ScriptedLookups(std::deque<QString> answers) : m_answers(std::move(answers)) {}
    QString lookUp(const Request& req) override
    {
        asked.push_back(req);
        if (m_answers.empty())
            return QString();
        const QString y = m_answers.front();
        m_answers.pop_front();
        return y;
    }
    std::vector<Request> asked;

private:
    std::deque<QString> m_answers;
};

GridColumns columns(yl::WeirType type, weirtest::Cells cells = {})
{
    const YlGrid g = weirtest::gridFor(type, cells);
    GridColumns c;
    c.labels = g.labels;
    c.values = g.values;
    return c;
}

SigmaInputs sigmaInputs(yl::WeirType type, weirtest::Cells cells = {}, int second = -1, float alpha = 0)
{
    SigmaInputs in;
    QString why;
    EXPECT_TRUE(yl::readSigmaInputs(yl::SigmaButton::Sigma, yl::indexOf(type), second, columns(type, cells), alpha, in, &why))
        << why.toStdString();
    return in;
}

QString title(const Request& r) { return r.table ? r.table->title : QString(); }

TEST(WeirSigmaLookups, BroadCrestedDefaultsLookUpTable328AtHsOverH0)
{
    const SigmaInputs in = sigmaInputs(yl::WeirType::BroadCrestSill);
    EXPECT_FLOAT_EQ(in.hs, 2.0f);
    EXPECT_FLOAT_EQ(in.v0, 0.0f);
    EXPECT_FLOAT_EQ(in.H0, 10.0f);
    EXPECT_FLOAT_EQ(in.dz, 8.0f);
    // Types 0, 1 and 4 alike: the request sets x and the column query itself.
    for (int type : {0, 1, 4}) {
        SigmaInputs t = in;
        t.type = type;
        const lookup::SetUp s = lookup::lookupSetUp(yl::broadCrestedSigmaRequest(t));
        ASSERT_TRUE(s.table);
        EXPECT_EQ(s.table->title, QStringLiteral("表3-2-8"));
        EXPECT_EQ(s.queryLine7, QStringLiteral("hs/H0=0.200"));
        EXPECT_EQ(s.x.value_or(QString()), QStringLiteral("0.200"));
        EXPECT_FLOAT_EQ(s.colQuery, 0.2f);
    }
    struct Case {
        int type;
        const char* y;
        int row;
        const char* text;
    };
    const Case cases[] = {{0, "0.9750", 13, "0.9750"}, {1, "0.9750", 12, "0.9750"}, {4, "0.9750", 13, "0.975"},
                          {0, "", -1, ""}};
    for (const Case& c : cases) {
        SigmaInputs t = in;
        t.type = c.type;
        ScriptedLookups svc({QString::fromUtf8(c.y)});
        const yl::SigmaOutcome out = yl::LookupSigmaSBroadCrested(t, svc);
        EXPECT_EQ(out.row, c.row) << c.type;
        EXPECT_EQ(out.text, QString::fromUtf8(c.text));
        EXPECT_TRUE(out.message.isEmpty());
    }
}

TEST(WeirSigmaLookups, CreagerDecisionOnTheDefaults)
{
    const SigmaInputs in = sigmaInputs(yl::WeirType::Creager);
    ScriptedLookups look({QString()});
    yl::LookupSigmaSCreager(in, look);
    ASSERT_FALSE(look.asked.empty());
    const lookup::SetUp chart = lookup::lookupSetUp(look.asked[0]);
    EXPECT_EQ(chart.chart, lookup::Chart::CreagerDrop);
    EXPECT_EQ(chart.queryLine0, QStringLiteral("mq=0.320"));
    EXPECT_EQ(chart.queryLine7, QStringLiteral("H/P2=2.000"));
    // Closing the chart hands nothing back: the ξ0 row stays.
    EXPECT_EQ(lookup::handBackFor(look.asked[0], QStringLiteral("1.7")).target, lookup::Target::Nothing);

    struct Case {
        const char* reading;
        const char* sigma;  // the σs window's y
        bool decided;
        const char* regime;
        const char* table;  // the σs window's table, "-" none shown
        const char* row15;
    };
    const Case cases[] = {
        {"1.6", "", true, "自由泄流", "-", "1.000"},
        {"1.2", "", true, "自由泄流", "-", "1.000"},
        {"1.7", "0.9850", true, "淹没泄流", "表3-3-7", "0.985"},
        // Without a reading, or without σs, nothing is decided.
        {"", "", false, "", "-", ""},
        {"1.7", "", false, "", "表3-3-7", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reading);
        ScriptedLookups svc({QString::fromUtf8(c.reading), QString::fromUtf8(c.sigma)});
        const yl::SigmaOutcome out = yl::LookupSigmaSCreager(in, svc);
        EXPECT_EQ(out.decided, c.decided);
        EXPECT_EQ(out.message.isEmpty(), c.decided);
        EXPECT_EQ(out.regime, QString::fromUtf8(c.regime));
        EXPECT_EQ(out.row, c.decided ? 15 : -1);
        EXPECT_EQ(out.text, QString::fromUtf8(c.row15));
        if (QString::fromUtf8(c.table) == QStringLiteral("-")) {
            EXPECT_EQ(svc.asked.size(), 1u);
        } else {
            ASSERT_EQ(svc.asked.size(), 2u);
            const lookup::SetUp s = lookup::lookupSetUp(svc.asked[1]);
            EXPECT_EQ(title(svc.asked[1]), QString::fromUtf8(c.table));
            EXPECT_EQ(s.queryLine0, QStringLiteral("hs/H0=0.200"));
            EXPECT_EQ(s.queryLine7, QStringLiteral("δ/H=2.000"));
            EXPECT_EQ(svc.asked[1].queryLine8.value_or(QString()), QStringLiteral("α=60°"));
        }
    }
}

TEST(WeirSigmaLookups, CreagerSubmergedTableFollowsPOverH)
{
    struct Case {
        const char* P;
        const char* table;  // "" no table
        const char* x;
    };
    // H 10: P/H exactly 3, exactly 2.5, and between.
    const Case cases[] = {{"30", "表3-3-6", "0.200"}, {"25", "表3-3-7", ""}, {"27.5", "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.P);
        const SigmaInputs in = sigmaInputs(yl::WeirType::Creager, {{2, c.P}});
        ScriptedLookups svc({QStringLiteral("5"), QStringLiteral("0.99")});
        const yl::SigmaOutcome out = yl::LookupSigmaSCreager(in, svc);
        ASSERT_EQ(svc.asked.size(), 2u);
        EXPECT_EQ(out.regime, QStringLiteral("淹没泄流"));
        const lookup::SetUp s = lookup::lookupSetUp(svc.asked[1]);
        EXPECT_EQ(s.table ? s.table->title : QString(), QString::fromUtf8(c.table));
        EXPECT_EQ(s.x.value_or(QString()), QString::fromUtf8(c.x));
        // Only the two tables hand their σs back; the bare window hands nothing.
        EXPECT_EQ(lookup::handBackFor(svc.asked[1], QStringLiteral("0.99")).target,
                  *c.table ? lookup::Target::SubmergenceSigma : lookup::Target::Nothing);
    }
}

TEST(WeirSigmaLookups, FreeOutflowWhateverTheReadingWhenNoDepthOrLargeDrop)
{
    // hs = 0 (ht = P2), and Δz/H ≥ 1 (ht below P2): free, even unread.
    for (const char* ht : {"5", "4"}) {
        for (const char* reading : {"", "9"}) {
            const SigmaInputs in = sigmaInputs(yl::WeirType::Creager, {{5, ht}});
            ScriptedLookups svc({QString::fromUtf8(reading)});
            const yl::SigmaOutcome out = yl::LookupSigmaSCreager(in, svc);
            EXPECT_EQ(svc.asked.size(), 1u);
            EXPECT_EQ(out.regime, QStringLiteral("自由泄流"));
            EXPECT_EQ(out.text, QStringLiteral("1.000"));
        }
    }
}

TEST(WeirSigmaLookups, PolylineBranchesBySectionAndDeltaOverH)
{
    using W = yl::PolylinePath;
    struct Case {
        int section;
        float r, s;
        W::Way way;
        float alpha;  // 0: unchanged
    };
    const Case cases[] = {
        {2, 0.7f, 2.5f, W::Creager, 90},     {2, 2.6f, 2.5f, W::BroadCrested, 0},
        {2, 2.6f, 2.8f, W::Nothing, 0},      {2, 1.5f, 2.5f, W::Nothing, 0},
        {0, 2.5f, 0, W::Creager, 90},        {1, 1.0f, 0, W::Creager, 60},
        {-1, 1.0f, 0, W::Creager, 0},        {0, 3.0f, 0, W::BroadCrested, 0},
        {0, 0.5f, 0, W::Nothing, 0},         {0, 12.0f, 0, W::Nothing, 0},
        {3, 1.0f, 0, W::Nothing, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.section << " " << c.r << " " << c.s);
        const W p = yl::polylineSigmaPath(c.section, c.r, c.s);
        EXPECT_EQ(p.way, c.way);
        EXPECT_FLOAT_EQ(p.alpha.value_or(0.0f), c.alpha);
    }
    // Through Cmd8's dispatch: "Ⅲ型" at δ/H 0.7 takes the chart with α 90
    // and puts σs into row 13.
    const SigmaInputs in = sigmaInputs(yl::WeirType::Polyline, {{3, "7"}}, 2);
    ScriptedLookups svc({QStringLiteral("5"), QStringLiteral("0.98")});
    const yl::SigmaOutcome out = yl::sigmaLookup(in, svc);
    ASSERT_EQ(svc.asked.size(), 2u);
    EXPECT_EQ(svc.asked[0].chart.value_or(lookup::Chart::None), lookup::Chart::CreagerDrop);
    EXPECT_FLOAT_EQ(svc.asked[1].q.alphaDeg, 90.0f);
    EXPECT_EQ(out.row, 13);
    EXPECT_EQ(out.text, QStringLiteral("0.980"));
}

TEST(WeirSigmaLookups, PierShapeTableOnTheDefaults)
{
    SigmaInputs in;
    QString why;
    ASSERT_TRUE(yl::readSigmaInputs(yl::SigmaButton::PierShape, yl::indexOf(yl::WeirType::Creager), -1, columns(yl::WeirType::Creager), 0, in, &why));
    const Request req = yl::pierShapeRequest(in);
    const lookup::SetUp s = lookup::lookupSetUp(req);
    ASSERT_TRUE(s.table);
    EXPECT_EQ(s.table->title, QStringLiteral("表3-3-8"));
    EXPECT_EQ(s.table->text(4, 0), QStringLiteral("直角形"));
    EXPECT_EQ(s.table->text(7, 7), QStringLiteral("0.46"));
    EXPECT_EQ(s.queryLine0, QStringLiteral("hs/Ho=0.200"));
    EXPECT_EQ(s.queryLine7, QStringLiteral("a/Ho=0.000"));
    EXPECT_EQ(lookup::handBackFor(req, QStringLiteral("0.8000")).row, 13);
}

TEST(WeirSigmaLookups, BadCellsRefuseWithTheRowNamed)
{
    struct Case {
        yl::SigmaButton button;
        yl::WeirType type;
        int row;
        const char* text;
        const char* label;
    };
    const Case cases[] = {
        {yl::SigmaButton::Sigma, yl::WeirType::Creager, 5, "abc", "下游水深ht(m)"},
        {yl::SigmaButton::Sigma, yl::WeirType::Creager, 1, "0", "堰前水头H(m)"},
        {yl::SigmaButton::Sigma, yl::WeirType::Creager, 4, "0", "下游堰高P2(m)"},
        {yl::SigmaButton::Sigma, yl::WeirType::Polyline, 11, "0", "设计水头Hd"},
        {yl::SigmaButton::PierK, yl::WeirType::Wes, 9, "0", "设计水头Hd(m)"},
        {yl::SigmaButton::PierShape, yl::WeirType::Creager, 12, "x", "墩平面位置a(m)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        GridColumns g = columns(c.type);
        g.values[c.row] = QString::fromUtf8(c.text);
        SigmaInputs in;
        QString why;
        EXPECT_FALSE(yl::readSigmaInputs(c.button, yl::indexOf(c.type), -1, g, 0, in, &why));
        EXPECT_TRUE(why.contains(QString::fromUtf8(c.label))) << why.toStdString();
    }
}

}  // namespace
