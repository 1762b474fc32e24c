#include "waterhammer/core/divresultcells.h"

#include "platform/core/report.h"

using namespace sjf;

namespace {

bool hasOpening(BoundaryCode code) { return code >= BoundaryCode::Valve && code <= BoundaryCode::Pump; }

int reachesOf(const DivSetup& s, int p) { return size_t(p) < s.reaches.size() ? s.reaches[size_t(p)] : 0; }

} // namespace

DivResultCells::DivResultCells(const DivInput& in, const DivSetup& s, std::shared_ptr<const DivResult> result)
    : m_result(std::move(result)), m_dt(s.dt)
{
    m_row0 << QStringLiteral("管段编号");
    m_row1 << QStringLiteral("t(s)");
    for (int p = 1; p <= int(in.pipes.size()); ++p) {
        const BoundaryCode code = in.pipes[size_t(p - 1)].outCode;
        if (code == BoundaryCode::SurgeChamber)
            continue;
        const int N = reachesOf(s, p);
        const QString number = QString::number(p);
        for (int j = 1; j <= N + 1; ++j) {
            m_cols.push_back({p, j});
            m_row0 << number;
            m_row1 << sectionCaption(j, N);
        }
        if (hasOpening(code)) {
            m_cols.push_back({p, 0});
            m_row0 << number;
            m_row1 << QStringLiteral("开度τ");
        }
    }
}

float DivResultCells::value(int level, const Column& c) const
{
    return c.section > 0 ? m_result->head(level, c.pipe, c.section) : m_result->opening(level, c.pipe);
}

QString DivResultCells::text(int row, int col) const
{
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount())
        return QString();
    if (row < 2)
        return titleRow(row).value(col);
    const int level = row - 1;
    if (col == 0)
        return numfmt::f3Plain(float(float(level - 1) * m_dt));
    return numfmt::f3Plain(value(level, m_cols[size_t(col - 1)]));
}

void DivResultCells::appendText(int row, int col, std::string& utf8) const
{
    if (row < 2 || row >= rowCount() || col < 0 || col >= columnCount()) {
        ResultCells::appendText(row, col, utf8);
        return;
    }
    const int level = row - 1;
    numfmt::appendF3Plain(utf8, col == 0 ? float(float(level - 1) * m_dt) : value(level, m_cols[size_t(col - 1)]));
}

void DivResultCells::appendRow(std::string& out, int row, int blanks) const
{
    const int level = row - 1;
    numfmt::appendF3Plain(out, float(float(level - 1) * m_dt));
    out.append(size_t(blanks), ' ');
    for (const Column& c : m_cols) {
        numfmt::appendF3Plain(out, value(level, c));
        out.append(size_t(blanks), ' ');
    }
}
