/*
 * Holds the fixed package table and answers questions about it: which row a button tag belongs to,
 * what bonus to print and which row is the best value.
 */
#include "rewards/models/StorePackages.h"

const std::array<StorePackages::Row, StorePackages::kRows>& StorePackages::rows() {
    static const std::array<Row, kRows> table = {{
        {199, 50000000, 200000000, 299, 500, 750},
        {149, 20000000, 64000000, 249, 250, 350},
        {119, 5000000, 12500000, 219, 100, 130},
        {109, 2000000, 4000000, 209, 50, 60},
        {104, 800000, 1200000, 204, 25, 27},
        {101, 200000, 220000, 201, 10, 10},
    }};
    return table;
}

// On false, row and coins keep whatever the caller put in them.
bool StorePackages::rowOfTag(int tag, int& row, bool& coins) {
    for (int i = 0; i < kRows; ++i) {
        const Row& r = rows()[static_cast<size_t>(i)];
        if (tag == r.coinTag || tag == r.diamondTag) {
            row = i;
            coins = tag == r.coinTag;
            return true;
        }
    }
    return false;
}

std::string StorePackages::bonusText(long long regular, long long given) {
    // The first test also guards the division below. For 25 and 27 the result is 2 * 100 / 25,
    // "+8%".
    if (regular <= 0 || given <= regular) return {};
    // Amounts up to 200,000,000: the product stays far inside 64 bits.
    const long long percent = (given - regular) * 100 / regular;
    // A gain under one percent rounds down to 0 and shows no text.
    if (percent <= 0) return {};
    return "+" + std::to_string(percent) + "%";
}

int StorePackages::bestValueRow(bool coins) {
    int best = 0;
    long double bestRatio = 0;
    for (int i = 0; i < kRows; ++i) {
        const Row& r = rows()[static_cast<size_t>(i)];
        const long double ratio =
            coins ? static_cast<long double>(r.coins) / static_cast<long double>(r.regularCoins)
                  : static_cast<long double>(r.diamonds) / static_cast<long double>(r.regularDiamonds);
        // The strict comparison keeps the earlier row on a tie.
        if (ratio > bestRatio) {
            bestRatio = ratio;
            best = i;
        }
    }
    return best;
}
