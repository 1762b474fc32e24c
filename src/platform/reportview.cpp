#include "platform/reportview.h"

#include "platform/core/report.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimerEvent>
#include <algorithm>
#include <cmath>

namespace {

// The space around the text, as a text box leaves it.
constexpr qreal kMargin = 4;
// Tab stops, as a text box sets them.
constexpr qreal kTabStop = 80;
// The picture stands for one character of the text after the last line.
constexpr char16_t kPictureChar = 0xFFFC;

bool endsLine(char16_t c) { return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029; }

// True when the eight characters at `u` are all printable ASCII (no tab,
// no line end, nothing beyond ASCII): such a block is its length in columns.
template <class Char>
inline bool plainBlock(const Char* u)
{
    unsigned bad = 0;
    for (int k = 0; k < 8; ++k)
        bad |= unsigned(unsigned(u[k]) - 0x20u >= 0x5Fu);
    return bad == 0;
}

// The character at `i` of `s` (a surrogate pair read whole) and where the
// next one starts.
inline char32_t codeAt(QStringView s, qsizetype i, qsizetype* next)
{
    const char16_t c = s.utf16()[i];
    if (QChar::isHighSurrogate(c) && i + 1 < s.size() && QChar::isLowSurrogate(s.utf16()[i + 1])) {
        *next = i + 2;
        return QChar::surrogateToUcs4(c, s.utf16()[i + 1]);
    }
    *next = i + 1;
    return c;
}

QString htmlOf(const QString& text, const QFont& font)
{
    // One pass: a "%1" in the text or the family stays as it is.
    return QStringLiteral("<html><body><pre style=\"font-family:'%1'; font-size:%2pt;\">%3</pre></body></html>")
        .arg(font.family().toHtmlEscaped(), QString::number(font.pointSizeF()), text.toHtmlEscaped());
}

} // namespace

ReportView::ReportView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    measure();
    clear();
}

void ReportView::setLines(const QString& head, const QList<ReportLine>& lines, const QImage& picture)
{
    takeLines(head, lines, false, picture);
}

void ReportView::setText(const QString& text, const QImage& picture)
{
    takeLines(text, QList<ReportLine>(), true, picture);
}

void ReportView::clear() { setText(QString()); }

void ReportView::takeLines(const QString& head, const QList<ReportLine>& lines, bool splitPairs,
                           const QImage& picture)
{
    // The report shown so far goes first: the new one's bytes take the
    // place its bytes leave.
    m_sources.clear();
    m_sources.shrink_to_fit();
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_picture = picture;
    m_sources.reserve(size_t(lines.size()) + 1);
    m_rows.reserve(size_t(lines.size()) + 1);
    addSource(head, splitPairs);
    for (const ReportLine& l : lines) {
        if (l.isAscii())
            addSource(l.asciiBytes());
        else
            addSource(l.text(), splitPairs);
    }
    m_anchor = m_cursor = Place();
    m_dragging = false;
    m_autoScroll.stop();
    measure();
    updateScrollBars();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
}

// The shown lines of the source about to be added, from its characters
// (UTF-16 units, or Latin-1 bytes); true when it has no character beyond
// Latin-1.
template <class Char>
bool ReportView::addRows(const Char* u, qsizetype n, bool splitPairs)
{
    const int s = int(m_sources.size());
    qsizetype start = 0;
    qsizetype i = 0;
    int columns = 0;
    bool tab = false;
    bool plain = true;
    bool latin1 = true;
    for (;;) {
        while (i + 8 <= n && plainBlock(u + i)) {
            i += 8;
            columns += 8;
        }
        if (i >= n)
            break;
        const char32_t c = char32_t(u[i]);
        if (c >= 0x20 && c < 0x7F) {
            ++columns;
            ++i;
            continue;
        }
        if (c > 0xFF)
            latin1 = false;
        if (endsLine(char16_t(c))) {
            m_rows.push_back({s, int(start), int(i - start), tab ? -1 : columns, plain});
            i += (splitPairs && c == U'\r' && i + 1 < n && u[i + 1] == Char('\n')) ? 2 : 1;
            start = i;
            columns = 0;
            tab = false;
            plain = true;
            continue;
        }
        plain = false;
        if (c == U'\t') {
            tab = true;
            ++i;
            continue;
        }
        char32_t code = c;
        if constexpr (sizeof(Char) == 2) {
            if (QChar::isHighSurrogate(code) && i + 1 < n && QChar::isLowSurrogate(u[i + 1]))
                code = QChar::surrogateToUcs4(char16_t(code), char16_t(u[++i]));
        }
        columns += displayWidth(code);
        ++i;
    }
    m_rows.push_back({s, int(start), int(n - start), tab ? -1 : columns, plain});
    return latin1;
}

