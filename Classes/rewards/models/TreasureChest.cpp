/*
 * Sells chest openings for diamonds and decides what each one pays. Construction first brings the
 * stored star count into 0-19; open() then checks the price, takes the next scripted prize or a
 * free draw from draw(), applies the price, prize and any milestone to the balances, and saves
 * them with the script count and stars. The static functions hold the odds and amounts and depend
 * only on their arguments.
 */
#include "rewards/models/TreasureChest.h"

#include <limits>

#include "base/Log.h"
#include "data/DataCenter.h"
#include "data/UserDataCenter.h"
#include "outcome/RandomSource.h"
#include "platform/KeyValueStore.h"

namespace {

constexpr std::array<long long, 5> kCommonCoins = {200000, 100000, 50000, 20000, 10000};
constexpr const char* kDiamondSound = "sound_bonus_game_win_voice.mp3";

std::string coinsText(long long n) { return std::to_string(n); }

}  // namespace

// With a drawn from 0-499, the top prize takes 1 value in 500, the next three rows 2, 2 and 5, and
// the remaining 490 share the common row, where b picks the amount. The modulo keeps a larger b
// inside the table.
long long TreasureChest::coinsFor(uint32_t a, uint32_t b) {
    if (a == 0) return 5000000;
    if (a <= 2) return 2000000;
    if (a <= 4) return 1000000;
    if (a <= 9) return 500000;
    return kCommonCoins[b % kCommonCoins.size()];
}

// The limits repeat those of coinsFor() and have to change with them, or a free prize plays
// another row's sound.
const char* TreasureChest::coinSoundFor(uint32_t a) {
    if (a == 0) return "sound_last_win_7.mp3";
    if (a <= 2) return "sound_last_win_6.mp3";
    if (a <= 4) return "sound_last_win_5.mp3";
    if (a <= 9) return "sound_last_win_4.mp3";
    return "sound_last_win_3.mp3";
}

// Matches exact counts only, which works because open() adds one star at a time and so cannot step
// over a mark.
TreasureChest::Milestone TreasureChest::milestoneFor(int stars) {
    switch (stars) {
        case 4:
            return {250000, 0};
        case 8:
            return {500000, 0};
        case 12:
            return {1500000, 0};
        case 16:
            return {5000000, 0};
        case 20:
            return {0, kTopDiamonds};
        default:
            return {};
    }
}

TreasureChest::Kind TreasureChest::freeKindFor(uint32_t r, int stars) {
    const uint32_t b = static_cast<uint32_t>(starChance(stars));
    if (r < b) return Kind::Star;
    // Ten values follow the star range: with 3 stars, 0-29 is a star, 30-39 diamonds and 40-99
    // coins; with 4 stars, 0-4, 5-14 and 15-99.
    if (r <= b + 9) return Kind::Diamonds;
    return Kind::Coins;
}

TreasureChest::TreasureChest(DataCenter& data) : m_data(data) { settleStoredStars(); }

// open() relies on this range: from at most 19 stars, one more reaches 20 exactly and meets the
// top milestone.
void TreasureChest::settleStoredStars() {
    const int stored = m_data.getStarNum();
    if (stored >= 0 && stored < kMaxStars) return;
    if (stored < 0) {
        eng::log::error("treasure: stored starNum %d is negative; taken as 0", stored);
        m_data.setStarNum(0);
        return;
    }
    // A full bar that was never paid: pay it now, with the reset, at once.
    eng::log::error("treasure: stored starNum %d is a full bar never paid; %ld diamonds paid and the bar emptied",
                    stored, kTopDiamonds);
    m_data.addTotalDiamondNum(kTopDiamonds);
    m_data.saveAllWithStarNum(0);
}

int TreasureChest::stars() const { return m_data.getStarNum(); }

