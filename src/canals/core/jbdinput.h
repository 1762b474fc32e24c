// Reading the transition window's grid into the computation's input, every
// value checked first (a message names the row by its label). QtCore only.
#pragma once

#include "canals/core/jbdcalc.h"
#include "canals/core/jbdparams.h"
#include "platform/core/gridreader.h"

// A trapezoidal section needs a bottom width or a side slope: records the
// failure, naming both rows, unless an earlier value failed already.
void requireTrapezoid(GridReader& r, int widthRow, int slopeRow, float b, float m);

// The first bad value is recorded in `in`; `out` is set only when all are good.
void readTransitionGrid(jbd::TransitionCase c, const GridColumns& grid, InputChecker& in,
                        TransitionInput& out);
