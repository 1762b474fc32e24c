// The items of a text as a screen reader asks for them: the character,
// word, sentence or line at, before or after an offset. It is the kit's one
// text rule: the line edits and spin boxes, the text edits, the list boxes
// and the report box answer a reader's text questions through here, so that
// each question is answered, at once and alike in every kind of text, for
// any text (Chinese, Latin, a number, a path, an empty one) and any offset
// from 0 to the text's length; an offset outside the text is refused at
// once.
//
// What an item is, as the readers expect of a text box:
//   - a character is a grapheme (a letter with its marks, a surrogate pair)
//     as Qt's finder reads the line holding it, as a text box's caret
//     steps over it;
//   - a word is what a text box's caret passes over on Ctrl+Right and
//     Ctrl+Left (Qt's word movement: a run of letters and digits, or a run
//     of the punctuation it stops at, with the spaces after it), so that a
//     reader speaks just the text the caret moved over: "abc def." is
//     "abc ", "def", "."; "/home/用户/工程1" is "/", "home", "/", "用户",
//     "/", "工程1"; "1.25e-3" is "1", ".", "25e", "-", "3" (Chinese text
//     holds no spaces: a run of it is one word, as the caret takes it);
//   - a sentence ends after its closing punctuation and the spaces after it;
//   - a line ends after its line break (a box's text has none: one line);
//     a line break also ends the word and the sentence before it, and is a
//     word of its own, as the caret of a text edit stops before and after it.
// At the end of the text the character is the empty one there (offsets
// length, length), and the word, sentence or line the last one, as a
// reader asking for the character at the caret after the last letter, or
// the word it just passed, expects; after a last line break, where the
// caret stands on an empty line, every item there is the empty one.
//
// What a question costs: a character or a word costs about its own length
// (the text around the offset is read outward from it, never the whole
// text nor the whole line; a mark, an emoji or a letter of another script
// with no Latin or Chinese letter before it on its line costs the line), a
// sentence or a line the line that holds it, the whole text (NoBoundary)
// the whole text. A text of many lines is asked
// for a stretch of lines at a time (Text below): a text edit gives the
// block holding the offset, the report box its shown line, so that neither
// gathers its whole text for a question.
#pragma once

#include <QAccessible>
#include <QString>

namespace accessibletext {

struct Item {
    int start = -1;
    int end = -1;
    bool operator==(const Item& o) const { return start == o.start && end == o.end; }
};

// A stretch of a text: its characters from offset `start` on, the two ends
// of which end lines (its start is the text's start or just after a line
// break, its end the text's end or just before one). Line breaks within it
// are LF.
struct Stretch {
    int start = 0;
    QString text;
    bool breakAfter = false;   // a line break follows: it does not end the text
};

// A text a reader asks about, given a stretch at a time.
class Text {
public:
    virtual ~Text() = default;
    virtual int length() const = 0;
    // A stretch holding `offset` (0 <= offset <= length()): its start at or
    // before the offset, its end at or after it.
    virtual Stretch stretchAt(int offset) const = 0;
    // The characters from `from` to `to` (0 <= from <= to <= length()).
    virtual QString between(int from, int to) const = 0;
};

// A text held whole: one stretch.
class WholeText : public Text {
public:
    explicit WholeText(const QString& text) : m_text(text) {}
    int length() const override { return int(m_text.size()); }
    Stretch stretchAt(int) const override { return {0, m_text, false}; }
    QString between(int from, int to) const override { return m_text.mid(from, to - from); }

private:
    QString m_text;
};

// The item of `type` holding `offset` (0..length), before it, after it.
// An offset outside the text gives {-1, -1}; at the start there is no item
// before ({0, 0}), at the end none after ({length, length}).
Item itemAt(const Text& text, int offset, QAccessible::TextBoundaryType type);
Item itemBefore(const Text& text, int offset, QAccessible::TextBoundaryType type);
Item itemAfter(const Text& text, int offset, QAccessible::TextBoundaryType type);
Item itemAt(const QString& text, int offset, QAccessible::TextBoundaryType type);
Item itemBefore(const QString& text, int offset, QAccessible::TextBoundaryType type);
Item itemAfter(const QString& text, int offset, QAccessible::TextBoundaryType type);

// The text of `item` of `text`, the item's offsets written to *start and
// *end (the text interface's way of answering).
QString answer(const QString& text, Item item, int* start, int* end);
QString answer(const Text& text, Item item, int* start, int* end);

// A reader's question about `text`, whose caret stands at `caret`: the item
// `find` gives at `offset`, answered as answer() does. By the readers'
// convention an offset of -2 is the caret and -1 the end of the text.
using Finder = Item (*)(const QString&, int, QAccessible::TextBoundaryType);
QString answerAsked(const QString& text, int caret, Finder find, int offset, QAccessible::TextBoundaryType type,
                    int* start, int* end);
using TextFinder = Item (*)(const Text&, int, QAccessible::TextBoundaryType);
QString answerAsked(const Text& text, int caret, TextFinder find, int offset, QAccessible::TextBoundaryType type,
                    int* start, int* end);

} // namespace accessibletext
