// The coin store's rows: six coin and six diamond packages, row 1 the
// biggest. Each row shows the regular amount, the amount actually given
// (what the purchase credits) and the bonus between them; the buy button's
// tag selects the product the platform sells.
#pragma once
#include <array>
#include <string>

class StorePackages {
public:
    static constexpr int kRows = 6;

    struct Row {
        int coinTag;
        long long regularCoins;
        long long coins;
        int diamondTag;
        long regularDiamonds;
        long diamonds;
    };

    static const std::array<Row, kRows>& rows();
    // Row 0..5 of a buy button's tag and whether it is a coin button; false
    // for a tag of no row.
    static bool rowOfTag(int tag, int& row, bool& coins);

    // Whole percent more than the regular amount ("+300%"), rounded down;
    // "" when nothing extra is given.
    static std::string bonusText(long long regular, long long given);
    // The row that gives most beyond its regular amount (the best value).
    static int bestValueRow(bool coins);
};
