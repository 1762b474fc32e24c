// The parameter table: one declaration from which the reader, the project
// file and the report's known-data lines derive.
#include "platform/core/paramtable.h"
#include "platform/core/gridreader.h"
#include "platform/core/projectfile.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

ParamTable sampleTable()
{
    ParamTable t;
    t.number("Q", QStringLiteral("流量Q(m3/s)"), QStringLiteral("10"), ParamRange::positive(1e5))
        .line(QStringLiteral("流量Q=%1(m3/s)"));
    // The second argument to line sets the decimals in the report line, so a value of 0.00025
    // prints as 0.0003.
    t.number("i", QStringLiteral("底坡i"), QStringLiteral("0.001"), ParamRange::open(0, 1))
        .line(QStringLiteral("底坡i=%1"), 4);
    // N has a closed 1 to 100 range and no report line, so knownDataLines drops it even when its
    // key is asked for.
    t.whole("N", QStringLiteral("断面数N"), QStringLiteral("3"), ParamRange::closed(1, 100));
    // A list parameter: its default is the item at index 1 (梯形), and the project file holds the
    // index rather than the text.
    t.list("shape", QStringLiteral("断面形式选择"), {QStringLiteral("矩形"), QStringLiteral("梯形")}, 1);
    // notSaved keeps note out of fileKeys, so the written file has five lines, not six.
    t.text("note", QStringLiteral("备注"), QString()).notSaved();
    // With no range given, any number is accepted, for example -2.5 or -1e3.
    t.number("z", QStringLiteral("水位z(m)"), QStringLiteral("-2.5"));
    return t;
}

}  // namespace

TEST(ParamTable, DefaultsAndFileOrderFollowTheDeclaration)
{
    const ParamTable t = sampleTable();
    const ParamValues v = ParamValues::defaults(t);
    EXPECT_EQ(v.text("Q"), QStringLiteral("10"));
    EXPECT_EQ(v.text("shape"), QStringLiteral("梯形"));
    EXPECT_EQ(t.at("shape").defaultIndex(), 1);
    // fileKeys follow the declaration order with the unsaved note left out.
    EXPECT_EQ(t.fileKeys(), (QStringList{"Q", "i", "N", "shape", "z"}));
}

TEST(ParamTable, ReaderRefusesByLabelTheFirstBadValue)
{
    const ParamTable t = sampleTable();
    struct Case {
        const char* key;
        QString text;
        QString message;  // empty: accepted
    };
    // An empty message means the value is accepted; an empty or non-numeric text is refused with a
    // message naming the label, and a number outside the range gets the message that states the
    // bounds, for example 1e30 against the upper bound 100000.
    const Case cases[] = {
        {"Q", QStringLiteral("25.5"), QString()},
        {"Q", QString(), QStringLiteral("流量Q(m3/s)")},
        {"Q", QStringLiteral("abc"), QStringLiteral("流量Q(m3/s)")},
        {"Q", QStringLiteral("0"), QStringLiteral("“流量Q(m3/s)”的值必须大于0且不大于100000，请重新输入！")},
        {"Q", QStringLiteral("1e30"), QStringLiteral("“流量Q(m3/s)”的值必须大于0且不大于100000，请重新输入！")},
        {"i", QStringLiteral("1"), QStringLiteral("“底坡i”的值必须大于0且小于1，请重新输入！")},
        {"N", QStringLiteral("2.5"), QStringLiteral("“断面数N”须为整数，请重新输入！")},
        {"N", QStringLiteral("0"), QStringLiteral("“断面数N”的值必须在1～100之间，请重新输入！")},
        {"z", QStringLiteral("-1e3"), QString()},
    };
    // Each case starts from fresh defaults and a fresh checker, so one case's failure cannot hide
    // another's message.
    for (const Case& c : cases) {
        ParamValues v = ParamValues::defaults(t);
        v.set(c.key, c.text);
        InputChecker in;
        ParamReader r(t, v, in);
        // N is read as a whole number, so 2.5 fails the integer check before any range check runs.
        if (QString(c.key) == "N")
            r.whole(c.key);
        else
            r.number(c.key);
        if (c.message.isEmpty())
            EXPECT_TRUE(in.ok()) << c.key << " " << c.text.toStdString() << " " << in.message().toStdString();
        else
            EXPECT_TRUE(in.message().contains(c.message)) << c.key << " " << in.message().toStdString();
    }
}

