// The treasure screen's chests: 2 diamonds an opening for coins, diamonds or
// a star, with extra prizes at every fourth star.
//
// The first six openings of an installation follow a fixed script (diamonds,
// a star, 1,000,000 coins, 500,000 coins, a star, diamonds); later ones are
// drawn: a star at 30% while the player holds at most 3 stars (5% after),
// diamonds at 10%, coins otherwise from the coin table.
//
// An opening pays, counts the script and moves the stars, milestone
// included, in one store commit: a kill between two of them never refunds
// the diamonds, keeps a star without its price or leaves 20 stars unpaid.
// A stored star count of 20 or more (an older version's) is paid as the
// 20th star would be and set back to 0 when the rules are made.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

class DataCenter;

class TreasureChest {
public:
    static constexpr long kPrice = 2;
    static constexpr int kMaxStars = 20;
    static constexpr int kScriptLength = 6;
    static constexpr long kTopDiamonds = 500;
    static constexpr const char* kScriptKey = "current_must_spin_num";

    enum class Kind { None = 0, Coins = 1, Diamonds = 2, Star = 3 };

    struct Outcome {
        Kind kind = Kind::None;
        long long coins = 0;        // for Kind::Coins
        long diamonds = 0;          // for Kind::Diamonds
        std::string sound;          // what the opening plays for its prize
        bool scripted = false;
        int stars = 0;              // after the opening, milestone included
        int starsReached = 0;       // the count the star brought (20 before the reset)
        long long milestoneCoins = 0;
        long milestoneDiamonds = 0;
        bool milestone() const { return milestoneCoins > 0 || milestoneDiamonds > 0; }
    };

    // Coins of a draw a (0-499) of the coin table, with the second draw b
    // (0-4) for the common row; and the sound of that row.
    static long long coinsFor(uint32_t a, uint32_t b);
    static const char* coinSoundFor(uint32_t a);
    // The milestone of a star count: coins or diamonds, none off the marks.
    struct Milestone {
        long long coins = 0;
        long diamonds = 0;
    };
    static Milestone milestoneFor(int stars);
    // Percent chance of a star for a player holding `stars`.
    static int starChance(int stars) { return stars <= 3 ? 30 : 5; }
    // The prize kind a free draw r (0-99) gives to a player holding `stars`.
    static Kind freeKindFor(uint32_t r, int stars);

    // Pays a stored count of 20 or more (logged) and clamps a negative one.
    explicit TreasureChest(DataCenter& data);

    int stars() const;
    // Scripted openings done, 0-6.
    int scriptDone() const;
    bool canOpen() const;

    // One opening: nothing (and nothing changes) with fewer than 2 diamonds.
    std::optional<Outcome> open();

private:
    Outcome draw(int index, int stars) const;
    void settleStoredStars();

    DataCenter& m_data;
};
