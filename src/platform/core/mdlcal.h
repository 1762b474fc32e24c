// The program-wide state shared between windows. It holds only what crosses
// windows, and today that is the modes the main window sets before it opens
// a calculator:
//   ChannelMode  the open-channel window's mode (uniform flow or profile),
//                read by that window's factory when it is loaded;
//   WeirVariant  the weir-flow window's load variant, read by its factory;
//   NoticeId     the notice the notice window shows, read when it loads;
//   ParamP       the surge-chamber type, read by that window's factory when
//                it is loaded without one.
// Computations take their inputs as arguments and return their results;
// they read no cell here. A lookup request travels to the lookup window as
// a lookup::Request, and what the lookup gives back reaches the asking
// window in its outcome (a row of the asker's grid, or a coefficient its
// handler takes), never through a cell here.
// One instance lives for the whole run (cal()); tests start from a fresh one
// with resetCal().
#pragma once

#include <cstdint>

struct mdlCAL {
    int16_t ChannelMode = 0;
    int16_t WeirVariant = 0;
    int16_t NoticeId = 0;
    float ParamP = 0;
};

// The one shared instance.
mdlCAL& cal();
// Replaces the shared instance by a fresh one (every cell zero).
void resetCal();
