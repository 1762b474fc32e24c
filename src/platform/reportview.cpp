// The report box's drawing: where each line and character stands on screen,
// the scroll bars, and the painting of the lines, the selection, the caret
// and the picture. The lines come from the line store (reportlines.cpp);
// the caret, the selection and the keys are in reportviewselection.cpp.
#include "platform/reportview.h"

#include "platform/core/report.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace {

// The space around the text, as a text box leaves it.
constexpr qreal kMargin = 4;
// Tab stops, as a text box sets them.
constexpr qreal kTabStop = 80;
// A run of characters drawn in one call starts again at its exact column
// after this many, so that the font's rounding of advances cannot add up
// along a line.
constexpr qsizetype kLongestRun = 32;
// The caret's width, as a text box draws it.
constexpr qreal kCaretWidth = 1;

} // namespace

ReportView::ReportView(QWidget* parent) : QAbstractScrollArea(parent)
{
    // The box shows one line at least, an empty one before any report, so
    // that every place and offset has a line to stand on.
    m_lines.set(QString(), QList<ReportLine>(), CrLf::OneLineEnd);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    measure();
    clear();
}

ReportView::~ReportView() { withdrawPrimarySelection(); }

void ReportView::setLines(const QString& head, const QList<ReportLine>& lines, const QImage& picture)
{
    takeLines(head, lines, CrLf::TwoLineEnds, picture);
}

void ReportView::setText(const QString& text, const QImage& picture)
{
    takeLines(text, QList<ReportLine>(), CrLf::OneLineEnd, picture);
}

void ReportView::clear() { setText(QString()); }

void ReportView::takeLines(const QString& head, const QList<ReportLine>& lines, CrLf crlf, const QImage& picture)
{
    // A screen reader is told the text was replaced (tellTextReplaced);
    // what it is told of the old text is taken before the old text goes.
    const QString before = QAccessible::isActive() ? toldText() : QString();
    withdrawPrimarySelection();
    m_lines.clear();
    m_picture = picture;
    m_lines.set(head, lines, crlf);
    m_anchor = m_cursor = Place();
    m_caretX = -1;
    m_dragging = false;
    m_autoScroll.stop();
    measure();
    updateScrollBars();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
    tellTextReplaced(before);
}

QString ReportView::line(int row) const
{
    if (row < 0 || row >= lineCount())
        return QString();
    return m_lines.rowText(row);
}

int ReportView::rowEnd(int row) const
{
    return m_lines.row(row).length + (row == lineCount() - 1 && !m_picture.isNull() ? 1 : 0);
}

QString ReportView::toPlainText() const { return textBetween(Place(), endPlace()); }

QString ReportView::textBetween(const Place& from, const Place& to) const
{
    QString out;
    if (from.row >= lineCount() || to < from)
        return out;
    const int toRow = std::min(to.row, lineCount() - 1);
    m_lines.appendText(out, from.row, std::min(from.index, m_lines.row(from.row).length), toRow,
                       std::min(to.index, m_lines.row(toRow).length), ReportLines::Form::Plain);
    if (reachesPicture(to))
        out += QChar(kPictureChar);
    return out;
}

const ReportView::Glyph& ReportView::glyph(char32_t c) const
{
    auto it = m_glyphs.find(c);
    if (it != m_glyphs.end())
        return it->second;
    Glyph g{displayWidth(c), 1.0};
    if (g.columns > 0 && m_column > 0) {
        const qreal cell = g.columns * m_column;
        const qreal drawn = QFontMetricsF(font()).horizontalAdvance(QString::fromUcs4(&c, 1));
        if (drawn > 0 && std::abs(drawn - cell) >= 0.01)
            g.scale = cell / drawn;
    }
    return m_glyphs.emplace(c, g).first->second;
}

void ReportView::measure()
{
    ++m_measured;
    const QFontMetricsF fm(font());
    m_column = fm.horizontalAdvance(QLatin1Char('0'));
    // Whole pixels, a line with its leading, as a text box spaces its lines.
    m_ascent = std::round(fm.ascent());
    m_lineHeight = std::max(1.0, std::round(fm.lineSpacing()));
    m_glyphs.clear();
    // Printable ASCII is drawn in runs when the font gives each character
    // one column, as a fixed-pitch font does; otherwise one by one.
    for (char32_t c = 0x20; c < 0x7F; ++c)
        glyph(c);
    m_widest = 0;
    for (int row = 0; row < lineCount(); ++row)
        m_widest = std::max(m_widest, rowWidth(row));
}

// The advance of the character at `i` of `text`, drawn at `x` from the line's
// start; `next` is where the following character starts.
qreal ReportView::advance(QStringView text, qsizetype i, qreal x, qsizetype* next) const
{
    if (text.utf16()[i] == u'\t') {
        *next = i + 1;
        return (std::floor(x / kTabStop) + 1) * kTabStop - x;
    }
    return glyph(codePointAt(text, i, next)).columns * m_column;
}

