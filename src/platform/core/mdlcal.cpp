#include "platform/core/mdlcal.h"

#include <memory>

namespace {
std::unique_ptr<mdlCAL>& instance()
{
    static std::unique_ptr<mdlCAL> p = std::make_unique<mdlCAL>();
    return p;
}
} // namespace

mdlCAL& cal() { return *instance(); }

void resetCal() { instance() = std::make_unique<mdlCAL>(); }