TEST(ParamTable, FirstFailureWinsAndListIndexIsChecked)
{
    const ParamTable t = sampleTable();
    ParamValues v = ParamValues::defaults(t);
    // Two bad values go to one checker, so the message can only name the first one read.
    v.set("Q", QStringLiteral("-1"));
    v.set("shape", QStringLiteral("圆形"));
    InputChecker in;
    ParamReader r(t, v, in);
    // A refused number reads as 0.
    EXPECT_EQ(r.number("Q"), 0.0f);
    // 圆形 is not one of the listed choices, so the index is -1.
    EXPECT_EQ(r.listIndex("shape"), -1);
    EXPECT_TRUE(in.message().contains(QStringLiteral("流量Q")));

    ParamValues good = ParamValues::defaults(t);
    InputChecker in2;
    ParamReader r2(t, good, in2);
    EXPECT_EQ(r2.listIndex("shape"), 1);
    // numberD reads the same text at double precision.
    EXPECT_DOUBLE_EQ(r2.numberD("z"), -2.5);
    EXPECT_TRUE(in2.ok());
}

TEST(ParamTable, ProjectFileRoundTripKeepsTextsAsTypedAndListsAsIndices)
{
    const ParamTable t = sampleTable();
    ParamValues v = ParamValues::defaults(t);
    // A text that is not a number is still saved and read back exactly as typed, since only the
    // reader checks numbers.
    v.set("Q", QStringLiteral("12,5x"));  // not a number: kept as typed
    v.set("shape", QStringLiteral("矩形"));
    ProjectFileWriter w;
    writeParams(w, t, v);
    // Each saved value is quoted and followed by CR LF, in fileKeys order; shape is written as its
    // index 0 and note is absent.
    EXPECT_EQ(w.bytes(), QByteArray("\"12,5x\"\r\n\"0.001\"\r\n\"3\"\r\n\"0\"\r\n\"-2.5\"\r\n"));

    ProjectFileReader r;
    ASSERT_TRUE(r.openBytes(w.bytes()));
    ParamValues back;
    QString err;
    // On reading, the stored index is turned back into its list text.
    ASSERT_TRUE(readParams(r, t, back, &err)) << err.toStdString();
    EXPECT_EQ(back.text("Q"), QStringLiteral("12,5x"));
    EXPECT_EQ(back.text("shape"), QStringLiteral("矩形"));
    EXPECT_EQ(back.text("z"), QStringLiteral("-2.5"));
}

TEST(ParamTable, DamagedFilesLeaveTheValuesAsTheyWere)
{
    const ParamTable t = sampleTable();
    // The three files end after two values, hold index 7 for a two-item list, and hold "a" where
    // an index belongs.
    const QByteArray files[] = {
        "\"10\"\r\n\"0.001\"\r\n",                             // ends early
        "\"10\"\r\n\"0.001\"\r\n\"3\"\r\n\"7\"\r\n\"1\"\r\n",  // list index out of range
        "\"10\"\r\n\"0.001\"\r\n\"3\"\r\n\"a\"\r\n\"1\"\r\n",  // no index
    };
    for (const QByteArray& bytes : files) {
        ProjectFileReader r;
        ASSERT_TRUE(r.openBytes(bytes));
        ParamValues v = ParamValues::defaults(t);
        const ParamValues before = v;
        QString err;
        EXPECT_FALSE(readParams(r, t, v, &err));
        EXPECT_FALSE(err.isEmpty());
        // A refused file must leave every value unchanged, including the ones read before the
        // fault.
        EXPECT_TRUE(v == before);
    }
}

TEST(ParamTable, KnownDataLinesFollowTheKeysGiven)
{
    const ParamTable t = sampleTable();
    ParamValues v = ParamValues::defaults(t);
    v.set("i", QStringLiteral("0.00025"));
    // Lines come in the order the keys are given; N has no line and is skipped.
    EXPECT_EQ(knownDataLines(t, v, {"i", "N", "Q"}),
              (QStringList{QStringLiteral("底坡i=0.0003"), QStringLiteral("流量Q=10(m3/s)")}));
}