qreal ReportView::pictureWidth() const
{
    return m_picture.isNull() ? 0 : m_picture.width() / m_picture.devicePixelRatio();
}

qreal ReportView::rowWidth(int row) const
{
    const ReportLines::Row& r = m_lines.row(row);
    qreal w = 0;
    if (r.columns >= 0) {
        w = r.columns * m_column;
    } else {
        const QString t = m_lines.rowText(row);
        qsizetype next = 0;
        for (qsizetype i = 0; i < t.size(); i = next)
            w += advance(t, i, w, &next);
    }
    if (row == lineCount() - 1)
        w += pictureWidth();
    return w;
}

qreal ReportView::rowTop(int row) const { return kMargin + row * m_lineHeight; }

int ReportView::rowAt(qreal y) const
{
    const int row = int(std::floor((y - kMargin) / m_lineHeight));
    return std::clamp(row, 0, lineCount() - 1);
}

void ReportView::updateScrollBars()
{
    qreal height = kMargin * 2 + lineCount() * m_lineHeight;
    if (!m_picture.isNull()) {
        const qreal pictureHeight = m_picture.height() / m_picture.devicePixelRatio();
        height += std::max(0.0, pictureHeight + (m_lineHeight - m_ascent) - m_lineHeight);
    }
    const QSize view = viewport()->size();
    QScrollBar* v = verticalScrollBar();
    v->setRange(0, std::max(0, int(std::ceil(height)) - view.height()));
    v->setSingleStep(std::max(1, qRound(m_lineHeight)));
    v->setPageStep(view.height());
    QScrollBar* h = horizontalScrollBar();
    h->setRange(0, std::max(0, int(std::ceil(m_widest + kMargin * 2)) - view.width()));
    h->setSingleStep(std::max(1, int(2 * m_column)));
    h->setPageStep(view.width());
}

qreal ReportView::xOf(const Place& p) const
{
    const int row = std::clamp(p.row, 0, lineCount() - 1);
    const QString t = m_lines.rowText(row);
    qreal x = 0;
    qsizetype next = 0;
    for (qsizetype i = 0; i < t.size() && i < p.index; i = next)
        x += advance(t, i, x, &next);
    if (p.index > t.size())
        x += pictureWidth();
    return x;
}

QPointF ReportView::positionOf(int row, int index) const
{
    row = std::clamp(row, 0, lineCount() - 1);
    const qreal x = xOf({row, std::min(index, m_lines.row(row).length)});
    return {kMargin + x - horizontalScrollBar()->value(), rowTop(row) - verticalScrollBar()->value()};
}

ReportView::Place ReportView::placeAt(const QPoint& pos, Hit hit) const
{
    const int row = rowAt(pos.y() + verticalScrollBar()->value());
    return placeAtX(row, pos.x() + horizontalScrollBar()->value() - kMargin, hit);
}

ReportView::Place ReportView::placeAtX(int row, qreal want, Hit hit) const
{
    // The character boundary nearest the point, or the character under it.
    const qreal split = hit == Hit::NearestBoundary ? 0.5 : 1.0;
    const QString t = m_lines.rowText(row);
    qreal x = 0;
    qsizetype next = 0;
    for (qsizetype i = 0; i < t.size(); i = next) {
        const qreal w = advance(t, i, x, &next);
        if (want < x + w * split)
            return {row, int(i)};
        x += w;
    }
    // Past the text: the picture when the line has it (the character under
    // the point, or the boundary after it from its middle on), else the end.
    int end = int(t.size());
    if (row == lineCount() - 1 && !m_picture.isNull() && hit == Hit::NearestBoundary &&
        want >= x + pictureWidth() / 2)
        ++end;
    return {row, end};
}

void ReportView::drawRow(QPainter& p, int row, qreal x0, qreal baseline, qreal left, qreal right)
{
    const QString t = m_lines.rowText(row);
    const char16_t* u = reinterpret_cast<const char16_t*>(t.utf16());
    qreal x = 0;
    qsizetype i = 0;
    // The characters wholly left of the view are skipped.
    if (m_lines.row(row).plain) {
        i = std::min<qsizetype>(t.size(), qsizetype(std::max(0.0, left / m_column - 1)));
        x = i * m_column;
    }
    QString run;
    qreal runX = 0;
    auto flush = [&] {
        if (!run.isEmpty())
            p.drawText(QPointF(x0 + runX, baseline), run);
        run.clear();
    };
    qsizetype next = 0;
    for (; i < t.size() && x <= right; i = next) {
        if (u[i] == u'\t') {
            flush();
            x += advance(t, i, x, &next);
            continue;
        }
        const char32_t code = codePointAt(t, i, &next);
        const Glyph& g = glyph(code);
        // Marks of no width go with the character before them.
        qsizetype end = next;
        while (end < t.size()) {
            qsizetype after;
            const char32_t mark = codePointAt(t, end, &after);
            if (mark == u'\t' || glyph(mark).columns != 0)
                break;
            end = after;
        }
        const qreal w = g.columns * m_column;
        if (x + w < left) {
            flush();
        } else if (g.scale == 1.0) {
            if (run.size() >= kLongestRun)
                flush();
            if (run.isEmpty())
                runX = x;
            run += QStringView(t).mid(i, end - i);
        } else {
            flush();
            p.save();
            p.translate(x0 + x, baseline);
            p.scale(g.scale, 1.0);
            p.drawText(QPointF(0, 0), t.mid(i, end - i));
            p.restore();
        }
        x += w;
        next = end;
    }
    flush();
}

