// The project file of the two weir windows (".dyl", ".mm"): the weir type's
// index, the second list's index (-1 where the type has none) and the value
// column of every grid row from row 0 on, one quoted value per line. Each
// window says how many rows a type has and what its second list is called.
// QtCore only.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class ProjectFileWriter;
class ProjectFileReader;

struct WeirGridProject {
    int type = 0;
    int secondIndex = -1;
    QStringList values;  // grid column 1 of rows 0 .. Rows-1
};

// What the reader checks a file against.
struct WeirGridLayout {
    int typeCount = 0;
    std::function<int(int type)> secondCount;        // 0: no second list
    std::function<QString(int type)> secondName;     // names it in a refusal
    std::function<int(int type, int second)> rowCount;
};

// Puts the fields of `p` into `w` in the file's order; `labels` (grid
// column 0) name the values in a refusal message.
void writeWeirGridProject(ProjectFileWriter& w, const WeirGridProject& p, const QStringList& labels);

// Reads a whole project into `p`. A weir type or second-list index outside
// its list, a non-number where an index stands and a file that ends before
// the type's last row are refused with a message in `error`; `p` is then
// left as it was. A type without a second list keeps it at -1.
bool readWeirGridProject(ProjectFileReader& r, const WeirGridLayout& layout, WeirGridProject& p,
                         QString* error);
