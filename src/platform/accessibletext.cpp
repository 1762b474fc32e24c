// The items of a text for a screen reader (accessibletext.h).
//
// A question is answered from the stretch of text that holds its offset,
// and within it from the neighbourhood of the offset: a character's and a
// word's boundaries are found in a window of text around the offset, which
// grows (doubling) until it holds the item whole; a sentence's and a line's
// in the line holding the offset. The answer is the one the walk over the
// whole text (for a character, over its line) gives, because the
// boundaries are local:
//   - the caret's word stops (Qt's word movement) fall where the kind of
//     character changes (a space, the punctuation it stops at, anything
//     else), so a walk begun anywhere finds the same stops after its first
//     step: the stops inside a window, away from its edges, are the text's;
//   - a plain character (ASCII, Chinese, full-width punctuation, a letter
//     or digit that stands alone) between plain ones is a grapheme of its
//     own; other grapheme boundaries are found from a place where Qt's
//     finder surely starts afresh, nothing before it mattering: a Latin or
//     Chinese letter after a plain character, else the line's start, the
//     line then read whole (the finder tailors some scripts by the run of
//     text a character stands in, which only such a letter ends);
//   - a line break ends every item but a character's (the boundary finders
//     start afresh after it), so a line is read as a text of its own.
// Every loop here moves on by at least one character each step and stops
// at the edge of its window, so no text and no offset makes a question
// spin.
#include "platform/accessibletext.h"

#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>

namespace accessibletext {

namespace {

// How far a window first reaches on each side of the offset; it doubles
// while the item runs past an edge.
constexpr int kFirstReach = 32;

bool isBreak(QChar c) { return c == u'\n'; }

// Where the line holding `k` starts and ends (before its break) in `t`.
int lineStart(const QString& t, int k)
{
    return k == 0 ? 0 : int(t.lastIndexOf(u'\n', k - 1)) + 1;
}

int lineEnd(const QString& t, int k)
{
    const qsizetype at = t.indexOf(u'\n', k);
    return at < 0 ? int(t.size()) : int(at);
}

// A window [from, to) of `t` around `k` (t[k] no line break), reaching at
// most `reach` on each side and never past a line break; each end says
// whether it is a line's end, where every item ends.
struct Window {
    int from;
    int to;
    bool fromIsEnd;
    bool toIsEnd;
};

Window windowAround(const QString& t, int k, int reach)
{
    const int n = int(t.size());
    Window w{std::max(0, k - reach), std::min(n, k + 1 + reach), false, false};
    for (int i = k - 1; i >= w.from; --i)
        if (isBreak(t[i])) {
            w.from = i + 1;
            w.fromIsEnd = true;
            break;
        }
    for (int i = k + 1; i < w.to; ++i)
        if (isBreak(t[i])) {
            w.to = i;
            w.toIsEnd = true;
            break;
        }
    w.fromIsEnd = w.fromIsEnd || w.from == 0;
    w.toIsEnd = w.toIsEnd || w.to == n;
    return w;
}

// The word holding `k` (t[k] no line break): between the caret's stops
// around it, as Ctrl+Right and Ctrl+Left move a text box's caret.
Item wordIn(const QString& t, int k)
{
    for (int reach = kFirstReach;; reach *= 2) {
        const Window w = windowAround(t, k, reach);
        const QString part = t.mid(w.from, w.to - w.from);
        const int size = int(part.size());
        const int local = k - w.from;
        const QTextLayout layout(part);
        int start = w.fromIsEnd ? 0 : -1;
        int end = -1;
        // Each stop after the window's start is the text's own stop, but
        // for the window's end when the text goes on past it.
        for (int at = 0, step = 0; at < size && step <= size; ++step) {
            const int next = layout.nextCursorPosition(at, QTextLayout::SkipWords);
            if (next <= at || next > size)
                break;
            if (next <= local) {
                start = next;
            } else {
                if (next < size || w.toIsEnd)
                    end = next;
                break;
            }
            at = next;
        }
        if (start >= 0 && end >= 0)
            return {w.from + start, w.from + end};
        if (w.fromIsEnd && w.toIsEnd)
            return {w.from + std::max(start, 0), w.to};
    }
}

// A character after which, before another such, a grapheme boundary falls
// whatever came before: printable ASCII, CJK and full-width punctuation,
// and the letters and digits that stand alone (a mark, Hangul's jamo and
// syllables, and the few letters that join the one before or after are
// not).
bool isPlain(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= 0x20 && u < 0x7f)
        return true;
    if ((u >= 0x3001 && u <= 0x3003) || (u >= 0x3008 && u <= 0x3011) || (u >= 0xff01 && u <= 0xff5e))
        return true;
    const bool hangul = (u >= 0x1100 && u <= 0x11ff) || (u >= 0xa960 && u <= 0xa97f) ||
                        (u >= 0xac00 && u <= 0xd7ff);
    if (hangul || u == 0x0e33 || u == 0x0eb3 || u == 0x0d4e)
        return false;
    switch (c.category()) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Other:
    case QChar::Number_DecimalDigit: return true;
    default: return false;
    }
}

