// A screen reader's text questions to a text box, for tests: the character,
// word, sentence and line at, before and after every offset of the box's
// text, asked on a thread of their own so that a box that never answers
// fails the test instead of freezing it.
//
// What a box must answer is given by a table of texts (kTextCases), each
// with its items (characters, words, sentences) in order: at an offset the
// item holding it; at the end of the text the empty character there and
// the last word, sentence and line (after a last line break, where the
// caret stands on an empty line, the empty item there of every kind);
// before the first item and after the last, nothing (offsets 0, 0 and
// length, length). A line break ends a word, a sentence and a line, and is
// a word of its own (multiLineTextCases).
//
//     const TextCase& c = textCases()[1];
//     box->setText(c.text);
//     auto wrong = std::make_shared<QStringList>();
//     QAccessibleTextInterface* text = iface->textInterface();
//     ASSERT_TRUE(answeredWithin([wrong, text, &c] { *wrong = wrongAnswers(text, c); }, 1000));
#pragma once

#include <QAccessible>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <vector>

struct TextCase {
    QString what;          // for the failure message
    QString text;
    QStringList chars;
    QStringList words;     // as the caret moves over them on Ctrl+Right
    QStringList sentences;
    QStringList lines = {};  // each ending after its line break; none given: one line, the whole text
};

inline const std::vector<TextCase>& textCases()
{
    static const std::vector<TextCase> cases = {
        {QStringLiteral("empty"), QString(), {}, {}, {}},
        {QStringLiteral("Chinese"), QStringLiteral("工程1"),
         {QStringLiteral("工"), QStringLiteral("程"), QStringLiteral("1")},
         {QStringLiteral("工程1")},
         {QStringLiteral("工程1")}},
        {QStringLiteral("number"), QStringLiteral("124.081"),
         QString("124.081").split(QString(), Qt::SkipEmptyParts),
         {QStringLiteral("124"), QStringLiteral("."), QStringLiteral("081")},
         {QStringLiteral("124.081")}},
        {QStringLiteral("Latin"), QStringLiteral("abc def."),
         QString("abc def.").split(QString(), Qt::SkipEmptyParts),
         {QStringLiteral("abc "), QStringLiteral("def"), QStringLiteral(".")},
         {QStringLiteral("abc def.")}},
        {QStringLiteral("path"), QStringLiteral("/home/用户/工程1"),
         QStringLiteral("/home/用户/工程1").split(QString(), Qt::SkipEmptyParts),
         {QStringLiteral("/"), QStringLiteral("home"), QStringLiteral("/"), QStringLiteral("用户"),
          QStringLiteral("/"), QStringLiteral("工程1")},
         {QStringLiteral("/home/用户/工程1")}},
        {QStringLiteral("mixed"), QStringLiteral("Hello, 世界。下一句"),
         QStringLiteral("Hello, 世界。下一句").split(QString(), Qt::SkipEmptyParts),
         {QStringLiteral("Hello"), QStringLiteral(", "), QStringLiteral("世界。下一句")},
         {QStringLiteral("Hello, 世界。"), QStringLiteral("下一句")}},
        {QStringLiteral("caption"), QStringLiteral("上游水位 H(m)"),
         QStringLiteral("上游水位 H(m)").split(QString(), Qt::SkipEmptyParts),
         {QStringLiteral("上游水位 "), QStringLiteral("H"), QStringLiteral("("), QStringLiteral("m"),
          QStringLiteral(")")},
         {QStringLiteral("上游水位 H(m)")}},
    };
    return cases;
}

