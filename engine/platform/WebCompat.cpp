#ifdef __EMSCRIPTEN__
#include "platform/WebCompat.h"

#include <unistd.h>

#include <cstddef>
#include <cstdlib>

namespace {
// getentropy asks the browser's crypto.getRandomValues; one call fills many draws.
uint32_t g_pool[64];
size_t g_left = 0;
}  // namespace

extern "C" uint32_t arc4random(void) {
    if (g_left == 0) {
        if (getentropy(g_pool, sizeof g_pool) != 0) std::abort();  // no source of randomness at all
        g_left = sizeof g_pool / sizeof g_pool[0];
    }
    return g_pool[--g_left];
}
#endif
