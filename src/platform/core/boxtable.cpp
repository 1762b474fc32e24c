#include "platform/core/boxtable.h"

#include "platform/core/report.h"

#include <algorithm>

namespace {

// Every box character of light and heavy arms, indexed by the weights of
// its arms up, down, left and right (0 none, 1 light, 2 heavy) read as a
// number in base three: index = 27 up + 9 down + 3 left + right.
const char16_t kJunctions[] =
    u" ╶╺╴─╼╸╾━"
    u"╷┌┍┐┬┮┑┭┯"
    u"╻┎┏┒┰┲┓┱┳"
    u"╵└┕┘┴┶┙┵┷"
    u"│├┝┤┼┾┥┽┿"
    u"╽┟┢┧╁╆┪╅╈"
    u"╹┖┗┚┸┺┛┹┻"
    u"╿┞┡┦╀╄┩╃╇"
    u"┃┠┣┨╂╊┫╉╋";

int even(int width) { return std::max(0, (width + 1) / 2 * 2); }

// Index of the line where a block of `n` lines starts when centred in `h`
// lines (a lone line below the middle when h is even).
int centred(int h, int n) { return std::max(0, (h - n + 1) / 2); }

} // namespace

BoxCell boxText(int width, const QString& text, BoxAlign align)
{
    return {width, text, align, BoxWeight::None};
}

BoxCell boxRule(int width, BoxWeight weight) { return {width, QString(), BoxAlign::Left, weight}; }

QChar boxJunction(BoxWeight up, BoxWeight down, BoxWeight left, BoxWeight right)
{
    const int k = 27 * int(up) + 9 * int(down) + 3 * int(left) + int(right);
    return QChar(kJunctions[k]);
}

QString boxPadded(const QString& text, int width, BoxAlign align)
{
    const int gap = std::max(0, width - displayWidth(text));
    const int before = align == BoxAlign::Center ? gap / 2 : align == BoxAlign::Right ? gap : 0;
    return QString(before, QLatin1Char(' ')) + text + QString(gap - before, QLatin1Char(' '));
}

QString boxJoined(const QStringList& lines) { return lines.join(QStringLiteral("\r\n")); }

BoxTable::BoxTable(QVector<BoxColumn> columns, BoxWeight verticals, bool frame)
    : m_columns(std::move(columns)), m_verticals(verticals), m_frame(frame)
{
    for (BoxColumn& c : m_columns)
        c.width = even(c.width);
}

int BoxTable::width(int column) const
{
    return column >= 0 && column < m_columns.size() ? m_columns[column].width : 0;
}

int BoxTable::span(int first, int last) const
{
    int w = 0;
    for (int c = first; c <= last; ++c)
        w += width(c) + (c > first ? 2 : 0);
    return w;
}

int BoxTable::totalWidth() const
{
    return span(0, columnCount() - 1) + (m_frame ? 4 : 0);
}

BoxTable& BoxTable::rule(BoxWeight weight)
{
    QVector<BoxCell> l;
    for (const BoxColumn& c : m_columns)
        l << boxRule(c.width, weight);
    m_lines << l;
    return *this;
}

BoxTable& BoxTable::line(const QVector<BoxCell>& cells)
{
    QVector<BoxCell> l = cells;
    for (BoxCell& c : l)
        c.width = c.rule == BoxWeight::None ? c.width : even(c.width);
    m_lines << l;
    return *this;
}

void BoxTable::rowLines(const QVector<QStringList>& cells, int firstColumn, int height,
                        const std::function<BoxCell()>& lead)
{
    for (int k = 0; k < height; ++k) {
        QVector<BoxCell> l;
        if (lead)
            l << lead();
        for (int c = firstColumn; c < columnCount(); ++c) {
            const QStringList cell = cells.value(c - firstColumn);
            if (cell.size() == 1) {
                l << boxText(width(c), k == centred(height, 1) ? cell[0] : QString(),
                             m_columns[c].align);
            } else {
                l << boxText(width(c), cell.value(k));
            }
        }
        m_lines << l;
    }
}

