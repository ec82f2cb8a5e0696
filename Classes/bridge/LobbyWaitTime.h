// Seconds until the lobby's two-hour wait ends, as the platform is told
// (getTime2CoinFull, the exit flag): with t = now - "time_pass", 7200 - t
// while t <= 7200, else 3600 (no wait running, or it ended long ago). A start
// time in the future (the clock went back) counts as a wait just begun.
// Any thread: the store is locked inside.
#pragma once
#include <cstdint>

namespace eng {
class KeyValueStore;
}

class LobbyWaitTime {
public:
    static constexpr const char* kStartKey = "time_pass";
    static constexpr int64_t kWaitSeconds = 7200;
    static constexpr int kNoWaitSeconds = 3600;

    static int secondsUntilFull(int64_t startTime, int64_t now);
    // From the store's "time_pass" and eng::Clock.
    static int secondsUntilFull(eng::KeyValueStore& store);
    // The shared store.
    static int secondsUntilFull();
};
