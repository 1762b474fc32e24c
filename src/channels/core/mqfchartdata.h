// What the water-surface profile chart of the open-channel calculator is
// drawn from (channels/mqfchart.h draws it). QtCore only.
#pragma once

#include "channels/core/profile.h"

#include <vector>

struct ProfileChartData {
    float L = 0;         // profile length
    float i = 0;         // bed slope
    float h0 = 0;        // normal depth (drawn when i > 0)
    float hk = 0;        // critical depth
    float startDepth = 0;  // the depth entered for the control section
    float levelAtL = 0;  // depth at L left by the profile routine
    bool fromDownstream = false;  // the profile is marched from x = L upstream
    std::vector<ProfileRow> rows;  // row 0 the control section
};