// The clamp keeps the result usable as a script index; a stored count above 6 reads as a finished
// script.
int TreasureChest::scriptDone() const {
    const int n = m_data.user().store().getIntegerForKey(kScriptKey, 0);
    if (n < 0) return 0;
    return n > kScriptLength ? kScriptLength : n;
}

bool TreasureChest::canOpen() const { return m_data.getTotalDiamondNum() >= kPrice; }

// An index of 0-5 selects a script step, and -1 asks for a free draw. Nothing is paid or saved
// here.
TreasureChest::Outcome TreasureChest::draw(int index, int stars) const {
    Outcome o;
    Kind kind;
    long long scriptedCoins = 0;
    if (index >= 0) {
        static constexpr std::array<Kind, kScriptLength> kScript = {Kind::Diamonds, Kind::Star,     Kind::Coins,
                                                                    Kind::Coins,    Kind::Star,     Kind::Diamonds};
        kind = kScript[static_cast<size_t>(index)];
        // Only steps 2 and 3 are coins, so they get 1,000,000 and 500,000; the value goes unused
        // on the other steps.
        scriptedCoins = index == 2 ? 1000000 : 500000;
        o.scripted = true;
    } else {
        kind = freeKindFor(RandomSource::below(100), stars);
    }
    o.kind = kind;
    switch (kind) {
        case Kind::Coins: {
            // A scripted prize draws as a free one does (its sound too) and
            // then takes the script's amount.
            const uint32_t a = RandomSource::below(500);
            const uint32_t b = a >= 10 ? RandomSource::below(5) : 0;
            o.coins = o.scripted ? scriptedCoins : coinsFor(a, b);
            o.sound = coinSoundFor(a);
            break;
        }
        case Kind::Diamonds:
            // Gives 2 to 10 diamonds, so this prize at least returns the price.
            o.diamonds = 2 + static_cast<long>(RandomSource::below(9));
            o.sound = kDiamondSound;
            break;
        case Kind::Star:
        case Kind::None:
            o.sound = kDiamondSound;
            break;
    }
    return o;
}

std::optional<TreasureChest::Outcome> TreasureChest::open() {
    if (!canOpen()) {
        eng::log::info("treasure: %ld diamonds cannot pay an opening", m_data.getTotalDiamondNum());
        return std::nullopt;
    }
    const int done = scriptDone();
    const int starsBefore = stars();
    Outcome o = draw(done < kScriptLength ? done : -1, starsBefore);
    o.stars = starsBefore;
    m_data.subTotalDiamondNum(kPrice);
    if (o.kind == Kind::Coins) m_data.addTotalCoinNum(coinsText(o.coins));
    if (o.kind == Kind::Diamonds) m_data.addTotalDiamondNum(o.diamonds);
    if (o.kind == Kind::Star) {
        o.starsReached = starsBefore + 1;
        o.stars = o.starsReached;
        const Milestone m = milestoneFor(o.starsReached);
        o.milestoneCoins = m.coins;
        o.milestoneDiamonds = m.diamonds;
        if (m.coins > 0) m_data.addTotalCoinNum(coinsText(m.coins));
        if (m.diamonds > 0) m_data.addTotalDiamondNum(m.diamonds);
        // The milestone above is chosen from the full count before this reset. A star at 19
        // reaches 20, pays 500 diamonds and saves 0, while starsReached still tells the caller 20.
        if (o.starsReached >= kMaxStars) o.stars = 0;
    }
    eng::KeyValueStore& kv = m_data.user().store();
    // Must precede the save below, or a kill could keep the prize and replay the same script step.
    if (o.scripted) kv.setIntegerForKey(kScriptKey, done + 1);
    // The balances' commit carries the script count and the stars with it.
    m_data.saveAllWithStarNum(o.stars);
    eng::log::info("treasure: opening %s pays kind %d (%lld coins, %ld diamonds), stars %d", o.scripted ? "scripted" : "free",
                   static_cast<int>(o.kind), o.coins + o.milestoneCoins, o.diamonds + o.milestoneDiamonds, o.stars);
    return o;
}
