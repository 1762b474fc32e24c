#include "lookup/core/interpolationboxes.h"

#include "platform/core/inputcheck.h"
#include "platform/core/interpolate.h"
#include "platform/core/report.h"

QString queryText(float v) { return numfmt::fixed(v, 3, false); }

void InterpolationBoxes::reset()
{
    for (int k = 0; k < 5; ++k)
        m_text[size_t(k)] = QStringLiteral("0");
    m_text[Y].clear();
    m_firstGiven = m_secondGiven = false;
    m_firstRow = m_firstCol = m_secondRow = m_secondCol = -1;
    m_nextIsSecond = false;
}

void InterpolationBoxes::type(Box box, const QString& t)
{
    if (m_text[size_t(box)] == t)
        return;
    m_text[size_t(box)] = t;
    if (box == X1 || box == Y1)
        m_firstGiven = true;
    if (box == X2 || box == Y2)
        m_secondGiven = true;
    evaluate();
}

void InterpolationBoxes::pick(const LookupTable& table, const Axes& axes, int row, int col)
{
    if (!table.isPick(row, col))
        return;
    if (!m_nextIsSecond) {
        m_firstRow = row;
        m_firstCol = col;
    } else {
        m_secondRow = row;
        m_secondCol = col;
    }
    m_nextIsSecond = !m_nextIsSecond;
    if (m_firstRow < 0 || m_secondRow < 0)
        return;  // the pair of this lookup is not complete yet

    if (m_firstRow == m_secondRow) {
        m_text[X] = queryText(axes.colQuery);
        m_text[Y1] = table.text(m_firstRow, m_firstCol);
        m_text[X1] = table.text(axes.colAxisRow, m_firstCol);
        m_text[Y2] = table.text(m_secondRow, m_secondCol);
        m_text[X2] = table.text(axes.colAxisRow, m_secondCol);
    } else if (m_firstCol == m_secondCol) {
        m_text[X] = queryText(axes.rowQuery);
        m_text[Y1] = table.text(m_firstRow, m_firstCol);
        m_text[X1] = table.text(m_firstRow, axes.rowAxisCol);
        m_text[Y2] = table.text(m_secondRow, m_secondCol);
        m_text[X2] = table.text(m_secondRow, axes.rowAxisCol);
    } else {
        return;  // a diagonal pair: the boxes keep what they show
    }
    m_firstGiven = m_secondGiven = true;
    evaluate();
}

void InterpolationBoxes::evaluate()
{
    if (!(m_firstGiven && m_secondGiven)) {
        m_text[Y].clear();
        return;
    }
    const QString& x1 = m_text[X1];
    const QString& x2 = m_text[X2];
    double v1 = 0, v2 = 0;
    const bool sameValue = parseNumber(x1, v1) && parseNumber(x2, v2) && v1 == v2;
    if (x1 == x2 || sameValue) {
        m_text[Y] = m_text[Y1];
        return;
    }
    float y = 0;
    if (interpolateTexts(m_text[X], m_text[Y1], x1, m_text[Y2], x2, y))
        m_text[Y] = numfmt::fixed(y, 4, false);
    else
        m_text[Y].clear();
}

bool InterpolationBoxes::hasResult() const
{
    double v = 0;
    return m_firstGiven && m_secondGiven && parseNumber(m_text[Y], v);
}
