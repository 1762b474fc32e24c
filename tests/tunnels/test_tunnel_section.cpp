#include "tunnels/tunnelsection.h"

#include <gtest/gtest.h>

TEST(TunnelSectionSmoke, Builds) { SUCCEED(); }
