/*
 * Turns machine settings and player data into the bet and line count a bonus game uses, replacing
 * unusable values with ones that cannot go negative.
 */
#include "bonus/BonusContext.h"

#include <algorithm>
#include <vector>

#include "base/Log.h"
#include "data/DataCenter.h"
#include "outcome/SlotServices.h"
#include "symbols/Config.h"

BonusContext BonusContext::from(SlotServices& services) {
    return {services.config(), services.data(), services.store()};
}

int BonusContext::bet(const char* theme) const {
    const std::vector<int> bets = config.getBetCoinNum();
    const int idx = data.getLastBetValueIdx();
    // Tested before the clamp, whose upper bound would be -1 for an empty list.
    if (bets.empty()) {
        eng::log::error("%s bonus game: the machine has no bets; it pays 0", theme);
        return 0;
    }
    // Index 7 in a list of five bets becomes 4, and a negative index becomes 0.
    const int i = std::clamp(idx, 0, static_cast<int>(bets.size()) - 1);
    if (i != idx) eng::log::error("%s bonus game: bet index %d outside the bet list; %d used", theme, idx, i);
    return std::max(0, bets[static_cast<size_t>(i)]);
}

int BonusContext::lines() const { return std::max(0, config.getGameLineNum()); }
