// The items of a text for a screen reader (accessibletext.h).
// The offsets where items start are found once per question, walking the
// text's boundaries forward: a walk that can only move on and stops at the
// text's end, so that no text and no offset makes a question spin.
#include "platform/accessibletext.h"

#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <vector>

namespace accessibletext {

namespace {

// The offsets where an item of `type` starts, in order, with 0 first and
// the text's length last (one offset for an empty text).
std::vector<int> stops(const QString& text, QAccessible::TextBoundaryType type)
{
    const int length = int(text.size());
    std::vector<int> out{0};
    auto add = [&](qsizetype at) {
        if (at > out.back() && at <= length)
            out.push_back(int(at));
    };
    if (type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary) {
        for (int i = 0; i < length; ++i)
            if (text[i] == u'\n')
                add(i + 1);
    } else if (type == QAccessible::WordBoundary) {
        // Where the caret stops on Ctrl+Right, as a text box moves it.
        const QTextLayout layout(text);
        for (int step = 0; step <= length; ++step) {
            const int at = layout.nextCursorPosition(out.back(), QTextLayout::SkipWords);
            if (at <= out.back() || at > length)
                break;
            add(at);
        }
    } else if (type != QAccessible::NoBoundary) {
        QTextBoundaryFinder finder(type == QAccessible::SentenceBoundary ? QTextBoundaryFinder::Sentence
                                                                         : QTextBoundaryFinder::Grapheme,
                                   text);
        // Each step moves on by one character at least; -1 past the end.
        for (int step = 0; step <= length; ++step) {
            const qsizetype at = finder.toNextBoundary();
            if (at <= out.back() || at > length)
                break;
            add(at);
        }
    }
    add(length);
    // A line break ends every item but a character's: a word or sentence
    // never runs on into the next line, and the break is a word of its own
    // (the caret stops before and after it on Ctrl+Right in a text edit).
    if (type == QAccessible::WordBoundary || type == QAccessible::SentenceBoundary) {
        for (int i = 0; i < length; ++i) {
            if (text[i] != u'\n')
                continue;
            if (type == QAccessible::WordBoundary)
                out.push_back(i);
            out.push_back(i + 1);
        }
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
    }
    return out;
}

// The item holding the character at `offset` (0 <= offset < the length).
Item holding(const std::vector<int>& starts, int offset)
{
    const auto next = std::upper_bound(starts.begin(), starts.end(), offset);
    return {*(next - 1), *next};
}

} // namespace

Item itemAt(const QString& text, int offset, QAccessible::TextBoundaryType type)
{
    const int length = int(text.size());
    if (offset < 0 || offset > length)
        return {};
    if (type == QAccessible::NoBoundary)
        return {0, length};
    if (offset == length) {
        // The end: the empty character there, the empty line (and the
        // nothing else on it) after a last line break, else the item the
        // text ends with.
        if (length == 0 || type == QAccessible::CharBoundary || text.back() == u'\n')
            return {length, length};
        return holding(stops(text, type), length - 1);
    }
    return holding(stops(text, type), offset);
}

Item itemBefore(const QString& text, int offset, QAccessible::TextBoundaryType type)
{
    const Item at = itemAt(text, offset, type);
    if (at.start < 0)
        return {};
    if (at.start == 0)
        return {0, 0};
    return itemAt(text, at.start - 1, type);
}

Item itemAfter(const QString& text, int offset, QAccessible::TextBoundaryType type)
{
    const Item at = itemAt(text, offset, type);
    const int length = int(text.size());
    if (at.start < 0)
        return {};
    if (at.end >= length)
        return {length, length};
    return itemAt(text, at.end, type);
}

QString answer(const QString& text, Item item, int* start, int* end)
{
    *start = item.start;
    *end = item.end;
    if (item.start < 0 || item.end < item.start)
        return QString();
    return text.mid(item.start, item.end - item.start);
}

int readerOffset(const QAccessibleTextInterface& text, int offset)
{
    if (offset == -2)
        return text.cursorPosition();
    if (offset == -1)
        return text.characterCount();
    return offset;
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

} // namespace accessibletext
