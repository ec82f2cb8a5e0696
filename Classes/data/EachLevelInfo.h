// One row of "each_level_experience.csv": a player level's threshold,
// reward and bet ladder.
#pragma once
#include <cstdint>
#include <vector>

struct EachLevelInfo {
    int64_t lNeedExperience = 0;  // experience that completes the level
    int iLevelReward = 0;         // coins owed on reaching the level
    std::vector<int> vecBetCoin;  // bets per line, ascending
};
