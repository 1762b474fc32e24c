// Small kit pieces: a count box's own refusal title and quiet refusal of
// non-numbers, the project writer's empty line, the checked clipboard.
#include "common/testui.h"
#include "platform/clipboard.h"
#include "platform/core/projectfile.h"
#include "platform/countboxbind.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

TEST(KitExtras, CountBoxRefusesQuietlyWhatIsNoNumber)
{
    TestUi ui;
    QLineEdit box;
    QList<int> applied;
    // Range 0 to 100 with 8 as the starting value; each accepted value is appended to applied, so
    // the last check shows which edits reached it.
    CountBox count(&box, QStringLiteral("曲线点个数"), 0, 100, 8, [&](int n) { applied << n; });
    count.setRefusalTitle(QStringLiteral("提示"));
    count.setQuietWhenNotNumber(true);
    count.setRoundsDecimals(true);
    // Empty text, letters and a lone minus are not numbers: with quiet refusal each puts the box
    // back to 8 and raises no message.
    for (const char* t : {"", "abc", "-"}) {
        box.setText(QString::fromLatin1(t));
        emit box.editingFinished();
        EXPECT_EQ(box.text(), QStringLiteral("8")) << t;
    }
    EXPECT_TRUE(ui.messages.empty());
    // 101 is a number above the top of 0 to 100, so it is refused aloud, under the set title and
    // naming the field.
    box.setText(QStringLiteral("101"));
    emit box.editingFinished();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages.back().title, QStringLiteral("提示"));
    EXPECT_TRUE(ui.messages.back().text.contains(QStringLiteral("曲线点个数")));
    // With decimals rounded, 3.5 becomes 4, the only value applied.
    box.setText(QStringLiteral("3.5"));
    emit box.editingFinished();
    EXPECT_EQ(applied, QList<int>{4});
}

TEST(KitExtras, EmptyLinesReadBackAsEmptyFields)
{
    ProjectFileWriter w;
    // Strings are quoted and numbers bare, each line ends in CRLF, and an empty line is CRLF
    // alone.
    w.add(QStringLiteral("a")).addEmptyLine().addBare(1.5f).addEmptyLine();
    EXPECT_EQ(w.bytes(), QByteArray("\"a\"\r\n\r\n1.5\r\n\r\n"));
    ProjectFileReader r;
    ASSERT_TRUE(r.openBytes(w.bytes()));
    EXPECT_EQ(r.fields(), (QStringList{"a", "", "1.5", ""}));
}

TEST(KitExtras, CheckedClipboardReadsBack)
{
    struct Text : LazyClipboardText::Writer {
        QString text;
        explicit Text(QString t) : text(std::move(t)) {}
        void write(QByteArray& utf8) const override { utf8 += text.toUtf8(); }
        void write(QString& out) const override { out += text; }
        qsizetype leastLength() const override { return text.size(); }
    };
    EXPECT_TRUE(putOnClipboardLazily(std::make_shared<Text>(QStringLiteral("表\t1\t\r"))));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("表\t1\t\r"));
    // A forced refusal makes the put report failure; it is switched off again for later tests.
    setClipboardRefusesForTests(true);
    EXPECT_FALSE(putOnClipboardLazily(std::make_shared<Text>(QStringLiteral("x"))));
    setClipboardRefusesForTests(false);
}
