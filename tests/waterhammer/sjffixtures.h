// Project files of the diversion-system window shared by its tests.
#pragma once

#include "waterhammer/core/sjfproject.h"

#include <QString>
#include <QStringList>

// Three pipes: pipe 1 a valve inlet (never written so, but read all the
// same) and a turbine outlet without runaway curve; pipe 2 a surge-chamber
// inlet and a turbine outlet with one; pipe 3 a constant-speed turbine
// inlet and a pump outlet. Bare and quoted values mixed, GBK text.
inline QString threePipeFixture()
{
    QStringList l;
    for (const char* s : {"124.081", "0", "4", "3", "4", "2060000000", "999.6", "1.5"})
        l << QStringLiteral("\"%1\"").arg(QString::fromLatin1(s));
    for (int r = 0; r < sjf::kPipeTableRows; ++r)
        for (int c = 1; c <= 3; ++c)
            l << (r == 0 ? QStringLiteral("\"%1\"").arg(c)
                         : r == 11 && c == 1 ? QStringLiteral("\"引水系统进水口\"")
                         : r == 14 ? QStringLiteral("\"备注,%1\"").arg(c)
                                   : QStringLiteral("\"\""));
    // pipe 1: inlet 5 (V, 2 points), outlet 7 flag 0
    l << "\"5\"" << "\"7\"" << "\"2\"" << "\"0\"" << "\"1\"" << "5" << "0";
    l << "2" << "8" << "1" << "40" << "1" << "240" << "1.4" << "140" << "\"0\"";
    l << "0" << "1" << "5" << "0"              // vane curve, 2 points
      << "20"                                   // n1'
      << "0" << "0" << "0.3" << "0.8";          // one opening row: a, τ, Q1', η
    // pipe 2: inlet 4 (S, 1 point), outlet 7 flag 1
    l << "\"4\"" << "\"7\"" << "\"1\"" << "\"110\"" << "\"0\"" << "\"120\"" << "\"\"" << "\"30\"";
    l << "1" << "1" << "1" << "40" << "1" << "240" << "1.4" << "140" << "\"1\"";
    l << "0" << "1" << "10" << "100" << "30" << "5" << "0.5" << "0.3" << "0.9";
    // pipe 3: inlet 6 (T6, 1 × 1 table, 1 point), outlet 8 (P)
    l << "\"6\"" << "\"8\"" << "\"1\"" << "\"1\"" << "\"1\"" << "\"240\"" << "\"1.4\"" << "\"40\"";
    l << "\"0\"" << "\"1\"" << "\"25\"" << "\"0\"" << "\"0\"" << "\"0.4\"" << "\"0.011\"" << "\"2.5\"";
    l << "1" << "1" << "100" << "1" << "2" << "300" << "600" << "0" << "0" << "140" << "0.8";
    l << "0.2" << "0.5" << "0.9" << "-0.1";                 // table 1: v, then h, n, m
    l << "-0.1" << "-0.2" << "1" << "0.3" << "0.4" << "0.5" << "0.6";   // table 2
    return l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}


