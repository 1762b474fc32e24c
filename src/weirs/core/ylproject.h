// The weir-flow project file ".dyl": the weir-type index, the second list's
// index (-1 where the type has no second list) and the value column of every
// grid row from row 0 on, one quoted value per line (weirs/core/weirgridproject.h).
// QtCore only.
#pragma once

#include "weirs/core/weirgridproject.h"

using YlProject = WeirGridProject;

// Puts the fields of `p` into `w` in the file's order; `labels` (grid
// column 0) name the values in a refusal message.
void writeYlProject(ProjectFileWriter& w, const YlProject& p, const QStringList& labels);

// Reads a whole project from `r` into `p`. A weir type outside the list, a
// second-list index outside its list, a non-number where an index stands
// and a file that ends before the type's last row are refused with a
// message in `error`; `p` is then left as it was.
bool readYlProject(ProjectFileReader& r, YlProject& p, QString* error);