// A letter that starts a run of a script whose graphemes Qt's finder
// tailors to none (Latin, Chinese): after a plain character, the finder
// reads on from it as it would from the line's start.
bool startsPlainRun(QChar c)
{
    return isPlain(c) && c.isLetter() && (c.script() == QChar::Script_Latin || c.script() == QChar::Script_Han);
}

// How near its end a window's last boundary may fall and still be the
// line's own: a finder tailoring a script reads a few characters on.
constexpr int kEdgeMargin = 8;

// The grapheme holding `k` (t[k] no line break), as Qt's finder gives it
// for the line holding it.
Item graphemeIn(const QString& t, int k)
{
    // A plain character between plain ones (or a line's ends) is a
    // grapheme of its own, in whatever run of text it stands.
    const int n = int(t.size());
    auto plainOrEnd = [&](int i) { return i < 0 || i >= n || isBreak(t[i]) || isPlain(t[i]); };
    if (isPlain(t[k]) && plainOrEnd(k - 1) && plainOrEnd(k + 1))
        return {k, k + 1};
    for (int reach = kFirstReach;; reach *= 2) {
        Window w = windowAround(t, k, reach);
        // The nearest place at or before k where the finder starts afresh:
        // a plain character before a letter of an untailored script, else
        // the line's start, the whole line read then (a run of another
        // script takes its script from the first letter after it).
        int sure = -1;
        for (int i = k; i > w.from && sure < 0; --i)
            if (isPlain(t[i - 1]) && startsPlainRun(t[i]))
                sure = i;
        if (sure < 0 && !w.fromIsEnd)
            continue;   // the window's start is no line's: it reaches further
        if (sure < 0) {
            sure = w.from;
            w.to = lineEnd(t, k);
            w.toIsEnd = true;
        }
        const QString part = t.mid(sure, w.to - sure);
        const int size = int(part.size());
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, part);
        finder.setPosition(k - sure);
        const qsizetype before = finder.isAtBoundary() ? k - sure : finder.toPreviousBoundary();
        finder.setPosition(k - sure);
        const qsizetype after = finder.toNextBoundary();
        // A boundary short of the window's end is the line's own.
        if (before >= 0 && after > 0 && (after + kEdgeMargin < size || w.toIsEnd))
            return {sure + int(before), sure + int(after)};
        if (w.fromIsEnd && w.toIsEnd)
            return {sure + int(std::max<qsizetype>(before, 0)), w.to};
    }
}

// The sentence holding `k` (t[k] no line break), within its line.
Item sentenceIn(const QString& t, int k)
{
    const int from = lineStart(t, k);
    const int to = lineEnd(t, k);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Sentence, t.mid(from, to - from));
    finder.setPosition(k - from);
    const qsizetype before = finder.isAtBoundary() ? k - from : finder.toPreviousBoundary();
    finder.setPosition(k - from);
    const qsizetype after = finder.toNextBoundary();
    return {from + int(std::max<qsizetype>(before, 0)), after < 0 ? to : from + int(after)};
}

// A separator after which a sentence ends, whatever follows.
bool endsSentence(QChar c)
{
    return c == QChar::LineSeparator || c == QChar::ParagraphSeparator || c == u'\u0085';
}

bool isLineType(QAccessible::TextBoundaryType type)
{
    return type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary;
}

