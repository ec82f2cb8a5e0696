/*
 * Wraps an integer in an autoreleased object; an observer that keeps it must retain it.
 */
#include "bridge/PlatformStatus.h"

PlatformStatus* PlatformStatus::create(int value) {
    auto* s = new PlatformStatus(value);
    s->autorelease();
    return s;
}

int PlatformStatus::of(const eng::Ref* object) {
    const auto* s = dynamic_cast<const PlatformStatus*>(object);
    return s ? s->value() : 0;
}
