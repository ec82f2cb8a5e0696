/*
 * Keeps the one installed service in a function-local slot that is filled on first use, choosing
 * the default by whether a Java VM is known. Access to the slot is not locked, so callers must
 * stay on one thread.
 */
#include "bridge/PlatformService.h"

#include "base/Log.h"
#include "bridge/DesktopPlatformService.h"
#include "bridge/JniHelper.h"
#include "bridge/JniPlatformService.h"

namespace {
std::unique_ptr<PlatformService>& installed() {
    static std::unique_ptr<PlatformService> service;
    return service;
}
}  // namespace

PlatformService& PlatformService::shared() {
    std::unique_ptr<PlatformService>& s = installed();
    if (!s) {
        s = createDefault();
        eng::log::info("platform service: %s", s->name());
    }
    return *s;
}

std::unique_ptr<PlatformService> PlatformService::createDefault() {
    if (JniHelper::getJavaVM()) return std::make_unique<JniPlatformService>();
    return std::make_unique<DesktopPlatformService>();
}

// This destroys the previous service, so references obtained earlier from shared() must not be
// used afterwards.
void PlatformService::install(std::unique_ptr<PlatformService> service) { installed() = std::move(service); }
