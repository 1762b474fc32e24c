#include "platform/desktopstate.h"

#include "platform/ctooltip.h"

namespace {
std::unique_ptr<DesktopState>& instance()
{
    static std::unique_ptr<DesktopState> s = std::make_unique<DesktopState>();
    return s;
}
}  // namespace

DesktopState& desktop() { return *instance(); }

void resetDesktopState() { instance() = std::make_unique<DesktopState>(); }