void ReportView::addSource(const QString& src, bool splitPairs)
{
    const bool latin1 = addRows(reinterpret_cast<const char16_t*>(src.utf16()), src.size(), splitPairs);
    // A short line costs more to convert than it saves.
    if (latin1 && src.size() >= 64)
        m_sources.push_back({QString(), src.toLatin1()});
    else
        m_sources.push_back({src, QByteArray()});
}

void ReportView::addSource(const QByteArray& ascii)
{
    addRows(reinterpret_cast<const uchar*>(ascii.constData()), ascii.size(), false);
    m_sources.push_back({QString(), ascii});
}

QString ReportView::rowText(int row) const
{
    const Row& r = m_rows[size_t(row)];
    const Source& src = m_sources[size_t(r.source)];
    if (!src.narrow.isNull())
        return QString::fromLatin1(src.narrow.constData() + r.from, r.length);
    if (r.from == 0 && r.length == src.wide.size())
        return src.wide;
    return src.wide.mid(r.from, r.length);
}

QString ReportView::line(int row) const
{
    if (row < 0 || row >= lineCount())
        return QString();
    return rowText(row);
}

qsizetype ReportView::heldTextBytes() const
{
    qsizetype bytes = 0;
    for (const Source& src : m_sources)
        bytes += src.narrow.isNull() ? src.wide.size() * qsizetype(sizeof(QChar)) : src.narrow.size();
    return bytes;
}

ReportView::Place ReportView::endPlace() const
{
    return {lineCount() - 1, m_rows.back().length + (m_picture.isNull() ? 0 : 1)};
}

QString ReportView::toPlainText() const { return textBetween(Place(), endPlace()); }

QString ReportView::textBetween(const Place& from, const Place& to) const
{
    QString out;
    for (int row = from.row; row <= to.row && row < lineCount(); ++row) {
        const QString t = rowText(row);
        const int a = row == from.row ? from.index : 0;
        const int b = row == to.row ? to.index : int(t.size()) + 1;
        if (row != from.row)
            out += QLatin1Char('\n');
        out += t.mid(a, std::max(0, std::min(int(t.size()), b) - a));
        if (b > t.size() && row == lineCount() - 1 && !m_picture.isNull())
            out += QChar(kPictureChar);
    }
    // As a text box gives its text: a no-break space as a space.
    out.replace(QChar(QChar::Nbsp), QLatin1Char(' '));
    return out;
}

QString ReportView::selectedText() const
{
    const Place a = std::min(m_anchor, m_cursor);
    const Place b = std::max(m_anchor, m_cursor);
    return textBetween(a, b);
}

void ReportView::selectAll()
{
    m_anchor = Place();
    m_cursor = endPlace();
    viewport()->update();
}

void ReportView::copy() const
{
    if (!hasSelection())
        return;
    const QString text = selectedText();
    auto* mime = new QMimeData;
    QString plain = text;
    plain.remove(QChar(kPictureChar));
    mime->setText(plain);
    mime->setHtml(htmlOf(plain, font()));
    if (!m_picture.isNull() && text.contains(QChar(kPictureChar)))
        mime->setImageData(m_picture);
    QGuiApplication::clipboard()->setMimeData(mime);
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
    const char16_t c = text.utf16()[i];
    if (c == u'\t') {
        *next = i + 1;
        return (std::floor(x / kTabStop) + 1) * kTabStop - x;
    }
    return glyph(codeAt(text, i, next)).columns * m_column;
}

