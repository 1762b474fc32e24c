#include "platform/core/vectorstate.h"

#if defined(__x86_64__) || defined(__i386__)
namespace {
__attribute__((target("avx"))) void zeroUpper() { __builtin_ia32_vzeroupper(); }
bool hasAvx()
{
    __builtin_cpu_init();  // may run before the library's own start-up
    return __builtin_cpu_supports("avx");
}
}  // namespace

void clearUpperVectorState()
{
    // Asked at the first call, which may come from another file's static
    // initializer.
    static const bool avx = hasAvx();
    if (avx)
        zeroUpper();
}
#else
void clearUpperVectorState() {}
#endif
