/*
 * Keeps one unpaid prize as decimal text under a single key, so that it outlives the run. fix
 * writes it and flushes at once, while clear leaves the commit to its caller. creditAtStart reads
 * the amount through owed, removes the entry, adds the amount to the balance and saves.
 */
#include "bonus/models/PendingBonusPrize.h"

#include <string>

#include "base/Log.h"
#include "data/DataCenter.h"
#include "platform/KeyValueStore.h"

void PendingBonusPrize::fix(eng::KeyValueStore& store, int64_t prize) {
    if (prize <= 0) {
        clear(store);
    } else {
        store.setStringForKey(kKey, std::to_string(prize));
    }
    store.flush();
}

int64_t PendingBonusPrize::owed(eng::KeyValueStore& store) {
    if (!store.hasKey(kKey)) return 0;
    const eng::KeyValueStore::IntegerRead r = store.readInteger(kKey, 0, INT64_MAX);
    using Kind = eng::KeyValueStore::IntegerRead::Kind;
    // Missing and unreadable entries count as 0, while a number out of range goes on with the
    // value the read supplies.
    if (r.kind == Kind::Missing) return 0;
    if (r.kind != Kind::Exact) {
        eng::log::error("PendingBonusPrize: stored \"%s\" is not a prize; %s", r.text.c_str(),
                        r.kind == Kind::Clamped ? "taken as the nearest amount" : "nothing is owed");
        if (r.kind == Kind::NotANumber) return 0;
    }
    return r.value;
}

void PendingBonusPrize::clear(eng::KeyValueStore& store) {
    if (store.hasKey(kKey)) store.deleteValueForKey(kKey);
}

int64_t PendingBonusPrize::creditAtStart(eng::KeyValueStore& store, DataCenter& data) {
    if (!store.hasKey(kKey)) return 0;
    // Read before clear, after which owed would find no key and return 0.
    const int64_t prize = owed(store);
    clear(store);
    if (prize > 0) {
        data.addTotalCoinNum(std::to_string(prize));
        eng::log::info("bonus prize of %lld from the last run credited", static_cast<long long>(prize));
    }
    // The balance and the cleared debt in one commit.
    data.saveTotalCoinNumToXml();
    return prize;
}