qreal ReportView::rowWidth(int row) const
{
    const Row& r = m_rows[size_t(row)];
    qreal w = 0;
    if (r.columns >= 0) {
        w = r.columns * m_column;
    } else {
        const QString t = rowText(row);
        qsizetype next = 0;
        for (qsizetype i = 0; i < t.size(); i = next)
            w += advance(t, i, w, &next);
    }
    if (row == lineCount() - 1 && !m_picture.isNull())
        w += m_picture.width() / m_picture.devicePixelRatio();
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

QPointF ReportView::positionOf(int row, int index) const
{
    row = std::clamp(row, 0, lineCount() - 1);
    const QString t = rowText(row);
    qreal x = 0;
    qsizetype next = 0;
    for (qsizetype i = 0; i < t.size() && i < index; i = next)
        x += advance(t, i, x, &next);
    return {kMargin + x - horizontalScrollBar()->value(), rowTop(row) - verticalScrollBar()->value()};
}

ReportView::Place ReportView::placeAt(const QPoint& pos) const
{
    const int row = rowAt(pos.y() + verticalScrollBar()->value());
    const qreal want = pos.x() + horizontalScrollBar()->value() - kMargin;
    const QString t = rowText(row);
    qreal x = 0;
    qsizetype next = 0;
    for (qsizetype i = 0; i < t.size(); i = next) {
        const qreal w = advance(t, i, x, &next);
        if (want < x + w / 2)
            return {row, int(i)};
        x += w;
    }
    int end = int(t.size());
    if (row == lineCount() - 1 && !m_picture.isNull() &&
        want >= x + m_picture.width() / m_picture.devicePixelRatio() / 2)
        ++end;
    return {row, end};
}

void ReportView::drawRow(QPainter& p, int row, qreal x0, qreal baseline, qreal left, qreal right)
{
    const QString t = rowText(row);
    const char16_t* u = reinterpret_cast<const char16_t*>(t.utf16());
    qreal x = 0;
    qsizetype i = 0;
    // The characters wholly left of the view are skipped.
    if (m_rows[size_t(row)].plain) {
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
        const char32_t code = codeAt(t, i, &next);
        const Glyph& g = glyph(code);
        // Marks of no width go with the character before them.
        qsizetype end = next;
        while (end < t.size()) {
            qsizetype after;
            const char32_t mark = codeAt(t, end, &after);
            if (mark == u'\t' || glyph(mark).columns != 0)
                break;
            end = after;
        }
        const qreal w = g.columns * m_column;
        if (x + w < left) {
            flush();
        } else if (g.scale == 1.0) {
            // A run starts again at its exact column now and then, so that
            // the font's rounding of advances cannot add up along a line.
            if (run.size() >= 32)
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

void ReportView::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    p.setFont(font());
    const int top = verticalScrollBar()->value();
    const qreal left = horizontalScrollBar()->value();
    const qreal x0 = kMargin - left;
    const qreal width = viewport()->width();
    const Place selFrom = std::min(m_anchor, m_cursor);
    const Place selTo = std::max(m_anchor, m_cursor);
    const bool selecting = selFrom != selTo;
    const QColor text = palette().color(QPalette::Text);
    const QColor highlighted = palette().color(QPalette::HighlightedText);
    const int last = lineCount() - 1;
    const qreal pictureWidth = m_picture.isNull() ? 0 : m_picture.width() / m_picture.devicePixelRatio();
    const qreal pictureHeight = m_picture.isNull() ? 0 : m_picture.height() / m_picture.devicePixelRatio();

    for (int row = rowAt(top); row <= last; ++row) {
        const qreal y = rowTop(row) - top;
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
                const int length = m_rows[size_t(row)].length;
                xb = positionOf(row, std::min(selTo.index, length)).x();
                if (pictureRow && selTo.index > length)
                    xb += pictureWidth;
            } else {
                // A line end in the selection shows as a space's width.
                xb = positionOf(row, m_rows[size_t(row)].length).x() + m_column;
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
            const qreal px = x0 + rowWidth(row) - pictureWidth;
            p.drawImage(QRectF(px, baseline - pictureHeight, pictureWidth, pictureHeight), m_picture);
        }
    }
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

void ReportView::setCursorPlace(const Place& p, bool extend)
{
    m_cursor = p;
    if (!extend)
        m_anchor = p;
    viewport()->update();
}

void ReportView::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(e);
        return;
    }
    setCursorPlace(placeAt(e->position().toPoint()), e->modifiers() & Qt::ShiftModifier);
    m_dragging = true;
    m_lastMouse = e->position().toPoint();
}

void ReportView::ensureVisible(const QPoint& pos)
{
    QScrollBar* v = verticalScrollBar();
    QScrollBar* h = horizontalScrollBar();
    if (pos.y() < 0)
        v->setValue(v->value() - v->singleStep());
    else if (pos.y() > viewport()->height())
        v->setValue(v->value() + v->singleStep());
    if (pos.x() < 0)
        h->setValue(h->value() - h->singleStep());
    else if (pos.x() > viewport()->width())
        h->setValue(h->value() + h->singleStep());
}

void ReportView::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_dragging)
        return;
    m_lastMouse = e->position().toPoint();
    if (!viewport()->rect().contains(m_lastMouse)) {
        ensureVisible(m_lastMouse);
        if (!m_autoScroll.isActive())
            m_autoScroll.start(50, this);
    } else {
        m_autoScroll.stop();
    }
    setCursorPlace(placeAt(m_lastMouse), true);
}

