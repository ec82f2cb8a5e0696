// A bonus prize that has been fixed but not yet credited. The game stores
// it the moment the prize is known; the play screen clears it in the same
// commit that credits the prize, and a run killed in between credits it at
// the next start, so a prize is paid exactly once.
#pragma once
#include <cstdint>

namespace eng {
class KeyValueStore;
}
class DataCenter;

class PendingBonusPrize {
public:
    static constexpr const char* kKey = "pending_bonus_prize";

    // Stores the prize as owed and commits it (0 or less clears).
    static void fix(eng::KeyValueStore& store, int64_t prize);
    // What is owed: 0 when nothing is, or the stored text is no amount (logged).
    static int64_t owed(eng::KeyValueStore& store);
    // Clears the debt; the caller's next save commits it with its credit.
    static void clear(eng::KeyValueStore& store);
    // At start: credits what a run that was killed still owed to the
    // balance and clears the debt, in one commit. Returns the amount.
    static int64_t creditAtStart(eng::KeyValueStore& store, DataCenter& data);
};
