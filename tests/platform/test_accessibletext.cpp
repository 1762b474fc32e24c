// The kit's text rule (platform/accessibletext.h) answers from around the
// offset asked, a stretch of lines at a time: its answers must be the ones
// the walk over the whole text gives, for any text and any offset, and the
// same whether the text is given whole or a line at a time.
#include "platform/accessibletext.h"

#include <QStringList>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <limits>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

using accessibletext::Item;

// Where each item of the whole text starts, found by walking the whole
// text: Qt's word movement and sentence finder, its grapheme finder over
// each line, and the line breaks, which end every item but a character's
// and are words of their own.
std::vector<int> wholeTextStarts(const QString& text, QAccessible::TextBoundaryType type)
{
    const int length = int(text.size());
    std::vector<int> out{0};
    if (type == QAccessible::LineBoundary) {
        for (int i = 0; i < length; ++i)
            if (text[i] == u'\n')
                out.push_back(i + 1);
    } else if (type == QAccessible::WordBoundary) {
        const QTextLayout layout(text);
        for (int at = 0; at < length;) {
            const int next = layout.nextCursorPosition(at, QTextLayout::SkipWords);
            if (next <= at)
                break;
            out.push_back(next);
            at = next;
        }
    } else if (type == QAccessible::SentenceBoundary) {
        QTextBoundaryFinder finder(QTextBoundaryFinder::Sentence, text);
        for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
            out.push_back(int(at));
    } else {
        // Graphemes by line: Qt's finder tailors some scripts by the run a
        // character stands in, which a line break does not end; a text
        // box's caret steps over the graphemes of its line.
        int from = 0;
        for (const QString& line : text.split(u'\n')) {
            QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, line);
            for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
                out.push_back(from + int(at));
            from += int(line.size()) + 1;
            out.push_back(std::min(from, length));
        }
    }
    out.push_back(length);
    if (type == QAccessible::WordBoundary || type == QAccessible::SentenceBoundary)
        for (int i = 0; i < length; ++i)
            if (text[i] == u'\n') {
                if (type == QAccessible::WordBoundary)
                    out.push_back(i);
                out.push_back(i + 1);
            }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// The item the whole-text walk gives at `offset`.
Item wholeTextItem(const QString& text, int offset, QAccessible::TextBoundaryType type)
{
    const int length = int(text.size());
    if (offset == length &&
        (length == 0 || type == QAccessible::CharBoundary || text.back() == u'\n'))
        return {length, length};
    const int k = offset == length ? length - 1 : offset;
    const std::vector<int> starts = wholeTextStarts(text, type);
    const auto next = std::upper_bound(starts.begin(), starts.end(), k);
    return {*(next - 1), *next};
}

// A text given a line at a time, as a text edit gives its blocks.
class LineByLine : public accessibletext::Text {
public:
    explicit LineByLine(const QString& text) : m_text(text) {}
    int length() const override { return int(m_text.size()); }
    accessibletext::Stretch stretchAt(int offset) const override
    {
        const int from = offset == 0 ? 0 : int(m_text.lastIndexOf(u'\n', offset - 1)) + 1;
        const qsizetype to = m_text.indexOf(u'\n', from);
        if (to < 0)
            return {from, m_text.mid(from), false};
        return {from, m_text.mid(from, to - from), true};
    }
    QString between(int from, int to) const override { return m_text.mid(from, to - from); }

private:
    QString m_text;
};

