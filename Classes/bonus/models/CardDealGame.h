// The card deals: up to six deals of six face-down cards. A card's type
// decides: 0 is the bomb and ends the game, 1 starts the next deal, 2-5
// add their coins to the sum. Deal 0 holds no bomb and the last deal only
// bombs. The prize is the sum (the line count when it is 0) times the bet.
// Jungle and Zeus play it with their own tables; so does the simulator.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class CardDealGame {
public:
    static constexpr int kCards = 6;
    static constexpr int kDeals = 6;
    static constexpr int kBomb = 0;
    static constexpr int kNextDeal = 1;
    using Row = std::array<int, kCards>;
    struct Tables {
        Row value;                      // coins per bet unit by type 0-5
        std::array<Row, kDeals> deals;  // the types of each deal
    };
    enum class Kind { Jungle, Zeus };
    static const Tables& tables(Kind kind);

    enum class Status { Ignored, Continue, NextDeal, Ended };
    struct Open {
        Status status = Status::Ignored;
        int deal = 0;
        int card = -1;
        int type = -1;
        int value = 0;
    };

    explicit CardDealGame(Kind kind) : m_kind(kind) {}
    // Starts over at deal 0, shuffled through the game's random source.
    void start();
    // Tests and replays: deal 0 as given (must hold the row's types in some
    // order; logged and shuffled otherwise). Later deals are shuffled.
    void startFixed(const Row& cards);

    // Turns card `card` (0-5) of the current deal. A type-1 card lays out
    // the next deal at once; a card turned already, out of range or after
    // the end is ignored (logged).
    Open open(int card);
    // Tests: the next deal's cards as given instead of shuffled.
    void setNextDeal(const Row& cards) { m_fixedNext = cards, m_hasFixedNext = true; }

    Kind kind() const { return m_kind; }
    int dealNumber() const { return m_deal; }
    const Row& cards() const { return m_cards; }
    bool isOpen(int card) const { return card >= 0 && card < kCards && m_open[static_cast<size_t>(card)]; }
    bool ended() const { return m_ended; }
    int64_t sum() const { return m_sum; }
    // The sum paid: the line count when nothing was gathered.
    int64_t paidSum(int lineCount) const;
    int64_t prize(int lineCount, int64_t bet) const;

    // The rule on its own: the coins these types (reveal order) gather
    // before the first bomb.
    static int64_t sumFor(Kind kind, const std::vector<int>& types);
    // A whole game with a player who turns cards at random.
    int64_t playRandom(int lineCount, int64_t bet);

private:
    void dealRow();
    bool holdsRow(const Row& cards, int deal) const;

    Kind m_kind;
    Row m_cards{};
    Row m_fixedNext{};
    std::array<bool, kCards> m_open{};
    int m_deal = 0;
    int64_t m_sum = 0;
    bool m_ended = false;
    bool m_started = false;
    bool m_hasFixedNext = false;
};
