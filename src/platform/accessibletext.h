// The items of a text as a screen reader asks for them: the character,
// word, sentence or line at, before or after an offset. Every text box of
// the kit, and every multi-line text (a text edit), answers a reader's text questions through here, so
// that each question is answered, at once and alike in every box, for any
// text (Chinese, Latin, a path, an empty one) and any offset from 0 to the
// text's length.
//
// What an item is, as the readers expect of a text box:
//   - a character is a grapheme (a letter with its marks, a surrogate pair);
//   - a word is what the box's caret passes over on Ctrl+Right (Qt's word
//     movement), so that a reader speaks just the text the caret moved
//     over: "abc def." is "abc ", "def", "."; "/home/用户/工程1" is "/",
//     "home", "/", "用户", "/", "工程1" (Chinese text holds no spaces: a run
//     of it is one word, as the caret takes it);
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
// Every loop here runs at most once per character of the text.
#pragma once

#include <QAccessible>
#include <QString>

namespace accessibletext {

struct Item {
    int start = -1;
    int end = -1;
    bool operator==(const Item& o) const { return start == o.start && end == o.end; }
};

// The item of `type` holding `offset` (0..length), before it, after it.
// An offset outside the text gives {-1, -1}; at the start there is no item
// before ({0, 0}), at the end none after ({length, length}).
Item itemAt(const QString& text, int offset, QAccessible::TextBoundaryType type);
Item itemBefore(const QString& text, int offset, QAccessible::TextBoundaryType type);
Item itemAfter(const QString& text, int offset, QAccessible::TextBoundaryType type);

// The text of `item` of `text`, the item's offsets written to *start and
// *end (the text interface's way of answering).
QString answer(const QString& text, Item item, int* start, int* end);

// By the readers' convention an offset of -2 is the caret and -1 the end
// of the text: the offset `offset` stands for in `text`.
int readerOffset(const QAccessibleTextInterface& text, int offset);

// A reader's question about `text`, whose caret stands at `caret`: the item
// `find` gives at `offset`, answered as answer() does. By the readers'
// convention an offset of -2 is the caret and -1 the end of the text.
using Finder = Item (*)(const QString&, int, QAccessible::TextBoundaryType);
QString answerAsked(const QString& text, int caret, Finder find, int offset, QAccessible::TextBoundaryType type,
                    int* start, int* end);

} // namespace accessibletext