// Texts of several lines, as a text edit shows them: Chinese lines, an
// empty line, a text ending with its line break.
inline const std::vector<TextCase>& multiLineTextCases()
{
    auto chars = [](const QString& t) { return t.split(QString(), Qt::SkipEmptyParts); };
    const QString nl = QStringLiteral("\n");
    static const std::vector<TextCase> cases = {
        {QStringLiteral("two Chinese lines"), QStringLiteral("第一行\n第二行"), chars(QStringLiteral("第一行\n第二行")),
         {QStringLiteral("第一行"), nl, QStringLiteral("第二行")},
         {QStringLiteral("第一行\n"), QStringLiteral("第二行")},
         {QStringLiteral("第一行\n"), QStringLiteral("第二行")}},
        {QStringLiteral("an empty line"), QStringLiteral("a\n\nb."), chars(QStringLiteral("a\n\nb.")),
         {QStringLiteral("a"), nl, nl, QStringLiteral("b"), QStringLiteral(".")},
         {QStringLiteral("a\n"), nl, QStringLiteral("b.")},
         {QStringLiteral("a\n"), nl, QStringLiteral("b.")}},
        {QStringLiteral("a last line break"), QStringLiteral("工程1\n说明\n"), chars(QStringLiteral("工程1\n说明\n")),
         {QStringLiteral("工程1"), nl, QStringLiteral("说明"), nl},
         {QStringLiteral("工程1\n"), QStringLiteral("说明\n")},
         {QStringLiteral("工程1\n"), QStringLiteral("说明\n")}},
        {QStringLiteral("mixed lines"), QStringLiteral("Hello, 世界。下一句\n第二行"),
         chars(QStringLiteral("Hello, 世界。下一句\n第二行")),
         {QStringLiteral("Hello"), QStringLiteral(", "), QStringLiteral("世界。下一句"), nl, QStringLiteral("第二行")},
         {QStringLiteral("Hello, 世界。"), QStringLiteral("下一句\n"), QStringLiteral("第二行")},
         {QStringLiteral("Hello, 世界。下一句\n"), QStringLiteral("第二行")}},
    };
    return cases;
}

struct TextAnswer {
    QString text;
    int start = -1;
    int end = -1;
    bool operator==(const TextAnswer& o) const { return text == o.text && start == o.start && end == o.end; }
};

enum class Question { At, Before, After };

inline QString describeAnswer(const TextAnswer& a)
{
    return QStringLiteral("\"%1\" (%2, %3)").arg(a.text).arg(a.start).arg(a.end);
}

// The answer a box must give, from the items of its text in order.
inline TextAnswer expectedAnswer(const QString& text, const QStringList& items, QAccessible::TextBoundaryType type,
                                 Question question, int offset)
{
    const int length = int(text.size());
    std::vector<std::pair<int, int>> spans;
    int from = 0;
    for (const QString& item : items) {
        spans.emplace_back(from, from + int(item.size()));
        from += int(item.size());
    }
    auto answer = [&](int start, int end) { return TextAnswer{text.mid(start, end - start), start, end}; };
    auto holding = [&](int at) -> int {
        for (int k = 0; k < int(spans.size()); ++k)
            if (spans[k].first <= at && at < spans[k].second)
                return k;
        return -1;
    };
    // The item at the offset, by index into spans; -1 for the empty one at
    // the end (a character's, or any item's of an empty text).
    const bool emptyAtEnd = type == QAccessible::CharBoundary || length == 0 || text.endsWith(QLatin1Char('\n'));
    int k = offset < length ? holding(offset) : (emptyAtEnd ? -1 : int(spans.size()) - 1);
    if (question == Question::At)
        return k < 0 ? answer(length, length) : answer(spans[k].first, spans[k].second);
    if (question == Question::Before) {
        const int start = k < 0 ? length : spans[k].first;
        if (start == 0)
            return answer(0, 0);
        const int before = holding(start - 1);
        return answer(spans[before].first, spans[before].second);
    }
    if (k < 0 || k + 1 >= int(spans.size()))
        return answer(length, length);
    return answer(spans[k + 1].first, spans[k + 1].second);
}

inline TextAnswer ask(QAccessibleTextInterface* box, Question question, int offset, QAccessible::TextBoundaryType type)
{
    TextAnswer a;
    if (question == Question::At)
        a.text = box->textAtOffset(offset, type, &a.start, &a.end);
    else if (question == Question::Before)
        a.text = box->textBeforeOffset(offset, type, &a.start, &a.end);
    else
        a.text = box->textAfterOffset(offset, type, &a.start, &a.end);
    return a;
}

inline QString questionName(Question question, QAccessible::TextBoundaryType type, int offset)
{
    static const char* const questions[] = {"at", "before", "after"};
    const char* kind = type == QAccessible::CharBoundary       ? "character"
                       : type == QAccessible::WordBoundary     ? "word"
                       : type == QAccessible::SentenceBoundary ? "sentence"
                                                               : "line";
    return QStringLiteral("%1 %2 %3").arg(QLatin1String(kind), QLatin1String(questions[int(question)])).arg(offset);
}

