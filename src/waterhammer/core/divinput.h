// Reading a diversion system for the transient: the main parameters and the
// pipe table as numbers, the boundary codes from the names in rows 11 and
// 12 (a name that is none keeps the stored code), the curves of every
// outlet, then the set-up and the checks before computing. The first bad
// value is named by its label (and pipe) through the InputChecker.
//
// QtCore only.
#pragma once

#include "waterhammer/core/divhammer.h"
#include "waterhammer/core/sjfproject.h"

class InputChecker;
class ParamTable;
struct ParamRange;

namespace sjf {

// The main boxes (keys Hup, Htail, z0, Tmax, m, n, Ew, rho) and the pipe
// table's number rows (Q, L, D, c, theta, lambda, zeta, zin, zout, pred,
// Qr), each with its label and the range the physics allows.
const ParamTable& divMainParams();
const ParamTable& divPipeParams();
// The range of a pipe-table row (pipeRow::…); any() for the rows that hold
// no number.
ParamRange pipeRowRange(int row);

// Reads `project` into `in` and forms `s`; every failure goes to `check`.
void readDivInput(InputChecker& check, const SjfProject& project, DivInput& in, DivSetup& s);

// Sets each pipe's OpeningCurveEndTime to the time of the last point of
// the opening curve its blocks carry (valve, constant- or variable-speed
// turbine): a count that is no number, 0 or beyond the curve keeps the
// earlier value, an empty point gives 0.
void updateOpeningCurveEndTimes(BoundaryModel& model);

} // namespace sjf
