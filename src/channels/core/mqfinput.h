// Reading the open-channel window's parameter grid into the inputs of the
// computations, with every value checked (platform/core/gridreader.h): a cell that
// is empty, not a number, or outside what its formula can take stops the
// reading with a message naming the cell's row label. QtCore only.
#pragma once

#include "channels/core/uniform.h"
#include "platform/core/gridreader.h"

#include <QString>
#include <QStringList>

// The grid as the window holds it: column 0 (labels) and column 1 (values)
// of rows 0 .. Rows-1.
using MqfGrid = GridColumns;

// Uniform mode: `target` 0..6 and the section list index. On failure
// returns false with the message in `error`; `in` is then not to be used.
bool readUniformGrid(const MqfGrid& grid, int target, int listIndex, UniformInput& in,
                     QString& error);

// Profile mode: the values of rows 3..8 and the section rows.
struct ProfileInput {
    int listIndex = 0;
    float Q = 0, h = 0, L = 0, i = 0, n = 0, alpha = 0;
    UniformSection section;  // shape and dimensions (shapes 1..6)
};
bool readProfileGrid(const MqfGrid& grid, int listIndex, ProfileInput& in, QString& error);
