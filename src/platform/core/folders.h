// Where calculators keep their projects and reports: one folder per topic
// under the base folder. The base folder is the folder of the program file
// when it is writable, otherwise "Quorbel" in the user's documents folder.
//
//     QString err;
//     const QString folder = ensureProjectFolder(QStringLiteral("明渠均匀流"), &err);
//     txt1->setText(folder);
//     if (!err.isEmpty()) showMessage(this, QString(), err, MsgIcon::Exclamation);
#pragma once

#include <QString>

// The base folder, created when missing.
QString baseFolder();

// Tests put the base folder into a temporary folder; an empty path returns
// to the normal choice.
void setBaseFolderForTests(const QString& path);

// base + "/" + topic, created when missing, an existing one reused. The path
// is returned in any case; when the folder could not be made, `error` holds
// a Chinese text naming it (cleared otherwise).
QString ensureProjectFolder(const QString& topic, QString* error = nullptr);

// Checks a name that becomes part of a file or folder name (a project name,
// a new folder's name). Returns an empty text when the name can be used,
// otherwise a Chinese message saying why not: empty, path separators, a name
// of dots alone ("." or ".."), control characters, or too long for the file
// system.
QString checkProjectName(const QString& name);