// Texts built of pieces that test where items end: Chinese, Latin, digits,
// the punctuation the caret stops at and the punctuation it does not,
// spaces, line breaks, marks, surrogate pairs, flags and joined emoji,
// Hangul jamo; some pieces repeated in long runs, so that an item runs far
// past any window first looked at.
QStringList madeTexts()
{
    const QStringList pieces = {
        QStringLiteral("a"), QStringLiteral("Z"), QStringLiteral("9"), QStringLiteral("e"), QStringLiteral(" "),
        QStringLiteral("\t"), QStringLiteral("."), QStringLiteral(","), QStringLiteral("-"), QStringLiteral("/"),
        QStringLiteral("("), QStringLiteral(")"), QStringLiteral("="), QStringLiteral("'"), QStringLiteral(":"),
        QStringLiteral("工"), QStringLiteral("程"), QStringLiteral("。"), QStringLiteral("，"), QStringLiteral("！"),
        QStringLiteral("？"), QStringLiteral("【"), QStringLiteral("\n"), QStringLiteral("e\u0301"),
        QStringLiteral("\u0301"), QStringLiteral("\U0001F600"), QStringLiteral("\U0001F468\u200D\U0001F469"),
        QStringLiteral("\U0001F1E8\U0001F1F3"), QStringLiteral("\U0001F1E8"), QStringLiteral("\u00A0"),
        QStringLiteral("\u1100\u1161"), QStringLiteral("한"), QStringLiteral("?"), QStringLiteral("A. "),
        QStringLiteral("\u2028"), QStringLiteral("\uFFFC"), QStringLiteral("\u0E01\u0E33"),
        QStringLiteral("\u0915\u093F"), QStringLiteral("\u0434"), QStringLiteral("\u0D4E"),
        QStringLiteral("\u0E40\u0E01"), QStringLiteral("\u0915\u094D\u0937"), QStringLiteral("\u0915"),
        QStringLiteral("\u0E01"), QStringLiteral("7")};
    std::mt19937 random(20261214);
    QStringList texts = {QString(), QStringLiteral("Hello, 世界。下一句 h=1.25e-3"),
                         QStringLiteral("【计算说明书】\n第一行\n\n末行\n")};
    for (int k = 0; k < 240; ++k) {
        QString text;
        const int count = 1 + int(random() % 60);
        for (int p = 0; p < count; ++p) {
            const QString& piece = pieces[int(random() % pieces.size())];
            const int times = random() % 8 == 0 ? 20 + int(random() % 90) : 1;
            for (int t = 0; t < times; ++t)
                text += piece;
        }
        texts << text;
    }
    return texts;
}

TEST(AccessibleText, EveryAnswerIsTheWholeTextWalksGivenWholeOrALineAtATime)
{
    QStringList wrong;
    for (const QString& text : madeTexts()) {
        const accessibletext::WholeText whole(text);
        const LineByLine lines(text);
        for (QAccessible::TextBoundaryType type : {QAccessible::CharBoundary, QAccessible::WordBoundary,
                                                   QAccessible::SentenceBoundary, QAccessible::LineBoundary})
            for (int offset = 0; offset <= text.size(); ++offset) {
                const Item want = wholeTextItem(text, offset, type);
                for (const accessibletext::Text* given : {static_cast<const accessibletext::Text*>(&whole),
                                                          static_cast<const accessibletext::Text*>(&lines)}) {
                    const Item got = accessibletext::itemAt(*given, offset, type);
                    if (!(got == want) && wrong.size() < 30)
                        wrong << QStringLiteral("type %1 at %2 of \"%3\" (%4): (%5, %6), not (%7, %8)")
                                     .arg(int(type))
                                     .arg(offset)
                                     .arg(text.mid(std::max(0, offset - 20), 40))
                                     .arg(given == &whole ? QStringLiteral("whole") : QStringLiteral("by line"))
                                     .arg(got.start)
                                     .arg(got.end)
                                     .arg(want.start)
                                     .arg(want.end);
                }
            }
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QLatin1Char('\n')).toStdString();
}

// Offsets outside the text are refused, whatever the question.
TEST(AccessibleText, AnOffsetOutsideTheTextIsRefused)
{
    const QString text = QStringLiteral("工程1 abc");
    const accessibletext::Finder kFinders[] = {&accessibletext::itemAt, &accessibletext::itemBefore,
                                               &accessibletext::itemAfter};
    for (int offset : {-1, -2, int(text.size()) + 1, 1000000, std::numeric_limits<int>::max(),
                       std::numeric_limits<int>::min()})
        for (accessibletext::Finder find : kFinders) {
            const accessibletext::Item got = find(text, offset, QAccessible::WordBoundary);
            EXPECT_EQ(got.start, -1) << offset;
            EXPECT_EQ(got.end, -1) << offset;
        }
}

} // namespace