// Four pipes whose outlets hold look-up data: 1 a constant-speed turbine
// with the worked example's table and the valve law (0, 1), (5, 0.5),
// (10, 0); 2 a variable-speed turbine with a runaway curve (100, 20),
// (140, 60); 3 a surge chamber with points at 0, 10 and 20 s; 4 a pump
// whose three tables are planes n = k + h + v, m = k − h + 2v (k = 10, 20,
// 30 by zone).
inline QString lookupFixture()
{
    QStringList l;
    for (const char* s : {"124.081", "0", "4", "4", "4", "2060000000", "999.6", "0"})
        l << QStringLiteral("\"%1\"").arg(QString::fromLatin1(s));
    for (int r = 0; r < sjf::kPipeTableRows; ++r)
        for (int c = 1; c <= 4; ++c)
            l << (r == 0 ? QStringLiteral("\"%1\"").arg(c) : QStringLiteral("\"\""));
    auto q = [](const char* s) { return QStringLiteral("\"%1\"").arg(QString::fromLatin1(s)); };
    // pipe 1: constant-speed turbine
    l << q("0") << q("6") << q("2") << q("2") << q("3") << q("240") << q("1.4") << q("40");
    l << q("0") << q("1") << q("5") << q("0.5") << q("10") << q("0");
    l << q("60") << q("80");
    l << q("8") << q("0.2") << q("0.5") << q("") << q("") << q("0.6") << q("") << q("");
    l << q("24") << q("0.6") << q("0.9") << q("") << q("") << q("1.0") << q("") << q("");
    // pipe 2: variable-speed turbine with its runaway curve
    l << q("1") << q("7") << "2" << "2" << "2" << "40" << "2" << "240" << "1.4" << "140" << q("1");
    l << "0" << "1" << "4" << "0";
    l << "20" << "100" << "60" << "140";
    l << "60" << "80";
    l << "8" << "0.2" << "0.5" << "0.8" << "0.6" << "0.85";
    l << "24" << "0.6" << "0.9" << "0.9" << "1.0" << "0.92";
    // pipe 3: surge chamber
    l << q("1") << q("4") << q("3") << q("110");
    l << q("0") << q("100") << q("5") << q("30");
    l << q("10") << q("110") << q("6") << q("20");
    l << q("20") << q("104") << q("7") << q("0");
    // pipe 4: pump
    l << q("1") << q("8");
    for (const char* s : {"2", "2", "100", "2", "2", "300", "600", "2", "2", "140", "0.8"})
        l << QString::fromLatin1(s);
    for (int z = 0; z < 3; ++z) {
        const double k = 10.0 * (z + 1);
        l << "-0.5" << "0.5";
        for (double h : {0.0, 1.0}) {
            l << QString::number(h);
            for (double v : {-0.5, 0.5})
                l << QString::number(k + h + v) << QString::number(k - h + 2 * v);
        }
    }
    return l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// Intake, a tunnel to a branch junction with a surge-chamber branch, and a
// penstock closed by a valve: pipe table values as typed.
inline QString surgeValveFixture()
{
    QStringList l;
    auto q = [](const QString& s) { return QStringLiteral("\"%1\"").arg(s); };
    for (const char* s : {"120", "10", "3", "3", "4", "2060000000", "999.6", "0"})
        l << q(QString::fromLatin1(s));
    const QStringList rows[15] = {
        {"1", "2", "3"},
        {"10", "0", "10"},
        {"2000", "50", "400"},
        {"3", "8", "2"},
        {"1000", "1000", "1100"},
        {"0", "0", "0"},
        {"0.01", "0", "0.012"},
        {"0.5", "0", "0.2"},
        {"100", "100", "60"},
        {"100", "100", "60"},
        {"0", "1", "1"},
        {QStringLiteral("引水系统进水口"), QStringLiteral("分岔管分岔处"), QStringLiteral("分岔管分岔处")},
        {QStringLiteral("分岔管分岔处"), QStringLiteral("调压室"), QStringLiteral("冲击式水轮机(或阀门)")},
        {"--", "--", "10"},
        {QStringLiteral("隧洞"), QStringLiteral("调压室"), QStringLiteral("压力管道")},
    };
    for (const QStringList& r : rows)
        for (const QString& c : r)
            l << q(c);
    l << q("0") << q("1");
    l << q("1") << q("4") << q("3") << q("110");
    for (const char* s : {"0", "118", "", "10", "2", "121", "", "6", "4", "119", "", "4"})
        l << q(QString::fromLatin1(s));
    l << q("1") << q("5") << q("2") << q("0") << q("1") << q("2") << q("0.2");
    return l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// A variable-speed turbine with a runaway curve, a draft tube behind it and
// the tailwater at 5 m; `gd2` and the second unit speed as given.
inline QString turbineFixture(const QString& gd2 = QStringLiteral("140"),
                              const QString& secondUnitSpeed = QStringLiteral("1000"))
{
    QStringList l;
    auto q = [](const QString& s) { return QStringLiteral("\"%1\"").arg(s); };
    for (const char* s : {"100", "0", "2", "2", "4", "2060000000", "999.6", "5"})
        l << q(QString::fromLatin1(s));
    const QStringList rows[15] = {
        {"1", "2"},          {"8", "8"},       {"500", "40"},  {"2", "2.5"}, {"1000", "800"},
        {"0", "0"},          {"0.01", "0.01"}, {"0.1", "0.1"}, {"10", "0"},  {"0", "0"},
        {"0", "1"},
        {QStringLiteral("引水系统进水口"), QStringLiteral("尾水管")},
        {QStringLiteral("反击式水轮机(转速变化)"), QStringLiteral("下游尾水出口")},
        {"8", "--"},
        {QStringLiteral("压力管道"), QStringLiteral("尾水管")},
    };
    for (const QStringList& r : rows)
        for (const QString& c : r)
            l << q(c);
    l << q("0") << q("7");
    l << "2" << "2" << "3" << "40" << "2" << "240" << "1.4" << gd2 << q("1");
    l << "0" << "1" << "2" << "0.4";                 // guide-vane curve
    l << "10" << "60" << "60" << "120";              // runaway curve: ao, n'1r
    l << "10" << secondUnitSpeed;                    // n1'
    l << "0" << "0" << "0" << "0.9" << "0" << "0.9";
    l << "20" << "0.5" << "0.2040816" << "0.9" << "0.2040816" << "0.9";
    l << "40" << "1" << "0.4081633" << "0.9" << "0.4081633" << "0.9";
    l << q("9") << q("10");
    return l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// A pump whose tables give the relative speed 2 and no torque everywhere:
// with Nn 300 and `nx` it reaches its runaway speed at the first step.
inline QString pumpFixture(const QString& nx = QStringLiteral("600"))
{
    QStringList l;
    auto q = [](const QString& s) { return QStringLiteral("\"%1\"").arg(s); };
    for (const char* s : {"100", "0", "2", "1", "4", "2060000000", "999.6", "0"})
        l << q(QString::fromLatin1(s));
    const char* rows[15] = {"1", "6", "500", "2", "1000", "0", "0", "0", "0", "0", "0", "", "", "6", ""};
    for (int r = 0; r < 15; ++r)
        l << q(r == 11 ? QStringLiteral("引水系统进水口")
               : r == 12 ? QStringLiteral("水泵(抽水蓄能电站)")
                         : QString::fromLatin1(rows[r]));
    l << q("0") << q("8");
    l << "2" << "2" << "100" << "2" << "2" << "300" << nx << "2" << "2" << "140" << "0.8";
    for (int z = 0; z < 3; ++z) {
        l << "-2" << "2";
        for (const char* h : {"0", "2"})
            l << h << "2" << "0" << "2" << "0";
    }
    return l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// A reservoir, one 1000 m pipe and a valve closing from 1 to 0.2 in 2 s.
inline QString singleValveFixture()
{
    QStringList l;
    auto q = [](const QString& s) { return QStringLiteral("\"%1\"").arg(s); };
    for (const char* s : {"100", "0", "2", "1", "4", "2060000000", "999.6", "0"})
        l << q(QString::fromLatin1(s));
    for (const char* s : {"1", "1", "1000", "1", "1000", "0", "0.01", "0.5", "0", "0", "0"})
        l << q(QString::fromLatin1(s));
    l << q(QStringLiteral("引水系统进水口")) << q(QStringLiteral("冲击式水轮机(或阀门)")) << q("1") << q("");
    l << q("0") << q("5") << q("2") << q("0") << q("1") << q("2") << q("0.2");
    return l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}