void ReportView::timerEvent(QTimerEvent* e)
{
    if (e->timerId() != m_autoScroll.timerId()) {
        QAbstractScrollArea::timerEvent(e);
        return;
    }
    if (!m_dragging || viewport()->rect().contains(m_lastMouse)) {
        m_autoScroll.stop();
        return;
    }
    ensureVisible(m_lastMouse);
    setCursorPlace(placeAt(m_lastMouse), true);
}

void ReportView::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !m_dragging) {
        QAbstractScrollArea::mouseReleaseEvent(e);
        return;
    }
    m_dragging = false;
    m_autoScroll.stop();
    QClipboard* clip = QGuiApplication::clipboard();
    if (hasSelection() && clip->supportsSelection())
        clip->setText(selectedText().remove(QChar(kPictureChar)), QClipboard::Selection);
}

void ReportView::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseDoubleClickEvent(e);
        return;
    }
    // A word: letters and digits, and the decimal point of a number.
    const Place at = placeAt(e->position().toPoint());
    const QString t = rowText(at.row);
    auto inWord = [&](qsizetype i) {
        const QChar c = t.at(i);
        return c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('_');
    };
    qsizetype a = std::min<qsizetype>(at.index, t.size());
    qsizetype b = a;
    if (b < t.size() && !inWord(b) && a > 0 && inWord(a - 1))
        --a, b = a;
    while (a > 0 && inWord(a - 1))
        --a;
    while (b < t.size() && inWord(b))
        ++b;
    if (a == b && b < t.size())
        ++b;
    m_anchor = {at.row, int(a)};
    m_cursor = {at.row, int(b)};
    m_dragging = false;
    viewport()->update();
}

void ReportView::keyPressEvent(QKeyEvent* e)
{
    if (e == QKeySequence::Copy) {
        copy();
        return;
    }
    if (e == QKeySequence::SelectAll) {
        selectAll();
        return;
    }
    QScrollBar* v = verticalScrollBar();
    QScrollBar* h = horizontalScrollBar();
    switch (e->key()) {
    case Qt::Key_Up: v->triggerAction(QAbstractSlider::SliderSingleStepSub); return;
    case Qt::Key_Down: v->triggerAction(QAbstractSlider::SliderSingleStepAdd); return;
    case Qt::Key_PageUp: v->triggerAction(QAbstractSlider::SliderPageStepSub); return;
    case Qt::Key_PageDown: v->triggerAction(QAbstractSlider::SliderPageStepAdd); return;
    case Qt::Key_Left: h->triggerAction(QAbstractSlider::SliderSingleStepSub); return;
    case Qt::Key_Right: h->triggerAction(QAbstractSlider::SliderSingleStepAdd); return;
    case Qt::Key_Home:
        if (e->modifiers() & Qt::ControlModifier)
            v->triggerAction(QAbstractSlider::SliderToMinimum);
        h->triggerAction(QAbstractSlider::SliderToMinimum);
        return;
    case Qt::Key_End:
        if (e->modifiers() & Qt::ControlModifier)
            v->triggerAction(QAbstractSlider::SliderToMaximum);
        else
            h->triggerAction(QAbstractSlider::SliderToMaximum);
        return;
    default: QAbstractScrollArea::keyPressEvent(e);
    }
}

void ReportView::contextMenuEvent(QContextMenuEvent* e)
{
    QMenu menu(this);
    QAction* copyAction = menu.addAction(QStringLiteral("复制(&C)"), this, [this] { copy(); });
    copyAction->setShortcut(QKeySequence::Copy);
    copyAction->setEnabled(hasSelection());
    QAction* all = menu.addAction(QStringLiteral("全选(&A)"), this, [this] { selectAll(); });
    all->setShortcut(QKeySequence::SelectAll);
    menu.exec(e->globalPos());
}