namespace {

int rowHeight(const QVector<QStringList>& cells)
{
    int h = 1;
    for (const QStringList& cell : cells)
        h = std::max(h, int(cell.size()));
    return h;
}

} // namespace

BoxTable& BoxTable::row(const QVector<QStringList>& cells)
{
    rowLines(cells, 0, rowHeight(cells), nullptr);
    return *this;
}

BoxTable& BoxTable::group(const BoxGroup& g)
{
    if (g.rows.isEmpty())
        return *this;
    const int lc = std::clamp(g.labelColumns, 1, std::max(1, columnCount() - 1));
    const int labelWidth = span(0, lc - 1);
    const bool ruled = g.innerRules != BoxWeight::None;
    QVector<int> heights;
    int total = 0;
    for (const auto& r : g.rows) {
        heights << rowHeight(r);
        total += heights.last();
    }
    if (ruled)
        total += int(g.rows.size()) - 1;
    const int n = int(g.label.size());
    if (total < n) {
        heights.last() += n - total;
        total = n;
    }
    const int labelAt = g.labelOnFirstRule && ruled && g.rows.size() > 1
                            ? heights[0] - (n - 1) / 2
                            : centred(total, n);

    int t = 0; // line index within the group
    const auto label = [&] {
        const int li = t++ - labelAt;
        return boxText(labelWidth, li >= 0 && li < n ? g.label[li] : QString(), BoxAlign::Center);
    };
    for (int r = 0; r < g.rows.size(); ++r) {
        if (r > 0 && ruled) {
            QVector<BoxCell> l{label()};
            for (int c = lc; c < columnCount(); ++c)
                l << boxRule(width(c), g.innerRules);
            m_lines << l;
        }
        rowLines(g.rows[r], lc, heights[r], label);
    }
    return *this;
}

QVector<int> BoxTable::borders(const QVector<BoxCell>& l) const
{
    QVector<int> b;
    int pos = 0;
    if (m_frame) {
        b << 0;
        pos = 2;
    }
    for (int i = 0; i < l.size(); ++i) {
        pos += l[i].width;
        if (m_frame || i + 1 < l.size()) {
            b << pos;
            pos += 2;
        }
    }
    return b;
}

QStringList BoxTable::lines() const
{
    QStringList out;
    for (int k = 0; k < m_lines.size(); ++k) {
        const QVector<BoxCell>& l = m_lines[k];
        const QVector<int> above = k > 0 ? borders(m_lines[k - 1]) : QVector<int>();
        const QVector<int> below = k + 1 < m_lines.size() ? borders(m_lines[k + 1]) : QVector<int>();
        const int n = int(l.size());
        QString s;
        int pos = 0;
        for (int i = 0; i <= n; ++i) {
            // The border before cell i (i == 0, i == n: the frame).
            if (m_frame || (i > 0 && i < n)) {
                BoxWeight left = i > 0 ? l[i - 1].rule : BoxWeight::None;
                BoxWeight right = i < n ? l[i].rule : BoxWeight::None;
                if (left == BoxWeight::None && right == BoxWeight::None) {
                    // Between text: a plain vertical border.
                    s += boxJunction(m_verticals, m_verticals, left, right);
                } else {
                    const BoxWeight up = above.contains(pos) ? m_verticals : BoxWeight::None;
                    const BoxWeight down = below.contains(pos) ? m_verticals : BoxWeight::None;
                    if (up == BoxWeight::None && down == BoxWeight::None) {
                        // No border meets the rule here: the rule runs on.
                        left = left == BoxWeight::None ? right : left;
                        right = right == BoxWeight::None ? left : right;
                    }
                    s += boxJunction(up, down, left, right);
                }
                pos += 2;
            }
            if (i < n) {
                const BoxCell& c = l[i];
                s += c.rule != BoxWeight::None
                         ? QString(c.width / 2, boxJunction(BoxWeight::None, BoxWeight::None, c.rule, c.rule))
                         : boxPadded(c.text, c.width, c.align);
                pos += c.width;
            }
        }
        out << s;
    }
    return out;
}
