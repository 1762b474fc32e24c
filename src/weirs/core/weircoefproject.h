// The project file ".mm" of the discharge-coefficient window: the weir
// type's index, the second list's index (-1 for the WES and
// Creager-Ofitserov types) and the value column of every grid row from row
// 0 on, one quoted value per line (weirs/core/weirgridproject.h). QtCore only.
#pragma once

#include "weirs/core/weirgridproject.h"

using WeirCoefProject = WeirGridProject;

void writeWeirCoefProject(ProjectFileWriter& w, const WeirCoefProject& p, const QStringList& labels);

// Reads a whole project into `p`; a weir type or second choice outside its
// list, a non-number where an index stands, or a file that ends before the
// last row of its layout (which the second choice decides) is refused with
// a message, `p` left as it was.
bool readWeirCoefProject(ProjectFileReader& r, WeirCoefProject& p, QString* error);
