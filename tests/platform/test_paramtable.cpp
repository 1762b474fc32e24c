// The parameter table: one declaration from which the reader, the project
// file and the report's known-data lines derive.
#include "platform/core/paramtable.h"
#include "platform/core/projectfile.h"

#include <gtest/gtest.h>

namespace {

ParamTable sampleTable()
{
    ParamTable t;
    t.number("Q", QStringLiteral("流量Q(m3/s)"), QStringLiteral("10"), ParamRange::positive(1e5))
        .line(QStringLiteral("流量Q=%1(m3/s)"));
    t.number("i", QStringLiteral("底坡i"), QStringLiteral("0.001"), ParamRange::open(0, 1))
        .line(QStringLiteral("底坡i=%1"), 4);
    t.whole("N", QStringLiteral("断面数N"), QStringLiteral("3"), ParamRange::closed(1, 100));
    t.list("shape", QStringLiteral("断面形式选择"), {QStringLiteral("矩形"), QStringLiteral("梯形")}, 1);
    t.text("note", QStringLiteral("备注"), QString()).notSaved();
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
    for (const Case& c : cases) {
        ParamValues v = ParamValues::defaults(t);
        v.set(c.key, c.text);
        InputChecker in;
        ParamReader r(t, v, in);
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
    v.set("Q", QStringLiteral("-1"));
    v.set("shape", QStringLiteral("圆形"));
    InputChecker in;
    ParamReader r(t, v, in);
    EXPECT_EQ(r.number("Q"), 0.0f);
    EXPECT_EQ(r.listIndex("shape"), -1);
    EXPECT_TRUE(in.message().contains(QStringLiteral("流量Q")));

    ParamValues good = ParamValues::defaults(t);
    InputChecker in2;
    ParamReader r2(t, good, in2);
    EXPECT_EQ(r2.listIndex("shape"), 1);
    EXPECT_DOUBLE_EQ(r2.numberD("z"), -2.5);
    EXPECT_TRUE(in2.ok());
}

TEST(ParamTable, ProjectFileRoundTripKeepsTextsAsTypedAndListsAsIndices)
{
    const ParamTable t = sampleTable();
    ParamValues v = ParamValues::defaults(t);
    v.set("Q", QStringLiteral("12,5x"));  // not a number: kept as typed
    v.set("shape", QStringLiteral("矩形"));
    ProjectFileWriter w;
    writeParams(w, t, v);
    EXPECT_EQ(w.bytes(), QByteArray("\"12,5x\"\r\n\"0.001\"\r\n\"3\"\r\n\"0\"\r\n\"-2.5\"\r\n"));

    ProjectFileReader r;
    ASSERT_TRUE(r.openBytes(w.bytes()));
    ParamValues back;
    QString err;
    ASSERT_TRUE(readParams(r, t, back, &err)) << err.toStdString();
    EXPECT_EQ(back.text("Q"), QStringLiteral("12,5x"));
    EXPECT_EQ(back.text("shape"), QStringLiteral("矩形"));
    EXPECT_EQ(back.text("z"), QStringLiteral("-2.5"));
}

TEST(ParamTable, DamagedFilesLeaveTheValuesAsTheyWere)
{
    const ParamTable t = sampleTable();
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
        EXPECT_TRUE(v == before);
    }
}

TEST(ParamTable, KnownDataLinesFollowTheKeysGiven)
{
    const ParamTable t = sampleTable();
    ParamValues v = ParamValues::defaults(t);
    v.set("i", QStringLiteral("0.00025"));
    EXPECT_EQ(knownDataLines(t, v, {"i", "N", "Q"}),
              (QStringList{QStringLiteral("底坡i=0.0003"), QStringLiteral("流量Q=10(m3/s)")}));
}

TEST(ParamTable, VariantDefaultsAndGroupedLines)
{
    ParamTable t;
    t.number("Q", QStringLiteral("流量Q(m3/s)"), "350").defaultIn(QStringLiteral("circle"), "100")
        .groupedLine(QStringLiteral("流量Q=%1(m3/s)"), 2);
    const Param& q = t.at(QStringLiteral("Q"));
    EXPECT_EQ(q.defaultFor(QStringLiteral("circle")), QStringLiteral("100"));
    EXPECT_EQ(q.defaultFor(QStringLiteral("trapezoid")), QStringLiteral("350"));
    ParamValues v;
    v.set(QStringLiteral("Q"), QStringLiteral("12345.678"));
    EXPECT_EQ(knownDataLines(t, v, {QStringLiteral("Q")}),
              QStringList{QStringLiteral("流量Q=12,345.68(m3/s)")});
}
