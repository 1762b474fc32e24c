// Project files made of an option index and a fixed number of value texts,
// one quoted value per line: the transition section's ".jbd" (case, then the
// 11 value cells) and the T-branch's ".tst" (flow case, then the 6 boxes).
// QtCore only.
#pragma once

#include <QString>
#include <QStringList>

class ProjectFileWriter;
class ProjectFileReader;

struct OptionProject {
    int option = 0;
    QStringList values;
};

// `labels` name the values in a refusal message.
void writeOptionProject(ProjectFileWriter& w, const OptionProject& p, const QStringList& labels);

// Reads the option (0 .. optionCount-1) and `valueCount` values. A file that
// ends early or holds another option is refused with a message in `error`;
// `p` is then left as it was.
bool readOptionProject(ProjectFileReader& r, int optionCount, int valueCount, OptionProject& p,
                       QString* error);
