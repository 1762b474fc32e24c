// What the benchmarks of the diversion-system window's long runs share: the
// project of a series of pipes, the process's resident size, and the
// longest Tmax the window accepts for a shape, as its refusal states it.
#pragma once

#include "platform/core/inputcheck.h"
#include "waterhammer/core/sjfproject.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <chrono>

namespace sjfbench {

// The process's resident size now and at its peak (KiB), from the kernel.
inline long statusKb(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toLong();
    return 0;
}
inline long rssKb() { return statusKb("VmRSS:"); }
inline long peakKb() { return statusKb("VmHWM:"); }
// Starts the peak afresh from the resident size now (false where the
// kernel does not allow it).
inline bool resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

inline double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// `pipes` pipes of 1000 m in series from the intake, the last closed by a
// valve from 1 to 0 in 4 s; the shortest pipe's reaches n and Tmax.
inline QString seriesProject(int pipes, int n, const QString& tmax)
{
    QStringList l;
    auto q = [](const QString& s) { return QStringLiteral("\"%1\"").arg(s); };
    for (const QString& s : {QStringLiteral("100"), QStringLiteral("0"), tmax, QString::number(pipes),
                             QString::number(n), QStringLiteral("2060000000"), QStringLiteral("999.6"),
                             QStringLiteral("0")})
        l << q(s);
    for (int r = 0; r < sjf::kPipeTableRows; ++r)
        for (int p = 1; p <= pipes; ++p) {
            QString v;
            switch (r) {
            case 0: v = QString::number(p); break;
            case 1: v = QStringLiteral("0.785"); break;
            case 2: v = QStringLiteral("1000"); break;
            case 3: v = QStringLiteral("1"); break;
            case 4: v = QStringLiteral("1000"); break;
            case 6: v = QStringLiteral("0.02"); break;
            case 7: v = p == 1 ? QStringLiteral("0.5") : QStringLiteral("0"); break;
            case 10: v = QString::number(p - 1); break;
            case 11: v = p == 1 ? QStringLiteral("引水系统进水口") : QStringLiteral("串联管联接处"); break;
            case 12: v = p == pipes ? QStringLiteral("冲击式水轮机(或阀门)") : QStringLiteral("串联管联接处"); break;
            case 13: v = p == pipes ? QStringLiteral("0.785") : QStringLiteral("--"); break;
            default: v = QStringLiteral("0"); break;
            }
            l << q(v);
        }
    for (int p = 1; p <= pipes; ++p) {
        l << q(p == 1 ? QStringLiteral("0") : QStringLiteral("2"));
        if (p < pipes)
            l << q(QStringLiteral("2"));
        else
            l << q("5") << q("2") << q("0") << q("1") << q("4") << q("0");
    }
    return l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// The longest Tmax the window accepts, as a refusal of too long a run
// states it: a thousandth below the Tmax it advises staying under
// ("减小到…以下", the shortest refused); false when it names none.
inline bool statedLongestTmax(const QString& refusal, float& tmax)
{
    const int at = int(refusal.indexOf(QStringLiteral("减小到")));
    const int end = int(refusal.indexOf(QStringLiteral("以下"), at));
    if (at < 0 || end < 0 || !parseNumber(refusal.mid(at + 3, end - at - 3), tmax))
        return false;
    tmax -= 0.001f;
    return true;
}

} // namespace sjfbench
