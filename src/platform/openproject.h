// "打开工程数据": the file dialog in the window's project folder with the
// window's extension, the chosen file read whole into the window's
// temporary. A file is taken whole or not at all: one larger than
// `maxBytes` is refused before it is read, and one with values left after
// what `read` took is refused (ProjectFileReader::finish), each with a
// message naming the file. The window applies the temporary only when this returns true,
// and then calls the handlers of the lists and options it set, in order
// (Qt emits no signal when a value does not change):
//
//     MqfProject p;
//     const QString path = openProject(this, *m_bar, QStringLiteral(".mqj"),
//         [&](ProjectFileReader& r, QString* err) { return readMqfProject(r, mode, p, err); });
//     if (path.isEmpty())
//         return;                      // cancelled or refused: nothing changed
//     Cbo1->setCurrentIndex(p.listIndex);
//     Cbo1_Click();
//     ...
#pragma once

#include "platform/core/projectfile.h"

#include <QString>
#include <functional>

class ProjectBar;
class ProjectFileReader;
class QWidget;

using ProjectReader = std::function<bool(ProjectFileReader&, QString* error)>;

// Returns the path of the file read, or an empty text when the user
// cancelled or the file was refused (the reason shown under "提示").
QString openProject(QWidget* window, const ProjectBar& bar, const QString& extension,
                    const ProjectReader& read, qint64 maxBytes = kMaxProjectFileBytes);
