/*
 * Writes and reads the ".sjf" project as a flat run of values through ProjectFileWriter and
 * ProjectFileReader, in one fixed order: the eight main boxes, the pipe table row by row, then for
 * each pipe its inlet and outlet codes and the block each code carries. writeBlock sends each code
 * to its writer, and readBlock mirrors it with the matching reader. Reader turns empty lines into
 * never-set values or zero, and refuses non-numbers and out-of-range counts at the field that held
 * them. Counts written early in a block bound the loops after them, so reading must take values in
 * exactly the order writing produced them.
 */
#include "waterhammer/core/sjfproject.h"

#include "platform/core/inputcheck.h"
#include "platform/core/projectfile.h"

#include <algorithm>

namespace sjf {

namespace {

// ---------------------------------------------------------------- writing

// A count held as text (BoundaryParams), as a loop bound within `bound`.
int textCount(const QString& text, int bound)
{
    // A text that does not round to a count writes no rows. The clamp pulls a negative count up to
    // 0 and a count above `bound` down to `bound`, so the curve is never read past its end.
    int n = 0;
    if (!roundedCount(text, n))
        return 0;
    return std::clamp(n, 0, bound);
}

// The same bounding for counts that blocks T7 and P hold as float constants rather than texts.
int floatCount(float v, int bound)
{
    int n = 0;
    if (!roundedCount(v, n))
        return 0;
    return std::clamp(n, 0, bound);
}

// Blocks S, V and T6: every value quoted, a value never set as "".
void quoted(ProjectFileWriter& w, const CellValue& v) { w.add(v.shown()); }

// Blocks T7 and P: a text quoted, a number bare, a value never set empty.
void stored(ProjectFileWriter& w, const CellValue& v)
{
    // Each value takes exactly one line, even when it is neither text nor a readable number. This
    // keeps every later value at the field where the reader expects it.
    float x = 0;
    if (v.isText())
        w.add(v.shown());
    else if (v.isNumber() && v.toFloat(x))
        w.addBare(x);
    else
        w.addEmptyLine();
}

// Writes the point count and the junction elevation as typed, then ns rows of time, level, chamber
// flow and tunnel flow. The curves are indexed from 1, and readSurge reads them back in the same
// order.
void writeSurge(ProjectFileWriter& w, const PipeBoundary& b)
{
    w.add(b.BoundaryParams.at(bp::SurgePoints));
    w.add(b.BoundaryParams.at(bp::SurgeJunctionElev));
    const int ns = textCount(b.BoundaryParams.at(bp::SurgePoints), kMaxCurvePoints);
    for (int i = 1; i <= ns; ++i) {
        quoted(w, b.SurgeCurveTime.at(i));
        quoted(w, b.SurgeCurveLevel.at(i));
        quoted(w, b.SurgeCurveChamberFlow.at(i));
        quoted(w, b.SurgeCurveTunnelFlow.at(i));
    }
}

void writeValve(ProjectFileWriter& w, const PipeBoundary& b)
{
    w.add(b.BoundaryParams.at(bp::ValvePoints));
    const int nv = textCount(b.BoundaryParams.at(bp::ValvePoints), kMaxCurvePoints);
    for (int i = 1; i <= nv; ++i) {
        quoted(w, b.OpeningCurveTime.at(i));
        quoted(w, b.OpeningCurveTau.at(i));
    }
}

// Writes the parameter items OpeningCount..MaxOpening, then nt vane-curve pairs, then nn unit
// speeds, then for each opening row its a, its τ and nn triples. With na=2, nn=3 and nt=1 that is
// 6+2+3+2·(2+9)=33 lines.
void writeT6(ProjectFileWriter& w, const PipeBoundary& b)
{
    for (int k = bp::OpeningCount; k <= bp::MaxOpening; ++k)
        w.add(b.BoundaryParams.at(k));
    const int na = textCount(b.BoundaryParams.at(bp::OpeningCount), kMaxTableRows);
    const int nn = textCount(b.BoundaryParams.at(bp::UnitSpeedCount), kMaxTableGroups);
    const int nt = textCount(b.BoundaryParams.at(bp::VanePoints), kMaxCurvePoints);
    for (int i = 1; i <= nt; ++i) {
        quoted(w, b.OpeningCurveTime.at(i));
        quoted(w, b.OpeningCurveTau.at(i));
    }
    for (int j = 1; j <= nn; ++j)
        quoted(w, b.TurbineUnitSpeed.at(j));
    for (int i = 1; i <= na; ++i) {
        quoted(w, b.TurbineOpeningA.at(i));
        quoted(w, b.TurbineRelOpening.at(i));
        for (int j = 1; j <= nn; ++j) {
            quoted(w, b.TurbineUnitFlow.at(i, j));
            quoted(w, b.TurbineRelHead.at(i, j));
            quoted(w, b.TurbineVelocity.at(i, j));
        }
    }
}

// Writes the constants bare and the runaway flag as shown, then sizes the loops from the counts
// among those constants. readT7 has already parsed the constants when it sizes its own loops the
// same way.
void writeT7(ProjectFileWriter& w, const PipeBoundary& b)
{
    for (float v : b.VarSpeedParams)
        w.addBare(v);
    w.add(b.HasRunawayCurve.shown());
    const auto& c = b.VarSpeedParams;
    const int nt = floatCount(c[vs::VanePoints], kMaxCurvePoints);
    const int nr = floatCount(c[vs::RunawayPoints], kMaxCurvePoints);
    const int na = floatCount(c[vs::OpeningCount], kMaxTableRows);
    const int nn = floatCount(c[vs::UnitSpeedCount], kMaxTableGroups);
    for (int i = 1; i <= nt; ++i) {
        stored(w, b.OpeningCurveTime.at(i));
        stored(w, b.OpeningCurveTau.at(i));
    }
    // Writing and reading both test runawayFlag() against 1. Any other flag, or a flag never set,
    // writes and reads no runaway curve lines.
    if (b.runawayFlag() == 1)
        for (int i = 1; i <= nr; ++i) {
            stored(w, b.RunawayOpening.at(i));
            stored(w, b.RunawayUnitSpeed.at(i));
        }
    for (int j = 1; j <= nn; ++j)
        stored(w, b.TurbineUnitSpeed.at(j));
    for (int i = 1; i <= na; ++i) {
        stored(w, b.TurbineOpeningA.at(i));
        stored(w, b.TurbineRelOpening.at(i));
        for (int j = 1; j <= nn; ++j) {
            stored(w, b.TurbineUnitFlow.at(i, j));
            stored(w, b.TurbineEfficiency.at(i, j));
        }
    }
}

// The h and v counts of pump table t (0..2) among PumpParams.
constexpr int kPumpHItem[3] = {pp::H1Count, pp::H2Count, pp::H3Count};
constexpr int kPumpVItem[3] = {pp::V1Count, pp::V2Count, pp::V3Count};

// Writes all PumpParams bare, then three tables. Each table holds nv V values, then for each of
// its nh rows one H value followed by nv (N, M) pairs. Table t takes its counts from items
// kPumpHItem[t] and kPumpVItem[t].
void writePump(ProjectFileWriter& w, const PipeBoundary& b)
{
    for (float v : b.PumpParams)
        w.addBare(v);
    for (int t = 0; t < 3; ++t) {
        const PumpTable& tab = b.PumpTables[size_t(t)];
        const int nh = floatCount(b.PumpParams[size_t(kPumpHItem[t])], kMaxTableRows);
        const int nv = floatCount(b.PumpParams[size_t(kPumpVItem[t])], kMaxTableGroups);
        for (int j = 1; j <= nv; ++j)
            stored(w, tab.V.at(j));
        for (int i = 1; i <= nh; ++i) {
            stored(w, tab.H.at(i));
            for (int j = 1; j <= nv; ++j) {
                stored(w, tab.N.at(i, j));
                stored(w, tab.M.at(i, j));
            }
        }
    }
}

// Codes without a case carry no block. T7 and pump blocks are written only at the outlet.
// readBlock returns true without reading for them at an inlet, so both sides skip the same lines.
void writeBlock(ProjectFileWriter& w, const PipeBoundary& b, BoundaryCode code, bool outlet)
{
    switch (code) {
    case BoundaryCode::SurgeChamber:
        writeSurge(w, b);
        break;
    case BoundaryCode::Valve:
        writeValve(w, b);
        break;
    case BoundaryCode::TurbineConstSpeed:
        writeT6(w, b);
        break;
    case BoundaryCode::TurbineVarSpeed:
        if (outlet)
            writeT7(w, b);
        break;
    case BoundaryCode::Pump:
        if (outlet)
            writePump(w, b);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- reading

class Reader {
public:
    // Every read and every refusal passes m_error on, so the text of the first failure is what
    // reaches the caller.
    Reader(ProjectFileReader& r, QString* error) : m_r(r), m_error(error) {}

    bool text(QString& v) { return m_r.next(v, m_error); }

    // A curve or table value: empty (never set) or a number.
    bool value(CellValue& v)
    {
        // A whitespace-only line becomes a never-set value. "1.5" becomes the number 1.5, and
        // "abc" refuses the file at the line just read.
        QString t;
        if (!text(t))
            return false;
        if (t.trimmed().isEmpty()) {
            v = CellValue();
            return true;
        }
        float x = 0;
        if (!parseNumber(t, x))
            return notNumber(t);
        v = CellValue::fromNumber(x);
        return true;
    }
    // A constant: empty reads as 0.
    bool constant(float& v)
    {
        QString t;
        if (!text(t))
            return false;
        if (t.trimmed().isEmpty()) {
            v = 0;
            return true;
        }
        return parseNumber(t, v) || notNumber(t);
    }
    // A count within 0..bound (empty: 0), as a text (kept) and its number.
    bool countText(QString& t, int bound, int& n)
    {
        if (!text(t))
            return false;
        return countOf(t, bound, n);
    }
    bool countOf(const QString& t, int bound, int& n)
    {
        // n is 0 before any return, so an empty text counts as 0. With bound 10, "3" gives n=3 and
        // "12" is refused.
        n = 0;
        if (t.trimmed().isEmpty())
            return true;
        if (!roundedCount(t, n))
            return notNumber(t);
        // Straight after text(), position() - 1 is the field that held t.
        if (n < 0 || n > bound)
            return refuse(m_r.position() - 1, QStringLiteral("的个数“%1”超出范围0～%2").arg(t).arg(bound));
        return true;
    }
    // A count read earlier as a constant, at field `field`.
    bool countOfFloat(float v, int bound, int& n, int field)
    {
        n = 0;
        if (!roundedCount(v, n) || n < 0 || n > bound)
            return refuse(field, QStringLiteral("的个数“%1”超出范围0～%2").arg(floatText(v)).arg(bound));
        return true;
    }
    int position() const { return m_r.position(); }
    // Refuses the file naming it and the line of field `field`.
    bool refuse(int field, const QString& what)
    {
        m_r.refuseAt(field, what, m_error);
        return false;
    }
    // A boundary code 0..10; an empty line is a code never chosen.
    bool code(int& c, bool& empty)
    {
        QString t;
        if (!text(t))
            return false;
        empty = t.trimmed().isEmpty();
        // An empty line leaves c at 0 with `empty` set. The caller decides what an unchosen code
        // means.
        c = 0;
        if (empty)
            return true;
        if (!roundedCount(t, c))
            return notNumber(t);
        if (c < 0 || c >= kBoundaryTypeCount)
            return refuse(m_r.position() - 1,
                          QStringLiteral("的边界条件代码“%1”不在0～%2之间").arg(t).arg(kBoundaryTypeCount - 1));
        return true;
    }

    // Reads n (a, b) pairs in turn into indices 1..n, the interleaved order in which the writers
    // put pairs.
    bool curve2(int n, CellCurve& a, CellCurve& b)
    {
        for (int i = 1; i <= n; ++i) {
            CellValue x, y;
            if (!value(x) || !value(y))
                return false;
            a.set(i, x);
            b.set(i, y);
        }
        return true;
    }

private:
    bool notNumber(const QString& t)
    {
        return refuse(m_r.position() - 1, QStringLiteral("的数据“%1”不是数值").arg(t));
    }

    ProjectFileReader& m_r;
    QString* m_error;
};

bool readSurge(Reader& in, PipeBoundary& b)
{
    QString count, elev;
    int ns = 0;
    // The junction elevation is kept as typed text without parsing. Only the count is checked,
    // because it bounds the loop.
    if (!in.countText(count, kMaxCurvePoints, ns) || !in.text(elev))
        return false;
    b.BoundaryParams.set(bp::SurgePoints, count);
    b.BoundaryParams.set(bp::SurgeJunctionElev, elev);
    for (int i = 1; i <= ns; ++i) {
        CellValue t, l, c, f;
        if (!in.value(t) || !in.value(l) || !in.value(c) || !in.value(f))
            return false;
        b.SurgeCurveTime.set(i, t);
        b.SurgeCurveLevel.set(i, l);
        b.SurgeCurveChamberFlow.set(i, c);
        b.SurgeCurveTunnelFlow.set(i, f);
    }
    return true;
}

bool readValve(Reader& in, PipeBoundary& b)
{
    QString count;
    int nv = 0;
    if (!in.countText(count, kMaxCurvePoints, nv))
        return false;
    b.BoundaryParams.set(bp::ValvePoints, count);
    return in.curve2(nv, b.OpeningCurveTime, b.OpeningCurveTau);
}


// A turbine's characteristic table: the unit speeds of its nn columns, then
// per opening row its opening a and relative opening τ followed by the row's
// cells, read by `cells(i, j)`.
template <class Cells>
bool readTurbineTable(Reader& in, PipeBoundary& b, int na, int nn, const Cells& cells)
{
    for (int j = 1; j <= nn; ++j) {
        CellValue v;
        if (!in.value(v))
            return false;
        b.TurbineUnitSpeed.set(j, v);
    }
    for (int i = 1; i <= na; ++i) {
        CellValue a, tau;
        if (!in.value(a) || !in.value(tau))
            return false;
        b.TurbineOpeningA.set(i, a);
        b.TurbineRelOpening.set(i, tau);
        for (int j = 1; j <= nn; ++j)
            if (!cells(i, j))
                return false;
    }
    return true;
}

bool readT6(Reader& in, PipeBoundary& b)
{
    // All six items are read as texts before any is checked. items 0, 1 and 2 are the opening-row,
    // unit-speed and vane-point counts, matching na, nn and nt in writeT6.
    QString items[6];
    for (QString& t : items)
        if (!in.text(t))
            return false;
    int na = 0, nn = 0, nt = 0;
    if (!in.countOf(items[0], kMaxTableRows, na) || !in.countOf(items[1], kMaxTableGroups, nn)
        || !in.countOf(items[2], kMaxCurvePoints, nt))
        return false;
    // All six items are stored as the texts read, so an empty count stays empty rather than
    // becoming "0".
    for (int k = 0; k < 6; ++k)
        b.BoundaryParams.set(bp::OpeningCount + k, items[k]);
    if (!in.curve2(nt, b.OpeningCurveTime, b.OpeningCurveTau))
        return false;
    return readTurbineTable(in, b, na, nn, [&](int i, int j) {
        CellValue q, dh, v;
        if (!in.value(q) || !in.value(dh) || !in.value(v))
            return false;
        b.TurbineUnitFlow.set(i, j, q);
        b.TurbineRelHead.set(i, j, dh);
        b.TurbineVelocity.set(i, j, v);
        return true;
    });
}

bool readT7(Reader& in, PipeBoundary& b)
{
    // Recording this position lets each count found among the constants be refused at its own
    // line, at first plus its index.
    const int first = in.position();   // the field of VarSpeedParams[0]
    for (float& v : b.VarSpeedParams)
        if (!in.constant(v))
            return false;
    QString flagText;
    if (!in.text(flagText))
        return false;
    int flag = 0;
    // An empty flag is kept as never set, and any other count up to 32767 is kept as a number.
    // Only a flag of 1 reads the runaway curve below.
    if (!in.countOf(flagText, 32767, flag))
        return false;
    b.HasRunawayCurve = flagText.trimmed().isEmpty() ? CellValue() : CellValue::fromNumber(float(flag));
    const auto& c = b.VarSpeedParams;
    int nt = 0, nr = 0, na = 0, nn = 0;
    if (!in.countOfFloat(c[vs::VanePoints], kMaxCurvePoints, nt, first + vs::VanePoints)
        || !in.countOfFloat(c[vs::RunawayPoints], kMaxCurvePoints, nr, first + vs::RunawayPoints)
        || !in.countOfFloat(c[vs::OpeningCount], kMaxTableRows, na, first + vs::OpeningCount)
        || !in.countOfFloat(c[vs::UnitSpeedCount], kMaxTableGroups, nn, first + vs::UnitSpeedCount))
        return false;
    if (!in.curve2(nt, b.OpeningCurveTime, b.OpeningCurveTau))
        return false;
    if (b.runawayFlag() == 1 && !in.curve2(nr, b.RunawayOpening, b.RunawayUnitSpeed))
        return false;
    if (!readTurbineTable(in, b, na, nn, [&](int i, int j) {
            CellValue q, eta;
            if (!in.value(q) || !in.value(eta))
                return false;
            b.TurbineUnitFlow.set(i, j, q);
            b.TurbineEfficiency.set(i, j, eta);
            return true;
        }))
        return false;
    return true;
}

bool readPump(Reader& in, PipeBoundary& b)
{
    // The same field bookkeeping as readT7, for the pump's per-table counts.
    const int first = in.position();   // the field of PumpParams[0]
    for (float& v : b.PumpParams)
        if (!in.constant(v))
            return false;
    for (int t = 0; t < 3; ++t) {
        PumpTable& tab = b.PumpTables[size_t(t)];
        int nh = 0, nv = 0;
        if (!in.countOfFloat(b.PumpParams[size_t(kPumpHItem[t])], kMaxTableRows, nh, first + kPumpHItem[t])
            || !in.countOfFloat(b.PumpParams[size_t(kPumpVItem[t])], kMaxTableGroups, nv, first + kPumpVItem[t]))
            return false;
        for (int j = 1; j <= nv; ++j) {
            CellValue v;
            if (!in.value(v))
                return false;
            tab.V.set(j, v);
        }
        for (int i = 1; i <= nh; ++i) {
            CellValue h;
            if (!in.value(h))
                return false;
            tab.H.set(i, h);
            for (int j = 1; j <= nv; ++j) {
                CellValue n, m;
                if (!in.value(n) || !in.value(m))
                    return false;
                tab.N.set(i, j, n);
                tab.M.set(i, j, m);
            }
        }
    }
    return true;
}

bool readBlock(Reader& in, PipeBoundary& b, BoundaryCode code, bool outlet)
{
    switch (code) {
    case BoundaryCode::SurgeChamber:
        return readSurge(in, b);
    case BoundaryCode::Valve:
        return readValve(in, b);
    case BoundaryCode::TurbineConstSpeed:
        return readT6(in, b);
    case BoundaryCode::TurbineVarSpeed:
        // At an inlet these codes carry no block, so nothing is read, just as writeBlock writes
        // nothing.
        return !outlet || readT7(in, b);
    case BoundaryCode::Pump:
        return !outlet || readPump(in, b);
    default:
        return true;
    }
}

// The field of the pipe count m in the file.
constexpr int kPipeCountField = 3;
// The refusal of m uses kPipeCountField as its field, which is right only while the fourth file
// value is TxtCS(3). The assert stops the build if kMainBoxOrder moves it.
static_assert(kMainBoxOrder[kPipeCountField] == 3, "m is the fourth value of the file");

} // namespace

// The count per pipe is the 15 table cells plus its two codes and the largest blocks. At 64 bytes
// a value, a layout of 1000 values would give 65536+64000=129536 bytes. kMaxProjectFileBytes sets
// the floor.
qint64 sjfSizeBound()
{
    // The largest project: kMaxPipes pipes, each with the largest inlet
    // block (a constant-speed turbine) and the largest outlet block (a pump).
    const qint64 table = kPipeTableRows + 2;
    const qint64 t6 = 6 + 2 * kMaxCurvePoints + kMaxTableGroups + kMaxTableRows * (2 + 3 * kMaxTableGroups);
    const qint64 pump = 11 + 3 * (kMaxTableGroups + kMaxTableRows * (1 + 2 * kMaxTableGroups));
    const qint64 values = 8 + kMaxPipes * (table + t6 + pump);
    return std::max(kMaxProjectFileBytes, 64 * 1024 + 64 * values);
}

void writeSjfProject(ProjectFileWriter& w, const SjfProject& p, const QStringList& rowLabels)
{
    for (const QString& box : p.mainBoxes)
        w.add(box);
    for (int r = 0; r < kPipeTableRows; ++r) {
        // Rows missing from p.table write nothing. Each row writes as many cells as it holds,
        // while the reader expects m cells in every row.
        const QStringList row = r < p.table.size() ? p.table[r] : QStringList();
        for (int c = 0; c < row.size(); ++c)
            w.add(row[c], r < rowLabels.size() ? rowLabels[r] : QString());
    }
    for (int q = 1; q <= p.model.pipeCount(); ++q) {
        const PipeBoundary& b = p.model.pipe(q);
        const int in = b.inletCode();
        // A negative inletCode is written as an empty line. Reading takes that as an inlet never
        // chosen and reads no inlet block.
        w.add(in < 0 ? QString() : QString::number(in));
        w.add(QString::number(int(b.OutletBoundaryCode)));
        if (in >= 0)
            writeBlock(w, b, BoundaryCode(in), false);
        writeBlock(w, b, b.OutletBoundaryCode, true);
    }
}

bool readSjfProject(ProjectFileReader& r, SjfProject& out, QString* error)
{
    SjfProject p;
    Reader in(r, error);
    for (QString& box : p.mainBoxes)
        if (!in.text(box))
            return false;
    // The pipe count sizes the rest: bounded as the box takes it. A count
    // that disagrees with what follows leaves values over (refused by
    // finish()) or ends the file early.
    int m = 0;
    // m is checked before the table, because it sets how many cells each of the 15 rows holds and
    // how many pipes follow.
    if (!roundedCount(p.mainBoxes[3], m) || m < 1 || m > kMaxPipes)
        return in.refuse(kPipeCountField,
                         QStringLiteral("的管段数量m“%1”不是1～%2之间的整数").arg(p.mainBoxes[3]).arg(kMaxPipes));
    p.table.clear();
    for (int row = 0; row < kPipeTableRows; ++row) {
        QStringList cells;
        for (int c = 0; c < m; ++c) {
            QString t;
            if (!in.text(t))
                return false;
            cells << t;
        }
        p.table << cells;
    }
    // The model is sized to m before its pipes are filled in, in order from 1 to m.
    p.model.create(m);
    for (int q = 1; q <= m; ++q) {
        PipeBoundary& b = p.model.pipe(q);
        int inCode = 0, outCode = 0;
        bool inEmpty = false, outEmpty = false;
        if (!in.code(inCode, inEmpty) || !in.code(outCode, outEmpty))
            return false;
        b.InletBoundaryCode = inEmpty ? CellValue() : CellValue::fromNumber(float(inCode));
        // The outlet code is stored directly, so an empty outlet line reads as code 0, and code 0
        // reads no block.
        b.OutletBoundaryCode = BoundaryCode(outCode);
        if (!inEmpty && !readBlock(in, b, BoundaryCode(inCode), false))
            return false;
        if (!readBlock(in, b, b.OutletBoundaryCode, true))
            return false;
    }
    // The project is built in a local, so a failed read returns before this line and leaves `out`
    // as it was.
    out = std::move(p);
    return true;
}

} // namespace sjf
