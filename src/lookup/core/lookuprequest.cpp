#include "lookup/core/lookuprequest.h"

#include "lookup/core/interpolationboxes.h"
#include "platform/core/inputcheck.h"

#include <cmath>

namespace lookup {

namespace {

// A ratio of two single-precision quantities; none for a zero divisor.
std::optional<float> ratio(float num, float den)
{
    if (den == 0.0f)
        return std::nullopt;
    const float v = num / den;
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

// The value as its three-decimal text reads back, so that a rounded query
// equals what the window shows.
float r3(float v)
{
    float out = v;
    parseNumber(queryText(v), out);
    return out;
}

QString line(const char* name, float v) { return QString::fromUtf8(name) + queryText(v); }

void setUpCoefficientWindow(const Request& req, SetUp& s)
{
    const Quantities& q = req.q;
    auto useTable = [&s](HandbookTable t) {
        s.table = handbookTable(t);
        s.rowAxisCol = handbookRowAxisCol(t);
        s.colAxisRow = handbookColAxisRow(t);
    };
    switch (req.typeIndex) {
    case 0: {
        const auto pH = ratio(q.P, q.H);
        if (pH)
            s.rowQuery = *pH;
        std::optional<float> col;
        const char* colName = nullptr;
        if (req.secondIndex == 2) {
            const float t = std::tan(q.thetaRad);
            col = ratio(1.0f, t);
            colName = "ctgθ=";
            useTable(HandbookTable::SlopedEntrance);
        } else if (req.secondIndex == 3) {
            col = ratio(q.f, q.H);
            colName = "f/H=";
            useTable(HandbookTable::BevelledEntrance);
        } else {
            return;
        }
        if (col)
            s.colQuery = *col;
        if (pH)
            s.queryLine0 = line("P/H=", s.rowQuery);
        if (col)
            s.queryLine7 = line(colName, s.colQuery);
        return;
    }
    case 1: {
        const auto bB = ratio(q.b, q.B);
        if (bB)
            s.colQuery = *bB;
        std::optional<float> row;
        const char* rowName = nullptr;
        switch (req.secondIndex) {
        case 1:
            row = ratio(1.0f, std::tan(q.thetaRad));
            rowName = "ctgθ=";
            useTable(HandbookTable::FlaredWingWalls);
            break;
        case 2:
            row = ratio(q.r, q.b);
            rowName = "r/b=";
            useTable(HandbookTable::ArcWingWalls);
            break;
        case 3:
            row = ratio(q.e, q.b);
            rowName = "e/b=";
            useTable(HandbookTable::BevelledWingWalls);
            break;
        default:
            useTable(HandbookTable::SquareWingWalls);
            break;
        }
        if (row)
            s.rowQuery = *row;
        if (bB)
            s.queryLine0 = line("b/B=", s.colQuery);
        if (row)
            s.queryLine7 = line(rowName, s.rowQuery);
        return;
    }
    case 4: {
        const auto pH = ratio(q.P, q.H);
        const auto dH = ratio(q.delta, q.H);
        if (pH)
            s.rowQuery = *pH;
        if (dH)
            s.colQuery = *dH;
        if (req.secondIndex == 0)
            useTable(HandbookTable::PolylineTypeI);
        else if (req.secondIndex == 1)
            useTable(HandbookTable::PolylineTypeII);
        else if (req.secondIndex == 2)
            useTable(HandbookTable::PolylineTypeIII);
        else
            return;
        if (pH)
            s.queryLine0 = line("P1/H=", s.rowQuery);
        if (dH)
            s.queryLine7 = line("δ/H=", s.colQuery);
        return;
    }
    case 2: {
        s.chart = Chart::Wes;
        s.magnifier = true;
        const auto pHd = ratio(q.P, q.Hd);
        const auto h0Hd = ratio(q.H0, q.Hd);
        if (pHd)
            s.queryLine0 = line("P/Hd=", *pHd);
        if (h0Hd)
            s.queryLine7 = line("H0/Hd=", *h0Hd);
        // The slope correction c is read at P/Hd, the ratio m/md at H0/Hd.
        const auto x = req.kind == 0 ? pHd : h0Hd;
        if (x)
            s.x = queryText(*x);
        return;
    }
    default:
        return;
    }
}

void setUpWeirFlowWindow(const Request& req, SetUp& s)
{
    const Quantities& q = req.q;
    const auto hsH0 = ratio(q.hs, q.H0);
    if (req.typeIndex == 0) {
        if (hsH0) {
            s.colQuery = r3(*hsH0);
            s.x = queryText(*hsH0);
        }
        return;
    }
    if (req.typeIndex != 3 && req.typeIndex != 4)
        return;
    if (req.kind == 0) {
        const auto aH0 = ratio(q.a, q.H0);
        if (!hsH0 || !aH0)
            return;
        // Below 0.75 the table runs down hs/H0; from 0.75 on it runs across.
        if (*hsH0 < 0.75f) {
            s.rowQuery = r3(*hsH0);
            s.colQuery = r3(*aH0);
            s.x = queryText(*aH0);
        } else {
            s.rowQuery = r3(*aH0);
            s.colQuery = r3(*hsH0);
            s.x = queryText(*hsH0);
        }
    } else if (req.kind == 1) {
        if (hsH0)
            s.colQuery = r3(*hsH0);
    } else if (req.kind == 2) {
        if (const auto dH = ratio(q.delta, q.H))
            s.rowQuery = r3(*dH);
        s.colQuery = q.alphaDeg;
    }
}

void setUpGateWindow(const Request& req, SetUp& s)
{
    const Quantities& q = req.q;
    const auto eH = ratio(q.gateE, q.H);
    if (req.kind == 0) {
        if (req.secondIndex == 0 && eH) {
            s.colQuery = r3(*eH);
            s.x = queryText(*eH);
        } else if (req.secondIndex == 1) {
            s.colQuery = r3(q.gateThetaDeg);
            s.x = queryText(q.gateThetaDeg);
        }
    } else if (req.kind == 1 && eH) {
        s.x = queryText(*eH);
    }
}

}  // namespace

SetUp lookupSetUp(const Request& req)
{
    SetUp s;
    switch (req.caller) {
    case CoefficientWindow:
        setUpCoefficientWindow(req, s);
        break;
    case WeirFlowWindow:
        setUpWeirFlowWindow(req, s);
        break;
    case GateOutflowWindow:
        setUpGateWindow(req, s);
        break;
    default:
        break;
    }
    if (req.table)
        s.table = req.table;
    if (req.rowAxisCol)
        s.rowAxisCol = *req.rowAxisCol;
    if (req.colAxisRow)
        s.colAxisRow = *req.colAxisRow;
    if (req.rowQuery)
        s.rowQuery = *req.rowQuery;
    if (req.colQuery)
        s.colQuery = *req.colQuery;
    if (req.queryLine0)
        s.queryLine0 = *req.queryLine0;
    if (req.queryLine7)
        s.queryLine7 = *req.queryLine7;
    if (req.chart)
        s.chart = *req.chart;
    if (req.chartQuery)
        s.x = queryText(*req.chartQuery);
    if (req.magnifier)
        s.magnifier = *req.magnifier;
    if (s.chart != Chart::None)
        s.table.reset();
    return s;
}

HandBack handBackFor(const Request& req, const QString& y)
{
    HandBack h;
    float v = 0;
    if (!parseNumber(y, v))
        return h;
    auto toRow = [&](int row) {
        h.target = Target::AskerRow;
        h.row = row;
        h.text = y;
    };
    auto toHandler = [&](Target t, float value) {
        h.target = t;
        h.value = value;
    };
    switch (req.caller) {
    case CoefficientWindow:
        switch (req.typeIndex) {
        case 0:
        case 1:
        case 4:
            toHandler(Target::WeirCoefM, v);
            break;
        case 2:
            if (req.kind == 0) {
                toRow(6);
            } else {
                // The chart gives m/md; m itself is that times md = 0.502
                // and the slope correction c.
                const float scaled = static_cast<float>(double(v) * 0.502);
                toHandler(Target::WeirCoefM, req.coefC * scaled);
            }
            break;
        case 3:
            toRow(req.kind == 1 ? 9 : req.kind == 2 ? 10 : 11);
            break;
        default:
            break;
        }
        break;
    case WeirFlowWindow:
        switch (req.typeIndex) {
        case 0:
            toRow(13);
            break;
        case 1:
            toRow(12);
            break;
        case 3:
        case 4:
            // The chart of the critical drop and the window without a table
            // hand nothing back; the asking procedure reads them itself.
            if (req.kind == WeirCreagerDrop || req.kind == WeirCreagerNoTable)
                break;
            if (req.typeIndex == 3 && req.kind == WeirPierShape)
                toRow(13);
            else if (req.typeIndex == 4 || req.kind > 0)
                toHandler(Target::SubmergenceSigma, v);
            break;
        default:
            break;
        }
        break;
    case GateOutflowWindow:
        toHandler(req.kind == 1 ? Target::SubmergenceSigma : Target::ContractionEps, v);
        break;
    default:
        break;
    }
    return h;
}

}  // namespace lookup
