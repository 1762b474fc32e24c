// Starting programs and opening web pages outside this program, behind one
// interface so that tests can stand in for it (a test must never start a
// real calculator or browser).
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

class ExternalApps {
public:
    virtual ~ExternalApps() = default;
    // Full path of an installed program, or an empty text.
    virtual QString findProgram(const QString& name) = 0;
    // Starts `program` on its own; false when it could not be started.
    virtual bool startDetached(const QString& program) = 0;
    // Hands `url` to the desktop's browser; false when that failed.
    virtual bool openUrl(const QUrl& url) = 0;
};

// The installed implementation (the real one unless a test installed its own).
ExternalApps& externalApps();
// Installs `apps` (not owned); nullptr restores the real implementation.
void setExternalApps(ExternalApps* apps);

// The desktop calculators looked for, in order of preference.
QStringList calculatorPrograms();
// The discussion-forum page of the help tree.
QUrl forumUrl();
