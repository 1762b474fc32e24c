// Reading a diversion system for the transient: the main parameters and the
// pipe table as numbers, the boundary codes from the names in rows 11 and
// 12 (a name that is none keeps the stored code), the curves of every
// outlet, then the set-up and the checks before computing. The first bad
// value is named by its label (and pipe) through the InputChecker.
//
// QtCore only.
#pragma once

#include "waterhammer/core/divhammer.h"
#include "waterhammer/core/sjfparams.h"
#include "waterhammer/core/sjfproject.h"

class InputChecker;

namespace sjf {

// Reads `project` into `in` and forms `s`; every failure goes to `check`.
void readDivInput(InputChecker& check, const SjfProject& project, DivInput& in, DivSetup& s);

// Sets each pipe's OpeningCurveEndTime to the time of the last point of
// the opening curve its blocks carry (valve, constant- or variable-speed
// turbine): a count that is no number, 0 or beyond the curve keeps the
// earlier value, an empty point gives 0.
void updateOpeningCurveEndTimes(BoundaryModel& model);

} // namespace sjf
