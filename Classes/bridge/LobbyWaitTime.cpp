/*
 * Each overload feeds the next: the shared store, then the stored start time and the clock, then
 * plain arithmetic.
 */
#include "bridge/LobbyWaitTime.h"

#include "base/Clock.h"
#include "platform/KeyValueStore.h"

int LobbyWaitTime::secondsUntilFull(int64_t startTime, int64_t now) {
    if (startTime <= 0) return kNoWaitSeconds;
    int64_t t = now - startTime;
    if (t < 0) t = 0;
    // At t = 7200 the result is 0; one second later it is 3600.
    if (t > kWaitSeconds) return kNoWaitSeconds;
    return static_cast<int>(kWaitSeconds - t);
}

int LobbyWaitTime::secondsUntilFull(eng::KeyValueStore& store) {
    return secondsUntilFull(store.getInt64ForKey(kStartKey, 0), eng::Clock::now());
}

int LobbyWaitTime::secondsUntilFull() { return secondsUntilFull(eng::KeyValueStore::getInstance()); }
