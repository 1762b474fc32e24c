// The program's clock: the date and time a computation starts, as written
// into report heads. Tests fix it so that a report is the same byte for byte
// whenever it is written.
#pragma once

#include <QDateTime>

// The current local date and time, or the time fixed for tests.
QDateTime clockNow();

// Fixes what clockNow() returns; an invalid QDateTime returns to the real
// clock.
void setClockForTests(const QDateTime& fixed);