// The item of `type` holding character `k` of stretch `s` (k < its length,
// or k its length where a line break follows: the break).
Item holding(const Stretch& s, int k, QAccessible::TextBoundaryType type)
{
    const QString& t = s.text;
    const int n = int(t.size());
    const bool lineWide = isLineType(type) || type == QAccessible::SentenceBoundary;
    if (k == n || isBreak(t[k])) {
        // The break: a character and a word of its own, the end of its
        // line and of the sentence before it (but after a paragraph or
        // line separator, which ends a sentence itself).
        if (!lineWide)
            return {k, k + 1};
        const int from = lineStart(t, k);
        if (isLineType(type))
            return {from, k + 1};
        if (k == from || endsSentence(t[k - 1]))
            return {k, k + 1};
        return {sentenceIn(t, k - 1).start, k + 1};
    }
    if (type == QAccessible::WordBoundary)
        return wordIn(t, k);
    if (!lineWide)
        return graphemeIn(t, k);
    // A line's last sentence and the line take its break.
    const int to = lineEnd(t, k);
    const int withBreak = to < n || s.breakAfter ? to + 1 : to;
    if (isLineType(type))
        return {lineStart(t, k), withBreak};
    const Item sentence = sentenceIn(t, k);
    const bool takesBreak = sentence.end == to && !endsSentence(t[to - 1]);
    return {sentence.start, takesBreak ? withBreak : sentence.end};
}

} // namespace

Item itemAt(const Text& text, int offset, QAccessible::TextBoundaryType type)
{
    const int length = text.length();
    if (offset < 0 || offset > length)
        return {};
    if (type == QAccessible::NoBoundary)
        return {0, length};
    const Stretch s = text.stretchAt(offset);
    const int k = std::clamp(offset - s.start, 0, int(s.text.size()));
    Item local;
    if (k == s.text.size() && !s.breakAfter) {
        // The end: the empty character there, the empty line (and the
        // nothing else on it) after a last line break, else the item the
        // text ends with.
        if (type == QAccessible::CharBoundary || k == 0 || isBreak(s.text[k - 1]))
            local = {k, k};
        else
            local = holding(s, k - 1, type);
    } else {
        local = holding(s, k, type);
    }
    return {s.start + local.start, s.start + local.end};
}

Item itemBefore(const Text& text, int offset, QAccessible::TextBoundaryType type)
{
    const Item at = itemAt(text, offset, type);
    if (at.start < 0)
        return {};
    if (at.start == 0)
        return {0, 0};
    return itemAt(text, at.start - 1, type);
}

Item itemAfter(const Text& text, int offset, QAccessible::TextBoundaryType type)
{
    const Item at = itemAt(text, offset, type);
    const int length = text.length();
    if (at.start < 0)
        return {};
    if (at.end >= length)
        return {length, length};
    return itemAt(text, at.end, type);
}

Item itemAt(const QString& text, int offset, QAccessible::TextBoundaryType type)
{
    return itemAt(WholeText(text), offset, type);
}

Item itemBefore(const QString& text, int offset, QAccessible::TextBoundaryType type)
{
    return itemBefore(WholeText(text), offset, type);
}

Item itemAfter(const QString& text, int offset, QAccessible::TextBoundaryType type)
{
    return itemAfter(WholeText(text), offset, type);
}

QString answer(const QString& text, Item item, int* start, int* end)
{
    return answer(WholeText(text), item, start, end);
}

QString answer(const Text& text, Item item, int* start, int* end)
{
    *start = item.start;
    *end = item.end;
    if (item.start < 0 || item.end < item.start || item.end > text.length())
        return QString();
    return text.between(item.start, item.end);
}

QString answerAsked(const QString& text, int caret, Finder find, int offset, QAccessible::TextBoundaryType type,
                    int* start, int* end)
{
    if (offset == -2)
        offset = caret;
    else if (offset == -1)
        offset = int(text.size());
    return answer(text, find(text, offset, type), start, end);
}

QString answerAsked(const Text& text, int caret, TextFinder find, int offset, QAccessible::TextBoundaryType type,
                    int* start, int* end)
{
    if (offset == -2)
        offset = caret;
    else if (offset == -1)
        offset = text.length();
    return answer(text, find(text, offset, type), start, end);
}

} // namespace accessibletext
