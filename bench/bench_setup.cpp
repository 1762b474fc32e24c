// The benchmarks measure our arithmetic, not the state that the libraries
// loaded with the program leave behind (see platform/core/vectorstate.h):
// cleared once, after every library's start-up code has run.
#include "platform/core/vectorstate.h"

namespace {
const bool kCleared = [] {
    clearUpperVectorState();
    return true;
}();
}  // namespace
