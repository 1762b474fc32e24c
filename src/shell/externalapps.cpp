/*
 * Provides the real ExternalApps, built on Qt's executable lookup, detached process start and
 * desktop URL opening, and a process-wide pointer that externalApps() prefers over it once
 * setExternalApps() has set it.
 */
#include "shell/externalapps.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace {

class SystemApps final : public ExternalApps {
public:
    QString findProgram(const QString& name) override
    {
        return QStandardPaths::findExecutable(name);
    }
    bool startDetached(const QString& program) override
    {
        return QProcess::startDetached(program, QStringList());
    }
    bool openUrl(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

ExternalApps* g_apps = nullptr;

} // namespace

ExternalApps& externalApps()
{
    static SystemApps real;
    // With nothing installed, falls back to the function-local SystemApps, created on the first
    // call and kept until the program exits.
    return g_apps ? *g_apps : static_cast<ExternalApps&>(real);
}

void setExternalApps(ExternalApps* apps) { g_apps = apps; }

QStringList calculatorPrograms()
{
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
            QStringLiteral("galculator"),       QStringLiteral("mate-calc"),
            QStringLiteral("qalculate-gtk"),    QStringLiteral("xcalc")};
}

QUrl forumUrl() { return QUrl(QStringLiteral("https://forum.example.com/thread/quorbel-2010")); }