// Every answer of `box` (holding c.text) that is not the expected one: by
// character, word, sentence and line, at, before and after every offset
// from 0 to the length; and the run of text attributes, which a reader
// gathers from the start to the end of the text to speak it, must reach
// the end.
inline QStringList wrongAnswers(QAccessibleTextInterface* box, const TextCase& c)
{
    QStringList wrong;
    const int length = int(c.text.size());
    if (box->characterCount() != length || box->text(0, length) != c.text)
        return {QStringLiteral("holds \"%1\", not \"%2\"").arg(box->text(0, box->characterCount()), c.text)};
    const QStringList line = !c.lines.isEmpty() ? c.lines : c.text.isEmpty() ? QStringList() : QStringList{c.text};
    const std::pair<QAccessible::TextBoundaryType, const QStringList*> kinds[] = {
        {QAccessible::CharBoundary, &c.chars},
        {QAccessible::WordBoundary, &c.words},
        {QAccessible::SentenceBoundary, &c.sentences},
        {QAccessible::LineBoundary, &line},
    };
    for (const auto& [type, items] : kinds)
        for (Question question : {Question::At, Question::Before, Question::After})
            for (int offset = 0; offset <= length; ++offset) {
                const TextAnswer got = ask(box, question, offset, type);
                const TextAnswer want = expectedAnswer(c.text, *items, type, question, offset);
                if (!(got == want))
                    wrong << QStringLiteral("%1 of \"%2\": %3, not %4")
                                 .arg(questionName(question, type, offset), c.text, describeAnswer(got),
                                      describeAnswer(want));
            }
    // The attribute runs as a reader gathers them (each from where the
    // last one ended) end where the text ends.
    int reached = 0;
    for (int offset = 0; offset < length; offset = std::max(reached, offset + 1)) {
        int start = -1;
        int end = -1;
        box->attributes(offset, &start, &end);
        reached = std::max(end, offset);
    }
    if (length > 0 && reached < length)
        wrong << QStringLiteral("the attribute runs of \"%1\" end at %2, before its end").arg(c.text).arg(reached);
    return wrong;
}

// Every answer of `box` that does not hold together, whatever its text:
// the item at an offset lies around the offset and is the text between its
// offsets; the item before ends where the item at starts, the item after
// starts where it ends or after (a line's break may stand between them).
// Offsets up to `maxOffset` are asked.
inline QStringList inconsistentAnswers(QAccessibleTextInterface* box, int maxOffset = 300)
{
    QStringList wrong;
    const int length = box->characterCount();
    const QString text = box->text(0, length);
    for (QAccessible::TextBoundaryType type : {QAccessible::CharBoundary, QAccessible::WordBoundary,
                                               QAccessible::SentenceBoundary, QAccessible::LineBoundary})
        for (int offset = 0; offset <= std::min(length, maxOffset); ++offset) {
            const TextAnswer at = ask(box, Question::At, offset, type);
            const TextAnswer before = ask(box, Question::Before, offset, type);
            const TextAnswer after = ask(box, Question::After, offset, type);
            const bool around = at.start >= 0 && at.start <= offset && offset <= at.end && at.end <= length &&
                                (offset == length || offset < at.end);
            const bool itsText = at.text == text.mid(at.start, at.end - at.start);
            if (!around || !itsText || before.end > at.start || after.start < at.end)
                wrong << QStringLiteral("%1: %2, before %3, after %4")
                             .arg(questionName(Question::At, type, offset), describeAnswer(at),
                                  describeAnswer(before), describeAnswer(after));
        }
    return wrong;
}

// Runs `questions` on a thread of its own and waits up to `ms` for them:
// false when they did not all come back (the thread is left to itself; a
// test stops asking after it). What the questions write to must outlive
// them: hand them shared pointers, not references to the caller's locals.
inline bool answeredWithin(const std::function<void()>& questions, int ms)
{
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> answered = done->get_future();
    std::thread([questions, done] {
        questions();
        done->set_value();
    }).detach();
    return answered.wait_for(std::chrono::milliseconds(ms)) == std::future_status::ready;
}