QRectF ReportView::caretRect(const Place& at) const { return caretRectAt(at.row, xOf(at)); }

QRectF ReportView::caretRectAt(int row, qreal contentX) const
{
    const qreal x = kMargin + contentX - horizontalScrollBar()->value();
    qreal y = rowTop(row) - verticalScrollBar()->value();
    // The picture's line stands on the picture's foot.
    if (row == lineCount() - 1 && !m_picture.isNull())
        y += std::max(0.0, m_picture.height() / m_picture.devicePixelRatio() - m_ascent);
    return QRectF(x, y, kCaretWidth, m_lineHeight);
}

void ReportView::showPlace(const Place& at)
{
    // The first and last line and column are shown with the margin round
    // the text.
    const QRectF r = caretRect(at);
    QScrollBar* v = verticalScrollBar();
    if (r.top() < 0)
        v->setValue(at.row == 0 ? 0 : v->value() + int(std::floor(r.top())));
    else if (r.bottom() > viewport()->height())
        v->setValue(at.row == lineCount() - 1 ? v->maximum()
                                                    : v->value() + int(std::ceil(r.bottom() - viewport()->height())));
    QScrollBar* h = horizontalScrollBar();
    if (r.left() < 0)
        h->setValue(at.index == 0 ? 0 : h->value() + int(std::floor(r.left())));
    else if (r.right() > viewport()->width())
        h->setValue(h->value() + int(std::ceil(r.right() - viewport()->width() + kMargin)));
}

void ReportView::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    p.setFont(font());
    const int scrolledDown = verticalScrollBar()->value();
    const qreal left = horizontalScrollBar()->value();
    const qreal x0 = kMargin - left;
    const qreal width = viewport()->width();
    const Place selFrom = std::min(m_anchor, m_cursor);
    const Place selTo = std::max(m_anchor, m_cursor);
    const bool selecting = selFrom != selTo;
    const QColor text = palette().color(QPalette::Text);
    const QColor highlighted = palette().color(QPalette::HighlightedText);
    const int last = lineCount() - 1;
    const qreal pictureHeight = m_picture.isNull() ? 0 : m_picture.height() / m_picture.devicePixelRatio();

    for (int row = rowAt(scrolledDown); row <= last; ++row) {
        const qreal y = rowTop(row) - scrolledDown;
        if (y > viewport()->height())
            break;
        const bool pictureRow = row == last && !m_picture.isNull();
        const qreal baseline = y + (pictureRow ? std::max(m_ascent, pictureHeight) : m_ascent);
        const qreal rowHeight = pictureRow ? std::max(m_lineHeight, baseline - y + m_lineHeight - m_ascent)
                                           : m_lineHeight;
        QRectF selected;
        if (selecting && row >= selFrom.row && row <= selTo.row) {
            const int a = row == selFrom.row ? selFrom.index : 0;
            const qreal xa = positionOf(row, a).x();
            qreal xb;
            if (row == selTo.row) {
                xb = x0 + xOf(selTo);
            } else {
                // A line end in the selection shows as a space's width.
                xb = positionOf(row, m_lines.row(row).length).x() + m_column;
            }
            selected = QRectF(QPointF(xa, y), QPointF(xb, y + rowHeight));
            p.fillRect(selected, palette().brush(QPalette::Highlight));
        }
        p.setPen(text);
        drawRow(p, row, x0, baseline, left, left + width);
        if (!selected.isEmpty()) {
            p.save();
            p.setClipRect(selected);
            p.setPen(highlighted);
            drawRow(p, row, x0, baseline, left, left + width);
            p.restore();
        }
        if (pictureRow) {
            const qreal px = x0 + rowWidth(row) - pictureWidth();
            p.drawImage(QRectF(px, baseline - pictureHeight, pictureWidth(), pictureHeight), m_picture);
        }
    }
    // The caret, only while the box has the focus, as a text box shows it.
    if (hasFocus() && m_caretOn)
        p.fillRect(caretRect(m_cursor), text);
}

void ReportView::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    updateScrollBars();
}

void ReportView::changeEvent(QEvent* e)
{
    QAbstractScrollArea::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
        measure();
        updateScrollBars();
        viewport()->update();
    }
}
