#include "platform/core/clock.h"

namespace {

QDateTime& fixedTime()
{
    static QDateTime t;
    return t;
}

} // namespace

QDateTime clockNow()
{
    const QDateTime& t = fixedTime();
    return t.isValid() ? t : QDateTime::currentDateTime();
}

void setClockForTests(const QDateTime& fixed) { fixedTime() = fixed; }
