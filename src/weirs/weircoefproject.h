// The project file ".mm" of the discharge-coefficient window: the weir
// type's index, the second list's index (-1 for the WES and
// Creager-Ofitserov types) and the value column of every grid row from row
// 0 on, one quoted value per line. QtCore only.
#pragma once

#include <QString>
#include <QStringList>

class ProjectFileWriter;
class ProjectFileReader;

struct WeirCoefProject {
    int type = 0;
    int second = -1;
    QStringList values;  // grid column 1 of rows 0 .. Rows-1
};

void writeWeirCoefProject(ProjectFileWriter& w, const WeirCoefProject& p, const QStringList& labels);

// Reads a whole project into `p`; a weir type or second choice outside its
// list, a non-number where an index stands, or a file that ends before the
// last row of its layout is refused with a message, `p` left as it was.
bool readWeirCoefProject(ProjectFileReader& r, WeirCoefProject& p, QString* error);
