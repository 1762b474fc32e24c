// A stand-in for "whatever another window left in the shared cells": every
// cell set to a value no window sets. A computation or window that read a
// cell it has no business with would change its result; one that wrote a
// cell would leave it changed (cellsStillStale()).
#pragma once

#include "platform/core/mdlcal.h"

inline void plantStaleCells()
{
    mdlCAL& c = cal();
    c.ChannelMode = -7;
    c.WeirVariant = -7;
    c.NoticeId = -7;
    c.ParamP = -7.0f;
}

inline bool cellsStillStale()
{
    const mdlCAL& c = cal();
    return c.ChannelMode == -7 && c.WeirVariant == -7 && c.NoticeId == -7 && c.ParamP == -7.0f;
}
