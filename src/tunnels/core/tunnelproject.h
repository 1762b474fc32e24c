// The ".SD" project file of the tunnel calculator: the three option indices,
// the parameter values (15 rows, 17 in type 3), the curve points (3 values
// each, only with the stage-discharge curve), the segments (9 values each)
// and the 5 condition values, one quoted value per line. QtCore only.
#pragma once

#include "tunnels/core/tunnelinput.h"

class ProjectFileWriter;
class ProjectFileReader;

// Puts the fields of `g` into `w` in the file's order; a value that cannot
// be saved is named by its row label, segment or point column.
void writeTunnelProject(ProjectFileWriter& w, const TunnelGrids& g);

// Reads a whole project into `g` (option indices, values and rows; labels
// are left empty: the layout of the type and choices gives them). The file
// is checked against its own counts: an option index outside its group, a
// count that is not a number, or a number of lines other than 3 + P + 3K +
// 9N + 5 refuses the file with a message, and `g` is left as it was.
bool readTunnelProject(ProjectFileReader& r, TunnelGrids& g, QString* error);
