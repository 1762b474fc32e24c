// The section routines live with the widget-free computations (core/), so
// that computations of other topics in the core library can call them.
#pragma once

#include "channels/core/section.h"
