// The open-channel project files: ".mqj" (uniform flow) holds the target
// index, the section list index and the values of the grid rows 1 to
// Rows-1, in the order of their keys (mqf::rowKeys); ".mqf" (profile) holds
// the section list index and the same values (its first two are the
// control-end and inlet-condition texts).
// QtCore only.
#pragma once

#include <QString>
#include <QStringList>

class ProjectFileWriter;
class ProjectFileReader;

struct MqfProject {
    int target = 0;        // uniform mode only
    int listIndex = 0;     // section list index
    QStringList values;    // grid column 1 of rows 1 .. Rows-1
    // Profile mode: the list indices that rows 1 and 2 name.
    int controlEndIndex = -1;
    int inletIndex = -1;
};

// Puts the fields of `p` into `w` in the file's order. `labels` (grid
// column 0 of rows 1..) name the values in a refusal message.
void writeMqfProject(ProjectFileWriter& w, int mode, const MqfProject& p,
                     const QStringList& labels);

// Reads a whole project of `mode` from `r` into `p`. Every field is checked:
// a target or section outside the lists, a compound section under a target
// that cannot compute it, a file that ends early, and in the profile mode
// a control end or inlet condition that is not one of the list's items are
// refused with a message in `error`; `p` is then left as it was.
bool readMqfProject(ProjectFileReader& r, int mode, MqfProject& p, QString* error);