TEST(ParamTable, VariantDefaultsAndGroupedLines)
{
    ParamTable t;
    // defaultIn sets a default for one named variant; groupedLine formats with thousands
    // separators and two decimals.
    t.number("Q", QStringLiteral("流量Q(m3/s)"), "350").defaultIn(QStringLiteral("circle"), "100")
        .groupedLine(QStringLiteral("流量Q=%1(m3/s)"), 2);
    const Param& q = t.at(QStringLiteral("Q"));
    EXPECT_EQ(q.defaultFor(QStringLiteral("circle")), QStringLiteral("100"));
    // A variant with no default of its own falls back to the plain default.
    EXPECT_EQ(q.defaultFor(QStringLiteral("trapezoid")), QStringLiteral("350"));
    ParamValues v;
    v.set(QStringLiteral("Q"), QStringLiteral("12345.678"));
    EXPECT_EQ(knownDataLines(t, v, {QStringLiteral("Q")}),
              QStringList{QStringLiteral("流量Q=12,345.68(m3/s)")});
}

// A value is compared with its range as typed, then narrowed to single
// precision: a closed bound that single precision cannot hold (0.9 is kept
// as 0.8999999762) is accepted as typed, while a value inside an open bound
// that narrows onto it, or beyond single precision, is refused by label.
// Every reader of the kit behaves alike.
TEST(ParamTable, ValuesAreCheckedAsTypedThenNarrowed)
{
    const QString label = QStringLiteral("系数K");
    struct Case {
        ParamRange range;
        const char* text;
        bool accepted;
        float value;  // when accepted
    };
    // 0.8999999999999999 narrows to the same single as 0.9, yet it is refused because the typed
    // value lies below the closed bound.
    const Case cases[] = {
        {ParamRange::closed(0.9, 2), "0.9", true, 0.9f},
        {ParamRange::closed(0.9, 2), "0.90", true, 0.9f},
        {ParamRange::closed(0.9, 2), "0.8999999999999999", false, 0},
        {ParamRange::closed(1e5, 1e14), "1e14", true, 1e14f},
        {ParamRange::closed(1e5, 1e14), "100000000000000.02", false, 0},
        {ParamRange::closed(0.01, 30), "0.01", true, 0.01f},
        {ParamRange::closed(-1e4, 0.3), "0.3", true, 0.3f},
        {ParamRange::openClosed(0.9, 2), "0.9", false, 0},
        {ParamRange::openClosed(0.9, 2), "0.9000000000000001", false, 0},  // narrows below the bound
        {ParamRange::positive(), "1e-50", false, 0},                        // narrows to 0
        {ParamRange::positive(), "1e-30", true, 1e-30f},
        {ParamRange::open(0, 1), "0.99999999999", false, 0},                // narrows to 1
        {ParamRange::nonNegative(), "-1e-50", false, 0},                    // negative as typed
        {ParamRange::any(), "1e39", false, 0},                              // beyond single precision
        {ParamRange::any(), "-3e38", true, -3e38f},
        // The single nearest a bound stands for it: 0.1f lies above 0.1, but
        // typed in full it is the open bound; the next single above is in.
        {ParamRange::openClosed(0.1, 1), "0.10000000149011612", false, 0},
        {ParamRange::openClosed(0.1, 1), "0.10000000894069672", true, 0.10000000894069672f},
        // Beyond a bound single precision holds, though it narrows onto it.
        {ParamRange::nonNegative(1e4), "10000.0001", false, 0},
        {ParamRange::nonNegative(1e4), "10000", true, 1e4f},
        {ParamRange::open(-90, 90), "-89.999999999", false, 0},  // narrows onto the open bound
    };
    // Each case is read three ways: through a table with ParamReader, directly with rangedNumber,
    // and from a one-cell GridReader. All three must agree on acceptance, on a message starting
    // with the quoted label, and on the value.
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        const std::string what = std::string(c.text) + " in " + c.range.describe().toStdString();
        ParamTable t;
        // The default text is empty; only the value set next is read.
        t.number("K", label, QString(), c.range);
        ParamValues v;
        v.set("K", text);
        InputChecker byTable;
        const float read = ParamReader(t, v, byTable).number("K");
        InputChecker byHand;
        const float ranged = rangedNumber(byHand, label, text, c.range);
        // The grid has one column, with the label as its header and the text in row 0, which at
        // reads against the range.
        GridReader grid(GridColumns{{label}, {text}});
        const float cell = grid.at(0, c.range);
        for (const InputChecker* in : {&byTable, &byHand, &grid.checker()}) {
            EXPECT_EQ(in->ok(), c.accepted) << what << ": " << in->message().toStdString();
            if (!c.accepted) {
                EXPECT_TRUE(in->message().startsWith(QStringLiteral("“系数K”"))) << what;
            }
        }
        // A refused value must read as 0 in all three readers.
        for (float got : {read, ranged, cell})
            EXPECT_EQ(got, c.accepted ? c.value : 0.0f) << what;
    }
}

